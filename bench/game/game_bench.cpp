// The click's move on a crowded board, and the real games replayed, without painting.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/game/bench_support.h"

namespace weiqi::bench {
namespace {

// Moves 151 to 200 of the longest real game, from its position after move 150.
void BM_PlayStoneAtMiddleGame(benchmark::State& state) {
  std::vector<RecordFile> games = RealGames();
  const RecordFile& game = *std::max_element(
      games.begin(), games.end(), [](auto& a, auto& b) { return a.moves.size() < b.moves.size(); });
  GameState start = StartOf(game);
  for (int k = 0; k < 150; ++k) PlayStoneAt(start, game.moves[k].first, game.moves[k].second);
  for (auto _ : state) {
    GameState g = start;
    for (int k = 150; k < 200; ++k)
      benchmark::DoNotOptimize(PlayStoneAt(g, game.moves[k].first, game.moves[k].second));
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_PlayStoneAtMiddleGame);

void BM_ReplayRealGames(benchmark::State& state) {
  const std::vector<RecordFile> games = RealGames();
  std::int64_t moves = 0;
  for (auto _ : state) {
    for (const RecordFile& game : games) {
      GameState g = StartOf(game);
      for (const auto& [col, row] : game.moves) PlayStoneAt(g, col, row);
      benchmark::DoNotOptimize(g.Board);
      moves += static_cast<std::int64_t>(game.moves.size());
    }
  }
  state.SetItemsProcessed(moves);
  state.counters["games"] = static_cast<double>(games.size());
}
BENCHMARK(BM_ReplayRealGames)->Unit(benchmark::kMillisecond);

// The legality query at every point of the longest real game's position after move 150.
void BM_IsLegalMove(benchmark::State& state) {
  std::vector<RecordFile> games = RealGames();
  const RecordFile& game = *std::max_element(
      games.begin(), games.end(), [](auto& a, auto& b) { return a.moves.size() < b.moves.size(); });
  GameState g = StartOf(game);
  for (int k = 0; k < 150; ++k) PlayStoneAt(g, game.moves[k].first, game.moves[k].second);
  int legal = 0;
  for (auto _ : state) {
    legal = 0;
    for (int16 row = 1; row <= kBoardSize; ++row)
      for (int16 col = 1; col <= kBoardSize; ++col) legal += IsLegalMove(g, col, row);
    benchmark::DoNotOptimize(legal);
  }
  state.SetItemsProcessed(state.iterations() * kBoardSize * kBoardSize);
  state.counters["legal"] = legal;
}
BENCHMARK(BM_IsLegalMove);

}  // namespace
}  // namespace weiqi::bench
