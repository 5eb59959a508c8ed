// The review of many records at once: the records named and found in the folders named, one
// reviewed SGF each in one folder, every position of every record sharing one set of engine
// processes. Each output is written whole or not at all and knows what it was made from (a
// digest of the input's bytes and the review's settings), so a run that was killed, or one of
// several shards over a shared folder, reviews only what is not done yet.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tool.h"
#include "stoneai/review.h"

namespace weiqi::tool {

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

struct BatchOptions {
  std::vector<std::string> inputs;  // files and folders
  std::string folder;               // where the reviewed files go
  int shard = 1, shards = 1;
  std::string report;  // the booklet's PDF; empty for none
  int figures = 6;     // diagrams of the biggest mistakes a game in the booklet
  std::vector<std::string> engine;
  stoneai::ReviewOptions review;
  bool progress = false;  // one line of progress on `err`
};

// Reviews what `options` name; the summary goes to `out`. 0 when every record of the shard is
// reviewed (now or before) with a result for every position, else 1.
int ReviewBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace weiqi::tool
