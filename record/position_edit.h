// Editing a record as Go editors do: stones set up and taken away (AB, AW, AE), points marked
// (TR, SQ, CR, MA) and labelled (LB) at the node the board stands on, the annotations of a
// move (TE, BM, IT, DO) and of a position (GB, GW, DM, UC), a variation copied and pasted,
// and the record before each edit kept for undo and redo.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"
#include "record/game_tree.h"
#include "record/record_line.h"

namespace weiqi {

enum class EditTool : int16 {
  Black,     // a black stone put down, or taken away where one stands
  White,     // the same for white
  Erase,     // the stone there taken away
  Triangle,  // TR, or taken off where the point has it
  Square,    // SQ
  Circle,    // CR
  Cross,     // MA
  Letter,    // LB: the first letter A, B, … the node does not use yet
  Number,    // LB: the smallest number 1, 2, … it does not use yet
};

// The node stones set up at record position k go to: NodeAt(k) when it holds no move, else
// kNoNode (a setup node of its own is to follow it).
NodeId SetupNodeAt(const RecordLine& line, int k);

// Edits (col, row) with `tool` at the board's record position k = g.RecordPosition, the
// board standing on the line there. Stones go to NodeAt(k), or to a new last child of it
// that the line then follows when NodeAt(k) holds a move; marks and labels to NodeAt(k), a
// mark or label of the point shown at k taken off first. The board is rebuilt to show the
// result when stones changed; at the start of a record whose root plays the first move, that
// move goes to a node of its own first. Returns false, changing nothing, for an edit that
// changes nothing (taking away from an empty point).
bool EditPoint(GameState& g, Ui& ui, RecordLine& line, EditTool tool, int16 col, int16 row);

enum class MoveAnnotation : int16 { None, Good, Bad, Interesting, Doubtful };  // TE BM IT DO
enum class PositionAnnotation : int16 { None, GoodForBlack, GoodForWhite, Even, Unclear };
// GB GW DM UC

// The annotation the node's properties give (the first when several do).
MoveAnnotation MoveAnnotationOf(const GameTree& tree, NodeId n);
PositionAnnotation PositionAnnotationOf(const GameTree& tree, NodeId n);
// Sets the node's annotation of that kind, the others of the kind taken off: TE[1], BM[1],
// IT[], DO[]; GB[1], GW[1], DM[1], UC[1]. None takes them all off.
void SetMoveAnnotation(GameTree& tree, NodeId n, MoveAnnotation a);
void SetPositionAnnotation(GameTree& tree, NodeId n, PositionAnnotation a);

// The node a move annotation at record position k belongs to: the node of move k; kNoNode at
// position 0.
NodeId MoveNodeAt(const RecordLine& line, int k);

// `from` and everything below it as a tree of its own whose root holds the properties of
// `from`.
GameTree CopyVariation(const GameTree& tree, NodeId from);
// `piece` (as CopyVariation makes it) as a new last child of `parent`, with all below it;
// returns that child.
NodeId PasteVariation(GameTree& tree, NodeId parent, const GameTree& piece);

// The moves from the root to `n`, both included: the record position that shows it.
int MovesTo(const GameTree& tree, NodeId n);

// The record before each edit, for undo, and after each edit undone, for redo. A new edit
// forgets what could be redone. Each state is a whole tree: the oldest go first once there
// are kLimit of them or they take more than kBudget bytes, so that the edits of a record of
// 100,000 nodes do not hold gigabytes.
class EditHistory {
 public:
  struct State {
    GameTree tree;
    NodeId node = GameTree::Root();  // the node the board stood on
    int position = 0;                // and its record position there
  };
  static constexpr std::size_t kLimit = 200;
  static constexpr std::size_t kBudget = std::size_t{64} << 20;
  // About the bytes a state holds.
  static std::size_t Size(const State& s);

  void Done(State before);
  // `now` becomes the state to go back to (or forward to), and is kept for the other way;
  // false, leaving it, when there is none.
  bool Undo(State& now);
  bool Redo(State& now);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  void Clear();

 private:
  void Trim();

  std::vector<State> undo_, redo_;
};

}  // namespace weiqi
