// The window layout: every control placed in proportion to the window's outer size, in
// window units (1/1440 inch) from the top-left corner of the client area.
#pragma once

#include <array>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

struct Place {
  int left = 0, top = 0, width = 0, height = 0;  // height 0: the control keeps its own
  bool operator==(const Place&) const = default;
};

struct WindowLayout {
  int X0, W1, X1, W2, Y0, HH, DY, Y2;
  int HalfPitch;    // half the pitch of the square the board is centred in
  int BoardOrigin;  // left and top of cell (1, 1)

  // Labels 1, 2, 4..10 (Label3 does not exist), drop-downs and buttons.
  Place label(int n) const;
  Place combo(bool black) const;
  Place button(Button b) const;
  Place cell(int col, int row, int cellSize) const;
};

// W and H are the window's outer width and height, frame and caption included.
WindowLayout ComputeLayout(double W, double H);

}  // namespace weiqi
