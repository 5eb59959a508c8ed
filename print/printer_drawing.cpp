#include "print/printer_drawing.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "view/cell_marks.h"
#include "view/move_numbers.h"

namespace weiqi {
namespace {

Rgb StoneColour(bool isBlack) { return isBlack ? kRgbBlack : kRgbWhite; }
// Digits take the stone's contrasting colour.
Rgb DigitColour(bool isWhite) { return isWhite ? kRgbBlack : kRgbWhite; }

// Rings from 10 units inside the radius down to radius 10 fill the disc, then two black rims
// just inside the radius close it. The rims come last: a one-pixel outline covers half a
// pixel either side of its radius, so at screen resolution the outer fill rings reach into
// the rim's pixels and would break a rim drawn first into dots.
void DrawDisc(Surface& s, SheetPoint centre, int half, Rgb colour) {
  for (int r = half - 10; r >= 10; --r) s.Circle(centre.x, centre.y, r, colour);
  s.Circle(centre.x, centre.y, half - 4, kRgbBlack);
  s.Circle(centre.x, centre.y, half - 5, kRgbBlack);
}

// The digits of number mod 1000 laid out around the centre as on a board cell of half pitch
// `scale`, each drawn with PrintDigit.
void PrintNumber(Surface& s, bool isWhite, int16 number, SheetPoint centre, int scale) {
  const std::string text = std::to_string(std::abs(number % 1000));
  const std::vector<int> xs = DigitCentres(number, centre.x, scale);
  for (std::size_t j = 0; j < text.size(); ++j)
    PrintDigit(s, isWhite, static_cast<int16>(text[j] - '0'), xs[j], centre.y, scale);
}

}  // namespace

SheetPoint PointCentre(const SheetBoard& b, int col, int row) {
  const int c = PrintHalfPitch(b);
  return {b.origin + (2 * col - 1) * c, b.origin + (2 * row - 1) * c};
}

SheetPoint ListCentre(const SheetBoard& b, int listCol, int listRow) {
  const int h = ListHalfPitch(b);
  return {ListLeft(b) + (2 * listCol - 1) * h, b.origin + (2 * listRow - 1) * h};
}

void PrintEmptyPoint(Surface& s, const SheetBoard& b, int16 col, int16 row) {
  const int c = PrintHalfPitch(b);
  const int x0 = b.origin + 2 * c * (col - 1), x1 = b.origin + 2 * c * col - 1;
  const int y0 = b.origin + 2 * c * (row - 1), y1 = b.origin + 2 * c * row - 1;
  const SheetPoint m = PointCentre(b, col, row);
  s.FillRect(x0, y0, x1, y1, kRgbYellow);
  s.Line(col == 1 ? m.x : x0, m.y, col == b.size ? m.x : x1, m.y, kRgbBlack);
  s.Line(m.x, row == 1 ? m.y : y0, m.x, row == b.size ? m.y - 1 : y1, kRgbBlack);
  // The dot grows with the point, its outlines 10 units apart as on the 19×19 board.
  if (IsStarPoint(b.size, col, row))
    for (int r = 50 * b.cellSize / kCellSize; r >= 10; r -= 10) s.Circle(m.x, m.y, r, kRgbBlack);
}

void PrintStone(Surface& s, const SheetBoard& b, bool isBlack, int16 col, int16 row) {
  DrawDisc(s, PointCentre(b, col, row), PrintHalfPitch(b), StoneColour(isBlack));
}

void PrintRedrawStone(GameState& g, const SheetBoard& b, Surface& s, bool isBlack, int16 number,
                      int16 col, int16 row) {
  g.Board(col, row) = isBlack ? kBlack : kWhite;
  PrintStone(s, b, isBlack, col, row);
  if (g.ShowMoveNumbers) PrintMoveNumber(s, b, !isBlack, number, col, row);
}

void PrintMoveNumber(Surface& s, const SheetBoard& b, bool isWhite, int16 number, int16 col,
                     int16 row) {
  PrintNumber(s, isWhite, number, PointCentre(b, col, row), PrintHalfPitch(b));
}

void PrintListStone(Surface& s, const SheetBoard& b, bool isBlack, int listCol, int listRow) {
  DrawDisc(s, ListCentre(b, listCol, listRow), ListHalfPitch(b), StoneColour(isBlack));
}

void PrintListNumber(Surface& s, const SheetBoard& b, bool isWhite, int16 number, int listCol,
                     int listRow) {
  PrintNumber(s, isWhite, number, ListCentre(b, listCol, listRow), (kCellSize + 1) / 2);
}

void PrintEqualsMark(Surface& s, const SheetBoard& b, int listCol, int listRow) {
  const SheetPoint m = ListCentre(b, listCol, listRow);
  const double h = ListHalfPitch(b);
  for (const double dx : {-h / 3, h / 3})
    s.Line(m.x + dx, m.y - 2 * h / 3, m.x + dx, m.y + 2 * h / 3, kRgbBlack);
}

void PrintDigit(Surface& s, bool isWhite, int16 digit, int x, int y, int scale) {
  DrawDigit(s, DigitColour(isWhite), digit, x, y, scale);
}

}  // namespace weiqi
