// Positions with dead marks and maps of points for the scoring tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "tests/support/board_diagram.h"
#include "tests/support/real_games.h"
#include "tests/support/recording_ui.h"
#include "tests/support/started_state.h"

namespace weiqi::testing {

// Like SetBoard, with 'x' and 'o' for black and white stones marked dead.
inline void SetPosition(GameState& g, const std::vector<std::string_view>& rows) {
  std::vector<std::string> upper;
  for (std::string_view r : rows) {
    std::string u(r);
    for (char& ch : u) ch = ch == 'x' ? 'X' : ch == 'o' ? 'O' : ch;
    upper.push_back(u);
  }
  SetBoard(g, std::vector<std::string_view>(upper.begin(), upper.end()));
  g.DeadMark.FillPoints(0);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size() && c < 19; ++c)
      if (rows[r][c] == 'x' || rows[r][c] == 'o')
        g.DeadMark(static_cast<int>(c) + 1, static_cast<int>(r) + 1) = 1;
}

// The 19 rows of a table as text: `on` where pick(col, row) holds, '.' elsewhere.
template <class Pick>
std::string MapText(Pick pick, char on = '*') {
  std::string out;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) out += pick(col, row) ? on : '.';
    out += '\n';
  }
  return out;
}

// Board as text with dead-marked stones in lower case.
inline std::string PositionText(const GameState& g) {
  std::string out;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
      const int16 v = g.Board(col, row);
      const bool dead = g.DeadMark(col, row) != 0;
      out += v == kBlack ? (dead ? 'x' : 'X') : v == kWhite ? (dead ? 'o' : 'O') : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace weiqi::testing
