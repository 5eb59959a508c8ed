// The game handed to an engine, built one way for the window and for weiqi-tool (its moves,
// hints, estimates and reviews): the start position, the moves from MoveList in the order and
// by the colours they were played (or, where they do not lead to the board, as stones set up
// after the first move make it, the board itself without its moves), the komi and the
// strength, through `xb_game` where the library has it, else the bare board through `xb`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_library.h"
#include "engine/xb_abi.h"
#include "game/clock.h"
#include "game/game_state.h"

namespace weiqi {

// The side to move's clock as the engine is told it.
struct EngineTime {
  int mainSeconds = 0, periodSeconds = 0, periodStones = 0;  // time_settings
  int leftSeconds = 0, stonesLeft = 0;                       // time_left
  int moveLimitMs = 0;                                       // the answer is due within this
  bool operator==(const EngineTime&) const = default;
};

// The engine's view of `t`, the side to move's clock under `tc`. Japanese byo-yomi is told as
// GTP can say it, one stone a period. The answer is due before the side would lose its
// period (in main time: its main time and one period), less a margin for the move's way back.
EngineTime EngineTimeOf(const TimeControl& tc, const SideTime& t);

// Owns what its GameInfo points at; neither copied nor moved, so the pointers stay good.
class EngineRequest {
 public:
  // The game of `g` up to MoveNumber with the side to move; `level` 1..10, or 0 for the
  // engine's own. For xb::kRequestHandicap, `handicap` stones on an empty board.
  // `time`, when given, is the side to move's clock.
  // `engine`, when not empty, is the command line of the engine to ask instead of the
  // settings' one.
  EngineRequest(const GameState& g, int level, std::int32_t request = xb::kRequestMove,
                int handicap = 0, const EngineTime* time = nullptr, std::string engine = {});
  EngineRequest(const EngineRequest&) = delete;
  EngineRequest& operator=(const EngineRequest&) = delete;

  const xb::GameInfo& info() const { return info_; }
  std::int16_t* board() { return board_.data(); }
  std::int32_t side() const { return side_; }

 private:
  std::array<std::int16_t, xb::kTableCells> start_{};
  std::array<std::int16_t, xb::kTableCells> board_{};  // for `xb`, which may write into it
  std::vector<xb::GameMove> moves_;
  std::string engine_;
  xb::GameInfo info_{};
  std::int32_t side_ = 0;
};

// What the library answered.
struct EngineReply {
  std::int32_t result = xb::kResultNoMove;
  std::int32_t col = xb::kNoMove, row = xb::kNoMove;  // a point, (0, 0) a pass
  std::vector<std::pair<int16, int16>> stones;        // a handicap placement
  std::string reason;                                 // why there was no move, when told
};

// One call into the library, on whatever thread the caller runs it. The out-values and the
// engine values are those `xb` takes, kept by the caller between calls; `xb_game` leaves them.
// Precondition: library.xb is set.
EngineReply CallEngine(const EngineExports& library, EngineRequest& request, std::int32_t& out1,
                       std::int32_t& out2, std::int16_t& value1, std::int16_t& value2);

}  // namespace weiqi
