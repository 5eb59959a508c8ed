#include "app/controller/dead_stone_question.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <functional>
#include <utility>

#include "game/game_end.h"

namespace weiqi {
namespace {

// While the count waits for the dead stones: presses, keys and shortcuts are dropped, as the
// board they meant is about to be counted, except Esc, which gives the wait up.
class WaitInput final : public QObject {
 public:
  explicit WaitInput(std::function<void()> cancel) : cancel_(std::move(cancel)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~WaitInput() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) cancel_();
        return true;
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

 private:
  std::function<void()> cancel_;
};

}  // namespace

DeadStoneQuestion::DeadStoneQuestion(QObject* owner, GameState& g, GameWindow& window,
                                     PositionWatch& watch,
                                     std::unique_ptr<DeadStoneAdvisor> advisor,
                                     std::chrono::milliseconds limit, std::function<void()> marked)
    : owner_(owner),
      g_(g),
      window_(window),
      watch_(watch),
      advisor_(std::move(advisor)),
      work_(owner),
      limit_(limit),
      marked_(std::move(marked)) {}

void DeadStoneQuestion::SetAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor) {
  advisor_ = std::move(advisor);
  ++ticket_;
  asking_ = askAgain_ = false;
  if (wait_) wait_->quit();
}

void DeadStoneQuestion::FollowGameEnd() {
  if (!BothPassed(g_)) {
    endSeen_ = false;
    return;
  }
  if (endSeen_) return;
  endSeen_ = true;
  QMetaObject::invokeMethod(
      owner_, [this] { Ask(); }, Qt::QueuedConnection);
}

void DeadStoneQuestion::Ask() {
  if (!advisor_ || !NoDeadMarks(g_)) return;
  if (asking_) {
    // The advisor answers one question at a time: this one follows the one out.
    if (!(askedFor_ == watch_.Now())) askAgain_ = true;
    return;
  }
  const std::uint64_t ticket = ++ticket_;
  askedFor_ = watch_.Now();
  asking_ = true;
  askAgain_ = false;
  window_.ShowBusy();
  // GNU Go may think for minutes: the window goes on while it does, with the question's own
  // copy of the game.
  const bool asked = work_.Run(
      [advisor = advisor_, position = g_] { return advisor->Statuses(position); },
      [this, ticket](const std::optional<EngineStatuses>& statuses) { Take(ticket, statuses); });
  if (!asked) {
    asking_ = false;  // no suggestion; the user marks by hand
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
  }
}

void DeadStoneQuestion::Take(std::uint64_t ticket, const std::optional<EngineStatuses>& statuses) {
  if (ticket != ticket_ || !asking_) return;
  asking_ = false;
  Ui u = window_.ui();
  int marked = 0;
  if (statuses && askedFor_ == watch_.Now() && NoDeadMarks(g_)) {
    // The seki goes with the board it was told for; the count finds the rest itself.
    seki_ = statuses->seki;
    sekiBoard_ = g_.Board;
    marked = MarkSuggestedDead(g_, u.cells, statuses->dead);
  }
  u.feedback.SetTurnPointer(g_.BlackToMove);
  if (marked > 0) marked_();
  if (wait_) wait_->quit();
  // Wanted meanwhile for the game as it is now: by a count waiting, or by the game's end.
  if (askAgain_ && (wait_ || BothPassed(g_))) Ask();
  askAgain_ = false;
}

void DeadStoneQuestion::Wait() {
  // The advisor gives up at the limit; the margin covers killing its engine.
  const auto deadline = std::chrono::steady_clock::now() + limit_ + std::chrono::seconds(2);
  QEventLoop wait;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
  wait_ = &wait;
  bool cancelled = false;
  const WaitInput input([&] {
    if (cancelled) return;
    cancelled = true;
    if (advisor_) advisor_->Cancel();
    wait.quit();
  });
  while (asking_ && !closing_ && !cancelled) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    window_.ShowBusy();  // until the answer comes, or Esc
    timer.start(left);
    // Painting and answers go on.
    wait.exec();
  }
  wait_ = nullptr;
  if (asking_) {
    // Given up: an answer coming later must not mark the board being counted.
    watch_.Bump();
    askAgain_ = false;
  }
  window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
}

PointList DeadStoneQuestion::Seki() const { return sekiBoard_ == g_.Board ? seki_ : PointList{}; }

void DeadStoneQuestion::Close() {
  closing_ = true;
  if (wait_) wait_->quit();
}

}  // namespace weiqi
