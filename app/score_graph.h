// Black's win rate through the line followed, from whatever analysed it (a review, the live
// analysis, a record from another program), beside the record's tree: the 50 % line, the
// win rate (or Black's lead) move by move, a review's mistakes as red marks, the move shown
// as a vertical line; a click goes to the move under it.
#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QWidget>
#include <optional>
#include <vector>

#include "record/analysis_values.h"

namespace weiqi {

class ScoreGraph final : public QWidget {
  Q_OBJECT

 public:
  explicit ScoreGraph(QWidget* parent);

  // The values of the line (entry k for position k), the mistakes' move numbers and the
  // position shown; `lead` draws Black's score lead rather than the win rate, as a line
  // with leads and no win rate is drawn anyway.
  void Show(LineAnalysis values, std::vector<int> mistakes, int current, bool lead = false);
  // Only the move shown changed: what Show would do then, without handing the values over
  // again (a step in a long record copies and compares nothing).
  void ShowCurrent(int current);
  // Something to draw: a win rate or a lead at some position.
  bool HasValues() const { return hasValues_; }
  const LineAnalysis& values() const { return values_; }
  int current() const { return current_; }
  // Black's lead is drawn, not the win rate.
  bool DrawsLead() const { return lead_; }

  // Where position k's value is drawn in the widget; nothing where it has none.
  std::optional<QPointF> PointOf(int k) const;
  // The position under x.
  int PositionAt(double x) const;
  // The curve as drawn: the points of the positions with a value, left to right, of each
  // column of device pixels its first, highest, lowest and last only.
  QPolygonF Line() const;

  QSize sizeHint() const override;

 signals:
  void PositionChosen(int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  double XOf(int k) const;
  QRectF Plot() const;
  const std::vector<std::optional<float>>& Shown() const;

  LineAnalysis values_;
  std::vector<int> mistakes_;
  int current_ = 0;
  bool leadAsked_ = false;
  bool lead_ = false;  // what is drawn
  bool hasValues_ = false;
  float leadScale_ = 10;  // points at the top and bottom edges
};

}  // namespace weiqi
