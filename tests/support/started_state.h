// The game as the window has it after start-up, for tests that want the real start values.
#pragma once

#include "game/game_state.h"
#include "scoring/start_up.h"

namespace weiqi::testing {

// Start-up's values with no record loaded.
inline GameState StartedState() {
  GameState g;
  SetStartUpValues(g);
  return g;
}

}  // namespace weiqi::testing
