// The analysis and the count on the crowded final position of a real game.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "game/ports.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/region_fills.h"
#include "tests/scoring/scoring_fixture.h"

namespace weiqi {
namespace {

// The end of game 105519485 (271 moves) with its 27 dead stones marked.
const GameState& FinishedGame() {
  static const GameState state = [] {
    const auto record = testing::ReadGame("105519485.qp");
    GameState g = testing::StartedState();
    testing::RecordingUi ui;
    ui.set_recording(false);
    Ui u = ui.ui();
    if (!record || !testing::PlayRecord(g, u, *record).empty()) {
      std::cerr << "cannot replay 105519485.qp\n";
      std::exit(1);
    }
    const int16 dead[][2] = {{8, 6},   {6, 8},   {2, 9},  {5, 11},
                             {14, 15}, {16, 15}, {3, 16}, {18, 19}};
    for (const auto& d : dead) ToggleDeadGroup(g, ui, d[0], d[1]);
    return g;
  }();
  return state;
}

void BM_AnalysePosition(benchmark::State& state) {
  GameState g = FinishedGame();
  ScoringScratch s;
  for (auto _ : state) {
    AnalysePosition(g, s);
    benchmark::DoNotOptimize(g.TerritoryEstimate);
  }
}
BENCHMARK(BM_AnalysePosition);

// One press of the count button that counts: estimate, squares on every empty cell, tally.
void BM_Count(benchmark::State& state) {
  GameState g = FinishedGame();
  NullCellPainter cells;
  ScoringScratch s;
  for (auto _ : state) {
    BeginCount(g, s, cells, false);
    benchmark::DoNotOptimize(TallyCount(g, true, 9, 10));
  }
}
BENCHMARK(BM_Count);

void BM_FillEdgeWeights(benchmark::State& state) {
  ScoringScratch s;
  BoardTable<float> weights;
  for (auto _ : state) {
    FillEdgeWeights(s, kDefaultBoardSize, weights);
    benchmark::DoNotOptimize(weights);
  }
}
BENCHMARK(BM_FillEdgeWeights);

}  // namespace
}  // namespace weiqi
