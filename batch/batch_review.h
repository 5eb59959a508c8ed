// The review of many records at once: the records named and found in the folders named, one
// reviewed SGF each in one folder, every position of every record sharing one set of engine
// processes. Each output is written whole or not at all and knows what it was made from (a
// digest of the input's bytes and the review's settings), so a run that was killed, or one of
// several shards over a shared folder, reviews only what is not done yet.
#pragma once

#include <atomic>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "record/open_record.h"
#include "record/result.h"
#include "stoneai/review.h"

namespace weiqi::batch {

using LoadedRecord = OpenedRecord;

// A GameState right after the window's start-up, edge weights included. Computed once.
const GameState& StartUpState();

// Loads `record` into `g` as "装入" does and presses "下一步" until the record ends or its
// next move cannot be played. Precondition: g is in its start-up state.
void Replay(GameState& g, const RecordFile& record);

// The record's main line on the board, as "装入" and "下一步" play it: each move by the
// colour the record gives it, up to a move that cannot be played; the record's komi, else the
// usual one.
GameState RecordGame(const LoadedRecord& loaded);

// `g` as an engine in this process is told it: the game engine/game_request hands the engine
// library, read as the library reads it.
stoneai::EngineGame HandedOver(const GameState& g);

// A record file to review: where it is, and its name below the folder it was found in (the
// file's own name when it was named itself).
struct BatchInput {
  std::string path;
  std::string relative;
  bool operator==(const BatchInput&) const = default;
};

// The record files among `args`: files as named, folders walked (links to folders not
// followed) for the extensions weiqi-tool reads, each folder's files sorted by name. What
// cannot be found or looked at goes into `problems`, one message each.
std::vector<BatchInput> FindRecords(const std::vector<std::string>& args,
                                    std::vector<std::string>& problems);

// The reviewed files' names, in the order of `inputs`: the input's name with ".sgf"
// ("a.qp" → "a.sgf"); where two inputs would share one, each of them keeps its extension
// ("a.qp.sgf", "a.sgf.sgf"), then its folders below the folder given ("x_a.sgf.sgf"), then a
// number ("a.sgf-2.sgf"). The same inputs give the same names on any machine.
std::vector<std::string> OutputNames(const std::vector<BatchInput>& inputs);

// Whether the record of output `name` is in shard `k` of `n` (1 <= k <= n): by a digest of the
// name, so that every machine agrees without being told the others' lists.
bool InShard(std::string_view name, int k, int n);

// What the reviewed file keeps of its review in its root (our own property WQRV), enough to
// tell what it was made from and to print its booklet without asking the engine again.
struct StoredReview {
  std::string digest;
  int size = kDefaultBoardSize;  // the board's, whose points the mistakes name
  int moves = 0;
  // Per move: what it lost by the engine's values (points, or percent of win rate by an engine
  // that analyses), nothing where there is no result.
  std::vector<std::optional<double>> loss;
  // Per move, by an engine that analyses: Black's win rate after it, in percent; else empty.
  std::vector<std::optional<double>> winRate;
  struct Mistake {
    int move = 0;  // from 1
    bool black = true;
    std::optional<stoneai::Point> played;  // nothing for a pass
    stoneai::Point better;
    double loss = 0;
    std::vector<stoneai::Point> line;  // the better move first; (0, 0) a pass
    bool operator==(const Mistake&) const = default;
  };
  std::vector<Mistake> mistakes;
  int NoResults() const;
  bool operator==(const StoredReview&) const = default;
};

inline constexpr std::string_view kStoredReviewProperty = "WQRV";

StoredReview StoreReview(std::string digest, const stoneai::EngineGame& game,
                         const std::vector<stoneai::MoveReview>& reviews);
std::string FormatStoredReview(const StoredReview& review);
std::optional<StoredReview> ParseStoredReview(std::string_view text);

// SHA-256 of the settings' text and the input's bytes, in hex.
std::string ReviewDigest(std::string_view settings, std::string_view bytes);

// The settings a review's result depends on, as one line: the engine's command, level,
// thresholds, line length and an analysing engine's budget.
std::string ReviewSettingsText(const std::vector<std::string>& engine,
                               const stoneai::ReviewOptions& options);

// The whole record `loaded` with the review written into it (comments, better lines as
// variations, win rates) and `stored` in its root, as SGF.
std::string ReviewedSgf(const LoadedRecord& loaded, const stoneai::EngineGame& game,
                        const std::vector<stoneai::MoveReview>& reviews,
                        const StoredReview& stored);

// How far a run is, as it goes.
struct BatchProgress {
  std::size_t recordsDone = 0, recordsTotal = 0, positionsDone = 0, positionsTotal = 0;
  std::optional<double> secondsLeft;  // nothing before the first position is done
};

// What became of one record of the run, as it is settled.
struct RecordOutcome {
  enum class Kind { Reviewed, Earlier, Failed, Stopped } kind = Kind::Reviewed;
  std::string input, output;  // paths
  std::string why;            // for Failed: the reason
  int positions = 0, noResults = 0, blackMistakes = 0, whiteMistakes = 0;
};

struct BatchRun {
  std::vector<std::string> inputs;  // files and folders
  std::string folder;               // where the reviewed files go
  int shard = 1, shards = 1;
  std::vector<std::string> engine;
  stoneai::ReviewOptions review;
  // Reads a record's bytes; on failure the message to show, starting with `name`.
  std::function<Result<LoadedRecord, std::string>(std::string_view name, std::string_view bytes)>
      parse;
  // Called from the workers, one call at a time: a few times a second, and at each record.
  std::function<void(const BatchProgress&)> progress;
  // Called from the workers, one call at a time, as each record of the shard is settled
  // (the ones reviewed before as the run starts).
  std::function<void(const RecordOutcome&)> settled;
};

// One run of the review of many records.
class BatchReview {
 public:
  explicit BatchReview(BatchRun run);
  ~BatchReview();
  BatchReview(const BatchReview&) = delete;
  BatchReview& operator=(const BatchReview&) = delete;

  // Reviews what the run names, refusals to `err`. 0 when every
  // record of the shard is reviewed (now or before) with a result for every position, 1
  // otherwise, 2 when the run is refused.
  int Run(std::ostream& err);
  // Whether Run got past its refusals; then Summary tells the run: records reviewed, mistakes
  // by side, and each record not fully reviewed with its reason.
  bool Ran() const;
  void Summary(std::ostream& out) const;
  // From any thread: the records being reviewed are dropped unwritten, the rest not begun.
  void Stop();
  // After Run: the reviewed files, in the order of the inputs.
  std::vector<std::string> Reviewed() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace weiqi::batch
