// The influence analysis behind the "分析" button and the count, and the territory squares
// drawn from its result.
#pragma once

#include "game/game_state.h"
#include "game/ports.h"
#include "scoring/scratch.h"

namespace weiqi {

// Numbers every chain (column-major scan), radiates every chain's influence from its
// liberties over the empty points and weights it by the edge weights into TerritoryEstimate.
// Dead marks play no part. The walks leave their marks, the chain numbers and the influence
// in `s`.
void AnalysePosition(GameState& g, ScoringScratch& s);

// The same with the dead marks honoured: chains whose first stone is marked are not
// radiated, and a liberty whose region (dead opposing stones included) touches no live
// opposing stone fills that whole region for the chain.
void EstimateTerritory(GameState& g, ScoringScratch& s);

// The square on the empty point (col, row) for its TerritoryEstimate v: black when v > 0,
// white otherwise; half the cell edge wide when |v| > 250, a quarter when |v| > 125, none
// below.
void ShowTerritory(const GameState& g, CellPainter& cells, int16 col, int16 row);

// Calls f(col, row) on every empty point, column 1..size outer, row 1..size inner.
template <class F>
void ForEachEmptyPoint(const GameState& g, F&& f) {
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row)
      if (g.Board(col, row) == kEmpty) f(col, row);
}

// The "分析" button: when squares are shown, clears the empty cells; otherwise analyses the
// position and draws its squares. Returns whether squares are shown now: the opposite.
bool ToggleAnalysis(GameState& g, ScoringScratch& s, CellPainter& cells, bool squaresShown);

}  // namespace weiqi
