// A game as a GTP engine is told it: the start stones, the komi, the strength and the moves in
// the order they were played, so that the engine's captures and ko state are ours. Plain
// functions from a game to command lines, for every caller that hands a game to an engine.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/xb_abi.h"
#include "game/game_state.h"
#include "stoneai/gtp.h"

namespace weiqi::stoneai {

struct GameMove {
  bool black = true;
  std::optional<Point> point;  // nothing for a pass
  bool operator==(const GameMove&) const = default;
};

struct EngineGame {
  int size = kDefaultBoardSize;                 // the board's lines a side
  std::vector<Point> blackStones, whiteStones;  // the position before the first move
  int komiHalves = 15;                          // the komi in half points
  int level = 0;                                // 1..10; 0 leaves the engine's own
  GameRules rules = GameRules::Unknown;         // told where the engine lists a command for it
  std::vector<GameMove> moves;
  bool blackToMove = true;  // after the moves
  bool operator==(const EngineGame&) const = default;
};

// The game `info` hands over (engine/game_request.h builds it, for the engine library and for
// weiqi-tool alike); nothing when a field is out of its range.
std::optional<EngineGame> GameOfInfo(const xb::GameInfo& info);

// The side to move's clock as the engine is told it: `time_settings main period stones` once,
// `time_left colour left stones` before each genmove.
struct EngineClock {
  int mainSeconds = 0, periodSeconds = 0, periodStones = 0;
  int leftSeconds = 0, stonesLeft = 0;
  int moveLimitMs = 0;  // 0: the settings' limit alone
  bool operator==(const EngineClock&) const = default;
};

// The commands an engine says it knows (`list_commands`). An engine that cannot list them is
// taken to know the ones every GTP engine has.
class EngineCommands {
 public:
  EngineCommands() = default;
  // From the text of a `list_commands` reply, one name a line.
  static EngineCommands Listed(std::string_view reply);
  bool Knows(std::string_view name) const;

 private:
  std::optional<std::set<std::string, std::less<>>> names_;
};

// "7.5", "0", "-3.5": the komi as GTP writes it.
std::string KomiText(int komiHalves);

// "play b D4", "play w pass", on a board of `size` lines.
std::string PlayCommand(const GameMove& move, int size);

// GNU Go is told the rules at its start: `--chinese-rules` or `--japanese-rules` after its
// command line when that runs a program named gnugo and names no rules itself.
std::vector<std::string> WithRulesOption(std::vector<std::string> argv, GameRules rules);

// `kata-set-rules chinese|japanese` for known rules, where the engine lists it.
std::optional<std::string> RulesCommand(GameRules rules, const EngineCommands& known);

// Everything that brings a fresh engine to the game: boardsize (the game's), clear_board, komi,
// level and the rules (`kata-set-rules`) where the engine knows them, the black start stones by
// set_free_handicap (one by one where it does not know that or there is only one), the white ones,
// then the moves.
std::vector<std::string> SetUpCommands(const EngineGame& game, const EngineCommands& known);

// What brings an engine holding `held` to `wanted` without starting afresh: a changed komi or
// level, `undo` back to the moves the two share (where the engine knows undo) and the moves
// after them. The undos come first, in `undos`, so that a caller can set up afresh when one
// is refused. Nothing when only a fresh start will do (another size, other start stones, or
// undo unknown).
struct CatchUp {
  std::vector<std::string> undos, rest;
};
std::optional<CatchUp> CatchUpCommands(const EngineGame& held, const EngineGame& wanted,
                                       const EngineCommands& known);

// The clock's commands before a genmove of `black`: time_settings when `told` (the settings
// the engine holds, if any) differs, then time_left; each only where the engine knows it.
std::vector<std::string> ClockCommands(const EngineClock& clock, bool black,
                                       const std::optional<EngineClock>& told,
                                       const EngineCommands& known);
// The same settings, for comparing with what the engine was told.
inline bool SameTimeSettings(const EngineClock& a, const EngineClock& b) {
  return a.mainSeconds == b.mainSeconds && a.periodSeconds == b.periodSeconds &&
         a.periodStones == b.periodStones;
}

// The standard star points of a handicap of `stones` on a board of `size` lines, as GTP's
// fixed_handicap gives them; none where that size has no such handicap.
std::vector<Point> StandardHandicap(int size, int stones);

// The game's position by our own rules, ko ban included; nothing when a start stone or move
// is not legal there.
std::optional<GameState> PositionOf(const EngineGame& game);

// Why `p` is no move for the side to move in `position` ("那里已有棋子"); empty when it is.
std::string WhyNotPlayable(const GameState& position, Point p);

}  // namespace weiqi::stoneai
