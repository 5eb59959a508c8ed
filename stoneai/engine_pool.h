// Engine processes shared by the reviews of many games, so that a review of an archive keeps
// every process busy to its last position: a game near its end lends the engines it no longer
// needs to the next one instead of leaving them idle.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "stoneai/review.h"

namespace weiqi::stoneai {

class EnginePool {
 public:
  // At most `size` engines at once (at least 1), started by `starter` when none is idle.
  EnginePool(int size, std::unique_ptr<EngineStarter> starter);
  ~EnginePool();  // stops the idle engines; every lent one must have come back
  EnginePool(const EnginePool&) = delete;
  EnginePool& operator=(const EnginePool&) = delete;

  // A starter for one game's ReviewJob. Its Start waits for a free place, the waiter of the
  // lowest `priority` first (the earlier game), and lends an idle engine or starts one. The
  // engine comes back when the job drops it; one that gave anything but a success, or was
  // interrupted, is stopped instead, so no engine in an unknown state is lent again.
  std::unique_ptr<EngineStarter> StarterFor(std::uint64_t priority);

  // From any thread: waiting and later starts give nothing.
  void Cancel();

  int size() const { return size_; }
  // How many engine processes were started so far.
  int started() const;

 private:
  class Lent;
  class Starter;
  std::unique_ptr<GtpChannel> Take(std::uint64_t priority, std::string* error);
  void GiveBack(std::unique_ptr<GtpChannel> engine, bool usable);

  const int size_;
  std::unique_ptr<EngineStarter> starter_;
  mutable std::mutex lock_;
  std::condition_variable freed_;
  int lent_ = 0;
  int started_ = 0;
  bool cancelled_ = false;
  std::multiset<std::uint64_t> waiting_;
  std::vector<std::unique_ptr<GtpChannel>> idle_;
};

}  // namespace weiqi::stoneai
