// The bridge against a scripted engine library: who moves when, which answers are played,
// which are dropped, and that the window's thread never waits for the engine.
#include "engine/engine_loop.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "game/game_end.h"
#include "game/play.h"
#include "record/navigation.h"
#include "scoring/start_up.h"
#include "tests/engine/fake_engine.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

using testing::BoardText;
using testing::FakeAnswer;
using testing::kAuto;
using testing::RecordingUi;
using testing::SetBoard;

// The fake library, opened once more by the test to script it; dlopen hands back the same
// library the loop loads.
struct Fake {
  Fake() {
    handle = dlopen(WEIQI_FAKE_ENGINE, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    reset = reinterpret_cast<testing::FakeResetFn*>(dlsym(handle, "fake_reset"));
    script = reinterpret_cast<testing::FakeScriptFn*>(dlsym(handle, "fake_script"));
    hold = reinterpret_cast<testing::FakeHoldFn*>(dlsym(handle, "fake_hold"));
    calls = reinterpret_cast<testing::FakeCallsFn*>(dlsym(handle, "fake_calls"));
    call = reinterpret_cast<testing::FakeCallFn*>(dlsym(handle, "fake_call"));
    waiting = reinterpret_cast<testing::FakeWaitingFn*>(dlsym(handle, "fake_waiting"));
    setReason = reinterpret_cast<testing::FakeSetReasonFn*>(dlsym(handle, "fake_set_reason"));
  }
  void* handle = nullptr;
  testing::FakeResetFn* reset = nullptr;
  testing::FakeScriptFn* script = nullptr;
  testing::FakeHoldFn* hold = nullptr;
  testing::FakeCallsFn* calls = nullptr;
  testing::FakeCallFn* call = nullptr;
  testing::FakeWaitingFn* waiting = nullptr;
  testing::FakeSetReasonFn* setReason = nullptr;
};

std::pair<int, int> Pair(int a, int b) { return {a, b}; }

Fake& fake() {
  static Fake f;
  return f;
}

class EngineLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(fake().handle, nullptr) << dlerror();
    fake().reset();
    ASSERT_TRUE(SetStartUpValues(g));
    rec.set_recording(false);
    loop = std::make_unique<EngineLoop>(
        g, rec.ui(), QStringLiteral(WEIQI_FAKE_ENGINE),
        [this](const QString& text) { messages.push_back(text.toStdString()); });
  }
  void TearDown() override {
    fake().hold(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loop->CallRunning(); }, 10'000));
    QCoreApplication::processEvents();
  }

  void Script(std::vector<FakeAnswer> answers) {
    fake().script(answers.data(), static_cast<int>(answers.size()));
  }
  // What a press on the board does in the window: the move, then a poke.
  void Press(int col, int row) {
    Ui u = rec.ui();
    PlayMove(g, u, CellIndex(col, row), 1);
    loop->Poke();
  }
  void Click(Button b) {
    if (b == Button::Command1)
      SetEngineRunning(g, rec, false);  // as "停止" does
    else
      rec.SetEnabled(b, true);
    loop->Poke();
  }
  // Runs the event loop until the engine has been called `n` times and its answers handled.
  bool SettleAfterCalls(int n) {
    const bool called =
        QTest::qWaitFor([&] { return fake().calls() >= n && !loop->CallRunning(); }, 10'000);
    QCoreApplication::processEvents();
    return called;
  }
  // White on the computer; Black plays (1, 3) and the engine's call on it is held.
  void HoldTheFirstCall(std::vector<FakeAnswer> answers) {
    testing::SetPlayers(g, Player::Person, Player::Computer);
    Script(std::move(answers));
    fake().hold(true);
    loop->Start();
    Press(1, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake().waiting() == 1; }, 10'000));
  }
  std::vector<int> Sides() {
    std::vector<int> out;
    for (int i = 0; i < fake().calls(); ++i) out.push_back(fake().call(i).side);
    return out;
  }

  GameState g;
  RecordingUi rec;
  std::vector<std::string> messages;
  std::unique_ptr<EngineLoop> loop;
};

TEST_F(EngineLoopTest, PersonAgainstComputer) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{4, 4}});
  loop->Start();
  QCoreApplication::processEvents();
  EXPECT_FALSE(rec.IsEnabled(Button::Command1));
  EXPECT_EQ(fake().calls(), 0) << "Black is the person's: nothing to ask";

  Press(3, 3);
  ASSERT_TRUE(SettleAfterCalls(1));
  GameState expected;
  SetBoard(expected, {"", "", "..X", "...O"});
  EXPECT_EQ(BoardText(g), BoardText(expected));
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.MoveList.Col(2), 4);
  EXPECT_EQ(g.MoveList.Row(2), 4);
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_EQ(rec.LabelText(Label::Label5), "2");
  EXPECT_EQ(fake().calls(), 1) << "a person to move again: the loop waits";
  EXPECT_TRUE(loop->running());
  EXPECT_TRUE(messages.empty());

  const testing::FakeCall first = fake().call(0);
  EXPECT_EQ(first.side, 0);
  EXPECT_TRUE(first.layoutOk);
  EXPECT_TRUE(first.ringOk);
  EXPECT_NE(first.data, static_cast<const void*>(g.Board.data())) << "the call has its own copy";
  EXPECT_EQ(first.stones, 1);
  EXPECT_EQ(Pair(first.out1, first.out2), Pair(0, 0));
  // What the engine left in the two values is kept in the game.
  EXPECT_EQ(Pair(g.EngineMemory1, g.EngineMemory2), Pair(1, 10));

  // The second call finds the out-values and engine values the first one left. With its
  // script used up the fake passes: a move of its own, after which the person is to move.
  Press(16, 16);
  ASSERT_TRUE(SettleAfterCalls(2));
  const testing::FakeCall second = fake().call(1);
  EXPECT_EQ(Pair(second.out1, second.out2), Pair(4, 4));
  EXPECT_EQ(Pair(second.value1, second.value2), Pair(1, 10));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(g.MoveNumber, 4);
  EXPECT_EQ(Pair(g.MoveList.Col(4), g.MoveList.Row(4)), Pair(0, 0));
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_EQ(StateText(g), "白棋停一手，轮到：黑棋");
  EXPECT_TRUE(loop->running());
  EXPECT_TRUE(Sides() == std::vector<int>({0, 0}));

  // The person's pass answers it: the game is over and the loop with it.
  Ui u = rec.ui();
  PassMove(g, u);
  loop->Poke();
  QCoreApplication::processEvents();
  EXPECT_EQ(g.MoveNumber, 5);
  EXPECT_TRUE(GameOver(g));
  EXPECT_EQ(StateText(g), "双方停一手，对局结束");
  EXPECT_FALSE(loop->running());
  EXPECT_TRUE(rec.IsEnabled(Button::Command1));
  EXPECT_EQ(fake().calls(), 2);
  EXPECT_TRUE(messages.empty());
}

TEST_F(EngineLoopTest, TheComputersResignationDecidesTheGame) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({testing::kResign});
  loop->Start();
  Press(3, 3);
  ASSERT_TRUE(SettleAfterCalls(1));
  EXPECT_EQ(g.MoveNumber, 1) << "a resignation is no move";
  EXPECT_EQ(StateText(g), "对局结束：黑中盘胜");
  EXPECT_EQ(SgfResultValue(g.Result), "B+R");
  EXPECT_FALSE(loop->running());
  EXPECT_TRUE(rec.IsEnabled(Button::Command1));
  EXPECT_TRUE(messages.empty());
  // Nobody plays on a decided game.
  Press(5, 5);
  EXPECT_EQ(g.Board(5, 5), kEmpty);
}

TEST_F(EngineLoopTest, TakeBackReturnsToThePersonAndTheComputerWaits) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{4, 4}, {5, 5}});
  loop->Start();
  Press(3, 3);
  ASSERT_TRUE(SettleAfterCalls(1));
  Press(16, 16);
  ASSERT_TRUE(SettleAfterCalls(2));
  ASSERT_EQ(g.MoveNumber, 4);
  rec.SetEnabled(Button::Command7, false);  // as start-up leaves them: no record to review
  rec.SetEnabled(Button::Command8, false);
  Ui u = rec.ui();
  TakeBack(g, u);
  loop->PositionReplaced();
  loop->Poke();
  QTest::qWait(50);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.MoveNumber, 2) << "the computer's reply and the person's move";
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_EQ(g.Board(16, 16), kEmpty);
  EXPECT_EQ(g.Board(5, 5), kEmpty);
  EXPECT_EQ(g.Board(4, 4), kWhite);
  EXPECT_EQ(fake().calls(), 2) << "no computer move follows the take-back";
  EXPECT_TRUE(loop->running());
  // Both people: one move back, as ever.
  testing::SetPlayers(g, Player::Person, Player::Person);
  TakeBack(g, u);
  EXPECT_EQ(g.MoveNumber, 1);
}

TEST_F(EngineLoopTest, BothSidesComputerPlayUntilTwoPasses) {
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  Script({kAuto, kAuto, kAuto, kAuto, kAuto});
  loop->Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loop->running(); }, 10'000));
  GameState expected;
  SetBoard(expected, {"XOXOX"});
  EXPECT_EQ(BoardText(g), BoardText(expected));
  EXPECT_EQ(g.MoveNumber, 7);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Pair(g.MoveList.Col(k), g.MoveList.Row(k)), Pair(k, 1));
  EXPECT_EQ(Pair(g.MoveList.Col(6), g.MoveList.Row(6)), Pair(0, 0));
  EXPECT_EQ(Pair(g.MoveList.Col(7), g.MoveList.Row(7)), Pair(0, 0));
  EXPECT_TRUE(Sides() == std::vector<int>({-1, 0, -1, 0, -1, 0, -1}));
  EXPECT_EQ(g.EngineMemory1, 7);
  EXPECT_TRUE(BothPassed(g));
  EXPECT_TRUE(rec.IsEnabled(Button::Command1));
  EXPECT_TRUE(messages.empty());
}

TEST_F(EngineLoopTest, BothSidesPersonsRunTheAnalysisAndLeave) {
  SetBoard(g, {"", "", "", "", "", "", "", "", "", ".........X"});
  loop->Start();
  QCoreApplication::processEvents();
  EXPECT_EQ(g.TerritoryEstimate(10, 9), 127);
  EXPECT_FALSE(rec.IsEnabled(Button::Command1)) << "stays disabled until \"停止\"";
  EXPECT_FALSE(loop->running());
  EXPECT_EQ(fake().calls(), 0);
  // Later changes of the drop-downs do not bring an ended loop back.
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  loop->Poke();
  QCoreApplication::processEvents();
  EXPECT_EQ(fake().calls(), 0);
}

TEST_F(EngineLoopTest, DropDownChangeTakesEffectAtTheNextPass) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{10, 10}});
  loop->Start();
  QCoreApplication::processEvents();
  EXPECT_EQ(fake().calls(), 0);
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  loop->Poke();
  ASSERT_TRUE(SettleAfterCalls(2));
  EXPECT_TRUE(Sides() == std::vector<int>({-1, 0}));
  EXPECT_EQ(g.Board(10, 10), kBlack);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loop->running(); }, 10'000));
  EXPECT_TRUE(BothPassed(g)) << "the fake passes for both sides once its script is used up";
}

// Whatever changes the game while the engine thinks makes its answer stale: it is dropped,
// and the window goes on handling events all the while.
struct StaleCase {
  const char* name;
  void (*act)(GameState& g, RecordingUi& rec, EngineLoop& loop);
  const char* board;  // row 3 of the board afterwards
  bool running;
};

class StaleAnswerTest : public EngineLoopTest, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StaleAnswerTest, IsDroppedWhileTheWindowGoesOn) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{10, 10}});
  fake().hold(true);
  loop->Start();
  Press(1, 3);
  Press(2, 3);  // a press while the engine thinks about White's move is not the person's
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake().waiting() == 1; }, 10'000));
  EXPECT_TRUE(loop->CallOut());

  GetParam().act(g, rec, *loop);
  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan; }, 10'000)) << "the window must not wait";
  EXPECT_FALSE(loop->CallOut()) << "the board is the person's again";
  EXPECT_TRUE(loop->CallRunning());

  fake().hold(false);
  ASSERT_TRUE(SettleAfterCalls(1));
  GameState expected;
  SetBoard(expected, {"", "", GetParam().board});
  EXPECT_EQ(BoardText(g), BoardText(expected));
  EXPECT_EQ(g.EngineMemory1, 0) << "a dropped answer leaves nothing behind";
  EXPECT_EQ(loop->running(), GetParam().running);
  EXPECT_EQ(fake().calls(), 1);
  EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, StaleAnswerTest,
    ::testing::Values(StaleCase{"Stop",
                                [](GameState& g, RecordingUi& rec, EngineLoop& loop) {
                                  SetEngineRunning(g, rec, false);  // "停止"
                                  loop.Poke();
                                },
                                "X", false},
                      StaleCase{"NewGame",
                                [](GameState& g, RecordingUi& rec, EngineLoop& loop) {
                                  Ui u = rec.ui();
                                  NewGame(g, u);
                                  loop.Poke();
                                },
                                "", false},
                      StaleCase{"TakeBack",
                                [](GameState& g, RecordingUi& rec, EngineLoop& loop) {
                                  rec.SetEnabled(Button::Command7,
                                                 false);  // no record under review
                                  rec.SetEnabled(Button::Command8, false);
                                  Ui u = rec.ui();
                                  TakeBack(g, u);
                                  loop.Poke();
                                },
                                "", true},
                      // Printing ends the loop and leaves Command1 disabled.
                      StaleCase{"Ended",
                                [](GameState&, RecordingUi& rec, EngineLoop& loop) {
                                  loop.End();
                                  loop.Poke();
                                  EXPECT_FALSE(rec.IsEnabled(Button::Command1));
                                },
                                "X", false},
                      StaleCase{"WhiteToPerson",
                                [](GameState& g, RecordingUi&, EngineLoop& loop) {
                                  testing::SetPlayers(g, Player::Person, Player::Person);
                                  loop.Poke();
                                },
                                "X", false}),
    [](const auto& param) { return std::string(param.param.name); });

// A modal dialog runs its own event loop: while the window holds the loop for it, no call
// starts and an answer waits, so the game does not move under the dialog.
TEST_F(EngineLoopTest, AHeldLoopStartsNoCallAndKeepsItsAnswerUntilReleased) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{10, 10}, {11, 11}});
  loop->Start();
  loop->Hold();
  Press(1, 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(fake().calls(), 0);
  loop->Release();
  ASSERT_TRUE(SettleAfterCalls(1));
  EXPECT_EQ(g.Board(10, 10), kWhite);

  fake().hold(true);
  Press(1, 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake().waiting() == 1; }, 10'000));
  {
    EngineHold hold(*loop);
    fake().hold(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loop->CallRunning(); }, 10'000));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Board(11, 11), kEmpty) << "the answer waits for the dialog";
    EXPECT_EQ(g.MoveNumber, 3);
  }
  EXPECT_EQ(g.Board(11, 11), kWhite);
  EXPECT_EQ(g.MoveNumber, 4);
}

// A record loaded with the same start looks just like the position the engine was asked
// about; its answer is dropped all the same, and the engine is asked afresh.
TEST_F(EngineLoopTest, AnAnswerForAReplacedGameIsDroppedThoughThePositionLooksAlike) {
  ASSERT_NO_FATAL_FAILURE(HoldTheFirstCall({{10, 10}, {11, 11}}));
  loop->PositionReplaced();
  loop->Poke();
  fake().hold(false);
  ASSERT_TRUE(SettleAfterCalls(2));
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  EXPECT_EQ(g.Board(11, 11), kWhite);
  EXPECT_EQ(g.MoveNumber, 2);
}

TEST_F(EngineLoopTest, StopAndStartAgainDuringACallAsksAfresh) {
  ASSERT_NO_FATAL_FAILURE(HoldTheFirstCall({{10, 10}, {11, 11}}));
  Click(Button::Command1);
  QCoreApplication::processEvents();
  loop->Start();  // no second call while the first is still inside the library
  QCoreApplication::processEvents();
  EXPECT_EQ(fake().calls(), 1);
  fake().hold(false);
  ASSERT_TRUE(SettleAfterCalls(2));
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  EXPECT_EQ(g.Board(11, 11), kWhite);
  EXPECT_TRUE(loop->running());
}

// Answers that cannot be played end the loop with a message; the board stays as it was.
struct BadAnswer {
  const char* name;
  FakeAnswer answer;
  const char* message;
};

class BadAnswerTest : public EngineLoopTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerTest, EndsTheLoopWithTheBoardIntact) {
  // White to move; (3, 3) is banned by ko, (1, 1) would be White's suicide.
  SetBoard(g, {".X", "X.X", "XO.X", ".X"});
  g.KoBan(3, 3) = 1;
  g.BlackToMove = false;
  g.MoveNumber = 7;
  const std::string before = BoardText(g);
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({GetParam().answer});
  loop->Start();
  ASSERT_TRUE(SettleAfterCalls(1));
  EXPECT_EQ(BoardText(g), before);
  EXPECT_EQ(g.MoveNumber, 7);
  EXPECT_FALSE(g.BlackToMove);
  EXPECT_TRUE(rec.IsEnabled(Button::Command1));
  EXPECT_FALSE(loop->running());
  EXPECT_EQ(messages, std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(
        BadAnswer{
            "NoMove",
            {-1, -1},
            "计算机没有给出着法。请检查计算机引擎能否运行，以及设置文件中 [engine] 段的 command。"},
        BadAnswer{"Occupied", {2, 1}, "计算机给出的着点 B19 不能下，引擎循环已停止。"},
        BadAnswer{"KoBanned", {3, 3}, "计算机给出的着点 C17 不能下，引擎循环已停止。"},
        BadAnswer{"Suicide", {1, 1}, "计算机给出的着点 A19 不能下，引擎循环已停止。"},
        BadAnswer{
            "OffBoard", {20, 5}, "计算机给出的着点（第 20 列，第 5 行）不能下，引擎循环已停止。"},
        BadAnswer{
            "ColumnOnly", {0, 7}, "计算机给出的着点（第 0 列，第 7 行）不能下，引擎循环已停止。"},
        BadAnswer{
            "Negative", {-5, 3}, "计算机给出的着点（第 -5 列，第 3 行）不能下，引擎循环已停止。"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EngineLoopTest, NoMoveSaysWhatTheLibraryReports) {
  testing::SetPlayers(g, Player::Person, Player::Computer);
  fake().setReason("找不到计算机引擎“gnugo”");
  Script({{-1, -1}});
  loop->Start();
  Press(4, 4);
  ASSERT_TRUE(SettleAfterCalls(1));
  EXPECT_EQ(messages,
            std::vector<std::string>{
                "计算机没有给出着法（找不到计算机引擎“gnugo”）。请检查计算机引擎能否运行，"
                "以及设置文件中 [engine] 段的 command。"});
}

struct LibraryCase {
  const char* name;
  const char* path;
  const char* message;  // %1 is the path
};

class LibraryTest : public EngineLoopTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(LibraryTest, AProblemIsReportedAndNoLoopStarts) {
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  EngineLoop broken(g, rec.ui(), QString::fromUtf8(GetParam().path),
                    [this](const QString& text) { messages.push_back(text.toStdString()); });
  broken.Start();
  QCoreApplication::processEvents();
  EXPECT_EQ(messages, std::vector<std::string>{QString::fromUtf8(GetParam().message)
                                                   .arg(QString::fromUtf8(GetParam().path))
                                                   .toStdString()});
  EXPECT_TRUE(rec.IsEnabled(Button::Command1));
  EXPECT_FALSE(broken.running());
  EXPECT_EQ(g.MoveNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Paths, LibraryTest,
                         ::testing::Values(LibraryCase{"Missing", "/nonexistent/libstoneai1.so",
                                                       "找不到计算机引擎库“%1”。"},
                                           LibraryCase{"NoExport", WEIQI_NO_XB_LIBRARY,
                                                       "计算机引擎库“%1”中没有函数 xb。"},
                                           LibraryCase{
                                               "Relative", "libstoneai1.so",
                                               "计算机引擎库“%1”的路径不是绝对路径，不予装入。"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EngineLoopTest, ShutdownLeavesAtOnceOnlyWithACallOut) {
  int left = 0;
  loop->SetLeave([&] { ++left; });
  testing::SetPlayers(g, Player::Person, Player::Computer);
  Script({{10, 10}});
  loop->Start();
  loop->Shutdown();
  EXPECT_EQ(left, 0);

  auto second = std::make_unique<EngineLoop>(g, rec.ui(), QStringLiteral(WEIQI_FAKE_ENGINE),
                                             [](const QString&) {});
  second->SetLeave([&] { ++left; });
  SetEngineRunning(g, rec, false);
  fake().hold(true);
  second->Start();
  Press(1, 1);
  second->Poke();
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake().waiting() == 1; }, 10'000));
  second->Shutdown();
  EXPECT_EQ(left, 1);
  fake().hold(false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !second->CallRunning(); }, 10'000));
  EXPECT_EQ(g.Board(10, 10), kEmpty) << "a closed loop plays nothing";
}

}  // namespace
}  // namespace weiqi
