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
#include "record/game_info.h"

#ifndef WEIQI_VERSION
#define WEIQI_VERSION "0"
#endif

namespace weiqi {

namespace {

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

// Up to eight letters packed into one word, first letter lowest: names compare as integers.
constexpr std::uint64_t Code(std::string_view s) {
  if (s.size() > 8) return 0;
  std::uint64_t c = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    c |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
  return c;
}

// Made by the writer itself, so never kept from the file.
bool WriterMade(std::string_view name) {
  switch (Code(name)) {
    case Code("GM"):
    case Code("FF"):
    case Code("CA"):
    case Code("AP"):
    case Code("SZ"):
    case Code("AB"):
    case Code("AW"):
    case Code("AE"):
    case Code("PL"):
    case Code("WQ"):
    case Code("B"):
    case Code("W"):
      return true;
    default:
      return false;
  }
}

// The text being read, for the line and column of a message.
thread_local std::string_view tText;
// Where tText starts in the file: a later game of a collection is read from its own text.
thread_local std::size_t tBase = 0;
thread_local TextPosition tOrigin;

SgfError ErrorAt(std::size_t offset, std::string_view what) {
  TextPosition at = PositionOf(tText, offset);
  if (at.line == 1) at.column += tOrigin.column - 1;
  at.line += tOrigin.line - 1;
  offset += tBase;
  return SgfError{offset, at.line, at.column,
                  Arg(Tr("Sgf", "%1（第 %2 行第 %3 列）"),
                      {what, std::to_string(at.line), std::to_string(at.column)})};
}

SgfError SyntaxError(std::size_t offset, std::string_view what) {
  return ErrorAt(offset, Arg(Tr("Sgf", "SGF 格式有误：%1"), {what}));
}

// Byte classes of the reader, one table lookup each.
enum : unsigned char { kSpaceByte = 1, kUpperByte = 2, kLowerByte = 4 };
constexpr std::array<unsigned char, 256> kByteClass = [] {
  std::array<unsigned char, 256> t{};
  for (const char c : kAsciiSpaces) t[static_cast<unsigned char>(c)] = kSpaceByte;
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = kUpperByte;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = kLowerByte;
  return t;
}();

}  // namespace

// Reads the first game tree of a text into a GameTree, without recursion: a stack of the
// nodes that open variations stands for the file's nesting.
class SgfTreeBuilder {
 public:
  SgfTreeBuilder(GameTree& tree) : tree_(tree), in_(tree.text_) {}
  // Reads from `in` while the tree's own text is still to be given: a game of a collection,
  // whose text the tree takes when its end is known (Keep).
  SgfTreeBuilder(GameTree& tree, std::string_view in) : tree_(tree), in_(in) {}

  // Where the game tree read ends: just after its ")".
  std::size_t End() const { return end_; }
  // The tree takes the text of the game just read as its own.
  void Keep() { tree_.text_ = std::string(in_.substr(0, end_)); }

  std::optional<SgfError> Run() {
    const char* const begin = in_.data();
    const char* const end = begin + in_.size();
    const char* p = static_cast<const char*>(std::memchr(begin, '(', in_.size()));
    if (!p) return SyntaxError(0, Tr("Sgf", "找不到棋局的开头“(”"));
    auto at = [&](const char* q) { return static_cast<std::size_t>(q - begin); };

    std::vector<NodeId> open;  // per "(" not yet closed, the node it branches from
    NodeId current = kNoNode;
    auto& nodes = tree_.nodes_;
    // A node takes six bytes or more (";B[pd]"): room for them at once. Reserved and not
    // taken, the pages of a large file's tables are never touched.
    nodes.reserve(in_.size() / 6 + 1);
    tree_.props_.reserve(in_.size() / 6 + 1);
    tree_.values_.reserve(in_.size() / 6 + 1);
    for (;;) {
      while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & kSpaceByte)) ++p;
      if (p == end) return SyntaxError(at(p), Tr("Sgf", "文件在棋局结束的“)”之前就完了"));
      const char c = *p;
      if (c == '(') {
        open.push_back(current);
        ++p;
        while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & kSpaceByte)) ++p;
        // A node's properties straight after "(" (files whose root lacks its ";") make a node,
        // as the peers read them.
        if (p == end || (*p != ';' && !(kByteClass[static_cast<unsigned char>(*p)] & kUpperByte)))
          return SyntaxError(at(p), Tr("Sgf", "“(”之后应是节点的“;”"));
        if (*p != ';') {
          const NodeId node = current == kNoNode ? GameTree::Root() : AddNode(current);
          nodes[node].firstProp = static_cast<std::uint32_t>(tree_.props_.size());
          current = node;
          if (auto e = ReadProperties(p, node)) return e;
          nodes[node].propCount =
              static_cast<std::uint32_t>(tree_.props_.size()) - nodes[node].firstProp;
        }
      } else if (c == ';') {
        // Nodes after a variation's ")" (as FF[3] files write them) go on from the node the
        // variations branch from, as one more variation after them: nothing is dropped.
        ++p;
        const NodeId node = current == kNoNode ? GameTree::Root() : AddNode(current);
        nodes[node].firstProp = static_cast<std::uint32_t>(tree_.props_.size());
        current = node;
        // Most nodes are one move on the board and nothing else, "B[pd]" before ";", "(" or
        // ")": taken here at once.
        if (end - p > 5 && (p[0] == 'B' || p[0] == 'W') && p[1] == '[' && p[2] >= 'a' &&
            p[2] <= last_ && p[3] >= 'a' && p[3] <= last_ && p[4] == ']' &&
            (p[5] == ';' || p[5] == '(' || p[5] == ')')) {
          const auto offset = static_cast<std::uint32_t>(p - begin);
          tree_.props_.push_back(
              GameTree::Prop{Span{offset, 1}, static_cast<std::uint32_t>(tree_.values_.size()), 1});
          tree_.values_.push_back(Span{offset + 2, 2});
          nodes[node].propCount = 1;
          nodes[node].move = {p[0] == 'B' ? kBlack : kWhite, static_cast<int16>(p[2] - 'a' + 1),
                              static_cast<int16>(p[3] - 'a' + 1)};
          p += 5;
          continue;
        }
        if (auto e = ReadProperties(p, node)) return e;
        nodes[node].propCount =
            static_cast<std::uint32_t>(tree_.props_.size()) - nodes[node].firstProp;
      } else if (c == ')') {
        ++p;
        current = open.back();
        open.pop_back();
        if (open.empty()) {
          end_ = at(p);
          tree_.size_ = static_cast<int16>(size_);
          return {};
        }
      } else {
        std::size_t n = 1;  // the whole character
        while (p + n < end && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
        return SyntaxError(at(p),
                           Arg(Tr("Sgf", "意外的字符“%1”"), {Quoted(std::string_view(p, n))}));
      }
    }
  }

 private:
  using Span = GameTree::Span;

  // GameTree::NewNode, inlined for the reader's loop.
  NodeId AddNode(NodeId parent) {
    auto& nodes = tree_.nodes_;
    const auto id = static_cast<NodeId>(nodes.size());
    GameTree::Node n;
    n.parent = parent;
    nodes.push_back(n);
    GameTree::Node& p = nodes[parent];
    if (p.lastChild == kNoNode)
      p.firstChild = id;
    else
      nodes[p.lastChild].nextSibling = id;
    p.lastChild = id;
    ++tree_.live_;
    return id;
  }

  // The properties of one node, up to the next ";", "(" or ")".
  std::optional<SgfError> ReadProperties(const char*& p, NodeId node) {
    const char* const begin = in_.data();
    const char* const end = begin + in_.size();
    for (;;) {
      while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & kSpaceByte)) ++p;
      const char* const start = p;
      unsigned char seen = 0;
      while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & (kUpperByte | kLowerByte)))
        seen |= kByteClass[static_cast<unsigned char>(*p++)];
      if (p == start) return {};
      const char* const nameEnd = p;
      while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & kSpaceByte)) ++p;
      if (p == end || *p != '[')
        return SyntaxError(static_cast<std::size_t>(p - begin),
                           Arg(Tr("Sgf", "属性“%1”后面缺少值“[”"),
                               {Quoted(std::string_view(start, nameEnd - start))}));
      // Old files spell "AddBlack" for "AB": the name is its upper-case letters. A name
      // without any is skipped with its values.
      const bool keep = seen & kUpperByte;
      Span name{static_cast<std::uint32_t>(start - begin),
                static_cast<std::uint32_t>(nameEnd - start)};
      std::string upper;
      if (keep && (seen & kLowerByte)) {
        for (const char* q = start; q < nameEnd; ++q)
          if (*q >= 'A' && *q <= 'Z') upper += *q;
        name = Upper(upper);
      }
      const auto firstValue = static_cast<std::uint32_t>(tree_.values_.size());
      while (p < end && *p == '[') {
        const char* const openAt = p++;
        const char* const close = ValueEnd(p, end);
        if (!close)
          return SyntaxError(static_cast<std::size_t>(openAt - begin),
                             Tr("Sgf", "属性值没有结束的“]”"));
        if (keep)
          tree_.values_.push_back(
              Span{static_cast<std::uint32_t>(p - begin), static_cast<std::uint32_t>(close - p)});
        p = close + 1;
        while (p < end && (kByteClass[static_cast<unsigned char>(*p)] & kSpaceByte)) ++p;
      }
      if (!keep) continue;
      tree_.props_.push_back(GameTree::Prop{
          name, firstValue, static_cast<std::uint32_t>(tree_.values_.size()) - firstValue});
      const std::string_view shown =
          upper.empty() ? std::string_view(start, nameEnd - start) : std::string_view(upper);
      // Only one- and two-letter names mean anything to the reader.
      if (shown.size() <= 2) {
        if (auto e = Check(node, shown)) return e;
      }
    }
  }

  // Names made of the upper-case letters of an old-style name go after the file's text once it
  // is read (the text must not move meanwhile); until then their spans name their place in
  // `uppers_`, marked by kPending.
  static constexpr std::uint32_t kPending = 0x80000000u;
  Span Upper(const std::string& name) {
    for (std::size_t i = 0; i < uppers_.size(); ++i)
      if (uppers_[i] == name) return Span{kPending | static_cast<std::uint32_t>(i), 0};
    uppers_.push_back(name);
    return Span{kPending | static_cast<std::uint32_t>(uppers_.size() - 1), 0};
  }

 public:
  // Gives the old-style names their place in the text.
  void PlaceNames() {
    if (uppers_.empty()) return;
    std::vector<Span> placed;
    for (const std::string& u : uppers_) placed.push_back(tree_.Append(u));
    for (GameTree::Prop& p : tree_.props_)
      if (p.name.begin & kPending) p.name = placed[p.name.begin & ~kPending];
  }

 private:
  // Refuses the property just read when the reader cannot give it its meaning: a move or a
  // setup point off the board, a second move in a node.
  std::optional<SgfError> Check(NodeId node, std::string_view name) {
    const GameTree::Prop& prop = tree_.props_.back();
    const Span* values = tree_.values_.data() + prop.firstValue;
    const std::uint64_t code =
        static_cast<unsigned char>(name[0]) |
        (name.size() > 1 ? static_cast<std::uint64_t>(static_cast<unsigned char>(name[1])) << 8
                         : 0);
    switch (code) {
      case Code("B"):
      case Code("W"): {
        stonesSeen_ = true;
        TreeMove& move = tree_.nodes_[node].move;
        // Most values are a point as it stands.
        if (!move.IsMove() && prop.valueCount == 1 && values[0].size == 2) {
          const char* v = in_.data() + values[0].begin;
          if (v[0] >= 'a' && v[0] <= last_ && v[1] >= 'a' && v[1] <= last_) {
            move = {name[0] == 'B' ? kBlack : kWhite, static_cast<int16>(v[0] - 'a' + 1),
                    static_cast<int16>(v[1] - 'a' + 1)};
            return {};
          }
        }
        if (move.IsMove()) return SyntaxError(values[0].begin - 1, Tr("Sgf", "一个节点里有两手棋"));
        if (prop.valueCount > 1)
          return SyntaxError(values[1].begin - 1, Arg(Tr("Sgf", "%1 只能有一个值"), {name}));
        const std::string_view text = Trim(In(values[0]));
        move.colour = name == "B" ? kBlack : kWhite;
        if (text.empty() || text == "tt") return {};
        const auto point = ParseSgfPoint(text, size_);
        if (!point)
          return SyntaxError(values[0].begin - 1, Arg(Tr("Sgf", "着手“%1”不在 %2 路棋盘上"),
                                                      {Quoted(text), SizeText()}));
        move.col = point->first;
        move.row = point->second;
        return {};
      }
      case Code("PL"):
        tree_.nodes_[node].setsUp = true;
        return {};
      case Code("AB"):
      case Code("AW"):
      case Code("AE"):
        tree_.nodes_[node].setsUp = true;
        stonesSeen_ = true;
        for (std::uint32_t v = 0; v < prop.valueCount; ++v) {
          const std::string_view text = Trim(In(values[v]));
          if (text.empty()) continue;
          const std::size_t colon = text.find(':');
          const bool good = colon == std::string_view::npos
                                ? ParseSgfPoint(text, size_).has_value()
                                : ParseSgfPoint(Trim(text.substr(0, colon)), size_) &&
                                      ParseSgfPoint(Trim(text.substr(colon + 1)), size_);
          if (!good)
            return SyntaxError(values[v].begin - 1, Arg(Tr("Sgf", "%1 的点“%2”不在 %3 路棋盘上"),
                                                        {name, Quoted(text), SizeText()}));
        }
        return {};
      case Code("GM"):
        if (node == GameTree::Root() && prop.valueCount > 0)
          otherGame_ = Trim(UnescapeSgf(In(values[0]))) != "1";
        return {};
      case Code("SZ"):
        return prop.valueCount == 0 || otherGame_ ? std::nullopt : SizeProperty(node, values[0]);
      default:
        return {};
    }
  }

  // The "]" that ends the value starting at `from`: the first one not after an odd run of
  // backslashes; nothing when the text ends first.
  static const char* ValueEnd(const char* from, const char* end) {
    const char* p = from;
    // Most values are a point: look at their first bytes before searching.
    for (const char* stop = std::min(end, p + 8); p < stop; ++p) {
      if (*p == ']') return p;
      if (*p == '\\') break;
    }
    for (;;) {
      p = static_cast<const char*>(std::memchr(p, ']', static_cast<std::size_t>(end - p)));
      if (!p) return nullptr;
      std::size_t slashes = 0;
      for (const char* q = p; q > from && q[-1] == '\\'; --q) ++slashes;
      if (slashes % 2 == 0) return p;
      ++p;
    }
  }

  // Takes the board's size from SZ: once, in the root, before any stone, a square board of
  // kMinBoardSize..kMaxBoardSize lines ("9", or "9:9" as FF[4] may write it).
  std::optional<SgfError> SizeProperty(NodeId node, Span value) {
    const std::string text = std::string(Trim(UnescapeSgf(In(value))));
    const std::size_t at = value.begin - 1;
    const std::string shown = "SZ[" + Quoted(text) + "]";
    if (node != GameTree::Root())
      return ErrorAt(at, Arg(Tr("Sgf", "不能装入：棋盘大小 %1 不在棋谱的第一个节点里"), {shown}));
    if (sizeSeen_)
      return ErrorAt(at, Arg(Tr("Sgf", "不能装入：棋盘大小给了两次（又有 %1）"), {shown}));
    if (stonesSeen_)
      return ErrorAt(at, Arg(Tr("Sgf", "不能装入：棋盘大小 %1 在棋子之后才给出"), {shown}));
    auto number = [](std::string_view v) -> std::optional<int> {
      v = Trim(v);
      int n = 0;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      if (v.empty() || ec != std::errc{} || ptr != v.data() + v.size()) return std::nullopt;
      return n;
    };
    const std::size_t colon = text.find(':');
    const auto cols = number(std::string_view(text).substr(0, colon));
    const auto rows =
        colon == std::string::npos ? cols : number(std::string_view(text).substr(colon + 1));
    if (!cols || !rows)
      return ErrorAt(at, Arg(Tr("Sgf", "不能装入：棋盘大小 %1 不是路数"), {shown}));
    if (*cols != *rows)
      return ErrorAt(at, Arg(Tr("Sgf", "不能装入：本程序只有正方形的棋盘，这个棋谱是 %1×%2 路"),
                             {std::to_string(*cols), std::to_string(*rows)}));
    if (!ValidBoardSize(*cols))
      return ErrorAt(
          at, Arg(Tr("Sgf", "不能装入：本程序的棋盘是 %1 到 %2 路，这个棋谱是 %3 路"),
                  {std::to_string(kMinBoardSize), std::to_string(kMaxBoardSize), Quoted(text)}));
    sizeSeen_ = true;
    size_ = *cols;
    last_ = static_cast<char>('a' + size_ - 1);
    return {};
  }
  std::string SizeText() const { return std::to_string(size_); }

  std::string_view In(Span s) const { return in_.substr(s.begin, s.size); }

  GameTree& tree_;
  std::string_view in_;
  std::vector<std::string> uppers_;
  std::size_t end_ = 0;
  int size_ = kDefaultBoardSize;
  char last_ = static_cast<char>('a' + kDefaultBoardSize - 1);  // the last column's letter
  bool sizeSeen_ = false;
  bool stonesSeen_ = false;  // a move or setup read: too late for SZ
  bool otherGame_ = false;   // GM names another game, whose size means nothing here
};

namespace {

// What the main line has told so far, and where it stopped being loadable.
class MainLine {
 public:
  MainLine(SgfRecord& out, const GameTree& tree) : out_(out), tree_(tree) {
    out_.record.start = {};
    out_.record.size = static_cast<int16>(tree.Size());
  }

  // Takes one node of the main line. Returns an error message, or nothing.
  std::optional<SgfError> Node(NodeId n, bool root);

  void Finish() {
    if (stopped_)
      out_.note = note_ + Arg(Tr("Sgf", "共有 %1 手未载入。"), {std::to_string(leftOut_)});
    out_.record.firstMover = firstMover_.value_or(Colour::Black);
  }

 private:
  void KeepBeforeFirstMove(NodeId n);
  void PushMove(std::pair<int16, int16> point);
  SgfProperty Kept(NodeId n, std::size_t i) const {
    SgfProperty k;
    k.name = tree_.PropertyName(n, i);
    k.values.reserve(tree_.ValueCount(n, i));
    for (std::size_t v = 0; v < tree_.ValueCount(n, i); ++v)
      k.values.emplace_back(tree_.Value(n, i, v));
    return k;
  }
  std::string FirstValue(NodeId n, std::size_t i) const {
    return std::string(Trim(UnescapeSgf(tree_.Value(n, i, 0))));
  }
  void Stop(std::string why) {
    stopped_ = true;
    note_ = std::move(why) +
            Arg(Tr("Sgf", "只载入了前 %1 手，"), {std::to_string(out_.record.moves.size())});
  }

  SgfRecord& out_;
  const GameTree& tree_;
  std::optional<Colour> firstMover_;
  int16 toMove_ = 0;
  bool moveSeen_ = false;  // any B or W so far, passes included
  int moveCount_ = 0;      // B and W nodes so far, passes included
  bool stopped_ = false;
  std::size_t leftOut_ = 0;  // stones after the stop point, the one that stopped included
  std::string note_;
};

std::optional<SgfError> MainLine::Node(NodeId n, bool root) {
  std::optional<std::size_t> player;
  bool setup = false;
  // Past the root only setup and PL mean anything here, and the reader marked the nodes
  // that hold them: the others need no walk over their properties.
  const bool moveAlone = !root && !tree_.SetsUp(n);
  for (std::size_t i = 0; i < tree_.PropertyCount(n) && !moveAlone; ++i) {
    const std::string_view name = tree_.PropertyName(n, i);
    if (tree_.ValueCount(n, i) == 0) continue;
    const std::size_t offset = tree_.ValueOffset(n, i, 0) - 1;
    switch (Code(name)) {
      case Code("AB"):
      case Code("AW"):
      case Code("AE"):
        setup = true;
        break;
      case Code("PL"):
        player = i;
        break;
      case Code("GM"):
        if (root && FirstValue(n, i) != "1")
          return ErrorAt(offset, Arg(Tr("Sgf", "不能装入：这不是围棋棋谱（GM[%1]）"),
                                     {Quoted(FirstValue(n, i))}));
        break;
      case Code("KM"):
        if (root) {
          if (const auto komi = KomiValue(FirstValue(n, i))) out_.komi = komi;
        }
        break;
      case Code("RE"):
        if (root) out_.result = FirstValue(n, i);
        break;
      case Code("WQ"): {
        // Engine values written by this program, in the root; anything else under that name
        // is not ours.
        if (!root) break;
        const std::string_view v = Trim(tree_.Value(n, i, 0));
        const std::size_t colon = v.find(':');
        int16 a = 0, b = 0;
        if (colon != std::string_view::npos) {
          const auto ra = std::from_chars(v.data(), v.data() + colon, a);
          const auto rb = std::from_chars(v.data() + colon + 1, v.data() + v.size(), b);
          if (ra.ec == std::errc{} && ra.ptr == v.data() + colon && rb.ec == std::errc{} &&
              rb.ptr == v.data() + v.size()) {
            out_.record.engineMemory1 = a;
            out_.record.engineMemory2 = b;
          }
        }
        break;
      }
      default:
        break;
    }
  }

  if (setup) {
    if (!moveSeen_) {
      for (std::size_t i = 0; i < tree_.PropertyCount(n); ++i) {
        const std::string_view name = tree_.PropertyName(n, i);
        const int16 value = name == "AB"   ? kBlack
                            : name == "AW" ? kWhite
                            : name == "AE" ? kEmpty
                                           : -1;
        if (value < 0) continue;
        for (const auto& [col, row] : SetupPoints(tree_, n, i)) out_.record.start(col, row) = value;
      }
    } else if (!stopped_) {
      Stop(Arg(Tr("Sgf", "第 %1 手之后又摆了子（AB/AW/AE），本程序的棋谱只在开局摆子："),
               {std::to_string(moveCount_)}));
    }
  }
  const TreeMove& move = tree_.Move(n);
  if (player && !moveSeen_) {
    const std::string v = FirstValue(n, *player);
    if (v == "B" || v == "b")
      firstMover_ = Colour::Black;
    else if (v == "W" || v == "w")
      firstMover_ = Colour::White;
    else
      return SyntaxError(tree_.ValueOffset(n, *player, 0) - 1,
                         Arg(Tr("Sgf", "PL 的值应是 B 或 W，不是“%1”"), {Quoted(v)}));
  }
  if (root || (!move.IsMove() && !moveSeen_)) KeepBeforeFirstMove(n);
  if (!move.IsMove()) return {};

  moveSeen_ = true;
  ++moveCount_;
  if (!firstMover_) firstMover_ = ColourOnBoard(move.colour);
  if (toMove_ == 0) toMove_ = BoardValue(*firstMover_);
  if (stopped_) {
    ++leftOut_;
    return {};
  }
  if (move.colour != toMove_) {
    const bool black = move.colour == kBlack;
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
  PushMove({move.col, move.row});
  toMove_ = toMove_ == kBlack ? kWhite : kBlack;
  return {};
}

void MainLine::PushMove(std::pair<int16, int16> point) { out_.record.moves.push_back(point); }

// A record may spread its header over several nodes (handicap stones often sit in the
// second): they become one root. A name met twice keeps its first values, comments excepted,
// which run on after a blank line.
void MainLine::KeepBeforeFirstMove(NodeId n) {
  auto& root = out_.texts.root;
  for (std::size_t i = 0; i < tree_.PropertyCount(n); ++i) {
    const std::string_view name = tree_.PropertyName(n, i);
    if (WriterMade(name)) continue;
    auto same = std::find_if(root.begin(), root.end(),
                             [&](const SgfProperty& k) { return k.name == name; });
    if (same == root.end()) {
      root.push_back(Kept(n, i));
    } else if (name == "C" && !same->values.empty() && tree_.ValueCount(n, i) > 0) {
      same->values.front() += "\n\n";
      same->values.front() += tree_.Value(n, i, 0);
    }
  }
}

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
  if (charset.empty() || !IsUtf8Name(charset)) {
    // Named but unknown, or not named: the bytes tell, else the encoding most records without
    // a name are in.
    return TextInUtf8(bytes, decoder);
  }
  return RepairUtf8(bytes);
}

}  // namespace

SgfError RecordTooLarge() {
  return SgfError{kMaxSgfBytes, 1, 1,
                  Arg(Tr("Sgf", "文件超过 %1 MiB，不是本程序能装入的棋谱"),
                      {std::to_string(kMaxSgfBytes >> 20)})};
}

namespace {

// ReadSgfTree, telling where the game tree ends in the tree's text.
Result<GameTree, SgfError> ReadFirstTree(std::string_view bytes, const TextDecoder& decoder,
                                         std::size_t& end) {
  if (bytes.size() > kMaxSgfBytes) return RecordTooLarge();
  std::optional<std::string> decoded = Decode(bytes, decoder);
  GameTree tree(decoded ? std::move(*decoded) : std::string(bytes));
  SgfTreeBuilder builder(tree);
  tText = tree.Buffer();
  std::optional<SgfError> error = builder.Run();
  tText = {};
  if (error) return *error;
  end = builder.End();
  builder.PlaceNames();
  return tree;
}

}  // namespace

Result<GameTree, SgfError> ReadSgfTree(std::string_view bytes, const TextDecoder& decoder) {
  std::size_t end = 0;
  return ReadFirstTree(bytes, decoder, end);
}

Result<SgfCollection, SgfError> ReadSgfCollection(std::string_view bytes,
                                                  const TextDecoder& decoder) {
  SgfCollection out;
  std::size_t at = 0;
  {
    auto first = ReadFirstTree(bytes, decoder, at);
    if (!first) return first.error();
    out.games.push_back(std::move(*first));
    out.origins.push_back({});
  }
  // The first game's text is the whole file, decoded: the others are read from it, each
  // keeping only its own text.
  const GameTree& firstGame = out.games.front();
  const std::string_view all = firstGame.Buffer();
  if (all.substr(at).find('(') == std::string_view::npos) return out;
  const std::string whole(all);
  for (;;) {
    while (at < whole.size() && (kByteClass[static_cast<unsigned char>(whole[at])] & kSpaceByte))
      ++at;
    if (at >= whole.size() || whole[at] != '(') break;  // what follows the games is not read
    GameTree game;
    const std::string_view rest = std::string_view(whole).substr(at);
    SgfTreeBuilder builder(game, rest);
    tText = rest;
    tBase = at;
    tOrigin = PositionOf(whole, at);
    std::optional<SgfError> error = builder.Run();
    tText = {};
    tBase = 0;
    const TextPosition origin = tOrigin;
    tOrigin = {};
    if (error) return *error;
    builder.Keep();
    builder.PlaceNames();
    out.games.push_back(std::move(game));
    out.origins.push_back(origin);
    at += builder.End();
  }
  return out;
}

Result<SgfRecord, SgfError> MainLineRecord(GameTree tree, TextPosition origin) {
  SgfRecord out;
  out.record.moves.reserve(std::min(tree.NodeCount(), kMaxSgfMoves));
  {
    MainLine line(out, tree);
    tOrigin = origin;
    tText = tree.Buffer();
    bool root = true;
    for (NodeId n = GameTree::Root(); n != kNoNode; n = tree.FirstChild(n), root = false) {
      if (auto e = line.Node(n, root)) {
        tText = {};
        tOrigin = {};
        return *e;
      }
      if (tree.FirstChild(n) != kNoNode && tree.NextSibling(tree.FirstChild(n)) != kNoNode)
        out.texts.variations = true;
    }
    tText = {};
    tOrigin = {};
    line.Finish();
  }
  out.tree = std::move(tree);
  return out;
}

std::vector<std::vector<SgfProperty>> MoveTexts(const SgfRecord& read) {
  const GameTree& tree = read.tree;
  std::vector<std::vector<SgfProperty>> out;
  std::size_t move = 0;
  for (NodeId n = GameTree::Root(); n != kNoNode && move < read.record.moves.size();
       n = tree.FirstChild(n)) {
    if (!tree.Move(n).IsMove()) continue;
    ++move;
    // The root's other properties are the game's, kept with the root's texts.
    if (n == GameTree::Root()) continue;
    for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
      if (WriterMade(tree.PropertyName(n, i))) continue;
      if (out.size() < move) out.resize(move);
      SgfProperty& kept = out.back().emplace_back();
      kept.name = tree.PropertyName(n, i);
      for (std::size_t v = 0; v < tree.ValueCount(n, i); ++v)
        kept.values.emplace_back(tree.Value(n, i, v));
    }
  }
  return out;
}

Result<SgfRecord, SgfError> ParseSgf(std::string_view bytes, const TextDecoder& decoder) {
  auto tree = ReadSgfTree(bytes, decoder);
  if (!tree) return tree.error();
  auto read = MainLineRecord(std::move(*tree));
  if (read) read->texts.moves = MoveTexts(*read);
  return read;
}

std::string PropertyText(const std::vector<SgfProperty>& props, std::string_view name) {
  for (const SgfProperty& p : props)
    if (p.name == name && !p.values.empty()) return UnescapeSgf(p.values.front());
  return {};
}

std::string NodeComment(const SgfTexts& texts, int moveNumber) {
  if (moveNumber == 0) return PropertyText(texts.root, "C");
  if (moveNumber < 0 || static_cast<std::size_t>(moveNumber) > texts.moves.size()) return {};
  return PropertyText(texts.moves[static_cast<std::size_t>(moveNumber - 1)], "C");
}

std::string_view ProgramVersion() { return WEIQI_VERSION; }

namespace {

// The root's properties the writer makes itself.
std::string WriterRoot(int size) {
  return "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[" +
         std::to_string(size) + "]";
}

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
  std::string out = WriterRoot(record.size);
  for (const int16 colour : {kBlack, kWhite}) {
    std::string list;
    for (int row = 1; row <= record.size; ++row)
      for (int col = 1; col <= record.size; ++col)
        if (record.start(col, row) == colour) list += point(col, row);
    if (!list.empty()) out += (colour == kBlack ? "\nAB" : "\nAW") + list;
  }
  out += record.firstMover == Colour::Black ? "\nPL[B]" : "\nPL[W]";
  if (record.engineMemory1 != 0 || record.engineMemory2 != 0)
    out += "WQ[" + std::to_string(record.engineMemory1) + ":" +
           std::to_string(record.engineMemory2) + "]";
  if (texts && !texts->root.empty()) {
    out += '\n';
    AppendProperties(out, texts->root);
  }
  bool black = record.firstMover == Colour::Black;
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
  record.size = g.Size;
  record.start = g.StartBoard;
  record.engineMemory1 = g.EngineMemory1;
  record.engineMemory2 = g.EngineMemory2;
  record.firstMover = ColourOf(g.FirstToMove);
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
  const std::string root = WriterRoot(g.Size);
  out.insert(root.size(), game);
  return out;
}

std::string FormatSgf(const GameTree& tree) {
  std::string out = WriterRoot(tree.Size());
  out.reserve(tree.Buffer().size() + out.size() + tree.NodeCount());
  auto ownedByWriter = [](std::string_view name) {
    switch (Code(name)) {
      case Code("GM"):
      case Code("FF"):
      case Code("CA"):
      case Code("AP"):
      case Code("SZ"):
        return true;
      default:
        return false;
    }
  };
  // A node with more than its move starts a line of its own, and so does the one after it.
  bool ownLine = false;
  int onLine = 0;
  auto node = [&](NodeId n) {
    const bool root = n == GameTree::Root();
    const bool more = tree.PropertyCount(n) > (tree.Move(n).IsMove() ? 1u : 0u);
    if (!root) {
      if (onLine > 0 && (ownLine || more || onLine >= 10)) {
        out += '\n';
        onLine = 0;
      }
      out += ';';
    }
    bool first = true;
    for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
      const std::string_view name = tree.PropertyName(n, i);
      if (root && ownedByWriter(name)) continue;
      if (root && first) out += '\n';  // the file's own properties after the writer's
      first = false;
      out += name;
      for (std::size_t v = 0; v < tree.ValueCount(n, i); ++v) {
        out += '[';
        out += tree.Value(n, i, v);
        out += ']';
      }
    }
    ownLine = more || root;
    ++onLine;
  };
  // The file's nesting without recursion: a variation's node under its "(", then ")".
  struct Item {
    NodeId node;
    enum Kind : unsigned char { kNode, kOpen, kClose } kind;
  };
  std::vector<Item> stack{{GameTree::Root(), Item::kNode}};
  std::vector<NodeId> children;
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    if (item.kind == Item::kClose) {
      out += ')';
      continue;
    }
    if (item.kind == Item::kOpen) {
      out += "\n(";
      onLine = 0;
      ownLine = false;
    }
    node(item.node);
    const NodeId first = tree.FirstChild(item.node);
    if (first == kNoNode) continue;
    if (tree.NextSibling(first) == kNoNode) {
      stack.push_back({first, Item::kNode});
      continue;
    }
    children = tree.Children(item.node);
    for (auto c = children.rbegin(); c != children.rend(); ++c) {
      stack.push_back({*c, Item::kClose});
      stack.push_back({*c, Item::kOpen});
    }
  }
  out += ")\n";
  return out;
}

}  // namespace weiqi
