#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/control_names.h"
#include "app/layout.h"
#include "game/play.h"
#include "scoring/region_fills.h"
#include "tests/app/form_fixture.h"
#include "tests/support/board_diagram.h"

namespace weiqi::testing {
namespace {

TEST(Layout, BoardOriginAndControlsFollowTheWindowSize) {
  // 1920 x 1080 pixels at 96 DPI are 28800 x 16200 window units.
  const WindowLayout l = ComputeLayout(28800, 16200);
  EXPECT_EQ(l.HalfPitch, 410);
  EXPECT_EQ(l.BoardOrigin, 2945);
  EXPECT_EQ(l.cell(1, 1, 510), (Place{2945, 2945, 510, 510}));
  EXPECT_EQ(l.cell(19, 19, 510), (Place{12125, 12125, 510, 510}));
  EXPECT_EQ(l.label(1), (Place{23040, 874, 1296, 356}));
  EXPECT_EQ(l.label(5), (Place{24364, 874 + 5 * 518, 2016, 356}));
  EXPECT_EQ(l.combo(false), (Place{24364, 874 + 2 * 518, 2016, 0}));
  EXPECT_EQ(l.button(Button::Command4), (Place{24364, 6447, 2016, 356}));
  EXPECT_EQ(l.button(Button::Command14), (Place{24364, 6447 + 13 * 518, 2016, 356}));
}

TEST(Layout, ShortWindowPutsTheBoardPartlyOutside) {
  EXPECT_LT(ComputeLayout(9000, 9000).BoardOrigin, 0);
}

std::string EmptyBoard();

using Form1Test = FormTest;

TEST_F(ClassicFormTest, StartUpShowsTheEmptyBoardAndTheControls) {
  EXPECT_EQ(form->windowTitle(), QString());  // Load() sets the caption; the test did not call it
  EXPECT_EQ(form->combo(true)->currentText(), QStringLiteral("人"));
  EXPECT_EQ(form->combo(false)->currentText(), QStringLiteral("人"));
  for (int n : {5, 7, 9}) EXPECT_EQ(Text(n), "0") << "Label" << n;
  EXPECT_EQ(Text(1), "黑棋：");
  EXPECT_EQ(Text(4), "手数：");
  for (int b = 1; b <= 14; ++b)
    EXPECT_EQ(form->command(static_cast<Button>(b))->isEnabled(), b != 7 && b != 8)
        << "Command" << b;
  EXPECT_EQ(form->command(Button::Command11)->text(), QStringLiteral("打印棋谱"));

  const GameState& g = form->state();
  EXPECT_EQ(form->layout().BoardOrigin, 2945);
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_TRUE(g.FirstToMove);
  EXPECT_EQ(g.SaveSerial, 1);
  EXPECT_EQ(g.Board(0, 7), kEdge);
  EXPECT_EQ(g.Board(20, 20), kEdge);
  EXPECT_EQ(BoardText(g), EmptyBoard());
  EXPECT_NEAR(EdgeWeights(19)(1, 1), 3.242, 0.001);

  // Cells stand where the layout puts them: 2945 units = 196 pixels, 34 pixels a cell.
  EXPECT_EQ(form->cell(1, 1)->geometry(), QRect(196, 196, 34, 34));
  EXPECT_EQ(form->cell(19, 19)->geometry(), QRect(196 + 18 * 34, 196 + 18 * 34, 34, 34));
}

std::string EmptyBoard() {
  std::string s;
  for (int i = 0; i < 19; ++i) s += std::string(19, '.') + "\n";
  return s;
}

// A ko in the middle of the board, played by mouse presses: White (5,5) takes the black stone
// at (6,5); Black may not take back at once, but may after a move elsewhere.
TEST_F(Form1Test, PressesPlayCapturesAndTheKoBan) {
  const int opening[][2] = {{5, 4}, {6, 4}, {4, 5}, {7, 5}, {5, 6}, {6, 6}, {6, 5}, {5, 5}};
  for (const auto& m : opening) Press(m[0], m[1]);
  const GameState& g = form->state();
  EXPECT_EQ(g.MoveNumber, 8);
  EXPECT_EQ(g.Board(6, 5), kEmpty);
  EXPECT_EQ(Text(9), "1");
  EXPECT_TRUE(platform.sounds.back().endsWith(QStringLiteral("/2.wav")));

  Press(6, 5);  // the ko: refused silently
  EXPECT_EQ(g.MoveNumber, 8);
  EXPECT_EQ(g.Board(6, 5), kEmpty);
  EXPECT_EQ(platform.sounds.size(), 8u);

  Press(10, 10);
  Press(16, 16);
  Press(6, 5);  // now Black takes back
  EXPECT_EQ(g.MoveNumber, 11);
  EXPECT_EQ(Text(5), "11");
  EXPECT_EQ(Text(7), "1");
  EXPECT_EQ(g.Board(5, 5), kEmpty);
  EXPECT_EQ(g.Board(6, 5), kBlack);
  EXPECT_EQ(g.MoveList.Upper(), 11);
  EXPECT_FALSE(g.BlackToMove);
  EXPECT_TRUE(platform.sounds.back().endsWith(QStringLiteral("/2.wav")));
}

// The pointer shows the stone of the side to move over the board, the arrow elsewhere.
TEST_F(Form1Test, PointerFollowsTheTurn) {
  auto icon = [&](const char* name) {
    return QImage(form->programFolder() + QLatin1Char('/') + QLatin1String(name))
        .convertToFormat(QImage::Format_ARGB32);
  };
  auto shown = [&] {
    return form->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  };
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), icon("b.ico"));
  Press(4, 4);
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), icon("w.ico"));
  EXPECT_EQ(form->cursor().hotSpot(),
            QPoint(icon("w.ico").width() / 2, icon("w.ico").height() / 2));
  // The controls keep the arrow whatever the board's pointer shows.
  EXPECT_EQ(form->command(Button::Command5)->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form->combo(true)->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(form->label(7)->cursor().shape(), Qt::ArrowCursor);
  form->Form1_MouseMove(20000, 5000);  // over the button column
  EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
  form->Form1_MouseMove(3000, 3000);  // over cell (1, 1)
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), icon("w.ico"));
  Click(Button::Command5);  // taken back: Black to move again
  QCoreApplication::processEvents();
  EXPECT_EQ(shown(), icon("b.ico"));
}

TEST_F(Form1Test, RightPressMarksTheChainMiddlePressDoesNothing) {
  Press(3, 3);
  Press(16, 16);
  Press(3, 4);
  const GameState before = form->state();
  Press(3, 4, Qt::MiddleButton);
  EXPECT_EQ(form->state(), before);
  Press(3, 3, Qt::RightButton);
  EXPECT_EQ(form->state().DeadMark(3, 3), 1);
  EXPECT_EQ(form->state().DeadMark(3, 4), 1);
  EXPECT_EQ(form->state().DeadMark(16, 16), 0);
  EXPECT_EQ(form->state().MoveNumber, 3);
}

TEST_F(Form1Test, NothingHappensWhileTheComputerIsToMove) {
  form->combo(true)->setCurrentIndex(kComputerItem);
  const GameState before = form->state();
  Press(4, 4);
  Press(4, 4, Qt::RightButton);
  EXPECT_EQ(form->state(), before);
  EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(Form1Test, TakeBackRestoresTheCapturedStone) {
  const int moves[][2] = {{1, 2}, {1, 1}, {2, 1}};  // Black takes the corner stone
  for (const auto& m : moves) Press(m[0], m[1]);
  EXPECT_EQ(form->state().Board(1, 1), kEmpty);
  EXPECT_EQ(Text(7), "1");
  Click(Button::Command5);
  EXPECT_EQ(form->state().Board(1, 1), kWhite);
  EXPECT_EQ(form->state().MoveNumber, 2);
  EXPECT_EQ(Text(7), "0");
  EXPECT_EQ(Text(5), "2");
}

TEST_F(Form1Test, SaveThenLoadStepsBackToTheSamePosition) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("game.qp"));
  const int moves[][2] = {{1, 2}, {1, 1}, {2, 1}, {10, 10}};
  for (const auto& m : moves) Press(m[0], m[1]);
  const std::string position = BoardText(form->state());

  platform.classicDialogs = true;  // the dialog as first designed
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  ASSERT_EQ(platform.saveSetups.size(), 1u);
  EXPECT_EQ(platform.saveSetups[0].presetName, QStringLiteral("gorec1"));
  EXPECT_EQ(platform.saveSetups[0].defaultExtension, QStringLiteral("qp"));
  EXPECT_EQ(platform.saveSetups[0].selectedFilter, 2);
  EXPECT_TRUE(platform.saveSetups[0].filter.startsWith(
      QStringLiteral("所有文件(*.*)|*.*|棋谱(*.qp)|*.qp")));
  EXPECT_EQ(form->state().SaveSerial, 2);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray bytes = saved.readAll();
  EXPECT_TRUE(bytes.endsWith("0,0\r\n1\r\n1,2\r\n1,1\r\n2,1\r\n10,10\r\n"));

  Click(Button::Command10);
  EXPECT_EQ(BoardText(form->state()), EmptyBoard());
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("围棋-") + path);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled());
  for (int i = 0; i < 4; ++i) Click(Button::Command7);
  EXPECT_EQ(BoardText(form->state()), position);
  EXPECT_EQ(Text(7), "1");
  EXPECT_EQ(Text(5), "4");
}

TEST_F(Form1Test, ABadFileIsRefusedAndTheGameStays) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.qp"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("0,0,0\r\n");
  f.close();
  Press(4, 4);
  const GameState before = form->state();
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  EXPECT_EQ(form->state(), before);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains(path));
  EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("行")));
  EXPECT_FALSE(form->command(Button::Command7)->isEnabled());
}

TEST_F(Form1Test, CountAsksAndShowsBothTotals) {
  Press(10, 10);  // a lone black stone: every point is Black's
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command13);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, QStringLiteral("数子?"));
  EXPECT_EQ(platform.messages[0].title, QStringLiteral("数子数目"));
  EXPECT_EQ(platform.messages[1].text,
            QStringLiteral("黑子：361个\r\n白子：0个\r\n黑胜 176.75 子（贴 7.5 目）"));
  EXPECT_EQ(Text(10), "数子结果：黑胜 176.75 子") << "a count in the middle ends nothing";
  EXPECT_EQ(platform.messages[1].title, QStringLiteral("数子"));
  Click(Button::Command13);  // the squares are shown: this press only clears them
  EXPECT_EQ(platform.messages.size(), 2u);
}

struct WebCase {
  const char* address;
  bool opened;
  const char* messagePart;
};

TEST_F(Form1Test, WebPageOpensOnlyWebAddresses) {
  const WebCase cases[] = {
      {"", false, "weiqi.conf"},
      {"file:///etc/passwd", false, "http"},
      {"javascript:alert(1)", false, "http"},
      {"https://example.org/weiqi", true, nullptr},
  };
  for (const WebCase& c : cases) {
    SCOPED_TRACE(c.address);
    platform.messages.clear();
    platform.urls.clear();
    platform.webAddress = QString::fromUtf8(c.address);
    Click(Button::Command14);
    EXPECT_EQ(platform.urls.size(), c.opened ? 1u : 0u);
    if (c.messagePart) {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_TRUE(platform.messages[0].text.contains(QString::fromUtf8(c.messagePart)));
    } else {
      EXPECT_TRUE(platform.messages.empty());
    }
  }
}

}  // namespace
}  // namespace weiqi::testing
