// What the window's thread pays for the autosave after one move of a 300-move game: the game
// taken, written out as the file's bytes and handed to the writer; and, apart, what the
// writer then spends off that thread to replace the file on disk (flushed to it).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/game/bench_support.h"
#include "record/autosave.h"
#include "record/autosave_files.h"
#include "record/file_access.h"
#include "record/record_line.h"
#include "record/sgf.h"

namespace weiqi::bench {
namespace {

constexpr int kMoves = 300;

// A folder of its own under /tmp, removed at the end.
class Scratch {
 public:
  Scratch() {
    char name[] = "/tmp/weiqi-autosave-bench-XXXXXX";
    if (::mkdtemp(name)) path_ = name;
  }
  ~Scratch() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A 300-move record with a comment on every move, stepped to its end, as a review leaves it.
RecordLine CommentedRecord(GameState& g, Ui& ui) {
  GameState played = RandomGame(kMoves);
  SgfTexts texts;
  texts.root = {{"PB", {"黑"}}, {"PW", {"白"}}};
  for (int k = 1; k <= played.MoveNumber; ++k)
    texts.moves.push_back({{"C", {"第 " + std::to_string(k) + " 手的注释，说一说这一手的好坏。"}}});
  auto parsed = ParseSgf(FormatSgf(played, &texts));
  RecordLine line(std::move(parsed->tree));
  ReplayLineTo(g, ui, line, line.MoveCount());
  return line;
}

void BM_AutosaveAfterMove300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  const bool record = state.range(0) != 0;
  GameState g = RandomGame(kMoves);
  RecordLine line;
  if (record) line = CommentedRecord(g, ui);
  Scratch scratch;
  AutosaveSession session(scratch.path() + "/weiqi");
  std::size_t bytes = 0;
  for (auto _ : state) {
    SavedGame saved = SaveGame(g, record ? &line : nullptr, {});
    std::string file = FormatSavedGame(saved);
    bytes = file.size();
    session.Write(std::move(file));
  }
  session.Flush();
  state.counters["moves"] = g.MoveNumber;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AutosaveAfterMove300)
    ->ArgName("record")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Off the window's thread: the file replaced whole and flushed to disk.
void BM_AutosaveFileReplaced300(benchmark::State& state) {
  QuietUi quiet;
  Ui ui = quiet.ui();
  GameState g = RandomGame(kMoves);
  RecordLine line = CommentedRecord(g, ui);
  const std::string file = FormatSavedGame(SaveGame(g, &line, {}));
  Scratch scratch;
  const std::string path = scratch.path() + "/session-bench.autosave";
  std::string problem;
  for (auto _ : state)
    if (!ReplaceFile(path, file, problem)) state.SkipWithError(problem.c_str());
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_AutosaveFileReplaced300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi::bench
