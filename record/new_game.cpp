#include "record/new_game.h"

namespace weiqi {

void PlaceHandicapStones(GameState& g, Ui& ui, const std::vector<std::pair<int16, int16>>& points) {
  if (points.empty()) return;
  for (const auto& [col, row] : points) {
    g.Board(col, row) = kBlack;
    g.StartBoard(col, row) = kBlack;
    ui.cells.PaintStone(Colour::Black, col, row);
  }
  g.BlackToMove = false;
  g.FirstToMove = false;
  ui.feedback.SetTurnPointer(false);
}

int HandicapOf(const GameState& g) {
  if (g.FirstToMove) return 0;
  int black = 0;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col) {
      if (g.StartBoard(col, row) == kWhite) return 0;
      if (g.StartBoard(col, row) == kBlack) ++black;
    }
  return black >= 2 ? black : 0;
}

}  // namespace weiqi
