// Shared helpers of the core tests: a game as start-up leaves it, positions from diagrams,
// move sequences and the real game records.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/play.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi::testing {

using Point = std::pair<int16, int16>;  // (column, row)

// Start-up's values as far as play and records read them (the edge weights are the
// analysis's business), with the diagram's stones on the board and as the start position.
inline GameState GameFrom(const std::vector<std::string_view>& rows = {}, bool blackToMove = true) {
  GameState g;
  g.CellSize = 510;
  g.BlackToMove = g.FirstToMove = ToFlag(blackToMove);
  g.SaveSerial = 1;
  SetBoard(g, rows);
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) g.StartBoard(col, row) = g.Board(col, row);
  return g;
}

// Plays the moves in order as clicks do; each must be accepted.
inline void PlayAll(GameState& g, Ui& ui, const std::vector<Point>& moves) {
  for (const auto& [col, row] : moves) {
    SCOPED_TRACE(::testing::Message() << "move " << g.MoveNumber + 1 << " at " << col << "," << row);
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

// A 19-line diagram as BoardText writes it.
inline std::string Diagram(const std::vector<std::string_view>& rows) {
  GameState g;
  SetBoard(g, rows);
  return BoardText(g);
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

inline std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real games of tests/data/games: the .qp record and the replay's expected result.
struct GameFiles {
  std::string name;
  std::filesystem::path qp, expected;
};
inline void PrintTo(const GameFiles& f, std::ostream* os) { *os << f.name; }

inline std::vector<GameFiles> RealGames() {
  std::vector<GameFiles> games;
  for (const auto& entry : std::filesystem::directory_iterator(WEIQI_GAMES_DIR)) {
    if (entry.path().extension() != ".qp") continue;
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    games.push_back({entry.path().stem().string(), entry.path(), expected});
  }
  std::sort(games.begin(), games.end(),
            [](const GameFiles& a, const GameFiles& b) { return a.name < b.name; });
  return games;
}

// A test name for a game: letters, digits and '_' only.
inline std::string GameTestName(const ::testing::TestParamInfo<GameFiles>& info) {
  std::string s = info.param.name;
  for (char& c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
}

// An .expected file: the final position, the capture totals of Black and White, the moves.
struct ExpectedResult {
  std::string board;  // as BoardText writes it
  int blackCaptures = -1, whiteCaptures = -1, moves = -1;
};

inline ExpectedResult ReadExpected(const std::filesystem::path& path) {
  std::istringstream in(ReadFileBytes(path));
  ExpectedResult r;
  std::string line;
  for (int row = 0; row < kBoardSize && std::getline(in, line); ++row) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    r.board += line + "\n";
  }
  std::string word;
  in >> word >> r.blackCaptures >> r.whiteCaptures >> word >> r.moves;
  return r;
}

}  // namespace weiqi::testing
