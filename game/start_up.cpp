#include "game/start_up.h"

namespace weiqi {

void SetGameStartUpValues(GameState& g) {
  g.BlackToMove = true;
  g.FirstToMove = g.BlackToMove;
  g.SaveSerial = 1;
  g.MoveNumber = 0;
  g.Komi = kDefaultKomi;
  for (int i = 0; i < kTableSide; ++i) {
    g.Board(i, 0) = g.Board(i, 20) = g.Board(0, i) = g.Board(20, i) = kEdge;
  }
}

}  // namespace weiqi
