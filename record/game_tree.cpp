#include "record/game_tree.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "game/trim.h"

namespace weiqi {

GameTree::GameTree() : GameTree(std::string()) {}

namespace {

std::atomic<std::uint64_t> lastStamp{0};

}  // namespace

GameTree::GameTree(std::string text) : text_(std::move(text)) {
  nodes_.emplace_back();
  Touch();
}

void GameTree::Touch() {
  stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  revision_ = stamp_;
}

GameTree::Span GameTree::Append(std::string_view s) {
  const Span span{static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(s.size())};
  text_ += s;
  return span;
}

NodeId GameTree::NewNode(NodeId parent) {
  Touch();
  const auto id = static_cast<NodeId>(nodes_.size());
  nodes_.emplace_back();
  nodes_.back().parent = parent;
  Node& p = nodes_[parent];
  if (p.lastChild == kNoNode)
    p.firstChild = id;
  else
    nodes_[p.lastChild].nextSibling = id;
  p.lastChild = id;
  ++live_;
  return id;
}

std::size_t GameTree::ChildCount(NodeId n) const {
  std::size_t count = 0;
  for (NodeId c = nodes_[n].firstChild; c != kNoNode; c = nodes_[c].nextSibling) ++count;
  return count;
}

std::vector<NodeId> GameTree::Children(NodeId n) const {
  std::vector<NodeId> out;
  for (NodeId c = nodes_[n].firstChild; c != kNoNode; c = nodes_[c].nextSibling) out.push_back(c);
  return out;
}

std::size_t GameTree::ChildIndex(NodeId n) const {
  const NodeId parent = nodes_[n].parent;
  if (parent == kNoNode) return 0;
  std::size_t i = 0;
  for (NodeId c = nodes_[parent].firstChild; c != n; c = nodes_[c].nextSibling) ++i;
  return i;
}

std::optional<std::size_t> GameTree::FindProperty(NodeId n, std::string_view name) const {
  for (std::size_t i = 0; i < nodes_[n].propCount; ++i)
    if (PropertyName(n, i) == name) return i;
  return std::nullopt;
}

std::string GameTree::Text(NodeId n, std::string_view name) const {
  const auto i = FindProperty(n, name);
  if (!i || ValueCount(n, *i) == 0) return {};
  return UnescapeSgf(Value(n, *i, 0));
}

void GameTree::SetProperty(NodeId n, std::string_view name,
                           const std::vector<std::string>& values) {
  // The node's properties are copied to the end with the change: the old entries stay unused.
  Node& node = nodes_[n];
  // A value edited again and again (a comment typed into) takes the place its last edit left
  // at the buffer's end, so the buffer does not grow with every keystroke.
  if (values.size() == 1)
    for (std::uint32_t i = 0; i < node.propCount; ++i) {
      const Prop& p = props_[node.firstProp + i];
      if (View(p.name) != name || p.valueCount != 1) continue;
      const Span old = values_[p.firstValue];
      if (old.begin + old.size == text_.size() && old.begin >= p.name.begin + p.name.size)
        text_.resize(old.begin);
      break;
    }
  const auto first = static_cast<std::uint32_t>(props_.size());
  bool replaced = false;
  for (std::uint32_t i = 0; i < node.propCount; ++i) {
    const Prop p = props_[node.firstProp + i];
    if (View(p.name) != name) {
      props_.push_back(p);
      continue;
    }
    if (replaced || values.empty()) continue;
    replaced = true;
    Prop changed{p.name, static_cast<std::uint32_t>(values_.size()),
                 static_cast<std::uint32_t>(values.size())};
    for (const std::string& v : values) values_.push_back(Append(v));
    props_.push_back(changed);
  }
  if (!replaced && !values.empty()) {
    Prop added{Append(name), static_cast<std::uint32_t>(values_.size()),
               static_cast<std::uint32_t>(values.size())};
    for (const std::string& v : values) values_.push_back(Append(v));
    props_.push_back(added);
  }
  node.firstProp = first;
  node.propCount = static_cast<std::uint32_t>(props_.size()) - first;
  UpdateMove(n);
  revision_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

void GameTree::SetText(NodeId n, std::string_view name, std::string_view text) {
  if (text.empty())
    SetProperty(n, name, {});
  else
    SetProperty(n, name, {EscapeSgf(text)});
}

void GameTree::UpdateMove(NodeId n) {
  TreeMove m;
  bool setsUp = false;
  for (std::size_t i = 0; i < PropertyCount(n); ++i) {
    const std::string_view name = PropertyName(n, i);
    if (name == "AB" || name == "AW" || name == "AE" || name == "PL") setsUp = true;
  }
  nodes_[n].setsUp = setsUp;
  for (std::size_t i = 0; i < PropertyCount(n); ++i) {
    const std::string_view name = PropertyName(n, i);
    if ((name != "B" && name != "W") || ValueCount(n, i) == 0) continue;
    m.colour = name == "B" ? kBlack : kWhite;
    const std::string_view v = Trim(Value(n, i, 0));
    if (const auto point = ParseSgfPoint(v, size_)) {
      m.col = point->first;
      m.row = point->second;
    }
    break;
  }
  nodes_[n].move = m;
}

NodeId GameTree::AddChild(NodeId parent) { return NewNode(parent); }

NodeId GameTree::SplitMove(NodeId n) {
  assert(Move(n).IsMove());
  Touch();
  const auto id = static_cast<NodeId>(nodes_.size());
  nodes_.emplace_back();
  Node& split = nodes_[id];
  split.parent = n;
  split.firstChild = nodes_[n].firstChild;
  split.lastChild = nodes_[n].lastChild;
  for (NodeId c = split.firstChild; c != kNoNode; c = nodes_[c].nextSibling) nodes_[c].parent = id;
  nodes_[n].firstChild = nodes_[n].lastChild = id;
  ++live_;
  const std::string name = Move(n).colour == kBlack ? "B" : "W";
  const std::size_t i = *FindProperty(n, name);
  std::vector<std::string> values;
  for (std::size_t v = 0; v < ValueCount(n, i); ++v) values.emplace_back(Value(n, i, v));
  SetProperty(id, name, values);
  SetProperty(n, name, {});
  return id;
}

NodeId GameTree::AddMove(NodeId parent, TreeMove move) {
  assert(move.IsMove());
  for (NodeId c = nodes_[parent].firstChild; c != kNoNode; c = nodes_[c].nextSibling)
    if (nodes_[c].move == move) return c;
  const NodeId child = NewNode(parent);
  std::string value;
  if (!IsPass(move.col, move.row)) {
    value += static_cast<char>('a' + move.col - 1);
    value += static_cast<char>('a' + move.row - 1);
  }
  SetProperty(child, move.colour == kBlack ? "B" : "W", {value});
  return child;
}

NodeId GameTree::AddVariation(NodeId parent, std::span<const TreeMove> moves) {
  for (const TreeMove& m : moves) parent = AddMove(parent, m);
  return parent;
}

void GameTree::Unlink(NodeId n) {
  Touch();
  const NodeId parent = nodes_[n].parent;
  Node& p = nodes_[parent];
  NodeId before = kNoNode;
  for (NodeId c = p.firstChild; c != n; c = nodes_[c].nextSibling) before = c;
  if (before == kNoNode)
    p.firstChild = nodes_[n].nextSibling;
  else
    nodes_[before].nextSibling = nodes_[n].nextSibling;
  if (p.lastChild == n) p.lastChild = before;
  nodes_[n].nextSibling = kNoNode;
}

void GameTree::Delete(NodeId n) {
  assert(n != Root());
  Unlink(n);
  // The subtree's nodes stay in the table, unreachable.
  std::vector<NodeId> stack{n};
  while (!stack.empty()) {
    const NodeId top = stack.back();
    stack.pop_back();
    --live_;
    for (NodeId c = nodes_[top].firstChild; c != kNoNode; c = nodes_[c].nextSibling)
      stack.push_back(c);
  }
}

void GameTree::MakeMainLine(NodeId n) {
  for (; nodes_[n].parent != kNoNode; n = nodes_[n].parent) {
    const NodeId parent = nodes_[n].parent;
    if (nodes_[parent].firstChild == n) continue;
    Unlink(n);
    nodes_[n].nextSibling = nodes_[parent].firstChild;
    nodes_[parent].firstChild = n;
  }
}

std::vector<NodeId> GameTree::PathTo(NodeId n) const {
  std::vector<NodeId> path;
  for (; n != kNoNode; n = nodes_[n].parent) path.push_back(n);
  std::reverse(path.begin(), path.end());
  return path;
}

std::size_t GameTree::Depth(NodeId n) const {
  std::size_t d = 0;
  for (; nodes_[n].parent != kNoNode; n = nodes_[n].parent) ++d;
  return d;
}

NodeId GameTree::LineEnd(NodeId n) const {
  while (nodes_[n].firstChild != kNoNode) n = nodes_[n].firstChild;
  return n;
}

std::vector<NodeId> GameTree::Leaves() const {
  std::vector<NodeId> leaves;
  std::vector<NodeId> stack{Root()};
  while (!stack.empty()) {
    const NodeId n = stack.back();
    stack.pop_back();
    if (nodes_[n].firstChild == kNoNode) {
      leaves.push_back(n);
      continue;
    }
    const std::size_t mark = stack.size();
    for (NodeId c = nodes_[n].firstChild; c != kNoNode; c = nodes_[c].nextSibling)
      stack.push_back(c);
    std::reverse(stack.begin() + static_cast<long>(mark), stack.end());
  }
  return leaves;
}

std::size_t GameTree::LineCount() const { return Leaves().size(); }

bool GameTree::operator==(const GameTree& other) const {
  if (NodeCount() != other.NodeCount() || size_ != other.size_) return false;
  std::vector<std::pair<NodeId, NodeId>> stack{{Root(), Root()}};
  while (!stack.empty()) {
    const auto [a, b] = stack.back();
    stack.pop_back();
    if (PropertyCount(a) != other.PropertyCount(b)) return false;
    for (std::size_t i = 0; i < PropertyCount(a); ++i) {
      if (PropertyName(a, i) != other.PropertyName(b, i) ||
          ValueCount(a, i) != other.ValueCount(b, i))
        return false;
      for (std::size_t v = 0; v < ValueCount(a, i); ++v)
        if (Value(a, i, v) != other.Value(b, i, v)) return false;
    }
    NodeId ca = FirstChild(a), cb = other.FirstChild(b);
    for (; ca != kNoNode && cb != kNoNode; ca = NextSibling(ca), cb = other.NextSibling(cb))
      stack.emplace_back(ca, cb);
    if (ca != kNoNode || cb != kNoNode) return false;
  }
  return true;
}

std::string UnescapeSgf(std::string_view raw) {
  if (raw.find('\\') == std::string_view::npos) return std::string(raw);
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

std::string EscapeSgf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\\' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

std::vector<std::pair<int16, int16>> SetupPoints(const GameTree& tree, NodeId n,
                                                 std::size_t property) {
  std::vector<std::pair<int16, int16>> out;
  for (std::size_t v = 0; v < tree.ValueCount(n, property); ++v) {
    const std::string_view text = Trim(tree.Value(n, property, v));
    if (text.empty()) continue;
    const std::size_t colon = text.find(':');
    const auto from = ParseSgfPoint(Trim(text.substr(0, colon)), tree.Size());
    const auto to = colon == std::string_view::npos
                        ? from
                        : ParseSgfPoint(Trim(text.substr(colon + 1)), tree.Size());
    if (!from || !to) continue;
    const auto [c1, c2] = std::minmax(from->first, to->first);
    const auto [r1, r2] = std::minmax(from->second, to->second);
    for (int16 col = c1; col <= c2; ++col)
      for (int16 row = r1; row <= r2; ++row) out.emplace_back(col, row);
  }
  return out;
}

}  // namespace weiqi
