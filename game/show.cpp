#include "game/show.h"

#include "game/game_end.h"

namespace weiqi {

void ShowCell(const GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int16 v = g.Board(col, row);
  // A stone's picture covers the whole cell: the board under it needs no painting.
  if (v == kEmpty) {
    cells.PaintEmptyCell(col, row);
    return;
  }
  const Colour stone = ColourOnBoard(v);
  cells.PaintStone(stone, col, row);
  const int16 number = g.PlacedBy(col, row);
  if (number == 0) return;  // a stone of the start position carries nothing
  if (col + kTableSide * row == g.NewestStone) {
    if (g.ShowMoveNumbers)
      cells.DrawLastMoveNumber(stone, number, col, row);
    else
      cells.MarkLastMove(stone, col, row);
  } else if (g.ShowMoveNumbers) {
    cells.DrawMoveNumber(stone, number, col, row);
  }
}

void ShowChangedCells(GameState& g, CellPainter& cells) {
  if (g.Changed.empty()) return;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row)
      if (g.Changed.Has(col + kTableSide * row)) ShowCell(g, cells, col, row);
  g.Changed.Clear();
}

void ShowChanges(GameState& g, Ui& ui) {
  ShowChangedCells(g, ui.cells);
  ui.feedback.SetTurnPointer(g.BlackToMove);
  ShowCounters(g, ui.controls);
}

void ShowCounters(const GameState& g, Controls& controls) {
  controls.SetLabelNumber(Label::Label5, g.MoveNumber);
  controls.SetLabelNumber(Label::Label7, g.CapturedByBlack);
  controls.SetLabelNumber(Label::Label9, g.CapturedByWhite);
}

void PlayMove(GameState& g, Ui& ui, int index, int button) {
  if (index < 1 || index > PointCount(g.Size)) return;
  // Nobody plays on once the game has ended.
  if (button != 1 || GameOver(g) || !PersonToMove(g)) return;
  PlayStoneAt(g, ui, static_cast<int16>(ColOfIndex(g.Size, index)),
              static_cast<int16>(RowOfIndex(g.Size, index)));
}

MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row) {
  MoveChange change;
  const MoveResult result = PlayStoneAt(g, col, row, &change);
  if (result == MoveResult::Refused) return result;
  if (result == MoveResult::Played) {
    if (g.RecordLoaded) SetReviewing(g, ui.controls, false);
    ui.feedback.PlaySoundFile(change.captured > 0 ? "2.wav" : "1.wav");
  }
  ShowChanges(g, ui);
  return result;
}

void PassMove(GameState& g, Ui& ui) {
  PassMove(g);
  if (g.RecordLoaded) SetReviewing(g, ui.controls, false);
  ShowChanges(g, ui);
}

void ShowStartPosition(GameState& g, CellPainter& cells) {
  SetStartPosition(g);
  ShowChangedCells(g, cells);
}

void SetEngineRunning(GameState& g, Controls& controls, bool running) {
  g.EngineRunning = running;
  controls.SetEnabled(Button::Command1, !running);
}

void SetReviewing(GameState& g, Controls& controls, bool reviewing) {
  g.Reviewing = reviewing;
  ShowReview(g, controls);
}

void ShowReview(const GameState& g, Controls& controls) {
  controls.SetEnabled(Button::Command7, g.Reviewing);
  controls.SetEnabled(Button::Command8, g.Reviewing);
}

}  // namespace weiqi
