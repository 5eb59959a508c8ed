// A game to its end in the window: passes, resignation, the suggested dead stones, the count
// with its result, the record with passes and RE saved and loaded again, and drop-downs that
// keys and the wheel leave alone.
#include "game/game_end.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "app/control_names.h"
#include "tests/app/form_fixture.h"

namespace weiqi {
namespace {

using testing::FormTest;

// Says the stones it was given are dead, and counts the questions.
class ScriptedAdvisor final : public DeadStoneAdvisor {
 public:
  ScriptedAdvisor(PointList dead, int& asked) : dead_(std::move(dead)), asked_(asked) {}
  std::optional<PointList> DeadStones(const GameState&) override {
    ++asked_;
    return dead_;
  }

 private:
  PointList dead_;
  int& asked_;
};

class GameEndTest : public FormTest {
 protected:
  // Events handled, and any suggestion of dead stones answered.
  void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->controller().SuggestionOut(); }, 10'000));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  QString ReadFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
  }
  int asked = 0;
};

TEST_F(GameEndTest, TwoPassesEndTheGameTheCountGivesTheResultAndTheRecordKeepsIt) {
  // A white stone alone in Black's corner, which the engine calls dead.
  form->controller().SetDeadStoneAdvisor(
      std::make_unique<ScriptedAdvisor>(PointList{{2, 2}}, asked));
  Press(3, 3);
  Press(2, 2);
  Press(16, 16);
  Settle();
  EXPECT_EQ(Text(10), "轮到：白棋");
  Click(Button::Command15);  // White passes
  Settle();
  EXPECT_EQ(Text(5), "4");
  EXPECT_EQ(Text(10), "白棋停一手，轮到：黑棋");
  EXPECT_EQ(asked, 0);
  Click(Button::Command15);  // Black passes
  Settle();
  EXPECT_EQ(Text(10), "双方停一手，对局结束");
  EXPECT_EQ(asked, 1) << "the end of the game asks for the dead stones";
  EXPECT_NE(form->state().DeadMark(2, 2), 0);
  Click(Button::Command15);
  Press(10, 10);
  Settle();
  EXPECT_EQ(form->state().MoveNumber, 5) << "nobody plays on a finished game";

  platform.messageAnswers.push_back(Answer::Yes);  // by stones
  Click(Button::Command13);
  Settle();
  EXPECT_EQ(asked, 1) << "marked already: no second question";
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_TRUE(platform.messages[1].text.endsWith(QStringLiteral("\r\n黑胜 176.75 子（贴 7.5 目）")))
      << platform.messages[1].text.toStdString();
  EXPECT_EQ(Text(10), "对局结束：黑胜 176.75 子");

  QTemporaryDir dir;
  const QString sgf = dir.filePath(QStringLiteral("end.sgf"));
  const QString qp = dir.filePath(QStringLiteral("end.qp"));
  for (const QString& path : {sgf, qp}) {
    platform.saveAnswers.push_back(path);
    Click(Button::Command6);
  }
  const QString sgfText = ReadFile(sgf);
  EXPECT_TRUE(sgfText.contains(QStringLiteral("KM[7.5]RE[B+353.5]"))) << sgfText.toStdString();
  EXPECT_TRUE(sgfText.contains(QStringLiteral(";W[];B[])"))) << sgfText.toStdString();
  EXPECT_TRUE(ReadFile(qp).endsWith(QStringLiteral("16,16\r\n0,0\r\n0,0\r\n")));

  for (const QString& path : {sgf, qp}) {
    SCOPED_TRACE(path.toStdString());
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    ASSERT_EQ(form->state().RecordLength, 5);
    for (int k = 1; k <= 5; ++k) Click(Button::Command7);
    Settle();
    EXPECT_EQ(Text(5), "5");
    EXPECT_EQ(form->state().Board(2, 2), kWhite);
    EXPECT_EQ(Text(10), "双方停一手，对局结束");
    Click(Button::Command8);
    Click(Button::Command8);
    Settle();
    EXPECT_EQ(Text(10), "轮到：白棋");
  }
}

TEST_F(GameEndTest, APersonResignsAfterSayingYes) {
  Press(4, 4);
  platform.messageAnswers.push_back(Answer::No);
  Click(Button::Command16);
  Settle();
  EXPECT_EQ(Text(10), "轮到：白棋") << "No: the game goes on";
  Click(Button::Command16);  // Yes
  Settle();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[1].text, QStringLiteral("白棋认输吗？"));
  EXPECT_EQ(Text(10), "对局结束：黑中盘胜");
  Press(10, 10);
  EXPECT_EQ(form->state().Board(10, 10), kEmpty);
  // "悔棋" takes the game back before the resignation's position.
  Click(Button::Command5);
  Settle();
  EXPECT_EQ(Text(10), "轮到：黑棋");
}

TEST_F(GameEndTest, KeysAndTheWheelLeaveThePlayersAlone) {
  // A choice by the mouse, as a person makes it.
  form->combo(false)->setCurrentIndex(kComputerItem);
  emit form->combo(false)->activated(kComputerItem);
  form->combo(false)->setCurrentIndex(kPersonItem);
  for (QWidget* target :
       {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->combo(true)),
        static_cast<QWidget*>(form->combo(false))}) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End})
      QTest::keyClick(target, key);
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Down);
  }
  for (bool black : {true, false}) {
    QComboBox* c = form->combo(black);
    EXPECT_FALSE(c->hasFocus());
    QWheelEvent wheel(QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(c, &wheel);
    EXPECT_EQ(c->currentIndex(), kPersonItem) << (black ? "Combo1" : "Combo2");
  }
}

}  // namespace
}  // namespace weiqi
