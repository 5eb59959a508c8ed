// The handicap stones of a new game with free placement: placed by the person, one press on
// the board each, or where the engine chooses them, asked in the background while the game on
// the board stays.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/controller/game_window.h"
#include "app/controller/saved_extras.h"
#include "engine/engine_loop.h"

namespace weiqi {

class HandicapPlacement {
 public:
  HandicapPlacement(GameState& g, GameWindow& window, EngineLoop& engine)
      : g_(g), window_(window), engine_(engine) {}

  // Handicap stones the person is still to place.
  int ToPlace() const { return left_; }
  // Which game the placement is of: a new game, a record, a restore each make another.
  std::uint64_t game() const { return game_; }
  // Another game: no stone is left to place, and the engine's placement still being worked
  // out belongs to none.
  void Reset() {
    left_ = 0;
    ++game_;
  }
  // The person places `stones` stones, Black to move meanwhile.
  void Begin(int stones) { left_ = stones; }
  // A press on board point `index` places a stone on an empty point; true when that was the
  // last one, and White is to move.
  bool Place(int index);
  // The engine chooses where `stones` stones go, the game's komi being `komi` meanwhile;
  // `done(points, why)` comes only while the game is still the one asked for.
  using Placed =
      std::function<void(const std::vector<std::pair<int16, int16>>& points, const QString& why)>;
  void AskEngine(int stones, int size, float komi, Placed done);

  // The stones still to place in the autosave, and back from it.
  void AddExtras(SavedExtras& out) const;
  void TakeExtras(const SavedGame& saved);

 private:
  GameState& g_;
  GameWindow& window_;
  EngineLoop& engine_;
  int left_ = 0;
  std::uint64_t game_ = 0;
};

}  // namespace weiqi
