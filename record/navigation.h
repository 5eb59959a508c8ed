// Moving through a game: take-back, the record steps, return to the record, a new game and
// the move-number switch. A step back leaves the game exactly as resetting the board to
// StartBoard and playing the first moves of the move list again through the stone operations
// a click uses would (captures, ko bans, turn, capture totals as they were played), and shows
// the cells as that rebuild would leave them; it undoes the one move in place from the game's
// history (game/move.h) whenever that history holds, so it costs the same at any length, and
// replays only when the board was set by other means.
#pragma once

#include "game/game_state.h"
#include "game/move.h"
#include "game/ports.h"

namespace weiqi {

// Copies StartBoard into Board, gives the turn to FirstToMove, sets MoveNumber and the
// capture totals to 0 and clears KoBan: the first half of a rebuild, also the set-up of a
// loaded record. With `ui`, shown.
void ResetToStartPosition(GameState& g);
void ResetToStartPosition(GameState& g, Ui& ui);

// Rebuilds the position from StartBoard with up to `count` passes over `list` (g.MoveList or
// g.RecordList; count <= 0 means none), silently. The first entry that cannot be played
// stalls the rest; an entry missing from `list` or off the board ends the replay. Afterwards
// MoveList holds entries 0..MoveNumber. With `ui`, the cells and counters are shown as the
// rebuild leaves them.
void ReplayFromStart(GameState& g, const MoveTable& list, int16 count);
void ReplayFromStart(GameState& g, Ui& ui, const MoveTable& list, int16 count);

// Goes on from the position on the board with entries MoveNumber + 1 to `count` of `list` as
// ReplayFromStart goes on after its reset.
void ReplayOnward(GameState& g, const MoveTable& list, int16 count);
void ReplayOnward(GameState& g, Ui& ui, const MoveTable& list, int16 count);

// True when "悔棋" and "回归棋谱" should only switch review back on: the record is reviewed,
// or a loaded record's branch point has been reached again.
bool ReviewGuard(const GameState& g);

// "悔棋": takes back the newest move. When one side is the computer and the other a person,
// moves go back until the person is to move (or none are left). A rebuild here knows only the
// start and the moves: on a record line that sets stones up, TakeBackOnLine keeps them.
void TakeBack(GameState& g, Ui& ui);

// "上一步": one record move back; nothing at record position 0.
void StepBack(GameState& g, Ui& ui);

// "下一步": plays the next record move as a click would, with sound; nothing at the end of
// the record or when that move cannot be played. Without `ui`, true when the record position
// went on, and `change` receives what its stone did (nothing for a pass).
bool StepForward(GameState& g, MoveChange* change = nullptr);
void StepForward(GameState& g, Ui& ui);

// Home: back to the start of the loaded record, as "上一步" pressed until it does nothing,
// in one rebuild.
void StepToRecordStart(GameState& g, Ui& ui);

// End: "下一步" until it does nothing; the sound of the last step only.
void StepToRecordEnd(GameState& g, Ui& ui);

// "回归棋谱": drops the own moves played after leaving the loaded record and reviews it again.
void ReturnToRecord(GameState& g, Ui& ui);

// "重新开始": an empty board with Black to move, move numbers off, no record, the game buttons
// enabled again and the caption "围棋". The strip right of the board is the window's to erase.
void NewGame(GameState& g, Ui& ui);

// "显示步数": move numbers on or off, redrawing every stone of the game in the new style.
void ToggleMoveNumbers(GameState& g, Ui& ui);

}  // namespace weiqi
