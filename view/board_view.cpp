/*
 * Routes painting and mouse input between one widget and the cells it holds. PlaceCell records
 * rectangles in the parent's coordinates; FitToCells has to follow, since it derives local_ and
 * end_, which painting, hit tests and repaint requests read. A cell asks for a repaint through
 * HostUpdate, and the paint event that results calls PaintOn for the exposed cells.
 */
#include "view/board_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <bitset>

namespace weiqi {

bool BoardCell::isVisible() const { return board_.isVisible(); }

qreal BoardCell::HostRatio() const { return board_.devicePixelRatioF(); }

QColor BoardCell::HostBackground() const { return board_.palette().color(board_.backgroundRole()); }

void BoardCell::HostUpdate(const QRect& area) {
  // The area comes in the cell's own coordinates. Clipping it to the cell spares the neighbours a
  // repaint, and a cell off the board asks for none.
  const QRect local = board_.Local(*this);
  board_.update(area.translated(local.topLeft()) & local);
}

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from the cells' images: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  for (int index = 1; index < static_cast<int>(cells_.size()); ++index)
    cells_[static_cast<std::size_t>(index)] = std::make_unique<BoardCell>(*this, index);
}

BoardView::~BoardView() = default;

BoardCell* BoardView::cell(int index) const {
  if (index < 1 || index >= static_cast<int>(cells_.size())) return nullptr;
  return cells_[static_cast<std::size_t>(index)].get();
}

void BoardView::PlaceCell(int index, const QRect& place) {
  BoardCell* c = cell(index);
  if (!c || c->geometry_ == place) return;
  // A cell that only moves keeps its image; a new size needs the pixels made again.
  const bool resized = c->geometry_.size() != place.size();
  c->geometry_ = place;
  if (resized && !place.isEmpty()) c->Resized();
}

void BoardView::FitToCells() {
  QRect all;
  // With no cell placed this stays 1, so the loops up to end_ do nothing.
  end_ = 1;
  for (std::size_t i = 1; i < cells_.size(); ++i)
    if (!cells_[i]->geometry_.isEmpty()) {
      all |= cells_[i]->geometry_;
      end_ = i + 1;
    }
  if (all != geometry()) setGeometry(all);
  // Relative to the union's corner: if all starts at (100, 40), a cell at (146, 40) gets (46, 0).
  for (std::size_t i = 1; i < cells_.size(); ++i)
    local_[i] =
        cells_[i]->geometry_.isEmpty() ? QRect() : cells_[i]->geometry_.translated(-all.topLeft());
  update();
}

int BoardView::IndexAt(QPoint point) const {
  for (std::size_t i = 1; i < end_; ++i)
    if (local_[i].contains(point)) return static_cast<int>(i);
  return 0;
}

QPointF BoardView::CellCentre(int index) const {
  const BoardCell* c = cell(index);
  return c ? QRectF(Local(*c)).center() : QPointF();
}

template <typename F>
void BoardView::ForCellsIn(const QRegion& region, F&& f) const {
  // A repaint is mostly a few cells' rectangles far apart: each rectangle against each cell
  // is cheaper than one region against every cell.
  std::bitset<362> seen;
  for (const QRect& r : region)
    for (std::size_t i = 1; i < end_; ++i)
      if (!seen[i] && local_[i].intersects(r)) {
        // A cell that reaches into two exposed rectangles is still handed over once.
        seen[i] = true;
        f(*cells_[i]);
      }
}

std::vector<int> BoardView::CellsIn(const QRegion& region) const {
  std::vector<int> cells;
  ForCellsIn(region, [&cells](const BoardCell& c) { cells.push_back(c.index()); });
  return cells;
}

void BoardView::paintEvent(QPaintEvent* e) {
  QPainter painter(this);
  const QRegion& region = e->region();
  ForCellsIn(region, [&](BoardCell& c) {
    const QRect local = Local(c);
    c.PaintOn(painter, region.intersected(local).translated(-local.topLeft()), local.topLeft());
  });
  if (keyCursor_ > 0) {
    // Two frames, dark outside and light inside, so it shows on either stone and the wood.
    const QRect r = local_[static_cast<std::size_t>(keyCursor_)];
    // A 46-pixel cell gives 46 / 12 = 3; the minimum holds cells under 24 pixels at 2.
    const int w = std::max(2, r.width() / 12);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 90, 200), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen straddles its path, so half its width inward keeps the frame inside the cell.
    painter.drawRect(QRectF(r).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
    painter.setPen(QPen(QColor(255, 255, 255), 1));
    // A one-pixel pen covers one pixel more than the rectangle's width and height, hence the extra
    // -1.
    painter.drawRect(r.adjusted(w, w, -w - 1, -w - 1));
  }
}

void BoardView::SetKeyCursor(int index) {
  if (index < 0 || index >= static_cast<int>(cells_.size())) index = 0;
  if (index == keyCursor_) return;
  if (keyCursor_ > 0) update(local_[static_cast<std::size_t>(keyCursor_)]);
  keyCursor_ = index;
  if (keyCursor_ > 0) update(local_[static_cast<std::size_t>(keyCursor_)]);
}

void BoardView::mousePressEvent(QMouseEvent* e) {
  // Index 0 is no cell and sends no signal, yet the event is accepted and goes no further.
  if (const int index = IndexAt(e->position().toPoint())) emit pressed(index, e->button());
  e->accept();
}

void BoardView::mouseMoveEvent(QMouseEvent* e) {
  if (const int index = IndexAt(e->position().toPoint())) emit moved(index);
  e->accept();
}

}  // namespace weiqi
