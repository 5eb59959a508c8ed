// The one move of the rules: a stone placed, what it captures taken off, a stone without
// liberty lifted again, the ko ban; and the step back that undoes one move in place.
#pragma once

#include "game/game_state.h"

namespace weiqi {

// The bookkeeping that starts every move, stone or pass: it is counted, the ko ban and
// KoCaptured are cleared and a result no longer stands.
void BeginMove(GameState& g);

// Bans (col, row) for the side to move, as a capture in a ko does, so that the next move
// clears the ban again.
void BanForKo(GameState& g, int16 col, int16 row);

// What one stone changed.
struct MoveChange {
  bool stays = false;  // false: it had no liberty and was lifted again, its count taken back
  int16 captured = 0;  // stones it took
  const TakenStone* taken = nullptr;  // those stones in the order they went, valid until the
                                      // next move
  std::array<int16, 4> koBan{};       // the points its capture banned (table index), 0 for none
};

// How much of a move is the game's: a move of the game is counted, numbered and kept in the
// history; a trial (the engine library's positions) only changes the board, the ko state and
// the totals.
enum class MoveKind { Counted, Trial };

// The stone of the side to move onto the empty, unbanned point (col, row), as every move,
// replayed move and engine trial puts it: the ko ban cleared, the stone placed (a counted one
// as the newest move, numbered), the opposing chains left without liberty taken off and their
// stones added to the mover's total, and a stone without liberty lifted again. Every point it
// writes is noted in Changed. The side to move is not turned over: that is the caller's.
MoveChange PlayOnBoard(GameState& g, int16 col, int16 row, MoveKind kind = MoveKind::Counted);

// Notes the pass just begun by BeginMove in the history.
void RecordPass(GameState& g);

// Takes move MoveNumber back in place: its stone goes, the stones it took come back, and the
// turn, the ko state, the totals and the result are what replaying the moves before it from
// StartBoard leaves. Nothing is painted. False, with nothing changed, when the history does
// not hold that move or no longer matches Board, StartBoard or FirstToMove (they were set by
// other means): the caller replays instead.
bool UndoMove(GameState& g);

// The point of move k in the history; false when it holds no such move.
bool HistoryMove(const GameState& g, int k, int16& col, int16& row);

// True when the history holds the moves on the board and they are entries 1..MoveNumber of
// `list`.
bool HistoryMatches(const GameState& g, const MoveTable& list);

}  // namespace weiqi
