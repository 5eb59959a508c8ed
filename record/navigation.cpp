#include "record/navigation.h"

#include <string>

#include "game/play.h"
#include "game/rules.h"
#include "game/texts.h"
#include "scoring/dead_marks.h"

namespace weiqi {
namespace {

void ShowMoveNumber(const GameState& g, Controls& controls) {
  controls.SetLabelText(Label::Label5, std::to_string(g.MoveNumber));
}

void EnableStepButtons(Controls& controls) {
  controls.SetEnabled(Button::Command7, true);
  controls.SetEnabled(Button::Command8, true);
}

// Entry k of `list` when it exists and names a playing point. Record files are checked when
// read, but a list is never trusted to index the board.
bool ListPoint(const MoveTable& list, int k, int16& col, int16& row) {
  if (k < 1 || k > list.Upper()) return false;
  col = list.Col(k);
  row = list.Row(k);
  return OnBoard(col, row);
}

// True when entry k of `list` exists and is a pass.
bool ListPass(const MoveTable& list, int k) {
  return k >= 1 && k <= list.Upper() && IsPass(list.Col(k), list.Row(k));
}


// Takes the newest-move look off move MoveNumber - 1 of `list` unless it was just captured.
void RedrawPreviousStone(GameState& g, CellPainter& cells, const MoveTable& list) {
  int16 pc = 0, pr = 0;
  if (g.MoveNumber < 2 || !ListPoint(list, g.MoveNumber - 1, pc, pr)) return;
  // Its own colour, which is the other side's unless a record played a move out of turn.
  if (g.Board(pc, pr) != kEmpty)
    RedrawStone(g, cells, ToFlag(g.Board(pc, pr) == kBlack), static_cast<int16>(g.MoveNumber - 1),
                pc, pr);
}

// A replayed or stepped pass: counted, ko ban and result cleared, the side turned over.
void ReplayedPass(GameState& g, Ui& ui, const MoveTable& list) {
  ++g.MoveNumber;
  g.KoBan.FillPoints(0);
  g.KoCaptured = kFalse;
  g.Result = {};
  RedrawPreviousStone(g, ui.cells, list);
  g.BlackToMove = Not(g.BlackToMove);
  ui.feedback.SetTurnPointer(g.BlackToMove);
}

// One pass of a replay: the next entry of `list`, silently. False when it did not advance,
// and then every further pass would read the same entry again to the same effect.
bool ReplayPass(GameState& g, Ui& ui, const MoveTable& list) {
  if (ListPass(list, g.MoveNumber + 1)) {
    ReplayedPass(g, ui, list);
    ShowMoveNumber(g, ui.controls);
    return true;
  }
  int16 col = 0, row = 0;
  if (!ListPoint(list, g.MoveNumber + 1, col, row)) return false;
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return false;
  int16 captured = 0;
  const bool stays = PutStone(g, ui, col, row, captured);
  if (stays) {
    RedrawPreviousStone(g, ui.cells, list);
    g.BlackToMove = Not(g.BlackToMove);
    ui.feedback.SetTurnPointer(g.BlackToMove);
  }
  ShowMoveNumber(g, ui.controls);
  return stays;
}

}  // namespace

void ResetToStartPosition(GameState& g, Ui& ui) {
  for (int16 col = 1; col <= kBoardSize; ++col)
    for (int16 row = 1; row <= kBoardSize; ++row) {
      ui.cells.PaintEmptyCell(col, row);
      const int16 v = g.StartBoard(col, row);
      g.Board(col, row) = v;
      if (v != kEmpty) ui.cells.PaintStone(ColourOnBoard(v), col, row);
    }
  g.BlackToMove = g.FirstToMove;
  ui.feedback.SetTurnPointer(g.BlackToMove);
  g.MoveNumber = 0;
  g.KoBan.FillPoints(0);
  g.Result = {};
  ui.controls.SetLabelText(Label::Label5, "0");
  ui.controls.SetLabelText(Label::Label7, "0");
  ui.controls.SetLabelText(Label::Label9, "0");
}

void ReplayFromStart(GameState& g, Ui& ui, const MoveTable& list, int16 count) {
  ResetToStartPosition(g, ui);
  // A stalled pass has already left the state the remaining ones would leave.
  for (int pass = 0; pass < count; ++pass)
    if (!ReplayPass(g, ui, list)) break;
  g.MoveList.Resize(g.MoveNumber);
  // Marks of the stones still standing stay, though the rebuild showed them unmarked.
  ClearMarksOnEmptyPoints(g);
}

bool ReviewGuard(const GameState& g, const Controls& controls) {
  return controls.IsEnabled(Button::Command7) ||
         (g.MoveNumber - 1 < g.BranchPosition && g.RecordLoaded);
}

void TakeBack(GameState& g, Ui& ui) {
  if (ReviewGuard(g, ui.controls)) {
    EnableStepButtons(ui.controls);
    return;
  }
  ReplayFromStart(g, ui, g.MoveList, static_cast<int16>(g.MoveNumber - 1));
  // Against the computer the person's own move goes too: taking back only the computer's
  // reply would have it play the same reply again.
  const bool blackPerson = ui.controls.PlayerChoice(true) == kPerson;
  const bool whitePerson = ui.controls.PlayerChoice(false) == kPerson;
  if (blackPerson == whitePerson) return;
  while (g.MoveNumber > 0 && !PersonToMove(g, ui.controls)) {
    const int16 before = g.MoveNumber;
    ReplayFromStart(g, ui, g.MoveList, static_cast<int16>(g.MoveNumber - 1));
    if (g.MoveNumber >= before) break;
  }
}

void StepBack(GameState& g, Ui& ui) {
  if (g.RecordPosition < 1) return;
  ReplayFromStart(g, ui, g.RecordList, static_cast<int16>(g.MoveNumber - 1));
  --g.RecordPosition;
}

void StepForward(GameState& g, Ui& ui) {
  if (g.RecordPosition + 1 > g.RecordLength) return;
  if (ListPass(g.RecordList, g.RecordPosition + 1)) {
    ++g.RecordPosition;
    g.MoveList.Resize(g.MoveNumber + 1);
    g.MoveList.Set(g.MoveNumber + 1, 0, 0);
    ReplayedPass(g, ui, g.MoveList);
    ShowMoveNumber(g, ui.controls);
    return;
  }
  int16 col = 0, row = 0;
  if (!ListPoint(g.RecordList, g.RecordPosition + 1, col, row)) return;
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return;
  ++g.RecordPosition;
  int16 captured = 0;
  if (PutStone(g, ui, col, row, captured)) {
    g.MoveList.Resize(g.MoveNumber);
    g.MoveList.Set(g.MoveNumber, col, row);
    RedrawPreviousStone(g, ui.cells, g.MoveList);
    ui.feedback.PlaySoundFile(captured > 0 ? "2.wav" : "1.wav");
    g.BlackToMove = Not(g.BlackToMove);
    ui.feedback.SetTurnPointer(g.BlackToMove);
  } else {
    --g.RecordPosition;
  }
  ShowMoveNumber(g, ui.controls);
}

void StepToRecordStart(GameState& g, Ui& ui) {
  if (g.RecordPosition < 1) return;
  // Each step back replays one move less than the one before it.
  ReplayFromStart(g, ui, g.RecordList, static_cast<int16>(g.MoveNumber - g.RecordPosition));
  g.RecordPosition = 0;
}

namespace {

// Keeps the last sound asked for instead of playing each.
class LastSound final : public Feedback {
 public:
  explicit LastSound(Feedback& inner) : inner_(inner) {}
  void PlaySoundFile(std::string_view fileName) override { last_ = fileName; }
  void SetTurnPointer(bool blackToMove) override { inner_.SetTurnPointer(blackToMove); }
  void Flush() {
    if (!last_.empty()) inner_.PlaySoundFile(last_);
  }

 private:
  Feedback& inner_;
  std::string last_;
};

}  // namespace

void StepToRecordEnd(GameState& g, Ui& ui) {
  LastSound sound(ui.feedback);
  Ui quiet{ui.cells, ui.controls, sound};
  for (int16 before = -1; g.RecordPosition != before;) {
    before = g.RecordPosition;
    StepForward(g, quiet);
  }
  sound.Flush();
}

void ReturnToRecord(GameState& g, Ui& ui) {
  if (ReviewGuard(g, ui.controls)) {
    EnableStepButtons(ui.controls);
    return;
  }
  if (!g.RecordLoaded) return;
  ReplayFromStart(g, ui, g.MoveList, g.BranchPosition);
  EnableStepButtons(ui.controls);
}

void NewGame(GameState& g, Ui& ui) {
  g.MoveNumber = 0;
  g.RecordLoaded = kFalse;
  ui.controls.SetEnabled(Button::Command7, false);
  ui.controls.SetEnabled(Button::Command8, false);
  for (Button b : {Button::Command4, Button::Command5, Button::Command6, Button::Command3,
                   Button::Command1, Button::Command2, Button::Command9, Button::Command12,
                   Button::Command15, Button::Command16})
    ui.controls.SetEnabled(b, true);
  ShowMoveNumber(g, ui.controls);
  ui.controls.SetLabelText(Label::Label7, "0");
  ui.controls.SetLabelText(Label::Label9, "0");
  ui.controls.SetCaption(Tr("Navigation", "围棋"));
  g.BlackToMove = kTrue;
  ui.feedback.SetTurnPointer(g.BlackToMove);
  for (int16 col = 1; col <= kBoardSize; ++col)
    for (int16 row = 1; row <= kBoardSize; ++row) {
      ui.cells.PaintEmptyCell(col, row);
      g.Board(col, row) = kEmpty;
    }
  g.KoBan.FillPoints(0);
  g.Result = {};
  g.ShowMoveNumbers = kFalse;
  for (int16 col = 1; col <= kBoardSize; ++col)
    for (int16 row = 1; row <= kBoardSize; ++row) {
      g.StartBoard(col, row) = g.Board(col, row);
      g.DeadMark(col, row) = 0;
    }
  g.FirstToMove = g.BlackToMove;
}

void ToggleMoveNumbers(GameState& g, Ui& ui) {
  g.ShowMoveNumbers = Not(g.ShowMoveNumbers);
  const GameResult result = g.Result;  // the same position again: its result stands
  ReplayFromStart(g, ui, g.MoveList, g.MoveNumber);
  g.Result = result;
}

}  // namespace weiqi
