#include "scoring/analysis.h"

#include <cmath>
#include <cstdlib>

#include "game/start_up.h"
#include "scoring/region_fills.h"
#include "scoring/saturate.h"

namespace weiqi {
namespace {

void ClearResults(GameState& g, ScoringScratch& s) {
  s.GroupNumber.FillPoints(0);
  s.Influence.FillPoints(0);
  g.TerritoryEstimate.FillPoints(0);
}

void NumberChains(const GameState& g, ScoringScratch& s) {
  s.GroupCount = 0;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) {
      if (s.GroupNumber(col, row) != 0 || g.Board(col, row) == kEmpty) continue;
      const int16 k = ++s.GroupCount;
      NumberGroup(g, s, col, row, k);
      s.GroupSeed(k, 0) = col;
      s.GroupSeed(k, 1) = row;
    }
}

void WeightInfluence(GameState& g, const ScoringScratch& s) {
  const BoardTable<float>& weights = EdgeWeights(g.Size);
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col) {
      // The product is taken in float, as the weights are stored.
      const float product = static_cast<float>(s.Influence(col, row)) * weights(col, row);
      g.TerritoryEstimate(col, row) = RoundToInt16(product);
    }
}

}  // namespace

void AnalysePosition(GameState& g, ScoringScratch& s) {
  ClearResults(g, s);
  NumberChains(g, s);
  for (int k = 1; k <= s.GroupCount; ++k) RadiateGroup(g, s, s.GroupSeed(k, 0), s.GroupSeed(k, 1));
  WeightInfluence(g, s);
}

void EstimateTerritory(GameState& g, ScoringScratch& s) {
  ClearResults(g, s);
  NumberChains(g, s);
  for (int k = 1; k <= s.GroupCount; ++k) {
    const int16 col = s.GroupSeed(k, 0), row = s.GroupSeed(k, 1);
    if (g.DeadMark(col, row) == 0) RadiateGroupWithTerritory(g, s, col, row);
  }
  WeightInfluence(g, s);
}

void ShowTerritory(const GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int v = g.TerritoryEstimate(col, row);
  const double m = std::floor((kCellSize + 1) / 2.0);
  const double h = m;
  const Rgb colour = v > 0 ? kRgbBlack : kRgbWhite;
  double half = 0;
  if (std::abs(v) > 250)
    half = h / 2;
  else if (std::abs(v) > 125)
    half = h / 4;
  else
    return;
  cells.FillCellSquare(col, row, static_cast<float>(m - half), static_cast<float>(m + half),
                       colour);
}

bool ToggleAnalysis(GameState& g, ScoringScratch& s, CellPainter& cells, bool squaresShown) {
  if (squaresShown) {
    ForEachEmptyPoint(g, [&](int16 col, int16 row) { cells.PaintEmptyCell(col, row); });
    return false;
  }
  ClearResults(g, s);
  AnalysePosition(g, s);
  ForEachEmptyPoint(g, [&](int16 col, int16 row) { ShowTerritory(g, cells, col, row); });
  return true;
}

}  // namespace weiqi
