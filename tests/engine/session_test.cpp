// The GTP side of the library: what it tells the engine for each position, and how it copes
// with an engine that hangs, dies or talks nonsense.
#include "stoneai/session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "stoneai/gtp_process.h"
#include "stoneai/position.h"
#include "tests/engine/config_dir.h"
#include "tests/support/board_diagram.h"

namespace weiqi::stoneai {
namespace {

using Lines = std::vector<std::string>;

// Records every command and answers genmove from a queue; every other command succeeds.
class ScriptedChannel final : public GtpChannel {
 public:
  // A genmove takes the next queued reply, or passes when the queue is empty. Queued replies bring
  // their own "=" or "?" and are parsed like real ones, so a malformed one reaches the session as
  // it would from an engine.
  GtpReply Send(std::string_view command, std::chrono::milliseconds) override {
    sent.emplace_back(command);
    if (command.rfind("genmove", 0) == 0) {
      const std::string reply = genmove.empty() ? "= pass" : genmove.front();
      if (!genmove.empty()) genmove.erase(genmove.begin());
      return ParseReply(reply + "\n\n");
    }
    return {GtpReply::Status::Success, ""};
  }
  // Empties the record as well, so the next comparison sees only what was sent since.
  Lines Take() {
    Lines out;
    out.swap(sent);
    return out;
  }
  Lines sent;
  std::vector<std::string> genmove;
};

// Rows are given from the top, X for Black and O for White. Tests may leave out what follows, both
// the rest of a row and the rows below.
GameState Position(const std::vector<std::string_view>& rows) {
  GameState g = FreshState();
  testing::SetBoard(g, rows);
  return g;
}

constexpr std::chrono::milliseconds kWait{1000};

std::pair<int, int> Pair(Point p) { return {p.col, p.row}; }

// One session runs through all steps, so each board has to be read against what the engine holds
// after the step before, its own answer included. Their order matters.
TEST(GtpSession, SendsOnlyTheOpposingMoveWhenThatIsAllThatChanged) {
  ScriptedChannel channel;
  GtpSession session(channel);
  struct Step {
    const char* name;
    std::vector<std::string_view> board;
    bool black;
    const char* reply;
    Lines sent;
    EngineAnswer answer;
  };
  // In the second step the engine's White stone on B18 is gone: Black's B17 took its last liberty.
  // The session can only recognise this as one move by playing out the capture, since comparing
  // stones would show one added and one removed. In the fourth step A15 and B15 are both new, and
  // no single move explains them.
  const std::vector<Step> steps = {
      {"a fresh engine gets the whole position, stone by stone, row 1 first",
       {".X", "X.X"},
       false,
       "= B18",
       {"boardsize 19", "clear_board", "play b B19", "play b A18", "play b C18", "genmove w"},
       {EngineAnswer::Kind::Move, {2, 2}}},
      {"a reply that captures the engine's stone is still one move",
       {".X", "X.X", ".X"},
       false,
       "= PASS",
       {"play b B17", "genmove w"},
       {EngineAnswer::Kind::Pass, {}}},
      {"after the engine passed, the same position for the other side: nothing to set up",
       {".X", "X.X", ".X"},
       true,
       "= resign",
       {"genmove b"},
       {EngineAnswer::Kind::Resign, {}}},
      {"two new stones are no single move: set up afresh",
       {".X", "X.X", ".X", "", "XO"},
       true,
       "= T1",
       {"boardsize 19", "clear_board", "play b B19", "play b A18", "play b C18", "play b B17",
        "play b A15", "play w B15", "genmove b"},
       {EngineAnswer::Kind::Move, {19, 19}}},
      {"the engine's own move and one reply: just the reply",
       {".X", "X.X", ".X", "", "XO", "", "", "", "", "", "", "", "", "", "", "", "", "",
        "O.................X"},
       true,
       "= E1",
       {"play w A1", "genmove b"},
       {EngineAnswer::Kind::Move, {5, 19}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Just one reply is queued for each step, so a second genmove would be answered with a pass
    // and show up in the commands.
    channel.genmove = {s.reply};
    const auto answer = session.Genmove(Position(s.board), s.black, kWait);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, s.answer);
    EXPECT_EQ(channel.Take(), s.sent);
  }
}

// Covers a vertex off the board, a refusal and an empty reply. After any of them it is unclear
// what the engine has on its board, so the session may not build on it.
TEST(GtpSession, AnAnswerThatIsNoMoveFailsAndTheNextCallSetsUpAfresh) {
  ScriptedChannel channel;
  GtpSession session(channel);
  for (const char* reply : {"= Z9", "? not now", "= "}) {
    SCOPED_TRACE(reply);
    // Two replies for two calls: the first has to fail, the second has to work after a new setup.
    channel.genmove = {reply, "= A1"};
    EXPECT_FALSE(session.Genmove(Position({"X"}), false, kWait).has_value());
    channel.Take();
    EXPECT_EQ(session.Genmove(Position({"X"}), false, kWait),
              (EngineAnswer{EngineAnswer::Kind::Move, {1, 19}}));
    // The position didn't change between the calls, yet the whole setup is sent again; a lone
    // "genmove w" would mean the session still relied on the failed engine.
    EXPECT_EQ(channel.Take(), (Lines{"boardsize 19", "clear_board", "play b A19", "genmove w"}));
    // Drops what the session knows, so the next reply in the loop starts from the same state as
    // the first.
    session.Forget();
  }
}

// The words go to the program as they are. A shell would have run the command in `$(...)`, ended
// the command at the semicolon and expanded the star.
TEST(GtpProcess, RunsTheProgramWithItsArgumentsAndNoShell) {
  GtpProcess process;
  const auto argv = SplitCommandLine(std::string(WEIQI_FAKE_GTP) +
                                     " ok \"two words\" '$(touch /tmp/weiqi-owned)' ';ls' *");
  ASSERT_TRUE(argv.has_value());
  std::string error;
  ASSERT_TRUE(process.Start(*argv, &error)) << error;
  const GtpReply reply = process.Send("showargs", kWait);
  EXPECT_EQ(reply.status, GtpReply::Status::Success);
  // The scripted engine joins its arguments with "|", which shows where each one starts and ends:
  // "two words" is one, and the quotes are gone.
  EXPECT_EQ(reply.text, "ok|two words|$(touch /tmp/weiqi-owned)|;ls|*");
  EXPECT_EQ(process.Send("genmove b", kWait).text, "D4");
}

// The failure has to come from `Start` itself, with the program's path in the message, and not
// only at the first command.
TEST(GtpProcess, AProgramThatIsNotThereDoesNotStart) {
  GtpProcess process;
  std::string error;
  EXPECT_FALSE(process.Start({"/nonexistent/gnugo", "--mode", "gtp"}, &error));
  EXPECT_FALSE(process.running());
  EXPECT_NE(error.find("/nonexistent/gnugo"), std::string::npos);
}

// The whole library with an engine that misbehaves: restarted once, then "no move".
TEST(StoneAi, RestartsAFailingEngineOnceThenGivesNoMove) {
  // "hang-once" separates the two outcomes: its second start answers, so one restart is enough for
  // D4. The other failing modes fail again after it and end in the default answer, no move.
  struct Case {
    const char* mode;
    EngineAnswer answer;
  } cases[] = {
      {"ok", {EngineAnswer::Kind::Move, {4, 16}}},
      {"hang-once", {EngineAnswer::Kind::Move, {4, 16}}},
      {"hang", {}},
      {"die", {}},
      {"garbage", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A new directory for every case, so a marker left by one run can't make the next look like a
    // restart.
    QTemporaryDir scratch;
    const std::string marker = (scratch.path() + QStringLiteral("/ran")).toStdString();
    // With 0.3 seconds the hanging modes stay short, even with the restart.
    testing::ConfigDir config("[engine]\ntimeout=0.3\ncommand=" + std::string(WEIQI_FAKE_GTP) +
                              " " + c.mode + " " + marker + "\n");
    StoneAi ai;
    GameState g = FreshState();
    EXPECT_EQ(ai.Move(g.Board.data(), true), c.answer);
  }
}

// An empty list means that no outside program is started. `builtin=true` wins over a command that
// is also given, and a command with an unclosed quote counts as none.
TEST(StoneAi, ChoosesItsEngineFromTheSettings) {
  struct Case {
    const char* conf;
    std::vector<std::string> argv;
  } cases[] = {
      {"[engine]\nbuiltin=true\ncommand=gnugo\n", {}},
      {"[engine]\ncommand=/opt/e/bin/e --gtp 'x y'\n", {"/opt/e/bin/e", "--gtp", "x y"}},
      {"[engine]\ncommand='broken\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conf);
    EXPECT_EQ(StoneAi::EngineCommand(ParseSettings(c.conf)), c.argv);
  }
}

// White's stone at (2,2) may just have taken a black stone at (3,2): a bare position cannot
// tell, so Black's retake there counts as banned.
const std::vector<std::string_view> kKoJustTaken = {".XO", "XO.O", ".XO"};

// White's stone on (2,2) has (3,2) as its only liberty, and that point is surrounded by White. A
// Black stone there would take exactly one stone and stand with one liberty itself, which is the
// shape of a ko.
TEST(PossibleKos, FindTheRetakeAndTheStoneItWouldTake) {
  const std::vector<PossibleKo> kos = PossibleKos(Position(kKoJustTaken), true);
  ASSERT_EQ(kos.size(), 1u);
  EXPECT_EQ(Pair(kos[0].point), Pair(Point{3, 2}));
  EXPECT_EQ(Pair(kos[0].capturer), Pair(Point{2, 2}));
  // Here the stones merely touch and no stone is down to its last liberty, so nothing is reported.
  EXPECT_TRUE(PossibleKos(Position({"", ".X", ".O"}), true).empty());
}

// Placing the stones as they stand would leave the engine unaware of the ko. Black's stone is put
// on C18 and White's B18 then takes it, so the board ends up as given and the engine has seen the
// capture.
TEST(GtpSession, SetsUpAPossibleKoByItsCaptureSoTheEngineKnowsTheBan) {
  ScriptedChannel channel;
  GtpSession session(channel);
  channel.genmove = {"= D4"};
  ASSERT_TRUE(session.Genmove(Position(kKoJustTaken), true, kWait));
  const Lines sent = channel.Take();
  ASSERT_GE(sent.size(), 3u);
  // The taking stone comes last, after Black's stone it takes; it is not placed before.
  EXPECT_EQ(Lines(sent.end() - 3, sent.end()), (Lines{"play b C18", "play w B18", "genmove b"}));
  // Had White's stone been placed with the others as well, the capturing move would fall on an
  // occupied point.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "play w B18"), 1);
}

// A pass leaves the board as it was, yet lifts the ko ban: the engine is told of every pass,
// its own ones being on its record already.
TEST(GtpSession, TellsTheEngineOfEveryPass) {
  // Each step builds on the engine's answer to the one before, and the side to move tells whether
  // somebody passed. White answers T1 and is asked again with only that stone added, so Black must
  // have passed. In the last step White is to move and Black has a new stone besides the engine's
  // own B1, so White's pass comes before C1.
  ScriptedChannel channel;
  GtpSession session(channel);
  std::vector<std::string_view> board(19);
  board[0] = "X";
  struct Step {
    const char* name;
    std::string_view lastRow;
    bool black;
    const char* reply;
    Lines sent;
  };
  const std::vector<Step> steps = {
      {"a fresh engine",
       "",
       false,
       "= T1",
       {"boardsize 19", "clear_board", "play b A19", "genmove w"}},
      {"Black passed: the same board, White to move again",
       "..................O",
       false,
       "= pass",
       {"play b pass", "genmove w"}},
      {"after the engine's pass, Black to move: nothing to tell",
       "..................O",
       true,
       "= A1",
       {"genmove b"}},
      {"White passed and Black is to move again",
       "X.................O",
       true,
       "= B1",
       {"play w pass", "genmove b"}},
      {"White passed, then Black moved",
       "XXX...............O",
       false,
       "= pass",
       {"play w pass", "play b C1", "genmove w"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    // Only the bottom row changes between steps; the stone on A19 stays throughout.
    board[18] = s.lastRow;
    channel.genmove = {s.reply};
    ASSERT_TRUE(session.Genmove(Position(board), s.black, kWait).has_value());
    EXPECT_EQ(channel.Take(), s.sent);
  }
}

// The built-in engine gets nothing but the board, so it can't know whether White has just
// captured. It has to avoid the point and still find a move elsewhere.
TEST(StoneAi, TheBuiltInEngineLeavesAPossiblyBannedKoAlone) {
  testing::ConfigDir config("[engine]\nbuiltin=true\n");
  StoneAi ai;
  const GameState g = Position(kKoJustTaken);
  const EngineAnswer answer = ai.Move(g.Board.data(), true);
  ASSERT_EQ(answer.kind, EngineAnswer::Kind::Move);
  EXPECT_FALSE(answer.move.col == 3 && answer.move.row == 2);
}

TEST(StoneAi, AMalformedBoardGivesNoMove) {
  StoneAi ai;
  GameState g = FreshState();
  // 7 is no stone, no empty point and no border; the call has to give the default answer instead
  // of passing such a board on.
  g.Board(5, 5) = 7;
  EXPECT_EQ(ai.Move(g.Board.data(), true), EngineAnswer{});
}

}  // namespace
}  // namespace weiqi::stoneai
