// The rebuilds of "悔棋" and "显示步数" on a 300-move game, and reading its record file,
// without painting.
#include <benchmark/benchmark.h>

#include "bench/game/bench_support.h"
#include "record/navigation.h"

namespace weiqi::bench {
namespace {

constexpr int kMoves = 300;

void BM_TakeBack300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  const GameState game = RandomGame(ui, kMoves);
  for (auto _ : state) {
    GameState g = game;
    TakeBack(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
  state.counters["moves"] = game.MoveNumber;
}
BENCHMARK(BM_TakeBack300)->Unit(benchmark::kMicrosecond);

void BM_ToggleMoveNumbers300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  GameState g = RandomGame(ui, kMoves);
  for (auto _ : state) {
    ToggleMoveNumbers(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_ToggleMoveNumbers300)->Unit(benchmark::kMicrosecond);

void BM_ParseRecordFile300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  const std::string bytes = FormatRecordFile(RandomGame(ui, kMoves));
  for (auto _ : state) benchmark::DoNotOptimize(ParseRecordFile(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseRecordFile300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace weiqi::bench
