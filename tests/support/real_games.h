// The real game records of tests/data/games, read and replayed one way for every test: the
// records through the program's own reader, the expected results from their .expected files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/play.h"
#include "game/ports.h"
#include "game/show.h"
#include "record/record_file.h"
#include "tests/support/files.h"

namespace weiqi::testing {

// A file of tests/data/games by name ("105471687.qp").
inline std::filesystem::path GamePath(std::string_view name) {
  return std::filesystem::path(WEIQI_GAMES_DIR) / name;
}

// The files of tests/data/games with the extension (".sgf"), sorted by name.
inline std::vector<std::filesystem::path> GameFilesWith(std::string_view extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(WEIQI_GAMES_DIR))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A .qp record of tests/data/games; nothing when it is missing or refused.
inline std::optional<RecordFile> ReadGame(std::string_view name) {
  auto parsed = ParseRecordFile(ReadFileBytes(GamePath(name)));
  if (!parsed) return std::nullopt;
  return *parsed;
}

// The record's start position on the board and as StartBoard, its first mover to move, then
// its moves played through PlayStoneAt as clicks would. Returns the refused moves, each as
// " 12@3,4" (move number @ column, row); empty when all were played.
inline std::string PlayRecord(GameState& g, Ui& ui, const RecordFile& record) {
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      g.Board(col, row) = g.StartBoard(col, row) = record.start(col, row);
  g.BlackToMove = g.FirstToMove = record.firstMover == Colour::Black;
  std::string refused;
  for (const auto& [col, row] : record.moves)
    if (PlayStoneAt(g, ui, col, row) != MoveResult::Played)
      refused += " " + std::to_string(g.MoveNumber + 1) + "@" + std::to_string(col) + "," +
                 std::to_string(row);
  return refused;
}

// Every game of tests/data/games: the .qp record and the replay's expected result, by name.
struct GameFiles {
  std::string name;
  std::filesystem::path qp, expected;
};
inline void PrintTo(const GameFiles& f, std::ostream* os) { *os << f.name; }

inline std::vector<GameFiles> RealGames() {
  std::vector<GameFiles> games;
  for (const std::filesystem::path& qp : GameFilesWith(".qp")) {
    std::filesystem::path expected = qp;
    expected.replace_extension(".expected");
    games.push_back({qp.stem().string(), qp, expected});
  }
  std::sort(games.begin(), games.end(),
            [](const GameFiles& a, const GameFiles& b) { return a.name < b.name; });
  return games;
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
