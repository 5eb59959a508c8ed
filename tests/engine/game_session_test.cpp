// The game told to a GTP engine by its moves: what the engine hears for a new game with komi
// and handicap, a loaded record, a take-back, and what becomes of answers our rules refuse.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "stoneai/game_commands.h"
#include "stoneai/gtp_process.h"
#include "stoneai/session.h"

namespace weiqi::stoneai {
namespace {

using Lines = std::vector<std::string>;

// Knows the commands it lists, refuses the ones it is told to, answers genmove and
// place_free_handicap from queues; records every command.
class ScriptedEngine final : public GtpChannel {
 public:
  // The command is recorded before anything can reject it, so refused and unknown commands show up
  // in the expected lists too. The deadline is ignored: a reply comes at once.
  GtpReply Send(std::string_view command, std::chrono::milliseconds) override {
    sent.emplace_back(command);
    const std::string name(command.substr(0, command.find(' ')));
    // Answered ahead of the known check, so an engine whose known set leaves out list_commands can
    // still list the rest.
    if (name == "list_commands") {
      if (!listed) return {GtpReply::Status::Failure, "unknown command"};
      std::string all;
      for (const std::string& c : known) all += c + "\n";
      return {GtpReply::Status::Success, all};
    }
    // With listed false the known set is not consulted: other commands then succeed unless they
    // are in refuse.
    if (listed && !known.count(name)) return {GtpReply::Status::Failure, "unknown command"};
    if (refuse.count(name)) return {GtpReply::Status::Failure, "not here"};
    // Takes from the front of a queue; an empty queue answers "pass", which lets a test ask for a
    // move without scripting one. A queued empty string is still sent as an empty reply.
    auto next = [](Lines& queue) {
      std::string reply = queue.empty() ? "pass" : queue.front();
      if (!queue.empty()) queue.erase(queue.begin());
      return GtpReply{GtpReply::Status::Success, reply};
    };
    if (name == "genmove") return next(genmove);
    if (name == "place_free_handicap") return next(handicap);
    return {GtpReply::Status::Success, ""};
  }
  // Swapping empties the record, so each call returns just what was sent since the previous one.
  Lines Take() {
    Lines out;
    out.swap(sent);
    return out;
  }
  Lines sent, genmove, handicap;
  std::set<std::string> known = {"boardsize",
                                 "clear_board",
                                 "komi",
                                 "level",
                                 "play",
                                 "genmove",
                                 "undo",
                                 "set_free_handicap",
                                 "place_free_handicap",
                                 "list_commands"};
  std::set<std::string> refuse;
  bool listed = true;
};

// A function rather than a time point, so the five seconds start at each question and not when the
// program loads.
const auto kDeadline = [] { return Clock::now() + std::chrono::seconds(5); };

GameMove B(int col, int row) { return {true, Point{col, row}}; }
GameMove W(int col, int row) { return {false, Point{col, row}}; }
// A move without a point is a pass; it still has a colour, which the engine is told.
GameMove Pass(bool black) { return {black, std::nullopt}; }

// Komi is held in half points, so 1 here is sent as "komi 0.5". White moves first because Black's
// four stones are already down.
EngineGame FourStonesKomiHalf() {
  EngineGame game;
  game.blackStones = StandardHandicap(19, 4);
  game.komiHalves = 1;
  game.level = 3;
  game.blackToMove = false;
  return game;
}

TEST(GameCommands, TheStandardHandicapIsGtpsFixedHandicap) {
  auto vertices = [](int n) {
    std::string out;
    for (Point p : StandardHandicap(19, n)) out += FormatVertex(p, 19) + " ";
    return out;
  };
  // The order is part of the expectation, as the set_free_handicap lines in the tests below spell
  // the stones in it. The centre joins at five, after the corners, and comes last at nine.
  EXPECT_EQ(vertices(2), "Q16 D4 ");
  EXPECT_EQ(vertices(4), "Q16 D4 D16 Q4 ");
  EXPECT_EQ(vertices(5), "Q16 D4 D16 Q4 K10 ");
  EXPECT_EQ(vertices(9), "Q16 D4 D16 Q4 D10 Q10 K16 K4 K10 ");
  EXPECT_TRUE(StandardHandicap(19, 1).empty());
  EXPECT_TRUE(StandardHandicap(19, 10).empty());
  EXPECT_EQ(KomiText(15), "7.5");
  EXPECT_EQ(KomiText(1), "0.5");
  EXPECT_EQ(KomiText(0), "0");
  EXPECT_EQ(KomiText(-7), "-3.5");
}

TEST(GameCommands, TheClockIsToldOnceAndTheTimeLeftBeforeEveryMove) {
  // In order: main time, period and stones as time_settings sends them, then the time and stones
  // left as time_left sends them, then the limit for the move in milliseconds, which goes into
  // neither command.
  const EngineClock clock{600, 30, 1, 15, 1, 13'500};
  const EngineCommands all = EngineCommands::Listed("time_settings\ntime_left\n");
  const struct {
    const char* name;
    // The clock the engine last heard, or nothing for a fresh one. In the "told before" case it
    // differs from the new clock in its last three fields, yet the settings are not repeated: the
    // first three decide.
    std::optional<EngineClock> told;
    EngineCommands known;
    Lines want;
  } cases[] = {
      {"a fresh engine", std::nullopt, all, {"time_settings 600 30 1", "time_left w 15 1"}},
      {"told before", EngineClock{600, 30, 1, 500, 0, 1}, all, {"time_left w 15 1"}},
      {"other settings",
       EngineClock{300, 30, 1, 15, 1, 1},
       all,
       {"time_settings 600 30 1", "time_left w 15 1"}},
      {"an engine without them", std::nullopt, EngineCommands::Listed("genmove\n"), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClockCommands(clock, /*black=*/false, c.told, c.known), c.want) << c.name;
}

TEST(GameSession, ANewHandicapGameIsToldKomiLevelAndStonesThenEachMove) {
  ScriptedEngine engine;
  GtpSession session(engine);
  EngineGame game = FourStonesKomiHalf();
  engine.genmove = {"R16", "C3"};
  EXPECT_EQ(session.Genmove(game, kDeadline()), (EngineAnswer{EngineAnswer::Kind::Move, {17, 4}}));
  EXPECT_EQ(engine.Take(), (Lines{"list_commands", "boardsize 19", "clear_board", "komi 0.5",
                                  "level 3", "set_free_handicap Q16 D4 D16 Q4", "genmove w"}));
  // The person answers; the engine hears just that move.
  game.moves = {W(17, 4), B(17, 3)};
  // White's R16 is the engine's own answer, which the session already counts as on the engine's
  // board, so Black's R17 is the one move to send. Sending R16 again would ask the engine to play
  // on an occupied point.
  game.blackToMove = false;
  ASSERT_TRUE(session.Genmove(game, kDeadline()));
  EXPECT_EQ(engine.Take(), (Lines{"play b R17", "genmove w"}));
}

TEST(GameSession, ALoadedRecordIsToldItsSetUpStonesAndPassesInOrder) {
  ScriptedEngine engine;
  GtpSession session(engine);
  EngineGame game;
  game.blackStones = {{4, 16}};
  game.whiteStones = {{16, 4}, {16, 16}};
  // White's second stone follows a Black pass, so the pass has to be told in its place for the
  // engine's turns and history to match the record.
  game.moves = {W(3, 3), Pass(true), W(17, 17), B(1, 1), Pass(false)};
  game.blackToMove = true;
  ASSERT_TRUE(session.Genmove(game, kDeadline()));
  EXPECT_EQ(engine.Take(),
            (Lines{"list_commands", "boardsize 19", "clear_board", "komi 7.5", "play b D4",
                   "play w Q16", "play w Q4", "play w C17", "play b pass", "play w R3",
                   "play b A19", "play w pass", "genmove b"}));
}

TEST(GameSession, ATakeBackIsUndoneAndAnEngineThatCannotUndoIsToldAfresh) {
  for (const bool canUndo : {true, false}) {
    SCOPED_TRACE(canUndo ? "undo" : "no undo");
    ScriptedEngine engine;
    // Taking the command out of the known set drops it from the list_commands answer, so the
    // session starts over without trying an undo first.
    if (!canUndo) engine.known.erase("undo");
    GtpSession session(engine);
    EngineGame game;
    // D16, Q4 and D4; with the C3 it generates, the engine holds four moves. Cutting the game to
    // one therefore takes 4 - 1 = 3 undos.
    game.moves = {B(4, 4), W(16, 16), B(4, 16)};
    game.blackToMove = false;
    engine.genmove = {"C3", "R16"};
    ASSERT_TRUE(session.Genmove(game, kDeadline()));
    // Drops the set-up commands, so the next comparison sees the take-back alone.
    engine.Take();
    // Back to Black's first move: White's Q4, Black's D4 and the engine's C3 go.
    game.moves.resize(1);
    ASSERT_TRUE(session.Genmove(game, kDeadline()));
    if (canUndo)
      EXPECT_EQ(engine.Take(), (Lines{"undo", "undo", "undo", "genmove w"}));
    else
      EXPECT_EQ(engine.Take(),
                (Lines{"boardsize 19", "clear_board", "komi 7.5", "play b D16", "genmove w"}));
  }
}

TEST(GameSession, AnEngineRefusingAnUndoIsToldAfresh) {
  ScriptedEngine engine;
  GtpSession session(engine);
  EngineGame game;
  game.moves = {B(4, 4)};
  game.blackToMove = false;
  ASSERT_TRUE(session.Genmove(game, kDeadline()));
  engine.Take();
  // Here undo stays listed but fails when sent, unlike the engine above that never offers it. One
  // refusal is enough: the session sends no second undo and sets the whole game up again.
  engine.refuse = {"undo"};
  game.moves.clear();
  game.blackToMove = true;
  ASSERT_TRUE(session.Genmove(game, kDeadline()));
  EXPECT_EQ(engine.Take(), (Lines{"undo", "boardsize 19", "clear_board", "komi 7.5", "genmove b"}));
}

TEST(GameSession, AnEngineIsToldOnlyWhatItKnowsAndTheGameGoesOn) {
  // The first engine lists its commands, so the level is left out and the handicap becomes four
  // plays. The second cannot list them, and the session falls back to the same basic commands; its
  // empty known set has no effect because listed is false.
  struct Case {
    const char* name;
    std::set<std::string> known;
    bool listed;
    Lines sent;
  } cases[] = {
      {"no level, no set_free_handicap",
       {"boardsize", "clear_board", "komi", "play", "genmove"},
       true,
       {"list_commands", "boardsize 19", "clear_board", "komi 0.5", "play b Q16", "play b D4",
        "play b D16", "play b Q4", "genmove w"}},
      {"no list_commands: the basic commands",
       {},
       false,
       {"list_commands", "boardsize 19", "clear_board", "komi 0.5", "play b Q16", "play b D4",
        "play b D16", "play b Q4", "genmove w"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedEngine engine;
    engine.known = c.known;
    engine.listed = c.listed;
    GtpSession session(engine);
    ASSERT_TRUE(session.Genmove(FourStonesKomiHalf(), kDeadline())) << session.problem();
    EXPECT_EQ(engine.Take(), c.sent);
  }
}

TEST(GameSession, ARefusedKomiOrHandicapFailsNamingTheEnginesAnswer) {
  // Both commands are listed as known and then fail. A refused set_free_handicap is an error, not
  // a reason to fall back to single plays, and this game sends both commands.
  for (const char* refused : {"komi", "set_free_handicap"}) {
    SCOPED_TRACE(refused);
    ScriptedEngine engine;
    engine.refuse = {refused};
    GtpSession session(engine);
    EXPECT_FALSE(session.Genmove(FourStonesKomiHalf(), kDeadline()));
    EXPECT_NE(session.problem().find(refused), std::string::npos) << session.problem();
    EXPECT_NE(session.problem().find("not here"), std::string::npos) << session.problem();
  }
}

// Black has just taken White's stone at B18 in a ko: White may not take back at once.
EngineGame KoJustTaken() {
  // White's B18 has one liberty left, C18. Black's stone there captures it and is itself left with
  // B18 as its one liberty, which makes the ko. The capture is a move and not part of the set-up
  // stones, because a bare position would not show that the retake is banned.
  EngineGame game;
  game.blackStones = {{2, 1}, {1, 2}, {2, 3}};
  game.whiteStones = {{3, 1}, {4, 2}, {3, 3}, {2, 2}};
  game.moves = {B(3, 2)};
  game.blackToMove = false;
  return game;
}

TEST(GameSession, AnAnswerOurRulesRefuseFailsNamingIt) {
  struct Case {
    const char* answer;
    const char* why;
  } cases[] = {
      {"B18", "劫"},        // the ko retake
      {"C18", "已有棋子"},  // Black's stone
      {"Z5", "不是着法"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedEngine engine;
    engine.genmove = {c.answer};
    GtpSession session(engine);
    // The engine itself reports success for these answers; it is the session that checks them
    // against the position and turns them down.
    EXPECT_FALSE(session.Genmove(KoJustTaken(), kDeadline()));
    EXPECT_TRUE(session.refused());
    EXPECT_NE(session.problem().find(std::string("“") + c.answer + "”"), std::string::npos)
        << session.problem();
    EXPECT_NE(session.problem().find(c.why), std::string::npos) << session.problem();
  }
  // The capture was told as a move, so an engine keeping the ko ban has it.
  ScriptedEngine engine;
  // This engine has no scripted answer, so it passes, which the session accepts even in the ko.
  GtpSession session(engine);
  ASSERT_TRUE(session.Genmove(KoJustTaken(), kDeadline()));
  const Lines sent = engine.Take();
  EXPECT_EQ(Lines(sent.end() - 2, sent.end()), (Lines{"play b C18", "genmove w"}));
}

TEST(GameSession, TheEnginePlacesFreeHandicapStonesOnlyOnFreePointsOfTheBoard) {
  // Three stones are asked for each time. The failing replies hold a point off the board, the same
  // point twice, no point at all, and four points.
  struct Case {
    const char* reply;
    bool ok;
  } cases[] = {
      {"D4 Q16 D16", true}, {"D4 Z30 D16", false},    {"D4 D4 Q16", false},
      {"", false},          {"D4 Q16 D16 Q4", false},  // more than asked for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    ScriptedEngine engine;
    // The empty reply is queued as an entry, so the engine really sends empty text instead of the
    // default "pass".
    engine.handicap = {c.reply};
    GtpSession session(engine);
    EngineGame game;
    game.komiHalves = 1;
    const auto stones = session.PlaceHandicap(game, 3, kDeadline());
    EXPECT_EQ(stones.has_value(), c.ok) << session.problem();
    if (!c.ok) {
      EXPECT_NE(session.problem().find(std::string("“") + c.reply + "”"), std::string::npos)
          << session.problem();
      // There are no stones to read after a failure, so the checks below must be skipped.
      continue;
    }
    EXPECT_EQ(stones->size(), 3u);
    engine.Take();
    // The engine holds its stones: the next question adds only the moves after them.
    game.blackStones = *stones;
    // The stones now stand in the game as set-up stones, and the session must recognise them as
    // the ones the engine placed. Otherwise boardsize and clear_board would come before the play.
    game.moves = {W(10, 10)};
    game.blackToMove = true;
    ASSERT_TRUE(session.Genmove(game, kDeadline()));
    EXPECT_EQ(engine.Take(), (Lines{"play w K10", "genmove b"}));
  }
}

TEST(GameSession, AnEngineWithoutFreePlacementGetsTheStarPoints) {
  ScriptedEngine engine;
  // Without the command the session picks the standard points itself, but still has to tell the
  // engine about them, here with set_free_handicap as the last command sent.
  engine.known.erase("place_free_handicap");
  GtpSession session(engine);
  const auto stones = session.PlaceHandicap(EngineGame{}, 2, kDeadline());
  ASSERT_TRUE(stones);
  EXPECT_EQ(*stones, StandardHandicap(19, 2));
  const Lines sent = engine.Take();
  EXPECT_EQ(sent.back(), "set_free_handicap Q16 D4");
}

}  // namespace
}  // namespace weiqi::stoneai
