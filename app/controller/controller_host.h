// What the parts of the controller share: the position an engine was asked about, and what a
// part asks of the controller that composes it, the one path after every change above all.
#pragma once

#include <cstdint>
#include <functional>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// The position a question to an engine was asked about: its answer is taken only while the
// game is still there and nobody has rebuilt the board or marked a stone meanwhile.
struct AskedPosition {
  BoardTable<int16> board;
  int16 moveNumber;
  bool blackToMove;
  std::uint64_t generation;
  bool operator==(const AskedPosition&) const = default;
};

// Counts the changes an answer cannot see on the board: a rebuild, the user's dead marks.
class PositionWatch {
 public:
  explicit PositionWatch(const GameState& g) : g_(g) {}
  void Bump() { ++generation_; }
  AskedPosition Now() const { return {g_.Board, g_.MoveNumber, g_.BlackToMove, generation_}; }

 private:
  const GameState& g_;
  std::uint64_t generation_ = 0;
};

// The controller as its parts see it.
class ControllerHost {
 public:
  virtual ~ControllerHost() = default;
  // After every change of the game, whoever made it: the window, the clock, the record, the
  // analysis, the autosave and the engine follow it.
  virtual void Changed() = 0;
  // A change that rebuilds the board: an answer the engine may be working out belongs to the
  // game before it; then Changed().
  virtual void ReplaceGame(const std::function<void(GameState&, Ui&)>& change) = 0;
  // Every edit of the loaded record: whoever keeps it is told, and the game is autosaved.
  virtual void RecordChanged() = 0;
  // The game goes to its autosave soon (a change the window need not show).
  virtual void Autosave() = 0;
  // Start-up has run; the window is closing.
  virtual bool Started() const = 0;
  virtual bool Closing() const = 0;
  // Nobody else has the board: the computer is not thinking about it and no handicap stone is
  // still to be placed.
  virtual bool BoardFree() const = 0;
};

}  // namespace weiqi
