// Passing, resigning and the result of a game: how a game on the board comes to its end and
// the texts that say where it stands. Texts are UTF-8, in one place for translation.
#pragma once

#include <string>

#include "game/game_state.h"

namespace weiqi {

// The pass of the side to move ("停一手"): a move without a stone. It is counted and kept in
// MoveList as (0, 0), clears the ko ban and the result, takes the newest-move look off the
// stone before, branches off a loaded record as a move does (review ends) and turns the side
// over.
void PassMove(GameState& g);

// True when the last two moves on the board are passes.
bool BothPassed(const GameState& g);

// True when the game on the board has ended: two passes in a row, or a resignation. A count
// gives a result but ends nothing: counting in the middle of a game is an estimate.
bool GameOver(const GameState& g);

// The side to move gives up: the other side wins by resignation.
void Resign(GameState& g);

// The clock of Black (`black`) or White has run out: the other side wins on time.
void LoseOnTime(GameState& g, bool black);

// The result of a count with komi. By stones the margin is Black's total less White's less
// komi; the texts give it halved, as Chinese counting states it.
GameResult CountResult(int blackTotal, int whiteTotal, bool byStones, float komi);

// "黑中盘胜", "白胜 3.75 子", "黑胜 6.5 目", "和棋", "黑棋超时，白胜"; empty for no result.
std::string ResultText(const GameResult& result);

// The line the count adds to its two totals: "黑胜 3.75 子（贴 7.5 目）".
std::string CountResultLine(const GameResult& result, float komi);

// The SGF RE value: "B+R", "W+6.5", "W+T", "0"; empty for no result.
std::string SgfResultValue(const GameResult& result);

// The reverse of SgfResultValue for what other programs write ("B+Resign", "W+T", "Draw"):
// the winner and, for a count, the margin; kind ByPoints for any count. None for anything
// else ("?", "Void", unreadable).
GameResult ParseSgfResult(std::string_view value);

// What the window shows beside the move number: "轮到：黑棋", after a pass "白棋停一手，轮到：
// 黑棋", "双方停一手，对局结束" after two passes, "对局结束：黑胜 3.75 子" once a result stands
// ("数子结果：…" for a count of a game not yet over).
std::string StateText(const GameState& g);

// A komi or margin as it is written: "7.5", "3.75", "0", "-2".
std::string FormatPoints(double value);

}  // namespace weiqi
