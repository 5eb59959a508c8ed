// The standard places of handicap stones on the 19x19 board, as GTP's fixed_handicap gives
// them: 2 to 9 stones on the star points.
#pragma once

#include <utility>
#include <vector>

#include "game/game_state.h"

namespace weiqi {

inline constexpr int kMinHandicap = 2;
inline constexpr int kMaxHandicap = 9;

// The (col, row) points of `stones` handicap stones, row 1 at the top; empty for a count
// outside 2..9.
std::vector<std::pair<int16, int16>> HandicapPoints(int stones);

}  // namespace weiqi
