// The engine processes of the reviews of many games, at most so many at once, so that a review
// of an archive keeps every core busy to its last position: a game near its end leaves the
// places it no longer needs to the next one instead of idle. Each engine is started afresh
// (GNU Go answers from caches that earlier positions filled) and stopped when its game's
// review drops it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

#include "stoneai/review.h"

namespace weiqi::stoneai {

class EnginePool {
 public:
  // At most `size` engines at once (at least 1), started by `starter`. Every engine it gave
  // must have been dropped before it is destroyed.
  EnginePool(int size, std::unique_ptr<EngineStarter> starter);
  EnginePool(const EnginePool&) = delete;
  EnginePool& operator=(const EnginePool&) = delete;

  // A starter for one game's ReviewJob. Its Start waits for a free place, the waiter of the
  // lowest `priority` first (the earlier game), and starts an engine there; the place is free
  // again once the job drops the engine.
  std::unique_ptr<EngineStarter> StarterFor(std::uint64_t priority);

  // From any thread: waiting and later starts give nothing.
  void Cancel();

  int size() const { return size_; }
  // How many engine processes were started so far, and the most that ran at once.
  int started() const;
  int mostAtOnce() const;

 private:
  class Lent;
  class Starter;
  std::unique_ptr<GtpChannel> Take(std::uint64_t priority, std::string* error);
  void Free();

  const int size_;
  std::unique_ptr<EngineStarter> starter_;
  mutable std::mutex lock_;
  std::condition_variable freed_;
  int lent_ = 0;
  int started_ = 0, most_ = 0;
  bool cancelled_ = false;
  std::multiset<std::uint64_t> waiting_;
};

}  // namespace weiqi::stoneai
