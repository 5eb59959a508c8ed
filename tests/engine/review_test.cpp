// Hints, estimates and the review by a GTP engine: what is sent for each question, how the
// answers are read, and a review that goes on when engines crash or fall silent.
#include "stoneai/review.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "record/sgf.h"
#include "stoneai/analysis.h"

namespace weiqi::stoneai {
namespace {

using Lines = std::vector<std::string>;

TEST(GtpAnalysis, ReadsTheRepliesAsGnuGoWritesThem) {
  using V = std::vector<MoveValue>;
  EXPECT_EQ(ParseMoveValues("Q10 75.02 F16 74.04 ", 19), (V{{{16, 10}, 75.02}, {{6, 4}, 74.04}}));
  EXPECT_EQ(ParseMoveValues("C17 12.42\nF17 74.04\nD7  24.12", 19),
            (V{{{3, 3}, 12.42}, {{6, 3}, 74.04}, {{4, 13}, 24.12}}));
  EXPECT_EQ(ParseMoveValues("", 19), V{});
  for (const char* bad : {"Q10", "Q10 big", "Z99 1.0", "Q10 1.0 F16", "Q10 nan", "Q10 0x1p3"})
    EXPECT_EQ(ParseMoveValues(bad, 19), std::nullopt) << bad;

  // GNU Go's bounds are White's lead; ours are Black's, low first.
  EXPECT_EQ(ParseScoreEstimate("W+3.9 (upper bound: 24.3, lower: -32.1)"),
            (ScoreEstimate{-3.9, -24.3, 32.1}));
  EXPECT_EQ(ParseScoreEstimate("B+4.8 (upper bound: -4.8, lower: -4.8)"),
            (ScoreEstimate{4.8, 4.8, 4.8}));
  EXPECT_EQ(ParseScoreEstimate("0 (upper bound: 1.0, lower: -1.0)"), (ScoreEstimate{0, -1, 1}));
  for (const char* bad :
       {"", "W+3.9", "X+1 (upper bound: 1, lower: 1)", "W+-1 (upper bound: 1, lower: 1)"})
    EXPECT_EQ(ParseScoreEstimate(bad), std::nullopt) << bad;

  using D = std::vector<Dragon>;
  EXPECT_EQ(ParseDragons("D16: alive\nQ4: critical R3 R3\nK10: dead\nC3: unknown\n", 19),
            (D{{{4, 4}, DragonStatus::Alive},
               {{16, 16}, DragonStatus::Critical},
               {{10, 10}, DragonStatus::Dead},
               {{3, 17}, DragonStatus::Unknown}}));
  EXPECT_EQ(ParseDragons("D16 alive", 19), std::nullopt);
  EXPECT_EQ(ParseVertices("D4 D5", 19), (std::vector<Point>{{4, 16}, {4, 15}}));
}

// Records every command; answers from `replies` by the command's first word, else success.
class ScriptedChannel final : public GtpChannel {
 public:
  GtpReply Send(std::string_view command, std::chrono::milliseconds) override {
    sent.emplace_back(command);
    const std::string word(command.substr(0, command.find(' ')));
    const auto it = replies.find(word);
    return it == replies.end() ? GtpReply{GtpReply::Status::Success, ""}
                               : ParseReply(it->second + "\n\n");
  }
  Lines sent;
  std::map<std::string, std::string> replies;
};

// White moves first after a setup stone: two moves and a pass.
EngineGame ShortGame() {
  EngineGame game;
  game.blackStones = {{3, 17}};  // C3
  game.moves = {{false, Point{16, 4}}, {true, Point{4, 16}}, {false, std::nullopt}};
  game.blackToMove = true;
  game.komiHalves = 1;
  return game;
}

constexpr const char* kGnuGoCommands =
    "= boardsize\nclear_board\nkomi\nlevel\nplay\ngenmove\nset_free_handicap\n"
    "set_random_seed\ntop_moves_black\ntop_moves_white\nestimate_score";

TEST(Analyst, HandsTheWholeGameOverBeforeEachQuestion) {
  ScriptedChannel channel;
  channel.replies = {{"list_commands", kGnuGoCommands},
                     {"top_moves_black", "= Q10 75.02 F16 74.04"},
                     {"estimate_score", "= B+2.5 (upper bound: -1.0, lower: -4.0)"}};
  Analyst analyst(channel, 3);
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  const Lines handOver = {"boardsize 19", "clear_board", "komi 0.5",
                          "level 3",      "play b C3",   "play w Q16",
                          "play b D4",    "play w pass", "set_random_seed 0"};

  // The first question learns which commands the engine knows.
  const auto best = analyst.TopMoves(ShortGame(), 3, deadline);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->front(), (MoveValue{{16, 10}, 75.02}));
  Lines expected = {"list_commands"};
  expected.insert(expected.end(), handOver.begin(), handOver.end());
  expected.push_back("top_moves_black");
  EXPECT_EQ(channel.sent, expected);

  channel.sent.clear();
  EXPECT_EQ(analyst.Estimate(ShortGame(), 3, deadline), (ScoreEstimate{2.5, 1.0, 4.0}));
  expected = handOver;
  expected.push_back("estimate_score");
  EXPECT_EQ(channel.sent, expected);

  // A reply that is no list of moves, and a refusal, give nothing. Before the third move
  // White is to move, with two moves handed over.
  channel.replies["top_moves_black"] = "= Q10 much";
  EXPECT_FALSE(analyst.TopMoves(ShortGame(), 3, deadline));
  channel.sent.clear();
  channel.replies["top_moves_white"] = "? no such command";
  EXPECT_FALSE(analyst.TopMoves(ShortGame(), 2, deadline));
  EXPECT_EQ(channel.sent.back(), "top_moves_white");
  EXPECT_EQ(channel.sent[channel.sent.size() - 3], "play b D4");
  EXPECT_NE(analyst.problem().find("top_moves_white"), std::string::npos);
}

TEST(Analyst, WeakGroupsAreTheStonesOfCriticalAndDeadDragons) {
  ScriptedChannel channel;
  channel.replies = {{"list_commands", "= boardsize\nclear_board\nplay"},
                     {"dragon_status", "= D4: critical E5 E5\nQ16: alive\nR3: dead"},
                     {"dragon_stones", "= D4 D5"}};
  Analyst analyst(channel, 0);
  const auto weak = analyst.WeakGroups(ShortGame(), 3, Clock::now() + std::chrono::seconds(5));
  ASSERT_TRUE(weak);
  EXPECT_EQ(weak->size(), 2u);
  EXPECT_EQ(std::count_if(channel.sent.begin(), channel.sent.end(),
                          [](const std::string& c) {
                            return c.starts_with("level") || c.starts_with("set_random_seed") ||
                                   c.starts_with("komi");
                          }),
            0)
      << "only what the engine lists is sent";
  EXPECT_EQ(Lines(channel.sent.end() - 3, channel.sent.end()),
            (Lines{"dragon_status", "dragon_stones D4", "dragon_stones R3"}));
}

TEST(ReviewSettings, ReadFromTheirOwnGroupWithTheDefaultsForWhatIsOutOfRange) {
  const ReviewSettings defaults;
  EXPECT_EQ(ParseReviewSettings("[engine]\njobs=3\nlevel=4\n"), defaults);
  const ReviewSettings set = ParseReviewSettings(
      "[review]\njobs=3\nlevel=4\nthreshold=2.5\nline=6\ntimeout=9.5\nestimate=move\n"
      "weakgroups=yes\n");
  EXPECT_EQ(set.jobs, 3);
  EXPECT_EQ(set.level, 4);
  EXPECT_DOUBLE_EQ(set.threshold, 2.5);
  EXPECT_EQ(set.line, 6);
  EXPECT_EQ(set.timeout, std::chrono::milliseconds(9500));
  EXPECT_TRUE(set.estimateEveryMove);
  EXPECT_TRUE(set.weakGroups);
  const ReviewSettings analysing =
      ParseReviewSettings("[review]\nvisits=50\nseconds=2.5\nwinrate=7.5\npoints=3\n");
  EXPECT_EQ(analysing.visits, 50);
  EXPECT_DOUBLE_EQ(analysing.seconds, 2.5);
  EXPECT_DOUBLE_EQ(analysing.winRateThreshold, 7.5);
  EXPECT_DOUBLE_EQ(analysing.pointsThreshold, 3);
  const ReviewOptions timed = ReviewOptionsOf(analysing);
  EXPECT_EQ(timed.budget.visits, 50);
  EXPECT_DOUBLE_EQ(timed.budget.seconds, 2.5);
  EXPECT_EQ(timed.limit, std::chrono::milliseconds(32'500)) << "the analysis's time besides";
  EXPECT_EQ(ParseReviewSettings("[review]\nvisits=0\nseconds=-1\nwinrate=101\npoints=x\n"),
            defaults);
  EXPECT_EQ(ParseReviewSettings("[review]\njobs=0\nlevel=11\nthreshold=-1\nline=x\n"
                                "timeout=0\n"),
            defaults);
  EXPECT_EQ(ParseSettings("[review]\ntimeout=5\n"), EngineSettings{}) << "the engine's own stays";
  EXPECT_EQ(ReviewOptionsOf(defaults).jobs, DefaultReviewJobs());
}

// ---- the review against the scripted engine, as real processes ----

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

std::vector<pid_t> Pids(const std::string& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t p; in >> p;) pids.push_back(p);
  return pids;
}

// Black first: Q16 (GNU Go's best), K10 (worth 2.0: loses 8.5), C3 (among the best), a pass
// (loses all 10.5), R3 (no value: at least 6.5 below the best, within the threshold of 7).
EngineGame ReviewedGame() {
  EngineGame game;
  bool black = true;
  for (const auto& [col, row] :
       std::vector<std::pair<int, int>>{{16, 4}, {10, 10}, {3, 17}, {0, 0}, {17, 17}}) {
    game.moves.push_back({black, col ? std::optional(Point{col, row}) : std::nullopt});
    black = !black;
  }
  game.blackToMove = black;
  return game;
}

ReviewOptions Options(int jobs, std::chrono::milliseconds limit) {
  ReviewOptions o;
  o.jobs = jobs;
  o.threshold = 7;
  o.lineMoves = 3;
  o.limit = limit;
  return o;
}

std::vector<std::string> Fake(std::vector<std::string> args) {
  args.insert(args.begin(), {WEIQI_FAKE_GTP, "review"});
  return args;
}

TEST(ReviewJob, FindsTheMistakesAndTheBetterLines) {
  QTemporaryDir dir;
  const std::string log = dir.filePath("log").toStdString();
  ReviewJob job(ReviewedGame(), Options(1, std::chrono::seconds(20)),
                ProcessStarter(Fake({"log=" + log})));
  std::vector<std::size_t> progress;
  const auto r = job.Run([&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 5u);
    progress.push_back(done);
  });
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(r.size(), 5u);
  for (const MoveReview& m : r) EXPECT_EQ(m.status, MoveReview::Status::Done);
  EXPECT_TRUE(r[0].listed);
  EXPECT_FALSE(r[0].mistake);
  EXPECT_TRUE(r[1].mistake);
  EXPECT_DOUBLE_EQ(r[1].loss, 8.5);
  EXPECT_EQ(r[1].line, (std::vector<Point>{{16, 4}, {17, 4}, {17, 4}}));  // Q16, then R16 twice
  EXPECT_EQ(ReviewComment(r[1], 19), "GNU Go 更喜欢 Q16（+8.5）");
  EXPECT_TRUE(r[2].listed);
  EXPECT_TRUE(r[3].mistake) << "a pass gains nothing";
  EXPECT_DOUBLE_EQ(r[3].loss, 10.5);
  EXPECT_FALSE(r[4].mistake);
  EXPECT_DOUBLE_EQ(r[4].loss, 6.5);
  EXPECT_EQ(ReviewComment(r[4], 19), "");

  // Each position handed over to an engine of its own; all_move_values only right after a
  // top_moves, and the better line played from the position before the mistake.
  std::ifstream in(log);
  Lines sent;
  for (std::string line; std::getline(in, line);) sent.push_back(line);
  const auto at = std::find(sent.begin(), sent.end(), "top_moves_white");
  ASSERT_GE(at - sent.begin(), 3);
  ASSERT_GE(sent.end() - at, 6);
  EXPECT_EQ(Lines(at - 3, at + 6),
            (Lines{"level 1", "play b Q16", "set_random_seed 0", "top_moves_white",
                   "all_move_values", "play w Q16", "genmove b", "genmove w", "list_commands"}));
  for (std::size_t i = 0; i < sent.size(); ++i)
    if (sent[i] == "all_move_values") {
      EXPECT_TRUE(sent[i - 1].starts_with("top_moves_"));
    }
}

TEST(ReviewJob, ACrashedAndASilentEngineCostOnlyTheirPositions) {
  QTemporaryDir dir;
  const std::string pids = dir.filePath("pids").toStdString();
  ReviewJob job(ReviewedGame(), Options(2, std::chrono::milliseconds(1500)),
                ProcessStarter(Fake({"crash=1", "silent=3", "pids=" + pids})));
  const auto r = job.Run();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[1].status, MoveReview::Status::NoResult);
  EXPECT_NE(r[1].problem.find("信号 11"), std::string::npos) << r[1].problem;
  EXPECT_EQ(r[3].status, MoveReview::Status::NoResult);
  EXPECT_EQ(ReviewComment(r[3], 19), "没有结果");
  for (int k : {0, 2, 4}) EXPECT_EQ(r[k].status, MoveReview::Status::Done) << k;
  EXPECT_TRUE(r[0].listed);
  const std::vector<pid_t> started = Pids(pids);
  EXPECT_GE(started.size(), 3u) << "a fresh engine after each failure";
  for (pid_t p : started) EXPECT_FALSE(Alive(p)) << p;
}

TEST(ReviewJob, CancelEndsEveryEngineAtOnce) {
  QTemporaryDir dir;
  const std::string pids = dir.filePath("pids").toStdString();
  EngineGame game = ReviewedGame();
  // Silent before every move but the first: every worker comes to hang on its question.
  ReviewJob job(game, Options(3, std::chrono::seconds(120)),
                ProcessStarter(Fake({"silentfrom=1", "pids=" + pids})));
  std::vector<MoveReview> r;
  std::thread run([&] { r = job.Run(); });
  // A loaded machine may take long to start three engines; the cancel is what is timed.
  for (int i = 0; i < 6000 && Pids(pids).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = Clock::now();
  job.Cancel();
  run.join();
  // Far below the two minutes each question could wait.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
  EXPECT_TRUE(job.cancelled());
  ASSERT_EQ(r.size(), 5u);
  EXPECT_NE(r[1].status, MoveReview::Status::Done);
  // Three hang; the one that answered move 1 gave way to a fresh engine for its next position.
  const std::vector<pid_t> started = Pids(pids);
  EXPECT_GE(started.size(), 3u);
  EXPECT_LE(started.size(), 4u);
  for (pid_t p : started) EXPECT_FALSE(Alive(p)) << p;
}

TEST(ReviewJob, CommentsJoinTheRecordsOwnAndReadBack) {
  MoveReview mistake;
  mistake.status = MoveReview::Status::Done;
  mistake.best = {{{17, 6}, 10.0}};
  mistake.loss = 6.25;
  mistake.mistake = true;
  MoveReview none;
  none.status = MoveReview::Status::NoResult;
  const std::vector<MoveReview> reviews = {MoveReview{}, mistake, MoveReview{}, none};

  auto parsed = ParseSgf("(;GM[1]FF[4]SZ[19];B[pd]C[Good start];W[dp]C[Hmm];B[pq];W[dd])");
  ASSERT_TRUE(parsed);
  SgfTexts texts = parsed->texts;
  WriteReviewComments(reviews, 19, texts);
  auto back = ParseSgf(FormatSgf(parsed->record, &texts));
  ASSERT_TRUE(back);
  EXPECT_EQ(NodeComment(back->texts, 1), "Good start");
  EXPECT_EQ(NodeComment(back->texts, 2), "Hmm\n\nGNU Go 更喜欢 R14（+6.2）");
  EXPECT_EQ(NodeComment(back->texts, 3), "");
  EXPECT_EQ(NodeComment(back->texts, 4), "没有结果");
  EXPECT_EQ(back->record, parsed->record);
}

}  // namespace
}  // namespace weiqi::stoneai
