#include "stoneai/engine_pool.h"

#include <algorithm>

#include "game/texts.h"

namespace weiqi::stoneai {

// An engine in one of the pool's places: every question goes to it; the place is freed when
// the engine is stopped.
class EnginePool::Lent final : public GtpChannel {
 public:
  Lent(EnginePool& pool, std::unique_ptr<GtpChannel> engine)
      : pool_(pool), engine_(std::move(engine)) {}
  ~Lent() override {
    engine_.reset();
    pool_.Free();
  }

  GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) override {
    return engine_->Send(command, timeout);
  }
  std::vector<GtpReply> SendAll(const std::vector<std::string>& commands,
                                Clock::time_point deadline) override {
    return engine_->SendAll(commands, deadline);
  }
  std::string WhyNoReply() const override { return engine_->WhyNoReply(); }
  void Interrupt() override { engine_->Interrupt(); }

 private:
  EnginePool& pool_;
  std::unique_ptr<GtpChannel> engine_;
};

class EnginePool::Starter final : public EngineStarter {
 public:
  Starter(EnginePool& pool, std::uint64_t priority) : pool_(pool), priority_(priority) {}
  std::unique_ptr<GtpChannel> Start(std::string* error) override {
    return pool_.Take(priority_, error);
  }

 private:
  EnginePool& pool_;
  std::uint64_t priority_;
};

EnginePool::EnginePool(int size, std::unique_ptr<EngineStarter> starter)
    : size_(std::max(1, size)), starter_(std::move(starter)) {}

std::unique_ptr<EngineStarter> EnginePool::StarterFor(std::uint64_t priority) {
  return std::make_unique<Starter>(*this, priority);
}

void EnginePool::Cancel() {
  std::lock_guard guard(lock_);
  cancelled_ = true;
  freed_.notify_all();
}

int EnginePool::started() const {
  std::lock_guard guard(lock_);
  return started_;
}

int EnginePool::mostAtOnce() const {
  std::lock_guard guard(lock_);
  return most_;
}

std::unique_ptr<GtpChannel> EnginePool::Take(std::uint64_t priority, std::string* error) {
  {
    std::unique_lock guard(lock_);
    const auto me = waiting_.insert(priority);
    freed_.wait(guard,
                [&] { return cancelled_ || (lent_ < size_ && *waiting_.begin() == priority); });
    waiting_.erase(me);
    // The next waiter may find a place too, or learn of the cancel.
    freed_.notify_all();
    if (cancelled_) {
      if (error) *error = Tr("Review", "复盘已取消");
      return nullptr;
    }
    ++lent_;
    ++started_;
    most_ = std::max(most_, lent_);
  }
  std::unique_ptr<GtpChannel> engine = starter_->Start(error);
  if (!engine) {
    Free();
    return nullptr;
  }
  return std::make_unique<Lent>(*this, std::move(engine));
}

void EnginePool::Free() {
  std::lock_guard guard(lock_);
  --lent_;
  freed_.notify_all();
}

}  // namespace weiqi::stoneai
