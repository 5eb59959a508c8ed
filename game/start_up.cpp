#include "game/start_up.h"

#include <cassert>

namespace weiqi {

void SetGameStartUpValues(GameState& g) {
  g.BlackToMove = true;
  g.FirstToMove = g.BlackToMove;
  g.SaveSerial = 1;
  g.MoveNumber = 0;
  g.BlackMoved.clear();
  g.Komi = kDefaultKomi;
  SetBoardSize(g, g.Size);
}

void SetBoardSize(GameState& g, int size) {
  assert(ValidBoardSize(size));
  g.Size = static_cast<int16>(size);
  for (int row = 0; row < kTableSide; ++row)
    for (int col = 0; col < kTableSide; ++col) {
      if (OnBoard(size, col, row)) {
        if (g.Board(col, row) == kEdge) g.Board(col, row) = kEmpty;  // a larger board's point
        continue;
      }
      g.Board(col, row) = kEdge;
      // No stone of a larger board's start stays; the edge copied with Board may.
      int16& start = g.StartBoard(col, row);
      if (start == kBlack || start == kWhite) start = kEmpty;
      g.DeadMark(col, row) = g.KoBan(col, row) = 0;
      g.TerritoryEstimate(col, row) = 0;
    }
}

}  // namespace weiqi
