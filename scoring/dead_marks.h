// Dead-stone marking before a count.
#pragma once

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// Toggles the dead mark of the whole chain through (col, row): every stone takes the opposite
// of the clicked stone's present mark. An empty point does nothing.
// Without `cells`, the marks alone; with them, each stone repainted.
void ToggleDeadGroup(GameState& g, int16 col, int16 row);
void ToggleDeadGroup(GameState& g, CellPainter& cells, int16 col, int16 row);

// The right button on board cell `index` (1..361): ToggleDeadGroup on its point, only when a
// person plays the side to move or the game is over.
void ToggleDeadGroupAt(GameState& g, Ui& ui, int index);

// Sets DeadMark to `mark` on the chain of `colour` through (col, row) and repaints each stone
// at once, depth-first from (col, row).
void SetGroupDeadMark(GameState& g, CellPainter& cells, int16 colour, int16 col, int16 row,
                      int16 mark);

// A mark belongs to a stone: rebuilds that leave a marked point empty drop its mark, so the
// next stone played there does not start out dead.
void ClearMarksOnEmptyPoints(GameState& g);

}  // namespace weiqi
