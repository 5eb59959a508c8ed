// The board's cells (up to 361, as many as its points) as one widget. Each cell keeps its own
// pixels, as a cell widget did; the board paints the cells a repaint exposes. One widget rather
// than 361: the toolkit's cost of every paint grows with the widgets beside the one painted, and
// start-up would create, show and paint each.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "view/canvas.h"

namespace weiqi {

class BoardView;

// One cell of the board, `Pic(index)`: what is drawn on it and where it lies, in the
// coordinates of the board's parent.
class BoardCell final : public Drawing {
 public:
  // A cell keeps its drawing calls, as a cell widget does.
  BoardCell(BoardView& board, int index) : Drawing(true), board_(board), index_(index) {}

  int index() const { return index_; }
  QRect geometry() const { return geometry_; }
  QRect rect() const { return QRect(QPoint(), geometry_.size()); }
  QSize size() const { return geometry_.size(); }
  int width() const { return geometry_.width(); }
  int height() const { return geometry_.height(); }
  // Shown while the board is.
  bool isVisible() const;

 protected:
  QSize HostSize() const override { return geometry_.size(); }
  qreal HostRatio() const override;
  QColor HostBackground() const override;
  void HostUpdate(const QRect& area) override;

 private:
  friend class BoardView;
  BoardView& board_;
  int index_;
  QRect geometry_;
};

class BoardView final : public QWidget {
  Q_OBJECT

 public:
  explicit BoardView(QWidget* parent);
  ~BoardView() override;

  // index 1..361; nullptr for any other.
  BoardCell* cell(int index) const;
  // Puts cell `index` at `place` (the parent's coordinates); an empty `place` takes the cell
  // off the board (a board of fewer points). The board then covers its cells (FitToCells),
  // and only they: the coordinates around them stay the window's.
  void PlaceCell(int index, const QRect& place);
  void FitToCells();
  // The cell under `point` (the board's coordinates), 0 for none.
  int IndexAt(QPoint point) const;
  // The centre of cell `index`, in the board's coordinates: where a press on it lands.
  QPointF CellCentre(int index) const;
  // The cells a paint of `region` (the board's coordinates) draws, by index.
  std::vector<int> CellsIn(const QRegion& region) const;
  // The keyboard's cursor, a frame drawn over cell `index` (0: none) above what the cell shows.
  void SetKeyCursor(int index);
  int keyCursor() const { return keyCursor_; }

 signals:
  void pressed(int index, Qt::MouseButton button);
  void moved(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  // Mouse tracking is on, so moves come without a button held.
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  friend class BoardCell;
  // The cell's rectangle in the board's coordinates.
  QRect Local(const BoardCell& c) const { return local_[static_cast<std::size_t>(c.index_)]; }
  template <typename F>
  void ForCellsIn(const QRegion& region, F&& f) const;

  std::array<std::unique_ptr<BoardCell>, 362> cells_;  // 1..361
  std::array<QRect, 362> local_{};                     // their rectangles, as FitToCells left them
  std::size_t end_ = 362;  // one past the last cell placed on the board, as FitToCells found
  int keyCursor_ = 0;
};

}  // namespace weiqi
