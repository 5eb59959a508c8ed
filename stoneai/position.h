// Positions inside the engine library, kept with the board's own rules so that every move
// the library believes legal is one the board accepts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_state.h"
#include "stoneai/gtp.h"

namespace weiqi::stoneai {

// An empty position ready for the rules and the analysis: start-up's values, the ring set,
// Black to move.
GameState FreshState();

// Copies the 441 values of a board table (column fastest) into g.Board at the size its ring
// gives (xb::BoardSizeOfTable); everything off that board is set to the edge whatever it
// holds. False when a playing point holds anything but 0, 1 or 2.
bool LoadBoard(GameState& g, const std::int16_t* cells);

// Plays a stone of the given side at p exactly as the board does (captures, the ko ban,
// suicide refused) and hands the turn to the other side; false and nothing changed when the
// move is not legal there.
bool PlaySide(GameState& g, bool black, Point p);

// The one move of the given side that turns the position `before` into the board `after`
// (captures included); nothing when no single move does.
std::optional<Point> SingleMoveBetween(const GameState& before, const BoardTable<int16>& after,
                                       bool black);

// A point where the side to move would take back a ko: its stone there would capture the single
// stone `capturer`, which could itself just have captured a stone on `point`. Whether it did is
// not in a bare position, so a caller that does not know the last move treats `point` as
// banned: a legal retake is passed over rather than a banned one played.
struct PossibleKo {
  Point point, capturer;
};
std::vector<PossibleKo> PossibleKos(const GameState& position, bool black);

}  // namespace weiqi::stoneai
