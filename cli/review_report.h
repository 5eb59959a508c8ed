// The review booklet of weiqi-tool review --report: the reviewed files read back, each game's
// stored review turned into its pages.
#pragma once

#include <string>
#include <vector>

#include "cli/batch_review.h"
#include "print/review_booklet.h"

namespace weiqi::tool {

// The booklet's game of a reviewed record and its stored review; `name` titles a record that
// names neither event nor players.
ReviewedGame ReviewedGameOf(const LoadedRecord& loaded, const StoredReview& review,
                            const std::string& name);

// The booklet of the reviewed files at `paths` (those that are not are passed over) with up to
// `figures` diagrams a game, as an A4 PDF at `path`, written whole or not at all. False with
// the reason in `problem`.
bool WriteReviewBooklet(const std::vector<std::string>& paths, int figures, const std::string& path,
                        std::string& problem);

}  // namespace weiqi::tool
