// The dead stones suggested before a count: the engine library is asked which stones its GTP
// engine (GNU Go by default) holds dead, and they get the usual dead marks.
#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

using PointList = std::vector<std::pair<int16, int16>>;  // (col, row), 1..19

// What the engine holds at the end of a game: the dead stones, the stones in seki, the dame.
struct EngineStatuses {
  PointList dead, seki, dame;
  bool operator==(const EngineStatuses&) const = default;
};

// Asked on a worker thread, one question at a time, with a copy of the game.
class DeadStoneAdvisor {
 public:
  virtual ~DeadStoneAdvisor() = default;
  // The dead stones on the board, with the game's komi; nothing when no engine is there to
  // tell.
  virtual std::optional<PointList> DeadStones(const GameState& g) = 0;
  // The same with the seki and the dame beside them, where the engine tells them; by default
  // the dead stones alone.
  virtual std::optional<EngineStatuses> Statuses(const GameState& g) {
    auto dead = DeadStones(g);
    if (!dead) return std::nullopt;
    return EngineStatuses{std::move(*dead), {}, {}};
  }
  // From any thread: the question out, if any, is given up as soon as the engine can; its
  // answer is nothing.
  virtual void Cancel() {}
};

// Through the engine library at `libraryPath` (its `xb_status`, else `xb_dead`), whose engine
// process for these questions stays for the next one. An engine without an answer within `limit` is
// stopped and the answer is nothing; so is it from a library without that export.
std::unique_ptr<DeadStoneAdvisor> MakeGtpDeadStoneAdvisor(QString libraryPath,
                                                          std::chrono::milliseconds limit);

// True when no stone on the board carries a dead mark.
bool NoDeadMarks(const GameState& g);

// Marks the chain of every listed stone dead (a chain already marked stays so); empty and
// off-board points are passed over. Returns the number of stones marked.
int MarkSuggestedDead(GameState& g, CellPainter& cells, const PointList& points);

}  // namespace weiqi
