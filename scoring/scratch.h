// The tables the analysis and the count walk on: nothing of the game, so they live with
// whoever runs the analysis, not in GameState, and no copy of a game carries them.
#pragma once

#include "game/game_state.h"

namespace weiqi {

// A fresh one is ready for every walk: they clear what they read first.
struct ScoringScratch {
  BoardTable<int16> Visited;      // marks of the walks
  BoardTable<int16> RegionMark;   // marks of the chain floods
  BoardTable<int16> GroupNumber;  // chain number of each stone
  BoardTable<int16> Influence;    // summed influence, Black positive, White negative

  PairTable<80, 2> PointQueue;  // circular queue: slot i holds (i, 0) col and (i, 1) row
  PairTable<381, 2> GroupSeed;  // first stone of chain k: (k, 0) col, (k, 1) row
  int16 QueueHead = 0;
  int16 QueueTail = 0;
  int16 GroupCount = 0;

  bool operator==(const ScoringScratch&) const = default;
};

}  // namespace weiqi
