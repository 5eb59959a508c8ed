#include "scoring/region_fills.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scoring/scoring_fixture.h"

namespace weiqi::testing {
namespace {

std::vector<QueuedPoint> PopAll(ScoringScratch& s) {
  std::vector<QueuedPoint> out;
  while (s.QueueHead != s.QueueTail) out.push_back(QueuePop(s));
  return out;
}

TEST(PointQueue, HoldsSeventyNinePointsInOrderAcrossTheWrap) {
  ScoringScratch s;
  s.QueueHead = s.QueueTail = 70;  // the 79 pushes run over slot 79 back to 0
  std::vector<std::pair<int, int>> pushed;
  for (int i = 0; i < 79; ++i) {
    const auto col = static_cast<int16>(i % 19 + 1), row = static_cast<int16>(i / 19 + 1);
    ASSERT_EQ(QueuePush(s, col, row), 1) << "push " << i;
    pushed.emplace_back(col, row);
  }
  std::vector<std::pair<int, int>> popped;
  for (const QueuedPoint& p : PopAll(s)) popped.emplace_back(p.col, p.row);
  EXPECT_EQ(popped, pushed);
}

TEST(PointQueue, APushIntoAFullQueueFailsAndLeavesItReadingEmpty) {
  ScoringScratch s;
  for (int i = 0; i < 79; ++i) ASSERT_EQ(QueuePush(s, 1, 1), 1);
  EXPECT_EQ(QueuePush(s, 5, 5), -1);
  EXPECT_EQ(s.QueueHead, s.QueueTail);
  // The queue goes on from there with what comes next; the lost points stay lost.
  EXPECT_EQ(QueuePush(s, 7, 8), 1);
  const std::vector<QueuedPoint> rest = PopAll(s);
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].col, 7);
  EXPECT_EQ(rest[0].row, 8);
}

// Every walk of the edge table reaches each point at its Manhattan distance on the empty
// board, so the table can be rebuilt from the distances, added in the same order and
// precision, and must match bit for bit.
TEST(EdgeWeights, AreTheSumOfAllEdgeWalksInTheirOrder) {
  for (const int n : {19, 13, 9, 5}) {
    SCOPED_TRACE(n);
    ScoringScratch s;
    BoardTable<float> weights;
    ASSERT_TRUE(FillEdgeWeights(s, n, weights));
    EXPECT_EQ(weights, EdgeWeights(n)) << "every game's table of that size is this one";
    BoardTable<float> expected;
    auto add = [&](int sc, int sr) {
      for (int c = 1; c <= n; ++c)
        for (int r = 1; r <= n; ++r) {
          const int v = std::abs(c - sc) + std::abs(r - sr) + 1;
          expected(c, r) = static_cast<float>(1.0 / v / v + static_cast<double>(expected(c, r)));
        }
    };
    for (int i = 1; i <= n; ++i) add(1, i), add(n, i);
    for (int i = 1; i <= n; ++i) add(i, 1), add(i, n);
    EXPECT_EQ(weights, expected) << "off the board nothing, on it each point's sum";
    for (int c = 1; c <= n; ++c)
      for (int r = 1; r <= n; ++r) {
        SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
        EXPECT_NEAR(weights(c, r), weights(n + 1 - c, r), 1e-5);
        EXPECT_NEAR(weights(c, r), weights(c, n + 1 - r), 1e-5);
      }
    EXPECT_EQ(s.QueueHead, s.QueueTail);
  }
}

TEST(EdgeWeights, HaveTheirTellingValues) {
  const BoardTable<float>& weights = EdgeWeights(19);
  struct Case {
    int col, row;
    double weight;
  };
  const Case cases[] = {{1, 1, 3.242079}, {10, 1, 2.274844}, {2, 2, 1.473009},
                        {3, 3, 0.965518}, {4, 4, 0.725610},  {10, 10, 0.391164}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    EXPECT_NEAR(weights(c.col, c.row), c.weight, 2e-6);
  }
  float smallest = 100;
  for (int col = 1; col <= 19; ++col)
    for (int row = 1; row <= 19; ++row) smallest = std::min(smallest, weights(col, row));
  EXPECT_EQ(smallest, weights(10, 10));
}

// The change one spread makes V - 1 steps from its start.
int SpreadStep(int v) {
  static const int table[] = {256, 64, 28, 16, 10, 7, 5, 4, 3, 3, 2, 2, 2, 1};
  if (v <= 14) return table[v - 1];
  return v <= 22 ? 1 : 0;
}

TEST(SpreadInfluence, AddsTheRoundedInverseSquareOfTheStepCountOnAnEmptyBoard) {
  struct Case {
    int16 sign, col, row;
  };
  for (const Case& s : {Case{1, 1, 1}, Case{-1, 10, 10}, Case{1, 19, 7}}) {
    SCOPED_TRACE(std::to_string(s.sign) + " from " + std::to_string(s.col) + "," +
                 std::to_string(s.row));
    GameState g = StartedState();
    ScoringScratch scratch;
    scratch.Influence(s.col, s.row) = 1000;  // a spread adds to what is there
    SpreadInfluence(g, scratch, s.sign, s.col, s.row);
    for (int c = 1; c <= 19; ++c)
      for (int r = 1; r <= 19; ++r) {
        const int v = std::abs(c - s.col) + std::abs(r - s.row) + 1;
        const int before = v == 1 ? 1000 : 0;
        ASSERT_EQ(scratch.Influence(c, r), before + s.sign * SpreadStep(v)) << c << "," << r;
        ASSERT_EQ(scratch.Visited(c, r), v) << c << "," << r;
      }
    EXPECT_EQ(scratch.QueueHead, scratch.QueueTail);
  }
}

// The written points of Influence, "col,row=value", column by column.
std::vector<std::string> Written(const ScoringScratch& s) {
  std::vector<std::string> out;
  for (int c = 1; c <= 19; ++c)
    for (int r = 1; r <= 19; ++r)
      if (s.Influence(c, r) != 0)
        out.push_back(std::to_string(c) + "," + std::to_string(r) + "=" +
                      std::to_string(s.Influence(c, r)));
  return out;
}

TEST(Spreads, PassOnlyTheirOwnKindOfPoint) {
  // From (1, 1): a dead Black stone right of it, live stones below; past the dead stone a
  // pocket of three points closed by live stones of both colours.
  const std::vector<std::string_view> rows = {
      ".x.O",
      "XOoO",
      "OO.O",
      "XXXX",
  };
  enum Kind { Plain, PastDead, Fill };
  struct Case {
    const char* name;
    Kind kind;
    int16 sign, col, row;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"plain spread stops at every stone", Plain, 1, 1, 1, {"1,1=256"}},
      {"plain spread from a stone writes the stone", Plain, -1, 2, 2, {"2,2=-256"}},
      {"past dead stones of either colour",
       PastDead,
       -1,
       1,
       1,
       {"1,1=-256", "2,1=-64", "3,1=-28", "3,2=-16", "3,3=-10"}},
      {"fill over the same points",
       Fill,
       1,
       1,
       1,
       {"1,1=1024", "2,1=1024", "3,1=1024", "3,2=1024", "3,3=1024"}},
      {"fill from a live stone passes only into the dead stones beside it",
       Fill,
       -1,
       2,
       2,
       {"1,1=-1024", "2,1=-1024", "2,2=-1024", "3,1=-1024", "3,2=-1024", "3,3=-1024"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    SetPosition(g, rows);
    ScoringScratch s;
    if (c.kind == Plain) SpreadInfluence(g, s, c.sign, c.col, c.row);
    if (c.kind == PastDead) SpreadInfluencePastDead(g, s, c.sign, c.col, c.row);
    if (c.kind == Fill) FillTerritory(g, s, c.sign, c.col, c.row);
    EXPECT_EQ(Written(s), c.written);
  }
}

TEST(FillTerritory, ReplacesWhatWasThere) {
  GameState g = StartedState();
  SetPosition(g, {".X", "X"});
  ScoringScratch s;
  s.Influence(1, 1) = 300;
  s.Influence(5, 5) = 300;
  FillTerritory(g, s, -1, 1, 1);
  EXPECT_EQ(Written(s), (std::vector<std::string>{"1,1=-1024", "5,5=300"}));
}

TEST(RegionEnclosedBy, AsksWhetherTheRegionTouchesALiveStoneOfTheOtherColour) {
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    int16 col, row, colour;
    bool enclosed;
    std::vector<std::string_view> visited;  // '*' on the points walked
  };
  const Case cases[] = {
      {"own stones and the edge", {"..X", "..X", "XXX"}, 1, 1, kBlack, true, {"**", "**"}},
      {"the same region asked for the other side",
       {"..X", "..X", "XXX"},
       2,
       2,
       kWhite,
       false,
       {"**", "**"}},
      {"a live stone of the other colour inside",
       {"..X", ".OX", "XXX"},
       1,
       1,
       kBlack,
       false,
       {"**", "*"}},
      {"a dead stone of the other colour is walked through",
       {"..X", ".oX", "XXX"},
       1,
       1,
       kBlack,
       true,
       {"**", "**"}},
      {"a dead stone of the asked colour is a wall",
       {"..x", "..X", "xXX"},
       1,
       1,
       kBlack,
       true,
       {"**", "**"}},
      {"a dead white stone is a wall when asked for White",
       {"..o", "..O", "OOO"},
       1,
       2,
       kWhite,
       true,
       {"**", "**"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    SetPosition(g, c.rows);
    ScoringScratch s;
    EXPECT_EQ(RegionEnclosedBy(g, s, c.col, c.row, c.colour), c.enclosed);
    EXPECT_EQ(MapText([&](int col, int row) { return s.Visited(col, row) != 0; }),
              Diagram(c.visited));
  }
}

TEST(RegionEnclosedBy, WalksTheWholeRegionAfterTheAnswerIsKnown) {
  GameState g = StartedState();
  SetPosition(g, {".O"});
  ScoringScratch s;
  EXPECT_FALSE(RegionEnclosedBy(g, s, 1, 1, kBlack));
  EXPECT_EQ(MapText([&](int col, int row) { return s.Visited(col, row) != 0; }),
            MapText([](int col, int row) { return !(col == 2 && row == 1); }));
  EXPECT_TRUE(RegionEnclosedBy(g, s, 10, 10, kWhite)) << "the empty board but one stone";
}

TEST(NumberGroup, NumbersTheChainDownTheLastColumnFromAnyOfItsStones) {
  const std::vector<std::string_view> rows = {
      "..................X", "..................X", "..................X",
      "..................X", ".................XO",
  };
  for (int16 start = 1; start <= 4; ++start) {
    SCOPED_TRACE(start);
    GameState g = StartedState();
    SetPosition(g, rows);
    ScoringScratch s;
    s.GroupNumber(1, 1) = 3;
    NumberGroup(g, s, 19, start, 7);
    EXPECT_EQ(MapText([&](int col, int row) { return s.GroupNumber(col, row) == 7; }),
              Diagram({"..................*", "..................*", "..................*",
                       "..................*"}));
    EXPECT_EQ(s.GroupNumber(1, 1), 3) << "other numbers stay";
    EXPECT_EQ(s.GroupNumber(18, 5), 0);
    EXPECT_EQ(s.GroupNumber(19, 5), 0);
  }
}

TEST(ForEachChainLiberty, VisitsLibertiesDepthFirstOncePerTouchingStone) {
  GameState g = StartedState();
  SetPosition(g, {
                     ".....",
                     ".XX..",
                     "..xO.",
                     ".....",
                 });
  std::vector<std::string> seen;
  ScoringScratch s;
  ForEachChainLiberty(g, s, 2, 2, [&](int16 c, int16 r) {
    seen.push_back(std::to_string(c) + "," + std::to_string(r));
  });
  // (2, 3) touches (3, 3) and (2, 2); the dead-marked (3, 3) belongs to the chain all the
  // same, and the white stone is neither entered nor radiated from.
  EXPECT_EQ(seen, (std::vector<std::string>{"1,2", "4,2", "3,1", "2,3", "3,4", "2,1", "2,3"}));
  EXPECT_EQ(MapText([&](int col, int row) { return s.RegionMark(col, row) == -1; }),
            Diagram({"", ".**", "..*"}));
}

TEST(RadiateGroup, SpreadsOnceFromEveryLibertyOfEveryStone) {
  // A lone stone: four spreads. Its left liberty gets 256 from its own spread, 28 from the
  // spreads of the upper and lower liberties and 10 from the right one, four steps round.
  GameState g = StartedState();
  g.Board(10, 10) = kWhite;
  ScoringScratch s;
  RadiateGroup(g, s, 10, 10);
  for (auto [c, r] : {std::pair{9, 10}, {11, 10}, {10, 9}, {10, 11}})
    EXPECT_EQ(s.Influence(c, r), -322) << c << "," << r;
  EXPECT_EQ(s.Influence(10, 10), 0) << "the stone itself blocks";
  EXPECT_EQ(s.Influence(7, 10), -(28 + 10 + 10 + 5));

  // A bent chain: (1, 2) touches two of its stones and is spread from twice; the other
  // liberties reach it round the chain, 2, 4 and 5 steps away.
  GameState h = StartedState();
  SetPosition(h, {"XX", ".X"});
  ScoringScratch t;
  RadiateGroup(h, t, 1, 1);
  EXPECT_EQ(t.Influence(1, 2), 2 * 256 + 28 + 10 + 7);
  EXPECT_EQ(t.Influence(3, 1), 256 + 64 + 16 + 2 * 7);
}

}  // namespace
}  // namespace weiqi::testing
