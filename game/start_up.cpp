#include "game/start_up.h"

#include <cassert>

namespace weiqi {

void SetGameStartUpValues(GameState& g) {
  g.BlackToMove = true;
  g.FirstToMove = g.BlackToMove;
  g.SaveSerial = 1;
  g.MoveNumber = 0;
  g.Komi = kDefaultKomi;
  SetBoardSize(g, g.Size);
}

void SetBoardSize(GameState& g, int size) {
  assert(ValidBoardSize(size));
  g.Size = static_cast<int16>(size);
  for (int row = 0; row < kTableSide; ++row)
    for (int col = 0; col < kTableSide; ++col)
      if (!OnBoard(size, col, row)) g.Board(col, row) = kEdge;
}

}  // namespace weiqi
