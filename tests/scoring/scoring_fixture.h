// Positions and replays for the scoring tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "game/play.h"
#include "scoring/start_up.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi::testing {

// A state as the window has it after start-up, edge weights included.
inline GameState StartedState() {
  GameState g;
  SetStartUpValues(g);
  return g;
}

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

// Up to 19 rows of diagram text joined with '\n' and padded to the whole board.
inline std::string Diagram(const std::vector<std::string_view>& rows) {
  std::string out;
  for (std::size_t r = 0; r < 19; ++r) {
    std::string line = r < rows.size() ? std::string(rows[r]) : std::string();
    line.resize(19, '.');
    out += line + '\n';
  }
  return out;
}

struct QpRecord {
  BoardTable<int16> start;
  bool blackFirst = true;
  std::vector<std::pair<int16, int16>> moves;
};

// Reads a ".qp" record: 19 lines of columns, the engine values, the first mover, the moves.
inline bool ReadQp(const std::string& path, QpRecord& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<std::vector<int>> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<int> values;
    std::stringstream s(line);
    std::string item;
    while (std::getline(s, item, ',')) values.push_back(std::stoi(item));
    lines.push_back(values);
  }
  if (lines.size() < 21) return false;
  for (int c = 1; c <= 19; ++c) {
    if (lines[c - 1].size() != 19) return false;
    for (int r = 1; r <= 19; ++r) out.start(c, r) = static_cast<int16>(lines[c - 1][r - 1]);
  }
  out.blackFirst = lines[20].at(0) == 1;
  for (std::size_t k = 21; k < lines.size(); ++k) {
    if (lines[k].size() != 2) return false;
    out.moves.emplace_back(static_cast<int16>(lines[k][0]), static_cast<int16>(lines[k][1]));
  }
  return true;
}

// Plays a record from its start position through PlayStoneAt, as clicks would. Returns false
// when a move is not played.
inline bool Replay(GameState& g, RecordingUi& ui, const QpRecord& record) {
  Ui port = ui.ui();
  for (int c = 1; c <= 19; ++c)
    for (int r = 1; r <= 19; ++r) g.StartBoard(c, r) = g.Board(c, r) = record.start(c, r);
  g.BlackToMove = g.FirstToMove = ToFlag(record.blackFirst);
  for (const auto& [col, row] : record.moves)
    if (PlayStoneAt(g, port, col, row) != MoveResult::Played) return false;
  return true;
}

}  // namespace weiqi::testing
