#include "scoring/analysis.h"

#include <cmath>
#include <cstdlib>

#include "scoring/region_fills.h"
#include "scoring/saturate.h"

namespace weiqi {
namespace {

void ClearResults(GameState& g) {
  g.GroupNumber.FillPoints(0);
  g.Influence.FillPoints(0);
  g.TerritoryEstimate.FillPoints(0);
}

void NumberChains(GameState& g) {
  g.GroupCount = 0;
  for (int16 col = 1; col <= kBoardSize; ++col)
    for (int16 row = 1; row <= kBoardSize; ++row) {
      if (g.GroupNumber(col, row) != 0 || g.Board(col, row) == kEmpty) continue;
      const int16 k = ++g.GroupCount;
      NumberGroup(g, col, row, k);
      g.GroupSeed(k, 0) = col;
      g.GroupSeed(k, 1) = row;
    }
}

void WeightInfluence(GameState& g) {
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) {
      // The product is taken in float, as the weights are stored.
      const float product = static_cast<float>(g.Influence(col, row)) * g.EdgeWeight(col, row);
      g.TerritoryEstimate(col, row) = RoundToInt16(product);
    }
}

}  // namespace

void AnalysePosition(GameState& g) {
  ClearResults(g);
  NumberChains(g);
  for (int k = 1; k <= g.GroupCount; ++k) RadiateGroup(g, g.GroupSeed(k, 0), g.GroupSeed(k, 1));
  WeightInfluence(g);
}

void EstimateTerritory(GameState& g) {
  ClearResults(g);
  NumberChains(g);
  for (int k = 1; k <= g.GroupCount; ++k) {
    const int16 col = g.GroupSeed(k, 0), row = g.GroupSeed(k, 1);
    if (g.DeadMark(col, row) == 0) RadiateGroupWithTerritory(g, col, row);
  }
  WeightInfluence(g);
}

void ShowTerritory(const GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int v = g.TerritoryEstimate(col, row);
  const double m = std::floor((g.CellSize + 1) / 2.0);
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

void ToggleAnalysis(GameState& g, CellPainter& cells) {
  const Flag was = g.OverlayShown;
  g.OverlayShown = Not(was);
  if (was) {
    ForEachEmptyPoint(g, [&](int16 col, int16 row) { cells.PaintEmptyCell(col, row); });
    return;
  }
  ClearResults(g);
  AnalysePosition(g);
  ForEachEmptyPoint(g, [&](int16 col, int16 row) { ShowTerritory(g, cells, col, row); });
}

}  // namespace weiqi
