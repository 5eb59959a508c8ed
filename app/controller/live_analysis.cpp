#include "app/controller/live_analysis.h"

#include <atomic>

namespace weiqi {

LiveAnalysis::LiveAnalysis(std::function<void(const LiveView&)> show, std::function<void()> unable,
                           std::function<void()> failed)
    : show_(std::move(show)), unable_(std::move(unable)), failed_(std::move(failed)) {
  timer_.setInterval(kShowEveryMs);
  connect(&timer_, &QTimer::timeout, this, [this] { ShowLatest(); });
}

LiveAnalysis::~LiveAnalysis() { Stop(); }

void LiveAnalysis::Follow(const std::shared_ptr<GameAnalyst>& analyst, const GameState& g,
                          bool ownership, const std::string& engine) {
  if (!analyst) return;
  const auto position = std::make_pair(g.Board, g.MoveNumber);
  if (run_ && position_ == position && engine_ == engine) return;
  Stop();
  position_ = position;
  engine_ = engine;
  run_ = std::make_shared<Run>();
  next_ = Next{analyst, g, engine, ownership, run_};
  timer_.start();
  if (!inFlight_) Launch();
}

void LiveAnalysis::Launch() {
  if (!next_) return;
  Next next = std::move(*next_);
  next_.reset();
  const std::shared_ptr<Run> run = next.run;
  inFlight_ = work_.Run(
      [next = std::move(next)] {
        const std::shared_ptr<Run> shown = next.run;
        return next.analyst->Analyze(
            next.game, next.engine, next.ownership,
            [shown](const LiveView& view) {
              std::lock_guard lock(shown->mutex);
              shown->latest = view;  // only the newest waits to be shown
            },
            &shown->cancel);
      },
      [this, run](LiveEnd end) {
        inFlight_ = false;
        if (run == run_) {
          if (end == LiveEnd::Unable && unable_) unable_();
          if (end == LiveEnd::Failed && failed_) failed_();
        }
        Launch();
      });
}

void LiveAnalysis::Stop() {
  timer_.stop();
  position_.reset();
  next_.reset();
  if (!run_) return;
  std::atomic_ref<std::int32_t>(run_->cancel).store(1);
  run_.reset();
  if (show_) show_({});
}

void LiveAnalysis::ShowLatest() {
  if (!run_) return;
  std::optional<LiveView> view;
  {
    std::lock_guard lock(run_->mutex);
    view.swap(run_->latest);
  }
  if (view && show_) show_(*view);
}

}  // namespace weiqi
