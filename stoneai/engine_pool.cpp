#include "stoneai/engine_pool.h"

#include <algorithm>
#include <atomic>

#include "game/texts.h"

namespace weiqi::stoneai {

// An engine on loan: every question goes to it; what it answered decides whether it may be
// lent again.
class EnginePool::Lent final : public GtpChannel {
 public:
  Lent(EnginePool& pool, std::unique_ptr<GtpChannel> engine)
      : pool_(pool), engine_(std::move(engine)) {}
  ~Lent() override { pool_.GiveBack(std::move(engine_), usable_); }

  GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) override {
    GtpReply reply = engine_->Send(command, timeout);
    Judge(reply);
    return reply;
  }
  std::vector<GtpReply> SendAll(const std::vector<std::string>& commands,
                                Clock::time_point deadline) override {
    std::vector<GtpReply> replies = engine_->SendAll(commands, deadline);
    if (replies.size() != commands.size()) usable_ = false;
    for (const GtpReply& r : replies) Judge(r);
    return replies;
  }
  std::string WhyNoReply() const override { return engine_->WhyNoReply(); }
  void Interrupt() override {
    usable_ = false;
    engine_->Interrupt();
  }

 private:
  void Judge(const GtpReply& reply) {
    if (reply.status != GtpReply::Status::Success) usable_ = false;
  }

  EnginePool& pool_;
  std::unique_ptr<GtpChannel> engine_;
  std::atomic<bool> usable_ = true;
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

EnginePool::~EnginePool() {
  std::vector<std::unique_ptr<GtpChannel>> idle;
  {
    std::lock_guard guard(lock_);
    idle.swap(idle_);
  }
}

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

std::unique_ptr<GtpChannel> EnginePool::Take(std::uint64_t priority, std::string* error) {
  std::unique_ptr<GtpChannel> engine;
  {
    std::unique_lock guard(lock_);
    const auto me = waiting_.insert(priority);
    freed_.wait(guard,
                [&] { return cancelled_ || (lent_ < size_ && *waiting_.begin() == priority); });
    waiting_.erase(me);
    if (cancelled_) {
      freed_.notify_all();
      if (error) *error = Tr("Review", "复盘已取消");
      return nullptr;
    }
    ++lent_;
    if (!idle_.empty()) {
      engine = std::move(idle_.back());
      idle_.pop_back();
    } else {
      ++started_;
    }
    // The next waiter may find a place too.
    freed_.notify_all();
  }
  if (!engine) engine = starter_->Start(error);
  if (!engine) {
    std::lock_guard guard(lock_);
    --lent_;
    freed_.notify_all();
    return nullptr;
  }
  return std::make_unique<Lent>(*this, std::move(engine));
}

void EnginePool::GiveBack(std::unique_ptr<GtpChannel> engine, bool usable) {
  std::unique_ptr<GtpChannel> stopped;  // stopped outside the lock: that may take a while
  std::lock_guard guard(lock_);
  --lent_;
  if (usable && !cancelled_)
    idle_.push_back(std::move(engine));
  else
    stopped = std::move(engine);
  freed_.notify_all();
}

}  // namespace weiqi::stoneai
