// The whole game through the shipped library's `xb_game`, as the window and weiqi-tool hand it
// over: what a GTP engine that logs its input is told, and GNU Go keeping a ko ban it was told
// by the moves.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_library.h"
#include "engine/game_request.h"
#include "game/handicap.h"
#include "game/play.h"
#include "record/navigation.h"
#include "record/new_game.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "stoneai/game_commands.h"
#include "stoneai/gtp_process.h"
#include "tests/engine/config_dir.h"
#include "tests/support/recording_ui.h"
#include "tests/support/started_state.h"

namespace weiqi {
namespace {

using Lines = std::vector<std::string>;

// A scripted GTP engine that logs every command it reads, behind the settings of a test.
class LoggingEngine {
 public:
  explicit LoggingEngine(const std::string& directives)
      : log_((scratch_.path() + QStringLiteral("/log")).toStdString()),
        script_((scratch_.path() + QStringLiteral("/script")).toStdString()) {
    std::ofstream(script_) << "log " << log_ << "\n" << directives;
    config_.emplace("[engine]\ntimeout=10\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                    script_ + "\n");
  }
  Lines Told() const {
    Lines lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  QTemporaryDir scratch_;
  std::string log_, script_;
  std::optional<testing::ConfigDir> config_;
};

// The shipped library, loaded once for the process as the window loads it.
const EngineLibrary& Shipped() {
  static EngineLibrary* library = [] {
    auto* l = new EngineLibrary;
    QString error;
    EXPECT_TRUE(l->Load(QStringLiteral(WEIQI_STONEAI_LIBRARY), &error)) << error.toStdString();
    return l;
  }();
  return *library;
}

EngineReply Ask(const GameState& g, int level, std::int32_t request = xb::kRequestMove,
                int handicap = 0) {
  EngineRequest r(g, level, request, handicap);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t v1 = 0, v2 = 0;
  return CallEngine(Shipped().exports(), r, out1, out2, v1, v2);
}

TEST(GameExport, OlderLibrariesWithoutItStillLoad) {
  EngineLibrary old;
  QString error;
  ASSERT_TRUE(old.Load(QStringLiteral(WEIQI_FAKE_ENGINE), &error)) << error.toStdString();
  EXPECT_EQ(old.game(), nullptr);
  EXPECT_NE(Shipped().game(), nullptr);
}

// The game's side to move is a truth; the library's C call keeps its old bytes: -1 for Black,
// 0 for White, in both `xb`'s side and GameInfo::blackToMove. A handicap question is Black's.
TEST(GameExport, TheSideToMoveKeepsItsBytesAtTheLibrarysEdge) {
  struct Case {
    const char* name;
    bool blackToMove;
    std::int32_t request;
    std::int16_t side;
  };
  const Case cases[] = {
      {"black to move", true, xb::kRequestMove, -1},
      {"white to move", false, xb::kRequestMove, 0},
      {"handicap asked with white to move", false, xb::kRequestHandicap, -1},
  };
  for (const Case& c : cases) {
    GameState g = testing::StartedState();
    g.BlackToMove = c.blackToMove;
    const EngineRequest r(g, 0, c.request, c.request == xb::kRequestHandicap ? 4 : 0);
    EXPECT_EQ(r.side(), c.side) << c.name;
    EXPECT_EQ(r.info().blackToMove, c.side) << c.name;
  }
}

TEST(GameExport, AHandicapGameIsToldInGtpsTermsAndThenMoveByMove) {
  LoggingEngine engine("genmove R16 C4\n");
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  Ui ui = rec.ui();
  NewGame(g, ui);
  PlaceHandicapStones(g, ui, HandicapPoints(4));
  g.Komi = 0.5f;
  EngineReply reply = Ask(g, 3);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(17, 4)) << reply.reason;
  EXPECT_EQ(engine.Told(), (Lines{"list_commands", "boardsize 19", "clear_board", "komi 0.5",
                                  "level 3", "set_free_handicap D16 Q16 D4 Q4", "genmove w"}));
  // The engine's move and the person's reply are played; the next question tells just that.
  ASSERT_EQ(PlayStoneAt(g, ui, 17, 4), MoveResult::Played);
  ASSERT_EQ(PlayStoneAt(g, ui, 3, 17), MoveResult::Played);
  reply = Ask(g, 3);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(3, 16)) << reply.reason;  // C4
  const Lines told = engine.Told();
  EXPECT_EQ(Lines(told.begin() + 7, told.end()), (Lines{"play b C3", "genmove w"}));
}

TEST(GameExport, ARecordsMovesAreToldByTheColoursThatPlayedThem) {
  const struct {
    const char* sgf;
    Lines moves;  // what the engine is told after the set-up
  } cases[] = {
      {"(;B[pd];B[dd];W[dp])", {"play b Q16", "play b D16", "play w D4", "genmove b"}},
      {"(;B[pd];W[dp];W[dd];W[pp])",
       {"play b Q16", "play w D4", "play w D16", "play w Q4", "genmove b"}},
      {"(;PL[W];B[pd];W[dp])", {"play b Q16", "play w D4", "genmove b"}},
      {"(;B[pd];W[dp];PL[W])", {"play b Q16", "play w D4", "genmove w"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sgf);
    LoggingEngine engine("genmove K10\n");
    const auto tree = ReadSgfTree(c.sgf);
    ASSERT_TRUE(tree) << tree.error().message;
    GameState g = testing::StartedState();
    ReplayLine(g, *tree, tree->LineEnd(GameTree::Root()));
    const EngineReply reply = Ask(g, 0);
    EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(10, 10)) << reply.reason;
    const Lines told = engine.Told();
    ASSERT_GE(told.size(), c.moves.size());
    EXPECT_EQ(Lines(told.end() - static_cast<std::ptrdiff_t>(c.moves.size()), told.end()), c.moves);
  }
}

TEST(GameExport, AFreeHandicapIsTheEnginesChoiceOnAnEmptyBoard) {
  LoggingEngine engine("handicap D4 Q16 K10\n");
  GameState g = testing::StartedState();
  g.Komi = 0.5f;
  const EngineReply reply = Ask(g, 0, xb::kRequestHandicap, 3);
  EXPECT_EQ(reply.stones, (std::vector<std::pair<int16, int16>>{{4, 16}, {16, 4}, {10, 10}}))
      << reply.reason;
  const Lines told = engine.Told();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "place_free_handicap 3");
}

TEST(GameExport, ARefusedKomiGivesNoMoveAndSaysWhatTheEngineAnswered) {
  LoggingEngine engine("refuse komi\n");
  GameState g = testing::StartedState();
  const EngineReply reply = Ask(g, 0);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(xb::kNoMove, xb::kNoMove));
  EXPECT_NE(reply.reason.find("komi 7.5"), std::string::npos) << reply.reason;
  EXPECT_NE(reply.reason.find("refused"), std::string::npos) << reply.reason;
}

TEST(GameExport, ATimedGameTellsTheEngineItsTimeBeforeEachMove) {
  LoggingEngine engine("genmove Q16 R4\n");
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  Ui ui = rec.ui();
  const TimeControl tc{TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
  const EngineTime fresh = EngineTimeOf(tc, StartTime(tc));
  EngineRequest first(g, 0, xb::kRequestMove, 0, &fresh);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t v1 = 0, v2 = 0;
  EngineReply reply = CallEngine(Shipped().exports(), first, out1, out2, v1, v2);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(16, 4)) << reply.reason;
  EXPECT_EQ(engine.Told(), (Lines{"list_commands", "boardsize 19", "clear_board", "komi 7.5",
                                  "time_settings 60 10 1", "time_left b 60 0", "genmove b"}));
  // The engine holds its own move; into its periods it hears the period's seconds, the
  // settings being told once.
  ASSERT_EQ(PlayStoneAt(g, ui, 16, 4), MoveResult::Played);
  ASSERT_EQ(PlayStoneAt(g, ui, 4, 4), MoveResult::Played);
  const EngineTime overtime = EngineTimeOf(tc, Spend(tc, StartTime(tc), 63'500));
  EngineRequest second(g, 0, xb::kRequestMove, 0, &overtime);
  reply = CallEngine(Shipped().exports(), second, out1, out2, v1, v2);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(17, 16)) << reply.reason;
  const Lines told = engine.Told();
  EXPECT_EQ(Lines(told.begin() + 7, told.end()),
            (Lines{"play w D16", "time_left b 6 1", "genmove b"}));
}

TEST(GameExport, AnEngineThatRefusesItsTimeStillPlays) {
  LoggingEngine engine("refuse time_settings time_left\ngenmove K10\n");
  GameState g = testing::StartedState();
  const TimeControl tc{TimeControl::Kind::Canadian, 0, 0, 300'000, 20};
  const EngineTime time = EngineTimeOf(tc, StartTime(tc));
  EngineRequest request(g, 0, xb::kRequestMove, 0, &time);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t v1 = 0, v2 = 0;
  const EngineReply reply = CallEngine(Shipped().exports(), request, out1, out2, v1, v2);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(10, 10)) << reply.reason;
  const Lines told = engine.Told();
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(Lines(told.end() - 3, told.end()),
            (Lines{"time_settings 0 300 20", "time_left b 300 20", "genmove b"}));
}

TEST(GameExport, TheClocksLimitBoundsAnEngineSlowerThanTheTimeLeft) {
  // Each round trip takes a second; the settings would wait ten, the clock allows a little more
  // than one.
  testing::ConfigDir config("[engine]\ntimeout=10\ncommand=" + std::string(WEIQI_FAKE_GTP) +
                            " slow 1\n");
  GameState g = testing::StartedState();
  const TimeControl tc{TimeControl::Kind::ByoYomi, 0, 1, 1'500, 0};
  const EngineTime time = EngineTimeOf(tc, StartTime(tc));
  ASSERT_EQ(time.moveLimitMs, 1'200);
  EngineRequest request(g, 0, xb::kRequestMove, 0, &time);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t v1 = 0, v2 = 0;
  const EngineReply reply = CallEngine(Shipped().exports(), request, out1, out2, v1, v2);
  EXPECT_EQ(std::pair(reply.col, reply.row), std::pair(xb::kNoMove, xb::kNoMove));
  EXPECT_NE(reply.reason.find("限定时间"), std::string::npos) << reply.reason;
}

TEST(EngineTimeOfTest, TheEngineHearsWhatGtpCanSayAndAnswersBeforeItLosesAPeriod) {
  const TimeControl byo{TimeControl::Kind::ByoYomi, 600'000, 3, 30'000, 0};
  const TimeControl canadian{TimeControl::Kind::Canadian, 60'000, 0, 300'000, 25};
  const TimeControl sudden{TimeControl::Kind::ByoYomi, 120'000, 0, 0, 0};
  const struct {
    const char* name;
    TimeControl tc;
    Millis spent;
    EngineTime want;
  } cases[] = {
      {"main time", byo, 100'000, {600, 30, 1, 500, 0, 477'000}},
      {"byo-yomi", byo, 615'000, {600, 30, 1, 15, 1, 13'500}},
      {"Canadian block", canadian, 90'000, {60, 300, 25, 270, 25, 243'000}},
      {"sudden death", sudden, 119'000, {120, 0, 0, 1, 0, 700}},
      {"never less than a tenth of a second", sudden, 119'990, {120, 0, 0, 0, 0, 100}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EngineTimeOf(c.tc, Spend(c.tc, StartTime(c.tc), c.spent)), c.want) << c.name;
}

// Black has just taken a white stone in a ko at the top left (C18 takes B18), and the retake
// would capture C18 back: told by the moves, GNU Go knows it may not.
TEST(GameExport, GnuGoToldTheMovesDoesNotRetakeABannedKo) {
  constexpr const char* kGnuGo = "/usr/games/gnugo";
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  testing::ConfigDir config(std::string("[engine]\ncommand=") + kGnuGo +
                            " --mode gtp --level 1\ntimeout=60\n");
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  Ui ui = rec.ui();
  NewGame(g, ui);
  // Black B19 A18 B17, White C19 D18 C17, then White B18 (in atari) and Black C18 takes it.
  const std::vector<std::pair<int16, int16>> moves = {{2, 1}, {3, 1},   {1, 2}, {4, 2}, {2, 3},
                                                      {3, 3}, {10, 10}, {2, 2}, {3, 2}};
  for (const auto& [col, row] : moves) ASSERT_EQ(PlayStoneAt(g, ui, col, row), MoveResult::Played);
  ASSERT_EQ(g.Board(2, 2), kEmpty);
  ASSERT_EQ(g.KoBan(2, 2), 1);

  // GNU Go itself, told the same commands, holds the retake illegal.
  stoneai::EngineGame game;
  bool black = true;
  for (const auto& [col, row] : moves) {
    game.moves.push_back({black, stoneai::Point{col, row}});
    black = !black;
  }
  game.blackToMove = false;
  stoneai::GtpProcess gnugo;
  std::string error;
  ASSERT_TRUE(gnugo.Start({kGnuGo, "--mode", "gtp", "--level", "1"}, &error)) << error;
  for (const std::string& c : stoneai::SetUpCommands(game, stoneai::EngineCommands()))
    ASSERT_EQ(gnugo.Send(c, std::chrono::seconds(30)).status, stoneai::GtpReply::Status::Success)
        << c;
  EXPECT_EQ(gnugo.Send("is_legal w B18", std::chrono::seconds(30)).text, "0");

  for (int level : {1, 5}) {
    SCOPED_TRACE(level);
    const EngineReply reply = Ask(g, level);
    ASSERT_TRUE(OnBoard(reply.col, reply.row)) << reply.reason;
    EXPECT_FALSE(reply.col == 2 && reply.row == 2);
    EXPECT_TRUE(IsLegalMove(g, static_cast<int16>(reply.col), static_cast<int16>(reply.row)));
  }
}

// The rules reach the engine its own way: GNU Go by its command line at its start, an engine
// that lists kata-set-rules by that command; others are told nothing of them.
TEST(GameExport, TheRulesAreToldWhereTheEngineHasAWay) {
  using stoneai::WithRulesOption;
  const std::vector<std::string> gnugo = {"/usr/games/gnugo", "--mode", "gtp"};
  auto with = [&](std::vector<std::string> argv, const char* option) {
    argv.emplace_back(option);
    return argv;
  };
  EXPECT_EQ(WithRulesOption(gnugo, GameRules::Japanese), with(gnugo, "--japanese-rules"));
  EXPECT_EQ(WithRulesOption(gnugo, GameRules::Chinese), with(gnugo, "--chinese-rules"));
  EXPECT_EQ(WithRulesOption(gnugo, GameRules::Unknown), gnugo);
  EXPECT_EQ(WithRulesOption(with(gnugo, "--chinese-rules"), GameRules::Japanese),
            with(gnugo, "--chinese-rules"))
      << "the settings' own choice stands";
  const std::vector<std::string> other = {"/opt/katago", "gtp"};
  EXPECT_EQ(WithRulesOption(other, GameRules::Japanese), other);

  stoneai::EngineGame game;
  game.rules = GameRules::Japanese;
  const auto kata = stoneai::EngineCommands::Listed("boardsize\nclear_board\nkata-set-rules\n");
  const auto told = stoneai::SetUpCommands(game, kata);
  EXPECT_NE(std::find(told.begin(), told.end(), "kata-set-rules japanese"), told.end());
  const auto plain = stoneai::SetUpCommands(game, stoneai::EngineCommands::Listed("boardsize\n"));
  EXPECT_EQ(std::find_if(plain.begin(), plain.end(),
                         [](const std::string& c) { return c.starts_with("kata-set-rules"); }),
            plain.end());
}

}  // namespace
}  // namespace weiqi
