// The game clock behind the window: started by a new game with its time control, it charges
// the moves made after each change, gives back those taken back, stands still while a question
// is open, counts the last seconds aloud and ends the game of a side whose time runs out.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/controller/game_window.h"
#include "app/controller/saved_extras.h"
#include "engine/engine_loop.h"
#include "engine/game_request.h"
#include "game/clock.h"
#include "game/game_state.h"
#include "record/sgf.h"

namespace weiqi {

class ClockKeeper {
 public:
  struct Hooks {
    // The loaded record's own times at the position shown, (black, white), shown while no
    // clock runs; empty texts hide the clocks.
    std::function<std::pair<std::string, std::string>()> recorded;
    // A side's time ran out while nobody moved: the game changed.
    std::function<void()> timeUp;
    // Once a tick while a clock runs (the autosave keeps its time).
    std::function<void()> running;
  };
  ClockKeeper(GameState& g, GameWindow& window, Hooks hooks);
  ClockKeeper(const ClockKeeper&) = delete;
  ClockKeeper& operator=(const ClockKeeper&) = delete;

  const GameClock& clock() const { return clock_; }
  // Replaces the monotonic time source, in milliseconds (tests); the timer still fires on real
  // time, so tests call Tick() themselves.
  void SetTimeSource(std::function<Millis()> now) { now_ = std::move(now); }
  Millis Now() const;

  // The clock of a new game starts as its first move is awaited.
  void Start(const TimeControl& tc);
  // No clock runs (a record is reviewed, a new game is cleared); the record's times show.
  void Stop();
  // A question is open on the screen: the clock stands still until it is answered.
  void Pause() { clock_.Pause(Now()); }
  void Resume() { clock_.Resume(Now()); }
  // After every change: the moves made since are charged, those taken back given back, and the
  // clock stops with the game.
  void Follow();
  // What the timer does ten times a second: the clocks shown, the last seconds counted aloud,
  // a side whose time has run out losing.
  void Tick();
  // The time the computer is told to answer within; none while no clock runs.
  std::optional<EngineTime> EngineTimeLeft() const;

  // A game played against the clock, saved as SGF: its time control and each move's time left.
  void AddToRecord(SgfTexts& texts) const;
  // The running clock in the autosave, and back from it (no clock when it holds none).
  void AddExtras(SavedExtras& out) const;
  void TakeExtras(const SavedGame& saved);

 private:
  void Show(Millis now);

  GameState& g_;
  GameWindow& window_;
  Hooks hooks_;
  GameClock clock_;
  std::function<Millis()> now_;
  QTimer timer_;
  int charged_ = 0;     // the moves the clock has charged
  int base_ = 0;        // the moves on the board as the clock started
  int counted_ = -1;    // the last second of a period counted aloud
  bool atEnd_ = false;  // paused because the game is over
};

// A question open on the screen: the computer makes no move and the clock stands still.
class QuestionHold {
 public:
  QuestionHold(ClockKeeper& clock, EngineLoop& engine) : clock_(clock), engine_(engine) {
    clock_.Pause();
  }
  ~QuestionHold() { clock_.Resume(); }
  QuestionHold(const QuestionHold&) = delete;
  QuestionHold& operator=(const QuestionHold&) = delete;

 private:
  ClockKeeper& clock_;
  EngineHold engine_;
};

}  // namespace weiqi
