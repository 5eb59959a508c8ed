// The live analysis ("研究"): the position on the board analysed by an engine that analyses,
// its updates shown at most ten times a second, the analysis following every change and
// stopped at once when turned off. The engine's lines are read on a thread of the engine
// library; only the newest update waits here for the next showing, so a flood of lines costs
// the window nothing.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "app/controller/analysis.h"
#include "engine/background_work.h"

namespace weiqi {

class LiveAnalysis final : public QObject {
 public:
  // `show` gets each update to show (empty when there is none); `unable` is told when the
  // engine cannot analyse, `failed` when it fails, each once per position.
  LiveAnalysis(std::function<void(const LiveView&)> show, std::function<void()> unable,
               std::function<void()> failed);
  ~LiveAnalysis() override;

  // Analyses `g` (a copy) by `analyst` and `engine` (as GameAnalyst::Analyze takes it) from
  // now on, the analysis of the position before ended; nothing happens when it is the
  // position already analysed by that engine.
  void Follow(const std::shared_ptr<GameAnalyst>& analyst, const GameState& g, bool ownership,
              const std::string& engine = {});
  // Ends the analysis out, if any; nothing more is shown.
  void Stop();
  bool running() const { return run_ != nullptr; }

  static constexpr int kShowEveryMs = 100;

 private:
  struct Run {
    std::mutex mutex;
    std::optional<LiveView> latest;  // not yet shown
    alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancel = 0;
  };
  void ShowLatest();
  void Launch();

  std::function<void(const LiveView&)> show_;
  std::function<void()> unable_, failed_;
  std::shared_ptr<Run> run_;  // the position's analysis, out or waiting to go out
  // The analysis to start once the one out has ended: one at a time goes to the library,
  // so that steps faster than the engine stops never pile up threads.
  struct Next {
    std::shared_ptr<GameAnalyst> analyst;
    GameState game;
    std::string engine;
    bool ownership = false;
    std::shared_ptr<Run> run;
  };
  std::optional<Next> next_;
  bool inFlight_ = false;
  std::optional<std::pair<decltype(GameState::Board), int16>> position_;
  std::string engine_;
  QTimer timer_;
  BackgroundWork work_{this};
};

}  // namespace weiqi
