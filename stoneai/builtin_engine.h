// The engine the library plays with when no GTP engine is installed: legal moves only; it
// takes the biggest capture, else saves its biggest chain in atari, else plays the point that
// raises its share of the influence analysis most. It never fills its own one-point eyes and
// never puts its own stones into atari unless that captures; it passes when no move gains.
#pragma once

#include <optional>

#include "game/game_state.h"
#include "stoneai/gtp.h"

namespace weiqi::stoneai {

// True when p is empty and every neighbour on the board holds a stone of `colour`.
bool IsOwnEye(const GameState& g, Point p, int16 colour);

// The move for the side to move; nothing for a pass. Precondition: g from FreshState() with
// Board, KoBan and BlackToMove of the position.
std::optional<Point> ChooseBuiltinMove(const GameState& g);

}  // namespace weiqi::stoneai
