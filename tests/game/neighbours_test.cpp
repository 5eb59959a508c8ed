// The neighbour order every walk shares: left, right, up, down, inside the playing points.
#include "game/neighbours.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace weiqi::testing {
namespace {

using Points = std::vector<std::pair<int, int>>;

// Collects the points in the order the visitor is called. The size matters only without the ring,
// as the walk with the ring takes none. The visitor here returns nothing, so it cannot stop the
// walk.
Points Visited(int col, int row, bool ring, int size = 19) {
  Points seen;
  const auto note = [&](int16 c, int16 r) { seen.emplace_back(c, r); };
  if (ring)
    ForEachNeighbourWithRing(col, row, note);
  else
    ForEachNeighbour(size, col, row, note);
  return seen;
}

// Reads the same neighbours from the prepared table, so that both ways can be held against one
// expected list.
Points FromTable(int col, int row, int size = 19) {
  Points seen;
  const NeighbourIndices& n = NeighboursAt(size, col + kTableSide * row);
  // Only the first count entries are neighbours: two in a corner, three on an edge.
  for (int k = 0; k < n.count; ++k) {
    const int at = n.at[static_cast<std::size_t>(k)];
    seen.emplace_back(at % kTableSide, at / kTableSide);
  }
  return seen;
}

// A missing neighbour is skipped and the rest keep their order: (19,1) has no right or up, leaving
// left (18,1), then down (19,2).
TEST(Neighbours, LeftRightUpDownInsideTheBoard) {
  const struct {
    int col, row;
    Points expected;
  } cases[] = {
      {10, 10, {{9, 10}, {11, 10}, {10, 9}, {10, 11}}},
      {1, 1, {{2, 1}, {1, 2}}},
      {19, 1, {{18, 1}, {19, 2}}},
      {1, 19, {{2, 19}, {1, 18}}},
      {19, 19, {{18, 19}, {19, 18}}},
      {1, 7, {{2, 7}, {1, 6}, {1, 8}}},
      {19, 7, {{18, 7}, {19, 6}, {19, 8}}},
      {7, 1, {{6, 1}, {8, 1}, {7, 2}}},
      {7, 19, {{6, 19}, {8, 19}, {7, 18}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Visited(c.col, c.row, false), c.expected) << c.col << "," << c.row;
    EXPECT_EQ(FromTable(c.col, c.row), c.expected) << c.col << "," << c.row;
  }
  // Index 0 is column 0, row 0, outside the playing points.
  EXPECT_EQ(NeighboursAt(19, 0).count, 0) << "the ring has no neighbours to walk";
}

// The limit follows the size given: (9,5) has a right neighbour on 19 lines but none on 9.
TEST(Neighbours, StopAtTheEdgeOfEachSize) {
  const struct {
    int size, col, row;
    Points expected;
  } cases[] = {
      {9, 9, 9, {{8, 9}, {9, 8}}},
      {9, 9, 1, {{8, 1}, {9, 2}}},
      {9, 1, 9, {{2, 9}, {1, 8}}},
      {9, 9, 5, {{8, 5}, {9, 4}, {9, 6}}},
      {9, 8, 8, {{7, 8}, {9, 8}, {8, 7}, {8, 9}}},
      {13, 13, 13, {{12, 13}, {13, 12}}},
      {13, 13, 7, {{12, 7}, {13, 6}, {13, 8}}},
      {5, 5, 1, {{4, 1}, {5, 2}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Visited(c.col, c.row, false, c.size), c.expected)
        << c.size << ": " << c.col << "," << c.row;
    EXPECT_EQ(FromTable(c.col, c.row, c.size), c.expected)
        << c.size << ": " << c.col << "," << c.row;
  }
  // Cell indices use the same row length for each size, so (10,3) has a valid index yet lies
  // outside this board.
  EXPECT_EQ(NeighboursAt(9, 10 + kTableSide * 3).count, 0) << "off a 9 x 9 board: none";
}

TEST(Neighbours, WithTheRingAllFourInTheSameOrder) {
  // Columns and rows 0 and 20 are visited here, so a corner also gets four calls.
  EXPECT_EQ(Visited(1, 1, true), (Points{{0, 1}, {2, 1}, {1, 0}, {1, 2}}));
  EXPECT_EQ(Visited(19, 19, true), (Points{{18, 19}, {20, 19}, {19, 18}, {19, 20}}));
}

TEST(Neighbours, AVisitorReturningFalseStopsTheVisit) {
  Points seen;
  // The point is noted before the answer is given, so the one that stops the walk is still in the
  // list; up and down are never reached.
  const bool finished = ForEachNeighbour(19, 10, 10, [&](int16 c, int16 r) {
    seen.emplace_back(c, r);
    return seen.size() < 2;
  });
  EXPECT_FALSE(finished);
  EXPECT_EQ(seen, (Points{{9, 10}, {11, 10}}));
  EXPECT_TRUE(ForEachNeighbour(19, 10, 10, [](int16, int16) { return true; }));
}

}  // namespace
}  // namespace weiqi::testing
