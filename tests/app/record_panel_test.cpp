// The loaded record's texts on the window: game information and comments beside the board,
// saving them again, and a record named on the command line.
#include "app/record_panel.h"

#include <fcntl.h>
#include <unistd.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <chrono>

#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

const QString kFox = QStringLiteral(
    WEIQI_GAMES_DIR "/DeepZenGo-Fox_Go_Server_2018.03.24_VS_DeepZenGo_010001073_.sgf");

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

using RecordPanelTest = FormTest;

TEST_F(RecordPanelTest, ShowsTheGameInformationAndEachMovesCommentWhileStepping) {
  RecordPanel* panel = form->recordPanel();
  EXPECT_FALSE(panel->isVisible()) << "nothing is shown without a record";
  platform.openAnswers.push_back(kFox);
  Click(Button::Command3);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->info(), QStringLiteral("黑方：芈昱廷 P9段\n白方：DeepZenGo 9段\n贴目：650\n"
                                          "让子：0\n结果：黑中盘胜\n日期：2018-03-24\n"
                                          "棋局：电王战DeepZenGo引退赛第一局\n规则：Japanese"));
  EXPECT_EQ(panel->comment(), QString()) << "the root has no comment";

  // Between the board's printed strip and the caption labels, as high as the board.
  const QRect board(form->cell(1, 1)->geometry().topLeft(),
                    form->cell(19, 19)->geometry().bottomRight());
  EXPECT_GT(panel->geometry().left(), board.right());
  EXPECT_LT(panel->geometry().right(), form->label(1)->geometry().left());
  EXPECT_EQ(panel->geometry().top(), board.top());
  const QRect placed = panel->geometry();

  Click(Button::Command7);
  EXPECT_EQ(panel->comment(), QStringLiteral("电王战DeepZenGo引退赛第一局"));
  Click(Button::Command7);
  EXPECT_EQ(panel->comment(), QString());
  Click(Button::Command8);
  EXPECT_EQ(panel->comment(), QStringLiteral("电王战DeepZenGo引退赛第一局"));
  Click(Button::Command8);
  EXPECT_EQ(panel->comment(), QString());
  EXPECT_EQ(panel->geometry(), placed) << "nothing moves";

  // A move of one's own leaves the record: its comments no longer apply there.
  Click(Button::Command7);
  Press(10, 10);
  EXPECT_EQ(panel->comment(), QString());
  EXPECT_TRUE(panel->isVisible());

  Click(Button::Command10);
  EXPECT_FALSE(panel->isVisible()) << "a new game has no record";
}

TEST_F(RecordPanelTest, ARecordWithoutTextsShowsNothing) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(dir, "a.sgf", "(;B[pd];W[dp])"));
  Click(Button::Command3);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled());
  EXPECT_FALSE(form->recordPanel()->isVisible());
  Click(Button::Command7);
  EXPECT_FALSE(form->recordPanel()->isVisible());
}

TEST_F(RecordPanelTest, SavedAsSgfTheRecordKeepsEveryNodeAndTheBoardsOwnMovesAsAVariation) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(
      Write(dir, "in.sgf",
            "(;CA[GB2312]PB[\xBA\xDA]RE[W+R]XX[x]C[start];B[pd]C[one]TR[aa];"
            "W[dp]C[two];B[pp]C[three];C[END])"));
  Click(Button::Command3);
  for (int i = 0; i < 2; ++i) Click(Button::Command7);
  Press(4, 4);  // branches off after move 2
  const QString out = dir.filePath(QStringLiteral("out.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  EXPECT_TRUE(platform.messages.empty()) << "nothing asked";
  const QByteArray saved = Read(out);
  EXPECT_TRUE(saved.contains("CA[UTF-8]"));
  EXPECT_TRUE(saved.contains("PB[黑]RE[W+R]XX[x]C[start]")) << saved.constData();
  EXPECT_TRUE(saved.contains(";B[pd]C[one]TR[aa]"));
  EXPECT_TRUE(saved.contains(";W[dp]C[two]"));
  EXPECT_TRUE(saved.contains("(;B[pp]C[three]\n;C[END])\n(;B[dd]))")) << saved.constData();

  // As ".qp" only the game on the board fits: asked once, No saves nothing.
  const QString qp = dir.filePath(QStringLiteral("out.qp"));
  platform.saveAnswers.push_back(qp);
  platform.messageAnswers.push_back(Answer::No);
  Click(Button::Command6);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_FALSE(QFile::exists(qp));
  platform.saveAnswers.push_back(qp);
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command6);
  EXPECT_TRUE(Read(qp).endsWith("1\r\n16,4\r\n4,16\r\n4,4\r\n"));
  platform.saveAnswers.push_back(qp);
  Click(Button::Command6);
  EXPECT_EQ(platform.messages.size(), 2u) << "asked once";
}

TEST_F(RecordPanelTest, AMovePlayedBeforeAMoveInTheRootBranchesBeforeIt) {
  // The root plays move 1 itself: the board's own move 1 cannot follow it, so the record's
  // move goes to a node of its own and the two become variations of the root.
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(dir, "in.sgf", "(;GM[1]C[start]B[pd];W[dp])"));
  Click(Button::Command3);
  Press(4, 4);
  const QString out = dir.filePath(QStringLiteral("out.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  const QByteArray saved = Read(out);
  EXPECT_TRUE(saved.contains("C[start]KM[7.5]\n(;B[pd];W[dp])\n(;B[dd]))")) << saved.constData();

  // Read back, the record's line is the first.
  platform.openAnswers.push_back(out);
  Click(Button::Command3);
  Click(Button::Command7);
  Click(Button::Command7);
  EXPECT_EQ(form->state().Board(16, 4), kBlack);
  EXPECT_EQ(form->state().Board(4, 16), kWhite);
}

TEST_F(RecordPanelTest, ARecordWithVariationsIsSavedWholeAtAnyMove) {
  QTemporaryDir dir;
  const char* text = "(;PB[a]MULTIGOGM[1];B[pd]C[main](;W[dp])(;W[dd]C[side];B[pp]LB[pp:A]))";
  platform.openAnswers.push_back(Write(dir, "v.sgf", text));
  Click(Button::Command3);
  const auto original = ReadSgfTree(text);
  ASSERT_TRUE(original);
  for (int moves : {0, 1}) {
    if (moves) Click(Button::Command7);
    const QString out = dir.filePath(QStringLiteral("out%1.sgf").arg(moves));
    platform.saveAnswers.push_back(out);
    Click(Button::Command6);
    EXPECT_TRUE(platform.messages.empty()) << "nothing asked";
    auto saved = ReadSgfTree(Read(out).toStdString());
    ASSERT_TRUE(saved);
    for (const char* name : {"GM", "FF", "CA", "AP", "SZ", "KM"})
      saved->SetProperty(GameTree::Root(), name, {});
    EXPECT_TRUE(*saved == *original) << Read(out).constData();
  }
}

TEST_F(RecordPanelTest, DownChoosesAVariationAndRightStepsIntoIt) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(
      dir, "v.sgf",
      "(;C[root];B[pd]C[main](;W[dp]C[first])(;W[dd]C[second];B[pp]C[deeper])(;W[];C[pass]))"));
  Click(Button::Command3);
  RecordPanel* panel = form->recordPanel();
  auto key = [&](Qt::Key k) {
    QTest::keyClick(form.get(), k);
    QCoreApplication::processEvents();
  };
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_FALSE(panel->variationList()->isVisible()) << "one child is no variation";
  key(Qt::Key_Right);
  EXPECT_EQ(panel->comment(), QStringLiteral("main"));
  QListWidget* list = panel->variationList();
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("A: D4"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B: D16"));
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("C: 停一手"));
  EXPECT_EQ(list->currentRow(), 0);
  {
    // Its rows look as the style draws a list's rows.
    QListWidget plain;
    plain.setFont(list->font());
    plain.setPalette(list->palette());
    plain.setFrameShape(list->frameShape());
    plain.setUniformItemSizes(true);
    plain.setVerticalScrollBarPolicy(
        list->verticalScrollBar()->isVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    plain.resize(list->size());
    for (int k = 0; k < list->count(); ++k) plain.addItem(list->item(k)->text());
    plain.setCurrentRow(list->currentRow());
    plain.setFocusPolicy(Qt::NoFocus);
    plain.setAttribute(Qt::WA_ShowWithoutActivating);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    for (int k = 0; k < list->count(); ++k) {
      const QRect row = list->visualItemRect(list->item(k));
      ASSERT_EQ(plain.visualItemRect(plain.item(k)), row);
      EXPECT_EQ(list->viewport()->grab(row).toImage(), plain.viewport()->grab(row).toImage())
          << "row " << k;
    }
  }
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  key(Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(form->state().MoveNumber, 1) << "choosing does not step";
  key(Qt::Key_Right);
  EXPECT_EQ(panel->comment(), QStringLiteral("second"));
  EXPECT_EQ(form->state().Board(4, 4), kWhite);
  key(Qt::Key_End);
  EXPECT_EQ(panel->comment(), QStringLiteral("deeper"));
  EXPECT_EQ(form->state().MoveNumber, 3);
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  EXPECT_EQ(list->currentRow(), 1) << "the line followed stays chosen";
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(list->currentRow(), 0) << "the first stays first";

  // A click on the list goes into that variation; the comment-only node after a pass shows
  // with the pass.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(2)).center());
  EXPECT_EQ(form->state().MoveNumber, 2);
  EXPECT_EQ(panel->comment(), QStringLiteral("pass"));
  EXPECT_EQ(form->state().Board(4, 4), kEmpty);
  EXPECT_TRUE(form->state().BlackToMove);
}

// On a smaller board the rows count from that board's own bottom edge.
TEST_F(RecordPanelTest, AVariationsMoveIsNamedOnItsOwnBoardsSize) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(dir, "v9.sgf", "(;SZ[9];B[ee](;W[cc])(;W[gg]))"));
  Click(Button::Command3);
  ASSERT_EQ(form->state().Size, 9);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_Right);
  QCoreApplication::processEvents();
  QListWidget* list = form->recordPanel()->variationList();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("A: C7"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B: G3"));
}

TEST_F(RecordPanelTest, AVariationThatSetsStonesUpShowsThemWhenChosenAndStepsOnInIt) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(
      dir, "s.sgf", "(;B[pd];W[dd](;B[pp];W[dp])(;AE[pd]AW[qf]C[if White extends];B[pd];W[pq]))"));
  Click(Button::Command3);
  RecordPanel* panel = form->recordPanel();
  auto key = [&](Qt::Key k) {
    QTest::keyClick(form.get(), k);
    QCoreApplication::processEvents();
  };
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  QListWidget* list = panel->variationList();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B: —"));
  key(Qt::Key_Down);
  EXPECT_EQ(list->currentRow(), 1) << "its sibling stays in the list";
  EXPECT_EQ(panel->comment(), QStringLiteral("if White extends"));
  EXPECT_EQ(form->state().Board(16, 4), kEmpty) << "the setup shows at once";
  EXPECT_EQ(form->state().Board(17, 6), kWhite);
  key(Qt::Key_Right);
  EXPECT_EQ(form->state().Board(16, 4), kBlack) << "the move after the setup is played";
  key(Qt::Key_Right);
  EXPECT_EQ(form->state().MoveNumber, 4);
  EXPECT_EQ(form->state().Board(16, 17), kWhite);
  key(Qt::Key_Left);
  key(Qt::Key_Left);
  EXPECT_EQ(form->state().Board(16, 4), kEmpty);
  EXPECT_EQ(form->state().Board(17, 6), kWhite);
  key(Qt::Key_Up);
  EXPECT_EQ(form->state().Board(16, 4), kBlack) << "back on the main line, its stone is back";
  EXPECT_EQ(form->state().Board(17, 6), kEmpty);
}

// A file of three games: the one chosen as it opens is shown, the panel switches to another,
// and saving writes all three, the edited one as it stands.
TEST_F(RecordPanelTest, ACollectionAsksWhichGameSwitchesBetweenThemAndIsSavedWhole) {
  QTemporaryDir dir;
  const char* text =
      "(;PB[Ann]PW[Bob]RE[B+R]DT[2020-01-01]C[first game];B[pd];W[dp])\n"
      "(;PB[Cid]BR[3d]PW[Dee]RE[W+2.5]C[second game\nmore];B[dd];W[pp];B[dp])\n"
      "(;PB[Eve]PW[Fay];B[qq])\n";
  platform.openAnswers.push_back(Write(dir, "c.sgf", text));
  platform.gameAnswers.push_back(1);
  Click(Button::Command3);
  ASSERT_EQ(platform.gamesShown.size(), 1u);
  EXPECT_EQ(platform.gamesShown[0],
            (QStringList{QStringLiteral("Ann 对 Bob，B+R，2020-01-01，first game"),
                         QStringLiteral("Cid 3d 对 Dee，W+2.5，second game"),
                         QStringLiteral("Eve 对 Fay")}));
  EXPECT_EQ(form->state().RecordLength, 3) << "the second game";
  EXPECT_EQ(form->state().RecordList.Col(1), 4);
  RecordPanel* panel = form->recordPanel();
  QComboBox* games = panel->gameBox();
  ASSERT_TRUE(games->isVisible());
  ASSERT_EQ(games->count(), 3);
  EXPECT_EQ(games->currentIndex(), 1);

  // A comment written in the second game stays with it when the panel shows the third.
  Click(Button::Command7);
  panel->commentBox()->setFocus();
  QTest::keyClicks(panel->commentBox(), QStringLiteral("note"));
  games->setCurrentIndex(2);
  emit games->activated(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(form->state().RecordLength, 1);
  EXPECT_EQ(form->state().MoveNumber, 0);

  const QString out = dir.filePath(QStringLiteral("out.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  auto saved = ReadSgfCollection(Read(out).toStdString());
  ASSERT_TRUE(saved) << saved.error().message;
  ASSERT_EQ(saved->games.size(), 3u) << Read(out).constData();
  auto original = ReadSgfCollection(text);
  ASSERT_TRUE(original);
  for (std::size_t k = 0; k < 3; ++k) {
    GameTree game = saved->games[k];
    for (const char* name : {"GM", "FF", "CA", "AP", "SZ", "KM"})
      game.SetProperty(GameTree::Root(), name, {});
    if (k == 1) {
      EXPECT_EQ(game.Comment(game.FirstChild(GameTree::Root())), "note");
      game.SetComment(game.FirstChild(GameTree::Root()), "");
    }
    EXPECT_TRUE(game == original->games[k]) << "game " << k + 1 << "\n" << FormatSgf(game);
  }

  // Cancelled as it opens, the collection leaves the board as it was.
  platform.openAnswers.push_back(Write(dir, "c2.sgf", text));
  platform.gameAnswers.push_back(std::nullopt);
  Click(Button::Command3);
  EXPECT_EQ(form->state().RecordLength, 1);
}

TEST_F(RecordPanelTest, ATygemRecordOpensReadOnlyAndIsSavedAsSgf) {
  QTemporaryDir dir;
  const QString gib =
      Write(dir, "game.gib",
            "\\HS\n\\[GAMEBLACKNAME=Lee (9D)\\]\n\\[GAMEINFOMAIN=GONGJE:65,GRLT:3\\]\n"
            "\\HE\n\\GS\nINI 0 1 0 &4\nSTO 0 1 1 15 3\nSTO 0 2 2 3 15\n\\GE\n");
  platform.openAnswers.push_back(gib);
  Click(Button::Command3);
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_EQ(form->state().RecordLength, 2);
  EXPECT_EQ(form->state().Komi, 6.5f);
  EXPECT_TRUE(form->recordPanel()->info().contains(QStringLiteral("Lee")));
  // Refused as a .gib, then saved as the SGF proposed beside it.
  platform.saveAnswers.push_back(dir.filePath(QStringLiteral("again.gib")));
  Click(Button::Command6);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("again.gib"))));
  const QString sgf = dir.filePath(QStringLiteral("game.sgf"));
  platform.saveAnswers.push_back(sgf);
  Click(Button::Command6);
  ASSERT_EQ(platform.saveSetups.size(), 2u);
  EXPECT_EQ(platform.saveSetups.back().presetName, QStringLiteral("game.sgf"));
  const auto saved = ReadSgfTree(Read(sgf).toStdString());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Text(GameTree::Root(), "PB"), "Lee");
  EXPECT_EQ(saved->Text(GameTree::Root(), "RE"), "B+R");
}

TEST_F(RecordPanelTest, AMovePlayedInReviewBecomesAVariationToChooseAfterReturning) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(dir, "r.sgf", "(;B[pd]C[one];W[dp];B[pp])"));
  Click(Button::Command3);
  Click(Button::Command7);
  Press(4, 4);  // White's own move at D16 instead of the record's D4
  Press(16, 16);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled()) << "the review goes on in them";
  const GameTree& tree = form->controller().recordLine().tree();
  EXPECT_EQ(tree.NodeCount(), 5u) << "both own moves are a variation after move 1";
  Click(Button::Command9);  // "回归棋谱": back to the branch point
  EXPECT_EQ(form->state().MoveNumber, 1);
  QListWidget* list = form->recordPanel()->variationList();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B: D16"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(form->state().MoveNumber, 2);
  EXPECT_EQ(form->state().Board(4, 4), kWhite);
  Click(Button::Command7);
  EXPECT_EQ(form->state().Board(16, 16), kBlack) << "the own variation goes on";

  // Played again the same way, the moves follow the variation: nothing new is added.
  Click(Button::Command8);
  Press(16, 16);
  EXPECT_EQ(tree.NodeCount(), 5u);
}

TEST_F(RecordPanelTest, MovesOutOfTurnAndSetupArePlayedAsTheRecordWritesThem) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(
      Write(dir, "turn.sgf", "(;B[aa];B[bb];AW[ss]C[setup];W[cc];B[dd])"));
  Click(Button::Command3);
  EXPECT_TRUE(platform.messages.empty()) << "nothing is left out";
  const GameState& g = form->state();
  for (int i = 0; i < 2; ++i) Click(Button::Command7);
  EXPECT_EQ(g.Board(1, 1), kBlack);
  EXPECT_EQ(g.Board(2, 2), kBlack);
  EXPECT_EQ(g.Board(19, 19), kWhite);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("setup"));
  EXPECT_FALSE(g.BlackToMove);
  Click(Button::Command7);
  Click(Button::Command7);
  EXPECT_EQ(g.Board(3, 3), kWhite);
  EXPECT_EQ(g.Board(4, 4), kBlack);
  EXPECT_EQ(g.MoveNumber, 4);
  Click(Button::Command8);
  Click(Button::Command8);
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.Board(3, 3), kEmpty);
  EXPECT_EQ(g.Board(2, 2), kBlack) << "stepping back keeps each move's own colour";
  EXPECT_EQ(g.Board(19, 19), kWhite);
  EXPECT_FALSE(g.BlackToMove);
}

TEST_F(RecordPanelTest, ARecordSavedWithItsTextsStillLoadsInGnuGo) {
  const QString gnugo = QStringLiteral("/usr/games/gnugo");
  if (!QFile::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  platform.openAnswers.push_back(kFox);
  Click(Button::Command3);
  while (form->state().RecordPosition < form->state().RecordLength) Click(Button::Command7);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("黑中盘胜"));
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("fox.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  ASSERT_TRUE(Read(out).contains("C[> 一天清淑 3段"));

  QProcess go;
  go.setWorkingDirectory(dir.path());
  go.start(gnugo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
  ASSERT_TRUE(go.waitForStarted());
  go.write("loadsgf fox.sgf\nquit\n");
  go.closeWriteChannel();
  ASSERT_TRUE(go.waitForFinished(10000));
  // loadsgf answers the colour to move next: White, after Black's last move.
  EXPECT_TRUE(go.readAllStandardOutput().startsWith("= white")) << "GNU Go loads the record";
}

// "weiqi FILE": the window loads the record once it has started, as "装入" would.
class OpenAtStartTest : public ::testing::Test {
 protected:
  void Start(const QString& path, const QByteArray& bytes = {}) {
    form = std::make_unique<Form1>(platform);
    form->OpenAtStart(path, bytes);
    form->resize(1920, 1080);
    form->show();
    form->Activate();
    QCoreApplication::processEvents();
  }
  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

TEST_F(OpenAtStartTest, AGoodRecordLoadsWithItsCaptionAndTexts) {
  Start(kFox);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("围棋-") + kFox);
  EXPECT_TRUE(form->state().RecordLoaded);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled());
  EXPECT_TRUE(form->recordPanel()->isVisible());
  EXPECT_TRUE(platform.openSetups.empty()) << "no dialog";
}

TEST_F(OpenAtStartTest, ANameThatIsNotUtf8OpensByItsBytes) {
  QTemporaryDir dir;
  // "棋谱.sgf" in GBK, as archives from Windows name it: no QString holds these bytes.
  const QByteArray name = QFile::encodeName(dir.path()) + "/\xC6\xE5\xC6\xD7.sgf";
  // QTemporaryDir cannot remove a name no QString holds: the file goes by its bytes.
  struct RemoveByBytes {
    const QByteArray& path;
    ~RemoveByBytes() { ::unlink(path.constData()); }
  } remove{name};
  {
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const char sgf[] = "(;GM[1]FF[4]SZ[19];B[pd];W[dp])";
    ASSERT_EQ(::write(fd, sgf, sizeof sgf - 1), static_cast<ssize_t>(sizeof sgf - 1));
    ::close(fd);
  }
  Start(QFile::decodeName(name), name);
  EXPECT_TRUE(form->state().RecordLoaded) << "messages: " << platform.messages.size();
  EXPECT_EQ(form->state().RecordLength, 2);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OpenAtStartTest, ABadRecordIsRefusedWithTheLoadMessage) {
  QTemporaryDir dir;
  const QString path = Write(dir, "bad.sgf", "(;B[pd]\n;W[zz])");
  Start(path);
  EXPECT_FALSE(form->state().RecordLoaded);
  EXPECT_FALSE(form->windowTitle().contains(path));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text,
      QStringLiteral("无法装入棋谱“%1”：SGF 格式有误：着手“zz”不在 19 路棋盘上（第 2 行第 3 列）")
          .arg(path));
}

}  // namespace
}  // namespace weiqi::testing

namespace weiqi::testing {
namespace {

struct SettingsCase {
  const char* name;
  std::string conf;
  bool zoom, coordinates, recordPanel;
};

// Qt finds the settings folder once a process, so each row runs as a test of its own.
class WindowSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(WindowSettings, TheSettingsFileSaysHowTheWindowIsShown) {
  const SettingsCase& c = GetParam();
  const ConfigDir config(c.conf);
  const ViewSettings view = QtPlatform().View();
  EXPECT_EQ(view.zoom, c.zoom);
  EXPECT_EQ(view.coordinates, c.coordinates);
  EXPECT_EQ(view.recordPanel, c.recordPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Conf, WindowSettings,
    ::testing::Values(SettingsCase{"none", "", true, true, true},
                      SettingsCase{"designed_board", "[view]\nzoom=1\ncoordinates=false\n", false,
                                   false, true},
                      SettingsCase{"no_panel", "[window]\nrecordpanel=false\n", true, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OpenAtStartTest, TheSettingLeavesTheSpaceBesideTheBoardEmpty) {
  platform.view.recordPanel = false;
  Start(kFox);
  EXPECT_TRUE(form->state().RecordLoaded);
  QTest::mouseClick(form->command(Button::Command7), Qt::LeftButton);
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_FALSE(form->recordPanel()->isVisible());
}

}  // namespace
}  // namespace weiqi::testing

namespace weiqi::testing {
namespace {

TEST(ShownComment, WholeUpTo64KiBOfUtf8ElseCutOnACharacterWithANote) {
  const QString note = QStringLiteral("\n…（注释太长，只显示开头）");
  const QString ascii(64 * 1024, QLatin1Char('a'));
  const QString chinese(21845, QChar(0x68CB));  // 棋, three bytes each: 65,535 bytes
  const QString stone = QString::fromUtf8("\xF0\x9F\x80\x84");  // four bytes, two UTF-16 units
  const struct {
    const char* name;
    QString comment, shown;
  } cases[] = {
      {"short", QStringLiteral("好棋"), QStringLiteral("好棋")},
      {"64 KiB exactly", ascii, ascii},
      {"one byte more", ascii + QLatin1Char('b'), ascii + note},
      {"three-byte characters", chinese + QChar(0x68CB), chinese + note},
      {"a pair never split", ascii.left(65534) + stone, ascii.left(65534) + note},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordPanel::ShownComment(c.comment), c.shown) << c.name;
}

TEST_F(RecordPanelTest, AMegabyteLongOneLineCommentShowsItsBeginningAtOnce) {
  QTemporaryDir dir;
  const QByteArray comment(1'040'000, 'x');
  const QString path = Write(dir, "long.sgf", "(;GM[1]FF[4]SZ[19]C[" + comment + "];B[pd])");
  const auto start = std::chrono::steady_clock::now();
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  QCoreApplication::processEvents();  // laid out and painted
  // Minutes before; a generous bound that only a hang exceeds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  const QString shown = form->recordPanel()->comment();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("xxxxxxxx")));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("…（注释太长，只显示开头）")));
  EXPECT_LT(shown.size(), 64 * 1024 + 32);
}

TEST_F(RecordPanelTest, ALongCommentShowsMoreAsItIsScrolledToItsEnd) {
  QTemporaryDir dir;
  QByteArray comment;
  for (int i = 0; comment.size() < 300'000; ++i) comment += "第" + QByteArray::number(i) + "句。";
  const QString path = Write(dir, "long.sgf", "(;GM[1]FF[4]SZ[19];B[pd]C[" + comment + "];W[dp])");
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  Click(Button::Command7);
  QCoreApplication::processEvents();
  QPlainTextEdit* box = form->recordPanel()->commentBox();
  const QString whole = QString::fromUtf8(comment);
  const QString note = QStringLiteral("\n…（注释太长，只显示开头）");
  // At first a little more than the box holds: it can be scrolled, and no more is laid out.
  const QScrollBar* lines = box->verticalScrollBar();
  EXPECT_GT(lines->maximum(), 0);
  EXPECT_LE(lines->maximum(), 2 * lines->pageStep()) << "at most three screens";
  qsizetype shown = 0;
  for (int scroll = 0; scroll < 12 && box->toPlainText().endsWith(note); ++scroll) {
    const QString text = box->toPlainText();
    const QString part = text.left(text.size() - note.size());
    EXPECT_TRUE(whole.startsWith(part)) << "a beginning of the comment, scroll " << scroll;
    EXPECT_GT(part.size(), shown) << "more each time, scroll " << scroll;
    EXPECT_TRUE(box->isReadOnly());
    shown = part.size();
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(box->toPlainText(), whole) << "all of it, in the end";
  // Back and on again: the first screen first.
  Click(Button::Command8);
  Click(Button::Command7);
  EXPECT_TRUE(box->toPlainText().endsWith(note));
  EXPECT_LT(box->toPlainText().size(), 64 * 1024 + 32);
}

}  // namespace
}  // namespace weiqi::testing
