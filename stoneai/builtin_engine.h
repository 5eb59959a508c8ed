// The engine the library plays with when no GTP engine is installed: legal moves only; it
// takes the biggest capture, else saves its biggest chain in atari, else plays the point that
// raises its share of the influence analysis most. It never fills its own one-point eyes and
// never puts its own stones into atari unless that captures; it passes when no move gains.
#pragma once

#include <bitset>
#include <optional>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "scoring/region_fills.h"
#include "stoneai/gtp.h"

namespace weiqi::stoneai {

// True when p is empty and every neighbour on the board holds a stone of `colour`.
bool IsOwnEye(const GameState& g, Point p, int16 colour);

// The influence analysis of positions one move away from a base position. The analysis is a
// sum of spreads, one from each liberty of each stone, and a spread depends only on the points
// it reads: within a position each liberty is walked once, and a spread whose points the move
// left alone is taken from the base position instead of walked again.
class CandidateAnalysis {
 public:
  // Precondition: base from FreshState() with the position's Board.
  explicit CandidateAnalysis(const GameState& base);

  // What AnalysePosition leaves in TerritoryEstimate for `position`, computed in the same
  // order, so with the same 16-bit saturation. Precondition: `position` differs from the
  // base only on its playing points.
  BoardTable<int16> Estimate(const GameState& position);

 private:
  struct Field {
    std::vector<std::pair<int16, int16>> values;  // table index and rounded influence
    std::bitset<kTableCells> reached;             // the points the walk took from its queue
  };
  Field Walk(int index);
  static bool Unchanged(const Field& f, const std::vector<int>& changed);

  GameState base_;
  GameState scratch_;     // the position being estimated, for the walks to read
  ScoringScratch walks_;  // their marks and queue
  std::vector<std::optional<Field>> baseFields_;
  std::vector<SpreadStep> steps_;
};

// The move for the side to move; nothing for a pass. Precondition: g from FreshState() with
// Board, KoBan and BlackToMove of the position.
std::optional<Point> ChooseBuiltinMove(const GameState& g);

}  // namespace weiqi::stoneai
