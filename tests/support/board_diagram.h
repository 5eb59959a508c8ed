// ASCII positions for tests: 'X' black, 'O' white, '.' empty; row 1 first, column 1 first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/start_up.h"

namespace weiqi::testing {

// Sets Board, of `size` lines, from up to `size` lines of up to `size` characters (missing
// points are empty) and puts the edge around them. Other characters than X and O are empty
// points.
inline void SetBoard(GameState& g, const std::vector<std::string_view>& rows,
                     int size = kDefaultBoardSize) {
  for (int i = 0; i < kTableSide; ++i) {
    g.Board(i, 0) = g.Board(i, 20) = g.Board(0, i) = g.Board(20, i) = kEdge;
  }
  g.Board.FillPoints(kEmpty);
  SetBoardSize(g, size);
  const auto n = static_cast<std::size_t>(size);
  for (std::size_t r = 0; r < rows.size() && r < n; ++r)
    for (std::size_t c = 0; c < rows[r].size() && c < n; ++c) {
      const char ch = rows[r][c];
      g.Board(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = ch == 'X'   ? kBlack
                                                                  : ch == 'O' ? kWhite
                                                                              : kEmpty;
    }
}

// Up to `size` rows of diagram text, each padded with '.' (or cut) to `size` points and ended
// by '\n': the layout of BoardText, so whatever characters a test's own listing uses (x and o
// for dead stones, * for marked points) compare as they stand.
inline std::string Diagram(const std::vector<std::string_view>& rows,
                           int size = kDefaultBoardSize) {
  std::string out;
  const auto n = static_cast<std::size_t>(size);
  for (std::size_t r = 0; r < n; ++r) {
    std::string line = r < rows.size() ? std::string(rows[r]) : std::string();
    line.resize(n, '.');
    out += line + '\n';
  }
  return out;
}

// The rows of Board as text, each ending in '\n'.
inline std::string BoardText(const GameState& g) {
  std::string out;
  for (int row = 1; row <= g.Size; ++row) {
    for (int col = 1; col <= g.Size; ++col) {
      const int16 v = g.Board(col, row);
      out += v == kBlack ? 'X' : v == kWhite ? 'O' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace weiqi::testing
