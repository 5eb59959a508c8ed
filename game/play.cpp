#include "game/play.h"

#include "game/neighbours.h"
#include "game/rules.h"

namespace weiqi {

MoveResult PlayStoneAt(GameState& g, int16 col, int16 row, MoveChange* change) {
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return MoveResult::Refused;
  const MoveChange done = PlayOnBoard(g, col, row);
  if (change) *change = done;
  if (!done.stays) return MoveResult::Suicide;
  g.MoveList.Resize(g.MoveNumber);
  g.MoveList.Set(g.MoveNumber, col, row);
  if (g.RecordLoaded) {
    g.Reviewing = false;
    g.BranchPosition = g.RecordPosition;
  }
  TurnOver(g);
  return MoveResult::Played;
}

bool IsLegalMove(const GameState& g, int16 col, int16 row) {
  if (!OnBoard(g.Size, col, row) || g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1)
    return false;
  // The point itself is empty, so it counts among the liberties of the chains next to it: an
  // opposing chain with it as its only liberty is captured, which frees a liberty for the
  // stone; an own chain with another one shares it.
  const int16 mover = g.BlackToMove ? kBlack : kWhite;
  return ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
           const int16 v = g.Board(c, r);
           if (v == kEmpty) return false;
           const int16 liberties = ChainLiberties(g, c, r, 2);
           return v == mover ? liberties < 2 : liberties != 1;
         }) == false;
}

void SetStartPosition(GameState& g) {
  for (int16 row = 1; row <= g.Size; ++row)
    for (int16 col = 1; col <= g.Size; ++col) g.Board(col, row) = g.StartBoard(col, row);
  g.PlacedBy.cells.fill(0);
  g.NewestStone = 0;
  g.Changed.AddAll();
}

void SetPoint(GameState& g, int16 col, int16 row, int16 value) {
  g.Board(col, row) = value;
  g.PlacedBy(col, row) = 0;
  const auto at = static_cast<int16>(col + kTableSide * row);
  if (g.NewestStone == at) g.NewestStone = 0;
  g.Changed.Add(at);
}

bool PersonToMove(const GameState& g) { return PlayerOf(g, g.BlackToMove) == Player::Person; }

void TurnOver(GameState& g) { g.BlackToMove = !g.BlackToMove; }

}  // namespace weiqi
