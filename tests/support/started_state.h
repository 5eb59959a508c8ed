// The game as the window has it after start-up, for tests that want the real start values.
#pragma once

#include "game/game_state.h"
#include "scoring/start_up.h"

namespace weiqi::testing {

// Start-up's values, edge weights included, with no record loaded. `boardOrigin` is where the
// layout would put cell (1, 1); start-up itself leaves it 0.
inline GameState StartedState(int16 boardOrigin = 0) {
  GameState g;
  SetStartUpValues(g);
  g.BoardOrigin = boardOrigin;
  return g;
}

}  // namespace weiqi::testing
