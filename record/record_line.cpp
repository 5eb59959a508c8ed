#include "record/record_line.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "game/play.h"
#include "game/show.h"
#include "game/trim.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/sgf.h"
#include "record/tree_line.h"

namespace weiqi {
namespace {

bool SetsUp(const GameTree& tree, NodeId n) { return tree.SetsUp(n); }

// The setup and player of node n put onto the board as they come.
void ApplySetup(GameState& g, const GameTree& tree, NodeId n, bool player = true) {
  for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
    const int16 value = SetupValue(tree.PropertyName(n, i));
    if (value < 0) continue;
    for (const auto& [col, row] : SetupPoints(tree, n, i)) SetPoint(g, col, row, value);
  }
  if (!player) return;
  if (const auto p = PlayerToMove(tree, n)) g.BlackToMove = *p == kBlack;
}

// The points node n sets up back as `board` has them.
void RestoreSetup(GameState& g, const GameTree& tree, NodeId n, const BoardTable<int16>& board) {
  for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
    if (SetupValue(tree.PropertyName(n, i)) < 0) continue;
    for (const auto& [col, row] : SetupPoints(tree, n, i)) SetPoint(g, col, row, board(col, row));
  }
}

// Passes the turn pointer on and drops the sounds: for rebuilds.
class NoSound final : public Feedback {
 public:
  explicit NoSound(Feedback& inner) : inner_(inner) {}
  void PlaySoundFile(std::string_view) override {}
  void SetTurnPointer(bool blackToMove) override { inner_.SetTurnPointer(blackToMove); }

 private:
  Feedback& inner_;
};

// The sound of a step: a stone, or a capture.
void StepSound(Feedback& feedback, bool stepped, const MoveChange& change) {
  if (stepped && change.stays) feedback.PlaySoundFile(change.captured > 0 ? "2.wav" : "1.wav");
}

}  // namespace

std::span<const NodeId> RecordLine::NodesAt(int k) const {
  const std::size_t from = moveAt_[static_cast<std::size_t>(k)];
  return std::span<const NodeId>(nodes_).subspan(from, EndOf(k) + 1 - from);
}

NodeId RecordLine::NextAt(int k) const {
  const std::size_t end = EndOf(k);
  return end + 1 < nodes_.size() ? nodes_[end + 1] : kNoNode;
}

NodeId RecordLine::BranchAt(int k) const {
  for (const NodeId n : NodesAt(k))
    if (tree_.ChildCount(n) > 1) return n;
  return NodeAt(k);
}

NodeId RecordLine::ChosenAt(int k) const {
  const std::span<const NodeId> shown = NodesAt(k);
  const NodeId branch = BranchAt(k);
  for (std::size_t i = 0; i + 1 < shown.size(); ++i)
    if (shown[i] == branch) return shown[i + 1];
  return NextAt(k);
}

bool RecordLine::SetsUpAt(int k) const {
  for (const NodeId n : NodesAt(k))
    if (SetsUp(tree_, n)) return true;
  return false;
}

namespace {

// The node's comment, read from at most `limit` bytes of its text in the record.
std::string CommentOf(const GameTree& tree, NodeId n, std::size_t limit) {
  const auto i = tree.FindProperty(n, "C");
  if (!i || tree.ValueCount(n, *i) == 0) return {};
  const std::string_view raw = tree.Value(n, *i, 0);
  return UnescapeSgf(raw.substr(0, limit));
}

// Whether the node has a comment, without reading all of a long one.
bool HasComment(const GameTree& tree, NodeId n) { return !CommentOf(tree, n, 64).empty(); }

}  // namespace

std::string RecordLine::CommentAt(int k, std::size_t limit) const {
  std::string out;
  for (const NodeId n : NodesAt(k)) {
    const std::string c = CommentOf(tree_, n, limit);
    if (c.empty()) continue;
    if (!out.empty()) out += "\n\n";
    out += c;
  }
  return out;
}

NodeId RecordLine::CommentNodeAt(int k) const {
  const std::span<const NodeId> shown = NodesAt(k);
  NodeId found = kNoNode;
  for (const NodeId n : shown) {
    if (!HasComment(tree_, n)) continue;
    if (found != kNoNode) return kNoNode;
    found = n;
  }
  return found != kNoNode ? found : shown.front();
}

void RecordLine::Follow(NodeId node) { FollowTo(tree_.LineEnd(node)); }

void RecordLine::FollowTo(NodeId node) {
  nodes_ = tree_.PathTo(node);
  moveAt_.assign(1, 0);
  plain_ = true;
  std::optional<int16> toMove;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    const NodeId n = nodes_[i];
    const bool moved = moveAt_.size() > 1;
    if (!moved) {
      if (const auto p = PlayerToMove(tree_, n)) toMove = p;
    } else if (SetsUp(tree_, n)) {
      plain_ = false;
    }
    const TreeMove& m = tree_.Move(n);
    if (!m.IsMove()) continue;
    if (!toMove) toMove = m.colour;
    if (m.colour != *toMove) plain_ = false;
    toMove = m.colour == kBlack ? kWhite : kBlack;
    moveAt_.push_back(i);
  }
  if (moveAt_.size() > kMaxSgfMoves + 1) moveAt_.resize(kMaxSgfMoves + 1);
}

void RecordLine::CopyMoves(MoveTable& list) const {
  list.Resize(MoveCount());
  for (int k = 1; k <= MoveCount(); ++k) {
    const TreeMove& m = tree_.Move(nodes_[moveAt_[static_cast<std::size_t>(k)]]);
    list.Set(k, m.col, m.row);
  }
}

void LoadRecordLine(GameState& g, const RecordLine& line) {
  RecordFile record = LineRecord(line.tree(), line.nodes().back());
  record.moves.resize(static_cast<std::size_t>(line.MoveCount()));
  LoadRecord(g, record);
}

void LoadRecordLine(GameState& g, Ui& ui, const RecordLine& line) {
  LoadRecordLine(g, line);
  ShowChanges(g, ui);
  ShowReview(g, ui.controls);
}

bool StepForwardOnLine(GameState& g, const RecordLine& line, MoveChange* change) {
  if (line.Plain()) return StepForward(g, change);
  const int k = g.RecordPosition;
  if (k >= line.MoveCount() || k >= g.RecordLength) return false;
  const std::span<const NodeId> nodes = line.NodesAt(k + 1);
  const NodeId node = nodes.front();
  // Stones set up in the move's own node stand before the move, as replaying the line has it.
  const bool setupFirst = SetsUp(line.tree(), node);
  const BoardTable<int16> board = setupFirst ? g.Board : BoardTable<int16>{};
  if (setupFirst) ApplySetup(g, line.tree(), node, false);
  const bool before = g.BlackToMove;
  g.BlackToMove = line.tree().Move(node).colour == kBlack;
  if (!StepForward(g, change)) {
    g.BlackToMove = before;
    if (setupFirst) RestoreSetup(g, line.tree(), node, board);
    return false;
  }
  for (const NodeId n : nodes.subspan(1)) ApplySetup(g, line.tree(), n);
  return true;
}

void StepForwardOnLine(GameState& g, Ui& ui, const RecordLine& line) {
  MoveChange change;
  const int16 before = g.RecordPosition;
  const bool stepped = StepForwardOnLine(g, line, &change);
  StepSound(ui.feedback, stepped, change);
  if (stepped || g.RecordPosition != before || !g.Changed.empty()) ShowChanges(g, ui);
}

void ReplayLineTo(GameState& g, const RecordLine& line, int k) {
  LoadRecordLine(g, line);
  while (g.RecordPosition < k)
    if (!StepForwardOnLine(g, line)) break;
}

void ReplayLineTo(GameState& g, Ui& ui, const RecordLine& line, int k) {
  ReplayLineTo(g, line, k);
  ShowChanges(g, ui);
  ShowReview(g, ui.controls);
}

void StepBackOnLine(GameState& g, Ui& ui, const RecordLine& line) {
  if (line.Plain()) return StepBack(g, ui);
  if (g.RecordPosition < 1) return;
  ReplayLineTo(g, ui, line, g.RecordPosition - 1);
}

void ReturnToLine(GameState& g, Ui& ui, const RecordLine& line) {
  if (line.Plain() || !g.RecordLoaded || ReviewGuard(g)) return ReturnToRecord(g, ui);
  ReplayLineTo(g, ui, line, g.BranchPosition);
}

void TakeBackOnLine(GameState& g, Ui& ui, const RecordLine& line) {
  if (line.Plain() || !g.RecordLoaded || ReviewGuard(g)) return TakeBack(g, ui);
  const int16 branch = g.BranchPosition;
  const auto back = [&] {
    const MoveTable own = g.MoveList;
    const int16 target = static_cast<int16>(g.MoveNumber - 1);
    ReplayLineTo(g, ui, line, branch);
    ReplayOnward(g, ui, own, target);
    // The replay reads the own moves; those it played are the game's again.
    MoveTable played = own;
    played.Resize(g.MoveNumber);
    g.MoveList = std::move(played);
    SetReviewing(g, ui.controls, false);
    g.BranchPosition = branch;
  };
  back();
  // Against the computer the person's own move goes too, as TakeBack has it.
  if ((PlayerOf(g, true) == Player::Person) != (PlayerOf(g, false) == Player::Person))
    while (g.MoveNumber > branch && !PersonToMove(g)) {
      const int16 before = g.MoveNumber;
      back();
      if (g.MoveNumber >= before) break;
    }
}

void StepToLineStart(GameState& g, Ui& ui, const RecordLine& line) {
  if (line.Plain()) return StepToRecordStart(g, ui);
  if (g.RecordPosition < 1) return;
  ReplayLineTo(g, ui, line, 0);
}

void StepToLineEnd(GameState& g, Ui& ui, const RecordLine& line) {
  if (line.Plain()) return StepToRecordEnd(g, ui);
  NoSound quiet(ui.feedback);
  Ui silent{ui.cells, ui.controls, quiet};
  while (g.RecordPosition + 1 < g.RecordLength) {
    const int16 before = g.RecordPosition;
    StepForwardOnLine(g, silent, line);
    if (g.RecordPosition == before) return;
  }
  StepForwardOnLine(g, ui, line);  // the last step with its sound
}

void ChooseVariation(GameState& g, RecordLine& line, NodeId child) {
  line.Follow(child);
  line.CopyMoves(g.RecordList);
  g.RecordLength = static_cast<int16>(line.MoveCount());
}

bool ChooseVariationOnBoard(GameState& g, Ui& ui, RecordLine& line, NodeId child) {
  const int k = std::clamp<int>(g.RecordPosition, 0, line.MoveCount());
  const bool before = line.SetsUpAt(k);
  ChooseVariation(g, line, child);
  if (!before && !line.SetsUpAt(std::min(k, line.MoveCount()))) return false;
  ReplayLineTo(g, ui, line, k);
  return true;
}

void GoToNodeOnLine(GameState& g, Ui& ui, RecordLine& line, NodeId node) {
  const GameTree& tree = line.tree();
  const std::vector<NodeId> path = tree.PathTo(node);
  const std::vector<NodeId>& nodes = line.nodes();
  int moves = 0, shared = 0;  // on the path; those before it leaves the line
  bool onLine = true;
  for (std::size_t i = 0; i < path.size(); ++i) {
    onLine = onLine && i < nodes.size() && nodes[i] == path[i];
    if (!tree.Move(path[i]).IsMove()) continue;
    ++moves;
    if (onLine) ++shared;
  }
  moves = std::min<int>(moves, static_cast<int>(kMaxSgfMoves));
  shared = std::min(shared, moves);
  const int here = g.RecordPosition;
  // A line that is not plain steps back by a rebuild: only forward steps are cheap on it.
  const bool steps = (line.Plain() || here <= shared) && g.RecordLoaded && g.Reviewing &&
                     g.MoveNumber == here && here <= line.MoveCount() &&
                     std::max(here - shared, 0) + moves - shared <= moves;
  NoSound quiet(ui.feedback);
  Ui silent{ui.cells, ui.controls, quiet};
  if (!steps) {
    line.Follow(node);
    ReplayLineTo(g, ui, line, moves);
    return;
  }
  while (g.RecordPosition > shared) {
    const int16 before = g.RecordPosition;
    StepBackOnLine(g, silent, line);
    if (g.RecordPosition == before) break;
  }
  // The nodes shown where the lines part may set up other stones on the new line.
  const int parting = std::min<int>(g.RecordPosition, line.MoveCount());
  const std::span<const NodeId> shown = line.NodesAt(parting);
  const std::vector<NodeId> shownBefore(shown.begin(), shown.end());
  const bool setupBefore = line.SetsUpAt(parting);
  ChooseVariation(g, line, node);
  const std::span<const NodeId> shownAfter = line.NodesAt(std::min(parting, line.MoveCount()));
  if ((setupBefore || line.SetsUpAt(std::min(parting, line.MoveCount()))) &&
      !std::equal(shownBefore.begin(), shownBefore.end(), shownAfter.begin(), shownAfter.end())) {
    ReplayLineTo(g, ui, line, moves);
    return;
  }
  while (g.RecordPosition < moves) {
    const int16 before = g.RecordPosition;
    StepForwardOnLine(g, silent, line);
    if (g.RecordPosition == before) break;
  }
}

}  // namespace weiqi
