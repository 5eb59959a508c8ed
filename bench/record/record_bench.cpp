// "悔棋" and "显示步数" on a 300-move game, a take-back at move 10 and at move 10,000, the
// whole rewind of a 10,000-move record by "上一步", and reading a record file, without
// painting.
#include <benchmark/benchmark.h>

#include "bench/game/bench_support.h"
#include "record/load_record.h"
#include "record/navigation.h"

namespace weiqi::bench {
namespace {

constexpr int kMoves = 300;

void BM_TakeBack300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  const GameState game = RandomGame(kMoves);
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
  GameState g = RandomGame(kMoves);
  for (auto _ : state) {
    ToggleMoveNumbers(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_ToggleMoveNumbers300)->Unit(benchmark::kMicrosecond);

// One "悔棋" after `range(0)` moves of a random game; the move is played again between the
// timed take-backs.
void BM_TakeBackAt(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  GameState g = LongRandomGame(static_cast<int>(state.range(0)));
  const int16 col = g.MoveList.Col(g.MoveNumber), row = g.MoveList.Row(g.MoveNumber);
  if (IsPass(col, row)) {
    state.SkipWithError("the game ends with a pass");
    return;
  }
  for (auto _ : state) {
    TakeBack(g, ui);
    benchmark::DoNotOptimize(g.Board);
    state.PauseTiming();
    PlayStoneAt(g, col, row);
    state.ResumeTiming();
  }
  state.counters["moves"] = g.MoveNumber;
}
BENCHMARK(BM_TakeBackAt)->Arg(10)->Arg(300)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// A record of 10,000 moves (a random game, captures and kos included) stepped to its end, then
// "上一步" pressed until it stops at move 0: the whole rewind is one iteration.
void BM_RewindRecordByStepBack(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  const auto record = ParseRecordFile(FormatRecordFile(LongRandomGame(10'000)));
  if (!record) {
    state.SkipWithError("no record");
    return;
  }
  GameState g = StartOf(RecordFile{});
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LoadRecord(g, ui, *record);
    StepToRecordEnd(g, ui);
    state.ResumeTiming();
    steps = 0;
    while (g.RecordPosition > 0) {
      StepBack(g, ui);
      ++steps;
    }
    benchmark::DoNotOptimize(g.Board);
  }
  state.counters["steps"] = steps;
  state.counters["moves"] = static_cast<double>(record->moves.size());
}
BENCHMARK(BM_RewindRecordByStepBack)->Unit(benchmark::kMillisecond);

void BM_ParseRecordFile300(benchmark::State& state) {
  const std::string bytes = FormatRecordFile(RandomGame(kMoves));
  for (auto _ : state) benchmark::DoNotOptimize(ParseRecordFile(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ParseRecordFile300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace weiqi::bench
