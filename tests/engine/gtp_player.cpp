// A small GTP 2 engine of our own that plays whole games: it keeps the board by the rules
// (captures, a simple ko ban, no suicide), answers genmove with a legal point that fills
// none of its own eyes (in an order fixed by a seed) and passes when there is none.
// Arguments:
//   --name N, --version V   what `name` and `version` answer (default "Test Player", "1.0")
//   --no-level              `level` is neither listed nor known
//   --refuse CMD            CMD is answered "? not today"
//   --silent CMD            CMD is never answered
//   --exit N                says why on standard error and exits with status N at once
//   --seed S                the order of its points
//   --log FILE              appends every command line it reads to FILE
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSize = 19;
using Board = std::array<int, kSize * kSize>;  // 0 empty, 1 black, 2 white

int At(int col, int row) { return row * kSize + col; }

std::vector<int> Neighbours(int p) {
  const int col = p % kSize, row = p / kSize;
  std::vector<int> out;
  if (col > 0) out.push_back(p - 1);
  if (col < kSize - 1) out.push_back(p + 1);
  if (row > 0) out.push_back(p - kSize);
  if (row < kSize - 1) out.push_back(p + kSize);
  return out;
}

// The chain at p and whether it has a liberty.
bool HasLiberty(const Board& b, int p, std::set<int>& chain) {
  std::vector<int> todo = {p};
  chain = {p};
  bool liberty = false;
  while (!todo.empty()) {
    const int q = todo.back();
    todo.pop_back();
    for (int n : Neighbours(q)) {
      if (b[n] == 0) liberty = true;
      if (b[n] == b[p] && chain.insert(n).second) todo.push_back(n);
    }
  }
  return liberty;
}

struct Game {
  Board board{};
  int ko = -1;  // the point the side to move may not take back

  // Plays colour at p; false (and nothing changed) when the rules refuse it.
  bool Play(int colour, int p) {
    if (board[p] != 0 || p == ko) return false;
    Board next = board;
    next[p] = colour;
    int captured = 0, capturedAt = -1;
    for (int n : Neighbours(p)) {
      std::set<int> chain;
      if (next[n] == 3 - colour && !HasLiberty(next, n, chain)) {
        for (int q : chain) next[q] = 0;
        captured += static_cast<int>(chain.size());
        capturedAt = n;
      }
    }
    std::set<int> own;
    if (!HasLiberty(next, p, own)) return false;
    ko = captured == 1 && own.size() == 1 ? capturedAt : -1;
    board = next;
    return true;
  }
};

int ColourOf(const std::string& word) {
  if (word.empty()) return 0;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
  return c == 'b' ? 1 : c == 'w' ? 2 : 0;
}

int PointOf(const std::string& vertex) {
  if (vertex.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(vertex[0])));
  if (letter < 'A' || letter > 'T' || letter == 'I') return -1;
  const int col = letter - 'A' - (letter > 'I' ? 1 : 0);
  const int number = std::atoi(vertex.c_str() + 1);
  if (number < 1 || number > kSize) return -1;
  return At(col, kSize - number);
}

std::string VertexOf(int p) {
  const int col = p % kSize, row = p / kSize;
  const char letter = static_cast<char>('A' + col + (col >= 8 ? 1 : 0));
  return std::string(1, letter) + std::to_string(kSize - row);
}

}  // namespace

int main(int argc, char** argv) {
  std::string name = "Test Player", version = "1.0";
  bool level = true;
  std::set<std::string> refused, silent;
  unsigned seed = 1;
  std::string log;
  for (int i = 1; i + 0 < argc; ++i) {
    const std::string a = argv[i];
    const std::string next = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--name")
      name = next, ++i;
    else if (a == "--version")
      version = next, ++i;
    else if (a == "--no-level")
      level = false;
    else if (a == "--refuse")
      refused.insert(next), ++i;
    else if (a == "--silent")
      silent.insert(next), ++i;
    else if (a == "--log")
      log = next, ++i;
    else if (a == "--seed")
      seed = static_cast<unsigned>(std::atoi(next.c_str())), ++i;
    else if (a == "--exit") {
      std::cerr << "gtp_player: told to exit\n";
      return std::atoi(next.c_str());
    }
  }
  std::vector<std::string> commands = {
      "protocol_version", "name",        "version", "known_command", "list_commands", "quit",
      "boardsize",        "clear_board", "komi",    "play",          "genmove",       "undo"};
  if (level) commands.push_back("level");
  std::vector<int> order(kSize * kSize);
  for (int i = 0; i < kSize * kSize; ++i) order[static_cast<std::size_t>(i)] = i;
  for (std::size_t i = order.size() - 1; i > 0; --i) {
    seed = seed * 1103515245u + 12345u;
    std::swap(order[i], order[(seed >> 8) % (i + 1)]);
  }
  std::vector<Game> history = {Game{}};
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!log.empty()) std::ofstream(log, std::ios::app) << line << "\n";
    std::istringstream words(line);
    std::string id, command;
    words >> command;
    if (!command.empty() && std::isdigit(static_cast<unsigned char>(command[0]))) {
      id = command;
      words >> command;
    }
    if (command.empty()) continue;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto answer = [&](bool ok, const std::string& text) {
      std::cout << (ok ? "=" : "?") << id << (text.empty() ? "" : " ") << text << "\n\n"
                << std::flush;
    };
    if (silent.count(command)) {
      std::this_thread::sleep_for(std::chrono::hours(1));
      continue;
    }
    if (refused.count(command)) {
      answer(false, "not today");
      continue;
    }
    bool known = false;
    for (const std::string& c : commands) known = known || c == command;
    if (!known) {
      answer(false, "unknown command");
      continue;
    }
    Game& game = history.back();
    if (command == "protocol_version")
      answer(true, "2");
    else if (command == "name")
      answer(true, name);
    else if (command == "version")
      answer(true, version);
    else if (command == "known_command") {
      bool listed = false;
      for (const std::string& c : commands) listed = listed || (!args.empty() && c == args[0]);
      answer(true, listed ? "true" : "false");
    } else if (command == "list_commands") {
      std::string text;
      for (const std::string& c : commands) text += (text.empty() ? "" : "\n") + c;
      answer(true, text);
    } else if (command == "quit") {
      answer(true, "");
      return 0;
    } else if (command == "boardsize") {
      answer(!args.empty() && args[0] == "19",
             args.empty() || args[0] == "19" ? "" : "unacceptable size");
    } else if (command == "clear_board") {
      history = {Game{}};
      answer(true, "");
    } else if (command == "komi" || command == "level") {
      answer(!args.empty(), args.empty() ? "syntax error" : "");
    } else if (command == "play") {
      const int colour = args.empty() ? 0 : ColourOf(args[0]);
      Game next = game;
      const bool pass = args.size() > 1 && (args[1] == "pass" || args[1] == "PASS");
      const int p = args.size() > 1 ? PointOf(args[1]) : -1;
      if (colour == 0 || (!pass && (p < 0 || !next.Play(colour, p)))) {
        answer(false, "illegal move");
        continue;
      }
      if (pass) next.ko = -1;
      history.push_back(next);
      answer(true, "");
    } else if (command == "genmove") {
      const int colour = args.empty() ? 0 : ColourOf(args[0]);
      if (colour == 0) {
        answer(false, "syntax error");
        continue;
      }
      Game next = game;
      std::string move = "pass";
      for (int p : order) {
        // A point whose neighbours are all its own stones is its eye: never filled.
        bool eye = true;
        for (int n : Neighbours(p)) eye = eye && game.board[n] == colour;
        Game trial = game;
        if (!eye && trial.Play(colour, p)) {
          next = trial;
          move = VertexOf(p);
          break;
        }
      }
      if (move == "pass") next.ko = -1;
      history.push_back(next);
      answer(true, move);
    } else if (command == "undo") {
      if (history.size() < 2) {
        answer(false, "cannot undo");
        continue;
      }
      history.pop_back();
      answer(true, "");
    }
  }
  return 0;
}
