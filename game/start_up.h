// The start-up values of GameState, given once when the window first becomes active.
#pragma once

#include "game/game_state.h"

namespace weiqi {

inline constexpr int16 kCellSize = 510;  // edge of a board cell in window units
inline constexpr float kDefaultKomi = 7.5f;  // komi when neither record nor settings give one

// Gives a fresh GameState its start-up values in their order: CellSize, Black to move,
// FirstToMove, SaveSerial 1, MoveNumber 0, the border ring, the queue and GroupCount, the
// edge weights and RecordLoaded. BoardOrigin is the window layout's. Returns false, with
// RecordLoaded not yet set, if an edge-weight walk overflowed its queue.
bool SetStartUpValues(GameState& g);

}  // namespace weiqi
