// The engine library, loaded from one absolute path and kept loaded for the life of the
// program: a call may still be running inside it when the window goes away.
#pragma once

#include <QString>

#include "engine/xb_abi.h"

namespace weiqi {

// The library's entry points, copied to a worker thread so that a call never needs the
// library object.
struct EngineExports {
  xb::XbFunction* xb = nullptr;
  xb::XbReasonFunction* reason = nullptr;  // optional
  xb::XbGameFunction* game = nullptr;      // optional
};

class EngineLibrary {
 public:
  EngineLibrary() = default;
  EngineLibrary(const EngineLibrary&) = delete;
  EngineLibrary& operator=(const EngineLibrary&) = delete;

  // Loads the library at `path` and resolves `xb` (and the optional exports). Only an absolute path
  // is taken, so neither the search path nor the working directory can choose another library. On
  // failure returns false with a message naming the file in `error`. Loading again after success
  // does nothing.
  bool Load(const QString& path, QString* error);
  bool loaded() const { return xb_ != nullptr; }
  // Precondition: loaded().
  xb::XbFunction* xb() const { return xb_; }
  // Why the last call gave no move, where the library tells; else nullptr.
  xb::XbReasonFunction* reason() const { return reason_; }
  // Ends the engine a running call waits for, where the library can; else does nothing.
  void Stop() const {
    if (stop_) stop_();
  }

  // The whole game's call, where the library has it (older ones do not); else nullptr.
  xb::XbGameFunction* game() const { return game_; }
  EngineExports exports() const { return {xb_, reason_, game_}; }
  // The dead stones of a position, where the library tells; else nullptr.
  xb::XbDeadFunction* dead() const { return dead_; }
  // The dead stones, the seki and the dame in one question, where the library tells.
  xb::XbStatusFunction* status() const { return status_; }
  // The engine's best moves, score estimate and review, where the library has them.
  xb::XbHintFunction* hint() const { return hint_; }
  xb::XbEstimateFunction* estimate() const { return estimate_; }
  xb::XbReviewFunction* review() const { return review_; }
  xb::XbAnalyzeFunction* analyze() const { return analyze_; }
  // Tries an engine (name, version, commands), where the library can; else nullptr.
  xb::XbProbeFunction* probe() const { return probe_; }

 private:
  xb::XbFunction* xb_ = nullptr;
  xb::XbReasonFunction* reason_ = nullptr;
  xb::XbStopFunction* stop_ = nullptr;
  xb::XbGameFunction* game_ = nullptr;
  xb::XbDeadFunction* dead_ = nullptr;
  xb::XbStatusFunction* status_ = nullptr;
  xb::XbHintFunction* hint_ = nullptr;
  xb::XbEstimateFunction* estimate_ = nullptr;
  xb::XbReviewFunction* review_ = nullptr;
  xb::XbAnalyzeFunction* analyze_ = nullptr;
  xb::XbProbeFunction* probe_ = nullptr;
};

}  // namespace weiqi
