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

MoveReview JudgeByWinRate(const EngineGame& game, std::size_t k,
                          const std::optional<AnalysisUpdate>& before,
                          const std::optional<AnalysisUpdate>& after,
                          const ReviewOptions& options) {
  MoveReview r;
  r.byWinRate = true;
  if (!before || !after || before->candidates.empty() || after->candidates.empty()) {
    r.status = MoveReview::Status::NoResult;
    return r;
  }
  r.status = MoveReview::Status::Done;
  const bool mover = game.moves[k].black;
  const bool nextBlack = BlackToMoveBefore(game, k + 1);
  const Candidate& best = before->candidates.front();
  const Candidate& reply = after->candidates.front();
  // Every value is the side to move's: turned to the mover's, and to Black's for the record.
  const double moverAfter = nextBlack == mover ? reply.winRate : 1 - reply.winRate;
  r.winRate = 100 * (nextBlack ? reply.winRate : 1 - reply.winRate);
  r.winRateLoss = 100 * (best.winRate - moverAfter);
  if (reply.scoreLead) r.scoreLead = nextBlack ? *reply.scoreLead : -*reply.scoreLead;
  if (best.scoreLead && reply.scoreLead)
    r.pointsLoss = *best.scoreLead - (nextBlack == mover ? *reply.scoreLead : -*reply.scoreLead);
  for (const Candidate& c : before->candidates)
    if (c.move) r.best.push_back({*c.move, 100 * c.winRate});
  const std::optional<Point> played = game.moves[k].point;
  r.listed = std::any_of(before->candidates.begin(), before->candidates.end(),
                         [&](const Candidate& c) { return c.move == played; });
  r.loss = r.winRateLoss;
  // The engine's own best move is never its mistake, however the search wavers after it.
  const bool better = best.move != played && best.move.has_value();
  r.mistake = better && (r.winRateLoss > options.winRateThreshold ||
                         (r.pointsLoss && *r.pointsLoss > options.pointsThreshold));
  if (r.mistake) {
    // The better move's principal variation starts with it.
    for (const std::optional<Point>& p : best.pv) {
      if (static_cast<int>(r.line.size()) >= std::max(1, options.lineMoves)) break;
      r.line.push_back(p.value_or(Point{0, 0}));
    }
    if (r.line.empty() || r.line.front() != *best.move) r.line.insert(r.line.begin(), *best.move);
    // The best value goes first, as with GNU Go's.
    if (r.best.empty() || r.best.front().move != *best.move)
      r.best.insert(r.best.begin(), {*best.move, 100 * best.winRate});
  }
  return r;
}

std::string ReviewComment(const MoveReview& review, int size) {
  if (review.status == MoveReview::Status::NoResult) return Tr("Review", "没有结果");
  if (!review.mistake || review.best.empty()) return {};
  if (review.byWinRate) {
    if (review.pointsLoss)
      return Arg(Tr("Review", "更好的是 %1（胜率少 %2%，少 %3 目）"),
                 {FormatVertex(review.best.front().move, size), OneDecimal(review.winRateLoss),
                  OneDecimal(*review.pointsLoss)});
    return Arg(Tr("Review", "更好的是 %1（胜率少 %2%）"),
               {FormatVertex(review.best.front().move, size), OneDecimal(review.winRateLoss)});
  }
  return Arg(Tr("Review", "GNU Go 更喜欢 %1（+%2）"),
             {FormatVertex(review.best.front().move, size), OneDecimal(review.loss)});
}

ReviewOptions ReviewOptionsOf(const ReviewSettings& settings) {
  ReviewOptions o;
  o.jobs = settings.jobs > 0 ? settings.jobs : DefaultReviewJobs();
  o.level = settings.level;
  o.threshold = settings.threshold;
  o.lineMoves = settings.line;
  o.limit = settings.timeout;
  o.budget.visits = settings.visits;
  o.budget.seconds = settings.seconds;
  // A position analysed for a time needs that time besides the limit of its answers.
  if (settings.seconds > 0)
    o.limit += std::chrono::milliseconds(static_cast<long long>(settings.seconds * 1000));
  o.winRateThreshold = settings.winRateThreshold;
  o.pointsThreshold = settings.pointsThreshold;
  return o;
}

void WriteReviewComments(const std::vector<MoveReview>& reviews, int size, SgfTexts& texts) {
  for (std::size_t k = 0; k < reviews.size(); ++k) {
    auto set = [&](const char* name, const std::optional<double>& v) {
      if (!v) return;
      if (texts.moves.size() <= k) texts.moves.resize(k + 1);
      std::vector<SgfProperty>& node = texts.moves[k];
      auto it = std::find_if(node.begin(), node.end(),
                             [&](const SgfProperty& p) { return p.name == name; });
      if (it == node.end())
        node.push_back({name, {SabakiNumber(*v)}});
      else
        it->values = {SabakiNumber(*v)};
    };
    set("SBKV", reviews[k].winRate);
    set("SBKS", reviews[k].scoreLead);
    const std::string comment = ReviewComment(reviews[k], size);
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

void WriteReview(const std::vector<MoveReview>& reviews, const EngineGame& game, GameTree& tree) {
  // The main line's nodes of moves, in order, before any variation is added.
  std::vector<NodeId> nodes;
  for (NodeId n = tree.FirstChild(GameTree::Root()); n != kNoNode; n = tree.FirstChild(n))
    if (tree.Move(n).IsMove()) nodes.push_back(n);
  for (std::size_t k = 0; k < reviews.size() && k < nodes.size(); ++k) {
    const MoveReview& r = reviews[k];
    const NodeId node = nodes[k];
    if (r.winRate) tree.SetProperty(node, "SBKV", {SabakiNumber(*r.winRate)});
    if (r.scoreLead) tree.SetProperty(node, "SBKS", {SabakiNumber(*r.scoreLead)});
    const std::string comment = ReviewComment(r, game.size);
    if (comment.empty()) continue;
    const std::string before = tree.Comment(node);
    if (before.find(comment) == std::string::npos)
      tree.SetComment(node, before.empty() ? comment : before + "\n\n" + comment);
    if (!r.mistake || r.line.empty()) continue;
    std::vector<TreeMove> line;
    int16 colour = game.moves[k].black ? kBlack : kWhite;
    for (const Point& p : r.line) {
      line.push_back({colour, static_cast<int16>(p.col), static_cast<int16>(p.row)});
      colour = colour == kBlack ? kWhite : kBlack;
    }
    tree.AddVariation(tree.Parent(node), line);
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

std::optional<AnalysisUpdate> ReviewJob::AnalyzePosition(Analyst& analyst, std::size_t k) {
  return analyst.Analyze(game_, k, options_.budget, Clock::now() + options_.limit);
}

void ReviewJob::Work(std::vector<MoveReview>& out, const Progress& progress,
                     std::unique_ptr<GtpChannel> engine) {
  std::unique_ptr<Analyst> analyst;  // on `engine`
  auto forget = [&] {
    if (!engine) return;
    std::lock_guard guard(lock_);
    live_.erase(std::find(live_.begin(), live_.end(), engine.get()));
  };
  auto drop = [&] {
    forget();
    analyst.reset();
    engine.reset();
  };
  // Positions 0..moves: the one after the last move only for an engine that analyses.
  while (!cancelled_) {
    const std::size_t k = next_++;
    if (k > out.size() || (k == out.size() && !analysing_)) break;
    MoveReview r;
    std::optional<AnalysisUpdate> analysis;
    bool analysed = false, skip = false;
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
      const std::optional<AnalyzeDialect> kind = analyst->Commands(Clock::now() + options_.limit);
      if (!kind) {
        r.status = MoveReview::Status::NoResult;
        r.problem = analyst->problem();
      } else if (*kind != AnalyzeDialect::None) {
        analysed = true;
        analysis = AnalyzePosition(*analyst, k);
        if (!analysis) r.problem = analyst->problem();
      } else if (k == out.size()) {
        skip = true;  // the engine's commands differ from the first one's
      } else {
        r = ReviewMove(*analyst, k);
      }
      // GNU Go answers a position from caches that the positions it was asked before filled,
      // so a fresh engine takes each position: the review then answers as a hint there does,
      // whichever worker asks. After a failure the engine may still owe a reply: a fresh one.
      if (!kind || *kind == AnalyzeDialect::None || !analyst->problem().empty()) drop();
    }
    if (cancelled_) break;
    std::lock_guard guard(lock_);
    positionDone_[k] = true;
    if (analysing_) {
      analyses_[k] = std::move(analysis);
      analysisProblems_[k] = r.problem;
    }
    if (!analysed && k < out.size()) out[k] = std::move(r);
    if (skip) continue;
    ++done_;
    if (progress) progress(std::min(done_, out.size()), out.size());
  }
  drop();
}

std::vector<MoveReview> ReviewJob::Run(const Progress& progress) {
  std::vector<MoveReview> out(game_.moves.size());
  next_ = 0;
  done_ = 0;
  analysing_ = false;
  analyses_.assign(out.size() + 1, std::nullopt);
  analysisProblems_.assign(out.size() + 1, {});
  positionDone_.assign(out.size() + 1, false);
  // One engine tells which way the review goes: by win rates where it analyses, else by GNU
  // Go's move values; it then takes the first position.
  std::string error;
  std::unique_ptr<GtpChannel> first = starter_->Start(&error);
  if (first) {
    {
      std::lock_guard guard(lock_);
      live_.push_back(first.get());
      if (cancelled_) first->Interrupt();
    }
    Analyst probe(*first, options_.level);
    const std::optional<AnalyzeDialect> kind = probe.Commands(Clock::now() + options_.limit);
    analysing_ = kind && *kind != AnalyzeDialect::None;
    if (!kind) {
      std::lock_guard guard(lock_);
      live_.erase(std::find(live_.begin(), live_.end(), first.get()));
      first.reset();
    }
  }
  const std::size_t positions = out.size() + (analysing_ ? 1 : 0);
  const int workers =
      std::min<int>(options_.jobs, static_cast<int>(std::max<std::size_t>(positions, 1)));
  std::vector<std::thread> threads;
  for (int i = 1; i < workers; ++i) threads.emplace_back([&] { Work(out, progress, nullptr); });
  Work(out, progress, std::move(first));
  for (std::thread& t : threads) t.join();
  if (!analysing_) return out;
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (!positionDone_[k] || !positionDone_[k + 1]) {
      out[k] = {};  // not reached: cancelled
      continue;
    }
    out[k] = JudgeByWinRate(game_, k, analyses_[k], analyses_[k + 1], options_);
    if (out[k].status == MoveReview::Status::NoResult)
      out[k].problem =
          !analysisProblems_[k].empty() ? analysisProblems_[k] : analysisProblems_[k + 1];
  }
  return out;
}

}  // namespace weiqi::stoneai
