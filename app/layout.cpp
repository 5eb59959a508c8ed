#include "app/layout.h"

#include <cmath>

namespace weiqi {
namespace {

int Int(double x) { return static_cast<int>(std::floor(x)); }

// Buttons from the top of the button column down.
constexpr std::array<Button, 16> kButtonOrder = {
    Button::Command4,  Button::Command11, Button::Command10, Button::Command5, Button::Command6,
    Button::Command3,  Button::Command1,  Button::Command2,  Button::Command7, Button::Command8,
    Button::Command9,  Button::Command12, Button::Command13, Button::Command14, Button::Command15,
    Button::Command16};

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
  return l;
}

Place WindowLayout::label(int n) const {
  switch (n) {
    case 1: return {X0, Y0, W1, HH};           // "黑棋："
    case 6: return {X0, Y0 + DY, W1, HH};      // "提子："
    case 2: return {X0, Y0 + 2 * DY, W1, HH};  // "白棋："
    case 8: return {X0, Y0 + 3 * DY, W1, HH};  // "提子："
    case 4: return {X0, Y0 + 5 * DY, W1, HH};  // "手数："
    case 7: return {X1, Y0 + DY, W2, HH};      // stones captured by Black
    case 9: return {X1, Y0 + 3 * DY, W2, HH};  // stones captured by White
    case 5: return {X1, Y0 + 5 * DY, W2, HH};  // move number
    case 10: return {X0, Y0 + 6 * DY, X1 + W2 - X0, HH};  // who is to move, or the result
    default: return {};
  }
}

Place WindowLayout::combo(bool black) const {
  return {X1, black ? Y0 : Y0 + 2 * DY, W2, 0};
}

Place WindowLayout::button(Button b) const {
  for (std::size_t i = 0; i < kButtonOrder.size(); ++i)
    if (kButtonOrder[i] == b) return {X1, Y2 + static_cast<int>(i) * DY, W2, HH};
  return {};
}

Place WindowLayout::cell(int col, int row, int cellSize) const {
  return {BoardOrigin + (col - 1) * cellSize, BoardOrigin + (row - 1) * cellSize, cellSize,
          cellSize};
}

}  // namespace weiqi
