// The start-up values of GameState, given once when the window first becomes active (and to
// every window-less game: the engine library's, the tool's).
#pragma once

#include "game/game_state.h"
#include "game/start_up.h"

namespace weiqi {

// Gives a fresh GameState its start-up values in their order: the game's own
// (SetGameStartUpValues), the edge weights (EdgeWeights, filled once for every game), then
// RecordLoaded. Returns false, with RecordLoaded not yet set, if an edge-weight walk
// overflowed its queue.
bool SetStartUpValues(GameState& g);

}  // namespace weiqi
