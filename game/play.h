// Playing a stone: the click on a board cell, and the two ways a stone is written and drawn.
#pragma once

#include <string_view>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// Writes the stone of the side sideIsBlack gives and draws it as the newest move: with its
// red number when move numbers are shown, else with the newest-move mark.
void PlaceStone(GameState& g, CellPainter& cells, Flag sideIsBlack, int16 number, int16 col,
                int16 row);

// Writes the stone and draws it as an older move: with its number when numbers are shown.
void RedrawStone(GameState& g, CellPainter& cells, Flag sideIsBlack, int16 number, int16 col,
                 int16 row);

// True when the side to move is played by a person at the mouse.
bool PersonToMove(const GameState& g, const Controls& controls);

// The press of a mouse button on board cell `index` (1..361): button 1 plays the side to
// move there, others do nothing here (the window gives button 2 to ToggleDeadGroupAt in
// scoring/dead_marks.h). Nothing happens at all unless a person plays the side to move, nor
// once the game is over (GameOver).
void PlayMove(GameState& g, Ui& ui, int index, int button);

enum class MoveResult {
  Refused,  // occupied or banned by ko: nothing changed
  Suicide,  // lifted again: only the ko ban was cleared
  Played,
};

// The move of the side to move at (col, row), exactly as a click plays it: captures, capture
// totals, suicide test, MoveList, the previous stone's look, record branching, sound, turn,
// pointer and Label5. Precondition: (col, row) on the board.
MoveResult PlayStoneAt(GameState& g, Ui& ui, int16 col, int16 row);

// The stone of the side to move onto the empty, unbanned point (col, row), as every move and
// replayed move puts it: the move is counted, the ko ban cleared, the stone placed, its
// captures taken and added to the mover's total. True when the stone stays; a stone without
// liberty is lifted again and the count taken back. Sets `captured`.
bool PutStone(GameState& g, Ui& ui, int16 col, int16 row, int16& captured);

// True when PlayStoneAt would play the move; changes nothing.
bool IsLegalMove(const GameState& g, int16 col, int16 row);

// The number a label shows, read as a decimal number from its start ("12" -> 12, "" -> 0).
int LabelNumber(std::string_view text);

// Adds `captured` to the capture total of Black (Label7) or White (Label9).
void AddCaptures(Controls& controls, Flag black, int captured);

}  // namespace weiqi
