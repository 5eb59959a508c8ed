// The board widget: presses land on the cell under them, and a cell drawn on is repainted
// alone, with its own pixels on the screen.
#include "view/board_view.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include "game/game_state.h"

namespace weiqi {
namespace {

void DeliverEvents() {
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
}

// A board of 19 x 19 cells of `edge` pixels from (left, top) of its window, shown and painted.
class BoardViewTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 30, kTop = 20, kEdge = 26;
  void SetUp() override {
    window.resize(kLeft + 19 * kEdge + 10, kTop + 19 * kEdge + 10);
    board = new BoardView(&window);
    for (int col = 1; col <= kBoardSize; ++col)
      for (int row = 1; row <= kBoardSize; ++row)
        board->PlaceCell(CellIndex(col, row), Cell(col, row));
    board->FitToCells();
    for (int index = 1; index <= kBoardSize * kBoardSize; ++index)
      board->cell(index)->Clear(index % 2 ? Qt::white : Qt::darkGray);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DeliverEvents();
  }
  static QRect Cell(int col, int row) {
    return QRect(kLeft + (col - 1) * kEdge, kTop + (row - 1) * kEdge, kEdge, kEdge);
  }
  QWidget window;
  BoardView* board = nullptr;
};

TEST_F(BoardViewTest, CoversItsCellsAndNoMore) {
  EXPECT_EQ(board->geometry(), QRect(kLeft, kTop, 19 * kEdge, 19 * kEdge));
  EXPECT_EQ(board->cell(CellIndex(19, 19))->geometry(), Cell(19, 19));
  EXPECT_EQ(board->cell(0), nullptr);
  EXPECT_EQ(board->cell(362), nullptr);
}

TEST_F(BoardViewTest, APressLandsOnTheCellUnderItEdgesIncluded) {
  QSignalSpy pressed(board, &BoardView::pressed);
  QSignalSpy moved(board, &BoardView::moved);
  struct Case {
    int col, row;
    QPoint inCell;  // within the cell's own rectangle
  };
  const Case cases[] = {
      {1, 1, {0, 1}},     {1, 1, {25, 25}}, {2, 1, {0, 0}},   {19, 19, {25, 25}},
      {10, 10, {13, 13}}, {16, 4, {25, 0}}, {4, 16, {0, 25}}, {19, 1, {25, 0}},
  };
  for (const Case& c : cases) {
    const QPoint at = Cell(c.col, c.row).topLeft() + c.inCell - board->pos();
    QTest::mouseClick(board, Qt::RightButton, {}, at);
    ASSERT_FALSE(pressed.isEmpty());
    EXPECT_EQ(pressed.last()[0].toInt(), CellIndex(c.col, c.row)) << c.col << "," << c.row;
    EXPECT_EQ(pressed.last()[1].value<Qt::MouseButton>(), Qt::RightButton);
    // A move with no button held, delivered at once (QTest's goes through the cursor).
    QMouseEvent move(QEvent::MouseMove, QPointF(at), board->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(board, &move);
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last()[0].toInt(), CellIndex(c.col, c.row));
  }
  // (QTest takes a press at (0, 0) for one at the centre.)
  EXPECT_EQ(board->IndexAt(QPoint(0, 0)), CellIndex(1, 1));
  EXPECT_EQ(board->IndexAt(QPoint(-1, 0)), 0);
  EXPECT_EQ(board->IndexAt(QPoint(19 * kEdge, 0)), 0);
}

TEST_F(BoardViewTest, ACellDrawnOnIsRepaintedAloneWithItsPixels) {
  struct Painted final : QObject {
    std::vector<int> cells;
    int events = 0;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (e->type() == QEvent::Paint) {
        ++events;
        for (int index :
             static_cast<BoardView*>(watched)->CellsIn(static_cast<QPaintEvent*>(e)->region()))
          cells.push_back(index);
      }
      return false;
    }
  } painted;
  board->installEventFilter(&painted);

  BoardCell* c = board->cell(CellIndex(7, 5));
  c->Clear(Qt::red);
  DeliverEvents();
  EXPECT_EQ(painted.events, 1);
  EXPECT_EQ(painted.cells, std::vector<int>{CellIndex(7, 5)});
  const QImage shown = window.grab().toImage();
  const auto at = [&shown](QPoint p) { return (QPointF(p) * shown.devicePixelRatio()).toPoint(); };
  EXPECT_EQ(shown.pixel(at(Cell(7, 5).center())), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(at(Cell(8, 5).center())),
            board->cell(CellIndex(8, 5))->image().pixel(5, 5));

  // Drawn again as it was: nothing to repaint.
  painted.cells.clear();
  painted.events = 0;
  c->Clear(Qt::red);
  DeliverEvents();
  EXPECT_EQ(painted.events, 0);
}

}  // namespace
}  // namespace weiqi
