// Seki and dame of a position being counted: the points that no side owns, whatever the
// rules, and the groups that live in seki. They are found on the board as it would be with
// the dead-marked stones taken off.
#pragma once

#include <utility>
#include <vector>

#include "game/game_state.h"

namespace weiqi {

enum class CountPoint : int16 {
  Plain,       // counted by the territory estimate
  SekiStone,   // a stone of a chain living in seki
  SekiShared,  // an empty point that chains of both colours in seki share: nobody's
  SekiEye,     // an eye of a chain in seki: its colour's by area, nobody's as territory
  Dame,        // an empty point between live stones of both colours that is no seki's
};

struct SekiAndDame {
  BoardTable<CountPoint> points;  // Plain everywhere else, and on the ring
  int sekiChains = 0;
  int damePoints = 0;
  // The colour that alone surrounds the region of an empty or dead-marked point (kBlack or
  // kWhite; a SekiEye's colour), kEmpty where both or none do and on live stones.
  BoardTable<int16> enclosedBy;
  bool operator==(const SekiAndDame&) const = default;
};

// A chain is in seki when it shares an empty point with a chain of the other colour such
// that neither could fill that point without being left with at most one liberty (captures
// made by the fill included, so a ko capture is no way out either), counted after the dame
// are filled; a dame is an empty point next to live stones of both colours where both could
// fill safely. The eyes of a seki are the empty regions that only its chains and their own
// colour surround. `engineSeki`: stones an engine holds in seki (GNU Go's `final_status_list
// seki`); their chains are in seki too, with the points they share with the other colour.
SekiAndDame FindSekiAndDame(const GameState& g,
                            const std::vector<std::pair<int16, int16>>& engineSeki = {});

}  // namespace weiqi
