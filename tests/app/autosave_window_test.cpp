// The game in progress survives the window's death: every change is autosaved to the state
// folder, the next start asks whether to restore it and restores it exactly, a normal exit
// leaves nothing, two windows keep their own files, and a broken file is refused quietly.
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

#include "app/record_panel.h"
#include "record/autosave.h"
#include "tests/app/form_fixture.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

using testing::FormTest;

class AutosaveTest : public FormTest {
 protected:
  void SetUp() override {
    platform.autosaveFolder = dir.path() + QStringLiteral("/state/weiqi");
    FormTest::SetUp();
  }
  // The window dies as a killed program does: nothing closes it, its file stays.
  void Die() {
    EXPECT_EQ(form->controller().FlushAutosave(), "");
    form.reset();
  }
  // The window starts again; `answer` for the question, when one is asked.
  void StartAgain(Answer answer) {
    platform.messages.clear();
    platform.messageAnswers = {answer};
    Start(QSize(1920, 1080));
  }
  QStringList Autosaves() const {
    return QDir(platform.autosaveFolder).entryList({QStringLiteral("*.autosave")}, QDir::Files);
  }
  QStringList Files() const {
    return QDir(platform.autosaveFolder).entryList(QDir::Files | QDir::Hidden);
  }
  bool Asked() const {
    for (const auto& m : platform.messages)
      if (m.text == QStringLiteral("上次的对局没有保存，要恢复吗？") &&
          m.buttons == MessageButtons::YesNo)
        return true;
    return false;
  }
  // What the user sees of the game.
  std::string Seen() const {
    const GameState& g = form->state();
    std::string out = SaveGame(g, nullptr, {}).board;
    for (int label : {5, 7, 9, 10}) out += " " + Text(label);
    out += " " + form->windowTitle().toStdString();
    for (Button b : {Button::Command7, Button::Command8, Button::Command1})
      out += form->command(b)->isEnabled() ? " on" : " off";
    out += " record " + std::to_string(g.RecordPosition) + "/" + std::to_string(g.RecordLength);
    for (int row = 1; row <= kBoardSize; ++row)
      for (int col = 1; col <= kBoardSize; ++col)
        if (g.DeadMark(col, row) && g.Board(col, row)) out += " dead@" + std::to_string(col);
    return out;
  }

  QTemporaryDir dir;
};

TEST_F(AutosaveTest, TheNextStartAsksAndYesRestoresExactlyNoRemoves) {
  for (const Answer answer : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(answer == Answer::Yes ? "yes" : "no");
    Click(Button::Command10);  // a new game
    for (const auto& [col, row] :
         {std::pair{4, 4}, {5, 4}, {6, 4}, {16, 16}, {5, 3}, {16, 4}, {5, 5}})
      Press(col, row);         // White's stone on 5,4 is taken
    Click(Button::Command15);  // White passes
    Press(10, 10);
    Click(Button::Command5);  // and takes it back
    Press(4, 4, Qt::RightButton);
    ASSERT_EQ(Text(7), "1");
    const std::string before = Seen();
    Die();
    ASSERT_EQ(Autosaves().size(), 1);
    StartAgain(answer);
    EXPECT_TRUE(Asked());
    if (answer == Answer::Yes) {
      EXPECT_EQ(Seen(), before);
      // This window keeps the game under its own name; the dead window's file is gone.
      EXPECT_EQ(form->controller().FlushAutosave(), "");
      ASSERT_EQ(Autosaves().size(), 1);
      EXPECT_EQ(Autosaves()[0].toStdString(),
                QFileInfo(QString::fromStdString(form->controller().AutosavePath()))
                    .fileName()
                    .toStdString());
    } else {
      EXPECT_EQ(form->state().MoveNumber, 0);
      EXPECT_TRUE(Autosaves().isEmpty());
    }
  }
}

TEST_F(AutosaveTest, ARecordStepsAndOwnMovesComeBackWithItsName) {
  const QString path = QString::fromStdString(testing::GamePath("105471687.sgf").string());
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  for (int i = 0; i < 5; ++i) Click(Button::Command7);
  Press(10, 10);  // off the record
  const std::string before = Seen();
  ASSERT_NE(before.find("围棋-"), std::string::npos);
  Die();
  StartAgain(Answer::Yes);
  EXPECT_EQ(Seen(), before);
  EXPECT_EQ(form->controller().recordPath(), path);
  // The record is the loaded one, whole: back to it and on along it.
  Click(Button::Command9);
  Click(Button::Command7);
  EXPECT_EQ(form->state().RecordPosition, 6);
  EXPECT_EQ(form->controller().recordLine().MoveCount(), form->state().RecordLength);
}

TEST_F(AutosaveTest, EveryGameOfACollectionComesBackWithTheOneShownAndItsChanges) {
  const std::string text =
      "(;PB[Ann]PW[Bob]C[first game];B[pd];W[dp])\n"
      "(;PB[Cid]PW[Dee]C[second game];B[dd];W[pp];B[dp])\n"
      "(;PB[Eve]PW[Fay];B[qq])\n";
  const QString path = dir.path() + QStringLiteral("/games.sgf");
  testing::WriteFileBytes(path.toStdString(), text);
  platform.openAnswers.push_back(path);
  platform.gameAnswers.push_back(0);
  Click(Button::Command3);
  Press(10, 10);  // the first game's own move, kept in it when another is shown
  form->controller().SwitchGame(1);
  Click(Button::Command7);
  Click(Button::Command7);
  const std::string before = Seen();
  const QStringList summaries = form->controller().GameSummaries();
  ASSERT_EQ(summaries.size(), 3);
  Die();
  StartAgain(Answer::Yes);
  EXPECT_EQ(Seen(), before);
  EXPECT_EQ(form->controller().GameSummaries(), summaries);
  EXPECT_EQ(form->controller().CurrentGame(), 1u);

  // Saved, the collection holds its three games, the first with its own move.
  const QString out = dir.path() + QStringLiteral("/out.sgf");
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  auto saved = ReadSgfCollection(testing::ReadFileBytes(out.toStdString()));
  ASSERT_TRUE(saved) << saved.error().message;
  ASSERT_EQ(saved->games.size(), 3u);
  EXPECT_EQ(saved->games[0].Comment(GameTree::Root()), "first game");
  EXPECT_EQ(saved->games[0].NodeCount(), 4u) << "its two moves and the own move at K10";
  EXPECT_EQ(saved->games[1].Comment(GameTree::Root()), "second game");
  EXPECT_EQ(saved->games[2].NodeCount(), 2u);
  // And the other games can be shown again.
  form->controller().SwitchGame(2);
  EXPECT_EQ(form->state().RecordLength, 1);
}

// A record whose second variation at move 2 begins by setting stones up, and whose move
// node after that takes one away and sets another.
constexpr char kSetupRecord[] =
    "(;GM[1]FF[4]SZ[19]PB[黑]PW[白]KM[6.5];B[pd];W[dp](;B[pq];W[dd])"
    "(;AB[jj]AW[kk]C[参考图];B[dd];W[pp]AE[jj]AB[qq];B[fq]))";

TEST_F(AutosaveTest, ASetupVariationComesBackAfterStepsOwnMovesAndTakeBacks) {
  const QString path = dir.path() + QStringLiteral("/setup.sgf");
  testing::WriteFileBytes(path.toStdString(), kSetupRecord);
  const auto key = [this](Qt::Key k) {
    if (!form->isActiveWindow()) {
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QTest::keyClick(form.get(), k);
    QCoreApplication::processEvents();
  };
  const auto press = [this](int col, int row) { Press(col, row); };
  const auto click = [this](Button b) { Click(b); };
  struct Way {
    const char* name;
    std::function<void()> reach;
  };
  const Way ways[] = {
      {"right after entering it", [] {}},
      {"own moves, both taken back",
       [&] {
         click(Button::Command7);
         press(3, 17);
         press(17, 3);
         click(Button::Command5);
         click(Button::Command5);
       }},
      {"own moves, one taken back",
       [&] {
         click(Button::Command7);
         press(3, 17);
         press(17, 3);
         click(Button::Command5);
       }},
      {"own moves at the setup itself, taken back",
       [&] {
         press(3, 17);
         press(17, 3);
         click(Button::Command5);
         click(Button::Command5);
       }},
      {"own moves after the line's end, past the setup, taken back",
       [&] {
         for (int i = 0; i < 3; ++i) click(Button::Command7);
         press(3, 17);
         press(17, 3);
         press(3, 3);
         click(Button::Command5);
         click(Button::Command5);
       }},
      {"own moves, then back to the record",
       [&] {
         click(Button::Command7);
         click(Button::Command7);
         press(3, 17);
         press(17, 3);
         click(Button::Command9);
       }},
      {"stepped across the setup node and back before it",
       [&] {
         for (int i = 0; i < 3; ++i) click(Button::Command7);
         for (int i = 0; i < 3; ++i) click(Button::Command8);
       }},
      {"stepped back before it and forward across it again",
       [&] {
         for (int i = 0; i < 3; ++i) click(Button::Command7);
         for (int i = 0; i < 4; ++i) click(Button::Command8);
         for (int i = 0; i < 4; ++i) click(Button::Command7);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Click(Button::Command10);
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    Click(Button::Command7);
    Click(Button::Command7);
    key(Qt::Key_Down);  // the setup variation: its stones stand at once
    ASSERT_EQ(form->state().Board(10, 10), kBlack);
    ASSERT_EQ(form->state().Board(11, 11), kWhite);
    way.reach();
    const std::string before = Seen();
    Die();
    StartAgain(Answer::Yes);
    EXPECT_TRUE(Asked());
    EXPECT_EQ(Seen(), before);
    // The restored game goes on as the live one would have: the record's line ahead of it.
    const GameState& g = form->state();
    EXPECT_EQ(g.RecordLength, form->controller().recordLine().MoveCount());
  }
}

TEST_F(AutosaveTest, ACommentTypedInThePanelIsKept) {
  const QString path = dir.path() + QStringLiteral("/c.sgf");
  testing::WriteFileBytes(path.toStdString(), "(;C[root];B[pd]C[one];W[dp])");
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  Click(Button::Command7);
  QPlainTextEdit* box = form->recordPanel()->commentBox();
  QTest::mouseClick(box->viewport(), Qt::LeftButton);
  QTest::keyClick(box, Qt::Key_End);
  QInputMethodEvent typed;  // Chinese comes as an input method commits it
  typed.setCommitString(QStringLiteral("，好棋"));
  QCoreApplication::sendEvent(box, &typed);
  Die();
  StartAgain(Answer::Yes);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("one，好棋"));
  const GameTree& tree = form->controller().recordLine().tree();
  EXPECT_EQ(tree.Comment(tree.FirstChild(GameTree::Root())), "one，好棋");
}

TEST_F(AutosaveTest, AGameAgainstTheClockComesBackWithItsTimeAndPlayers) {
  NewGameSetup timed;
  timed.black.name = QStringLiteral("甲");
  timed.white.name = QStringLiteral("乙");
  timed.clock = {TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
  platform.newGameAnswers.push_back(timed);
  Click(Button::Command10);
  Press(4, 4);
  Press(16, 16);
  const std::string black = form->clockLabel(true)->text().toStdString();
  Die();
  StartAgain(Answer::Yes);
  ASSERT_TRUE(form->controller().clock().active());
  EXPECT_EQ(form->controller().clock().control(), timed.clock);
  EXPECT_EQ(form->clockLabel(true)->text().toStdString(), black);
  EXPECT_EQ(form->state().MoveNumber, 2);
  // Who played is still in the game saved from here.
  const QString saved = dir.path() + QStringLiteral("/g.sgf");
  platform.saveAnswers.push_back(saved);
  Click(Button::Command6);
  const std::string sgf = testing::ReadFileBytes(saved.toStdString());
  EXPECT_NE(sgf.find("PB[甲]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("PW[乙]"), std::string::npos) << sgf;
}

TEST_F(AutosaveTest, ANormalExitLeavesNothingAndAnEmptyBoardIsNotKept) {
  Press(4, 4);
  EXPECT_EQ(form->controller().FlushAutosave(), "");
  EXPECT_EQ(Autosaves().size(), 1);
  Click(Button::Command5);  // back to an empty board: nothing to lose
  EXPECT_EQ(form->controller().FlushAutosave(), "");
  EXPECT_TRUE(Autosaves().isEmpty());
  Press(4, 4);
  form->close();
  EXPECT_TRUE(Files().isEmpty()) << Files().join(QLatin1Char(' ')).toStdString();
  form.reset();
  StartAgain(Answer::Yes);
  EXPECT_FALSE(Asked());
}

TEST_F(AutosaveTest, ASecondWindowDoesNotOfferTheFirstsLiveGame) {
  Press(4, 4);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  testing::FakePlatform second;
  second.autosaveFolder = platform.autosaveFolder;
  Form1 other(second);
  other.controller().SetDeadStoneAdvisor(nullptr);
  other.show();
  other.Activate();
  EXPECT_TRUE(second.messages.empty());
  QTest::mouseClick(other.board(), Qt::LeftButton, Qt::NoModifier,
                    other.board()->CellCentre(CellIndex(16, 16)).toPoint());
  ASSERT_EQ(other.controller().FlushAutosave(), "");
  EXPECT_EQ(Autosaves().size(), 2);
  EXPECT_EQ(form->state().MoveNumber, 1);
}

TEST_F(AutosaveTest, ABrokenFileIsRemovedWithANoteAndNoQuestion) {
  form->close();
  form.reset();
  for (const char* bytes : {"garbage", "weiqi-autosave 1\nrecord 0\nmoves 4,4\nsgf 2\n()"}) {
    SCOPED_TRACE(bytes);
    QDir().mkpath(platform.autosaveFolder);
    testing::WriteFileBytes((platform.autosaveFolder + "/session-AbCdEf.autosave").toStdString(),
                            bytes);
    StartAgain(Answer::Yes);
    EXPECT_FALSE(Asked());
    EXPECT_NE(Text(10).find("上次未保存的对局无法恢复"), std::string::npos) << Text(10);
    EXPECT_TRUE(Autosaves().isEmpty());
    form->close();
    form.reset();
  }
}

}  // namespace
}  // namespace weiqi
