// The review of a real game by GNU Go at level 1: the whole main line with one engine process,
// and with several side by side. Each iteration reviews every move, engines started and
// stopped included; items_per_second is moves reviewed per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "cli/tool.h"
#include "stoneai/review.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

constexpr const char* kGnuGo = "/usr/games/gnugo";

stoneai::EngineGame Game() {
  stoneai::EngineGame game;
  const auto loaded = tool::ReadRecord(testing::GamePath("105471687.sgf").string());
  if (!loaded) return game;
  bool black = loaded->record.firstMover == Colour::Black;
  for (const auto& [col, row] : loaded->record.moves) {
    game.moves.push_back({black, stoneai::Point{col, row}});
    black = !black;
  }
  game.blackToMove = black;
  return game;
}

void BM_ReviewWholeGame(benchmark::State& state) {
  if (::access(kGnuGo, X_OK) != 0) {
    state.SkipWithError("GNU Go is not installed");
    return;
  }
  const stoneai::EngineGame game = Game();
  stoneai::ReviewOptions options;
  options.jobs = static_cast<int>(state.range(0));
  options.level = 1;
  std::size_t reviewed = 0;
  for (auto _ : state) {
    stoneai::ReviewJob job(game, options, stoneai::ProcessStarter({kGnuGo, "--mode", "gtp"}));
    const auto result = job.Run();
    for (const auto& r : result)
      if (r.status == stoneai::MoveReview::Status::Done) ++reviewed;
  }
  if (reviewed != game.moves.size() * static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("positions without a result");
  state.SetItemsProcessed(static_cast<std::int64_t>(reviewed));
}
BENCHMARK(BM_ReviewWholeGame)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace weiqi

BENCHMARK_MAIN();
