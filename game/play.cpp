#include "game/play.h"

#include <string>

#include "game/game_end.h"
#include "game/rules.h"

namespace weiqi {

void PlaceStone(GameState& g, CellPainter& cells, Flag sideIsBlack, int16 number, int16 col,
                int16 row) {
  g.Board(col, row) = sideIsBlack ? kBlack : kWhite;
  cells.PaintStone(ColourOf(sideIsBlack), col, row);
  if (g.ShowMoveNumbers)
    cells.DrawLastMoveNumber(ColourOf(sideIsBlack), number, col, row);
  else
    cells.MarkLastMove(ColourOf(sideIsBlack), col, row);
}

void RedrawStone(GameState& g, CellPainter& cells, Flag sideIsBlack, int16 number, int16 col,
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

bool PutStone(GameState& g, Ui& ui, int16 col, int16 row, int16& captured) {
  ++g.MoveNumber;
  g.KoBan.FillPoints(0);
  g.KoCaptured = kFalse;
  g.Result = {};
  PlaceStone(g, ui.cells, g.BlackToMove, g.MoveNumber, col, row);
  captured = CaptureNeighbours(g, ui.cells, g.BlackToMove, col, row);
  AddCaptures(ui.controls, g.BlackToMove, captured);
  if (ChainLiberties(g, col, row, 1) != 0) return true;
  LiftStone(g, ui.cells, col, row);
  --g.MoveNumber;
  return false;
}

MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row) {
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return MoveResult::Refused;
  int16 captured = 0;
  MoveResult result = MoveResult::Suicide;
  if (PutStone(g, ui, col, row, captured)) {
    result = MoveResult::Played;
    g.MoveList.Resize(g.MoveNumber);
    g.MoveList.Set(g.MoveNumber, col, row);
    if (g.MoveNumber >= 2) {
      const int16 pc = g.MoveList.Col(g.MoveNumber - 1);
      const int16 pr = g.MoveList.Row(g.MoveNumber - 1);
      if (OnBoard(pc, pr) && g.Board(pc, pr) != kEmpty)
        RedrawStone(g, ui.cells, Not(g.BlackToMove), static_cast<int16>(g.MoveNumber - 1), pc,
                    pr);
    }
    if (g.RecordLoaded) {
      ui.controls.SetEnabled(Button::Command7, false);
      ui.controls.SetEnabled(Button::Command8, false);
      g.BranchPosition = g.RecordPosition;
    }
    ui.feedback.PlaySoundFile(captured > 0 ? "2.wav" : "1.wav");
    g.BlackToMove = Not(g.BlackToMove);
    ui.feedback.SetTurnPointer(g.BlackToMove);
  }
  ui.controls.SetLabelText(Label::Label5, std::to_string(g.MoveNumber));
  return result;
}

bool IsLegalMove(const GameState& g, int16 col, int16 row) {
  if (!OnBoard(col, row) || g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return false;
  GameState scratch = g;
  NullCellPainter none;
  scratch.Board(col, row) = g.BlackToMove ? kBlack : kWhite;
  CaptureNeighbours(scratch, none, g.BlackToMove, col, row);
  return ChainLiberties(scratch, col, row, 1) != 0;
}

int LabelNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1'000'000'000) break;  // a label never holds such a number; stop growing
  }
  return static_cast<int>(negative ? -value : value);
}

void AddCaptures(Controls& controls, Flag black, int captured) {
  const Label label = black ? Label::Label7 : Label::Label9;
  controls.SetLabelText(label, std::to_string(LabelNumber(controls.LabelText(label)) + captured));
}

}  // namespace weiqi
