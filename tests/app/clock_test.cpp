// The game clock in the window: both clocks shown and running by turns, the last seconds of
// a period counted aloud, a side losing on time, a take-back giving the time back. The time
// source is the test's own, so nothing waits.
#include <QComboBox>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>

#include "game/game_end.h"
#include "platform/new_game_dialog.h"
#include "tests/app/form_fixture.h"

namespace weiqi {
namespace {

using testing::FormTest;

class ClockTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->controller().SetTimeSource([this] { return now; });
    NewGameSetup timed;
    timed.clock = {TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
    platform.newGameAnswers.push_back(timed);
    Click(Button::Command10);  // a new game, with the time control chosen in its dialog
  }
  // Time passes, the clock's timer looking at it every 100 ms.
  void Advance(Millis ms) {
    for (const Millis end = now + ms; now < end;) {
      now = std::min(end, now + 100);
      form->controller().ClockTick();
    }
  }
  std::string ClockText(bool black) const {
    return form->clockLabel(black)->isVisible() ? form->clockLabel(black)->text().toStdString()
                                                : "(hidden)";
  }
  long Sounds(const char* name) const {
    return std::count_if(platform.sounds.begin(), platform.sounds.end(),
                         [&](const QString& s) { return s.endsWith(QLatin1String(name)); });
  }
  Millis now = 1'000'000;
};

TEST_F(ClockTest, OnlyTheSideToMoveRunsAndTheLastPeriodRunningOutLoses) {
  EXPECT_EQ(ClockText(true), "1:00");
  EXPECT_EQ(ClockText(false), "1:00");
  Advance(5'000);
  Press(4, 4);
  Advance(2'000);
  EXPECT_EQ(ClockText(true), "0:55");
  EXPECT_EQ(ClockText(false), "0:58");
  Advance(58'000 + 5'500);
  EXPECT_EQ(ClockText(false), "读秒 3/3 · 5");
  // White thinks through all three periods; each has its last ten seconds counted.
  Advance(4'500 + 20'000 - 1);
  EXPECT_EQ(Text(10), "轮到：白棋");
  Advance(1);
  EXPECT_EQ(Text(10), "白棋超时，黑胜");
  EXPECT_EQ(ClockText(false), "超时");
  EXPECT_EQ(Sounds("tick.wav"), 3 * 7);
  EXPECT_EQ(Sounds("tone.wav"), 3 * 3);
  // The game is over: no stone goes down, and the clocks stand.
  Press(5, 5);
  EXPECT_EQ(Text(5), "1");
  Advance(10'000);
  EXPECT_EQ(ClockText(true), "0:55");

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("timed.sgf"));
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray sgf = f.readAll();
  EXPECT_TRUE(sgf.contains("RE[B+T]")) << sgf.toStdString();
  EXPECT_TRUE(sgf.contains("TM[60]OT[3x10 byo-yomi]")) << sgf.toStdString();
  EXPECT_TRUE(sgf.contains(";B[dd]BL[55.0]")) << sgf.toStdString();

  // Loaded again, the record's times show as it is stepped through.
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  EXPECT_EQ(ClockText(true), "(hidden)");
  Click(Button::Command7);
  EXPECT_EQ(ClockText(true), "0:55");
  EXPECT_EQ(ClockText(false), "(hidden)");
  Advance(5'000);
  EXPECT_EQ(ClockText(true), "0:55") << "a record's clock does not run";
}

// A screen reader hears the last seconds counted as the ticks count them, and the loss.
TEST_F(ClockTest, TheLastSecondsAndTheLossOnTimeAreAnnounced) {
  std::vector<QString> said;
  QObject::connect(form.get(), &Form1::announced,
                   [&](const QString& text) { said.push_back(text); });
  Advance(60'000 + 9'500);  // Black's main time, then into the first period
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), QStringLiteral("黑方还剩 10 秒"));
  EXPECT_EQ(said.back(), QStringLiteral("黑方还剩 1 秒"));
  EXPECT_EQ(said.size(), 10u);
  Advance(20'000 + 1'000);
  EXPECT_EQ(said.back(), QStringLiteral("黑棋超时，白胜"));
}

TEST_F(ClockTest, ATakeBackGivesBackTheTimeOfTheMoveTakenBack) {
  Advance(10'000);
  Press(4, 4);
  Advance(20'000);
  Press(16, 16);
  Advance(3'000);
  EXPECT_EQ(ClockText(false), "0:40");
  Click(Button::Command5);  // two people: White's move goes back, and White's time with it
  EXPECT_EQ(Text(10), "轮到：白棋");
  EXPECT_EQ(ClockText(false), "1:00");
  EXPECT_EQ(ClockText(true), "0:50");
  Advance(4'000);
  EXPECT_EQ(ClockText(false), "0:56");
  EXPECT_EQ(ClockText(true), "0:50");
}

TEST_F(ClockTest, AQuestionOnTheScreenStopsTheClock) {
  Advance(3'000);
  // The user takes a minute to answer the resign question: the clock stands meanwhile.
  platform.messageAnswers.push_back(Answer::No);
  form->controller().SetTimeSource([this, answered = false]() mutable {
    const Millis t = now;
    if (!answered) now += 60'000;  // from the question's opening to its answer
    answered = true;
    return t;
  });
  Click(Button::Command16);
  form->controller().SetTimeSource([this] { return now; });
  Advance(1'000);
  EXPECT_EQ(ClockText(true), "0:56");
}

TEST_F(ClockTest, WithHandicapWhiteMovesFirstAndWhitesClockRuns) {
  NewGameSetup handicap;
  handicap.handicap = 4;
  handicap.clock = {TimeControl::Kind::Canadian, 0, 0, 120'000, 10};
  platform.newGameAnswers.push_back(handicap);
  Click(Button::Command10);
  EXPECT_EQ(ClockText(false), "加时 10/10 · 2:00");
  Advance(30'000);
  EXPECT_EQ(ClockText(false), "加时 10/10 · 1:30");
  EXPECT_EQ(ClockText(true), "加时 10/10 · 2:00");
  Press(10, 10);
  EXPECT_EQ(ClockText(false), "加时 9/10 · 1:30");
}

TEST(ClockSetup, TheDialogOffersTheTimeControlsAndTheSettingsRememberIt) {
  NewGameSetup initial;
  NewGameDialog dialog(initial);
  auto* kind = dialog.findChild<QComboBox*>(QStringLiteral("clock"));
  ASSERT_NE(kind, nullptr);
  EXPECT_FALSE(dialog.setup().clock.enabled());
  EXPECT_FALSE(dialog.findChild<QSpinBox*>(QStringLiteral("clockMain"))->isEnabled());
  kind->setCurrentIndex(1);
  dialog.findChild<QSpinBox*>(QStringLiteral("clockMain"))->setValue(1);
  dialog.findChild<QSpinBox*>(QStringLiteral("clockPeriod"))->setValue(10);
  EXPECT_FALSE(dialog.findChild<QSpinBox*>(QStringLiteral("clockStones"))->isEnabled());
  const TimeControl chosen = dialog.setup().clock;
  EXPECT_EQ(chosen, (TimeControl{TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0}));
  // Out of range cannot be entered.
  dialog.findChild<QSpinBox*>(QStringLiteral("clockPeriods"))->setValue(0);
  EXPECT_EQ(dialog.setup().clock.periods, 1);

  for (const TimeControl& tc :
       {chosen, TimeControl{TimeControl::Kind::Canadian, 0, 0, 300'000, 25}, TimeControl{}}) {
    NewGameSetup setup;
    setup.clock = tc;
    EXPECT_EQ(SetupFromIni(SetupToIni(setup), NewGameSetup{}).clock, tc);
  }
  // A clock that would lose at once, or a value out of range, is no clock.
  for (const char* bad : {"clockmain=0", "clockmain=99999", "clockperiod=-3"}) {
    const QStringList lines = {QStringLiteral("clock=byoyomi"), QString::fromLatin1(bad),
                               QStringLiteral("clockperiod=0"), QStringLiteral("clockperiods=0")};
    EXPECT_FALSE(SetupFromIni(lines, NewGameSetup{}).clock.enabled()) << bad;
  }
}

TEST_F(FormTest, WithoutATimeControlNoClockShowsOrRuns) {
  Click(Button::Command10);
  EXPECT_FALSE(form->clockLabel(true)->isVisible());
  EXPECT_FALSE(form->clockLabel(false)->isVisible());
  EXPECT_FALSE(form->controller().clock().active());
  Press(4, 4);
  EXPECT_FALSE(form->clockLabel(true)->isVisible());
}

}  // namespace
}  // namespace weiqi
