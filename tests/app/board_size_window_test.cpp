// The window at every size a new game chooses: the board takes the 19×19 board's square, a
// press and the keys land on the point under them, the choice is remembered.
#include <QApplication>

#include "app/board_coordinates.h"
#include "game/handicap.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

class BoardSizeWindow : public FormTest, public ::testing::WithParamInterface<int> {
 protected:
  // "重新开始" with the dialog answered: a game of `size` lines, `handicap` stones.
  void NewGameOfSize(int size, int handicap = 0) {
    NewGameSetup setup;
    setup.size = size;
    setup.handicap = handicap;
    platform.newGameAnswers.push_back(setup);
    Click(Button::Command10);
    ASSERT_EQ(form->state().Size, size);
  }
  // Where the window's layout starts below the menu bar, in the window's pixels.
  int MenuTop() const { return form->board()->geometry().top() - form->layout().boardPixels; }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_P(BoardSizeWindow, APressOnEveryCornerAndTheKeysLandOnThePointUnderThem) {
  const int size = GetParam();
  const QRect before = form->board()->geometry();
  NewGameOfSize(size);
  const WindowLayout& l = form->layout();
  ASSERT_EQ(l.boardSize, size);
  // The same square as the 19×19 board, less than a cell's spare, cells of whole pixels.
  const QRect board = form->board()->geometry();
  EXPECT_EQ(board.width(), size * l.cellPixels);
  EXPECT_LE(std::abs(board.center().x() - before.center().x()), size);
  EXPECT_LE(std::abs(board.center().y() - before.center().y()), size);
  EXPECT_LT(before.width() - board.width(), size);
  EXPECT_EQ(form->coordinates()->isVisible(), true);
  // Each corner pressed with the mouse where the layout draws it, near its far edge too.
  const std::pair<int, int> corners[] = {{1, 1}, {size, 1}, {1, size}, {size, size}};
  int16 colour = kBlack;
  for (const auto& [col, row] : corners) {
    SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
    const Place p = l.cellInPixels(col, row);
    const QPoint edge(p.left + p.width - 2, p.top + p.height - 2);
    QTest::mouseClick(form->board(), Qt::LeftButton, Qt::NoModifier,
                      form->board()->mapFrom(form.get(), edge + QPoint(0, MenuTop())));
    EXPECT_EQ(form->state().Board(col, row), colour);
    colour = colour == kBlack ? kWhite : kBlack;
  }
  EXPECT_EQ(form->state().MoveNumber, 4);
  // The cursor stops at the board's own edge; Enter plays where it stands.
  QApplication::setActiveWindow(form.get());
  form->activateWindow();
  QTest::keyClick(form.get(), Qt::Key_F6);
  ASSERT_TRUE(form->board()->hasFocus());
  for (int i = 0; i < kMaxBoardSize; ++i) Key(Qt::Key_Right);
  for (int i = 0; i < kMaxBoardSize; ++i) Key(Qt::Key_Up);
  EXPECT_EQ(form->boardCursor(), std::make_pair(size, 1));
  Key(Qt::Key_Left);
  Key(Qt::Key_Return);
  EXPECT_EQ(form->state().Board(size - 1, 1), kBlack);
  EXPECT_EQ(form->board()->keyCursor(), CellIndex(size, size - 1, 1));
  // Remembered for the next dialog.
  ASSERT_TRUE(platform.remembered.has_value());
  EXPECT_EQ(platform.remembered->size, size);
  platform.newGameAnswers.push_back(std::nullopt);
  Click(Button::Command10);
  EXPECT_EQ(platform.dialogsShown.back().size, size);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardSizeWindow, ::testing::Values(9, 13, 5, 19),
                         [](const auto& param) { return std::to_string(param.param); });

TEST_F(FormTest, HandicapStonesOfANineByNineGameStandOnItsPointsAndTheWindowGoesBackToNineteen) {
  NewGameSetup setup;
  setup.size = 9;
  setup.handicap = 5;
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  ASSERT_EQ(form->state().Size, 9);
  int stones = 0;
  for (int col = 1; col <= 9; ++col)
    for (int row = 1; row <= 9; ++row) stones += form->state().StartBoard(col, row) == kBlack;
  EXPECT_EQ(stones, 5);
  for (const auto& [col, row] : HandicapPoints(9, 5))
    EXPECT_EQ(form->state().Board(col, row), kBlack);
  EXPECT_FALSE(form->state().FirstToMove);
  const int cell9 = form->layout().cellPixels;
  // Back to 19×19: its cells, every one of them on the board again.
  platform.newGameAnswers.push_back(NewGameSetup{});
  Click(Button::Command10);
  EXPECT_EQ(form->layout().boardSize, 19);
  EXPECT_LT(form->layout().cellPixels, cell9);
  EXPECT_EQ(form->board()->geometry().width(), 19 * form->layout().cellPixels);
  Press(19, 19);
  EXPECT_EQ(form->state().Board(19, 19), kBlack);
}

}  // namespace
}  // namespace weiqi::testing
