// Analysis by engines that analyse (kata-analyze, lz-analyze): their lines read as KataGo's
// GTP extensions document writes them, a review by our own analysing engine that keeps win
// rates as Sabaki does, and GNU Go's review answering each position as a hint there does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cmath>

#include "record/sgf.h"
#include "stoneai/analysis.h"
#include "stoneai/review.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"

namespace weiqi::stoneai {
namespace {

using Pv = std::vector<std::optional<Point>>;

std::optional<Point> V(const char* vertex) { return ParseVertex(vertex, 19); }

TEST(AnalysisLines, ReadAsTheDocumentsWriteThem) {
  // KataGo's own example line (GTP extensions document), cut to two candidates.
  const auto kata = ParseAnalysisLine(
      "info move E4 visits 487 utility -0.0408357 winrate 0.480018 scoreMean -0.611848 "
      "scoreStdev 24.7058 scoreLead -0.611848 scoreSelfplay -0.515178 prior 0.221121 lcb "
      "0.477221 utilityLcb -0.0486664 order 0 pv E4 E3 F3 D3 info move P16 visits 470 utility "
      "-0.0414945 winrate 0.479712 scoreMean -0.63075 scoreStdev 24.7179 scoreLead -0.63075 "
      "scoreSelfplay -0.5221 prior 0.220566 lcb 0.47657 utilityLcb -0.0502929 order 1 pv P16 "
      "P17",
      AnalyzeDialect::Kata, 19);
  ASSERT_TRUE(kata);
  ASSERT_EQ(kata->candidates.size(), 2u);
  EXPECT_EQ(kata->candidates[0], (Candidate{V("E4"), 487, 0.480018, -0.611848, 0,
                                            Pv{V("E4"), V("E3"), V("F3"), V("D3")}}));
  EXPECT_EQ(kata->candidates[1],
            (Candidate{V("P16"), 470, 0.479712, -0.63075, 1, Pv{V("P16"), V("P17")}}));
  EXPECT_TRUE(kata->ownership.empty());

  // Leela Zero's: win rates in 1/10000, no score.
  const auto lz = ParseAnalysisLine(
      "info move D16 visits 6 winrate 4197 prior 1760 lcb 3838 order 0 pv D16 Q16 D4 Q4 info "
      "move D4 visits 4 winrate 4198 prior 1730 lcb 2346 order 1 pv D4 Q16 Q4 D16",
      AnalyzeDialect::Lz, 19);
  ASSERT_TRUE(lz);
  ASSERT_EQ(lz->candidates.size(), 2u);
  EXPECT_EQ(lz->candidates[0], (Candidate{V("D16"), 6, 0.4197, std::nullopt, 0,
                                          Pv{V("D16"), V("Q16"), V("D4"), V("Q4")}}));
  EXPECT_DOUBLE_EQ(lz->candidates[1].winRate, 0.4198);

  // Out of order, with keys of later versions and an empty variation, a pass, ownership.
  std::string owned =
      "info order 1 pvVisits 3 2 move pass visits 3 winrate 0.2 pv info move Q16 "
      "isSymmetryOf D4 visits 12 winrate 0.7 scoreMean 1.5 order 0 pv Q16 pass ownership";
  for (int i = 0; i < 361; ++i) owned += i == 0 ? " 1" : i == 360 ? " -0.25" : " 1e-05";
  const auto more = ParseAnalysisLine(owned, AnalyzeDialect::Kata, 19);
  ASSERT_TRUE(more);
  ASSERT_EQ(more->candidates.size(), 2u);
  EXPECT_EQ(more->candidates[0], (Candidate{V("Q16"), 12, 0.7, 1.5, 0, Pv{V("Q16"), std::nullopt}}))
      << "scoreMean stands in for a missing scoreLead; sorted by order";
  EXPECT_EQ(more->candidates[1], (Candidate{std::nullopt, 3, 0.2, std::nullopt, 1, Pv{}}));
  ASSERT_EQ(more->ownership.size(), 361u);
  EXPECT_FLOAT_EQ(more->ownership.front(), 1);
  EXPECT_FLOAT_EQ(more->ownership.back(), -0.25f);

  struct Bad {
    const char* line;
    AnalyzeDialect dialect;
  };
  for (const Bad& bad : {
           Bad{"", AnalyzeDialect::Kata},
           Bad{"= info move D4 visits 1 winrate 0.5", AnalyzeDialect::Kata},
           Bad{"info move D4 winrate 0.5", AnalyzeDialect::Kata},   // no visits
           Bad{"info visits 3 winrate 0.5", AnalyzeDialect::Kata},  // no move
           Bad{"info move Z99 visits 3 winrate 0.5", AnalyzeDialect::Kata},
           Bad{"info move D4 visits 3 winrate 1.5", AnalyzeDialect::Kata},
           Bad{"info move D4 visits 3 winrate 12000", AnalyzeDialect::Lz},
           Bad{"info move D4 visits x winrate 0.5", AnalyzeDialect::Kata},
           Bad{"info move D4 visits 3 winrate nan", AnalyzeDialect::Kata},
           Bad{"info move D4 visits 3 winrate", AnalyzeDialect::Kata},
           Bad{"info move D4 visits 3 winrate 0.5 ownership 1 0", AnalyzeDialect::Kata},
       })
    EXPECT_EQ(ParseAnalysisLine(bad.line, bad.dialect, 19), std::nullopt) << bad.line;
}

std::string Engine() { return WEIQI_ANALYSIS_ENGINE; }

// Black and White on the third and fourth lines, but Black's fifth move on the first line:
// our engine's one mistake in this game (it costs 10 points).
EngineGame GameWithOneMistake() {
  EngineGame game;
  bool black = true;
  for (const char* v : {"D4", "Q16", "Q4", "D16", "A1", "C10", "R10", "K16"}) {
    game.moves.push_back({black, ParseVertex(v, 19)});
    black = !black;
  }
  game.blackToMove = black;
  return game;
}

ReviewOptions AnalysisOptions() {
  ReviewOptions o;
  o.jobs = 3;
  o.limit = std::chrono::seconds(20);
  o.budget.visits = 100;
  o.lineMoves = 3;
  return o;
}

TEST(AnalysisReview, FindsTheMistakeByWinRateAndKeepsEveryWinRateAsSabakiDoes) {
  struct Case {
    const char* dialect;
    bool scores;
  };
  for (const Case& c : {Case{"kata", true}, Case{"lz", false}}) {
    SCOPED_TRACE(c.dialect);
    const EngineGame game = GameWithOneMistake();
    ReviewJob job(game, AnalysisOptions(), ProcessStarter({Engine(), c.dialect}));
    std::size_t last = 0;
    const auto r = job.Run([&](std::size_t done, std::size_t total) {
      EXPECT_EQ(total, game.moves.size());
      last = std::max(last, done);
    });
    EXPECT_EQ(last, game.moves.size());
    ASSERT_EQ(r.size(), game.moves.size());
    // Black's lead after each move, by the engine's rule; its win rate 1 / (1 + e^(-lead/10)),
    // read after the move from the side to move's best candidate (worth 1 more to it).
    double lead = 0;
    for (std::size_t k = 0; k < r.size(); ++k) {
      SCOPED_TRACE(k + 1);
      ASSERT_EQ(r[k].status, MoveReview::Status::Done) << r[k].problem;
      lead += (game.moves[k].black ? 1 : -1) * (k == 4 ? -10 : 1);
      const bool blackNext = !game.moves[k].black;
      const double blackWins = blackNext ? 1 / (1 + std::exp(-(lead + 1) / 10))
                                         : 1 - 1 / (1 + std::exp(-(-lead + 1) / 10));
      ASSERT_TRUE(r[k].winRate);
      EXPECT_NEAR(*r[k].winRate, 100 * blackWins, c.scores ? 1e-3 : 0.01);
      EXPECT_EQ(r[k].scoreLead.has_value(), c.scores);
      if (c.scores) {
        EXPECT_NEAR(*r[k].scoreLead, blackNext ? lead + 1 : lead - 1, 1e-3);
      }
      EXPECT_EQ(r[k].mistake, k == 4);
    }
    EXPECT_GT(r[4].winRateLoss, 20);
    ASSERT_FALSE(r[4].line.empty());
    // The engine's best for Black there: the first free point worth 1 from A19, C17.
    EXPECT_EQ(r[4].line.front(), *ParseVertex("C17", 19));
    EXPECT_EQ(r[4].line.size(), 3u);
    EXPECT_EQ(ReviewComment(r[4], 19).rfind("更好的是 C17（胜率少 ", 0), 0u)
        << ReviewComment(r[4], 19);
    if (c.scores) {
      EXPECT_NEAR(*r[4].pointsLoss, 12, 1e-3);  // 1 gained at best, 10 lost, 1 to White
    }

    // Into the record: SBKV and SBKS on every analysed move, read back from the file, and the
    // better line a variation from the position before the mistake.
    auto parsed =
        ParseSgf("(;GM[1]FF[4]SZ[19];B[dp];W[pd];B[pp]C[Hm];W[dd];B[as];W[cj];B[qj];W[jd])");
    ASSERT_TRUE(parsed);
    GameTree tree = parsed->tree;
    WriteReview(r, game, tree);
    auto back = ReadSgfTree(FormatSgf(tree));
    ASSERT_TRUE(back);
    std::size_t k = 0;
    for (NodeId n = back->FirstChild(GameTree::Root()); n != kNoNode;
         n = back->FirstChild(n), ++k) {
      EXPECT_EQ(back->Text(n, "SBKV"), SabakiNumber(*r[k].winRate)) << k;
      EXPECT_EQ(back->Text(n, "SBKS"), c.scores ? SabakiNumber(*r[k].scoreLead) : "") << k;
    }
    EXPECT_EQ(k, 8u);
    const NodeId before = back->Parent(back->PathTo(back->LineEnd(GameTree::Root()))[5]);
    ASSERT_EQ(back->ChildCount(before), 2u);
    const NodeId variation = back->Children(before)[1];
    EXPECT_EQ(back->Move(variation), (TreeMove{kBlack, 3, 3}));  // C17
    EXPECT_EQ(back->Comment(back->Children(before)[0]), ReviewComment(r[4], 19));
  }
}

TEST(AnalysisReview, SabakiNumbersHaveTwoDecimalsAtMost) {
  EXPECT_EQ(SabakiNumber(54.3), "54.3");
  EXPECT_EQ(SabakiNumber(50), "50");
  EXPECT_EQ(SabakiNumber(12.3456), "12.35");
  EXPECT_EQ(SabakiNumber(-3.001), "-3");
  EXPECT_EQ(SabakiNumber(-0.001), "0");
}

// Read back to the float the standard parser gives: every value Sabaki writes between -100
// and 100, and the forms other writers may use.
TEST(AnalysisReview, SabakiNumbersReadBackAsTheStandardParserReadsThem) {
  auto standard = [](std::string_view text) -> std::optional<float> {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
      return std::nullopt;
    return v;
  };
  for (int hundredths = -10'000; hundredths <= 10'000; ++hundredths) {
    const std::string text = SabakiNumber(hundredths / 100.0);
    const auto v = ReadSabakiNumber(text);
    ASSERT_TRUE(v) << text;
    ASSERT_EQ(*v, *standard(text)) << text;
  }
  for (const std::string_view text : {"5.", ".5", "1e2", "0.125", "12345678", "0.1234567891",
                                      "99.999999", "-12.3456789", "1.2.3", "-", "", "--5"})
    EXPECT_EQ(ReadSabakiNumber(text), standard(text)) << text;
  EXPECT_EQ(ReadSabakiNumber("+5"), 5.0f);
  EXPECT_EQ(ReadSabakiNumber(" 52.5 "), 52.5f);
  EXPECT_TRUE(std::signbit(ReadSabakiNumber("-0").value_or(1)));
  for (const std::string_view text : {"50%", "nan", "inf", "1e99"})
    EXPECT_EQ(ReadSabakiNumber(text), std::nullopt) << text;
}

TEST(AnalysisReview, AnEngineThatDoesNotAnalyseSaysSo) {
  GtpProcess engine;
  std::string error;
  ASSERT_TRUE(engine.Start({"/bin/cat"}, &error)) << error;  // echoes: no GTP at all
  Analyst analyst(engine, 0);
  EXPECT_EQ(
      analyst.Analyze(GameWithOneMistake(), 0, {}, Clock::now() + std::chrono::milliseconds(300)),
      std::nullopt);
  EXPECT_FALSE(analyst.problem().empty());

  GtpProcess plain;
  ASSERT_TRUE(plain.Start({Engine(), "lz", "kata"}, &error)) << error;  // lists neither
  Analyst neither(plain, 0);
  EXPECT_EQ(neither.Analyze(GameWithOneMistake(), 0, {}, Clock::now() + std::chrono::seconds(5)),
            std::nullopt);
  EXPECT_EQ(neither.problem(), "计算机引擎不会分析（它没有 kata-analyze 或 lz-analyze 命令）");
}

// ---- GNU Go's review answers each position as a hint there does ----

constexpr const char* kGnuGo = "/usr/games/gnugo";

EngineGame RealGame(std::size_t moves) {
  auto parsed = ParseSgf(testing::ReadFileBytes(testing::GamePath("105471687.sgf")));
  EXPECT_TRUE(parsed);
  EngineGame game;
  bool black = parsed->record.firstMover == Colour::Black;
  for (std::size_t k = 0; k < std::min(moves, parsed->record.moves.size()); ++k, black = !black) {
    const auto [col, row] = parsed->record.moves[k];
    game.moves.push_back({black, col ? std::optional(Point{col, row}) : std::nullopt});
  }
  game.blackToMove = black;
  game.komiHalves = static_cast<int>(std::lround(2 * parsed->komi.value_or(7.5f)));
  return game;
}

TEST(GnuGoReview, EveryPositionAnswersAsAHintThereAndTheSameEveryTime) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  const EngineGame game = RealGame(40);
  ReviewOptions o;
  o.jobs = 4;
  o.level = 1;
  o.threshold = 5;
  o.limit = std::chrono::seconds(60);
  const std::vector<std::string> gnugo = {kGnuGo, "--mode", "gtp"};
  const auto first = ReviewJob(game, o, ProcessStarter(gnugo)).Run();
  o.jobs = 7;  // other workers take other positions in another order
  const auto second = ReviewJob(game, o, ProcessStarter(gnugo)).Run();
  ASSERT_EQ(first.size(), 40u);
  ASSERT_EQ(second.size(), 40u);
  for (std::size_t k = 0; k < first.size(); ++k) {
    ASSERT_EQ(first[k].status, MoveReview::Status::Done) << k + 1 << " " << first[k].problem;
    EXPECT_EQ(first[k].best, second[k].best) << k + 1;
    EXPECT_EQ(first[k].mistake, second[k].mistake) << k + 1;
    EXPECT_DOUBLE_EQ(first[k].loss, second[k].loss) << k + 1;
  }

  // A table of positions: the hint there, from an engine asked nothing before, gives the
  // review's best moves; the rule (not among them, losing more than the threshold) its mistakes.
  for (std::size_t k : {0u, 5u, 12u, 19u, 26u, 33u, 39u}) {
    SCOPED_TRACE(k + 1);
    GtpProcess engine;
    std::string error;
    ASSERT_TRUE(engine.Start(gnugo, &error)) << error;
    Analyst hint(engine, 1);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    const auto best = hint.TopMoves(game, k, deadline);
    ASSERT_TRUE(best) << hint.problem();
    EXPECT_EQ(first[k].best, *best);
    const auto all = hint.AllMoveValues(deadline);
    ASSERT_TRUE(all);
    const std::optional<Point> played = game.moves[k].point;
    const bool listed = std::any_of(best->begin(), best->end(),
                                    [&](const MoveValue& v) { return v.move == played; });
    double value = best->empty() ? 0 : best->back().value;
    for (const MoveValue& v : *all)
      if (v.move == played) value = std::min(value, v.value);
    const bool mistake = !best->empty() && !listed && best->front().value - value > o.threshold;
    EXPECT_EQ(first[k].listed, listed);
    EXPECT_EQ(first[k].mistake, mistake);
  }
}

}  // namespace
}  // namespace weiqi::stoneai
