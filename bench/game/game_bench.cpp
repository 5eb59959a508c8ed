// The click's move on a crowded board, and the real games replayed, without painting.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/game/bench_support.h"
#include "bench/game/minimal_replay.h"
#include "game/start_up.h"
#include "record/sgf.h"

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

// The core's replay of every real game beside the minimal C replay of the same rules
// (bench/game/minimal_replay.c), taking turns within each iteration so that both meet the
// same machine; the iteration's time is the core's. Each game must end on the same board.
void BM_ReplayRealGamesBesideMinimalC(benchmark::State& state) {
  const std::vector<RecordFile> games = RealGames();
  using Clock = std::chrono::steady_clock;
  Clock::duration core{}, minimal{};
  std::int64_t moves = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    for (const RecordFile& game : games) {
      GameState g = StartOf(game);
      for (const auto& [col, row] : game.moves) PlayStoneAt(g, col, row);
      benchmark::DoNotOptimize(g.Board);
    }
    const Clock::time_point t1 = Clock::now();
    for (const RecordFile& game : games) {
      MiniBoard b;
      MiniStart(&b, game.firstMover == Colour::Black ? 1 : 2);
      for (int col = 1; col <= kBoardSize; ++col)
        for (int row = 1; row <= kBoardSize; ++row)
          b.at[col + kTableSide * row] = static_cast<signed char>(game.start(col, row));
      for (const auto& [col, row] : game.moves) MiniPlay(&b, col, row);
      benchmark::DoNotOptimize(b.at);
    }
    const Clock::time_point t2 = Clock::now();
    core += t1 - t0;
    minimal += t2 - t1;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    for (const RecordFile& game : games) moves += static_cast<std::int64_t>(game.moves.size());
  }
  // Outside the timing: both replays must agree on every game.
  for (const RecordFile& game : games) {
    GameState g = StartOf(game);
    MiniBoard b;
    MiniStart(&b, game.firstMover == Colour::Black ? 1 : 2);
    for (int col = 1; col <= kBoardSize; ++col)
      for (int row = 1; row <= kBoardSize; ++row)
        b.at[col + kTableSide * row] = static_cast<signed char>(game.start(col, row));
    for (const auto& [col, row] : game.moves) {
      PlayStoneAt(g, col, row);
      MiniPlay(&b, col, row);
    }
    for (int i = 0; i < kTableCells; ++i)
      if (g.Board.cells[static_cast<std::size_t>(i)] != b.at[i]) {
        state.SkipWithError("the minimal replay ends on another board");
        return;
      }
  }
  const double c = std::chrono::duration<double, std::milli>(core).count();
  const double m = std::chrono::duration<double, std::milli>(minimal).count();
  state.SetItemsProcessed(moves);
  state.counters["core_ms"] = benchmark::Counter(c / static_cast<double>(state.iterations()));
  state.counters["minimal_c_ms"] = benchmark::Counter(m / static_cast<double>(state.iterations()));
  state.counters["ratio"] = c / m;
}
BENCHMARK(BM_ReplayRealGamesBesideMinimalC)->UseManualTime()->Unit(benchmark::kMillisecond);

// One game of GNU Go against itself on a board of each size, replayed move by move: a move on
// 9 x 9 and 13 x 13 beside one on 19 x 19 (items are moves).
void BM_ReplayGnuGoGameOfSize(benchmark::State& state) {
  const auto size = static_cast<int>(state.range(0));
  const std::string name = size == 9    ? "sizes/s9-l10-s3.sgf"
                           : size == 13 ? "sizes/s13-l3-s1.sgf"
                                        : "l3-s5-chinese.sgf";
  std::ifstream in(std::string(WEIQI_GNUGO_GAMES_DIR) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto sgf = ParseSgf(text.str());
  if (!sgf || sgf->record.size != size) {
    state.SkipWithError("the game of that size is missing");
    return;
  }
  GameState start = StartOf(sgf->record);
  SetBoardSize(start, size);
  std::int64_t moves = 0;
  for (auto _ : state) {
    GameState g = start;
    for (const auto& [col, row] : sgf->record.moves) {
      if (IsPass(col, row))
        PassMove(g);
      else
        PlayStoneAt(g, col, row);
    }
    benchmark::DoNotOptimize(g.Board);
    moves += static_cast<std::int64_t>(sgf->record.moves.size());
  }
  state.SetItemsProcessed(moves);
}
BENCHMARK(BM_ReplayGnuGoGameOfSize)->Arg(9)->Arg(13)->Arg(19);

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
