// The dead-stone question before a count: the advisor (the engine library's GTP engine) asked
// in the background which stones are dead, its answer marking the board only while the game
// is still where it was; asked once when two passes end the game, and waited for by a count.
#pragma once

#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/controller/controller_host.h"
#include "app/controller/dead_stones.h"
#include "app/controller/game_window.h"
#include "engine/background_work.h"

class QEventLoop;

namespace weiqi {

class DeadStoneQuestion {
 public:
  // Answers come back on `owner`'s thread; `limit` bounds the engine's thought. `marked` is
  // called after an answer marked stones dead: the game changed.
  DeadStoneQuestion(QObject* owner, GameState& g, GameWindow& window, PositionWatch& watch,
                    std::unique_ptr<DeadStoneAdvisor> advisor, std::chrono::milliseconds limit,
                    std::function<void()> marked);
  DeadStoneQuestion(const DeadStoneQuestion&) = delete;
  DeadStoneQuestion& operator=(const DeadStoneQuestion&) = delete;

  // Replaces who tells the dead stones (tests); null for nobody. A question still out with the
  // one before is forgotten.
  void SetAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor);
  // True while the advisor works out the dead stones.
  bool Out() const { return asking_; }
  // After every change of a started game: the two passes that end it bring the question once,
  // as soon as the handler is done.
  void FollowGameEnd();
  // Asks the advisor in the background, unless a stone is marked already; a question wanted
  // while one is out follows it.
  void Ask();
  // Waits for the question out, handling events but no input (Esc gives the wait up), no
  // longer than the limit.
  void Wait();
  // The stones the engine held in seki with its last answer, while the board is the one it
  // was asked about; empty otherwise.
  PointList Seki() const;
  // The window closes: a wait ends, and nothing more is asked.
  void Close();

 private:
  void Take(std::uint64_t ticket, const std::optional<EngineStatuses>& statuses);

  QObject* owner_;
  GameState& g_;
  GameWindow& window_;
  PositionWatch& watch_;
  std::shared_ptr<DeadStoneAdvisor> advisor_;  // shared with the worker asking it
  BackgroundWork work_;
  std::chrono::milliseconds limit_;
  std::function<void()> marked_;
  bool closing_ = false;
  bool asking_ = false;       // a question is out with the advisor
  bool askAgain_ = false;     // wanted for another position while one was out
  std::uint64_t ticket_ = 0;  // of the question out; older answers are dropped
  AskedPosition askedFor_{};
  PointList seki_;  // with the board it was told for
  BoardTable<int16> sekiBoard_;
  QEventLoop* wait_ = nullptr;
  bool endSeen_ = false;  // the two passes that ended the game have had their question
};

}  // namespace weiqi
