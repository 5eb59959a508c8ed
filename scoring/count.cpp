#include "scoring/count.h"

#include "scoring/analysis.h"

namespace weiqi {

bool BeginCount(GameState& g, ScoringScratch& s, CellPainter& cells, bool squaresShown) {
  if (squaresShown) {
    ForEachEmptyPoint(g, [&](int16 col, int16 row) { cells.PaintEmptyCell(col, row); });
    return false;
  }
  s.GroupNumber.FillPoints(0);
  s.Influence.FillPoints(0);
  g.TerritoryEstimate.FillPoints(0);
  EstimateTerritory(g, s);
  ForEachEmptyPoint(g, [&](int16 col, int16 row) { ShowTerritory(g, cells, col, row); });
  return true;
}

CountTotals TallyCount(const GameState& g, bool byStones, int blackCaptures, int whiteCaptures) {
  CountTotals t{0, 0};
  auto toOwner = [&t](int16 estimate, int x) {
    if (estimate > 0)
      t.black += x;
    else if (estimate < 0)
      t.white += x;
  };
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) {
      const int16 board = g.Board(col, row);
      const int16 dead = g.DeadMark(col, row);
      if (dead == 0 && board == kBlack) {
        if (byStones) ++t.black;
      } else if (dead == 0 && board == kWhite) {
        if (byStones) ++t.white;
      } else if (board != kEmpty) {
        if (dead == 1) toOwner(g.TerritoryEstimate(col, row), byStones ? 1 : 2);
      } else {
        toOwner(g.TerritoryEstimate(col, row), 1);
      }
    }
  if (!byStones) {
    t.black += blackCaptures;
    t.white += whiteCaptures;
  }
  return t;
}

std::string CountMessage(const CountTotals& totals, bool byStones) {
  return Arg(
      byStones ? Tr("Count", "黑子：%1个\r\n白子：%2个") : Tr("Count", "黑子：%1目\r\n白子：%2目"),
      {std::to_string(totals.black), std::to_string(totals.white)});
}

}  // namespace weiqi
