// The move table's common prefix, read whole and followed across changes.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/game_state.h"

namespace weiqi {
namespace {

// The agreeing entries counted one by one.
int Agreeing(const MoveTable& a, const MoveTable& b) {
  int k = 0;
  while (k < a.Upper() && k < b.Upper() && a.Col(k + 1) == b.Col(k + 1) &&
         a.Row(k + 1) == b.Row(k + 1))
    ++k;
  return k;
}

TEST(MoveTable, CommonPrefixAcrossBlocksAndEnds) {
  MoveTable a, b;
  EXPECT_EQ(a.CommonPrefix(b), 0);  // never sized
  a.Resize(200);
  b.Resize(150);
  for (int k = 1; k <= 200; ++k) a.Set(k, static_cast<int16>(k % 19 + 1), 3);
  for (int k = 1; k <= 150; ++k) b.Set(k, static_cast<int16>(k % 19 + 1), 3);
  EXPECT_EQ(a.CommonPrefix(b), 150);  // the shorter table's end
  for (int differ : {1, 31, 32, 33, 64, 100, 150}) {
    SCOPED_TRACE(differ);
    MoveTable c = b;
    c.Set(differ, 0, 0);
    EXPECT_EQ(a.CommonPrefix(c), differ - 1);
    EXPECT_EQ(c.CommonPrefix(a, differ / 2), differ - 1);
  }
  EXPECT_TRUE(a == MoveTable(a));
}

// Random changes at the ends and in the middle, copies of older states put back (as a test
// restores a game), and the follower's count always the one a whole reading gives.
TEST(CommonPrefixFollower, FollowsEveryChangeAsAWholeReadingWould) {
  std::mt19937 random(7);
  MoveTable moves, record;
  record.Resize(300);
  for (int k = 1; k <= 300; ++k) record.Set(k, static_cast<int16>(k % 19 + 1), 5);
  moves.Resize(0);
  CommonPrefixFollower follower;
  std::vector<MoveTable> kept;
  for (int step = 0; step < 4000; ++step) {
    const int op = static_cast<int>(random() % 10);
    const int n = moves.Upper();
    if (op < 4 && n < 320) {  // a step forward on the record's move, or off it
      moves.Resize(n + 1);
      const bool own = random() % 8 == 0 || n + 1 > record.Upper();
      moves.Set(n + 1, own ? 0 : record.Col(n + 1), own ? 1 : record.Row(n + 1));
    } else if (op < 7 && n > 0) {  // a step back
      moves.Resize(n - 1);
    } else if (op == 7 && n > 0) {  // an entry rewritten
      const int k = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
      moves.Set(k, record.Col(k), record.Row(k));
    } else if (op == 8) {
      kept.push_back(moves);
    } else if (!kept.empty()) {
      moves = kept[random() % kept.size()];
    }
    if (random() % 3 == 0) record.Set(1 + static_cast<int>(random() % 300), 4, 4);
    ASSERT_EQ(follower.Count(moves, record), Agreeing(moves, record)) << step;
    if (random() % 2 == 0) {
      ASSERT_EQ(follower.Follow(moves, record), Agreeing(moves, record)) << step;
    }
  }
}

}  // namespace
}  // namespace weiqi
