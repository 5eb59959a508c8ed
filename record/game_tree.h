// A game record as a tree of SGF nodes: every node's properties in the file's order, their
// values as written (escapes kept), and each node's children, the first of them the main line.
// The texts live in one buffer owned by the tree, the file's own text at first, so reading a
// record copies no value; an edited property is appended to that buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"

namespace weiqi {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

// The move of a node as its B[] or W[] says: `colour` kBlack or kWhite, kEmpty for a node
// without a move; (0, 0) is a pass.
struct TreeMove {
  int16 colour = kEmpty;
  int16 col = 0;
  int16 row = 0;
  bool IsMove() const { return colour != kEmpty; }
  bool operator==(const TreeMove&) const = default;
};

class GameTree {
 public:
  // A root without properties.
  GameTree();
  // A root without properties whose buffer starts as `text`; the reader points the values
  // it adds into that text.
  explicit GameTree(std::string text);

  static constexpr NodeId Root() { return 0; }
  // The board's lines a side, as the root's SZ gives it (ValidBoardSize), else the default.
  // Every point of the tree lies on that board.
  int Size() const { return size_; }
  // Precondition: ValidBoardSize(size), and every point of the tree on that board.
  void SetSize(int size) { size_ = static_cast<int16>(size); }
  // The buffer the values live in: the file's text as read, then what edits added.
  std::string_view Buffer() const { return text_; }

  // Every node reachable from the root, the root included.
  std::size_t NodeCount() const { return live_; }

  NodeId Parent(NodeId n) const { return nodes_[n].parent; }
  NodeId FirstChild(NodeId n) const { return nodes_[n].firstChild; }
  NodeId NextSibling(NodeId n) const { return nodes_[n].nextSibling; }
  std::size_t ChildCount(NodeId n) const;
  std::vector<NodeId> Children(NodeId n) const;
  // The place of `n` among its parent's children, 0 for the first (and for the root).
  std::size_t ChildIndex(NodeId n) const;
  const TreeMove& Move(NodeId n) const { return nodes_[n].move; }
  // True when `n` sets stones up (AB, AW, AE) or names the player to move (PL): known without
  // a look at its properties.
  bool SetsUp(NodeId n) const { return nodes_[n].setsUp; }

  // The properties of a node, in order; a value is the text between its brackets.
  std::size_t PropertyCount(NodeId n) const { return nodes_[n].propCount; }
  std::string_view PropertyName(NodeId n, std::size_t i) const {
    return View(props_[nodes_[n].firstProp + i].name);
  }
  std::size_t ValueCount(NodeId n, std::size_t i) const {
    return props_[nodes_[n].firstProp + i].valueCount;
  }
  std::string_view Value(NodeId n, std::size_t i, std::size_t v) const {
    return View(values_[props_[nodes_[n].firstProp + i].firstValue + v]);
  }
  // Where value v of property i starts in the buffer: its offset in the file as read.
  std::size_t ValueOffset(NodeId n, std::size_t i, std::size_t v) const {
    return values_[props_[nodes_[n].firstProp + i].firstValue + v].begin;
  }
  // The index of property `name` of `n`, if it has one.
  std::optional<std::size_t> FindProperty(NodeId n, std::string_view name) const;
  // The first value of property `name` as text (escapes removed, soft line breaks joined);
  // empty when there is none.
  std::string Text(NodeId n, std::string_view name) const;
  std::string Comment(NodeId n) const { return Text(n, "C"); }

  // Sets property `name` of `n` to `values`, written as they stand (escapes included): in its
  // place when `n` has it, else after its other properties. No values removes it. A move
  // property (B, W) must hold a point of the board or a pass.
  void SetProperty(NodeId n, std::string_view name, const std::vector<std::string>& values);
  // Sets a text property (a comment C, a name PB, …) to `text`, escaped; empty removes it.
  void SetText(NodeId n, std::string_view name, std::string_view text);
  void SetComment(NodeId n, std::string_view text) { SetText(n, "C", text); }

  // A new last child of `parent` without properties.
  NodeId AddChild(NodeId parent);
  // The child of `parent` that plays `move` (with B[] or W[]): an existing one with the same
  // move, else a new last child.
  NodeId AddMove(NodeId parent, TreeMove move);
  // Follows or adds `moves` one after the other from `parent`, as AddMove does; returns the
  // node of the last move (`parent` when `moves` is empty).
  NodeId AddVariation(NodeId parent, std::span<const TreeMove> moves);
  // Moves the move of `n` (its B or W) into a new node that takes the children of `n` and
  // becomes its only child, so that a variation can start before that move; returns the new
  // node. Precondition: `n` holds a move.
  NodeId SplitMove(NodeId n);
  // Takes `n` and everything below it out of the tree. Precondition: `n` is not the root.
  void Delete(NodeId n);
  // Makes `n` and each of its ancestors the first child of its parent: the line through `n`
  // becomes the main line.
  void MakeMainLine(NodeId n);

  // The nodes from the root to `n`, both included.
  std::vector<NodeId> PathTo(NodeId n) const;
  // The number of edges from the root to `n`.
  std::size_t Depth(NodeId n) const;
  // The last node reached from `n` by first children.
  NodeId LineEnd(NodeId n) const;
  // The leaves in depth-first order, the main line's first: leaf k - 1 ends line k.
  std::vector<NodeId> Leaves() const;
  std::size_t LineCount() const;

  // The same size and nodes with the same properties and values in the same order.
  bool operator==(const GameTree& other) const;

  // Changes with every change of the tree's shape (a node added, deleted or moved; not its
  // properties) and differs between trees made apart, a copy sharing it until either changes:
  // what is worked out from the shape holds while the stamp stays.
  std::uint64_t Stamp() const { return stamp_; }
  // Changes with every change of the tree, its properties included, and differs between trees
  // made apart: what is worked out from the whole tree (its SGF text) holds while it stays.
  std::uint64_t Revision() const { return revision_; }

 private:
  struct Span {
    std::uint32_t begin = 0;
    std::uint32_t size = 0;
  };
  struct Prop {
    Span name;
    std::uint32_t firstValue = 0;
    std::uint32_t valueCount = 0;
  };
  struct Node {
    NodeId parent = kNoNode;
    NodeId firstChild = kNoNode;
    NodeId lastChild = kNoNode;
    NodeId nextSibling = kNoNode;
    std::uint32_t firstProp = 0;
    std::uint32_t propCount = 0;
    TreeMove move;
    bool setsUp = false;
  };
  friend class SgfTreeBuilder;

  std::string_view View(Span s) const { return std::string_view(text_.data() + s.begin, s.size); }
  Span Append(std::string_view s);
  NodeId NewNode(NodeId parent);
  void Unlink(NodeId n);
  // The move and setsUp of `n` as its properties now say.
  void UpdateMove(NodeId n);
  void Touch();

  std::string text_;
  std::vector<Node> nodes_;
  std::vector<Prop> props_;
  std::vector<Span> values_;
  std::size_t live_ = 1;
  int16 size_ = kDefaultBoardSize;
  std::uint64_t stamp_ = 0;
  std::uint64_t revision_ = 0;
};

// A value with the SGF escapes removed: "\" keeps the next byte, "\" before a line break
// joins the lines.
std::string UnescapeSgf(std::string_view raw);
// `text` as an SGF text value: "\" and "]" escaped.
std::string EscapeSgf(std::string_view text);

// Reads a point "xy" of a board of `size` lines as (column, row), both 1..size.
inline std::optional<std::pair<int16, int16>> ParseSgfPoint(std::string_view v,
                                                            int size = kMaxBoardSize) {
  const char last = static_cast<char>('a' + size - 1);
  if (v.size() != 2 || v[0] < 'a' || v[0] > last || v[1] < 'a' || v[1] > last) return {};
  return std::pair<int16, int16>{static_cast<int16>(v[0] - 'a' + 1),
                                 static_cast<int16>(v[1] - 'a' + 1)};
}
// The points of a setup value list (AB, AW, AE): single points and "xy:xy" rectangles.
// Precondition: the values were accepted by the reader (each a point or a rectangle).
std::vector<std::pair<int16, int16>> SetupPoints(const GameTree& tree, NodeId n,
                                                 std::size_t property);

}  // namespace weiqi
