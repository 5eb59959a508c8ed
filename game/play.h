// Playing a stone: the move of the side to move at a point, its legality, and the position
// as the moves start from it. Nothing here paints: every point written is noted in Changed
// for the window to show (game/show.h).
#pragma once

#include "game/game_state.h"
#include "game/move.h"

namespace weiqi {

enum class MoveResult {
  Refused,  // occupied or banned by ko: nothing changed
  Suicide,  // lifted again: only the ko ban was cleared
  Played,
};

// The move of the side to move at (col, row), exactly as a click plays it: captures, capture
// totals, suicide test, MoveList, record branching (review ends, the branch point is kept) and
// the turn. `change`, when given, receives what the stone did (a refused move leaves it as
// it was). Precondition: (col, row) on the board.
MoveResult PlayStoneAt(GameState& g, int16 col, int16 row, MoveChange* change = nullptr);

// True when PlayStoneAt would play the move; changes nothing and copies nothing.
bool IsLegalMove(const GameState& g, int16 col, int16 row);

// Board set to StartBoard, no stone numbered, no newest move, every point to be shown again.
void SetStartPosition(GameState& g);

// Writes `value` (kEmpty, kBlack, kWhite) onto (col, row) by other means than a move: a set-up
// stone, a handicap stone. It carries no number, and the point is to be shown again.
void SetPoint(GameState& g, int16 col, int16 row, int16 value);

// True when the side to move is played by a person at the mouse.
bool PersonToMove(const GameState& g);

// Turns the side over.
void TurnOver(GameState& g);

}  // namespace weiqi
