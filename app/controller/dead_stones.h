// The dead stones suggested before a count: the GTP engine of the settings (GNU Go by
// default) is asked which stones it holds dead, and they get the usual dead marks.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

using PointList = std::vector<std::pair<int16, int16>>;  // (col, row), 1..19

// Asked on a worker thread, one question at a time, with a copy of the game.
class DeadStoneAdvisor {
 public:
  virtual ~DeadStoneAdvisor() = default;
  // The dead stones on the board; nothing when no engine is there to tell.
  virtual std::optional<PointList> DeadStones(const GameState& g) = 0;
};

// Through the engine library's own GTP client, with an engine process of its own that stays
// for the next question. An engine without an answer within `limit` is killed and the
// answer is nothing.
std::unique_ptr<DeadStoneAdvisor> MakeGtpDeadStoneAdvisor(std::chrono::milliseconds limit);

// True when no stone on the board carries a dead mark.
bool NoDeadMarks(const GameState& g);

// Marks the chain of every listed stone dead (a chain already marked stays so); empty and
// off-board points are passed over. Returns the number of stones marked.
int MarkSuggestedDead(GameState& g, CellPainter& cells, const PointList& points);

}  // namespace weiqi
