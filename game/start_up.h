// The start-up values of GameState that belong to the game itself; the whole start-up, with
// the edge weights, is SetStartUpValues in scoring/start_up.h.
#pragma once

#include "game/game_state.h"

namespace weiqi {

inline constexpr int16 kCellSize = 510;       // edge of a board cell in window units
inline constexpr float kDefaultKomi = 7.5f;   // komi when neither record nor settings give one
inline constexpr float kJapaneseKomi = 6.5f;  // the usual komi of territory counting

// Gives a fresh GameState the first of its start-up values in their order: Black to move,
// FirstToMove, SaveSerial 1, MoveNumber 0, the komi and the border ring.
void SetGameStartUpValues(GameState& g);

// Makes the board `size` lines a side (ValidBoardSize): Size, and kEdge on every position of
// Board outside (1..size, 1..size), so that walks stop at the board's own edge, with nothing
// of the other tables left there; the points inside keep their values (those that were edge
// become empty).
void SetBoardSize(GameState& g, int size);

}  // namespace weiqi
