// The game information of a game set up in the window, written as its record's root
// properties: who played, the handicap, the rules and the date. The komi, the result, the
// handicap stones and the program's name the SGF writer adds from the game itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/sgf.h"

namespace weiqi {

struct PlayedGameInfo {
  std::string black, white;          // the players' names; empty ones are left out
  std::string blackRank, whiteRank;  // BR and WR, where given
  int handicap = 0;                  // HA for 2 or more
  std::string date;                  // DT, "2026-12-19"
  std::string rules = "Chinese";     // RU: how the game is counted; empty leaves it out
};

// PB, BR, PW, WR, HA, RU and DT.
std::vector<SgfProperty> GameInfoProperties(const PlayedGameInfo& info);

// The game information the user edits in a loaded record, in the order it is asked: the
// players and their ranks, komi, result, date, event and round, place, the game's name, rules
// and source. The handicap stays with the stones it places.
inline constexpr std::string_view kEditedGameInfo[] = {"PB", "BR", "PW", "WR", "KM", "RE", "DT",
                                                       "EV", "RO", "PC", "GN", "RU", "SO"};

// The komi a record's KM[] gives the game: a number of at most 1000 points either way, Fox's
// hundredths (whole quarters of 100 to 999) turned into points; none for anything else, and
// the game keeps the settings' komi.
std::optional<float> KomiValue(std::string_view km);

// A text as an SGF value holds it: "\" and "]" escaped.
std::string SgfEscaped(std::string_view text);

}  // namespace weiqi
