// The computer opponent: while the game's EngineRunning holds ("开始", Command1, pressed and
// disabled; "停止" or a new game ends it), whenever a side set to "计算机"
// is to move, the position goes to the engine library's `xb` and its answer is played as that
// side's move. The loop is driven by events: the engine thinks on a worker thread with copies
// of the position while the window goes on handling events, and a pass runs only when the
// window pokes the loop or an answer comes back, so an idle loop uses no processor time.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/background_work.h"
#include "engine/engine_library.h"
#include "engine/game_request.h"
#include "engine/xb_abi.h"
#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

class EngineLoop final : public QObject {
  Q_OBJECT

 public:
  // `g`, the painter, controls and feedback must outlive the loop; `libraryPath` is the
  // absolute path of the engine library; `message` shows a message box to the user.
  EngineLoop(GameState& g, CellPainter& cells, Controls& controls, Feedback& feedback,
             QString libraryPath, std::function<void(const QString&)> message,
             QObject* parent = nullptr);
  EngineLoop(GameState& g, Ui ui, QString libraryPath, std::function<void(const QString&)> message,
             QObject* parent = nullptr);
  // Does not wait for a call still out: its answer is dropped when it comes.
  ~EngineLoop() override;

  // "开始": loads the library (a message naming the file and no loop when that fails), runs
  // the analysis once, zeroes the out-values, sets EngineRunning (disabling Command1) and
  // makes the first pass.
  void Start();
  // Schedules one pass through the event loop; many pokes before it runs make one pass. The
  // window pokes after every handler and every drop-down change.
  void Poke();
  // True while the engine thinks about the position on the board for a side it still plays:
  // the window then ignores presses on the board.
  bool CallOut() const;
  // True while a call runs inside the library, wanted or not.
  bool CallRunning() const { return call_ != nullptr && heldAnswer_ == nullptr; }
  // True between Start and the pass that ends the loop.
  bool running() const { return running_; }

  // The strength 1..10 the engine plays the side with (GNU Go's level); 0, the default,
  // leaves the engine's own.
  void SetLevel(bool black, int level) { levels_[black ? 0 : 1] = level; }
  // The engine the side plays with, as a command line; empty, the default, leaves the
  // settings' engine. Two sides with two engines play each other.
  void SetEngine(bool black, std::string command) { engines_[black ? 0 : 1] = std::move(command); }
  // Asked as each call starts: the side to move's clock, or nothing when the game has none.
  void SetClock(std::function<std::optional<EngineTime>()> clock) { clock_ = std::move(clock); }

  // Where `stones` free handicap stones go on an empty board with the game's komi, asked of
  // the library in the background with Black's strength; `done` gets the points, or an empty
  // list and the reason. A library without `xb_game` cannot choose: the star points.
  using HandicapDone =
      std::function<void(const std::vector<std::pair<int16, int16>>& points, const QString& why)>;
  void AskHandicap(int stones, HandicapDone done);

  // The window replaced the game the engine may be thinking about (a load, a take-back, a
  // step, a new game, printing): an answer asked about before is dropped, even where the
  // new position looks the same.
  void PositionReplaced() { ++generation_; }
  // Ends the loop as "停止" does, but leaves Command1 as it is: printing disables it.
  void End();

  // While held (a handler shows a modal dialog, whose own event loop would let answers in),
  // no call starts and an answer that arrives waits; the last Release takes it or looks at
  // the game afresh. Holds nest.
  void Hold();
  void Release();

  // Closing the window: no further call is made. With no call running this returns; with a
  // call still inside the library the program leaves at once through `leave` (by default
  // std::quick_exit(0)), since the engine may think for long and nothing is to be saved.
  void Shutdown();
  // Replaces what Shutdown does with a call still running (tests).
  void SetLeave(std::function<void()> leave) { leave_ = std::move(leave); }

 signals:
  void callStarted();
  void callFinished();

 private:
  struct Call;
  struct Position {
    BoardTable<int16> board, koBan;
    bool blackToMove;
    int16 moveNumber;
    bool operator==(const Position&) const = default;
  };

  void Pass();
  // The running call's answer will be dropped, and its engine is stopped.
  void Abandon();
  void StartCall();
  void TakeAnswer(const std::shared_ptr<Call>& call);
  bool ComputerPlays(bool blackToMove) const;
  bool StillWanted(const Call& call) const;
  void EndLoop(const QString& text);
  Position Snapshot() const;

  GameState& g_;
  Ui ui_;
  QString libraryPath_;
  std::function<void(const QString&)> message_;
  std::function<void()> leave_;
  EngineLibrary library_;
  std::unique_ptr<BackgroundWork> work_;  // the engine thinks there
  std::shared_ptr<Call> call_;            // the call running inside the library, if any
  bool abandoned_ = false;                // its answer will be dropped
  bool running_ = false;
  bool passQueued_ = false;
  bool closed_ = false;
  int holds_ = 0;
  std::uint64_t generation_ = 0;
  std::shared_ptr<Call> heldAnswer_;  // arrived while held
  // The two out-values the engine writes through; zeroed by Start, kept between calls and
  // never read by the loop.
  std::int32_t out1_ = 0, out2_ = 0;
  int levels_[2] = {0, 0};  // Black's, White's
  std::string engines_[2];  // likewise
  std::function<std::optional<EngineTime>()> clock_;
};

// Holds the loop for the life of a scope.
class EngineHold {
 public:
  explicit EngineHold(EngineLoop& loop) : loop_(loop) { loop_.Hold(); }
  ~EngineHold() { loop_.Release(); }
  EngineHold(const EngineHold&) = delete;
  EngineHold& operator=(const EngineHold&) = delete;

 private:
  EngineLoop& loop_;
};

}  // namespace weiqi
