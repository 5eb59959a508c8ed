// What the core benchmarks share: the games, and the one quiet window (game/quiet_ui.h).
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

#include "game/game_end.h"
#include "game/game_state.h"
#include "game/play.h"
#include "game/quiet_ui.h"
#include "record/record_file.h"
#include "tests/support/real_games.h"

namespace weiqi::bench {

// The board's ring and the start position, with the first mover to move.
inline GameState StartOf(const RecordFile& r) {
  GameState g;
  for (int i = 0; i < kTableSide; ++i)
    g.Board(i, 0) = g.Board(i, 20) = g.Board(0, i) = g.Board(20, i) = kEdge;
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      g.Board(col, row) = g.StartBoard(col, row) = r.start(col, row);
  g.BlackToMove = g.FirstToMove = r.firstMover == Colour::Black;
  return g;
}

// Every record of tests/data/games.
inline std::vector<RecordFile> RealGames() {
  std::vector<RecordFile> games;
  for (const auto& qp : testing::GameFilesWith(".qp"))
    if (auto r = testing::ReadGame(qp.filename().string())) games.push_back(*r);
  return games;
}

// A game of up to `moves` legal moves on the empty board from a fixed seed.
inline GameState RandomGame(int moves, unsigned seed = 1) {
  GameState g = StartOf(RecordFile{});
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  for (int attempt = 0; g.MoveNumber < moves && attempt < 1'000'000; ++attempt) {
    const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
    if (IsLegalMove(g, col, row)) PlayStoneAt(g, col, row);
  }
  return g;
}

// A game of `moves` moves, from a fixed seed: random legal moves, and a pass when the side to
// move has none, so that groups fill their own eyes, die and make room again and the game goes
// on as long as asked (or until neither side can play).
inline GameState LongRandomGame(int moves, unsigned seed = 1) {
  GameState g = StartOf(RecordFile{});
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  int passes = 0;
  while (g.MoveNumber < moves && passes < 2) {
    bool played = false;
    for (int attempt = 0; attempt < 200 && !played; ++attempt) {
      const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
      played = IsLegalMove(g, col, row) && PlayStoneAt(g, col, row) == MoveResult::Played;
    }
    for (int16 i = 1; i <= kBoardSize * kBoardSize && !played; ++i) {
      const auto col = static_cast<int16>(ColOfIndex(i)), row = static_cast<int16>(RowOfIndex(i));
      played = IsLegalMove(g, col, row) && PlayStoneAt(g, col, row) == MoveResult::Played;
    }
    passes = played ? 0 : passes + 1;
    if (!played) PassMove(g);
  }
  return g;
}

}  // namespace weiqi::bench
