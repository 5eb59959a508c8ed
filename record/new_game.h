// A new game as the players set it up: handicap stones on the empty board of NewGame, which
// become part of the start position, White then moving first.
#pragma once

#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// Puts black stones on `points` (col, row) of the board and of StartBoard and gives the first
// move to White. Precondition: right after NewGame, the points on the board and distinct.
// Nothing happens for an empty list.
void PlaceHandicapStones(GameState& g, Ui& ui, const std::vector<std::pair<int16, int16>>& points);

// The handicap of a start position: its black stones when it holds no white ones and White
// moves first; else 0.
int HandicapOf(const GameState& g);

}  // namespace weiqi
