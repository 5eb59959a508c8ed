#include "record/navigation.h"

#include <string>

#include "game/move.h"
#include "game/play.h"
#include "game/rules.h"
#include "game/show.h"
#include "game/texts.h"
#include "scoring/dead_marks.h"

namespace weiqi {
namespace {

// Entry k of `list` when it exists and names a playing point. Record files are checked when
// read, but a list is never trusted to index the board.
bool ListPoint(const GameState& g, const MoveTable& list, int k, int16& col, int16& row) {
  if (k < 1 || k > list.Upper()) return false;
  col = list.Col(k);
  row = list.Row(k);
  return OnBoard(g.Size, col, row);
}

// True when entry k of `list` exists and is a pass.
bool ListPass(const MoveTable& list, int k) {
  return k >= 1 && k <= list.Upper() && IsPass(list.Col(k), list.Row(k));
}

// A replayed or stepped pass: counted, ko ban and result cleared, the side turned over.
void ReplayedPass(GameState& g) {
  BeginMove(g);
  RecordPass(g);
  TurnOver(g);
}

// One pass of a replay: the next entry of `list`, silently. False when it did not advance,
// and then every further pass would read the same entry again to the same effect.
bool ReplayPass(GameState& g, const MoveTable& list) {
  if (ListPass(list, g.MoveNumber + 1)) {
    ReplayedPass(g);
    return true;
  }
  int16 col = 0, row = 0;
  if (!ListPoint(g, list, g.MoveNumber + 1, col, row)) return false;
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return false;
  const bool stays = PlayOnBoard(g, col, row).stays;
  if (stays) TurnOver(g);
  return stays;
}

// The cells as a rebuild leaves them, each painted once: the stones without dead or territory
// marks, the newest move with its mark or red number, the others with their numbers when
// numbers are shown; then the pointer and the counters.
void ShowPosition(GameState& g, Ui& ui) {
  g.Changed.AddAll();
  ShowChanges(g, ui);
}

// One move back, leaving the game as ReplayFromStart(list, MoveNumber - 1) would: undone in
// place when the history allows (true: the cells are still to be shown), else replayed.
bool UndoOrReplay(GameState& g, Ui& ui, const MoveTable& list) {
  if (HistoryMatches(g, list) && UndoMove(g)) {
    g.MoveList.Resize(g.MoveNumber);
    ClearMarksOnEmptyPoints(g);
    return true;
  }
  ReplayFromStart(g, ui, list, static_cast<int16>(g.MoveNumber - 1));
  return false;
}

}  // namespace

void ResetToStartPosition(GameState& g) {
  SetStartPosition(g);
  g.BlackToMove = g.FirstToMove;
  g.MoveNumber = 0;
  g.BlackMoved.clear();
  g.KoBan.FillPoints(0);
  g.Result = {};
  g.CapturedByBlack = g.CapturedByWhite = 0;
}

void ResetToStartPosition(GameState& g, Ui& ui) {
  ResetToStartPosition(g);
  ShowChanges(g, ui);
}

void ReplayFromStart(GameState& g, const MoveTable& list, int16 count) {
  ResetToStartPosition(g);
  ReplayOnward(g, list, count);
}

void ReplayFromStart(GameState& g, Ui& ui, const MoveTable& list, int16 count) {
  ReplayFromStart(g, list, count);
  ShowChanges(g, ui);
}

void ReplayOnward(GameState& g, const MoveTable& list, int16 count) {
  // A stalled pass has already left the state the remaining ones would leave.
  while (g.MoveNumber < count)
    if (!ReplayPass(g, list)) break;
  g.MoveList.Resize(g.MoveNumber);
  // Marks of the stones still standing stay, though the rebuild showed them unmarked.
  ClearMarksOnEmptyPoints(g);
}

void ReplayOnward(GameState& g, Ui& ui, const MoveTable& list, int16 count) {
  ReplayOnward(g, list, count);
  ShowChanges(g, ui);
}

bool ReviewGuard(const GameState& g) {
  return g.Reviewing || (g.MoveNumber - 1 < g.BranchPosition && g.RecordLoaded);
}

void TakeBack(GameState& g, Ui& ui) {
  if (ReviewGuard(g)) {
    SetReviewing(g, ui.controls, true);
    return;
  }
  bool unshown = UndoOrReplay(g, ui, g.MoveList);
  // Against the computer the person's own move goes too: taking back only the computer's
  // reply would have it play the same reply again.
  const bool blackPerson = PlayerOf(g, true) == Player::Person;
  const bool whitePerson = PlayerOf(g, false) == Player::Person;
  if (blackPerson != whitePerson)
    while (g.MoveNumber > 0 && !PersonToMove(g)) {
      const int16 before = g.MoveNumber;
      unshown = UndoOrReplay(g, ui, g.MoveList);
      if (g.MoveNumber >= before) break;
    }
  if (unshown) ShowPosition(g, ui);
}

void StepBack(GameState& g, Ui& ui) {
  if (g.RecordPosition < 1) return;
  if (UndoOrReplay(g, ui, g.RecordList)) ShowPosition(g, ui);
  --g.RecordPosition;
}

bool StepForward(GameState& g, MoveChange* change) {
  if (g.RecordPosition + 1 > g.RecordLength) return false;
  if (ListPass(g.RecordList, g.RecordPosition + 1)) {
    ++g.RecordPosition;
    g.MoveList.Resize(g.MoveNumber + 1);
    g.MoveList.Set(g.MoveNumber + 1, 0, 0);
    ReplayedPass(g);
    return true;
  }
  int16 col = 0, row = 0;
  if (!ListPoint(g, g.RecordList, g.RecordPosition + 1, col, row)) return false;
  if (g.Board(col, row) != kEmpty || g.KoBan(col, row) == 1) return false;
  const MoveChange done = PlayOnBoard(g, col, row);
  if (change) *change = done;
  if (!done.stays) return false;
  ++g.RecordPosition;
  g.MoveList.Resize(g.MoveNumber);
  g.MoveList.Set(g.MoveNumber, col, row);
  TurnOver(g);
  return true;
}

void StepForward(GameState& g, Ui& ui) {
  MoveChange change;
  const int16 before = g.RecordPosition;
  const bool stepped = StepForward(g, &change);
  if (stepped && change.stays) ui.feedback.PlaySoundFile(change.captured > 0 ? "2.wav" : "1.wav");
  // A move that could not be played at all showed nothing; a stone lifted again shows its
  // point as it is.
  if (stepped || g.RecordPosition != before || !g.Changed.empty()) ShowChanges(g, ui);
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
  if (ReviewGuard(g)) {
    SetReviewing(g, ui.controls, true);
    return;
  }
  if (!g.RecordLoaded) return;
  ReplayFromStart(g, ui, g.MoveList, g.BranchPosition);
  SetReviewing(g, ui.controls, true);
}

void NewGame(GameState& g, Ui& ui) {
  g.MoveNumber = 0;
  g.BlackMoved.clear();
  g.RecordLoaded = false;
  SetReviewing(g, ui.controls, false);
  g.EngineRunning = false;  // "开始" enabled below: the loop ends at its next look
  for (Button b : {Button::Command4, Button::Command5, Button::Command6, Button::Command3,
                   Button::Command1, Button::Command2, Button::Command9, Button::Command12,
                   Button::Command15, Button::Command16})
    ui.controls.SetEnabled(b, true);
  g.CapturedByBlack = g.CapturedByWhite = 0;
  ShowCounters(g, ui.controls);
  ui.controls.SetCaption(Tr("Navigation", "围棋"));
  g.BlackToMove = true;
  ui.feedback.SetTurnPointer(g.BlackToMove);
  g.KoBan.FillPoints(0);
  g.Result = {};
  g.ShowMoveNumbers = false;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) {
      g.StartBoard(col, row) = kEmpty;
      g.DeadMark(col, row) = 0;
    }
  SetStartPosition(g);
  ShowChangedCells(g, ui.cells);
  g.FirstToMove = g.BlackToMove;
}

void ToggleMoveNumbers(GameState& g, Ui& ui) {
  g.ShowMoveNumbers = !g.ShowMoveNumbers;
  const GameResult result = g.Result;  // the same position again: its result stands
  ReplayFromStart(g, ui, g.MoveList, g.MoveNumber);
  g.Result = result;
}

}  // namespace weiqi
