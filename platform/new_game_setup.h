// How the players set up a new game: who plays each side and how strong the computer is, the
// handicap, the komi and the names. What the new-game dialog shows and gives back, and what
// the settings remember of it; a later group of choices is one more field here.
#pragma once

#include <QString>
#include <QStringList>

#include "game/clock.h"
#include "game/game_state.h"
#include "game/handicap.h"

namespace weiqi {

struct PlayerSetup {
  bool computer = false;
  int level = 10;  // 1..10, GNU Go's `level`
  QString name;    // empty: the default name for the player
  QString engine;  // the computer's engine by its name in the engine list; empty: the default
  bool operator==(const PlayerSetup&) const = default;
};

struct NewGameSetup {
  PlayerSetup black, white;
  int size = kDefaultBoardSize;          // the board's lines, kMinBoardSize..kMaxBoardSize
  int handicap = 0;                      // 0, or 2..9 black stones (MaxHandicap of the size)
  bool freePlacement = false;            // placed by the person, or chosen by the engine
  int komiHalves = 15;                   // the komi in half points
  GameRules rules = GameRules::Chinese;  // how the game is counted, written as RU
  TimeControl clock;                     // none by default
  bool operator==(const NewGameSetup&) const = default;

  double komi() const { return komiHalves / 2.0; }
};

inline constexpr int kMinLevel = 1;
inline constexpr int kMaxLevel = 10;
inline constexpr int kKomiHalvesLimit = 2 * 100;  // komi from -100 to 100
// The time control's fields: main time in minutes, a period in seconds (a Canadian block in
// minutes), the periods and the stones of a block.
inline constexpr int kMaxMainMinutes = 600, kMaxPeriodSeconds = 600, kMaxBlockMinutes = 60;
inline constexpr int kMaxPeriods = 30, kMaxBlockStones = 100;

// The name a player gets when none is typed: the user's login name for a person, the engine
// with its level for the computer ("GNU Go 3.8 (级别 5)" for the default engine, the list's
// name until the engine has said its own).
QString DefaultPlayerName(const PlayerSetup& player);
// The computer's name as its engine calls itself, its `name` and `version` ("GNU Go 3.8"; the
// version left out when the name holds it), with the level where the engine was told one.
QString EnginePlayerName(const QString& name, const QString& version, int level, bool levelTold);
// The name written in the record: the one typed, else the default.
QString PlayerName(const PlayerSetup& player);

// The setup as lines of an INI group ("black=computer", "blacklevel=3", …) and back; values
// out of range or missing keep the defaults of `fallback`.
QStringList SetupToIni(const NewGameSetup& setup);
NewGameSetup SetupFromIni(const QStringList& lines, const NewGameSetup& fallback);

}  // namespace weiqi
