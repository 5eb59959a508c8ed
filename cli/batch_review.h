// weiqi-tool review with many records: the batch review of batch/ with the tool's record reading,
// its line of progress on a terminal and its booklet.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "batch/batch_review.h"
#include "cli/tool.h"

namespace weiqi::tool {

using batch::BatchInput;
using batch::FindRecords;
using batch::FormatStoredReview;
using batch::InShard;
using batch::kStoredReviewProperty;
using batch::OutputNames;
using batch::ParseStoredReview;
using batch::ReviewDigest;
using batch::ReviewedSgf;
using batch::ReviewSettingsText;
using batch::StoredReview;
using batch::StoreReview;

struct BatchOptions {
  std::vector<std::string> inputs;  // files and folders
  std::string folder;               // where the reviewed files go
  int shard = 1, shards = 1;
  std::string report;  // the booklet's PDF; empty for none
  int figures = 6;     // diagrams of the biggest mistakes a game in the booklet
  std::vector<std::string> engine;
  stoneai::ReviewOptions review;
  bool progress = false;  // one line of progress on `err`
  // For a program that runs the review: on `err`, a line for each record as it is settled and
  // for the progress a few times a second, tab-separated:
  //   progress RECORDS_DONE RECORDS POSITIONS_DONE POSITIONS SECONDS_LEFT|-
  //   record reviewed|earlier|failed|stopped BLACK_MISTAKES WHITE_MISTAKES NO_RESULTS INPUT
  //          OUTPUT WHY
  // SIGTERM then stops the run, leaving no lock behind, and the summary still comes.
  bool progressLines = false;
};

// Reviews what `options` name; the summary goes to `out`. 0 when every record of the shard is
// reviewed (now or before) with a result for every position, else 1.
int ReviewBatch(const BatchOptions& options, std::ostream& out, std::ostream& err);

}  // namespace weiqi::tool
