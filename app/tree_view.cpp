#include "app/tree_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace weiqi {

TreeLayout::TreeLayout(const GameTree& tree) {
  std::vector<std::int32_t> nextFree;  // by row: the first column still free there
  std::vector<NodeId> order;           // as placed: in each row from left to right
  order.reserve(tree.NodeCount());
  std::vector<NodeId> stack{GameTree::Root()};
  std::vector<NodeId> children;
  while (!stack.empty()) {
    const NodeId n = stack.back();
    stack.pop_back();
    const NodeId parent = tree.Parent(n);
    // The root gets an imagined parent at row -1, column 0, which puts it at row 0, column 0.
    const Cell above = parent == kNoNode ? Cell{-1, 0} : cells_[parent];
    const auto row = static_cast<std::size_t>(above.row + 1);
    // One new entry is enough, because a parent is placed before its children and so depth grows
    // by one row at a time.
    if (nextFree.size() == row) nextFree.push_back(0);  // a row deeper than any before
    // With the parent in column 1 and column 4 the first free one, the node goes to column 4, and
    // the parent's row is then taken up to column 3.
    const std::int32_t column = std::max(above.column, nextFree[row]);
    nextFree[row] = column + 1;
    // The join runs along the parent's row to the column before this one.
    if (row > 0 && column > above.column) nextFree[row - 1] = std::max(nextFree[row - 1], column);
    // Ids need not arrive in order, so the table grows on demand, and ids skipped over keep row
    // -1.
    if (n >= cells_.size()) cells_.resize(static_cast<std::size_t>(n) + 1);
    cells_[n] = {static_cast<std::int32_t>(row), column};
    columns_ = std::max(columns_, static_cast<int>(column) + 1);
    order.push_back(n);
    children.clear();
    for (NodeId c = tree.FirstChild(n); c != kNoNode; c = tree.NextSibling(c))
      children.push_back(c);
    if (children.size() > 1) branches_ = true;
    // Pushed in reverse, the first child is popped next and its whole subtree is placed before its
    // siblings, which keeps it nearest the left.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  // A counting sort by row: counts go in one place late, so the running sum turns them into start
  // indices. Rows of 1, 2 and 1 nodes give 0, 1, 3, 4, the last being the total.
  rowStart_.assign(nextFree.size() + 1, 0);
  for (const NodeId n : order) ++rowStart_[static_cast<std::size_t>(cells_[n].row) + 1];
  for (std::size_t r = 1; r < rowStart_.size(); ++r) rowStart_[r] += rowStart_[r - 1];
  byRow_.resize(order.size());
  // Filling in placement order leaves the columns in each row ascending, which the binary searches
  // here and in painting depend on.
  std::vector<std::uint32_t> fill(rowStart_.begin(), rowStart_.end() - 1);
  for (const NodeId n : order) byRow_[fill[static_cast<std::size_t>(cells_[n].row)]++] = n;
}

NodeId TreeLayout::NodeAt(int row, int column) const {
  if (row < 0 || row >= Rows()) return kNoNode;
  const NodeId* end = RowEnd(row);
  // The search stops at the first node at or right of the column, so a gap in the row has to be
  // told from a hit.
  const NodeId* it = std::lower_bound(RowBegin(row), end, column,
                                      [&](NodeId n, int c) { return cells_[n].column < c; });
  return it != end && cells_[*it].column == column ? *it : kNoNode;
}

TreeView::TreeView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::NoFocus);  // the arrow keys keep stepping through the record
  setFrameShape(QFrame::NoFrame);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);  // it fills what it paints
  cell_ = std::max(16, fontMetrics().height() * 5 / 4 + 1);
  horizontalScrollBar()->setSingleStep(cell_);
  verticalScrollBar()->setSingleStep(cell_);
}

void TreeView::Show(const RecordLine* line, NodeId current) {
  line_ = line;
  if (!line_) {
    layout_ = TreeLayout();
    stamp_ = 0;
    current_ = kNoNode;
    painted_ = {};
    UpdateScrollBars();
    viewport()->update();
    return;
  }
  if (line_->tree().Stamp() != stamp_) LayOut();
  // The same tree, properties included, and the same line followed (a line is known by its
  // last node): a step moves the ring only, and the rows it scrolls into sight.
  const PaintedState painted{line_, line_->tree().Revision(), line_->nodes().size(),
                             line_->nodes().empty() ? kNoNode : line_->nodes().back()};
  const bool whole = painted != painted_;
  painted_ = painted;
  const NodeId before = current_;
  if (current != current_) {
    current_ = current;
    ScrollTo(current_);
  }
  if (whole) {
    viewport()->update();
  } else if (before != current_) {
    viewport()->update(RingRect(before));
    viewport()->update(RingRect(current_));
  }
}

QRect TreeView::RingRect(NodeId n) const {
  const QRect r = NodeRect(n);
  return r.isNull() ? r : r.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin);
}

void TreeView::scrollContentsBy(int dx, int dy) {
  // What stays in sight keeps its pixels; only the strip scrolled in is painted.
  viewport()->scroll(dx, dy);
}

void TreeView::LayOut() {
  layout_ = TreeLayout(line_->tree());
  stamp_ = line_->tree().Stamp();
  UpdateScrollBars();
}

void TreeView::UpdateScrollBars() {
  const QSize page = viewport()->size();
  // 30 columns of 20 pixels in a viewport 400 wide scroll from 0 to 200; a tree that fits gets 0.
  horizontalScrollBar()->setRange(0, std::max(0, layout_.Columns() * cell_ - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, layout_.Rows() * cell_ - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

void TreeView::ScrollTo(NodeId n) {
  const TreeLayout::Cell at = layout_.At(n);
  if (at.row < 0) return;
  // A row or column of what lies around it stays in sight too. A node that would leave that
  // is brought to the middle, so that stepping on scrolls once in half a page, not each step.
  const auto follow = [this](QScrollBar* bar, int from, int page) {
    const int margin = page >= 3 * cell_ ? cell_ : 0;
    if (from - margin < bar->value() || from + cell_ + margin > bar->value() + page)
      bar->setValue(from + cell_ / 2 - page / 2);
  };
  follow(verticalScrollBar(), at.row * cell_, viewport()->height());
  follow(horizontalScrollBar(), at.column * cell_, viewport()->width());
}

QRect TreeView::NodeRect(NodeId n) const {
  const TreeLayout::Cell at = layout_.At(n);
  if (at.row < 0) return {};
  return QRect(at.column * cell_ - horizontalScrollBar()->value(),
               at.row * cell_ - verticalScrollBar()->value(), cell_, cell_);
}

void TreeView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Ranges come first, since the bars clamp the value that ScrollTo sets.
  UpdateScrollBars();
  ScrollTo(current_);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
  if (!line_ || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint() +
                    QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  // Integer division rounds towards zero, so -5 / 20 would otherwise pick row or column 0.
  if (at.x() < 0 || at.y() < 0) return;
  const NodeId n = layout_.NodeAt(at.y() / cell_, at.x() / cell_);
  if (n != kNoNode) emit NodeChosen(n);
}

void TreeView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  const int cell = std::max(16, fontMetrics().height() * 5 / 4 + 1);
  if (cell == cell_) return;
  cell_ = cell;
  horizontalScrollBar()->setSingleStep(cell_);
  verticalScrollBar()->setSingleStep(cell_);
  UpdateScrollBars();
  viewport()->update();
}

void TreeView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  const QRect area = event->rect();
  p.fillRect(area, palette().base());
  if (!line_) return;
  if (line_->tree().Stamp() != stamp_) {  // edited since it was shown
    LayOut();
    viewport()->update();
  }
  const GameTree& tree = line_->tree();
  const std::vector<NodeId>& followed = line_->nodes();
  const auto onLine = [&](NodeId n) {
    const auto row = static_cast<std::size_t>(layout_.At(n).row);
    return row < followed.size() && followed[row] == n;
  };
  const int s = cell_;
  const int dx = horizontalScrollBar()->value(), dy = verticalScrollBar()->value();
  // Only the rows and columns of the area asked for, and those whose ring reaches into it.
  const int rows = layout_.Rows();
  const QRect cells = area.adjusted(-kRingMargin, -kRingMargin, kRingMargin, kRingMargin);
  const int r0 = std::max(0, (dy + cells.top()) / s);
  const int r1 = std::min(rows - 1, (dy + cells.bottom()) / s);
  const int c0 = std::max(0, (dx + cells.left()) / s), c1 = (dx + cells.right()) / s;
  const auto centre = [&](int row, int column) {
    return QPointF(column * s + s / 2.0 - dx, row * s + s / 2.0 - dy);
  };
  const auto firstFrom = [&](int row, int column) {
    return std::lower_bound(layout_.RowBegin(row), layout_.RowEnd(row), column,
                            [&](NodeId n, int c) { return layout_.At(n).column < c; });
  };

  // The joins into the rows in sight and the one below: in each row they lie side by side,
  // so those from the first column in sight up to one past the last cover what shows. Only
  // the slanted ones are smoothed: that is most of what painting costs.
  const QPen join(palette().color(QPalette::Mid), 1);
  const QPen followedJoin(palette().color(QPalette::Text), 2);
  for (int row = std::max(1, r0); row <= std::min(rows - 1, r1 + 1); ++row) {
    for (const NodeId* it = firstFrom(row, c0 - 1); it != layout_.RowEnd(row); ++it) {
      const TreeLayout::Cell at = layout_.At(*it);
      const TreeLayout::Cell from = layout_.At(tree.Parent(*it));
      p.setPen(onLine(*it) ? followedJoin : join);
      if (at.column == from.column) {
        p.drawLine(centre(from.row, from.column), centre(at.row, at.column));
      } else {
        const QPointF bend = centre(from.row, at.column - 1);
        if (at.column - 1 > from.column) p.drawLine(centre(from.row, from.column), bend);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawLine(bend, centre(at.row, at.column));
        p.setRenderHint(QPainter::Antialiasing, false);
      }
      if (at.column > c1 + 1) break;
    }
  }

  MakeMarks();
  for (int row = r0; row <= r1; ++row) {
    for (const NodeId* it = firstFrom(row, c0); it != layout_.RowEnd(row); ++it) {
      const TreeLayout::Cell at = layout_.At(*it);
      if (at.column > c1) break;
      const QPoint corner(at.column * s - dx, at.row * s - dy);
      const TreeMove& m = tree.Move(*it);
      p.drawPixmap(corner, marks_[!m.IsMove() ? 2 : m.colour == kBlack ? 0 : 1]);
      if (tree.FindProperty(*it, "C")) p.drawPixmap(corner, marks_[3]);
    }
  }

  // The current node: a ring around it.
  if (const TreeLayout::Cell at = layout_.At(current_); at.row >= r0 && at.row <= r1)
    p.drawPixmap(QPoint(at.column * s - dx - kRingMargin, at.row * s - dy - kRingMargin),
                 marks_[4]);
}

void TreeView::MakeMarks() {
  const qreal ratio = devicePixelRatioF();
  if (!marks_[0].isNull() && marks_[0].devicePixelRatio() == ratio &&
      marks_[0].width() == qRound(cell_ * ratio) && marksPalette_ == palette().cacheKey())
    return;
  marksPalette_ = palette().cacheKey();
  const int s = cell_;
  const qreal radius = s * 0.36;
  const QPointF c(s / 2.0, s / 2.0);
  const QColor dark = palette().color(QPalette::Text);
  for (int i = 0; i < 5; ++i) {
    // The ring's pen reaches beyond the square: its picture has a margin.
    const int margin = i == 4 ? kRingMargin : 0;
    QPixmap mark(qRound((s + 2 * margin) * ratio), qRound((s + 2 * margin) * ratio));
    mark.setDevicePixelRatio(ratio);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(margin, margin);
    p.setPen(QPen(dark, 1));
    switch (i) {
      case 0:  // a black move
      case 1:  // a white one
        p.setBrush(i == 0 ? QColor(Qt::black) : QColor(Qt::white));
        p.drawEllipse(c, radius, radius);
        break;
      case 2:  // setup, a comment or the root: no stone, a small square
        p.setBrush(palette().color(QPalette::Mid));
        p.drawRect(QRectF(c.x() - radius / 2, c.y() - radius / 2, radius, radius));
        break;
      case 3:  // a node with a comment: a dot at its corner
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x70, 0xD0));
        p.drawEllipse(QPointF(c.x() + radius, c.y() - radius), s * 0.12, s * 0.12);
        break;
      default:  // the ring around the current node
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, s * 0.47, s * 0.47);
    }
    marks_[static_cast<std::size_t>(i)] = mark;
  }
}

}  // namespace weiqi
