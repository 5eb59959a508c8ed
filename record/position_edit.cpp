#include "record/position_edit.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "game/trim.h"
#include "record/sgf.h"

namespace weiqi {
namespace {

constexpr std::array<std::string_view, 3> kSetup = {"AB", "AW", "AE"};
constexpr std::array<std::string_view, 4> kMarks = {"TR", "SQ", "CR", "MA"};
constexpr std::array<std::string_view, 4> kMoveNotes = {"TE", "BM", "IT", "DO"};
constexpr std::array<std::string_view, 4> kPositionNotes = {"GB", "GW", "DM", "UC"};

std::string PointValue(int16 col, int16 row) {
  return {static_cast<char>('a' + col - 1), static_cast<char>('a' + row - 1)};
}

std::vector<std::string> Values(const GameTree& tree, NodeId n, std::size_t i) {
  std::vector<std::string> out;
  for (std::size_t v = 0; v < tree.ValueCount(n, i); ++v) out.emplace_back(tree.Value(n, i, v));
  return out;
}

// The points of one value of a point list: a point or an "xy:xy" rectangle.
std::vector<std::pair<int16, int16>> ValuePoints(std::string_view value) {
  const std::string_view text = Trim(value);
  const std::size_t colon = text.find(':');
  const auto from = ParseSgfPoint(Trim(text.substr(0, colon)));
  const auto to =
      colon == std::string_view::npos ? from : ParseSgfPoint(Trim(text.substr(colon + 1)));
  std::vector<std::pair<int16, int16>> out;
  if (!from || !to) return out;
  const auto [c1, c2] = std::minmax(from->first, to->first);
  const auto [r1, r2] = std::minmax(from->second, to->second);
  for (int16 col = c1; col <= c2; ++col)
    for (int16 row = r1; row <= r2; ++row) out.emplace_back(col, row);
  return out;
}

// Takes (col, row) out of point list `name` of `n`, a rectangle holding it split into its
// other points; true when the list held it.
bool RemovePoint(GameTree& tree, NodeId n, std::string_view name, int16 col, int16 row) {
  const auto i = tree.FindProperty(n, name);
  if (!i) return false;
  std::vector<std::string> kept;
  bool found = false;
  for (std::string& value : Values(tree, n, *i)) {
    const auto points = ValuePoints(value);
    if (std::find(points.begin(), points.end(), std::pair{col, row}) == points.end()) {
      kept.push_back(std::move(value));
      continue;
    }
    found = true;
    for (const auto& [c, r] : points)
      if (c != col || r != row) kept.push_back(PointValue(c, r));
  }
  if (found) tree.SetProperty(n, name, kept);
  return found;
}

void AddValue(GameTree& tree, NodeId n, std::string_view name, std::string value) {
  std::vector<std::string> values;
  if (const auto i = tree.FindProperty(n, name)) values = Values(tree, n, *i);
  values.push_back(std::move(value));
  tree.SetProperty(n, name, values);
}

// The point of an LB value "xy:text", and its text.
std::optional<std::pair<std::pair<int16, int16>, std::string>> LabelOf(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto point = ParseSgfPoint(Trim(value.substr(0, colon)));
  if (!point) return std::nullopt;
  return std::pair{*point, UnescapeSgf(Trim(value.substr(colon + 1)))};
}

// Takes the label of (col, row) off `n`; its text when it had one.
std::optional<std::string> RemoveLabel(GameTree& tree, NodeId n, int16 col, int16 row) {
  const auto i = tree.FindProperty(n, "LB");
  if (!i) return std::nullopt;
  std::vector<std::string> kept;
  std::optional<std::string> removed;
  for (std::string& value : Values(tree, n, *i)) {
    const auto label = LabelOf(value);
    if (label && label->first == std::pair{col, row})
      removed = label->second;
    else
      kept.push_back(std::move(value));
  }
  if (removed) tree.SetProperty(n, "LB", kept);
  return removed;
}

bool IsNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The label the tool gives next: the first letter or the smallest number none of `nodes` uses.
std::optional<std::string> NextLabel(const GameTree& tree, std::span<const NodeId> nodes,
                                     bool number) {
  std::vector<std::string> used;
  for (const NodeId n : nodes)
    if (const auto i = tree.FindProperty(n, "LB"))
      for (std::size_t v = 0; v < tree.ValueCount(n, *i); ++v)
        if (const auto label = LabelOf(tree.Value(n, *i, v))) used.push_back(label->second);
  const auto free = [&](const std::string& s) {
    return std::find(used.begin(), used.end(), s) == used.end();
  };
  if (number) {
    for (int k = 1;; ++k)
      if (free(std::to_string(k))) return std::to_string(k);
  }
  for (char c = 'A'; c <= 'Z'; ++c)
    if (free(std::string(1, c))) return std::string(1, c);
  return std::nullopt;
}

bool EditStones(GameState& g, Ui& ui, RecordLine& line, EditTool tool, int16 col, int16 row) {
  const int k = g.RecordPosition;
  GameTree& tree = line.tree();
  const int16 now = g.Board(col, row);
  const int16 target = tool == EditTool::Black   ? (now == kBlack ? kEmpty : kBlack)
                       : tool == EditTool::White ? (now == kWhite ? kEmpty : kWhite)
                                                 : kEmpty;
  if (target == now) return false;
  NodeId n = SetupNodeAt(line, k);
  int16 before = now;  // the point as the position before the node's setup leaves it
  if (n == kNoNode && k == 0) {
    // A root that plays the first move: the move goes to a node of its own after the root,
    // which then sets up the start.
    const NodeId end = line.nodes().back();
    tree.SplitMove(GameTree::Root());
    line.Follow(end);
    n = GameTree::Root();
  }
  if (n == kNoNode) {
    n = tree.AddChild(line.NodeAt(k));
  } else {
    bool listed = false;
    for (const std::string_view name : kSetup)
      listed = RemovePoint(tree, n, name, col, row) || listed;
    if (listed) {
      // What the nodes before this one leave on the point: the line rebuilt without it.
      GameState scratch = g;
      RecordLine without = line;
      without.Follow(line.nodes().back());
      ReplayLineTo(scratch, without, k);
      before = scratch.Board(col, row);
    }
  }
  if (before != target)
    AddValue(tree, n,
             target == kBlack   ? "AB"
             : target == kWhite ? "AW"
                                : "AE",
             PointValue(col, row));
  line.Follow(n == line.NodeAt(k) ? line.nodes().back() : n);
  ReplayLineTo(g, ui, line, k);
  return true;
}

bool EditMark(const GameState& g, RecordLine& line, EditTool tool, int16 col, int16 row) {
  const int k = g.RecordPosition;
  GameTree& tree = line.tree();
  const NodeId at = line.NodeAt(k);
  const bool label = tool == EditTool::Letter || tool == EditTool::Number;
  const std::string_view name =
      label ? "LB"
            : kMarks[static_cast<std::size_t>(tool) - static_cast<std::size_t>(EditTool::Triangle)];
  // The point shows one mark: whatever it shows at k goes, and the same one pressed again
  // stays off.
  bool same = false;
  for (const NodeId n : line.NodesAt(k)) {
    for (const std::string_view mark : kMarks)
      if (RemovePoint(tree, n, mark, col, row) && mark == name) same = true;
    if (const auto text = RemoveLabel(tree, n, col, row))
      if (label && IsNumber(*text) == (tool == EditTool::Number)) same = true;
  }
  if (same) return true;
  if (!label) {
    AddValue(tree, at, name, PointValue(col, row));
    return true;
  }
  const auto text = NextLabel(tree, line.NodesAt(k), tool == EditTool::Number);
  if (!text) return true;
  AddValue(tree, at, "LB", PointValue(col, row) + ":" + EscapeSgf(*text));
  return true;
}

template <std::size_t N>
int NoteOf(const GameTree& tree, NodeId n, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < tree.PropertyCount(n); ++i)
    for (std::size_t a = 0; a < N; ++a)
      if (tree.PropertyName(n, i) == names[a]) return static_cast<int>(a) + 1;
  return 0;
}

template <std::size_t N>
void SetNote(GameTree& tree, NodeId n, const std::array<std::string_view, N>& names, int note,
             const std::array<std::string_view, N>& values) {
  for (std::size_t a = 0; a < N; ++a) {
    const bool wanted = static_cast<int>(a) + 1 == note;
    if (wanted && tree.FindProperty(n, names[a])) continue;  // kept as written ("TE[2]")
    if (wanted)
      tree.SetProperty(n, names[a], {std::string(values[a])});
    else if (tree.FindProperty(n, names[a]))
      tree.SetProperty(n, names[a], {});
  }
}

void CopyProperties(const GameTree& from, NodeId src, GameTree& to, NodeId dst) {
  for (std::size_t i = 0; i < from.PropertyCount(src); ++i)
    to.SetProperty(dst, from.PropertyName(src, i), Values(from, src, i));
}

// Copies the children of `src` below `dst`, and theirs, in order.
void CopyBelow(const GameTree& from, NodeId src, GameTree& to, NodeId dst) {
  std::vector<std::pair<NodeId, NodeId>> todo{{src, dst}};
  while (!todo.empty()) {
    const auto [s, d] = todo.back();
    todo.pop_back();
    for (NodeId c = from.FirstChild(s); c != kNoNode; c = from.NextSibling(c)) {
      const NodeId copy = to.AddChild(d);
      CopyProperties(from, c, to, copy);
      todo.emplace_back(c, copy);
    }
  }
}

}  // namespace

NodeId SetupNodeAt(const RecordLine& line, int k) {
  const NodeId at = line.NodeAt(k);
  return line.tree().Move(at).IsMove() ? kNoNode : at;
}

bool EditPoint(GameState& g, Ui& ui, RecordLine& line, EditTool tool, int16 col, int16 row) {
  if (!OnBoard(g.Size, col, row)) return false;
  if (tool == EditTool::Black || tool == EditTool::White || tool == EditTool::Erase)
    return EditStones(g, ui, line, tool, col, row);
  return EditMark(g, line, tool, col, row);
}

MoveAnnotation MoveAnnotationOf(const GameTree& tree, NodeId n) {
  return static_cast<MoveAnnotation>(NoteOf(tree, n, kMoveNotes));
}

PositionAnnotation PositionAnnotationOf(const GameTree& tree, NodeId n) {
  return static_cast<PositionAnnotation>(NoteOf(tree, n, kPositionNotes));
}

void SetMoveAnnotation(GameTree& tree, NodeId n, MoveAnnotation a) {
  SetNote(tree, n, kMoveNotes, static_cast<int>(a),
          std::array<std::string_view, 4>{"1", "1", "", ""});
}

void SetPositionAnnotation(GameTree& tree, NodeId n, PositionAnnotation a) {
  SetNote(tree, n, kPositionNotes, static_cast<int>(a),
          std::array<std::string_view, 4>{"1", "1", "1", "1"});
}

NodeId MoveNodeAt(const RecordLine& line, int k) {
  if (k < 1) return kNoNode;
  const NodeId n = line.NodesAt(k).front();
  return line.tree().Move(n).IsMove() ? n : kNoNode;
}

GameTree CopyVariation(const GameTree& tree, NodeId from) {
  GameTree piece;
  CopyProperties(tree, from, piece, GameTree::Root());
  CopyBelow(tree, from, piece, GameTree::Root());
  return piece;
}

NodeId PasteVariation(GameTree& tree, NodeId parent, const GameTree& piece) {
  const NodeId top = tree.AddChild(parent);
  CopyProperties(piece, GameTree::Root(), tree, top);
  CopyBelow(piece, GameTree::Root(), tree, top);
  return top;
}

int MovesTo(const GameTree& tree, NodeId n) {
  int moves = 0;
  for (const NodeId p : tree.PathTo(n))
    if (tree.Move(p).IsMove()) ++moves;
  return std::min<int>(moves, static_cast<int>(kMaxSgfMoves));
}

std::size_t EditHistory::Size(const State& s) {
  // The buffer, and each node with a few properties and values.
  return s.tree.Buffer().size() + s.tree.NodeCount() * 64;
}

void EditHistory::Trim() {
  std::size_t bytes = 0;
  for (const State& s : redo_) bytes += Size(s);
  for (const State& s : undo_) bytes += Size(s);
  // The oldest edits go first; the newest stays, whatever it takes.
  std::size_t drop = 0;
  while (drop + 1 < undo_.size() && (undo_.size() - drop > kLimit || bytes > kBudget))
    bytes -= Size(undo_[drop++]);
  undo_.erase(undo_.begin(), undo_.begin() + static_cast<std::ptrdiff_t>(drop));
}

void EditHistory::Done(State before) {
  undo_.push_back(std::move(before));
  redo_.clear();
  Trim();
}

bool EditHistory::Undo(State& now) {
  if (undo_.empty()) return false;
  redo_.push_back(std::exchange(now, std::move(undo_.back())));
  undo_.pop_back();
  return true;
}

bool EditHistory::Redo(State& now) {
  if (redo_.empty()) return false;
  undo_.push_back(std::exchange(now, std::move(redo_.back())));
  redo_.pop_back();
  return true;
}

void EditHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace weiqi
