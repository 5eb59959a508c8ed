// Playing a stone: the click on a board cell, and the two ways a stone is written and drawn.
#pragma once

#include <string_view>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// Writes the stone of the side sideIsBlack gives and draws it as the newest move: with its
// red number when move numbers are shown, else with the newest-move mark.
void PlaceStone(GameState& g, CellPainter& cells, bool sideIsBlack, int16 number, int16 col,
                int16 row);

// Writes the stone and draws it as an older move: with its number when numbers are shown.
void RedrawStone(GameState& g, CellPainter& cells, bool sideIsBlack, int16 number, int16 col,
                 int16 row);

// True when the side to move is played by a person at the mouse.
bool PersonToMove(const GameState& g, const Controls& controls);

// The press of a mouse button on board cell `index` (1..361): button 1 plays the side to
// move there, others do nothing here (the window gives button 2 to ToggleDeadGroupAt in
// scoring/dead_marks.h). Nothing happens at all unless a person plays the side to move, nor
// once the game is over (GameOver).
void PlayMove(GameState& g, Ui& ui, int index, int button);

enum class MoveResult {
  Refused,  // occupied or banned by ko: nothing changed
  Suicide,  // lifted again: only the ko ban was cleared
  Played,
};

// The move of the side to move at (col, row), exactly as a click plays it: captures, capture
// totals, suicide test, MoveList, the previous stone's look, record branching, sound, turn,
// pointer and Label5. Precondition: (col, row) on the board.
MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row);

// True when PlayStoneAt would play the move; changes nothing and copies nothing.
bool IsLegalMove(const GameState& g, int16 col, int16 row);

// Board set to StartBoard and every cell painted from it, column by column: empty, then the
// start position's stone.
void ShowStartPosition(GameState& g, CellPainter& cells);

// Writes the capture totals, the move number (Label5) from the game, as a rebuild leaves them.
void ShowCounters(const GameState& g, Controls& controls);

// Takes the newest-move look off move MoveNumber - 1 of `list` unless it has been captured:
// the stone before the one (or the pass) just played.
void RedrawPreviousStone(GameState& g, CellPainter& cells, const MoveTable& list);

// Turns the side over and shows it on the pointer.
void TurnOver(GameState& g, Feedback& feedback);

// Sets EngineRunning and writes "开始" (Command1) from it: disabled while the loop runs.
void SetEngineRunning(GameState& g, Controls& controls, bool running);

// Sets Reviewing and writes the step buttons from it.
void SetReviewing(GameState& g, Controls& controls, bool reviewing);

}  // namespace weiqi
