// The window layout: every control placed in proportion to the window's outer size, in
// window units (1/1440 inch) from the top-left corner of the client area.
#pragma once

#include <array>

#include "game/game_state.h"
#include "game/ports.h"
#include "platform/view_settings.h"

namespace weiqi {

struct Place {
  int left = 0, top = 0, width = 0, height = 0;  // height 0: the control keeps its own
  bool operator==(const Place&) const = default;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

struct WindowLayout {
  // The right-hand column: caption labels on the left, values, drop-downs and buttons on
  // the right.
  int X0;           // left edge of the caption labels ("黑棋：", "提子：", …)
  int W1;           // width of the caption labels
  int X1;           // left edge of the value labels, the drop-downs and the buttons
  int W2;           // width of the value labels, the drop-downs and the buttons
  int Y0;           // top of the first label row
  int HH;           // height of the labels and the buttons
  int DY;           // distance from the top of one row to the top of the next
  int Y2;           // top of the first button
  int HalfPitch;    // half the pitch of the square the board is centred in
  int BoardOrigin;  // left and top of cell (1, 1) of the 19×19 board

  // The board's lines. Another size than 19 fills the square the 19×19 board fills, with
  // fewer and larger cells.
  int boardSize = kBoardSize;
  // Pixels, as the cells are placed in whole pixels (zoomed, or another size than 19).
  // Otherwise the cells stand where their window units fall (cell()).
  bool zoomed = false;
  bool pixelCells = false;
  double Zoom = 1;       // pixels of a cell unit over pixels of a window unit
  int cellPixels = 0;    // a cell's edge
  int boardPixels = 0;   // left and top of cell (1, 1)
  int marginPixels = 0;  // room between the board and its square, for the coordinates
  // The column's text and the height of its controls, in window units; fontSize 0 keeps the
  // toolkit's own font.
  int fontSize = 0;
  int controlHeight = 0;
  // The board square, and the free space between it and the column.
  Place boardSquare;
  Place infoPanel;

  // Labels 1, 2, 4..10 (Label3 does not exist), drop-downs and buttons.
  Place label(int n) const;
  Place combo(bool black) const;
  Place button(Button b) const;
  // The length of a loaded record, in the row under the move number.
  Place recordLabel() const;
  // A player's clock, at the right of the row under the player's, beside the captures.
  Place clock(bool black) const;
  Place cell(int col, int row, int cellSize) const;
  // The cell of (col, row) in pixels, for a board of pixelCells.
  Place cellInPixels(int col, int row) const;
  // The board's edge in pixels, for a board of pixelCells.
  int boardSidePixels() const { return boardSize * cellPixels; }
};

// W and H are the window's outer width and height, frame and caption included. The board as
// first designed: 510-unit cells, the column's controls HH high.
WindowLayout ComputeLayout(double W, double H);

// With the view settings, for a screen of `pixelsPerUnit` (1/15 at 96 DPI). With the zoom off
// this is the layout above. With it on, the cells grow (in whole pixels) until the board and a
// one-cell margin fill the board square; a window too small for 510-unit cells gets smaller
// ones, so the whole board stays in view. The column's controls are at least as tall as
// their text needs and fit in the window. A board of `size` lines other than 19 takes the
// place of the 19×19 one, margins and all, its cells as large as whole pixels let them be.
WindowLayout ComputeLayout(double W, double H, const ViewSettings& view, double pixelsPerUnit,
                           int size = kBoardSize);

// The rows of buttons in the column, counted for the room they need: one a button, and one
// for "提示" and "复盘" side by side.
inline constexpr int kColumnButtons = 17;

}  // namespace weiqi
