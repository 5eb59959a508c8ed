// The review of many records: twelve records of 60 moves reviewed by GNU Go at level 1 with one
// engine process and with fourteen sharing all records' positions (each iteration from an empty
// folder, engines started and stopped included; items_per_second is positions a second), and
// the booklet of twelve reviewed games written as PDF.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/batch_review.h"
#include "cli/review_report.h"
#include "record/file_access.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGnuGo = "/usr/games/gnugo";
constexpr int kRecords = 12, kMoves = 60;

// A folder of its own, removed at the end.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("weiqi_batch_bench_" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path / "in"); }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

// The first `moves` moves of the first `count` real games, as SGF files in `dir`.
std::vector<std::string> WriteGames(const fs::path& dir, int count, int moves) {
  std::vector<std::string> paths;
  for (const fs::path& file : testing::GameFilesWith(".sgf")) {
    if (static_cast<int>(paths.size()) == count) break;
    const std::string name = file.stem().string();
    auto loaded = tool::ReadRecord(file.string());
    if (!loaded) continue;
    RecordFile record = loaded->record;
    if (record.moves.size() > static_cast<std::size_t>(moves))
      record.moves.resize(static_cast<std::size_t>(moves));
    const fs::path path = dir / (name + ".sgf");
    std::string problem;
    if (!ReplaceFile(path.string(), FormatSgf(record, &loaded->texts), problem)) continue;
    paths.push_back(path.string());
  }
  return paths;
}

void BM_ReviewTwelveRecordsOf60Moves(benchmark::State& state) {
  if (::access(kGnuGo, X_OK) != 0) {
    state.SkipWithError("GNU Go is not installed");
    return;
  }
  Folder folder;
  if (WriteGames(folder.path / "in", kRecords, kMoves).size() != kRecords) {
    state.SkipWithError("the real games are missing");
    return;
  }
  tool::BatchOptions options;
  options.inputs = {(folder.path / "in").string()};
  options.folder = (folder.path / "out").string();
  options.engine = {kGnuGo, "--mode", "gtp"};
  options.review.jobs = static_cast<int>(state.range(0));
  options.review.level = 1;
  int status = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(options.folder);
    state.ResumeTiming();
    std::ostringstream out, err;
    status |= tool::ReviewBatch(options, out, err);
  }
  if (status != 0) state.SkipWithError("a record or position without a result");
  state.SetItemsProcessed(state.iterations() * kRecords * kMoves);
}
BENCHMARK(BM_ReviewTwelveRecordsOf60Moves)
    ->Arg(1)
    ->Arg(14)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// Twelve whole games reviewed as GNU Go would leave them: a mistake every ninth move, each
// with a better line of four moves.
std::vector<std::string> ReviewedGames(const fs::path& dir) {
  std::vector<std::string> paths;
  for (const fs::path& file : testing::GameFilesWith(".sgf")) {
    if (static_cast<int>(paths.size()) == kRecords) break;
    const std::string name = file.stem().string();
    auto loaded = tool::ReadRecord(file.string());
    if (!loaded) continue;
    const stoneai::EngineGame game = tool::HandedOver(tool::RecordGame(*loaded));
    std::vector<stoneai::MoveReview> reviews(game.moves.size());
    for (std::size_t k = 0; k < reviews.size(); ++k) {
      stoneai::MoveReview& r = reviews[k];
      r.status = stoneai::MoveReview::Status::Done;
      const stoneai::Point better{1 + static_cast<int>(k % 19), 1 + static_cast<int>(k / 19 % 19)};
      r.best = {{better, 20}};
      r.loss = static_cast<double>(k % 7);
      r.listed = r.loss == 0;
      if (k % 9 == 4) {
        r.mistake = true;
        r.loss = 6 + static_cast<double>(k % 11);
        r.line = {better, {19, 19}, {1, 19}, {19, 1}};
      }
    }
    const tool::StoredReview stored = tool::StoreReview(std::string(64, '0'), game, reviews);
    const fs::path path = dir / (name + ".sgf");
    std::string problem;
    if (!ReplaceFile(path.string(), tool::ReviewedSgf(*loaded, game, reviews, stored), problem))
      continue;
    paths.push_back(path.string());
  }
  return paths;
}

void BM_BookletOfTwelveReviewedGames(benchmark::State& state) {
  Folder folder;
  const std::vector<std::string> games = ReviewedGames(folder.path / "in");
  if (games.size() != kRecords) {
    state.SkipWithError("the real games are missing");
    return;
  }
  const std::string pdf = (folder.path / "booklet.pdf").string();
  bool ok = true;
  for (auto _ : state) {
    std::string problem;
    ok = ok && tool::WriteReviewBooklet(games, 6, pdf, problem);
  }
  if (!ok) state.SkipWithError("the booklet was not written");
  state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_BookletOfTwelveReviewedGames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace weiqi

BENCHMARK_MAIN();
