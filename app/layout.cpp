#include "app/layout.h"

#include <algorithm>
#include <cmath>

namespace weiqi {
namespace {

int Int(double x) { return static_cast<int>(std::floor(x)); }

// Buttons from the top of the button column down.
constexpr std::array<Button, 16> kButtonOrder = {
    Button::Command4,  Button::Command11, Button::Command10, Button::Command5,
    Button::Command6,  Button::Command3,  Button::Command1,  Button::Command2,
    Button::Command7,  Button::Command8,  Button::Command9,  Button::Command12,
    Button::Command13, Button::Command14, Button::Command15, Button::Command16};

}  // namespace

WindowLayout ComputeLayout(double W, double H) {
  WindowLayout l{};
  l.X0 = Int(W * 0.8);
  l.W1 = Int(W * 0.045);
  l.X1 = Int(W * 0.846);
  l.W2 = Int(W * 0.07);
  l.Y0 = Int(H * 0.054);
  l.HH = Int(H * 0.022);
  l.DY = Int(H * 0.032);
  l.Y2 = Int(H * 0.398);
  // Single precision, then floor, as the board position always was computed. Wider integers
  // than 16 bits keep very tall windows from overflowing.
  l.HalfPitch = Int(static_cast<float>(static_cast<float>(H - 586) / 19.0f / 2.0f));
  l.BoardOrigin = Int((38.0 * l.HalfPitch - 19.0 * 510) / 2.0);
  l.boardSquare = {0, 0, 38 * l.HalfPitch, 38 * l.HalfPitch};
  const int gap = Int(W * 0.01);
  const int boardEnd = l.BoardOrigin + 19 * 510;
  l.infoPanel = {boardEnd + gap, std::max(l.BoardOrigin, 0),
                 std::max(l.X0 - gap - boardEnd - gap, 0),
                 std::max(19 * 510 + std::min(l.BoardOrigin, 0), 0)};
  return l;
}

namespace {

// The board of `size` lines in the place of the 19×19 board the layout holds in pixels:
// cells of whole pixels, centred in it, the rest added to the margins.
void FitBoardOfSize(WindowLayout& l, int size, double pixelsPerUnit) {
  const int side = kDefaultBoardSize * l.cellPixels;
  const int cell = std::max(side / size, 1);
  const int spare = (side - size * cell) / 2;
  l.boardSize = size;
  l.cellPixels = cell;
  l.boardPixels += spare;
  l.marginPixels += spare;
  l.Zoom = cell / (510 * pixelsPerUnit);
}

}  // namespace

WindowLayout ComputeLayout(double W, double H, const ViewSettings& view, double pixelsPerUnit,
                           int size) {
  WindowLayout l = ComputeLayout(W, H);
  size = std::clamp(size, kMinBoardSize, kMaxBoardSize);
  if (!view.zoom) {
    if (size == kDefaultBoardSize) return l;
    // The designed board's cells in pixels as they fall, 19 of them from its origin.
    l.pixelCells = true;
    l.boardPixels = static_cast<int>(std::floor(l.BoardOrigin * pixelsPerUnit));
    l.cellPixels = static_cast<int>(
        std::floor((l.BoardOrigin + kDefaultBoardSize * 510) * pixelsPerUnit) - l.boardPixels);
    l.cellPixels /= kDefaultBoardSize;
    l.marginPixels = 0;
    FitBoardOfSize(l, size, pixelsPerUnit);
    return l;
  }
  l.zoomed = true;
  l.pixelCells = true;

  // The column: text that grows with the window, never under 9 points (180 units), and
  // narrow enough for the four characters of the longest caption; controls tall enough for
  // it, rows apart enough for the controls.
  // On a narrow window the column keeps room for its captions, a third of a row included
  // (about 1.3 inches), as far as the window's right edge allows.
  l.W2 = std::max(l.W2, std::min(1900, Int(W - l.X1 - W * 0.01)));
  l.fontSize = std::max(180, Int(l.HH * 0.5));
  l.fontSize = std::max(150, std::min(l.fontSize, Int(l.W2 / 5.5)));
  // The buttons end above the bottom of the window less the room its frame may take; in a
  // short window they move up under the labels, leaving a row for the game's state, and
  // where even that is too tall the text steps down, to 6 points at the least.
  const int usable = Int(H - 586);
  const int rows = view.learnButtons ? kColumnButtons : kColumnButtons - 1;
  const int designedDY = l.DY, designedHH = l.HH;
  for (;;) {
    l.controlHeight = std::max(designedHH, Int(l.fontSize * 1.7));
    l.DY = std::max(designedDY, l.controlHeight + l.fontSize / 4);
    const int column = l.Y0 + (8 + rows - 1) * l.DY + l.controlHeight;
    if (column <= usable || l.fontSize <= 120) break;
    l.fontSize -= 10;
    l.DY = designedDY;
  }
  l.HH = l.controlHeight;
  const int buttonsHeight = (rows - 1) * l.DY + l.HH;
  if (l.Y2 + buttonsHeight > usable) l.Y2 = std::max(l.Y0 + 8 * l.DY, usable - buttonsHeight);

  // The board: whole-pixel cells, 21 of them (the board and a margin each side) in the square,
  // which keeps clear of the column.
  const int gap = Int(W * 0.01);
  const double side = std::max(std::min(38.0 * l.HalfPitch, static_cast<double>(l.X0 - gap)), 0.0);
  const int squarePixels = Int(side * pixelsPerUnit);
  const double classic = 510 * pixelsPerUnit;
  // A margin of at least 0.8 of a cell keeps the coordinates readable: a square too small
  // for 510-unit cells and that margin gets smaller cells.
  int cell = squarePixels / 21;
  if (cell < Int(classic) && Int(20.6 * Int(classic)) <= squarePixels) cell = Int(classic);
  cell = std::max(cell, 1);
  l.cellPixels = cell;
  l.Zoom = cell / classic;
  l.boardPixels = (squarePixels - 19 * cell) / 2;
  l.marginPixels = l.boardPixels;
  l.BoardOrigin = static_cast<int>(std::lround(l.boardPixels / pixelsPerUnit));
  l.boardSquare = {0, 0, Int(side), Int(side)};
  const int boardEnd = static_cast<int>(std::lround((l.boardPixels + 19 * cell) / pixelsPerUnit));
  l.infoPanel = {Int(side) + gap, l.BoardOrigin, std::max(l.X0 - gap - Int(side) - gap, 0),
                 boardEnd - l.BoardOrigin};
  if (size != kDefaultBoardSize) FitBoardOfSize(l, size, pixelsPerUnit);
  return l;
}

Place WindowLayout::label(int n) const {
  switch (n) {
    case 1:
      return {X0, Y0, W1, HH};  // "黑棋："
    case 6:
      return {X0, Y0 + DY, W1, HH};  // "提子："
    case 2:
      return {X0, Y0 + 2 * DY, W1, HH};  // "白棋："
    case 8:
      return {X0, Y0 + 3 * DY, W1, HH};  // "提子："
    case 4:
      return {X0, Y0 + 5 * DY, W1, HH};  // "手数："
    case 7:
      return {X1, Y0 + DY, W2, HH};  // stones captured by Black
    case 9:
      return {X1, Y0 + 3 * DY, W2, HH};  // stones captured by White
    case 5:
      return {X1, Y0 + 5 * DY, W2, HH};  // move number
    case 10: {  // who is to move, or the result, and the notes: down to the buttons
      const int room = Y2 - (DY - HH) - (Y0 + 7 * DY);
      return {X0, Y0 + 7 * DY, X1 + W2 - X0, std::max(HH, room)};
    }
    default:
      return {};
  }
}

Place WindowLayout::combo(bool black) const {
  // Zoomed, as tall as the labels, so a caption stands level with its drop-down.
  return {X1, black ? Y0 : Y0 + 2 * DY, W2, zoomed ? HH : 0};
}

Place WindowLayout::button(Button b) const {
  for (std::size_t i = 0; i < kButtonOrder.size(); ++i)
    if (kButtonOrder[i] == b) return {X1, Y2 + static_cast<int>(i) * DY, W2, HH};
  // "提示", "复盘" and "研究" share the row under the others, a third of it each.
  const int row = Y2 + static_cast<int>(kButtonOrder.size()) * DY;
  const int gap = W2 / 30;
  const int third = (W2 - 2 * gap) / 3;
  if (b == Button::Command17) return {X1, row, third, HH};
  if (b == Button::Command18) return {X1 + third + gap, row, third, HH};
  if (b == Button::Command19) return {X1 + W2 - third, row, third, HH};
  return {};
}

Place WindowLayout::recordLabel() const { return {X1, Y0 + 6 * DY, W2, HH}; }

Place WindowLayout::clock(bool black) const {
  // The capture count, left in the same row, takes at most a quarter of it.
  return {X1 + W2 / 4, black ? Y0 + DY : Y0 + 3 * DY, W2 - W2 / 4, HH};
}

Place WindowLayout::cellInPixels(int col, int row) const {
  return {boardPixels + (col - 1) * cellPixels, boardPixels + (row - 1) * cellPixels, cellPixels,
          cellPixels};
}

Place WindowLayout::cell(int col, int row, int cellSize) const {
  return {BoardOrigin + (col - 1) * cellSize, BoardOrigin + (row - 1) * cellSize, cellSize,
          cellSize};
}

}  // namespace weiqi
