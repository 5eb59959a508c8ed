// What the window benchmarks share: a window shown and exposed on the offscreen platform, and
// the paint events a step delivers, counted. A step is timed up to the paint events the event
// loop delivers after it, as a user waits for them; a step that painted nothing is a figure
// of nothing and fails its benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>
#include <cstdint>

#include "view/board_view.h"
#include "view/canvas.h"

namespace weiqi::bench {

// Counts the paint events delivered to any widget, and apart the board cells they paint.
class PaintCounter final : public QObject {
 public:
  PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  std::int64_t paints() const { return paints_; }
  std::int64_t cellPaints() const { return cellPaints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints_;
      // A cell widget's paint, or the cells a paint of the board draws.
      if (qobject_cast<Pic*>(watched))
        ++cellPaints_;
      else if (auto* board = qobject_cast<BoardView*>(watched))
        cellPaints_ += static_cast<std::int64_t>(
            board->CellsIn(static_cast<QPaintEvent*>(e)->region()).size());
    }
    return false;
  }

 private:
  std::int64_t paints_ = 0, cellPaints_ = 0;
};

// What the event loop does once a handler has returned: the posted events, the repaints among
// them, until two passes in a row bring no further paint event (an event posted while a pass
// runs waits for the next one, and a repaint may be asked for by such an event).
inline void DeliverPaints(const PaintCounter& counter) {
  for (int pass = 0, quiet = 0; pass < 16 && quiet < 2; ++pass) {
    const std::int64_t before = counter.paints();
    QCoreApplication::processEvents();
    quiet = counter.paints() == before ? quiet + 1 : 0;
  }
}

// Shows `window` and waits until it is exposed and has had its first paint; false if that
// never comes.
inline bool ShowPainted(QWidget& window, const PaintCounter& counter) {
  const std::int64_t before = counter.paints();
  window.show();
  const QDeadlineTimer deadline(10'000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents();
    if (window.windowHandle() && window.windowHandle()->isExposed() && counter.paints() > before) {
      DeliverPaints(counter);
      return true;
    }
  }
  return false;
}

// The paint events of one benchmark's timed steps: Step() after each step, in the timed
// region; Settle() for what the untimed preparation left to paint. The figures come out as
// the counters "paints" and "cell_paints" per step; a step without a paint event fails the
// benchmark.
class PaintedSteps {
 public:
  explicit PaintedSteps(benchmark::State& state) : state_(state) {}
  PaintedSteps(const PaintedSteps&) = delete;
  PaintedSteps& operator=(const PaintedSteps&) = delete;
  ~PaintedSteps() {
    if (steps_ == 0) return;
    state_.counters["paints"] = static_cast<double>(paints_) / static_cast<double>(steps_);
    state_.counters["cell_paints"] = static_cast<double>(cellPaints_) / static_cast<double>(steps_);
    if (unpainted_ > 0) state_.SkipWithError("a step delivered no paint event");
  }

  const PaintCounter& counter() const { return counter_; }

  void Step() {
    const std::int64_t paints = counter_.paints(), cells = counter_.cellPaints();
    DeliverPaints(counter_);
    ++steps_;
    paints_ += counter_.paints() - paints;
    cellPaints_ += counter_.cellPaints() - cells;
    if (counter_.paints() == paints) ++unpainted_;
  }
  void Settle() { DeliverPaints(counter_); }

 private:
  benchmark::State& state_;
  PaintCounter counter_;
  std::int64_t steps_ = 0, paints_ = 0, cellPaints_ = 0, unpainted_ = 0;
};

}  // namespace weiqi::bench
