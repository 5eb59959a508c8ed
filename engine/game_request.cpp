#include "engine/game_request.h"

#include <algorithm>
#include <cmath>

namespace weiqi {

EngineTime EngineTimeOf(const TimeControl& tc, const SideTime& t) {
  auto seconds = [](Millis ms) { return static_cast<int>(std::max<Millis>(ms, 0) / 1000); };
  EngineTime e;
  const bool byoYomi = tc.kind == TimeControl::Kind::ByoYomi;
  e.mainSeconds = seconds(tc.main);
  const bool overtimeToCome = byoYomi ? tc.periods > 0 : tc.stones > 0;
  if (overtimeToCome) {
    e.periodSeconds = seconds(tc.period);
    e.periodStones = byoYomi ? 1 : tc.stones;
  }
  Millis spendable = 0;
  if (!t.overtime) {
    e.leftSeconds = seconds(t.mainLeft);
    spendable = t.mainLeft + (overtimeToCome ? t.periodLeft : 0);
  } else {
    e.leftSeconds = seconds(t.periodLeft);
    e.stonesLeft = byoYomi ? 1 : t.stonesLeft;
    spendable = t.periodLeft;
  }
  // A tenth for the way back and the window, at least 300 ms, never under 100 ms in all.
  const Millis margin = std::max<Millis>(300, spendable / 10);
  e.moveLimitMs = static_cast<int>(std::clamp<Millis>(spendable - margin, 100, 24 * 3'600'000));
  return e;
}

EngineRequest::EngineRequest(const GameState& g, int level, std::int32_t request, int handicap,
                             const EngineTime* time, std::string engine)
    : engine_(std::move(engine)) {
  if (request == xb::kRequestMove) {
    start_ = g.StartBoard.cells;
    board_ = g.Board.cells;
    for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
      moves_.push_back(
          {BlackPlayed(g, k) ? kBlack : kWhite, g.MoveList.Col(k), g.MoveList.Row(k), 0});
  } else {
    // An empty board inside its ring.
    for (int row = 0; row < kTableSide; ++row)
      for (int col = 0; col < kTableSide; ++col)
        start_[static_cast<std::size_t>(col + kTableSide * row)] =
            OnBoard(g.Size, col, row) ? kEmpty : kEdge;
    board_ = start_;
  }
  side_ = xb::SideValue(request != xb::kRequestMove || g.BlackToMove);
  info_.size = sizeof info_;
  info_.request = request;
  info_.komiHalves = static_cast<std::int32_t>(std::lround(g.Komi * 2));
  info_.level = level;
  info_.rules = g.Rules == GameRules::Chinese    ? xb::kRulesChinese
                : g.Rules == GameRules::Japanese ? xb::kRulesJapanese
                                                 : xb::kRulesUnknown;
  info_.handicap = handicap;
  info_.start = start_.data();
  info_.moves = moves_.data();
  info_.moveCount = static_cast<std::int32_t>(moves_.size());
  info_.blackToMove = static_cast<std::int16_t>(side_);
  info_.timeMain = time ? time->mainSeconds : -1;
  if (time) {
    info_.timePeriod = time->periodSeconds;
    info_.timeStones = time->periodStones;
    info_.timeLeft = time->leftSeconds;
    info_.stonesLeft = time->stonesLeft;
    info_.moveLimitMs = time->moveLimitMs;
  }
  info_.engine = engine_.empty() ? nullptr : engine_.c_str();
  info_.boardSize = g.Size;
}

EngineReply CallEngine(const EngineExports& library, EngineRequest& request, std::int32_t& out1,
                       std::int32_t& out2, std::int16_t& value1, std::int16_t& value2) {
  EngineReply reply;
  if (xb::XbGameFunction* game = library.game) {
    xb::GameAnswer answer{};
    reply.result = game(&request.info(), &answer);
    reply.col = answer.col;
    reply.row = answer.row;
    for (int i = 0; i < answer.stoneCount && i < xb::kMaxHandicap; ++i)
      reply.stones.emplace_back(answer.stones[i].col, answer.stones[i].row);
  } else {
    xb::ArrayDescriptor descriptor{2, xb::kFeatures,   2,
                                   0, request.board(), {{xb::kTableSide, 0}, {xb::kTableSide, 0}}};
    xb::ArrayDescriptor* reference = &descriptor;
    reply.result = library.xb(request.side(), &reference, &out1, &out2, &value1, &value2);
    reply.col = out1;
    reply.row = out2;
  }
  // Asked on the same thread straight after, before another call can replace it.
  if (xb::XbReasonFunction* reason = library.reason;
      reason && reply.col == xb::kNoMove && reply.row == xb::kNoMove) {
    char text[1024];
    if (reason(text, sizeof text) > 0) reply.reason = text;
  }
  return reply;
}

}  // namespace weiqi
