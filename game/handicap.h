// The marked points of a board of each size: the star points drawn on it, and the places of
// handicap stones as GTP's fixed_handicap (and GNU Go) gives them.
#pragma once

#include <utility>
#include <vector>

#include "game/game_state.h"

namespace weiqi {

inline constexpr int kMinHandicap = 2;
inline constexpr int kMaxHandicap = 9;

// The line of the corner star points from the edge: the 3-3 points below 12 lines, the 4-4
// points from 12 on (the 2-2 points of 5×5).
constexpr int StarLine(int size) { return size <= 5 ? 2 : size < 12 ? 3 : 4; }

// Where a board of `size` lines (5..19) has its star dots, as GNU Go's board shows them: the
// four corner points of StarLine, the centre of an odd board, and on odd boards from 15 lines
// the middles of the sides too (so 19×19 has its nine, 13×13 and 9×9 the corners and the
// centre). On six lines the corner points are C3, D3, C4 and D4.
constexpr bool IsStarPoint(int size, int col, int row) {
  if (size < 5 || col < 1 || row < 1 || col > size || row > size) return false;
  const int near = StarLine(size), far = size + 1 - near, mid = (size + 1) / 2;
  const bool odd = size % 2 == 1;
  const auto line = [&](int i) { return i == near || i == far; };
  const auto middle = [&](int i) { return odd && i == mid; };
  if (line(col) && line(row)) return true;
  if (middle(col) && middle(row)) return true;
  return size >= 15 && ((middle(col) && line(row)) || (line(col) && middle(row)));
}

// The most handicap stones fixed_handicap places on a board of `size` lines: 9 on odd boards
// from 9 lines, 4 on 7×7 and on even boards from 8 lines, none below 7.
constexpr int MaxHandicap(int size) {
  if (size < 7 || !ValidBoardSize(size)) return 0;
  return size % 2 == 1 && size >= 9 ? kMaxHandicap : 4;
}

// The (col, row) points of `stones` handicap stones on a board of `size` lines, row 1 at the
// top, in the order they are placed; empty for a count outside 2..MaxHandicap(size).
std::vector<std::pair<int16, int16>> HandicapPoints(int size, int stones);
// The same on the 19×19 board.
inline std::vector<std::pair<int16, int16>> HandicapPoints(int stones) {
  return HandicapPoints(kDefaultBoardSize, stones);
}

}  // namespace weiqi
