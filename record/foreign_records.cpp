#include "record/foreign_records.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/handicap.h"
#include "game/texts.h"
#include "game/trim.h"
#include "record/game_tree.h"

namespace weiqi {
namespace {

struct Line {
  std::string_view text;
  std::size_t offset = 0;  // in the text as read
};

// The lines of UTF-8 `text`, without their ends (LF, CR LF or a lone CR).
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> out;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    out.push_back({text.substr(from, i - from), from});
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    from = i + 1;
  }
  return out;
}

SgfError LineError(const char* kind, const std::vector<Line>& lines, std::size_t index,
                   std::string_view what) {
  const std::size_t offset = index < lines.size() ? lines[index].offset : 0;
  return SgfError{offset, index + 1, 1,
                  Arg(Tr("ForeignRecord", "%1 棋谱有误：%2（第 %3 行）"),
                      {kind, what, std::to_string(index + 1)})};
}

std::optional<long> Number(std::string_view s) {
  s = Trim(s);
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Whitespace-separated words.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t from = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > from) out.push_back(s.substr(from, i - from));
  }
  return out;
}

// Tenths as SGF writes a number: "6.5", "0", "-3".
std::string Tenths(long tenths) {
  std::string out = tenths < 0 ? "-" : "";
  const long a = tenths < 0 ? -tenths : tenths;
  out += std::to_string(a / 10);
  if (a % 10) out += "." + std::to_string(a % 10);
  return out;
}

// The SGF the record reads as, built up node by node.
class SgfText {
 public:
  void Root(std::string_view name, std::string_view value) {
    if (Trim(value).empty()) return;
    root_ += std::string(name) + "[" + EscapeSgf(Trim(value)) + "]";
  }
  void Handicap(int stones) {
    const auto points = HandicapPoints(size_, stones);
    if (points.empty()) return;
    root_ += "HA[" + std::to_string(stones) + "]AB";
    for (const auto& [col, row] : points) root_ += Point(col, row);
  }
  // (0, 0) is a pass.
  void Move(bool black, int col, int row) {
    moves_ += black ? ";B" : ";W";
    moves_ += col == 0 ? std::string("[]") : Point(col, row);
  }
  std::size_t Moves() const { return count_; }
  std::string Text() const {
    return "(;GM[1]FF[4]SZ[" + std::to_string(size_) + "]" + root_ + moves_ + ")";
  }
  // Precondition: ValidBoardSize(size).
  void Size(int size) { size_ = size; }
  void Count() { ++count_; }

 private:
  static std::string Point(int col, int row) {
    return {'[', static_cast<char>('a' + col - 1), static_cast<char>('a' + row - 1), ']'};
  }
  std::string root_, moves_;
  std::size_t count_ = 0;
  int size_ = kDefaultBoardSize;
};

Result<GameTree, SgfError> TreeOf(const SgfText& sgf) {
  auto tree = ReadSgfTree(sgf.Text());
  // What was put together above is always SGF the reader takes.
  if (!tree) return tree.error();
  return std::move(*tree);
}

// "name (rank)" as Tygem writes a player.
std::pair<std::string_view, std::string_view> NameAndRank(std::string_view s) {
  s = Trim(s);
  const std::size_t open = s.rfind('(');
  if (open == std::string_view::npos || !s.ends_with(')')) return {s, {}};
  return {Trim(s.substr(0, open)), Trim(s.substr(open + 1, s.size() - open - 2))};
}

// "2015- 3-21-13-23-12" (or "2015-03-21 ...") as SGF's DT; empty when it is not a date.
std::string GibDate(std::string_view s) {
  int y = 0, m = 0, d = 0;
  std::string text(s);
  for (char& c : text)
    if (c == '-' || c == '/' || c == '.') c = ' ';
  if (std::sscanf(text.c_str(), "%d %d %d", &y, &m, &d) != 3 || y < 1000 || y > 9999 || m < 1 ||
      m > 12 || d < 1 || d > 31)
    return {};
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
  return out;
}

}  // namespace

Result<GameTree, SgfError> ReadGib(std::string_view bytes, const TextDecoder& decoder) {
  if (bytes.size() > kMaxSgfBytes) return RecordTooLarge();
  const std::string text = TextInUtf8(bytes, decoder);
  const std::vector<Line> lines = Lines(text);
  const char* kind = "Tygem";
  SgfText sgf;
  bool inGame = false, gameSeen = false, ended = false;
  long lastNumber = -1;
  bool blackToMove = true;
  std::string result;
  long komi = 0, resultKind = -1, margin = -1;
  bool komiSeen = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i].text);
    if (line == "\\GS") {
      inGame = gameSeen = true;
      continue;
    }
    if (line == "\\GE") {
      if (!inGame) return LineError(kind, lines, i, Tr("ForeignRecord", "“\\GE”之前没有“\\GS”"));
      inGame = false;
      ended = true;
      break;
    }
    if (!inGame) {
      if (!line.starts_with("\\[") || !line.ends_with("\\]")) continue;
      const std::string_view item = line.substr(2, line.size() - 4);
      const std::size_t eq = item.find('=');
      if (eq == std::string_view::npos) continue;
      const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
      if (key == "GAMEBLACKNAME" || key == "GAMEWHITENAME") {
        const auto [name, rank] = NameAndRank(value);
        const bool black = key == "GAMEBLACKNAME";
        sgf.Root(black ? "PB" : "PW", name);
        sgf.Root(black ? "BR" : "WR", rank);
      } else if (key == "GAMEDATE") {
        sgf.Root("DT", GibDate(value));
      } else if (key == "GAMENAME") {
        sgf.Root("GN", value);
      } else if (key == "GAMEINFOMAIN") {
        for (std::string_view rest = value; !rest.empty();) {
          const std::size_t comma = rest.find(',');
          const std::string_view field = rest.substr(0, comma);
          rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
          const std::size_t colon = field.find(':');
          if (colon == std::string_view::npos) continue;
          const std::string_view name = field.substr(0, colon);
          const auto v = Number(field.substr(colon + 1));
          if (!v) continue;
          if (name == "GONGJE") {
            komi = *v;
            komiSeen = true;
          } else if (name == "GRLT") {
            resultKind = *v;
          } else if (name == "ZIPSU") {
            margin = *v;
          }
        }
      }
      continue;
    }
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "INI") {
      const auto stones = w.size() > 3 ? Number(w[3]) : std::nullopt;
      if (!stones || *stones < 0 || *stones > kMaxHandicap)
        return LineError(kind, lines, i, Tr("ForeignRecord", "让子数不是 0 到 9"));
      if (*stones >= kMinHandicap) {
        sgf.Handicap(static_cast<int>(*stones));
        blackToMove = false;
      }
    } else if (w[0] == "STO" || w[0] == "SKI") {
      const auto number = w.size() > 2 ? Number(w[2]) : std::nullopt;
      if (!number) return LineError(kind, lines, i, Tr("ForeignRecord", "着手缺少序号"));
      if (lastNumber >= 0 && *number != lastNumber + 1)
        return LineError(kind, lines, i,
                         Arg(Tr("ForeignRecord", "这一手的序号应是 %1，不是 %2"),
                             {std::to_string(lastNumber + 1), std::to_string(*number)}));
      lastNumber = *number;
      if (sgf.Moves() == kMaxSgfMoves)
        return LineError(
            kind, lines, i,
            Arg(Tr("ForeignRecord", "棋谱超过 %1 手"), {std::to_string(kMaxSgfMoves)}));
      if (w[0] == "SKI") {
        sgf.Move(blackToMove, 0, 0);
      } else {
        const long colour = w.size() > 3 ? Number(w[3]).value_or(0) : 0;
        const long x = w.size() > 4 ? Number(w[4]).value_or(-1) : -1;
        const long y = w.size() > 5 ? Number(w[5]).value_or(-1) : -1;
        if (colour != 1 && colour != 2)
          return LineError(kind, lines, i, Tr("ForeignRecord", "着手的颜色应是 1（黑）或 2（白）"));
        // Tygem's records name no size: its board is the default one.
        if (x < 0 || x >= kDefaultBoardSize || y < 0 || y >= kDefaultBoardSize)
          return LineError(kind, lines, i,
                           Arg(Tr("ForeignRecord", "着手不在 %1 路棋盘上"),
                               {std::to_string(kDefaultBoardSize)}));
        blackToMove = colour == 1;
        sgf.Move(blackToMove, static_cast<int>(x) + 1, static_cast<int>(y) + 1);
      }
      sgf.Count();
      blackToMove = !blackToMove;
    }
  }
  if (!gameSeen)
    return LineError(kind, lines, lines.empty() ? 0 : lines.size() - 1,
                     Tr("ForeignRecord", "找不到棋局“\\GS”"));
  if (!ended)
    return LineError(kind, lines, lines.empty() ? 0 : lines.size() - 1,
                     Tr("ForeignRecord", "文件在棋局结束的“\\GE”之前就完了"));
  if (komiSeen) sgf.Root("KM", Tenths(komi));
  // GRLT: 0 Black by ZIPSU tenths, 1 White by them, 3 and 4 by resignation, 7 and 8 on time.
  switch (resultKind) {
    case 0:
    case 1:
      if (margin >= 0) sgf.Root("RE", std::string(resultKind == 0 ? "B+" : "W+") + Tenths(margin));
      break;
    case 3:
      sgf.Root("RE", "B+R");
      break;
    case 4:
      sgf.Root("RE", "W+R");
      break;
    case 7:
      sgf.Root("RE", "B+T");
      break;
    case 8:
      sgf.Root("RE", "W+T");
      break;
    default:
      break;
  }
  return TreeOf(sgf);
}

namespace {

// "name rank" as WBaduk writes a player: the rank is the last word when it is one ("3D",
// "9P", "15K").
std::pair<std::string_view, std::string_view> NameAndLastRank(std::string_view s) {
  s = Trim(s);
  const std::size_t space = s.find_last_of(" \t");
  if (space == std::string_view::npos) return {s, {}};
  const std::string_view rank = s.substr(space + 1);
  const bool looks = !rank.empty() && rank.size() <= 4 && rank[0] >= '0' && rank[0] <= '9' &&
                     (rank.back() == 'D' || rank.back() == 'P' || rank.back() == 'K' ||
                      rank.back() == 'd' || rank.back() == 'p' || rank.back() == 'k');
  if (!looks) return {s, {}};
  return {Trim(s.substr(0, space)), rank};
}

bool Has(std::string_view text, std::string_view word) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower.find(word) != std::string::npos;
}

// The result in words, in English or Korean, as SGF's RE; empty when it says none.
std::string NgfResult(std::string_view text) {
  const bool white = Has(text, "white") || Has(text, "백");
  const bool black = Has(text, "black") || Has(text, "흑");
  if (white == black) return {};
  std::string re = white ? "W+" : "B+";
  if (Has(text, "resign") || Has(text, "불계")) return re + "R";
  if (Has(text, "time") || Has(text, "시간")) return re + "T";
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') continue;
    std::size_t j = i;
    while (j < text.size() && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.')) ++j;
    return re + std::string(text.substr(i, j - i));
  }
  return {};
}

}  // namespace

Result<GameTree, SgfError> ReadNgf(std::string_view bytes, const TextDecoder& decoder) {
  if (bytes.size() > kMaxSgfBytes) return RecordTooLarge();
  const std::string text = TextInUtf8(bytes, decoder);
  const std::vector<Line> lines = Lines(text);
  const char* kind = "WBaduk";
  constexpr std::size_t kHeader = 12;
  if (lines.size() < kHeader)
    return LineError(kind, lines, lines.empty() ? 0 : lines.size() - 1,
                     Tr("ForeignRecord", "文件在对局信息之前就完了"));
  const auto size = Number(lines[1].text);
  if (!size) return LineError(kind, lines, 1, Tr("ForeignRecord", "棋盘大小不是数"));
  if (!ValidBoardSize(static_cast<int>(std::clamp<long>(*size, 0, kTableSide))))
    return LineError(
        kind, lines, 1,
        Arg(Tr("Sgf", "不能装入：本程序的棋盘是 %1 到 %2 路，这个棋谱是 %3 路"),
            {std::to_string(kMinBoardSize), std::to_string(kMaxBoardSize), std::to_string(*size)}));
  const int boardSize = static_cast<int>(*size);
  SgfText sgf;
  sgf.Size(boardSize);
  for (const bool black : {true, false}) {
    const auto [name, rank] = NameAndLastRank(lines[black ? 3 : 2].text);
    sgf.Root(black ? "PB" : "PW", name);
    sgf.Root(black ? "BR" : "WR", rank);
  }
  const auto handicap = Number(lines[5].text);
  if (!handicap || *handicap < 0 || *handicap > kMaxHandicap)
    return LineError(kind, lines, 5, Tr("ForeignRecord", "让子数不是 0 到 9"));
  if (*handicap >= kMinHandicap) sgf.Handicap(static_cast<int>(*handicap));
  {
    const std::string_view km = Trim(lines[7].text);
    float komi = 0;
    const auto [end, ec] = std::from_chars(km.data(), km.data() + km.size(), komi);
    if (!km.empty() && ec == std::errc{} && end == km.data() + km.size()) sgf.Root("KM", km);
  }
  {
    const std::string_view d = Trim(lines[8].text);
    if (d.size() >= 8 &&
        std::all_of(d.begin(), d.begin() + 8, [](char c) { return c >= '0' && c <= '9'; }))
      sgf.Root("DT", std::string(d.substr(0, 4)) + "-" + std::string(d.substr(4, 2)) + "-" +
                         std::string(d.substr(6, 2)));
  }
  sgf.Root("RE", NgfResult(lines[10].text));
  const auto declared = Number(lines[11].text);
  if (!declared || *declared < 0)
    return LineError(kind, lines, 11, Tr("ForeignRecord", "手数不是数"));
  std::size_t last = 11;
  for (std::size_t i = kHeader; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i].text);
    if (line.empty()) continue;
    if (!line.starts_with("PM")) break;  // what follows the moves is not read
    last = i;
    if (sgf.Moves() == static_cast<std::size_t>(*declared))
      return LineError(kind, lines, i,
                       TrN("ForeignRecord", "棋谱说有 %n 手，这里还有着手", nullptr, *declared));
    if (sgf.Moves() == kMaxSgfMoves)
      return LineError(kind, lines, i,
                       Arg(Tr("ForeignRecord", "棋谱超过 %1 手"), {std::to_string(kMaxSgfMoves)}));
    if (line.size() < 7 || (line[4] != 'B' && line[4] != 'W'))
      return LineError(kind, lines, i,
                       Tr("ForeignRecord", "着手应是“PM”、序号、B 或 W 和两个坐标字母"));
    const char x = line[5], y = line[6];
    if (x == 'A' && y == 'A') {
      sgf.Move(line[4] == 'B', 0, 0);
    } else {
      // 'B' is the first line, 'A' a pass.
      const char lastLetter = static_cast<char>('A' + boardSize);
      if (x < 'B' || x > lastLetter || y < 'B' || y > lastLetter)
        return LineError(
            kind, lines, i,
            Arg(Tr("ForeignRecord", "着手不在 %1 路棋盘上"), {std::to_string(boardSize)}));
      sgf.Move(line[4] == 'B', x - 'A', y - 'A');
    }
    sgf.Count();
  }
  if (sgf.Moves() < static_cast<std::size_t>(*declared))
    return LineError(kind, lines, last,
                     Arg(TrN("ForeignRecord", "棋谱说有 %n 手，只有 %1 手", nullptr, *declared),
                         {std::to_string(sgf.Moves())}));
  return TreeOf(sgf);
}

}  // namespace weiqi
