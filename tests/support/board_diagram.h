// ASCII positions for tests: 'X' black, 'O' white, '.' empty; row 1 first, column 1 first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"

namespace weiqi::testing {

// Sets Board from up to 19 lines of up to 19 characters (missing points are empty) and puts
// the ring to 3. Other characters than X and O are empty points.
inline void SetBoard(GameState& g, const std::vector<std::string_view>& rows) {
  for (int i = 0; i < kTableSide; ++i) {
    g.Board(i, 0) = g.Board(i, 20) = g.Board(0, i) = g.Board(20, i) = kEdge;
  }
  g.Board.FillPoints(kEmpty);
  for (std::size_t r = 0; r < rows.size() && r < 19; ++r)
    for (std::size_t c = 0; c < rows[r].size() && c < 19; ++c) {
      const char ch = rows[r][c];
      g.Board(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = ch == 'X'   ? kBlack
                                                                  : ch == 'O' ? kWhite
                                                                              : kEmpty;
    }
}

// Up to 19 rows of diagram text, each padded with '.' (or cut) to 19 points and ended by
// '\n': the layout of BoardText, so whatever characters a test's own listing uses (x and o
// for dead stones, * for marked points) compare as they stand.
inline std::string Diagram(const std::vector<std::string_view>& rows) {
  std::string out;
  for (std::size_t r = 0; r < 19; ++r) {
    std::string line = r < rows.size() ? std::string(rows[r]) : std::string();
    line.resize(19, '.');
    out += line + '\n';
  }
  return out;
}

// The 19 rows of Board as text, each ending in '\n'.
inline std::string BoardText(const GameState& g) {
  std::string out;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
      const int16 v = g.Board(col, row);
      out += v == kBlack ? 'X' : v == kWhite ? 'O' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace weiqi::testing
