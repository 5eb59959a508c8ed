#include "scoring/dead_marks.h"

#include "game/game_end.h"
#include "game/neighbours.h"
#include "game/play.h"
#include "game/show.h"

namespace weiqi {

namespace {

// Recursion at most 361 deep, one small frame per stone.
void MarkChain(GameState& g, CellPainter* cells, BoardTable<int16>& seen, int16 colour, int16 col,
               int16 row, int16 mark) {
  g.DeadMark(col, row) = mark;
  seen(col, row) = 1;
  if (cells) cells->PaintDeadStone(ColourOnBoard(colour), col, row, mark);
  ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
    if (g.Board(c, r) == colour && seen(c, r) == 0) MarkChain(g, cells, seen, colour, c, r, mark);
  });
}

}  // namespace

void ToggleDeadGroup(GameState& g, int16 col, int16 row) {
  if (g.Board(col, row) == kEmpty) return;
  const int16 colour = g.Board(col, row);
  BoardTable<int16> seen;
  MarkChain(g, nullptr, seen, colour, col, row, g.DeadMark(col, row) == 0 ? 1 : 0);
}

void ToggleDeadGroup(GameState& g, CellPainter& cells, int16 col, int16 row) {
  if (g.Board(col, row) == kEmpty) return;
  const int16 colour = g.Board(col, row);
  const int16 mark = g.DeadMark(col, row) == 0 ? 1 : 0;
  SetGroupDeadMark(g, cells, colour, col, row, mark);
}

void ToggleDeadGroupAt(GameState& g, Ui& ui, int index) {
  if (index < 1 || index > PointCount(g.Size)) return;
  // Once the game has ended, whoever is at the board marks the dead, the computer's side too.
  if (!GameOver(g) && !PersonToMove(g)) return;
  ToggleDeadGroup(g, ui.cells, static_cast<int16>(ColOfIndex(g.Size, index)),
                  static_cast<int16>(RowOfIndex(g.Size, index)));
}

void SetGroupDeadMark(GameState& g, CellPainter& cells, int16 colour, int16 col, int16 row,
                      int16 mark) {
  BoardTable<int16> seen;
  MarkChain(g, &cells, seen, colour, col, row, mark);
}

void ClearMarksOnEmptyPoints(GameState& g) {
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col)
      if (g.Board(col, row) == kEmpty) g.DeadMark(col, row) = 0;
}

}  // namespace weiqi
