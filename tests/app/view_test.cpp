// The board that fills the window: resizing, coordinates, the keyboard.
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/board_coordinates.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/show.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

TEST(PointNames, LettersSkipIAndRowsCountFromTheBottom) {
  std::string letters;
  for (int col = 1; col <= 19; ++col) letters += ColumnLetter(col);
  EXPECT_EQ(letters, "ABCDEFGHJKLMNOPQRST");
  const struct {
    int col, row;
    const char* name;
  } cases[] = {{16, 4, "Q16"}, {1, 1, "A19"}, {1, 19, "A1"}, {19, 19, "T1"}, {9, 10, "J10"},
               {0, 5, ""},     {20, 5, ""},   {5, 0, ""},    {-5, 3, ""}};
  for (const auto& c : cases) EXPECT_EQ(PointName(c.col, c.row), c.name) << c.col << "," << c.row;
}

using ViewTest = FormTest;

std::vector<QImage> CellImages(const Form1& form) {
  std::vector<QImage> images;
  for (int row = 1; row <= 19; ++row)
    for (int col = 1; col <= 19; ++col) images.push_back(form.cell(col, row)->image());
  return images;
}

void ResizeOuter(Form1& form, QSize outer) {
  const QSize frame = form.frameGeometry().size() - form.size();
  form.resize(outer - frame);
  QCoreApplication::processEvents();
}

template <typename W>
bool Inside(const W* w, const QWidget* window) {
  return window->rect().contains(w->geometry());
}

TEST_F(ViewTest, ResizingLaysTheWindowOutAgainAndKeepsGameAndDrawing) {
  Press(4, 4);
  Press(16, 16);
  Press(3, 3);
  Click(Button::Command12);        // move numbers: the newest in red
  Press(16, 16, Qt::RightButton);  // the white stone marked dead
  Click(Button::Command4);         // the analysis squares
  GameState game = form->state();
  const std::vector<QImage> before = CellImages(*form);
  EXPECT_EQ(form->cell(1, 1)->width(), 49);

  ResizeOuter(*form, QSize(900, 600));
  const WindowLayout& l = form->layout();
  EXPECT_EQ(l.cellPixels, 26);
  EXPECT_EQ(form->cell(1, 1)->geometry(), QRect(l.boardPixels, l.boardPixels, 26, 26));
  EXPECT_TRUE(Inside(form->cell(19, 19), form.get()));
  for (int b = 1; b <= 14; ++b)
    EXPECT_TRUE(Inside(form->command(static_cast<Button>(b)), form.get())) << b;
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(Inside(form->label(n), form.get())) << n;
  EXPECT_TRUE(Inside(form->combo(false), form.get()));
  EXPECT_LT(form->cell(19, 19)->geometry().right(), form->label(1)->geometry().left());
  EXPECT_EQ(form->state(), game);  // the board moved, the game did not

  // The newest stone keeps its red number, the dead stone its square, at the new size.
  auto count = [](const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
  };
  EXPECT_GT(count(form->cell(3, 3)->image(), qRgb(255, 0, 0)), 0);
  const QImage dead = form->cell(16, 16)->image();
  EXPECT_EQ(dead.pixel(dead.width() / 2 + 1, dead.height() / 2 + 1), qRgb(0, 0, 0));

  // Back to the first size: every cell shows exactly what it showed.
  ResizeOuter(*form, QSize(1920, 1080));
  EXPECT_EQ(form->layout().cellPixels, 49);
  const std::vector<QImage> after = CellImages(*form);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(after[i], before[i]) << "cell " << i + 1;
}

// On a small screen the buttons are tall enough for their text, and their text fits.
TEST_F(ViewTest, ControlsAreReadableOnASmallScreen) {
  Start(QSize(1366, 768));
  for (int b = 1; b <= 14; ++b) {
    const QPushButton* button = form->command(static_cast<Button>(b));
    SCOPED_TRACE(button->text().toStdString());
    EXPECT_GE(button->height(), button->fontMetrics().height() + 4);
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 4);
    EXPECT_TRUE(Inside(button, form.get()));
  }
  EXPECT_GE(form->label(1)->fontMetrics().height(), 12);
}

TEST_F(ViewTest, APressOnTheCellUnderQ16PlaysThere) {
  ASSERT_TRUE(form->coordinates()->isVisible());
  const WindowLayout& l = form->layout();
  int x = -1, y = -1;
  for (int i = 1; i <= 19; ++i) {
    const int centre = l.boardPixels + (i - 1) * l.cellPixels + l.cellPixels / 2;
    if (ColumnLetter(i) == 'Q') x = centre;
    if (RowNumber(i) == 16) y = centre;
  }
  auto* board = qobject_cast<BoardView*>(form->childAt(x, y));
  ASSERT_NE(board, nullptr);
  QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier,
                    board->mapFrom(form.get(), QPoint(x, y)));
  EXPECT_EQ(form->state().Board(16, 4), kBlack);
  EXPECT_EQ(form->state().MoveNumber, 1);
  // The letters sit in the margin, readable, within the cell's width.
  EXPECT_GE(form->coordinates()->TextPixels(), 12);
  EXPECT_LE(form->coordinates()->TextPixels(), l.cellPixels / 2);
}

TEST(ViewSettingsTest, CoordinatesCanBeHidden) {
  FakePlatform platform;
  platform.view.coordinates = false;
  Form1 form(platform);
  form.resize(1920, 1080);
  form.show();
  form.Activate();
  EXPECT_FALSE(form.coordinates()->isVisible());
  EXPECT_EQ(form.cell(1, 1)->width(), 49);
}

TEST_F(ViewTest, EachShortcutDoesWhatItsButtonDoes) {
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(form.get(), k, m);
    QCoreApplication::processEvents();
  };
  const GameState& g = form->state();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Press(4, 4);
  Press(16, 16);
  key(Qt::Key_Z, Qt::ControlModifier);  // "悔棋"
  EXPECT_EQ(g.MoveNumber, 1);
  Press(16, 16);
  Press(10, 10);
  Press(3, 3);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("game.qp"));
  platform.saveAnswers.push_back(path);
  key(Qt::Key_S, Qt::ControlModifier);  // "保存"
  EXPECT_EQ(platform.saveSetups.size(), 1u);
  key(Qt::Key_N, Qt::ControlModifier);  // "重新开始"
  EXPECT_EQ(g.MoveNumber, 0);
  key(Qt::Key_P, Qt::ControlModifier);  // "打印棋谱": no record, no moves, nothing asked
  EXPECT_TRUE(platform.printQuestions.empty() && platform.printed.empty());
  platform.openAnswers.push_back(path);
  key(Qt::Key_O, Qt::ControlModifier);  // "装入"
  ASSERT_EQ(platform.openSetups.size(), 1u);
  EXPECT_EQ(form->recordLabel()->text(), QStringLiteral("棋谱 4 手"));
  EXPECT_EQ(g.MoveNumber, 0);

  key(Qt::Key_Right);  // "下一步"
  EXPECT_EQ(g.MoveNumber, 1);
  key(Qt::Key_End);
  EXPECT_EQ(g.MoveNumber, 4);
  EXPECT_EQ(g.Board(3, 3), kWhite);
  key(Qt::Key_Left);  // "上一步"
  EXPECT_EQ(g.MoveNumber, 3);
  EXPECT_EQ(g.Board(3, 3), kEmpty);
  key(Qt::Key_Home);
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_EQ(g.RecordPosition, 0);
  key(Qt::Key_Right);
  EXPECT_EQ(g.Board(4, 4), kBlack);

  // Nothing while the button is disabled.
  SetReviewing(form->state(), *form, false);
  key(Qt::Key_Right);
  key(Qt::Key_End);
  key(Qt::Key_Left);
  key(Qt::Key_Home);
  EXPECT_EQ(g.MoveNumber, 1);

  key(Qt::Key_P, Qt::ControlModifier);  // "打印棋谱" with the record loaded: the question
  EXPECT_EQ(platform.printQuestions.size(), 1u);
  key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(form->recordLabel()->text(), QString());
}

}  // namespace
}  // namespace weiqi::testing
