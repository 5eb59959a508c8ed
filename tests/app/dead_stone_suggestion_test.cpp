// The dead stones the engine suggests, worked out while the window goes on: a silent engine
// holds nothing beyond the limit and is gone afterwards, and an answer for a game that has
// moved on marks nothing.
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "record/autosave.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"
#include "tests/support/files.h"
#include "tests/support/processes.h"

namespace weiqi {
namespace {

using namespace std::chrono_literals;
using testing::FormTest;

// Says (2, 2) is dead once the test opens the gate.
class GatedAdvisor final : public DeadStoneAdvisor {
 public:
  explicit GatedAdvisor(std::shared_future<void> gate) : gate_(std::move(gate)) {}
  std::optional<PointList> DeadStones(const GameState&) override {
    gate_.wait();
    return PointList{{2, 2}};
  }

 private:
  std::shared_future<void> gate_;
};

using testing::Alive;
using testing::PidsIn;

class DeadStoneSuggestionTest : public FormTest {
 protected:
  void SetUp() override {
    platform.suggestTime = kLimit;
    FormTest::SetUp();
  }
  void TearDown() override {
    try {
      gate.set_value();  // a worker still at the gate goes
    } catch (const std::future_error&) {
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().SuggestionOut(); }, 20'000));
  }
  // A silent GTP engine that notes its process id, asked by the window's own advisor.
  void UseSilentEngine() {
    config.emplace("[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) + " hang-pid " + pids + "\n");
    form->controller().SetDeadStoneAdvisor(
        MakeGtpDeadStoneAdvisor(form->programFolder() + QStringLiteral("/libstoneai1.so"), kLimit));
  }
  void UseGatedAdvisor() {
    form->controller().SetDeadStoneAdvisor(
        std::make_unique<GatedAdvisor>(gate.get_future().share()));
  }
  void ExpectEnginesGone() {
    const std::vector<pid_t> started = PidsIn(pids);
    EXPECT_FALSE(started.empty()) << "the engine was asked";
    for (const pid_t pid : started) {
      // The kill is sent before the question ends; it takes a moment to land.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !Alive(pid); }, 3000)) << "process " << pid;
      ::kill(pid, SIGKILL);  // whatever the outcome
    }
  }
  void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // Two passes after a white stone alone in Black's corner end the game.
  void PlayToTheEnd() {
    Press(3, 3);
    Press(2, 2);
    Press(16, 16);
    Click(Button::Command15);
    Click(Button::Command15);
    Settle();
  }

  static constexpr std::chrono::milliseconds kLimit = 1500ms;
  QTemporaryDir scratch;
  const std::string pids = (scratch.path() + QStringLiteral("/pids")).toStdString();
  std::optional<testing::ConfigDir> config;
  std::promise<void> gate;
};

TEST_F(DeadStoneSuggestionTest, AtTheGamesEndASilentEngineLeavesTheWindowFreeAndGoesAtTheLimit) {
  UseSilentEngine();
  PlayToTheEnd();
  ASSERT_TRUE(form->controller().SuggestionOut()) << "the engine works out its answer meanwhile";
  EXPECT_EQ(Text(10), "双方停一手，对局结束");
  // The window takes presses while the engine is silent.
  Press(16, 16, Qt::RightButton);
  EXPECT_NE(form->state().DeadMark(16, 16), 0);
  Press(16, 16, Qt::RightButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().SuggestionOut(); }, 20'000));
  EXPECT_EQ(form->state().DeadMark(2, 2), 0) << "no answer, no marks";
  ExpectEnginesGone();
}

TEST_F(DeadStoneSuggestionTest, AtTheGamesEndTheCountWaitsForASilentEngineNoLongerThanTheLimit) {
  UseSilentEngine();
  PlayToTheEnd();
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(20);
  platform.messageAnswers.push_back(Answer::Yes);  // by stones
  QElapsedTimer clock;
  clock.start();
  Click(Button::Command13);
  const qint64 waited = clock.elapsed();
  EXPECT_LT(waited, 15'000) << "bounded by the limit of " << kLimit.count() << " ms";
  EXPECT_GT(ticks, 0) << "events were handled during the wait";
  ASSERT_EQ(platform.messages.size(), 2u) << "the count went on without the suggestion";
  EXPECT_FALSE(form->controller().SuggestionOut());
  ExpectEnginesGone();
}

// GNU Go takes a minute over a position in mid-game: the count does not wait for it.
TEST_F(DeadStoneSuggestionTest, BeforeTheGamesEndTheCountIsAtOnceOfTheMarksMade) {
  UseSilentEngine();
  Press(3, 3);
  Press(2, 2);
  Press(2, 2, Qt::RightButton);  // the players' own mark
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command13);
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_FALSE(form->controller().SuggestionOut()) << "nothing was asked";
  EXPECT_NE(form->state().DeadMark(2, 2), 0);
  EXPECT_TRUE(PidsIn(pids).empty());
}

TEST_F(DeadStoneSuggestionTest, EscGivesUpTheWaitAtTheGamesEnd) {
  platform.suggestTime = 60s;
  UseSilentEngine();
  form->controller().SetDeadStoneAdvisor(
      MakeGtpDeadStoneAdvisor(form->programFolder() + QStringLiteral("/libstoneai1.so"), 60s));
  PlayToTheEnd();
  ASSERT_TRUE(form->controller().SuggestionOut());
  QTimer::singleShot(300, [&] {
    EXPECT_EQ(form->cursor().shape(), Qt::BusyCursor) << "the wait shows itself";
    QTest::keyClick(form.get(), Qt::Key_Escape);
  });
  platform.messageAnswers.push_back(Answer::Yes);
  QElapsedTimer clock;
  clock.start();
  Click(Button::Command13);
  EXPECT_LT(clock.elapsed(), 10'000) << "given up well before the limit";
  ASSERT_EQ(platform.messages.size(), 2u) << "the count went on with the players' marks";
  EXPECT_EQ(form->state().DeadMark(2, 2), 0);
  ExpectEnginesGone();
}

TEST_F(DeadStoneSuggestionTest, TheCountMarksWhatTheEngineSaysBeforeCounting) {
  UseGatedAdvisor();
  PlayToTheEnd();
  // The gate opens only if the window handles events while the count waits.
  QTimer::singleShot(50, [&] { gate.set_value(); });
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command13);
  EXPECT_NE(form->state().DeadMark(2, 2), 0);
  ASSERT_EQ(platform.messages.size(), 2u);
}

// The stones the answer marks are a change of the game like any other: the autosave keeps them.
TEST_F(DeadStoneSuggestionTest, TheMarkedStonesGoToTheAutosave) {
  platform.autosaveFolder = scratch.path() + QStringLiteral("/state");
  Start(QSize(1920, 1080));
  UseGatedAdvisor();
  PlayToTheEnd();
  ASSERT_EQ(form->controller().FlushAutosave(), "");  // the game before the answer
  gate.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().SuggestionOut(); }, 20'000));
  ASSERT_NE(form->state().DeadMark(2, 2), 0);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  const auto saved = ParseSavedGame(testing::ReadFileBytes(form->controller().AutosavePath()));
  ASSERT_TRUE(saved) << saved.error();
  ASSERT_EQ(saved->dead.size(), 1u);
  EXPECT_EQ(saved->dead[0].col, 2);
  EXPECT_EQ(saved->dead[0].row, 2);
}

// An answer comes for the game as it was asked about; if anything changed it is dropped.
TEST_F(DeadStoneSuggestionTest, AnAnswerForAGameThatMovedOnMarksNothing) {
  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    bool marked;
  };
  const std::vector<Case> cases = {
      {"nothing changed", [] {}, true},
      {"a move taken back", [this] { Click(Button::Command5); }, false},
      {"a group marked and unmarked by the user",
       [this] {
         Press(16, 16, Qt::RightButton);
         Press(16, 16, Qt::RightButton);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Click(Button::Command10);  // a new game
    Settle();
    std::promise<void> caseGate;
    form->controller().SetDeadStoneAdvisor(
        std::make_unique<GatedAdvisor>(caseGate.get_future().share()));
    PlayToTheEnd();
    ASSERT_TRUE(form->controller().SuggestionOut());
    c.meanwhile();
    Settle();
    caseGate.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().SuggestionOut(); }, 10'000));
    Settle();
    EXPECT_EQ(form->state().DeadMark(2, 2) != 0, c.marked);
  }
}

}  // namespace
}  // namespace weiqi
