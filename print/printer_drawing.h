// The drawing operations of the printed sheet: the full-size board under the cells and the
// half-size repeat list to its right, drawn on the window's own surface with lines, filled
// rectangles and circle outlines only. Points are (col, row), 1..size; list positions
// (listCol, listRow) count from 1. Geometry follows the board's place on the window;
// coordinates are computed in int, so a long repeat list runs off the surface instead of
// overflowing.
#pragma once

#include "game/game_state.h"
#include "game/ports.h"
#include "game/start_up.h"

namespace weiqi {

// Where the window's board stands on its surface, in window units: the edge of a cell and the
// left and top of cell (1, 1), and the board's lines.
struct SheetBoard {
  int16 cellSize = kCellSize;
  int16 origin = 0;
  int16 size = kDefaultBoardSize;
};

// The sheet of a board of `size` lines at `origin`: as large as the 19×19 board, each point
// as large as that lets it be.
constexpr SheetBoard SheetOfSize(int size, int16 origin) {
  return {static_cast<int16>(kDefaultBoardSize * kCellSize / size), origin,
          static_cast<int16>(size)};
}

// c: half the pitch of the printed board and the scale of the digits (255 for 510).
constexpr int PrintHalfPitch(const SheetBoard& b) { return (b.cellSize + 1) / 2; }
// h: half the pitch of the repeat list (127): the list of every board is as the 19×19 board's.
constexpr int ListHalfPitch(const SheetBoard&) { return (kCellSize + 1) / 4; }
// L0: the board's right edge, where the repeat list begins.
constexpr int ListLeft(const SheetBoard& b) { return b.origin + b.size * b.cellSize; }

// Rows of one repeat-list column: 38 rows of 2h fit into the board's height.
inline constexpr int kListRows = 38;

struct SheetPoint {
  int x = 0, y = 0;
  bool operator==(const SheetPoint&) const = default;
};
SheetPoint PointCentre(const SheetBoard& b, int col, int row);
SheetPoint ListCentre(const SheetBoard& b, int listCol, int listRow);

// A yellow square with the point's grid piece and, on the nine star points, the star dot.
void PrintEmptyPoint(Surface& s, const SheetBoard& b, int16 col, int16 row);
// A full-size stone: a black double rim filled with the stone's colour.
void PrintStone(Surface& s, const SheetBoard& b, bool isBlack, int16 col, int16 row);
// Writes the stone into Board like RedrawStone, prints it, and its number when
// ShowMoveNumbers is on.
void PrintRedrawStone(GameState& g, const SheetBoard& b, Surface& s, bool isBlack, int16 number,
                      int16 col, int16 row);
// The number (mod 1000) centred on the point, black digits when isWhite, else white, as large
// as the point is.
void PrintMoveNumber(Surface& s, const SheetBoard& b, bool isWhite, int16 number, int16 col,
                     int16 row);
// A half-size stone at a list position.
void PrintListStone(Surface& s, const SheetBoard& b, bool isBlack, int listCol, int listRow);
// The number at a list position, in full-size digits like those on the board.
void PrintListNumber(Surface& s, const SheetBoard& b, bool isWhite, int16 number, int listCol,
                     int listRow);
// Two upright black strokes at a list position: "stands on the point of".
void PrintEqualsMark(Surface& s, const SheetBoard& b, int listCol, int listRow);
// One digit (mod 10) centred at (x, y): black when isWhite, else white. Paper has no red.
// Every printed number is drawn digit by digit through it. x and y are int, like the other
// sheet coordinates, so a far list column cannot wrap around. `scale` is half the pitch of
// the point it stands on (c).
void PrintDigit(Surface& s, bool isWhite, int16 digit, int x, int y,
                int scale = (kCellSize + 1) / 2);

}  // namespace weiqi
