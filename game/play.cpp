#include "game/play.h"

#include <string>

#include "game/game_end.h"
#include "game/move.h"
#include "game/neighbours.h"
#include "game/rules.h"

namespace weiqi {

void PlaceStone(GameState& g, CellPainter& cells, bool sideIsBlack, int16 number, int16 col,
                int16 row) {
  g.Board(col, row) = sideIsBlack ? kBlack : kWhite;
  cells.PaintStone(ColourOf(sideIsBlack), col, row);
  if (g.ShowMoveNumbers)
    cells.DrawLastMoveNumber(ColourOf(sideIsBlack), number, col, row);
  else
    cells.MarkLastMove(ColourOf(sideIsBlack), col, row);
}

void RedrawStone(GameState& g, CellPainter& cells, bool sideIsBlack, int16 number, int16 col,
                 int16 row) {
  g.Board(col, row) = sideIsBlack ? kBlack : kWhite;
  cells.PaintStone(ColourOf(sideIsBlack), col, row);
  if (g.ShowMoveNumbers) cells.DrawMoveNumber(ColourOf(sideIsBlack), number, col, row);
}

bool PersonToMove(const GameState& g, const Controls& controls) {
  return (controls.PlayerChoice(true) == kPerson && g.BlackToMove) ||
         (controls.PlayerChoice(false) == kPerson && !g.BlackToMove);
}

void PlayMove(GameState& g, Ui& ui, int index, int button) {
  if (index < 1 || index > kBoardSize * kBoardSize) return;
  // Nobody plays on once the game has ended.
  if (button != 1 || GameOver(g) || !PersonToMove(g, ui.controls)) return;
  PlayStoneAt(g, ui, static_cast<int16>(ColOfIndex(index)), static_cast<int16>(RowOfIndex(index)));
}

MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row) {
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return MoveResult::Refused;
  MoveResult result = MoveResult::Suicide;
  const MoveChange change = PlayOnBoard(g, ui.cells, &ui.controls, col, row);
  if (change.stays) {
    result = MoveResult::Played;
    g.MoveList.Resize(g.MoveNumber);
    g.MoveList.Set(g.MoveNumber, col, row);
    RedrawPreviousStone(g, ui.cells, g.MoveList);
    if (g.RecordLoaded) {
      SetReviewing(g, ui.controls, false);
      g.BranchPosition = g.RecordPosition;
    }
    ui.feedback.PlaySoundFile(change.captured > 0 ? "2.wav" : "1.wav");
    TurnOver(g, ui.feedback);
  }
  ui.controls.SetLabelNumber(Label::Label5, g.MoveNumber);
  return result;
}

bool IsLegalMove(const GameState& g, int16 col, int16 row) {
  if (!OnBoard(col, row) || g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return false;
  // The point itself is empty, so it counts among the liberties of the chains next to it: an
  // opposing chain with it as its only liberty is captured, which frees a liberty for the
  // stone; an own chain with another one shares it.
  const int16 mover = g.BlackToMove ? kBlack : kWhite;
  return ForEachNeighbour(col, row, [&](int16 c, int16 r) {
           const int16 v = g.Board(c, r);
           if (v == kEmpty) return false;
           const int16 liberties = ChainLiberties(g, c, r, 2);
           return v == mover ? liberties < 2 : liberties != 1;
         }) == false;
}

void ShowStartPosition(GameState& g, CellPainter& cells) {
  for (int16 col = 1; col <= kBoardSize; ++col)
    for (int16 row = 1; row <= kBoardSize; ++row) {
      cells.PaintEmptyCell(col, row);
      const int16 v = g.StartBoard(col, row);
      g.Board(col, row) = v;
      if (v != kEmpty) cells.PaintStone(ColourOnBoard(v), col, row);
    }
}

void ShowCounters(const GameState& g, Controls& controls) {
  controls.SetLabelNumber(Label::Label5, g.MoveNumber);
  controls.SetLabelNumber(Label::Label7, g.CapturedByBlack);
  controls.SetLabelNumber(Label::Label9, g.CapturedByWhite);
}

void RedrawPreviousStone(GameState& g, CellPainter& cells, const MoveTable& list) {
  const int k = g.MoveNumber - 1;
  if (k < 1 || k > list.Upper()) return;
  const int16 pc = list.Col(k), pr = list.Row(k);
  // Its own colour, which is the other side's unless a record played a move out of turn.
  if (OnBoard(pc, pr) && g.Board(pc, pr) != kEmpty)
    RedrawStone(g, cells, g.Board(pc, pr) == kBlack, static_cast<int16>(k), pc, pr);
}

void TurnOver(GameState& g, Feedback& feedback) {
  g.BlackToMove = !g.BlackToMove;
  feedback.SetTurnPointer(g.BlackToMove);
}

void SetEngineRunning(GameState& g, Controls& controls, bool running) {
  g.EngineRunning = running;
  controls.SetEnabled(Button::Command1, !running);
}

void SetReviewing(GameState& g, Controls& controls, bool reviewing) {
  g.Reviewing = reviewing;
  controls.SetEnabled(Button::Command7, reviewing);
  controls.SetEnabled(Button::Command8, reviewing);
}

}  // namespace weiqi
