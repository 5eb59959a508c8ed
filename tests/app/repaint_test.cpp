// A handler repaints the cells whose pixels it changed, and no others: a take-back replays
// the whole game, yet only the cells it changed get a paint event.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <map>
#include <utility>
#include <vector>

#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

// The paint events of the board cells, by point.
class CellPaints final : public QObject {
 public:
  CellPaints() { QCoreApplication::instance()->installEventFilter(this); }
  ~CellPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
  std::map<std::pair<int, int>, int> counts;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      if (auto* board = qobject_cast<BoardView*>(watched))
        for (int index : board->CellsIn(static_cast<QPaintEvent*>(e)->region()))
          ++counts[{ColOfIndex(index), RowOfIndex(index)}];
    return false;
  }
};

void DeliverEvents() {
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
}

class RepaintTest : public ClassicFormTest {
 protected:
  void SetUp() override {
    ClassicFormTest::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    DeliverEvents();
  }
  void Play(const std::vector<std::pair<int, int>>& moves) {
    for (const auto& [col, row] : moves) Press(col, row);
    DeliverEvents();
  }
  // The cells painted, and how often, for what `step` does and the event loop after it.
  template <typename Step>
  std::map<std::pair<int, int>, int> PaintsOf(Step step) {
    CellPaints paints;
    step();
    DeliverEvents();
    return paints.counts;
  }
};

TEST_F(RepaintTest, ATakeBackRepaintsOnlyTheCellsItChanges) {
  using Cells = std::map<std::pair<int, int>, int>;
  // Black, White, Black: the last stone goes, White's stone gets its mark back. (The first
  // rebuild after start-up, whose cells show the start-up painting.)
  Play({{10, 10}, {10, 11}, {9, 11}});
  EXPECT_EQ(PaintsOf([&] { Click(Button::Command5); }), (Cells{{{9, 11}, 1}, {{10, 11}, 1}}));

  // Black takes a white stone; taken back, the stone comes back too.
  Play({{9, 11}, {1, 1}, {11, 11}, {2, 2}, {10, 12}});
  ASSERT_EQ(Text(7), "1");
  EXPECT_EQ(PaintsOf([&] { Click(Button::Command5); }),
            (Cells{{{10, 12}, 1}, {{10, 11}, 1}, {{2, 2}, 1}}));
  EXPECT_EQ(Text(7), "0");
}

TEST_F(RepaintTest, AStoneRepaintsItsCellAndThePreviousMove) {
  using Cells = std::map<std::pair<int, int>, int>;
  Play({{4, 4}, {16, 16}});
  EXPECT_EQ(PaintsOf([&] { Press(4, 16); }), (Cells{{{4, 16}, 1}, {{16, 16}, 1}}));
  // A press on an occupied point changes nothing.
  EXPECT_EQ(PaintsOf([&] { Press(4, 16); }), Cells{});
}

}  // namespace
}  // namespace weiqi::testing
