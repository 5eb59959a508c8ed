// The loaded record as a tree and the line a review follows through it: from the root to a
// leaf, through the variation chosen at each branch, the first child where none was chosen.
// The board's record position k (0 to the line's moves) stands for a node: the last node of
// the line before its move k + 1, so that a node without a move (a comment, setup) shows with
// the move before it.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/ports.h"
#include "record/game_tree.h"

namespace weiqi {

class RecordLine {
 public:
  RecordLine() { Follow(GameTree::Root()); }
  explicit RecordLine(GameTree tree) : tree_(std::move(tree)) { Follow(GameTree::Root()); }

  const GameTree& tree() const { return tree_; }
  // For edits that keep the line's nodes (comments, properties); after others, Follow again.
  GameTree& tree() { return tree_; }

  // The nodes of the line, the root first.
  const std::vector<NodeId>& nodes() const { return nodes_; }
  int MoveCount() const { return static_cast<int>(moveAt_.size()) - 1; }
  // The node position k stands for. Precondition: 0 <= k <= MoveCount().
  NodeId NodeAt(int k) const { return nodes_[EndOf(k)]; }
  // The nodes shown at position k: move k's node (the root for 0) up to NodeAt(k).
  std::span<const NodeId> NodesAt(int k) const;
  // The child of NodeAt(k) that the line goes on with; kNoNode at the line's end.
  NodeId NextAt(int k) const;
  // The node whose children are the variations offered at position k: the first of
  // NodesAt(k) with more than one child, so that a variation that begins by setting stones
  // up (a node without a move, shown at k) leaves its siblings on offer; else NodeAt(k).
  NodeId BranchAt(int k) const;
  // The child of BranchAt(k) that the line goes on with; kNoNode at the line's end.
  NodeId ChosenAt(int k) const;
  // True when a node of NodesAt(k) sets stones up (AB, AW, AE) or names the player (PL).
  bool SetsUpAt(int k) const;
  // The comments of NodesAt(k), a blank line between two; with a `limit`, each read no further
  // than `limit` bytes of the record, so that a huge comment costs what is shown of it.
  std::string CommentAt(int k, std::size_t limit = std::string::npos) const;
  // The node whose comment CommentAt(k) shows, for writing it: the one of NodesAt(k) that has
  // a comment, the first of them when none has; kNoNode when several have one.
  NodeId CommentNodeAt(int k) const;

  // Makes the line run through `node`: the path from the root to it, then first children.
  void Follow(NodeId node);
  // Makes the line run from the root to `node` and end there, though the tree goes on: the
  // line as it stood before moves were added after its end.
  void FollowTo(NodeId node);
  // True when every move of the line is the other side's after the one before (the first as
  // the start gives it) and no node after the first move sets stones up or names the player:
  // the plain record the board's own replay steps through.
  bool Plain() const { return plain_; }
  // The moves of the line as the record list of a game: entry k move k, (0, 0) a pass.
  void CopyMoves(MoveTable& list) const;

 private:
  // The index in nodes_ of NodeAt(k). A root with a move stands for positions 0 and 1.
  std::size_t EndOf(int k) const {
    const auto i = static_cast<std::size_t>(k);
    if (i + 1 >= moveAt_.size()) return nodes_.size() - 1;
    return moveAt_[i + 1] > moveAt_[i] ? moveAt_[i + 1] - 1 : moveAt_[i];
  }

  GameTree tree_;
  std::vector<NodeId> nodes_;
  std::vector<std::size_t> moveAt_;  // index in nodes_ of move k's node; [0] the root
  bool plain_ = true;
};

// Loads the line for review at record position 0, as LoadRecord does with its record.
void LoadRecordLine(GameState& g, const RecordLine& line);
void LoadRecordLine(GameState& g, Ui& ui, const RecordLine& line);

// "下一步" on the line: its next move by the colour the tree gives it (out of turn too), then
// the setup and player of the nodes it reaches. Nothing at the end or when the move cannot be
// played.
// Without `ui`, true when the record position went on, and `change` receives what its stone
// did (nothing for a pass).
bool StepForwardOnLine(GameState& g, const RecordLine& line, MoveChange* change = nullptr);
void StepForwardOnLine(GameState& g, Ui& ui, const RecordLine& line);

// "上一步" on the line; a plain line steps back as the board's record does.
void StepBackOnLine(GameState& g, Ui& ui, const RecordLine& line);

// The board at record position k of the line, rebuilt from the start without sound.
void ReplayLineTo(GameState& g, const RecordLine& line, int k);
void ReplayLineTo(GameState& g, Ui& ui, const RecordLine& line, int k);

// "回归棋谱" on the line: back to the branch point the review left it at.
void ReturnToLine(GameState& g, Ui& ui, const RecordLine& line);

// "悔棋" with the board's own moves after the line's first BranchPosition: as TakeBack does,
// and on a line that is not plain each move taken back exactly, whatever its colour, with the
// setup where the line has it (the line replayed to the branch point, the own moves after it).
void TakeBackOnLine(GameState& g, Ui& ui, const RecordLine& line);

// Home and End on the line.
void StepToLineStart(GameState& g, Ui& ui, const RecordLine& line);
void StepToLineEnd(GameState& g, Ui& ui, const RecordLine& line);

// Makes the line at the board's record position go on with `child` of the node there, and
// the board's record list follow: the board stays as it is.
void ChooseVariation(GameState& g, RecordLine& line, NodeId child);

// ChooseVariation with the board following it: when the nodes shown at the position set
// stones up, before or after (a variation that begins with AB/AW/AE), the position is rebuilt
// with the setup of the line now followed. Returns whether it was.
bool ChooseVariationOnBoard(GameState& g, Ui& ui, RecordLine& line, NodeId child);

// To `node` of the tree, silently: the line runs through it and the board stands at its move
// (the moves on the path from the root to it). From the board's record position on the line,
// the line is stepped back to where the node's path leaves it (a plain line only) and on
// along the new line; else, or when that is longer, rebuilt from the start. Precondition: `node` is
// in the tree.
void GoToNodeOnLine(GameState& g, Ui& ui, RecordLine& line, NodeId node);

}  // namespace weiqi
