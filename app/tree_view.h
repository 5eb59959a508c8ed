// The record's tree as Go editors draw it: a grid with the moves going down, one row a move,
// the main line in the first column and each variation in a column to the right of the line
// it leaves. The current node is highlighted and kept in sight; a click on a node chooses it.
// Only the rows and columns in sight are drawn, from a layout worked out once per tree.
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <vector>

#include "record/game_tree.h"
#include "record/record_line.h"

namespace weiqi {

// Where each node of a tree stands: row = its depth, column as described above. Laid out by
// one walk over the tree in depth-first order, without recursion: a node goes straight below
// its parent where that is free, else to the first free column right of it, and the row of the
// parent is kept free up to there for the line that joins them, so no two joins cross.
class TreeLayout {
 public:
  TreeLayout() = default;
  explicit TreeLayout(const GameTree& tree);

  struct Cell {
    std::int32_t row = -1, column = -1;  // -1: not in the tree
  };
  Cell At(NodeId n) const { return n < cells_.size() ? cells_[n] : Cell{}; }
  int Rows() const { return static_cast<int>(rowStart_.size()) - 1; }
  int Columns() const { return columns_; }
  // The nodes of `row` from left to right. Precondition: 0 <= row < Rows().
  const NodeId* RowBegin(int row) const { return byRow_.data() + rowStart_[Index(row)]; }
  const NodeId* RowEnd(int row) const { return byRow_.data() + rowStart_[Index(row) + 1]; }
  // The node at (row, column), kNoNode for none.
  NodeId NodeAt(int row, int column) const;
  // True when some node has more than one child.
  bool Branches() const { return branches_; }

 private:
  static std::size_t Index(int row) { return static_cast<std::size_t>(row); }

  std::vector<Cell> cells_;  // by node id
  std::vector<NodeId> byRow_;
  std::vector<std::uint32_t> rowStart_{0};
  int columns_ = 0;
  bool branches_ = false;
};

class TreeView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TreeView(QWidget* parent = nullptr);

  // Shows the tree of `line` (null: nothing) with `current` highlighted (kNoNode for none) and
  // the line the review follows drawn stronger; a new current node is scrolled into sight.
  // The tree is laid out again only when it changed. `line` must outlive the view or the next
  // call.
  void Show(const RecordLine* line, NodeId current);
  // True when there is a tree with variations to show.
  bool HasTree() const { return line_ && layout_.Branches(); }
  NodeId current() const { return current_; }
  const TreeLayout& layout() const { return layout_; }
  // The node's square in the viewport's coordinates, as the view is scrolled now.
  QRect NodeRect(NodeId n) const;
  int CellSize() const { return cell_; }

 signals:
  // A click on a node.
  void NodeChosen(NodeId node);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A row and a column are as tall as the font: the tree grows with the zoom's text.
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void LayOut();
  void UpdateScrollBars();
  void ScrollTo(NodeId n);
  // The pictures of a black move, a white one, a node without a move, a comment's dot and the
  // current node's ring (kRingMargin pixels wider on each side), drawn once for the cell size.
  void MakeMarks();
  static constexpr int kRingMargin = 2;
  // The current node's ring with what its pen covers beyond the square.
  QRect RingRect(NodeId n) const;

  // What the pixels shown were painted from, besides the node reached.
  struct PaintedState {
    const RecordLine* line = nullptr;
    std::uint64_t revision = 0;
    std::size_t lineSize = 0;
    NodeId lineEnd = kNoNode;
    bool operator==(const PaintedState&) const = default;
  };
  PaintedState painted_;

  const RecordLine* line_ = nullptr;
  TreeLayout layout_;
  std::uint64_t stamp_ = 0;  // of the tree laid out
  NodeId current_ = kNoNode;
  int cell_ = 20;  // pixels a row and a column
  std::array<QPixmap, 5> marks_;
  qint64 marksPalette_ = 0;
};

}  // namespace weiqi
