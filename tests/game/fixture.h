// Shared helpers of the core tests: a game as start-up leaves it, positions from diagrams,
// move sequences and test names for the real game records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/play.h"
#include "tests/support/board_diagram.h"
#include "tests/support/real_games.h"
#include "tests/support/recording_ui.h"

namespace weiqi::testing {

using Point = std::pair<int16, int16>;  // (column, row)

// Start-up's values as far as play and records read them (the edge weights are the
// analysis's business), with the diagram's stones on the board and as the start position.
inline GameState GameFrom(const std::vector<std::string_view>& rows = {}, bool blackToMove = true) {
  GameState g;
  g.BlackToMove = g.FirstToMove = blackToMove;
  g.SaveSerial = 1;
  SetBoard(g, rows);
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) g.StartBoard(col, row) = g.Board(col, row);
  return g;
}

// Plays the moves in order as clicks do; each must be accepted.
inline void PlayAll(GameState& g, Ui& ui, const std::vector<Point>& moves) {
  for (const auto& [col, row] : moves) {
    SCOPED_TRACE(::testing::Message()
                 << "move " << g.MoveNumber + 1 << " at " << col << "," << row);
    ASSERT_EQ(PlayStoneAt(g, ui, col, row), MoveResult::Played);
  }
}

// The points where KoBan holds 1, as "col,row" separated by spaces.
inline std::string BannedPoints(const GameState& g) {
  std::string out;
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col)
      if (g.KoBan(col, row) == 1)
        out += (out.empty() ? "" : " ") + std::to_string(col) + "," + std::to_string(row);
  return out;
}

// Every point where two BoardText diagrams differ, one "col,row: expected X, got O" per line.
inline std::string BoardDifferences(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string out, el, al;
  for (int row = 1; row <= kBoardSize; ++row) {
    std::getline(e, el);
    std::getline(a, al);
    el.resize(kBoardSize, '?');
    al.resize(kBoardSize, '?');
    for (int col = 1; col <= kBoardSize; ++col)
      if (el[static_cast<std::size_t>(col - 1)] != al[static_cast<std::size_t>(col - 1)])
        out += std::to_string(col) + "," + std::to_string(row) + ": expected " +
               el[static_cast<std::size_t>(col - 1)] + ", got " +
               al[static_cast<std::size_t>(col - 1)] + "\n";
  }
  return out;
}

// A test name for a game: letters, digits and '_' only.
inline std::string GameTestName(const ::testing::TestParamInfo<GameFiles>& info) {
  std::string s = info.param.name;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

}  // namespace weiqi::testing
