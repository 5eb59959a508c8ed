// The 40 real games of tests/data/games, held in memory: read from SGF, read and replayed as
// weiqi-tool replay does, and written back. items_per_second is games per second;
// bytes_per_second is the SGF bytes read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cli/tool.h"
#include "record/sgf.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

const std::vector<std::string>& GameFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    for (const auto& p : testing::GameFilesWith(".sgf")) out.push_back(testing::ReadFileBytes(p));
    return out;
  }();
  return files;
}

std::int64_t TotalBytes() {
  std::int64_t n = 0;
  for (const auto& f : GameFiles()) n += static_cast<std::int64_t>(f.size());
  return n;
}

void BM_ReadSgf(benchmark::State& state) {
  const auto& files = GameFiles();
  for (auto _ : state)
    for (const auto& f : files) {
      auto r = ParseSgf(f);
      benchmark::DoNotOptimize(r);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ReadSgf);

void BM_ReadAndReplay(benchmark::State& state) {
  const auto& files = GameFiles();
  for (auto _ : state)
    for (const auto& f : files) {
      auto r = ParseSgf(f);
      GameState g = tool::StartUpState();
      HeadlessUi ui;
      tool::Replay(g, ui, r->record);
      benchmark::DoNotOptimize(g.MoveNumber);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ReadAndReplay);

void BM_WriteSgf(benchmark::State& state) {
  std::vector<RecordFile> records;
  for (const auto& f : GameFiles()) records.push_back(ParseSgf(f)->record);
  for (auto _ : state)
    for (const auto& r : records) {
      auto bytes = FormatSgf(r);
      benchmark::DoNotOptimize(bytes);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_WriteSgf);

}  // namespace
}  // namespace weiqi

BENCHMARK_MAIN();
