#include "record/sgf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "game/game_end.h"
#include "game/texts.h"
#include "game/trim.h"

#ifndef WEIQI_VERSION
#define WEIQI_VERSION "0"
#endif

namespace weiqi {

namespace {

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

// A piece of the text for a message: its first characters, with control bytes shown as
// \xNN. The text is UTF-8 by now; a piece is cut only between characters.
std::string Quoted(std::string_view s) {
  constexpr std::size_t kShown = 20;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t chars = 0, i = 0;
  for (; i < s.size() && chars < kShown; ++i) {
    const auto u = static_cast<unsigned char>(s[i]);
    if ((u & 0xC0) != 0x80) ++chars;
    if (u < 0x20 || u == 0x7F) {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += s[i];
    }
  }
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) out += s[i++];
  if (i < s.size()) out += "…";
  return out;
}

struct Value {
  std::string_view raw;  // between the brackets, escapes kept
  std::size_t offset;    // of the opening bracket
};

// Up to eight letters packed into one word, first letter lowest: names compare as integers.
constexpr std::uint64_t Code(std::string_view s) {
  std::uint64_t c = 0;
  for (std::size_t i = 0; i < s.size() && i < 8; ++i)
    c |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
  return c;
}

// The upper-case letters of an identifier (old files spell "AddBlack" for "AB"), at most
// eight, held without an allocation.
struct Name {
  std::uint64_t code = 0;
  unsigned char size = 0;
  void Add(char c) {
    code |= static_cast<std::uint64_t>(static_cast<unsigned char>(c)) << (8 * size++);
  }
  std::string text() const {
    std::string s;
    for (unsigned i = 0; i < size; ++i) s += static_cast<char>(code >> (8 * i));
    return s;
  }
  bool operator==(std::string_view s) const { return code == Code(s); }
};

struct Property {
  Name name;
  std::vector<Value> values;
};

// Made by the writer itself, so never kept from the file.
bool WriterMade(const Name& name) {
  switch (name.code) {
    case Code("GM"): case Code("FF"): case Code("CA"): case Code("AP"):
    case Code("SZ"): case Code("AB"): case Code("AW"): case Code("AE"):
    case Code("PL"): case Code("WQ"): case Code("B"): case Code("W"):
      return true;
    default:
      return false;
  }
}

SgfProperty Kept(const Property& p) {
  SgfProperty k;
  k.name = p.name.text();
  k.values.reserve(p.values.size());
  for (const Value& v : p.values) k.values.emplace_back(v.raw);
  return k;
}

// What the main line has told so far, and where it stopped being loadable.
class MainLine {
 public:
  explicit MainLine(SgfRecord& out) : out_(out) { out_.record.start = {}; }

  // Takes one node of the main line. Returns an error message, or nothing.
  std::optional<SgfError> Node(std::span<const Property> props, bool root);

  void Finish() {
    if (stopped_)
      out_.note = note_ + Arg(Tr("Sgf", "共有 %1 手未载入。"), {std::to_string(leftOut_)});
    if (!firstMover_) firstMover_ = kBlack;
    out_.record.firstMover = *firstMover_;
  }

 private:
  std::optional<SgfError> Setup(const Property& p, int16 value);
  void KeepBeforeFirstMove(std::span<const Property> props);
  void PushMove(std::pair<int16, int16> point, std::span<const Property> props);
  void Stop(std::string why) {
    stopped_ = true;
    note_ = std::move(why) +
            Arg(Tr("Sgf", "只载入了前 %1 手，"), {std::to_string(out_.record.moves.size())});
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

// The text being read, for the line and column of a message.
thread_local std::string_view tText;

SgfError ErrorAt(std::size_t offset, std::string_view what) {
  const TextPosition at = PositionOf(tText, offset);
  return SgfError{offset, at.line, at.column,
                  Arg(Tr("Sgf", "%1（第 %2 行第 %3 列）"),
                      {what, std::to_string(at.line), std::to_string(at.column)})};
}

SgfError SyntaxError(std::size_t offset, std::string_view what) {
  return ErrorAt(offset, Arg(Tr("Sgf", "SGF 格式有误：%1"), {what}));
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
      return SyntaxError(
          v.offset, Arg(Tr("Sgf", "%1 的点“%2”不在 19 路棋盘上"), {p.name.text(), Quoted(text)}));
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
      if (move) return SyntaxError(p.values.front().offset, Tr("Sgf", "一个节点里有两手棋"));
      if (p.values.size() > 1)
        return SyntaxError(p.values[1].offset, Arg(Tr("Sgf", "%1 只能有一个值"), {p.name.text()}));
      move = &p;
    } else if (p.name == "AB" || p.name == "AW" || p.name == "AE") {
      setup = true;
    } else if (p.name == "PL") {
      player = &p;
    } else if (root && (p.name == "SZ" || p.name == "GM")) {
      const std::string v(Trim(Unescape(p.values.front().raw)));
      if (p.name == "GM" && v != "1")
        return ErrorAt(p.values.front().offset,
                       Arg(Tr("Sgf", "不能装入：这不是围棋棋谱（GM[%1]）"), {Quoted(v)}));
      if (p.name == "SZ" && v != "19" && v != "19:19")
        return ErrorAt(
            p.values.front().offset,
            Arg(Tr("Sgf", "不能装入：本程序只有 19 路棋盘，这个棋谱是 %1 路"), {Quoted(v)}));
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
      Stop(Arg(Tr("Sgf", "第 %1 手之后又摆了子（AB/AW/AE），本程序的棋谱只在开局摆子："),
               {std::to_string(moveCount_)}));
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
                         Arg(Tr("Sgf", "PL 的值应是 B 或 W，不是“%1”"), {Quoted(v)}));
  }
  if (root || (!move && !moveSeen_)) KeepBeforeFirstMove(props);
  if (!move) return {};

  const Value& mv = move->values.front();
  const std::string_view text = Trim(mv.raw);
  const int16 colour = move->name == "B" ? kBlack : kWhite;
  const bool pass = text.empty() || text == "tt";
  std::optional<std::pair<int16, int16>> point;
  if (!pass) {
    point = ParsePoint(text);
    if (!point)
      return SyntaxError(mv.offset, Arg(Tr("Sgf", "着手“%1”不在 19 路棋盘上"), {Quoted(text)}));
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
    const bool black = colour == kBlack;
    Stop(out_.record.moves.empty()
             ? (black ? Tr("Sgf", "第 1 手是黑棋，而 PL 说先走的是另一方：")
                      : Tr("Sgf", "第 1 手是白棋，而 PL 说先走的是另一方："))
             : Arg(black ? Tr("Sgf", "第 %1 手与上一手同是黑棋，本程序的棋盘黑白交替：")
                         : Tr("Sgf", "第 %1 手与上一手同是白棋，本程序的棋盘黑白交替："),
                   {std::to_string(moveCount_)}));
    leftOut_ = 1;
    return {};
  }
  if (out_.record.moves.size() == kMaxSgfMoves) {
    Stop(Arg(Tr("Sgf", "棋谱超过 %1 手："), {std::to_string(kMaxSgfMoves)}));
    leftOut_ = 1;
    return {};
  }
  PushMove(pass ? std::pair<int16, int16>{0, 0} : *point,
           root ? std::span<const Property>() : props);
  toMove_ = toMove_ == kBlack ? kWhite : kBlack;
  return {};
}

void MainLine::PushMove(std::pair<int16, int16> point, std::span<const Property> props) {
  out_.record.moves.push_back(point);
  for (const Property& p : props) {
    if (WriterMade(p.name)) continue;
    // Most moves carry nothing else: the list grows only to the last move that does.
    auto& moves = out_.texts.moves;
    if (moves.size() < out_.record.moves.size()) moves.resize(out_.record.moves.size());
    moves.back().push_back(Kept(p));
  }
}

// A record may spread its header over several nodes (handicap stones often sit in the
// second): they become one root. A name met twice keeps its first values, comments excepted,
// which run on after a blank line.
void MainLine::KeepBeforeFirstMove(std::span<const Property> props) {
  auto& root = out_.texts.root;
  for (const Property& p : props) {
    if (WriterMade(p.name)) continue;
    auto same = std::find_if(root.begin(), root.end(),
                             [&](const SgfProperty& k) { return Code(k.name) == p.name.code; });
    if (same == root.end()) {
      root.push_back(Kept(p));
    } else if (p.name == "C" && !same->values.empty() && !p.values.empty()) {
      same->values.front() += "\n\n";
      same->values.front() += p.values.front().raw;
    }
  }
}

class Parser {
 public:
  explicit Parser(std::string_view in) : in_(in) {}

  Result<SgfRecord, SgfError> Run() {
    SgfRecord out;
    out.record.moves.reserve(std::min(in_.size() / 6, kMaxSgfMoves));  // ";B[pd]" a move
    MainLine line(out);
    pos_ = in_.find('(');
    if (pos_ == std::string_view::npos) return SyntaxError(0, Tr("Sgf", "找不到棋局的开头“(”"));

    int depth = 0;
    int mainDepth = 0;
    bool onMain = true;
    bool root = true;
    bool afterClose = false;
    std::vector<Property> props;
    for (;;) {
      SkipSpace();
      if (pos_ == in_.size()) return SyntaxError(pos_, Tr("Sgf", "文件在棋局结束的“)”之前就完了"));
      const char c = in_[pos_];
      if (c == '(') {
        if (afterClose) out.texts.variations = true;
        ++pos_;
        ++depth;
        if (onMain) mainDepth = depth;
        SkipSpace();
        if (pos_ == in_.size() || in_[pos_] != ';')
          return SyntaxError(pos_, Tr("Sgf", "“(”之后应是节点的“;”"));
        afterClose = false;
      } else if (c == ';') {
        if (afterClose) return SyntaxError(pos_, Tr("Sgf", "变化之后不能再有节点"));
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
        std::size_t n = 1;  // the whole character
        while (pos_ + n < in_.size() &&
               (static_cast<unsigned char>(in_[pos_ + n]) & 0xC0) == 0x80)
          ++n;
        return SyntaxError(pos_, Arg(Tr("Sgf", "意外的字符“%1”"), {Quoted(in_.substr(pos_, n))}));
      }
    }
    line.Finish();
    return out;
  }

 private:
  void SkipSpace() {
    while (pos_ < in_.size() && IsAsciiSpace(in_[pos_])) ++pos_;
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
      Name name;
      while (pos_ < in_.size() && IsLetter(in_[pos_])) {
        if (in_[pos_] >= 'A' && in_[pos_] <= 'Z' && name.size < 8) name.Add(in_[pos_]);
        ++pos_;
      }
      if (pos_ == start) return {};
      SkipSpace();
      if (pos_ == in_.size() || in_[pos_] != '[')
        return SyntaxError(pos_, Arg(Tr("Sgf", "属性“%1”后面缺少值“[”"),
                                     {Quoted(in_.substr(start, pos_ - start))}));
      Property* p = nullptr;
      if (keep && name.size > 0) {
        if (count == props.size()) props.emplace_back();
        p = &props[count++];
        p->name = name;
        p->values.clear();
      }
      while (pos_ < in_.size() && in_[pos_] == '[') {
        const std::size_t open = pos_++;
        const std::size_t close = ValueEnd(pos_);
        if (close == std::string_view::npos)
          return SyntaxError(open, Tr("Sgf", "属性值没有结束的“]”"));
        if (p) p->values.push_back(Value{in_.substr(open + 1, close - open - 1), open});
        pos_ = close + 1;
        SkipSpace();
      }
    }
  }

  // The "]" that ends the value starting at `from`: the first one not escaped, that is not
  // after an odd run of backslashes.
  std::size_t ValueEnd(std::size_t from) const {
    const char* const begin = in_.data();
    const char* const end = begin + in_.size();
    const char* p = begin + from;
    // Most values are a point: look at their first bytes before searching.
    for (const char* stop = std::min(end, p + 8); p < stop; ++p) {
      if (*p == ']') return static_cast<std::size_t>(p - begin);
      if (*p == '\\') break;
    }
    for (;;) {
      p = static_cast<const char*>(std::memchr(p, ']', static_cast<std::size_t>(end - p)));
      if (!p) return std::string_view::npos;
      std::size_t slashes = 0;
      for (const char* q = p; q > begin + from && q[-1] == '\\'; --q) ++slashes;
      if (slashes % 2 == 0) return static_cast<std::size_t>(p - begin);
      ++p;
    }
  }

  static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  std::string_view in_;
  std::size_t pos_ = 0;
};

// The value of the first CA[] of the file, read before its encoding is known: the name
// itself is ASCII in every encoding a record uses.
std::string_view Charset(std::string_view bytes) {
  for (std::size_t at = bytes.find("CA["); at != std::string_view::npos;
       at = bytes.find("CA[", at + 3)) {
    if (at > 0 && bytes[at - 1] >= 'A' && bytes[at - 1] <= 'Z') continue;  // e.g. "PCA["
    const std::size_t close = bytes.find(']', at + 3);
    if (close == std::string_view::npos || close - at > 40) return {};
    return Trim(bytes.substr(at + 3, close - at - 3));
  }
  return {};
}

bool IsUtf8Name(std::string_view name) {
  std::string n;
  for (const char c : name)
    if (c != '-' && c != '_') n += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return n == "utf8";
}

// The file as UTF-8 text, or nothing when `bytes` already are that text (a UTF-8 mark is
// then taken off them).
std::optional<std::string> Decode(std::string_view& bytes, const TextDecoder& decoder) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.remove_prefix(3);
    if (IsValidUtf8(bytes)) return std::nullopt;
    return RepairUtf8(bytes);
  }
  if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
  const std::string_view charset = Charset(bytes);
  auto through = [&](std::string_view name) -> std::optional<std::string> {
    if (auto text = BuiltInDecoder().ToUtf8(name, bytes)) return text;
    return decoder.ToUtf8(name, bytes);
  };
  if (!charset.empty() && !IsUtf8Name(charset))
    if (auto text = through(charset)) return text;
  if (IsValidUtf8(bytes)) return std::nullopt;
  if (charset.empty() || !IsUtf8Name(charset))
    if (auto text = through("GB18030")) return text;
  return RepairUtf8(bytes);
}

}  // namespace

Result<SgfRecord, SgfError> ParseSgf(std::string_view bytes, const TextDecoder& decoder) {
  if (bytes.size() > kMaxSgfBytes)
    return SgfError{kMaxSgfBytes, 1, 1, Tr("Sgf", "文件超过 1 MiB，不是本程序能装入的棋谱")};
  const std::optional<std::string> decoded = Decode(bytes, decoder);
  const std::string_view text = decoded ? std::string_view(*decoded) : bytes;
  tText = text;
  auto result = Parser(text).Run();
  tText = {};
  return result;
}

std::string PropertyText(const std::vector<SgfProperty>& props, std::string_view name) {
  for (const SgfProperty& p : props)
    if (p.name == name && !p.values.empty()) return Unescape(p.values.front());
  return {};
}

std::string NodeComment(const SgfTexts& texts, int moveNumber) {
  if (moveNumber == 0) return PropertyText(texts.root, "C");
  if (moveNumber < 0 || static_cast<std::size_t>(moveNumber) > texts.moves.size()) return {};
  return PropertyText(texts.moves[static_cast<std::size_t>(moveNumber - 1)], "C");
}

std::string_view ProgramVersion() { return WEIQI_VERSION; }

namespace {

void AppendProperties(std::string& out, const std::vector<SgfProperty>& props) {
  for (const SgfProperty& p : props) {
    out += p.name;
    for (const std::string& v : p.values) {
      out += '[';
      out += v;
      out += ']';
    }
  }
}

}  // namespace

std::string FormatSgf(const RecordFile& record, const SgfTexts* texts, std::size_t textMoves) {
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
  if (texts && !texts->root.empty()) {
    out += '\n';
    AppendProperties(out, texts->root);
  }
  bool black = record.firstMover == kBlack;
  bool ownLine = false;  // a node with more than its move ends its line
  for (std::size_t k = 0; k < record.moves.size(); ++k) {
    const std::vector<SgfProperty>* more =
        texts && k < textMoves && k < texts->moves.size() && !texts->moves[k].empty()
            ? &texts->moves[k]
            : nullptr;
    out += k % 10 == 0 || ownLine || more ? "\n;" : ";";
    out += black ? 'B' : 'W';
    const auto [col, row] = record.moves[k];
    out += IsPass(col, row) ? std::string("[]") : point(col, row);
    if (more) AppendProperties(out, *more);
    ownLine = more != nullptr;
    black = !black;
  }
  out += ")\n";
  return out;
}

std::string FormatSgf(const GameState& g, const SgfTexts* texts, std::size_t textMoves) {
  RecordFile record;
  record.start = g.StartBoard;
  record.engineValue1 = g.EngineValue1;
  record.engineValue2 = g.EngineValue2;
  record.firstMover = g.FirstToMove ? kBlack : kWhite;
  for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
    record.moves.emplace_back(g.MoveList.Col(k), g.MoveList.Row(k));
  // Komi and a decided result are the game's own; a record's RE stands while the game on
  // the board has none.
  const std::string re = SgfResultValue(g.Result);
  SgfTexts kept = texts ? *texts : SgfTexts{};
  std::erase_if(kept.root, [&](const SgfProperty& p) {
    return p.name == "KM" || (p.name == "RE" && !re.empty());
  });
  std::string out = FormatSgf(record, &kept, textMoves);
  std::string game = "KM[" + FormatPoints(g.Komi) + "]";
  if (!re.empty()) game += "RE[" + re + "]";
  out.insert(out.find("SZ[19]") + 6, game);
  return out;
}

}  // namespace weiqi
