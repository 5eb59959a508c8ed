// The window's side of the game: the cells painted from the state where the game noted a
// change, and the counters, pointer and buttons written from its facts. The rules never
// paint; these are the one way their effects reach a CellPainter and the controls.
#pragma once

#include "game/game_state.h"
#include "game/play.h"
#include "game/ports.h"

namespace weiqi {

// What the cell of (col, row) shows from the state alone, as a rebuild of the position leaves
// it: the board or the stone, the newest move with its mark (its red number when numbers are
// shown), the other moves' stones with their numbers when numbers are shown. The marks of
// dead stones, territory and the record are drawn over it by those who keep them.
void ShowCell(const GameState& g, CellPainter& cells, int16 col, int16 row);

// Paints every cell noted in Changed, column by column, and forgets them.
void ShowChangedCells(GameState& g, CellPainter& cells);

// ShowChangedCells, then the pointer and the counters (Label5, Label7, Label9).
void ShowChanges(GameState& g, Ui& ui);

// Writes the capture totals, the move number (Label5) from the game.
void ShowCounters(const GameState& g, Controls& controls);

// The press of a mouse button on board cell `index` (1..361): button 1 plays the side to
// move there, others do nothing here (the window gives button 2 to ToggleDeadGroupAt in
// scoring/dead_marks.h). Nothing happens at all unless a person plays the side to move, nor
// once the game is over (GameOver).
void PlayMove(GameState& g, Ui& ui, int index, int button);

// PlayStoneAt (game/play.h) shown: the cells, the sound of a stone or a capture, the step
// buttons when it left a record's review, the pointer and the counters.
MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row);

// The pass of the side to move (PassMove in game/game_end.h) shown.
void PassMove(GameState& g, Ui& ui);

// Board set to StartBoard and every cell painted from it.
void ShowStartPosition(GameState& g, CellPainter& cells);

// Sets EngineRunning and writes "开始" (Command1) from it: disabled while the loop runs.
void SetEngineRunning(GameState& g, Controls& controls, bool running);

// Sets Reviewing and writes the step buttons from it.
void SetReviewing(GameState& g, Controls& controls, bool reviewing);

// Writes the step buttons from Reviewing.
void ShowReview(const GameState& g, Controls& controls);

}  // namespace weiqi
