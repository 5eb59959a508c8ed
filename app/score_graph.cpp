/*
 * Draws a line's values as a curve and turns clicks on it into positions. Show stores the values
 * and derives from them which series is drawn, whether there is anything to draw and the lead's
 * scale; painting and clicking only read that state. Drawing and partial repaints place positions
 * through XOf, and PositionAt reverses it, so a click matches what is drawn.
 */
#include "app/score_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace weiqi {

ScoreGraph::ScoreGraph(QWidget* parent) : QWidget(parent) {
  // Qt doesn't clear the background before painting then, so paintEvent has to fill the widget
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  setToolTip(tr("黑方胜率：点一下到那一手"));
}

QSize ScoreGraph::sizeHint() const { return {200, 80}; }

void ScoreGraph::Show(LineAnalysis values, std::vector<int> mistakes, int current, bool lead) {
  if (values == values_ && mistakes == mistakes_ && current == current_ && lead == leadAsked_)
    return;
  // Compared before the moves below replace the stored values.
  const bool same = values == values_ && mistakes == mistakes_ && lead == leadAsked_;
  values_ = std::move(values);
  mistakes_ = std::move(mistakes);
  leadAsked_ = lead;
  // GNU Go's estimates are leads without win rates: a line that has only leads draws them.
  const auto any = [](const std::vector<std::optional<float>>& v) {
    return std::any_of(v.begin(), v.end(), [](const auto& x) { return x.has_value(); });
  };
  lead_ = lead || (!any(values_.winRate) && any(values_.scoreLead));
  // Only the current move changed: the two columns of its marks need painting.
  if (same && hasValues_) {
    // XOf gives the old mark's column too, since the values and the series drawn are unchanged. An
    // x of 57.6 repaints columns 55 to 59, room for the thin mark.
    const int old = std::exchange(current_, current);
    for (const int k : {old, current}) {
      const int x = static_cast<int>(XOf(k));
      update(QRect(x - 2, 0, 5, height()));
    }
    return;
  }
  current_ = current;
  setToolTip(lead_ ? tr("黑方领先的目数：点一下到那一手") : tr("黑方胜率：点一下到那一手"));
  const auto& shown = Shown();
  hasValues_ = std::any_of(shown.begin(), shown.end(), [](const auto& v) { return v.has_value(); });
  // The largest lead of either side, rounded up to a full ten and at least 10: 23.5 points for
  // White give 30.
  leadScale_ = 10;
  for (const auto& v : values_.scoreLead)
    if (v) leadScale_ = std::max(leadScale_, std::ceil(std::abs(*v) / 10) * 10);
  update();
}

void ScoreGraph::ShowCurrent(int current) {
  if (current == current_) return;
  const int old = std::exchange(current_, current);
  if (!hasValues_) {
    update();
    return;
  }
  for (const int k : {old, current}) {
    const int x = static_cast<int>(XOf(k));
    update(QRect(x - 2, 0, 5, height()));
  }
}

const std::vector<std::optional<float>>& ScoreGraph::Shown() const {
  return lead_ ? values_.scoreLead : values_.winRate;
}

QRectF ScoreGraph::Plot() const { return QRectF(rect()).adjusted(3, 3, -3, -3); }

double ScoreGraph::XOf(int k) const {
  const QRectF plot = Plot();
  // At least 1, so that an empty or one-entry line doesn't divide by zero. With 101 entries and a
  // plot 200 wide starting at 3, position 50 lies at 103.
  const int last = std::max<int>(1, static_cast<int>(Shown().size()) - 1);
  return plot.left() + plot.width() * std::clamp(k, 0, last) / last;
}

// In a plot from 3 down to 83, a win rate of 75 lies at 83 - 0.75 * 80 = 23; a lead of -5 on a
// scale of 10 lies a quarter of the way up, at 63.
std::optional<QPointF> ScoreGraph::PointOf(int k) const {
  const auto& shown = Shown();
  if (k < 0 || static_cast<std::size_t>(k) >= shown.size() || !shown[static_cast<std::size_t>(k)])
    return std::nullopt;
  const double v = *shown[static_cast<std::size_t>(k)];
  const QRectF plot = Plot();
  // Black up: 100 % (or the top of the lead's scale) at the top edge.
  const double up =
      lead_ ? std::clamp(v / leadScale_, -1.0, 1.0) * 0.5 + 0.5 : std::clamp(v, 0.0, 100.0) / 100;
  return QPointF(XOf(k), plot.bottom() - up * plot.height());
}

int ScoreGraph::PositionAt(double x) const {
  const QRectF plot = Plot();
  const int last = std::max<int>(1, static_cast<int>(Shown().size()) - 1);
  if (plot.width() <= 0) return 0;
  // Rounds to the nearest position. The bound is the real last index, not `last`, so a one-entry
  // line gives 0 even at its right edge.
  return std::clamp(static_cast<int>(std::lround((x - plot.left()) / plot.width() * last)), 0,
                    std::max(0, static_cast<int>(Shown().size()) - 1));
}

QPolygonF ScoreGraph::Line() const {
  // A long game has more points than the graph has pixels: of the points in one column of
  // pixels only the first, the highest, the lowest and the last are drawn, in their order,
  // which gives the same pixels at a cost that follows the width rather than the game.
  QPolygonF line;
  struct Column {
    int at;
    int first, top, bottom, last;  // positions
    QPointF topPoint, bottomPoint, lastPoint;
  };
  std::optional<Column> column;
  const double ratio = devicePixelRatioF();
  const auto flush = [&] {
    if (!column) return;
    // The column's first point is already in the line, and a position just added is skipped. With
    // first 10, bottom 11, top 12 and last 14, this adds 11, 12 and 14.
    int drawn = column->first;
    const auto add = [&](int k, QPointF point) {
      if (k == drawn) return;
      line << point;
      drawn = k;
    };
    if (column->top < column->bottom) {
      add(column->top, column->topPoint);
      add(column->bottom, column->bottomPoint);
    } else {
      add(column->bottom, column->bottomPoint);
      add(column->top, column->topPoint);
    }
    add(column->last, column->lastPoint);
  };
  const int count = static_cast<int>(Shown().size());
  for (int k = 0; k < count; ++k) {
    const auto point = PointOf(k);
    // A position without a value leaves no gap: the curve runs straight between its neighbours.
    if (!point) continue;
    const int at = static_cast<int>(std::floor(point->x() * ratio));
    if (!column || column->at != at) {
      flush();
      line << *point;
      column = Column{at, k, k, k, k, *point, *point, *point};
      continue;
    }
    column->last = k;
    column->lastPoint = *point;
    if (point->y() < column->topPoint.y()) column->top = k, column->topPoint = *point;
    if (point->y() > column->bottomPoint.y()) column->bottom = k, column->bottomPoint = *point;
  }
  // A column is flushed when the next one begins, so the last needs this call.
  flush();
  return line;
}

void ScoreGraph::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setClipRegion(event->region());
  p.fillRect(rect(), QColor(250, 250, 245));
  const QRectF plot = Plot();
  // The even line, and Black's side shaded below the curve as a peer's graphs shade it.
  p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
  p.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
  const QPolygonF line = Line();
  if (!line.isEmpty()) {
    QPolygonF fill = line;
    fill << QPointF(line.back().x(), plot.bottom()) << QPointF(line.front().x(), plot.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60, 60));
    p.drawPolygon(fill);
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 30, 30));
  for (const int move : mistakes_)
    if (const auto point = PointOf(move)) p.drawEllipse(*point, 2.5, 2.5);
  p.setPen(QPen(QColor(30, 90, 220), 1));
  const double x = XOf(current_);
  p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
}

void ScoreGraph::mousePressEvent(QMouseEvent* event) {
  // The base class ignores the press, which lets it go on to the parent.
  if (event->button() != Qt::LeftButton || !hasValues_) return QWidget::mousePressEvent(event);
  // The mark doesn't move here; it follows once Show or ShowCurrent is given the new position.
  emit PositionChosen(PositionAt(event->position().x()));
}

}  // namespace weiqi
