#include "app/controller/analysis.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>

#include "engine/engine_library.h"
#include "engine/game_request.h"
#include "game/point_names.h"
#include "game/texts.h"

namespace weiqi {
namespace {

std::int32_t Milliseconds(std::chrono::milliseconds t) {
  return static_cast<std::int32_t>(std::clamp<std::chrono::milliseconds::rep>(
      t.count(), 1, std::numeric_limits<std::int32_t>::max()));
}

class LibraryAnalyst final : public GameAnalyst {
 public:
  LibraryAnalyst(QString libraryPath, std::chrono::milliseconds limit)
      : libraryPath_(std::move(libraryPath)), limit_(limit) {}

  std::optional<std::vector<HintMove>> Hint(const GameState& g,
                                            const std::string& engine) override {
    xb::XbHintFunction* hint = Library().hint();
    if (!hint) return std::nullopt;
    EngineRequest request(g, 0, xb::kRequestMove, 0, nullptr, engine);
    std::array<xb::MoveValue, 32> moves{};
    std::atomic_ref<std::int32_t>(cancelHint_).store(0);
    const std::int32_t n = hint(&request.info(), Milliseconds(limit_), &cancelHint_, moves.data(),
                                static_cast<std::int32_t>(moves.size()));
    if (n < 0) return Failed<std::vector<HintMove>>();
    std::vector<HintMove> out;
    for (std::int32_t i = 0; i < std::min<std::int32_t>(n, moves.size()); ++i)
      out.push_back({moves[static_cast<std::size_t>(i)].col, moves[static_cast<std::size_t>(i)].row,
                     moves[static_cast<std::size_t>(i)].value});
    return out;
  }

  std::optional<ScoreView> Estimate(const GameState& g, bool weakGroups) override {
    xb::XbEstimateFunction* estimate = Library().estimate();
    if (!estimate) return std::nullopt;
    EngineRequest request(g, 0);
    xb::ScoreEstimate score{};
    constexpr int kRoom = PointCount(kMaxBoardSize);
    std::vector<std::int16_t> weak(weakGroups ? 2 * kRoom : 0);
    std::atomic_ref<std::int32_t>(cancelEstimate_).store(0);
    if (estimate(&request.info(), Milliseconds(limit_), &cancelEstimate_, &score,
                 weakGroups ? weak.data() : nullptr, weakGroups ? kRoom : 0) != 0)
      return Failed<ScoreView>();
    ScoreView view{score.score, score.low, score.high, {}};
    for (std::int32_t i = 0; i < std::min(score.weakCount, kRoom); ++i)
      view.weak.emplace_back(weak[static_cast<std::size_t>(2 * i)],
                             weak[static_cast<std::size_t>(2 * i + 1)]);
    return view;
  }

  std::optional<std::vector<MoveReview>> Review(
      const GameState& g, const std::function<void(int, int)>& progress) override {
    xb::XbReviewFunction* review = Library().review();
    if (!review) return std::nullopt;
    EngineRequest request(g, 0);
    std::vector<xb::ReviewedMove> reviewed(static_cast<std::size_t>(request.info().moveCount));
    std::atomic_ref<std::int32_t>(cancelReview_).store(0);
    const auto report = [](void* context, std::int32_t done, std::int32_t total) {
      const auto& f = *static_cast<const std::function<void(int, int)>*>(context);
      if (f) f(done, total);
    };
    const std::int32_t n =
        review(&request.info(), report, const_cast<std::function<void(int, int)>*>(&progress),
               &cancelReview_, reviewed.data());
    if (n < 0) return Failed<std::vector<MoveReview>>();
    std::vector<MoveReview> out;
    for (std::int32_t k = 0; k < std::min<std::int32_t>(n, reviewed.size()); ++k) {
      const xb::ReviewedMove& r = reviewed[static_cast<std::size_t>(k)];
      MoveReview m;
      m.status = r.status == xb::kReviewDone       ? MoveReview::Status::Done
                 : r.status == xb::kReviewNoResult ? MoveReview::Status::NoResult
                                                   : MoveReview::Status::Pending;
      m.mistake = r.mistake != 0;
      m.loss = r.loss;
      for (std::int32_t i = 0; i < std::min(r.bestCount, xb::kMaxReviewBest); ++i)
        m.best.push_back({r.best[i].col, r.best[i].row, r.best[i].value});
      for (std::int32_t i = 0; i < std::min(r.lineLength, xb::kMaxReviewLine); ++i)
        m.line.emplace_back(r.line[i].col, r.line[i].row);
      m.byWinRate = (r.flags & xb::kReviewByWinRate) != 0;
      if (r.flags & xb::kReviewHasWinRate) m.winRate = r.winRate;
      if (r.flags & xb::kReviewHasScoreLead) m.scoreLead = r.scoreLead;
      if (r.flags & xb::kReviewHasPointsLoss) m.pointsLoss = r.pointsLoss;
      out.push_back(std::move(m));
    }
    return out;
  }

  std::string Problem() const override {
    std::lock_guard lock(problemLock_);
    return problem_;
  }

  LiveEnd Analyze(const GameState& g, const std::string& engine, bool ownership,
                  const std::function<void(const LiveView&)>& each, std::int32_t* cancel) override {
    xb::XbAnalyzeFunction* analyze = Library().analyze();
    if (!analyze) return LiveEnd::Unable;
    EngineRequest request(g, 0, xb::kRequestMove, 0, nullptr, engine);
    const auto report = [](void* context, const xb::AnalysisUpdate* u) {
      LiveView view;
      for (std::int32_t i = 0; i < std::min(u->candidateCount, xb::kMaxAnalysisCandidates); ++i) {
        const xb::AnalysisCandidate& c = u->candidates[i];
        LiveCandidate out{c.col, c.row, c.visits, c.winRate, std::nullopt, {}};
        if (c.hasScore) out.scoreLead = c.scoreLead;
        for (std::int32_t k = 0; k < std::min(c.pvLength, xb::kMaxAnalysisPv); ++k)
          out.pv.emplace_back(c.pv[k].col, c.pv[k].row);
        view.candidates.push_back(std::move(out));
      }
      if (u->hasOwnership) view.ownership.assign(u->ownership, u->ownership + 361);
      (*static_cast<const std::function<void(const LiveView&)>*>(context))(view);
    };
    const std::int32_t r =
        analyze(&request.info(), ownership ? 1 : 0, report,
                const_cast<std::function<void(const LiveView&)>*>(&each), cancel);
    if (r == 0) return LiveEnd::Cancelled;
    if (r == xb::kAnalyzeUnable) return LiveEnd::Unable;
    Failed<int>();  // the library's reason, kept for Problem()
    return LiveEnd::Failed;
  }

  void CancelReview() override { std::atomic_ref<std::int32_t>(cancelReview_).store(1); }
  void CancelAll() override {
    CancelReview();
    std::atomic_ref<std::int32_t>(cancelHint_).store(1);
    std::atomic_ref<std::int32_t>(cancelEstimate_).store(1);
  }

 private:
  // Loaded at the first question, on a worker's thread; the exports stay for the program.
  const EngineLibrary& Library() {
    std::lock_guard lock(loading_);
    if (!library_.loaded()) library_.Load(libraryPath_, nullptr);
    return library_;
  }

  // Nothing, with the library's reason kept, asked at once on the thread that called it.
  template <class T>
  std::optional<T> Failed() {
    char text[2048] = "";
    if (xb::XbReasonFunction* reason = Library().reason()) reason(text, sizeof text);
    std::lock_guard lock(problemLock_);
    problem_ = text;
    return std::nullopt;
  }

  QString libraryPath_;
  std::chrono::milliseconds limit_;
  mutable std::mutex problemLock_;
  std::string problem_;
  std::mutex loading_;
  EngineLibrary library_;
  alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancelHint_ = 0;
  alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancelEstimate_ = 0;
  alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancelReview_ = 0;
};

std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

}  // namespace

std::string ReviewComment(const MoveReview& review, int size) {
  if (review.status == MoveReview::Status::NoResult) return Tr("Review", "没有结果");
  if (!review.mistake || review.best.empty()) return {};
  const std::string better = PointName(size, review.best.front().col, review.best.front().row);
  if (review.byWinRate && review.pointsLoss)
    return Arg(Tr("Review", "更好的是 %1（胜率少 %2%，少 %3 目）"),
               {better, OneDecimal(review.loss), OneDecimal(*review.pointsLoss)});
  if (review.byWinRate)
    return Arg(Tr("Review", "更好的是 %1（胜率少 %2%）"), {better, OneDecimal(review.loss)});
  return Arg(Tr("Review", "GNU Go 更喜欢 %1（+%2）"), {better, OneDecimal(review.loss)});
}

std::unique_ptr<GameAnalyst> MakeLibraryAnalyst(QString libraryPath,
                                                std::chrono::milliseconds limit) {
  return std::make_unique<LibraryAnalyst>(std::move(libraryPath), limit);
}

}  // namespace weiqi
