// The game clock: main time, then Japanese byo-yomi (periods of a fixed length, one used up
// each time it runs out) or Canadian byo-yomi (N stones within a block of M minutes). The
// arithmetic is a pure function of the time spent; `GameClock` keeps both sides' clocks over
// a game from a time source the caller passes in, so a busy window cannot slow it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace weiqi {

using Millis = std::int64_t;

struct TimeControl {
  enum class Kind { None, ByoYomi, Canadian };
  Kind kind = Kind::None;
  Millis main = 0;
  // ByoYomi: the number of periods; Canadian: unused.
  int periods = 0;
  // ByoYomi: one period; Canadian: one block.
  Millis period = 0;
  // Canadian: the stones to play within a block.
  int stones = 0;

  bool enabled() const { return kind != Kind::None; }
  bool operator==(const TimeControl&) const = default;
};

// One side's clock between two moves.
struct SideTime {
  Millis mainLeft = 0;
  bool overtime = false;  // main time used up
  // ByoYomi: periods left, the running one included. Canadian: unused.
  int periodsLeft = 0;
  Millis periodLeft = 0;  // of the running period or block
  int stonesLeft = 0;     // Canadian: stones still to play within the block
  bool flagged = false;   // lost on time

  bool operator==(const SideTime&) const = default;
};

// A side's clock at the start of the game.
SideTime StartTime(const TimeControl& tc);
// The clock after thinking for `spent` more: main time first, then the periods or the block.
// A byo-yomi period that runs out is used up and the next starts full; when the last runs
// out, or a Canadian block does, the side has flagged.
SideTime Spend(const TimeControl& tc, SideTime t, Millis spent);
// The clock once the side has moved (after `Spend`): a byo-yomi period starts full again;
// Canadian counts the stone and starts a new block after the last one.
SideTime AfterMove(const TimeControl& tc, SideTime t);
// How long the side may still think before it flags.
Millis TimeToFlag(const TimeControl& tc, const SideTime& t);

// "9:58", "1:02:03", then "读秒 2/3 · 18" (periods left of all, seconds left) or
// "加时 4/10 · 3:20" (stones left of the block's, time left). Seconds are rounded up, so a
// clock shows 0 only once it has flagged.
std::string ClockText(const TimeControl& tc, const SideTime& t);
// The whole seconds left of a byo-yomi period or Canadian block while in overtime, rounded
// up (10 .. 1 are counted aloud); -1 in main time.
int OvertimeSecondsLeft(const SideTime& t);

// Both sides' clocks over a game. Times are read from the caller's monotonic source, in
// milliseconds. Only the side to move's clock runs, and only while it is not paused.
class GameClock {
 public:
  GameClock() = default;
  // Starts a game: both clocks full, the side to move's running from `now`.
  void Start(const TimeControl& tc, bool blackToMove, Millis now);
  // Goes on with a game whose clocks stood at `black` and `white`, the side to move's running
  // from `now`; nothing before it can be taken back.
  void Continue(const TimeControl& tc, const SideTime& black, const SideTime& white,
                bool blackToMove, Millis now);
  // No time control: nothing runs and nothing is shown.
  void Stop();
  bool active() const { return tc_.enabled() && started_; }
  const TimeControl& control() const { return tc_; }

  // The side's clock as it stands at `now` (the running one with the time since it started).
  SideTime Time(bool black, Millis now) const;
  bool blackToMove() const { return blackToMove_; }

  // The side to move made a move, passed or resigned at `now`: its time is charged, its
  // period or block renewed, and the other side's clock starts. Returns false when it had
  // already flagged by then (the move came too late).
  bool Moved(Millis now);
  // Charges the running side up to `now`; true when it has flagged (the game is lost on time).
  bool Check(Millis now);
  // Pausing stops the running clock (a question is open, the game is being reviewed);
  // pauses nest.
  void Pause(Millis now);
  void Resume(Millis now);
  bool paused() const { return pauses_ > 0; }

  // Takes back the last `moves` moves: both clocks stand as they did before them and the side
  // to move then runs again from `now`.
  void TakeBack(int moves, Millis now);
  // The number of moves charged so far.
  int moves() const { return static_cast<int>(history_.size()); }
  // The times both sides had left after each move, oldest first (for the record).
  struct AfterMoveTimes {
    bool black;  // who moved
    SideTime time;
  };
  const std::vector<AfterMoveTimes>& history() const { return history_; }

 private:
  void Charge(Millis now);

  TimeControl tc_;
  bool started_ = false;
  bool blackToMove_ = true;
  SideTime black_, white_;
  Millis runningSince_ = 0;
  int pauses_ = 0;
  struct Snapshot {
    SideTime black, white;
    bool blackToMove;
  };
  Snapshot turnStart_{};          // both clocks as the running side's turn began
  std::vector<Snapshot> before_;  // turnStart_ of each move charged
  std::vector<AfterMoveTimes> history_;
};

}  // namespace weiqi
