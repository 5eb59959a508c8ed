// Groups, liberties and captures. Neighbours are always taken left, right, up, down, and
// only inside the playing points: the border ring is never a liberty.
#pragma once

#include "game/game_state.h"
#include "game/neighbours.h"

namespace weiqi {

// The number of distinct liberties of the chain through (col, row), its walk left in `marks`:
// 1 on the chain, 2 on the liberties counted, 0 elsewhere on the playing points. -1 when the
// point is off the board or empty, and then `marks` is left untouched.
int16 CountLiberties(const GameState& g, BoardTable<int16>& marks, int16 col, int16 row);

// The walk behind CountLiberties. Precondition: `marks` cleared over the playing points and
// (col, row) holds a stone.
int16 LibertyWalk(const GameState& g, BoardTable<int16>& marks, int16 col, int16 row);

// The same count, walked in the same order, without a table of marks, and stopped once it
// reaches `enough`: the capture step, the suicide test and the legality query only ask
// whether a chain has a liberty, and a move clears no table to answer.
int16 ChainLiberties(const GameState& g, int16 col, int16 row,
                     int16 enough = PointCount(kMaxBoardSize));

// True when a point next to the table position `at` (col + 21 * row) is empty: a liberty
// found without a walk.
inline bool HasEmptyNeighbour(const GameState& g, int at) {
  const NeighbourIndices& n = NeighboursAt(g.Size, at);
  const int16* board = g.Board.data();
  for (int i = 0; i < n.count; ++i)
    if (board[n.at[static_cast<std::size_t>(i)]] == kEmpty) return true;
  return false;
}

// Called right after a stone of the moving side went onto (col, row): removes every opposing
// chain next to it that has no liberty left and returns the number of stones removed. May set
// KoCaptured and KoBan entries; the caller clears both before the next stone. With `taken`,
// every stone taken is appended to it, in the order the stones go, with the move that had put
// it there.
int16 CaptureNeighbours(GameState& g, bool blackMoved, int16 col, int16 row,
                        std::vector<TakenStone>* taken = nullptr);

// Removes the chain through (col, row) and returns its size; 0 on an empty point. Bans the
// point for ko when KoCaptured is set and the chain is this single stone.
int16 RemoveCapturedGroup(GameState& g, int16 col, int16 row,
                          std::vector<TakenStone>* taken = nullptr);

// Lifts every stone of the chain through (col, row) and returns how many.
int16 RemoveGroup(GameState& g, int16 col, int16 row, std::vector<TakenStone>* taken = nullptr);

// Takes a stone off (col, row), with its dead mark and its move number, and notes the point
// changed; an empty point is left alone.
void LiftStone(GameState& g, int16 col, int16 row);

}  // namespace weiqi
