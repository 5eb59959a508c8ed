#include "view/cell_marks.h"

namespace weiqi {
namespace {

Rgb Contrast(bool onBlack) { return onBlack ? kRgbWhite : kRgbBlack; }

}  // namespace

void DrawGridPiece(Surface& s, int col, int row) {
  s.Line(kCellMid, row == 1 ? kCellMid : 0, kCellMid, row == 19 ? kCellMid : kCellEdge, kRgbBlack);
  s.Line(col == 1 ? kCellMid : 0, kCellMid, col == 19 ? kCellMid : kCellEdge, kCellMid, kRgbBlack);
  if (IsStarPoint(col, row))
    for (double r : {50, 40, 30, 20, 10}) s.Circle(kCellMid, kCellMid, r, kRgbBlack);
}

void DrawLastMoveMark(Surface& s, bool onBlack) {
  constexpr int legs = static_cast<int>(kCellMid) * 2 / 3;
  for (int i = 1; i <= legs; ++i)
    s.Line(kCellMid, kCellMid + i, kCellMid + legs - i, kCellMid + i, Contrast(onBlack));
}

void DrawDeadMark(Surface& s, bool onBlack) {
  constexpr double third = static_cast<int>(kCellMid) / 3;
  s.FillRect(kCellMid - third, kCellMid - third, kCellMid + third, kCellMid + third,
             Contrast(onBlack));
}

}  // namespace weiqi
