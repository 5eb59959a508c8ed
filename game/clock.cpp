/*
 * Keeps both sides' time under a main time followed by byo-yomi or Canadian overtime. The free
 * functions work on SideTime values passed in and returned; GameClock stores one for each side
 * with the moment the running stretch began, and puts the mover's through Spend and then
 * AfterMove. Callers supply `now`, so no system clock is read here. Snapshots from the start of
 * each turn let TakeBack restore earlier times.
 */
#include "game/clock.h"

#include <algorithm>
#include <cstdio>

#include "game/texts.h"

namespace weiqi {
namespace {

// Whole seconds, rounded up: a clock with 0.2 s left still shows 1.
Millis CeilSeconds(Millis ms) { return ms <= 0 ? 0 : (ms + 999) / 1000; }

std::string MinutesSeconds(Millis ms) {
  const Millis s = CeilSeconds(ms);
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
  else
    std::snprintf(buf, sizeof buf, "%lld:%02lld", static_cast<long long>(s / 60),
                  static_cast<long long>(s % 60));
  return buf;
}

// Overtime with nothing to spend: sudden death after the main time.
bool NoOvertime(const TimeControl& tc) {
  return tc.kind == TimeControl::Kind::ByoYomi ? tc.periods <= 0 || tc.period <= 0
                                               : tc.stones <= 0 || tc.period <= 0;
}

}  // namespace

SideTime StartTime(const TimeControl& tc) {
  SideTime t;
  if (!tc.enabled()) return t;
  t.mainLeft = std::max<Millis>(tc.main, 0);
  t.periodsLeft = tc.kind == TimeControl::Kind::ByoYomi ? std::max(tc.periods, 0) : 0;
  t.periodLeft = std::max<Millis>(tc.period, 0);
  t.stonesLeft = tc.kind == TimeControl::Kind::Canadian ? std::max(tc.stones, 0) : 0;
  // Without main time a side begins in overtime, and with no overtime either it is flagged from
  // the start.
  if (t.mainLeft == 0) {
    t.overtime = true;
    t.flagged = NoOvertime(tc);
  }
  return t;
}

// Time beyond the main time runs on into overtime. With 5 s of main time and three 30 s periods,
// spending 70 s leaves 65 s to charge: two periods go and the last stands at 25 s.
SideTime Spend(const TimeControl& tc, SideTime t, Millis spent) {
  if (!tc.enabled() || t.flagged || spent <= 0) return t;
  if (!t.overtime) {
    if (spent < t.mainLeft) {
      t.mainLeft -= spent;
      return t;
    }
    spent -= t.mainLeft;
    t.mainLeft = 0;
    t.overtime = true;
    if (NoOvertime(tc)) {
      t.flagged = true;
      return t;
    }
  }
  if (tc.kind == TimeControl::Kind::ByoYomi) {
    // A period that runs out to the millisecond is used up.
    while (spent >= t.periodLeft) {
      spent -= t.periodLeft;
      if (--t.periodsLeft <= 0) {
        t.periodsLeft = 0;
        t.periodLeft = 0;
        t.flagged = true;
        return t;
      }
      t.periodLeft = tc.period;
    }
    t.periodLeft -= spent;
    return t;
  }
  if (spent >= t.periodLeft) {
    t.periodLeft = 0;
    t.flagged = true;
    return t;
  }
  t.periodLeft -= spent;
  return t;
}

// Byo-yomi makes the current period whole again after a move, but periods used up stay lost.
// Canadian overtime refills only when the block's last stone is played.
SideTime AfterMove(const TimeControl& tc, SideTime t) {
  if (!tc.enabled() || t.flagged || !t.overtime) return t;
  if (tc.kind == TimeControl::Kind::ByoYomi) {
    t.periodLeft = tc.period;
  } else if (--t.stonesLeft <= 0) {
    t.stonesLeft = tc.stones;
    t.periodLeft = tc.period;
  }
  return t;
}

Millis TimeToFlag(const TimeControl& tc, const SideTime& t) {
  if (!tc.enabled() || t.flagged) return 0;
  Millis left = t.overtime ? 0 : t.mainLeft;
  if (NoOvertime(tc)) return left;
  left += t.periodLeft;
  // The period under way is already in periodLeft, hence the minus one: 5 s of main time and three
  // 30 s periods give 5 + 30 + 60 = 95 s.
  if (tc.kind == TimeControl::Kind::ByoYomi) left += (t.periodsLeft - 1) * tc.period;
  return left;
}

std::string ClockText(const TimeControl& tc, const SideTime& t) {
  if (!tc.enabled()) return {};
  if (t.flagged) return Tr("Clock", "超时");
  if (!t.overtime) return MinutesSeconds(t.mainLeft);
  if (tc.kind == TimeControl::Kind::ByoYomi)
    return Arg(Tr("Clock", "读秒 %1/%2 · %3"),
               {std::to_string(t.periodsLeft), std::to_string(tc.periods),
                std::to_string(CeilSeconds(t.periodLeft))});
  return Arg(
      Tr("Clock", "加时 %1/%2 · %3"),
      {std::to_string(t.stonesLeft), std::to_string(tc.stones), MinutesSeconds(t.periodLeft)});
}

int OvertimeSecondsLeft(const SideTime& t) {
  if (!t.overtime || t.flagged) return -1;
  return static_cast<int>(CeilSeconds(t.periodLeft));
}

void GameClock::Start(const TimeControl& tc, bool blackToMove, Millis now) {
  tc_ = tc;
  started_ = tc.enabled();
  blackToMove_ = blackToMove;
  black_ = white_ = StartTime(tc);
  runningSince_ = now;
  pauses_ = 0;
  before_.clear();
  history_.clear();
  turnStart_ = {black_, white_, blackToMove_};
}

void GameClock::Continue(const TimeControl& tc, const SideTime& black, const SideTime& white,
                         bool blackToMove, Millis now) {
  // Start sets full times and clears the history, so the given times go in afterwards, and
  // TakeBack cannot reach behind this point.
  Start(tc, blackToMove, now);
  black_ = black;
  white_ = white;
  turnStart_ = {black_, white_, blackToMove_};
}

void GameClock::Stop() { *this = GameClock(); }

SideTime GameClock::Time(bool black, Millis now) const {
  const SideTime& t = black ? black_ : white_;
  if (!active() || black != blackToMove_ || pauses_ > 0) return t;
  return Spend(tc_, t, now - runningSince_);
}

void GameClock::Charge(Millis now) {
  if (!active() || pauses_ > 0) return;
  SideTime& t = blackToMove_ ? black_ : white_;
  t = Spend(tc_, t, now - runningSince_);
  // Moved on with the charge, so that no stretch is deducted twice.
  runningSince_ = now;
}

bool GameClock::Moved(Millis now) {
  if (!active()) return true;
  Charge(now);
  SideTime& t = blackToMove_ ? black_ : white_;
  // The flag fell before the move: the turn does not pass and nothing is recorded.
  if (t.flagged) return false;
  // The snapshot from the start of the turn, not the charged times, so a take-back returns the
  // thinking time too.
  before_.push_back(turnStart_);
  t = AfterMove(tc_, t);
  history_.push_back({blackToMove_, t});
  blackToMove_ = !blackToMove_;
  runningSince_ = now;
  turnStart_ = {black_, white_, blackToMove_};
  return true;
}

bool GameClock::Check(Millis now) {
  if (!active()) return false;
  Charge(now);
  return (blackToMove_ ? black_ : white_).flagged;
}

void GameClock::Pause(Millis now) {
  // Must come before the count rises, since Charge does nothing while paused.
  if (pauses_ == 0) Charge(now);
  ++pauses_;
}

void GameClock::Resume(Millis now) {
  if (pauses_ == 0) return;
  // Only the last of nested Resumes restarts the run, and from now, so the paused stretch costs
  // neither side time.
  if (--pauses_ == 0) runningSince_ = now;
}

void GameClock::TakeBack(int moves, Millis now) {
  if (!active() || moves <= 0) return;
  const std::size_t n = std::min(before_.size(), static_cast<std::size_t>(moves));
  if (n == 0) return;
  // After five recorded moves, taking back two restores before_[3], the state before the fourth,
  // and keeps three entries. It is copied because the resize destroys the element.
  const Snapshot s = before_[before_.size() - n];
  before_.resize(before_.size() - n);
  history_.resize(history_.size() - n);
  black_ = s.black;
  white_ = s.white;
  blackToMove_ = s.blackToMove;
  turnStart_ = s;
  runningSince_ = now;
}

}  // namespace weiqi
