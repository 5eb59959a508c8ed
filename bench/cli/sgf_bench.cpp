// The 40 real games of tests/data/games, held in memory: read from SGF, read and replayed as
// weiqi-tool replay does, and written back. items_per_second is games per second;
// bytes_per_second is the SGF bytes read.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/long_line.h"
#include "cli/tool.h"
#include "record/analysis_values.h"
#include "record/record_line.h"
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

// The whole tree only, as the window and the tools hold a record.
void BM_ReadSgfTree(benchmark::State& state) {
  const auto& files = GameFiles();
  for (const auto& f : files)
    if (!ReadSgfTree(f)) return state.SkipWithError(ReadSgfTree(f).error().message.c_str());
  for (auto _ : state)
    for (const auto& f : files) {
      auto r = ReadSgfTree(f);
      benchmark::DoNotOptimize(r);
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.SetBytesProcessed(state.iterations() * TotalBytes());
}
BENCHMARK(BM_ReadSgfTree);

// A commented tree of 100,000 nodes, about 10 MB: a 10,000-move main line with a variation of
// nine moves at every move, every node with a comment.
const std::string& BigTree() {
  static const std::string text = [] {
    std::string out = "(;GM[1]FF[4]SZ[19]C[a generated tree]";
    const std::string comment(80, 'c');
    auto point = [](int k) {
      return std::string{static_cast<char>('a' + k % 19), static_cast<char>('a' + k / 19 % 19)};
    };
    // Each main-line move opens a group closed at the end, after the variation that follows it
    // as its second child: the main line runs through the first children.
    for (int k = 0; k < 10000; ++k) {
      out += k % 2 ? "(;W[" : "(;B[";
      out += point(k) + "]C[" + comment + "]";
    }
    for (int k = 9999; k >= 0; --k) {
      out += "(";
      for (int v = 0; v < 9; ++v) {
        out += (v + k) % 2 ? ";W[" : ";B[";
        out += point(k * 7 + v) + "]C[" + comment + "]";
      }
      out += "))";
    }
    out += ")";
    return out;
  }();
  return text;
}

void BM_ReadBigTree(benchmark::State& state) {
  const std::string& text = BigTree();
  std::size_t nodes = 0;
  for (auto _ : state) {
    auto r = ReadSgfTree(text);
    nodes = r ? r->NodeCount() : 0;
    benchmark::DoNotOptimize(r);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadBigTree)->Unit(benchmark::kMillisecond);

using bench::LongLine;

// The record read as the window holds it: the tree, its main line as the program's record
// and the line followed. Arg 1: with SBKV and SBKS on every node, which stay unread text in
// the tree until the graph shows them (the cost over Arg 0 is what keeping the analysis adds
// to reading).
void BM_ReadRecordWithWinRates(benchmark::State& state) {
  const std::string text = LongLine(state.range(0) != 0);
  for (auto _ : state) {
    auto tree = ReadSgfTree(text);
    if (!tree) return state.SkipWithError("not read");
    auto record = MainLineRecord(std::move(*tree));
    if (!record) return state.SkipWithError("no main line");
    const RecordLine line(std::move(record->tree));
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadRecordWithWinRates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same, and the score graph's values of the line read, as when the graph shows at once.
void BM_ReadLineWithWinRates(benchmark::State& state) {
  const std::string text = LongLine(state.range(0) != 0);
  std::size_t values = 0;
  for (auto _ : state) {
    auto tree = ReadSgfTree(text);
    if (!tree) return state.SkipWithError("not read");
    auto record = MainLineRecord(*tree);
    if (!record) return state.SkipWithError("no main line");
    const RecordLine line(std::move(record->tree));
    const LineAnalysis analysis = AnalysisOfLine(line);
    values = 0;
    for (const auto& v : analysis.winRate) values += v.has_value();
    benchmark::DoNotOptimize(analysis);
  }
  state.counters["win_rates"] = static_cast<double>(values);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadLineWithWinRates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The score graph's part alone: the values of the 10,000-move line read, with SBKV and SBKS.
void BM_WinRatesOfALine(benchmark::State& state) {
  auto tree = ReadSgfTree(LongLine(true));
  if (!tree) return state.SkipWithError("not read");
  const RecordLine line(std::move(*tree));
  for (auto _ : state) benchmark::DoNotOptimize(AnalysisOfLine(line));
}
BENCHMARK(BM_WinRatesOfALine)->Unit(benchmark::kMillisecond);

void BM_WriteBigTree(benchmark::State& state) {
  const GameTree tree = *ReadSgfTree(BigTree());
  for (auto _ : state) {
    auto bytes = FormatSgf(tree);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(BigTree().size()));
}
BENCHMARK(BM_WriteBigTree)->Unit(benchmark::kMillisecond);

void BM_ReadAndReplay(benchmark::State& state) {
  const auto& files = GameFiles();
  for (auto _ : state)
    for (const auto& f : files) {
      auto r = ParseSgf(f);
      GameState g = tool::StartUpState();
      tool::Replay(g, r->record);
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
