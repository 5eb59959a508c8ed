#include "stoneai/review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "game/texts.h"

namespace weiqi::stoneai {
namespace {

class ProcessStarterImpl final : public EngineStarter {
 public:
  explicit ProcessStarterImpl(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  std::unique_ptr<GtpChannel> Start(std::string* error) override {
    auto process = std::make_unique<GtpProcess>();
    if (!process->Start(argv_, error)) return nullptr;
    return process;
  }

 private:
  std::vector<std::string> argv_;
};

std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

}  // namespace

std::unique_ptr<EngineStarter> ProcessStarter(std::vector<std::string> argv) {
  return std::make_unique<ProcessStarterImpl>(std::move(argv));
}

int DefaultReviewJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 1 ? static_cast<int>(cores) - 1 : 1;
}

std::string ReviewComment(const MoveReview& review) {
  if (review.status == MoveReview::Status::NoResult) return Tr("Review", "没有结果");
  if (!review.mistake || review.best.empty()) return {};
  return Arg(Tr("Review", "GNU Go 更喜欢 %1（+%2）"),
             {FormatVertex(review.best.front().move), OneDecimal(review.loss)});
}

ReviewOptions ReviewOptionsOf(const ReviewSettings& settings) {
  ReviewOptions o;
  o.jobs = settings.jobs > 0 ? settings.jobs : DefaultReviewJobs();
  o.level = settings.level;
  o.threshold = settings.threshold;
  o.lineMoves = settings.line;
  o.limit = settings.timeout;
  return o;
}

void WriteReviewComments(const std::vector<MoveReview>& reviews, SgfTexts& texts) {
  for (std::size_t k = 0; k < reviews.size(); ++k) {
    const std::string comment = ReviewComment(reviews[k]);
    if (comment.empty()) continue;
    if (texts.moves.size() <= k) texts.moves.resize(k + 1);
    std::vector<SgfProperty>& node = texts.moves[k];
    auto it = std::find_if(node.begin(), node.end(),
                           [](const SgfProperty& p) { return p.name == "C" && !p.values.empty(); });
    if (it == node.end())
      node.push_back({"C", {comment}});
    else
      it->values.front() += "\n\n" + comment;
  }
}

ReviewJob::ReviewJob(EngineGame game, ReviewOptions options, std::unique_ptr<EngineStarter> starter)
    : game_(std::move(game)), options_(options), starter_(std::move(starter)) {
  options_.jobs = std::max(1, options_.jobs);
  options_.lineMoves = std::max(1, options_.lineMoves);
}

ReviewJob::~ReviewJob() { Cancel(); }

void ReviewJob::Cancel() {
  cancelled_ = true;
  std::lock_guard guard(lock_);
  for (GtpChannel* channel : live_) channel->Interrupt();
}

MoveReview ReviewJob::ReviewMove(Analyst& analyst, std::size_t k) {
  MoveReview r;
  const Clock::time_point deadline = Clock::now() + options_.limit;
  auto best = analyst.TopMoves(game_, k, deadline);
  if (!best) {
    r.status = MoveReview::Status::NoResult;
    r.problem = analyst.problem();
    return r;
  }
  if (best->empty()) {
    // Moves were asked and none came: that tells nothing about the move played.
    r.status = MoveReview::Status::NoResult;
    r.problem = Tr("Review", "计算机引擎没有给出着法");
    return r;
  }
  r.status = MoveReview::Status::Done;
  r.best = std::move(*best);
  const std::optional<Point> played = game_.moves[k].point;
  const auto same = [&](const MoveValue& v) { return played && v.move == *played; };
  r.listed = std::any_of(r.best.begin(), r.best.end(), same);
  if (r.listed) return r;
  // Not among the best: its own value where the engine gave it one. A move it gave no value
  // is worth no more than the last of the best as far as it can tell, which bounds the loss
  // from below, so that no move is called a mistake by more than the engine's own values say.
  double playedValue = r.best.back().value;
  if (played) {
    const auto all = analyst.AllMoveValues(deadline);
    if (!all) return r;  // the engine is in no known state: the move is judged no further
    const auto it = std::find_if(all->begin(), all->end(), same);
    if (it != all->end()) playedValue = std::min(playedValue, it->value);
  } else {
    playedValue = 0;  // a pass gains nothing
  }
  r.loss = r.best.front().value - playedValue;
  r.mistake = r.loss > options_.threshold;
  if (r.mistake)
    r.line = analyst.Continue(BlackToMoveBefore(game_, k), r.best.front().move,
                              options_.lineMoves - 1, deadline);
  return r;
}

void ReviewJob::Work(std::vector<MoveReview>& out, const Progress& progress) {
  std::unique_ptr<GtpChannel> engine;
  std::unique_ptr<Analyst> analyst;  // on `engine`
  auto forget = [&] {
    if (!engine) return;
    std::lock_guard guard(lock_);
    live_.erase(std::find(live_.begin(), live_.end(), engine.get()));
  };
  while (!cancelled_) {
    const std::size_t k = next_++;
    if (k >= out.size()) break;
    MoveReview r;
    if (!engine) {
      std::string error;
      engine = starter_->Start(&error);
      if (engine) {
        std::lock_guard guard(lock_);
        live_.push_back(engine.get());
        if (cancelled_) engine->Interrupt();
      } else {
        r.status = MoveReview::Status::NoResult;
        r.problem = error;
      }
    }
    if (engine) {
      if (!analyst) analyst = std::make_unique<Analyst>(*engine, options_.level);
      r = ReviewMove(*analyst, k);
      // Each question sets its position up afresh; only after a failure may the engine still
      // owe a reply, so then a fresh one takes the next position.
      if (!analyst->problem().empty()) {
        forget();
        analyst.reset();
        engine.reset();
      }
    }
    if (cancelled_) break;
    std::lock_guard guard(lock_);
    out[k] = std::move(r);
    ++done_;
    if (progress) progress(done_, out.size());
  }
  forget();
  analyst.reset();
}

std::vector<MoveReview> ReviewJob::Run(const Progress& progress) {
  std::vector<MoveReview> out(game_.moves.size());
  next_ = 0;
  done_ = 0;
  const int workers =
      std::min<int>(options_.jobs, static_cast<int>(std::max<std::size_t>(out.size(), 1)));
  std::vector<std::thread> threads;
  for (int i = 1; i < workers; ++i) threads.emplace_back([&] { Work(out, progress); });
  Work(out, progress);
  for (std::thread& t : threads) t.join();
  return out;
}

}  // namespace weiqi::stoneai
