// Work that may outlast whoever asked for it: an engine may think for minutes, or still be
// thinking when the program leaves. Each piece runs on a detached thread of its own (a thread
// pool would have to wait for it at exit), and its result comes back on the asker's thread as
// an event, unless the asker has gone by then. The engine loop and the window's controller
// share this one way of working in the background.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace weiqi {

class BackgroundWork {
 public:
  // Results are delivered on `receiver`'s thread; the receiver owns this object.
  explicit BackgroundWork(QObject* receiver) : link_(std::make_shared<Link>()) {
    link_->receiver = receiver;
  }
  // Cuts the way back: results still to come are dropped.
  ~BackgroundWork() {
    std::lock_guard lock(link_->mutex);
    link_->receiver = nullptr;
  }
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Runs `work` on a thread of its own, then `done` with its result on the receiver's thread.
  // False, and nothing runs, when no thread could be started.
  template <class Work, class Done>
  bool Run(Work work, Done done) {
    try {
      std::thread([work = std::move(work), done = std::move(done), link = link_]() mutable {
        auto result = work();
        // Under the lock the destructor takes: nothing is posted to a receiver that is gone,
        // and an event posted before it went is dropped with it.
        std::lock_guard lock(link->mutex);
        if (QObject* receiver = link->receiver)
          QMetaObject::invokeMethod(
              receiver,
              [done = std::move(done), result = std::move(result)]() mutable {
                done(std::move(result));
              },
              Qt::QueuedConnection);
      }).detach();
      return true;
    } catch (const std::system_error&) {
      return false;
    }
  }

 private:
  struct Link {
    std::mutex mutex;
    QObject* receiver = nullptr;
  };
  std::shared_ptr<Link> link_;
};

}  // namespace weiqi
