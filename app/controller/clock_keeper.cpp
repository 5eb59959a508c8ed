#include "app/controller/clock_keeper.h"

#include <chrono>

#include "game/game_end.h"
#include "record/clock_texts.h"

namespace weiqi {
namespace {

// The display follows the clock ten times a second: often enough for the seconds, rare enough
// to cost nothing.
constexpr int kClockInterval = 100;

std::string SideTimeText(const SideTime& t) {
  return std::to_string(t.mainLeft) + ' ' + (t.overtime ? '1' : '0') + ' ' +
         std::to_string(t.periodsLeft) + ' ' + std::to_string(t.periodLeft) + ' ' +
         std::to_string(t.stonesLeft) + ' ' + (t.flagged ? '1' : '0');
}

std::optional<SideTime> ReadSideTime(const std::string& value) {
  std::vector<long long> v(6);
  if (!Numbers(value, 0, 100LL * 3600 * 1000, v) || v[1] > 1 || v[5] > 1) return std::nullopt;
  SideTime t;
  t.mainLeft = v[0];
  t.overtime = v[1] != 0;
  t.periodsLeft = static_cast<int>(v[2]);
  t.periodLeft = v[3];
  t.stonesLeft = static_cast<int>(v[4]);
  t.flagged = v[5] != 0;
  return t;
}

}  // namespace

ClockKeeper::ClockKeeper(GameState& g, GameWindow& window, Hooks hooks)
    : g_(g), window_(window), hooks_(std::move(hooks)) {
  timer_.setInterval(kClockInterval);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

Millis ClockKeeper::Now() const {
  if (now_) return now_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void ClockKeeper::Start(const TimeControl& tc) {
  clock_.Start(tc, g_.BlackToMove, Now());
  charged_ = base_ = g_.MoveNumber;
  counted_ = -1;
  atEnd_ = false;
}

void ClockKeeper::Stop() {
  clock_.Stop();
  Show(Now());
}

void ClockKeeper::Follow() {
  if (!clock_.active()) {
    timer_.stop();
    Show(Now());  // a loaded record's own times follow the steps
    return;
  }
  const Millis now = Now();
  if (g_.MoveNumber < charged_) {
    clock_.TakeBack(charged_ - g_.MoveNumber, now);
  } else {
    for (; charged_ < g_.MoveNumber; ++charged_) {
      const bool black = clock_.blackToMove();
      if (!clock_.Moved(now)) {
        // The move came after the flag fell, between two looks at the clock.
        if (!GameOver(g_)) LoseOnTime(g_, black);
        break;
      }
    }
  }
  charged_ = g_.MoveNumber;
  // The clocks stand as the game ended, and run again when a take-back opens it.
  if (GameOver(g_) != atEnd_) {
    atEnd_ = !atEnd_;
    atEnd_ ? clock_.Pause(now) : clock_.Resume(now);
  }
  if (atEnd_)
    timer_.stop();
  else if (!timer_.isActive())
    timer_.start();
  Show(now);
}

void ClockKeeper::Tick() {
  if (!clock_.active() || clock_.paused() || GameOver(g_)) return;
  const Millis now = Now();
  if (clock_.Check(now)) {
    LoseOnTime(g_, clock_.blackToMove());
    hooks_.timeUp();
    return;
  }
  Show(now);
  hooks_.running();
  const int second = OvertimeSecondsLeft(clock_.Time(clock_.blackToMove(), now));
  if (second == counted_) return;
  counted_ = second;
  // The last ten seconds of a period are counted aloud, the last three with a tone.
  if (second >= 1 && second <= 10) {
    window_.ui().feedback.PlaySoundFile(second <= 3 ? "tone.wav" : "tick.wav");
    window_.AnnounceSeconds(clock_.blackToMove(), second);
  }
}

void ClockKeeper::Show(Millis now) {
  if (!clock_.active()) {
    const auto [black, white] = hooks_.recorded();
    window_.ShowClocks(QString::fromStdString(black), QString::fromStdString(white));
    return;
  }
  window_.ShowClocks(QString::fromStdString(ClockText(clock_.control(), clock_.Time(true, now))),
                     QString::fromStdString(ClockText(clock_.control(), clock_.Time(false, now))));
}

std::optional<EngineTime> ClockKeeper::EngineTimeLeft() const {
  if (!clock_.active() || clock_.paused()) return std::nullopt;
  return EngineTimeOf(clock_.control(), clock_.Time(clock_.blackToMove(), Now()));
}

void ClockKeeper::AddToRecord(SgfTexts& texts) const {
  if (clock_.control().enabled())
    AddClockProperties(texts, clock_.control(), clock_.history(), static_cast<std::size_t>(base_));
}

void ClockKeeper::AddExtras(SavedExtras& out) const {
  if (!clock_.active()) return;
  const TimeControl& tc = clock_.control();
  out.emplace_back("clock", std::to_string(static_cast<int>(tc.kind)) + ' ' +
                                std::to_string(tc.main) + ' ' + std::to_string(tc.periods) + ' ' +
                                std::to_string(tc.period) + ' ' + std::to_string(tc.stones));
  const Millis now = Now();
  out.emplace_back("clock-black", SideTimeText(clock_.Time(true, now)));
  out.emplace_back("clock-white", SideTimeText(clock_.Time(false, now)));
  out.emplace_back("clock-turn", clock_.blackToMove() ? "B" : "W");
}

void ClockKeeper::TakeExtras(const SavedGame& saved) {
  clock_.Stop();
  std::vector<long long> tc(5);
  const std::string* clock = Extra(saved, "clock");
  const std::string* black = Extra(saved, "clock-black");
  const std::string* white = Extra(saved, "clock-white");
  const std::string* turn = Extra(saved, "clock-turn");
  if (clock && black && white && turn && Numbers(*clock, 0, 100LL * 3600 * 1000, tc) &&
      tc[0] >= 1 && tc[0] <= 2) {
    const std::optional<SideTime> b = ReadSideTime(*black), wt = ReadSideTime(*white);
    if (b && wt && (*turn == "B" || *turn == "W")) {
      TimeControl control;
      control.kind = static_cast<TimeControl::Kind>(tc[0]);
      control.main = tc[1];
      control.periods = static_cast<int>(tc[2]);
      control.period = tc[3];
      control.stones = static_cast<int>(tc[4]);
      clock_.Continue(control, *b, *wt, *turn == "B", Now());
    }
  }
  charged_ = base_ = g_.MoveNumber;
  counted_ = -1;
  atEnd_ = false;
}

}  // namespace weiqi
