// The window's review as the review booklet weiqi-tool writes: the game reviewed, its mistakes
// and their diagrams, saved as an A4 PDF where the user says.
#pragma once

#include <QString>
#include <vector>

#include "app/controller/analysis.h"
#include "platform/platform.h"
#include "print/review_booklet.h"
#include "record/record_line.h"

namespace weiqi {

// The booklet's game of the loaded record reviewed as `review` says (entry k is move k + 1).
ReviewedGame BookletGameOf(const GameState& g, const RecordLine& line,
                           const std::vector<MoveReview>& review);

// Asks where the booklet goes (beside `recordPath`, named after it) and writes it there; a
// failure is said in a message. False when nothing was written.
bool SaveReviewBooklet(Platform& platform, const ReviewedGame& game, const QString& recordPath);

}  // namespace weiqi
