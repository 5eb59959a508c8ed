// Reviews that share engine processes, and what counts as a result: an engine's empty answer
// where moves were asked is none.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <fstream>
#include <mutex>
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
  EXPECT_EQ(ReviewComment(r[2], 19), "没有结果");
  for (int k : {0, 1, 3}) EXPECT_EQ(r[k].status, MoveReview::Status::Done) << k;
}

TEST(EnginePool, GamesReviewedSideBySideNeverRunMoreEnginesThanItsPlaces) {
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
    EXPECT_EQ(pool.mostAtOnce(), 3) << "four games of three jobs each, three places";
    // A fresh engine for each position, and one to tell what kind of engine it is per game.
    EXPECT_GE(pool.started(), 5 + 6 + 7 + 8);
  }
  for (std::size_t g = 0; g < results.size(); ++g) {
    ASSERT_EQ(results[g].size(), 5 + g);
    for (const MoveReview& m : results[g]) EXPECT_EQ(m.status, MoveReview::Status::Done) << g;
  }
  for (pid_t p : Pids(pids)) EXPECT_FALSE(Alive(p)) << p;
}

TEST(EnginePool, TheEarlierGameGetsAFreedPlaceFirst) {
  EnginePool pool(1, ProcessStarter(Fake({})));
  std::mutex lock;
  std::vector<int> order;
  // The later game asks first, while the place is taken; then the earlier one asks.
  auto held = pool.StarterFor(0)->Start(nullptr);
  ASSERT_TRUE(held);
  std::thread later([&] {
    auto e = pool.StarterFor(5)->Start(nullptr);
    std::lock_guard guard(lock);
    order.push_back(5);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::thread earlier([&] {
    auto e = pool.StarterFor(1)->Start(nullptr);
    std::lock_guard guard(lock);
    order.push_back(1);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  held.reset();
  later.join();
  earlier.join();
  EXPECT_EQ(order, (std::vector<int>{1, 5}));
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
