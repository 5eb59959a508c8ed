#include "record/sgf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "game/game_end.h"

#ifndef WEIQI_VERSION
#define WEIQI_VERSION "0"
#endif

namespace weiqi {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Removes the escapes of a SimpleText value: "\" keeps the next byte, "\" before a line
// break joins the lines.
std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    const char next = raw[++i];
    if (next == '\n' || next == '\r') {
      if (i + 1 < raw.size() && (raw[i + 1] == '\n' || raw[i + 1] == '\r') && raw[i + 1] != next)
        ++i;
      continue;
    }
    out += next;
  }
  return out;
}

// A piece of the file for a message: its start, with bytes other than printable ASCII shown
// as \xNN so that the message stays valid UTF-8 whatever the file's encoding.
std::string Quoted(std::string_view s) {
  constexpr std::size_t kShown = 20;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : s.substr(0, kShown)) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  if (s.size() > kShown) out += "…";
  return out;
}

struct Value {
  std::string_view raw;  // between the brackets, escapes kept
  std::size_t offset;    // of the opening bracket
};

struct Property {
  std::string name;  // the upper-case letters of the identifier, as old files spell it
  std::vector<Value> values;
};

// What the main line has told so far, and where it stopped being loadable.
class MainLine {
 public:
  explicit MainLine(SgfRecord& out) : out_(out) { out_.record.start = {}; }

  // Takes one node of the main line. Returns an error message, or nothing.
  std::optional<SgfError> Node(std::span<const Property> props, bool root);

  void Finish() {
    if (stopped_) out_.note = note_ + "共有 " + std::to_string(leftOut_) + " 手未载入。";
    if (!firstMover_) firstMover_ = kBlack;
    out_.record.firstMover = *firstMover_;
  }

 private:
  std::optional<SgfError> Setup(const Property& p, int16 value);
  void Stop(std::string why) {
    stopped_ = true;
    note_ = std::move(why) + "只载入了前 " + std::to_string(out_.record.moves.size()) + " 手，";
  }

  SgfRecord& out_;
  std::optional<int16> firstMover_;
  int16 toMove_ = 0;
  bool moveSeen_ = false;  // any B or W so far, passes included
  int moveCount_ = 0;      // B and W nodes so far, passes included
  bool stopped_ = false;
  std::size_t leftOut_ = 0;  // stones after the stop point, the one that stopped included
  std::string note_;
};

SgfError ErrorAt(std::size_t offset, std::string_view what) {
  return SgfError{offset, std::string(what) + "（字节偏移 " + std::to_string(offset) + "）"};
}

SgfError SyntaxError(std::size_t offset, std::string_view what) {
  return ErrorAt(offset, "SGF 格式有误：" + std::string(what));
}

// Reads a point "xy" of a 19 x 19 board; nothing when it is not one.
std::optional<std::pair<int16, int16>> ParsePoint(std::string_view v) {
  if (v.size() != 2 || v[0] < 'a' || v[0] > 's' || v[1] < 'a' || v[1] > 's') return {};
  return std::pair<int16, int16>{static_cast<int16>(v[0] - 'a' + 1),
                                 static_cast<int16>(v[1] - 'a' + 1)};
}

std::optional<SgfError> MainLine::Setup(const Property& p, int16 value) {
  for (const Value& v : p.values) {
    const std::string_view text = Trim(v.raw);
    if (text.empty()) continue;
    const std::size_t colon = text.find(':');
    const auto from = ParsePoint(Trim(text.substr(0, colon)));
    const auto to =
        colon == std::string_view::npos ? from : ParsePoint(Trim(text.substr(colon + 1)));
    if (!from || !to)
      return SyntaxError(v.offset, p.name + " 的点“" + Quoted(text) + "”不在 19 路棋盘上");
    const auto [c1, c2] = std::minmax(from->first, to->first);
    const auto [r1, r2] = std::minmax(from->second, to->second);
    for (int col = c1; col <= c2; ++col)
      for (int row = r1; row <= r2; ++row) out_.record.start(col, row) = value;
  }
  return {};
}

std::optional<SgfError> MainLine::Node(std::span<const Property> props, bool root) {
  const Property* move = nullptr;
  const Property* player = nullptr;
  bool setup = false;
  for (const Property& p : props) {
    if (p.name == "B" || p.name == "W") {
      if (move) return SyntaxError(p.values.front().offset, "一个节点里有两手棋");
      if (p.values.size() > 1) return SyntaxError(p.values[1].offset, p.name + " 只能有一个值");
      move = &p;
    } else if (p.name == "AB" || p.name == "AW" || p.name == "AE") {
      setup = true;
    } else if (p.name == "PL") {
      player = &p;
    } else if (root && (p.name == "SZ" || p.name == "GM")) {
      const std::string v(Trim(Unescape(p.values.front().raw)));
      if (p.name == "GM" && v != "1")
        return ErrorAt(p.values.front().offset,
                       "不能装入：这不是围棋棋谱（GM[" + Quoted(v) + "]）");
      if (p.name == "SZ" && v != "19" && v != "19:19")
        return ErrorAt(p.values.front().offset,
                       "不能装入：本程序只有 19 路棋盘，这个棋谱是 " + Quoted(v) + " 路");
    } else if (root && p.name == "KM") {
      const std::string v(Trim(Unescape(p.values.front().raw)));
      float komi = 0;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), komi);
      if (ec == std::errc{} && ptr == v.data() + v.size() && std::fabs(komi) <= 1000)
        out_.komi = komi;
    } else if (root && p.name == "RE") {
      out_.result = std::string(Trim(Unescape(p.values.front().raw)));
    } else if (p.name == "WQ") {
      // Engine values written by this program; anything else under that name is not ours.
      const std::string_view v = Trim(p.values.front().raw);
      const std::size_t colon = v.find(':');
      int16 a = 0, b = 0;
      if (colon != std::string_view::npos) {
        const auto ra = std::from_chars(v.data(), v.data() + colon, a);
        const auto rb = std::from_chars(v.data() + colon + 1, v.data() + v.size(), b);
        if (ra.ec == std::errc{} && ra.ptr == v.data() + colon && rb.ec == std::errc{} &&
            rb.ptr == v.data() + v.size()) {
          out_.record.engineValue1 = a;
          out_.record.engineValue2 = b;
        }
      }
    }
  }

  if (setup) {
    if (!moveSeen_) {
      for (const Property& p : props) {
        const int16 value = p.name == "AB"   ? kBlack
                            : p.name == "AW" ? kWhite
                            : p.name == "AE" ? kEmpty
                                             : -1;
        if (value < 0) continue;
        if (auto e = Setup(p, value)) return e;
      }
    } else if (!stopped_) {
      Stop("第 " + std::to_string(moveCount_) +
           " 手之后又摆了子（AB/AW/AE），本程序的棋谱只在开局摆子：");
    }
  }
  if (player && !moveSeen_) {
    const std::string v(Trim(Unescape(player->values.front().raw)));
    if (v == "B" || v == "b")
      firstMover_ = kBlack;
    else if (v == "W" || v == "w")
      firstMover_ = kWhite;
    else
      return SyntaxError(player->values.front().offset,
                         "PL 的值应是 B 或 W，不是“" + Quoted(v) + "”");
  }
  if (!move) return {};

  const Value& mv = move->values.front();
  const std::string_view text = Trim(mv.raw);
  const int16 colour = move->name == "B" ? kBlack : kWhite;
  const bool pass = text.empty() || text == "tt";
  std::optional<std::pair<int16, int16>> point;
  if (!pass) {
    point = ParsePoint(text);
    if (!point) return SyntaxError(mv.offset, "着手“" + Quoted(text) + "”不在 19 路棋盘上");
  }
  moveSeen_ = true;
  ++moveCount_;
  if (!firstMover_) firstMover_ = colour;
  if (toMove_ == 0) toMove_ = *firstMover_;
  if (stopped_) {
    ++leftOut_;
    return {};
  }
  if (colour != toMove_) {
    const std::string side = colour == kBlack ? "黑" : "白";
    Stop(out_.record.moves.empty() ? "第 1 手是" + side + "棋，而 PL 说先走的是另一方："
                                   : "第 " + std::to_string(moveCount_) + " 手与上一手同是" + side +
                                         "棋，本程序的棋盘黑白交替：");
    leftOut_ = 1;
    return {};
  }
  if (out_.record.moves.size() == kMaxSgfMoves) {
    Stop("棋谱超过 " + std::to_string(kMaxSgfMoves) + " 手：");
    leftOut_ = 1;
    return {};
  }
  out_.record.moves.push_back(pass ? std::pair<int16, int16>{0, 0} : *point);
  toMove_ = toMove_ == kBlack ? kWhite : kBlack;
  return {};
}

class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  Result<SgfRecord, SgfError> Run() {
    SgfRecord out;
    MainLine line(out);
    pos_ = in_.find('(');
    if (pos_ == std::string_view::npos) return SyntaxError(0, "找不到棋局的开头“(”");

    int depth = 0;
    int mainDepth = 0;
    bool onMain = true;
    bool root = true;
    bool afterClose = false;
    std::vector<Property> props;
    for (;;) {
      SkipSpace();
      if (pos_ == in_.size()) return SyntaxError(pos_, "文件在棋局结束的“)”之前就完了");
      const char c = in_[pos_];
      if (c == '(') {
        ++pos_;
        ++depth;
        if (onMain) mainDepth = depth;
        SkipSpace();
        if (pos_ == in_.size() || in_[pos_] != ';')
          return SyntaxError(pos_, "“(”之后应是节点的“;”");
        afterClose = false;
      } else if (c == ';') {
        if (afterClose) return SyntaxError(pos_, "变化之后不能再有节点");
        ++pos_;
        std::size_t count = 0;
        if (auto e = ReadProperties(props, count, onMain)) return *e;
        if (onMain) {
          if (auto e = line.Node(std::span(props).first(count), root)) return *e;
          root = false;
        }
      } else if (c == ')') {
        ++pos_;
        if (onMain && depth == mainDepth) onMain = false;
        if (--depth == 0) break;
        afterClose = true;
      } else {
        return SyntaxError(pos_, "意外的字符“" + Quoted(in_.substr(pos_, 1)) + "”");
      }
    }
    line.Finish();
    return out;
  }

 private:
  void SkipSpace() {
    while (pos_ < in_.size() && IsSpace(in_[pos_])) ++pos_;
  }

  // The properties of one node, up to the next ";", "(" or ")", into props[0..count). Values
  // are kept only when `keep` (the main line); elsewhere they are only skipped. The entries
  // of `props` are reused from node to node so that a node costs no allocation.
  std::optional<SgfError> ReadProperties(std::vector<Property>& props, std::size_t& count,
                                         bool keep) {
    for (;;) {
      SkipSpace();
      if (pos_ == in_.size()) return {};
      const std::size_t start = pos_;
      std::string name;
      while (pos_ < in_.size() && IsLetter(in_[pos_])) {
        if (in_[pos_] >= 'A' && in_[pos_] <= 'Z' && name.size() < 8) name += in_[pos_];
        ++pos_;
      }
      if (pos_ == start) return {};
      SkipSpace();
      if (pos_ == in_.size() || in_[pos_] != '[')
        return SyntaxError(pos_,
                           "属性“" + Quoted(in_.substr(start, pos_ - start)) + "”后面缺少值“[”");
      Property* p = nullptr;
      if (keep && !name.empty()) {
        if (count == props.size()) props.emplace_back();
        p = &props[count++];
        p->name = std::move(name);
        p->values.clear();
      }
      while (pos_ < in_.size() && in_[pos_] == '[') {
        const std::size_t open = pos_++;
        while (pos_ < in_.size() && in_[pos_] != ']') pos_ += in_[pos_] == '\\' ? 2 : 1;
        if (pos_ >= in_.size()) return SyntaxError(open, "属性值没有结束的“]”");
        if (p) p->values.push_back(Value{in_.substr(open + 1, pos_ - open - 1), open});
        ++pos_;
        SkipSpace();
      }
    }
  }

  static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  std::string_view in_;
  std::size_t pos_ = 0;
};

}  // namespace

Result<SgfRecord, SgfError> ParseSgf(std::string_view bytes) {
  if (bytes.size() > kMaxSgfBytes)
    return SgfError{kMaxSgfBytes, "文件超过 1 MiB，不是本程序能装入的棋谱"};
  return Parser(bytes).Run();
}

std::string_view ProgramVersion() { return WEIQI_VERSION; }

std::string FormatSgf(const RecordFile& record) {
  auto point = [](int col, int row) {
    return std::string{'[', static_cast<char>('a' + col - 1), static_cast<char>('a' + row - 1),
                       ']'};
  };
  std::string out = "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[19]";
  for (const int16 colour : {kBlack, kWhite}) {
    std::string list;
    for (int row = 1; row <= kBoardSize; ++row)
      for (int col = 1; col <= kBoardSize; ++col)
        if (record.start(col, row) == colour) list += point(col, row);
    if (!list.empty()) out += (colour == kBlack ? "\nAB" : "\nAW") + list;
  }
  out += record.firstMover == kBlack ? "\nPL[B]" : "\nPL[W]";
  if (record.engineValue1 != 0 || record.engineValue2 != 0)
    out += "WQ[" + std::to_string(record.engineValue1) + ":" + std::to_string(record.engineValue2) +
           "]";
  bool black = record.firstMover == kBlack;
  for (std::size_t k = 0; k < record.moves.size(); ++k) {
    out += k % 10 == 0 ? "\n;" : ";";
    out += black ? 'B' : 'W';
    const auto [col, row] = record.moves[k];
    out += IsPass(col, row) ? std::string("[]") : point(col, row);
    black = !black;
  }
  out += ")\n";
  return out;
}

std::string FormatSgf(const GameState& g) {
  RecordFile record;
  record.start = g.StartBoard;
  record.engineValue1 = g.EngineValue1;
  record.engineValue2 = g.EngineValue2;
  record.firstMover = g.FirstToMove ? kBlack : kWhite;
  for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
    record.moves.emplace_back(g.MoveList.Col(k), g.MoveList.Row(k));
  std::string out = FormatSgf(record);
  // Komi and the result go into the root node, after the board size.
  std::string game = "KM[" + FormatPoints(g.Komi) + "]";
  if (const std::string re = SgfResultValue(g.Result); !re.empty()) game += "RE[" + re + "]";
  out.insert(out.find("SZ[19]") + 6, game);
  return out;
}

}  // namespace weiqi
