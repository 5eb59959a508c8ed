// The review of a game: for every move of its main line, the engine's best moves in the
// position before it; a move that is not among them and loses more than a threshold is a
// mistake, with the better move and the engine's following moves as the line to show. GNU Go
// judges by its move values, each position asked of a fresh engine so that an answer never
// depends on what the same process was asked before (it keeps caches across positions); an
// engine that analyses (kata-analyze, lz-analyze) judges by the win rate and score lead of the
// positions before and after the move. Several
// engine processes work at once, one position each; one that fails, hangs or crashes costs
// only its position, which is marked as having no result.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "record/analysis_values.h"
#include "record/sgf.h"
#include "stoneai/analysis.h"
#include "stoneai/settings.h"

namespace weiqi::stoneai {

struct ReviewOptions {
  int jobs = 1;          // engine processes at once, at least 1
  int level = 1;         // GNU Go's level; 0 leaves the engine's own
  double threshold = 5;  // a loss in GNU Go's points above this is a mistake
  int lineMoves = 4;     // moves of a better line: the better move and the engine's replies
  std::chrono::milliseconds limit{30'000};  // for one position, setting up included
  AnalysisBudget budget;                    // of one position, for an engine that analyses
  double winRateThreshold = 10;             // percent of win rate a move may lose
  double pointsThreshold = 5;               // points of score lead a move may lose
};

struct MoveReview {
  enum class Status { Pending, Done, NoResult } status = Status::Pending;
  std::vector<MoveValue> best;  // in the position before the move, best first
  bool listed = false;          // the move played is among them
  double loss = 0;              // best value less the played move's (0 when listed)
  bool mistake = false;
  std::vector<Point> line;  // for a mistake: the better move, then the engine's; pass (0, 0)
  std::string problem;      // for NoResult, why
  // By an engine that analyses: Black's win rate (percent) and score lead in the position
  // after the move, as SBKV and SBKS keep them, and what the move cost its player.
  std::optional<double> winRate, scoreLead;
  double winRateLoss = 0;
  std::optional<double> pointsLoss;
  bool byWinRate = false;
};

// Judges move `k` of `game` from the analyses of the positions before and after it (either may
// be missing: no result).
MoveReview JudgeByWinRate(const EngineGame& game, std::size_t k,
                          const std::optional<AnalysisUpdate>& before,
                          const std::optional<AnalysisUpdate>& after, const ReviewOptions& options);

// The comment a reviewed move gets: "GNU Go 更喜欢 R14（+6.2）" for a mistake (by win rate
// "更好的是 R14（胜率少 12.5%，少 3.2 目）"), "没有结果" for a move without a result, empty for
// the others. Points are named on a board of `size` lines.
std::string ReviewComment(const MoveReview& review, int size);

// Starts one engine for a worker; nothing (and the reason) when it cannot be started.
class EngineStarter {
 public:
  virtual ~EngineStarter() = default;
  virtual std::unique_ptr<GtpChannel> Start(std::string* error) = 0;
};

// Engine processes run from one command line.
std::unique_ptr<EngineStarter> ProcessStarter(std::vector<std::string> argv);

class ReviewJob {
 public:
  // Called from the workers, one call at a time, after each position: how many are done.
  using Progress = std::function<void(std::size_t done, std::size_t total)>;

  ReviewJob(EngineGame game, ReviewOptions options, std::unique_ptr<EngineStarter> starter);
  ~ReviewJob();  // cancels and waits
  ReviewJob(const ReviewJob&) = delete;
  ReviewJob& operator=(const ReviewJob&) = delete;

  // Reviews every move, blocking until all are done or the job is cancelled; every engine it
  // started is killed and reaped before it returns. Entry k is move k + 1.
  std::vector<MoveReview> Run(const Progress& progress = {});
  // From any thread: the workers stop, engines in the middle of a question are killed.
  void Cancel();
  bool cancelled() const { return cancelled_; }

 private:
  // `engine`: one started already, for the first position this worker takes.
  void Work(std::vector<MoveReview>& out, const Progress& progress,
            std::unique_ptr<GtpChannel> engine);
  MoveReview ReviewMove(Analyst& analyst, std::size_t k);
  std::optional<AnalysisUpdate> AnalyzePosition(Analyst& analyst, std::size_t k);

  EngineGame game_;
  ReviewOptions options_;
  std::unique_ptr<EngineStarter> starter_;
  std::atomic<bool> cancelled_ = false;
  std::atomic<std::size_t> next_ = 0;
  std::mutex lock_;  // guards live_, done_ and progress calls
  std::vector<GtpChannel*> live_;
  std::size_t done_ = 0;
  // The analyses of the positions 0..moves by an engine that analyses; empty for GNU Go.
  std::vector<std::optional<AnalysisUpdate>> analyses_;
  std::vector<std::string> analysisProblems_;
  std::vector<bool> positionDone_;
  std::atomic<bool> analysing_ = false;
};

// One less than the processors, at least one: the window keeps a core.
int DefaultReviewJobs();

// The options of the [review] settings.
ReviewOptions ReviewOptionsOf(const ReviewSettings& settings);

// Adds the comment of every reviewed move to its node's comment (after what it held, a blank
// line between), and SBKV and SBKS where the move has them; nothing else of `texts` changes.
void WriteReviewComments(const std::vector<MoveReview>& reviews, int size, SgfTexts& texts);

// The same into the tree, on the nodes of its main line, with each mistake's better line as
// a variation from the position before it.
void WriteReview(const std::vector<MoveReview>& reviews, const EngineGame& game, GameTree& tree);

}  // namespace weiqi::stoneai
