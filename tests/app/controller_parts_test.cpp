// The controller's parts on their own, each with a recording window and the scripted
// platform, and no widget: the clock charging moves, pausing for a question, counting the last
// seconds and ending the game at the flag, and carried over in the autosave; the dead-stone
// question asked once at the game's end and dropped for a game that changed; the handicap
// stones placed one press each; the record being studied taking the moves played on it and
// its edits; the engine's hints shown until the game moves on and a review written into the
// record; the autosave writing the game and going with it.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/clock_keeper.h"
#include "app/controller/dead_stone_question.h"
#include "app/controller/engine_analysis.h"
#include "app/controller/engine_turn.h"
#include "app/controller/game_autosave.h"
#include "app/controller/handicap_placement.h"
#include "app/controller/studied_record.h"
#include "engine/engine_loop.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/show.h"
#include "record/autosave.h"
#include "tests/support/fake_platform.h"
#include "tests/support/files.h"
#include "tests/support/recording_window.h"
#include "tests/support/started_state.h"

namespace weiqi::testing {
namespace {

// A clock with the test's own time, its hooks counted.
class ClockKeeperTest : public ::testing::Test {
 protected:
  std::unique_ptr<ClockKeeper> MakeClock() {
    auto clock = std::make_unique<ClockKeeper>(
        g, window,
        ClockKeeper::Hooks{[] {
                             return std::pair<std::string, std::string>{"B rec", "W rec"};
                           },
                           [this] { ++timeUps; }, [this] { ++ticks; }});
    clock->SetTimeSource([this] { return now; });
    return clock;
  }
  // Time passes, the clock looking at it every 100 ms as its timer does.
  void Advance(ClockKeeper& clock, Millis ms) {
    for (const Millis end = now + ms; now < end;) {
      now = std::min(end, now + 100);
      clock.Tick();
    }
  }
  GameState g = StartedState();
  RecordingWindow window;
  Millis now = 0;
  int timeUps = 0, ticks = 0;
  const TimeControl tc{TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
};

TEST_F(ClockKeeperTest, EachMoveIsChargedToTheSideThatMadeItAndBothClocksShow) {
  const auto clock = MakeClock();
  clock->Start(tc);
  now = 5'000;
  ASSERT_EQ(PlayStoneAt(g, 4, 4), MoveResult::Played);
  clock->Follow();
  now = 7'000;
  ASSERT_EQ(PlayStoneAt(g, 16, 16), MoveResult::Played);
  clock->Follow();
  EXPECT_EQ(clock->clock().Time(true, now).mainLeft, 55'000);
  EXPECT_EQ(clock->clock().Time(false, now).mainLeft, 58'000);
  EXPECT_TRUE(clock->clock().blackToMove());
  EXPECT_EQ(window.clocks.first.toStdString(), ClockText(tc, clock->clock().Time(true, now)));
  EXPECT_EQ(window.clocks.second.toStdString(), ClockText(tc, clock->clock().Time(false, now)));
  ASSERT_TRUE(clock->EngineTimeLeft());
}

TEST_F(ClockKeeperTest, AQuestionOpenOnTheScreenCostsNoTime) {
  const auto clock = MakeClock();
  clock->Start(tc);
  now = 5'000;
  clock->Pause();
  EXPECT_FALSE(clock->EngineTimeLeft()) << "the computer is told no time while it stands";
  now = 65'000;  // a minute in a dialog
  clock->Resume();
  now = 66'000;
  EXPECT_EQ(clock->clock().Time(true, now).mainLeft, 54'000);
}

TEST_F(ClockKeeperTest, TheLastTenSecondsAreCountedAloudAndTheFlagEndsTheGame) {
  const auto clock = MakeClock();
  clock->Start({TimeControl::Kind::ByoYomi, 0, 1, 10'000, 0});
  clock->Follow();
  window.recording.Take();
  Advance(*clock, 10'000);
  std::vector<std::pair<bool, int>> counted;
  for (int s = 10; s >= 1; --s) counted.emplace_back(true, s);
  EXPECT_EQ(window.announced, counted);
  std::vector<std::string> sounds;
  for (const std::string& line : window.recording.Take())
    if (line.starts_with("Sound ")) sounds.push_back(line);
  ASSERT_EQ(sounds.size(), 10u);
  EXPECT_EQ(sounds.front(), "Sound tick.wav");
  EXPECT_EQ(sounds[6], "Sound tick.wav") << "4 seconds left";
  EXPECT_EQ(sounds[7], "Sound tone.wav") << "3 seconds left";
  EXPECT_EQ(timeUps, 1);
  EXPECT_EQ(g.Result.kind, GameResult::Kind::OnTime);
  EXPECT_EQ(g.Result.winner, Colour::White);
  EXPECT_GT(ticks, 0);
  Advance(*clock, 1'000);
  EXPECT_EQ(timeUps, 1) << "a game over loses no second time";
}

TEST_F(ClockKeeperTest, WithoutAClockTheRecordsOwnTimesShow) {
  const auto clock = MakeClock();
  clock->Follow();
  EXPECT_EQ(window.clocks, (std::pair<QString, QString>{"B rec", "W rec"}));
  clock->Start(tc);
  clock->Follow();
  EXPECT_NE(window.clocks.first, QStringLiteral("B rec"));
  clock->Stop();
  EXPECT_EQ(window.clocks, (std::pair<QString, QString>{"B rec", "W rec"}));
  EXPECT_FALSE(clock->clock().active());
}

TEST_F(ClockKeeperTest, TheAutosaveCarriesTheRunningClockAndRefusesAnyOtherText) {
  const auto before = MakeClock();
  before->Start(tc);
  now = 64'000;  // into Black's first period
  SavedGame saved;
  before->AddExtras(saved.extras);
  const auto after = MakeClock();
  after->TakeExtras(saved);
  ASSERT_TRUE(after->clock().active());
  EXPECT_EQ(after->clock().control(), tc);
  EXPECT_EQ(after->clock().blackToMove(), before->clock().blackToMove());
  for (const bool black : {true, false})
    EXPECT_EQ(ClockText(tc, after->clock().Time(black, now)),
              ClockText(tc, before->clock().Time(black, now)));

  const struct {
    const char* name;
    const char* key;
    const char* value;
  } broken[] = {
      {"an unknown kind", "clock", "7 60000 3 10000 0"},
      {"a word for a number", "clock", "1 sixty 3 10000 0"},
      {"too few numbers", "clock-black", "60000 0 3"},
      {"a flag that is neither 0 nor 1", "clock-white", "60000 0 3 10000 0 2"},
      {"no side to move", "clock-turn", "X"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.name);
    SavedGame bad = saved;
    for (auto& [k, v] : bad.extras)
      if (k == c.key) v = c.value;
    const auto none = MakeClock();
    none->TakeExtras(bad);
    EXPECT_FALSE(none->clock().active());
  }
}

// Says the listed stones are dead, once the test opens its gate; counts the questions.
class ScriptedAdvisor final : public DeadStoneAdvisor {
 public:
  ScriptedAdvisor(PointList dead, std::shared_future<void> gate, std::atomic<int>& asked)
      : dead_(std::move(dead)), gate_(std::move(gate)), asked_(asked) {}
  std::optional<PointList> DeadStones(const GameState&) override {
    ++asked_;
    gate_.wait();
    return dead_;
  }

 private:
  PointList dead_;
  std::shared_future<void> gate_;
  std::atomic<int>& asked_;
};

class DeadStoneQuestionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A white stone alone in Black's corner; two passes end the game.
    for (const auto& [col, row] : {std::pair{3, 3}, {2, 2}, {16, 16}})
      ASSERT_EQ(PlayStoneAt(g, static_cast<int16>(col), static_cast<int16>(row)),
                MoveResult::Played);
    PassMove(g);
    PassMove(g);
    ASSERT_TRUE(BothPassed(g));
  }
  void TearDown() override {
    try {
      gate.set_value();
    } catch (const std::future_error&) {
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !question.Out(); }, 10'000));
  }
  GameState g = StartedState();
  RecordingWindow window;
  PositionWatch watch{g};
  QObject owner;
  std::promise<void> gate;
  std::atomic<int> asked = 0;
  int marked = 0;
  DeadStoneQuestion question{
      &owner,
      g,
      window,
      watch,
      std::make_unique<ScriptedAdvisor>(PointList{{2, 2}}, gate.get_future().share(), asked),
      std::chrono::seconds(5),
      [this] { ++marked; }};
};

TEST_F(DeadStoneQuestionTest, TheGamesEndAsksOnceAndTheAnswerMarksTheBoard) {
  question.FollowGameEnd();
  question.FollowGameEnd();  // the next change, the game still over
  EXPECT_FALSE(question.Out()) << "asked once the handler is done";
  ASSERT_TRUE(QTest::qWaitFor([&] { return question.Out(); }, 5'000));
  gate.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !question.Out(); }, 10'000));
  EXPECT_NE(g.DeadMark(2, 2), 0);
  EXPECT_EQ(g.DeadMark(3, 3), 0);
  EXPECT_EQ(marked, 1) << "the game changed";
  EXPECT_EQ(asked, 1);
  EXPECT_GT(window.busyShown, 0) << "the pointer is busy while the engine thinks";
}

TEST_F(DeadStoneQuestionTest, AnAnswerForAPositionThatChangedMarksNothing) {
  question.Ask();
  ASSERT_TRUE(question.Out());
  watch.Bump();  // the user marked a stone and took the mark off
  gate.set_value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !question.Out(); }, 10'000));
  EXPECT_EQ(g.DeadMark(2, 2), 0);
  EXPECT_EQ(marked, 0);
}

class HandicapPlacementTest : public ::testing::Test {
 protected:
  GameState g = StartedState();
  RecordingWindow window;
  EngineLoop engine{g, window.ui(), QStringLiteral("/nonexistent/libstoneai1.so"),
                    [](const QString&) {}};
  HandicapPlacement handicap{g, window, engine};
};

TEST_F(HandicapPlacementTest, EachPressOnAnEmptyPointPlacesOneAndTheLastGivesWhiteTheMove) {
  handicap.Begin(2);
  EXPECT_FALSE(handicap.Place(0)) << "off the board";
  EXPECT_FALSE(handicap.Place(CellIndex(4, 4)));
  EXPECT_EQ(handicap.ToPlace(), 1);
  EXPECT_FALSE(handicap.Place(CellIndex(4, 4))) << "taken already";
  EXPECT_EQ(handicap.ToPlace(), 1);
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_TRUE(handicap.Place(CellIndex(16, 16)));
  EXPECT_EQ(handicap.ToPlace(), 0);
  EXPECT_FALSE(g.BlackToMove);
  EXPECT_FALSE(g.FirstToMove);
  EXPECT_EQ(g.StartBoard(4, 4), kBlack);
  EXPECT_EQ(g.StartBoard(16, 16), kBlack);
  EXPECT_EQ(g.MoveNumber, 0) << "set up, not played";
}

TEST_F(HandicapPlacementTest, TheStonesLeftGoToTheAutosaveAndEveryOtherGameForgetsThem) {
  handicap.Begin(4);
  SavedGame saved;
  handicap.AddExtras(saved.extras);
  HandicapPlacement restored{g, window, engine};
  const std::uint64_t before = restored.game();
  restored.TakeExtras(saved);
  EXPECT_EQ(restored.ToPlace(), 4);
  EXPECT_NE(restored.game(), before) << "a placement asked before belongs to no game now";
  restored.Reset();
  EXPECT_EQ(restored.ToPlace(), 0);
  SavedGame none;
  restored.AddExtras(none.extras);
  EXPECT_TRUE(none.extras.empty());
  none.extras = {{"placing", "12"}};  // more than a handicap has
  restored.TakeExtras(none);
  EXPECT_EQ(restored.ToPlace(), 0);
}

class GameAutosaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    platform.autosaveFolder = dir.filePath(QStringLiteral("state"));
  }
  QTemporaryDir dir;
  FakePlatform platform;
  GameState g = StartedState();
  RecordingWindow window;
  RecordingHost host{g};
  QObject owner;
  RecordLine line;
  SgfTexts texts;
  EngineLoop engine{g, window.ui(), QStringLiteral("/nonexistent/libstoneai1.so"),
                    [](const QString&) {}};
  ClockKeeper clock{
      g, window, {[] { return std::pair<std::string, std::string>{}; }, [] {}, [] {}}};
  HandicapPlacement handicap{g, window, engine};
  GameAutosave autosave{&owner,
                        host,
                        g,
                        window,
                        platform,
                        line,
                        texts,
                        clock,
                        handicap,
                        {[] {
                           return SavedExtras{{"players", "0 1"}};
                         },
                         [](const SavedGame&) { return false; },
                         {}}};
};

TEST_F(GameAutosaveTest, TheGameIsWrittenWithTheWindowsKeysAndGoesWhenTheWindowCloses) {
  autosave.OfferRestore(false);
  ASSERT_EQ(PlayStoneAt(g, 4, 4), MoveResult::Played);
  autosave.Schedule();
  ASSERT_EQ(autosave.Flush(), "");
  const std::string path = autosave.path();
  ASSERT_FALSE(path.empty());
  const auto saved = ParseSavedGame(ReadFileBytes(path));
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(saved->moves.size(), 1u);
  EXPECT_EQ(saved->extras, (SavedExtras{{"players", "0 1"}}));
  EXPECT_TRUE(autosave.Problem().isEmpty());
  autosave.Close();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(GameAutosaveTest, NothingIsWrittenBeforeStartUpOrWithoutAFolder) {
  host.started = false;
  autosave.OfferRestore(false);
  ASSERT_EQ(PlayStoneAt(g, 4, 4), MoveResult::Played);
  autosave.Schedule();
  ASSERT_EQ(autosave.Flush(), "");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(autosave.path())));

  platform.autosaveFolder.clear();
  GameAutosave none{
      &owner,   host,
      g,        window,
      platform, line,
      texts,    clock,
      handicap, {[] { return SavedExtras{}; }, [](const SavedGame&) { return false; }, {}}};
  none.OfferRestore(false);
  none.Schedule();
  EXPECT_EQ(none.Flush(), "");
  EXPECT_EQ(none.path(), "");
}

class StudiedRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // What the controller's path after a change asks of the record.
    host.onChange = [this] {
      record.FollowMoves();
      record.KeepOwnMoves();
    };
  }
  void Open(const std::string& sgf) {
    const QString path = dir.filePath(QStringLiteral("r.sgf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sgf.data(), static_cast<qint64>(sgf.size()));
    f.close();
    ASSERT_TRUE(record.Load(path));
    ASSERT_TRUE(g.RecordLoaded);
  }
  // A move by the side to move, as a press on the board plays it.
  void Play(int col, int row) {
    const bool intoRecord = record.MoveGoesIntoRecord();
    Ui u = window.ui();
    ASSERT_EQ(PlayStoneAt(g, u, static_cast<int16>(col), static_cast<int16>(row)),
              MoveResult::Played);
    if (intoRecord) record.FollowPlayedMove();
    host.Changed();
  }
  std::string Saved() {
    const QString path = dir.filePath(QStringLiteral("saved.sgf"));
    platform.saveAnswers.push_back(path);
    record.Save();
    std::string text = ReadFileBytes(path.toStdString());
    std::erase(text, '\n');  // the variations each on a line of their own
    return text;
  }
  const GameTree& tree() const { return record.line().tree(); }

  QTemporaryDir dir;
  GameState g = StartedState();
  RecordingWindow window;
  RecordingHost host{g};
  FakePlatform platform;
  EngineLoop engine{g, window.ui(), QStringLiteral("/nonexistent/libstoneai1.so"),
                    [](const QString&) {}};
  ClockKeeper clock{
      g, window, {[] { return std::pair<std::string, std::string>{}; }, [] {}, [] {}}};
  PositionWatch watch{g};
  int opened = 0;
  std::vector<bool> editModes;
  StudiedRecord record{
      host,
      g,
      window,
      platform,
      engine,
      clock,
      watch,
      dir.path(),
      {[this] { ++opened; }, [this](bool on) { editModes.push_back(on); }, [] { return false; }}};
};

TEST_F(StudiedRecordTest, AMovePlayedWhereTheRecordGoesOnBecomesAVariationTheReviewFollows) {
  Open("(;GM[1];B[pd];W[dp];B[pp])");
  EXPECT_EQ(opened, 1);
  record.StepForward();
  Play(10, 10);
  EXPECT_EQ(tree().NodeCount(), 5u);
  EXPECT_TRUE(g.Reviewing);
  EXPECT_TRUE(record.OnRecordLine());
  EXPECT_EQ(g.RecordPosition, 2);
  EXPECT_EQ(tree().Move(record.line().NextAt(1)).col, 10);
  record.TakeBack();
  EXPECT_EQ(g.MoveNumber, 1);
  EXPECT_EQ(record.line().NextAt(1), tree().FirstChild(tree().FirstChild(GameTree::Root())))
      << "back at the branch point, the record goes on as it did";
  const std::string saved = Saved();
  EXPECT_NE(saved.find("(;W[dp];B[pp])(;W[jj]))"), std::string::npos)
      << "the played move stays a variation: " << saved;
}

TEST_F(StudiedRecordTest, MovesPlayedAfterTheRecordsEndAreKeptAndSaved) {
  Open("(;GM[1];B[pd])");
  record.StepToRecordEnd();
  Play(4, 4);
  Play(16, 16);
  EXPECT_EQ(tree().NodeCount(), 4u) << "kept as they are played";
  EXPECT_EQ(record.RecordMovesOnBoard(), 1) << "the record itself has one";
  const std::string saved = Saved();
  EXPECT_NE(saved.find(";B[pd];W[dd];B[pp])"), std::string::npos) << saved;
}

TEST_F(StudiedRecordTest, TheEditModeMakesARecordOfTheGameAndItsEditsAreUndone) {
  Play(4, 4);
  record.SetEditMode(true);
  ASSERT_TRUE(record.EditMode());
  EXPECT_TRUE(g.RecordLoaded) << "the game on the board became a record, where it stands";
  EXPECT_EQ(g.MoveNumber, 1);
  record.SetEditTool(EditTool::White);
  record.EditAt(CellIndex(16, 16));
  EXPECT_EQ(g.Board(16, 16), kWhite);
  EXPECT_EQ(host.recordChanges, 1);
  ASSERT_TRUE(record.CanUndoEdit());
  record.UndoEdit();
  EXPECT_EQ(g.Board(16, 16), kEmpty);
  record.RedoEdit();
  EXPECT_EQ(g.Board(16, 16), kWhite);
  record.SetEditMode(false);
  EXPECT_EQ(editModes, (std::vector<bool>{true, false}));
  record.Clear();
  EXPECT_FALSE(record.CanUndoEdit()) << "a new game's record has no edits to undo";
}

// Answers at once from a script.
class ScriptedAnalyst final : public GameAnalyst {
 public:
  std::optional<std::vector<HintMove>> Hint(const GameState&, const std::string&) override {
    return hints;
  }
  std::optional<ScoreView> Estimate(const GameState&, bool) override { return std::nullopt; }
  std::optional<std::vector<MoveReview>> Review(const GameState& g,
                                                const std::function<void(int, int)>&) override {
    reviewed = g.MoveNumber;
    return review;
  }
  std::vector<HintMove> hints;
  std::vector<MoveReview> review;
  std::atomic<int> reviewed = 0;
};

class EngineAnalysisTest : public StudiedRecordTest {
 protected:
  void SetUp() override {
    StudiedRecordTest::SetUp();
    auto scripted = std::make_unique<ScriptedAnalyst>();
    script = scripted.get();
    analysis.SetAnalyst(std::move(scripted));
    const auto follow = host.onChange;
    host.onChange = [this, follow] {
      follow();
      analysis.Follow();
    };
  }
  QObject owner;
  EngineTurn engines{&owner, g, window, platform, QStringLiteral("/nonexistent/libstoneai1.so")};
  EngineAnalysis analysis{&owner, host,     g,
                          window, platform, watch,
                          record, engines,  QStringLiteral("/nonexistent/libstoneai1.so")};
  ScriptedAnalyst* script = nullptr;
};

TEST_F(EngineAnalysisTest, AHintShowsUntilTheGameMovesOn) {
  script->hints = {{4, 4, 12.5f}, {16, 16, 10}, {4, 16, 9}};
  analysis.Hint();
  EXPECT_TRUE(analysis.HintOut());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis.HintOut(); }, 5'000));
  EXPECT_EQ(window.hints, (std::vector<GameWindow::HintMark>{{4, 4, 1}, {16, 16, 2}, {4, 16, 3}}));
  EXPECT_TRUE(window.analysis.startsWith(QStringLiteral("GNU Go 的提示：")))
      << window.analysis.toStdString();
  EXPECT_TRUE(window.analysis.contains(QStringLiteral("1. D16  12.5")))
      << window.analysis.toStdString();
  EXPECT_FALSE(window.hintBusy);
  analysis.Follow();  // a change that left the position as it was
  EXPECT_EQ(window.hints.size(), 3u);
  Play(4, 4);
  EXPECT_TRUE(window.hints.empty());
  EXPECT_TRUE(window.analysis.isEmpty());
}

TEST_F(EngineAnalysisTest, AReviewWritesItsFindingsIntoTheRecordAndEndsAsAChange) {
  Open("(;GM[1];B[pd];W[dp];B[pp])");
  MoveReview fine;
  fine.status = MoveReview::Status::Done;
  MoveReview mistake = fine;
  mistake.mistake = true;
  mistake.loss = 8;
  mistake.best = {{4, 4, 8}};
  mistake.line = {{4, 4}, {16, 16}};
  script->review = {fine, mistake, fine};
  analysis.Review();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis.Reviewing(); }, 5'000));
  EXPECT_EQ(script->reviewed, 3);
  ASSERT_EQ(analysis.review().size(), 3u);
  const NodeId second = record.line().NodesAt(2).front();
  EXPECT_FALSE(tree().Comment(second).empty()) << "the mistake is said at its move";
  EXPECT_EQ(tree().Children(record.line().NodeAt(1)).size(), 2u) << "the better line beside it";
  EXPECT_GT(host.recordChanges, 0);
  EXPECT_GT(host.changes, 0) << "the variations' letters on the board follow";
  analysis.ShowBetterLine(2);
  EXPECT_EQ(window.hints, (std::vector<GameWindow::HintMark>{{4, 4, 1}, {16, 16, 2}}));
  EXPECT_EQ(window.analysis, QStringLiteral("更好的下法：D16 Q4"));
}

}  // namespace
}  // namespace weiqi::testing
