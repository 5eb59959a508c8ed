// Reviews that share engine processes, and what counts as a result: an engine's empty answer
// where moves were asked is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <set>
#include <thread>

#include "stoneai/engine_pool.h"
#include "stoneai/review.h"

namespace weiqi::stoneai {
namespace {

std::vector<pid_t> Pids(const std::string& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t p; in >> p;) pids.push_back(p);
  return pids;
}

bool Alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// `moves` moves of Black and White in turn down the first column.
EngineGame Game(int moves) {
  EngineGame game;
  bool black = true;
  for (int k = 0; k < moves; ++k, black = !black)
    game.moves.push_back({black, Point{1 + k / 19, 1 + k % 19}});
  game.blackToMove = black;
  return game;
}

ReviewOptions Options(int jobs) {
  ReviewOptions o;
  o.jobs = jobs;
  o.limit = std::chrono::seconds(20);
  return o;
}

std::vector<std::string> Fake(std::vector<std::string> args) {
  args.insert(args.begin(), {WEIQI_FAKE_GTP, "review"});
  return args;
}

TEST(ReviewJob, AnEmptyAnswerWhereMovesWereAskedIsNoResult) {
  ReviewJob job(Game(4), Options(1), ProcessStarter(Fake({"empty=2"})));
  const auto r = job.Run();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[2].status, MoveReview::Status::NoResult);
  EXPECT_FALSE(r[2].problem.empty());
  EXPECT_EQ(ReviewComment(r[2]), "没有结果");
  for (int k : {0, 1, 3}) EXPECT_EQ(r[k].status, MoveReview::Status::Done) << k;
}

TEST(EnginePool, GamesReviewedSideBySideShareTheEnginesAndAllEndWithThePool) {
  QTemporaryDir dir;
  const std::string pids = dir.filePath("pids").toStdString();
  std::vector<std::vector<MoveReview>> results(4);
  {
    EnginePool pool(3, ProcessStarter(Fake({"pids=" + pids})));
    std::vector<std::thread> games;
    for (std::size_t g = 0; g < results.size(); ++g)
      games.emplace_back([&, g] {
        ReviewJob job(Game(5 + static_cast<int>(g)), Options(pool.size()), pool.StarterFor(g));
        results[g] = job.Run();
      });
    for (std::thread& t : games) t.join();
    EXPECT_EQ(pool.started(), 3) << "four games, never more than three engines";
    EXPECT_EQ(Pids(pids).size(), 3u);
  }
  for (std::size_t g = 0; g < results.size(); ++g) {
    ASSERT_EQ(results[g].size(), 5 + g);
    for (const MoveReview& m : results[g]) EXPECT_EQ(m.status, MoveReview::Status::Done) << g;
  }
  for (pid_t p : Pids(pids)) EXPECT_FALSE(Alive(p)) << p;
}

TEST(EnginePool, AnEngineThatFailedIsNeverLentAgain) {
  QTemporaryDir dir;
  const std::string pids = dir.filePath("pids").toStdString();
  std::vector<MoveReview> first, second;
  {
    EnginePool pool(1, ProcessStarter(Fake({"crash=2", "pids=" + pids})));
    first = ReviewJob(Game(3), Options(1), pool.StarterFor(0)).Run();
    second = ReviewJob(Game(2), Options(1), pool.StarterFor(1)).Run();
    // One for the first game's first two positions, one after the crash, which the second
    // game then shares.
    EXPECT_EQ(pool.started(), 2);
  }
  EXPECT_EQ(first[2].status, MoveReview::Status::NoResult);
  for (const MoveReview& m : second) EXPECT_EQ(m.status, MoveReview::Status::Done);
  for (pid_t p : Pids(pids)) EXPECT_FALSE(Alive(p)) << p;
}

TEST(EnginePool, ACancelledPoolLendsNothingAndAJobWaitingOnItEnds) {
  EnginePool pool(1, ProcessStarter(Fake({})));
  pool.Cancel();
  const auto r = ReviewJob(Game(2), Options(1), pool.StarterFor(0)).Run();
  ASSERT_EQ(r.size(), 2u);
  for (const MoveReview& m : r) EXPECT_EQ(m.status, MoveReview::Status::NoResult);
  EXPECT_EQ(pool.started(), 0);
}

}  // namespace
}  // namespace weiqi::stoneai
