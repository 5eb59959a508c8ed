// A tiny GTP 2 engine of our own that analyses as KataGo's `kata-analyze` and Leela Zero's
// `lz-analyze` do, in exactly the format of KataGo's GTP extensions document: after "=" one
// line every interval, "info move Q16 visits N ... pv ..." for each candidate (and
// "ownership" with one value a point for kata-analyze when asked), until the next command or
// a bare line end, then the empty line that ends the reply.
//
// Its judgement is plain and deterministic, so tests know what it must say: a stone on the
// third or fourth line is worth 1 point to its owner, one on the first line costs its owner 10,
// any other is worth nothing; Black's lead is the sum (no komi, no captures), a side's win rate
// is 1 / (1 + e^(-lead / 10)). It knows no captures: a move on a stone takes its place. Its
// candidates are the free points worth 1, in reading order from A19, the first best.
//
// Arguments: `lz` lists only lz-analyze, `kata` only kata-analyze (default: both);
// `burst N` writes N lines an interval rather than one (a flood for the reader to keep up with);
// `die` exits with status 3 when asked to analyse, a word on standard error (an engine that dies).
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 19;
const char* const kLetters = "ABCDEFGHJKLMNOPQRST";

std::string input;  // bytes read but not yet taken as lines

// The next line of standard input, waiting at most `ms` (-1: for ever); false when none came
// in time, `eof` set when the input closed.
bool ReadLine(std::string& line, int ms, bool& eof) {
  while (true) {
    const std::size_t end = input.find('\n');
    if (end != std::string::npos) {
      line = input.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      input.erase(0, end + 1);
      return true;
    }
    pollfd p{0, POLLIN, 0};
    const int ready = ::poll(&p, 1, ms);
    if (ready == 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(0, buffer, sizeof buffer);
    if (n <= 0) {
      eof = true;
      return false;
    }
    input.append(buffer, static_cast<std::size_t>(n));
  }
}

void Write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

struct Move {
  bool black;
  int col, row;  // 0 for a pass; row 1 at the bottom, as GTP counts
};

std::vector<Move> moves;
std::vector<std::pair<int, int>> setupBlack;

int At(int col, int row) {  // 1 black, 2 white, 0 empty
  int v = 0;
  for (const auto& [c, r] : setupBlack)
    if (c == col && r == row) v = 1;
  for (const Move& m : moves)
    if (m.col == col && m.row == row) v = m.black ? 1 : 2;
  return v;
}

bool FirstLine(int col, int row) { return col == 1 || row == 1 || col == kSize || row == kSize; }
bool ThirdOrFourth(int col, int row) {
  auto line = [](int v) { return std::min(v, kSize + 1 - v); };
  const int a = line(col), b = line(row);
  return (a == 3 || a == 4) ? b >= 3 : (b == 3 || b == 4) && a >= 3;
}
double Worth(int col, int row) {
  if (col == 0) return 0;
  if (FirstLine(col, row)) return -10;
  return ThirdOrFourth(col, row) ? 1 : 0;
}

double BlackLead() {
  double lead = 0;
  for (const auto& [c, r] : setupBlack) lead += Worth(c, r);
  for (const Move& m : moves) lead += m.black ? Worth(m.col, m.row) : -Worth(m.col, m.row);
  return lead;
}

bool BlackToMove() {
  if (moves.empty()) return setupBlack.empty();
  return !moves.back().black;
}

double WinRate(double lead) { return 1 / (1 + std::exp(-lead / 10)); }

std::string Vertex(int col, int row) {
  if (col == 0) return "pass";
  return std::string(1, kLetters[col - 1]) + std::to_string(row);
}

bool ParseVertex(const std::string& v, int& col, int& row) {
  if (v == "pass" || v == "PASS") {
    col = row = 0;
    return true;
  }
  if (v.size() < 2) return false;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
  const char* at = std::strchr(kLetters, letter);
  if (!at || letter == 0) return false;
  col = static_cast<int>(at - kLetters) + 1;
  row = std::atoi(v.c_str() + 1);
  return row >= 1 && row <= kSize;
}

// The free points worth 1, in reading order from A19.
std::vector<std::pair<int, int>> Candidates() {
  std::vector<std::pair<int, int>> out;
  for (int row = kSize; row >= 1; --row)
    for (int col = 1; col <= kSize; ++col)
      if (At(col, row) == 0 && ThirdOrFourth(col, row)) out.emplace_back(col, row);
  return out;
}

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

// One analysis line after `step` intervals.
std::string AnalysisLine(bool kata, int step, int maxMoves, bool ownership, bool black) {
  const double lead = black ? BlackLead() : -BlackLead();
  const auto candidates = Candidates();
  std::string line;
  const int count = std::min<int>(maxMoves, static_cast<int>(candidates.size()));
  for (int i = 0; i < count; ++i) {
    const auto [col, row] = candidates[static_cast<std::size_t>(i)];
    const double after = lead + Worth(col, row);
    const long long visits = static_cast<long long>(step) * (count - i) * 10;
    const double win = WinRate(after);
    if (!line.empty()) line += ' ';
    line += "info move " + Vertex(col, row) + " visits " + std::to_string(visits);
    if (kata) {
      line += " utility " + Number(2 * win - 1) + " winrate " + Number(win) + " scoreMean " +
              Number(after) + " scoreStdev 20.5 scoreLead " + Number(after) + " scoreSelfplay " +
              Number(after) + " prior 0.1 lcb " + Number(win - 0.01) + " utilityLcb " +
              Number(2 * win - 1.02);
    } else {
      line += " winrate " + std::to_string(std::lround(win * 10000)) + " prior 1000 lcb " +
              std::to_string(std::lround(std::max(0.0, win - 0.01) * 10000));
    }
    line += " order " + std::to_string(i) + " pv " + Vertex(col, row);
    // The variation goes on with the next free candidates, for either side.
    for (int j = 1; j <= 2 && i + j < static_cast<int>(candidates.size()); ++j) {
      const auto [c, r] = candidates[static_cast<std::size_t>((i + j) % candidates.size())];
      line += " " + Vertex(c, r);
    }
  }
  if (kata && ownership) {
    line += " ownership";
    for (int row = kSize; row >= 1; --row)
      for (int col = 1; col <= kSize; ++col) {
        const int v = At(col, row);
        const double own = v == 0 ? 0 : ((v == 1) == black ? 1 : -1);
        line += " " + Number(own);
      }
  }
  return line + "\n";
}

// The analysis command: [player] [interval] then key-value pairs. False on a malformed one.
bool Analyze(bool kata, const std::vector<std::string>& args, int burst, bool& eof,
             std::string& next) {
  std::size_t i = 1;
  bool black = BlackToMove();
  int interval = 100;  // centiseconds
  bool ownership = false;
  int maxMoves = 5;
  if (i < args.size()) {
    const std::string& p = args[i];
    if (p == "b" || p == "B" || p == "black")
      black = true, ++i;
    else if (p == "w" || p == "W" || p == "white")
      black = false, ++i;
  }
  if (i < args.size() && std::isdigit(static_cast<unsigned char>(args[i][0])))
    interval = std::atoi(args[i++].c_str());
  for (; i + 1 < args.size(); i += 2) {
    if (args[i] == "interval") interval = std::atoi(args[i + 1].c_str());
    if (args[i] == "ownership") ownership = args[i + 1] == "true";
    if (args[i] == "maxmoves") maxMoves = std::atoi(args[i + 1].c_str());
  }
  if (i != args.size()) return false;
  Write("=\n");
  for (int step = 1;; ++step) {
    std::string lines;
    for (int b = 0; b < std::max(1, burst); ++b)
      lines += AnalysisLine(kata, step, maxMoves, ownership, black);
    Write(lines);
    std::string line;
    if (ReadLine(line, std::max(1, interval) * 10, eof)) {
      Write("\n");
      next = line;  // a new command ends the analysis and is then answered
      return true;
    }
    if (eof) return true;
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool kata = true, lz = true;
  int burst = 1;
  bool die = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "die") die = true;
    if (a == "lz") kata = false;
    if (a == "kata") lz = false;
    if (a == "burst" && i + 1 < argc) burst = std::atoi(argv[++i]);
  }
  std::string pending;
  bool eof = false;
  while (!eof) {
    std::string line;
    if (!pending.empty()) {
      line = pending;
      pending.clear();
    } else if (!ReadLine(line, -1, eof)) {
      break;
    }
    std::vector<std::string> w = Words(line);
    if (w.empty()) continue;
    std::string id;
    if (std::isdigit(static_cast<unsigned char>(w[0][0]))) {
      id = w[0];
      w.erase(w.begin());
      if (w.empty()) continue;
    }
    const std::string& c = w[0];
    auto ok = [&](const std::string& text) {
      Write("=" + id + (text.empty() ? "" : " " + text) + "\n\n");
    };
    auto fail = [&](const std::string& text) { Write("?" + id + " " + text + "\n\n"); };
    if (c == "protocol_version")
      ok("2");
    else if (c == "name")
      ok("Analysis test engine");
    else if (c == "version")
      ok("1.0");
    else if (c == "list_commands") {
      std::string list =
          "protocol_version\nname\nversion\nlist_commands\nknown_command\nquit\nboardsize\n"
          "clear_board\nkomi\nplay\ngenmove\nundo\nset_free_handicap";
      if (kata) list += "\nkata-analyze";
      if (lz) list += "\nlz-analyze";
      ok(list);
    } else if (c == "known_command") {
      const std::string n = w.size() > 1 ? w[1] : "";
      ok((n == "kata-analyze" && !kata) || (n == "lz-analyze" && !lz) ? "false" : "true");
    } else if (c == "quit") {
      ok("");
      return 0;
    } else if (c == "boardsize") {
      if (w.size() > 1 && std::atoi(w[1].c_str()) == kSize)
        ok("");
      else
        fail("unacceptable size");
    } else if (c == "clear_board") {
      moves.clear();
      setupBlack.clear();
      ok("");
    } else if (c == "komi") {
      ok("");
    } else if (c == "set_free_handicap") {
      bool good = true;
      for (std::size_t i = 1; i < w.size(); ++i) {
        int col = 0, row = 0;
        good = good && ParseVertex(w[i], col, row) && col != 0;
        if (good) setupBlack.emplace_back(col, row);
      }
      if (good)
        ok("");
      else
        fail("invalid vertex");
    } else if (c == "play") {
      int col = 0, row = 0;
      if (w.size() < 3 || !ParseVertex(w[2], col, row)) {
        fail("invalid color or coordinate");
        continue;
      }
      // No captures are worked out: a stone on a point taken before simply replaces it.
      moves.push_back({w[1][0] == 'b' || w[1][0] == 'B', col, row});
      ok("");
    } else if (c == "genmove") {
      const bool black = w.size() > 1 && (w[1][0] == 'b' || w[1][0] == 'B');
      const auto candidates = Candidates();
      Move m{black, 0, 0};
      if (!candidates.empty()) m = {black, candidates.front().first, candidates.front().second};
      moves.push_back(m);
      ok(Vertex(m.col, m.row));
    } else if (c == "undo") {
      if (moves.empty())
        fail("cannot undo");
      else
        moves.pop_back(), ok("");
    } else if (((c == "kata-analyze" && kata) || (c == "lz-analyze" && lz)) && die) {
      std::fputs("out of memory\n", stderr);
      return 3;
    } else if ((c == "kata-analyze" && kata) || (c == "lz-analyze" && lz)) {
      if (!Analyze(c == "kata-analyze", w, burst, eof, pending)) fail("syntax error");
    } else {
      fail("unknown command");
    }
  }
  return 0;
}
