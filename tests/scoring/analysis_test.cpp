#include "scoring/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "scoring/region_fills.h"
#include "scoring/saturate.h"
#include "tests/scoring/scoring_fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

struct Stone {
  int16 col, row, colour;
};

TEST(AnalysePosition, GivesTheKnownValuesOfSimplePositions) {
  struct Case {
    const char* name;
    std::vector<Stone> stones;
    int16 col, row;
    std::optional<int> influence;
    int estimate;
  };
  const std::vector<Stone> centre = {{10, 10, kBlack}};
  const std::vector<Stone> corner = {{1, 1, kBlack}};
  const std::vector<Stone> twoStones = {{4, 4, kBlack}, {16, 16, kWhite}};
  const Case cases[] = {
      {"centre stone, left", centre, 9, 10, 322, 127},
      {"centre stone, right", centre, 11, 10, 322, 127},
      {"centre stone, above", centre, 10, 9, 322, 127},
      {"centre stone, below", centre, 10, 11, 322, 127},
      {"centre stone, two away", centre, 8, 10, 103, 42},
      {"centre stone, itself", centre, 10, 10, 0, 0},
      {"corner stone, right", corner, 2, 1, 284, 709},
      {"corner stone, below", corner, 1, 2, 284, 709},
      {"corner stone, diagonal", corner, 2, 2, 128, 189},
      {"two stones, Black's side", twoStones, 3, 4, std::nullopt, 274},
      {"two stones, White's side", twoStones, 16, 15, std::nullopt, -213},
      {"two stones, the centre", twoStones, 10, 10, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    for (const Stone& s : c.stones) g.Board(s.col, s.row) = s.colour;
    ScoringScratch scratch;
    AnalysePosition(g, scratch);
    if (c.influence) {
      EXPECT_EQ(scratch.Influence(c.col, c.row), *c.influence);
    }
    EXPECT_EQ(g.TerritoryEstimate(c.col, c.row), c.estimate);
  }
}

TEST(AnalysePosition, LeavesNothingOnAnEmptyBoard) {
  GameState g = StartedState();
  ScoringScratch s;
  s.Influence(5, 5) = 77;
  g.TerritoryEstimate(6, 6) = -5;
  s.GroupNumber(7, 7) = 2;
  s.GroupCount = 9;
  AnalysePosition(g, s);
  const GameState fresh = StartedState();
  const ScoringScratch clear;
  EXPECT_EQ(s.Influence, clear.Influence);
  EXPECT_EQ(g.TerritoryEstimate, fresh.TerritoryEstimate);
  EXPECT_EQ(s.GroupNumber, clear.GroupNumber);
  EXPECT_EQ(s.GroupCount, 0);
}

TEST(AnalysePosition, NumbersChainsInColumnOrderAndKeepsTheirFirstStones) {
  GameState g = StartedState();
  SetPosition(g, {
                     ".XO.",
                     "XX.O",
                     "..OO",
                     ".X..",
                 });
  ScoringScratch s;
  AnalysePosition(g, s);
  std::string numbers;
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) numbers += static_cast<char>('0' + s.GroupNumber(col, row));
    numbers += '\n';
  }
  EXPECT_EQ(numbers, "0130\n1104\n0044\n0200\n");
  ASSERT_EQ(s.GroupCount, 4);
  std::vector<std::pair<int, int>> seeds;
  for (int k = 1; k <= s.GroupCount; ++k) seeds.emplace_back(s.GroupSeed(k, 0), s.GroupSeed(k, 1));
  EXPECT_EQ(seeds, (std::vector<std::pair<int, int>>{{1, 2}, {2, 4}, {3, 1}, {3, 3}}));
}

TEST(AnalysePosition, IgnoresDeadMarks) {
  const std::vector<std::string_view> plain = {"", "", "..XXO", "..OX.", "...O"};
  const std::vector<std::string_view> marked = {"", "", "..xxO", "..oX.", "...o"};
  GameState a = StartedState(), b = StartedState();
  SetPosition(a, plain);
  SetPosition(b, marked);
  ScoringScratch sa, sb;
  AnalysePosition(a, sa);
  AnalysePosition(b, sb);
  EXPECT_EQ(sa.Influence, sb.Influence);
  EXPECT_EQ(a.TerritoryEstimate, b.TerritoryEstimate);
}

TEST(EstimateTerritory, FillsARegionOnlyItsOwnColourTouchesAndSpreadsElsewhere) {
  GameState g = StartedState();
  SetPosition(g, {"..O", "..O", "OOO", "", "", "", "", "", "", ".........X"});
  ScoringScratch s;
  EstimateTerritory(g, s);
  for (auto [c, r] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
    SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
    EXPECT_EQ(s.Influence(c, r), -1024);
    EXPECT_EQ(g.TerritoryEstimate(c, r), std::nearbyint(-1024.0f * EdgeWeights(19)(c, r)));
  }
  // Outside, the region reaches the live Black stone: White's liberties only spread there.
  EXPECT_LT(s.Influence(4, 1), -256);
  EXPECT_GT(s.Influence(4, 1), -1024);
  EXPECT_GT(s.Influence(9, 10), 0);
}

TEST(ShowTerritory, DrawsBySignAndStrictThresholds) {
  struct Case {
    int16 v;
    Lines drawn;
  };
  const Case cases[] = {
      {251, {"FillCellSquare black 127.5-382.5 3,4"}},
      {250, {"FillCellSquare black 191.25-318.75 3,4"}},
      {126, {"FillCellSquare black 191.25-318.75 3,4"}},
      {125, {}},
      {1, {}},
      {0, {}},
      {-125, {}},
      {-126, {"FillCellSquare white 191.25-318.75 3,4"}},
      {-250, {"FillCellSquare white 191.25-318.75 3,4"}},
      {-251, {"FillCellSquare white 127.5-382.5 3,4"}},
      {32767, {"FillCellSquare black 127.5-382.5 3,4"}},
      {-32768, {"FillCellSquare white 127.5-382.5 3,4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    GameState g = StartedState();
    g.TerritoryEstimate(3, 4) = c.v;
    RecordingUi ui;
    ShowTerritory(g, ui, 3, 4);
    EXPECT_EQ(ui.Take(), c.drawn);
  }
}

Lines EmptyCellsRepainted(const GameState& g) {
  Lines out;
  ForEachEmptyPoint(g, [&](int16 c, int16 r) {
    out.push_back("PaintEmptyCell " + std::to_string(c) + "," + std::to_string(r));
  });
  return out;
}

TEST(ToggleAnalysis, DrawsTheSquaresAndClearsThemOnTheNextPress) {
  GameState g = StartedState();
  g.Board(10, 10) = kBlack;
  RecordingUi ui;
  ScoringScratch s;
  bool shown = ToggleAnalysis(g, s, ui, false);
  EXPECT_EQ(ui.Take(), (Lines{"FillCellSquare black 191.25-318.75 9,10",
                              "FillCellSquare black 191.25-318.75 10,9",
                              "FillCellSquare black 191.25-318.75 10,11",
                              "FillCellSquare black 191.25-318.75 11,10"}));
  EXPECT_TRUE(shown);
  const BoardTable<int16> estimate = g.TerritoryEstimate;

  shown = ToggleAnalysis(g, s, ui, shown);
  EXPECT_EQ(ui.Take(), EmptyCellsRepainted(g));
  EXPECT_FALSE(shown);
  EXPECT_EQ(g.TerritoryEstimate, estimate) << "clearing computes nothing";
}

TEST(ToggleAnalysis, OnAnEmptyBoardDrawsNothingButStillTurnsTheOverlayOn) {
  GameState g = StartedState();
  RecordingUi ui;
  ScoringScratch s;
  bool shown = ToggleAnalysis(g, s, ui, false);
  EXPECT_EQ(ui.Take(), Lines{});
  EXPECT_TRUE(shown);
  shown = ToggleAnalysis(g, s, ui, shown);
  EXPECT_EQ(ui.Take().size(), 361u);
  EXPECT_FALSE(shown);
}

TEST(RoundToInt16, RoundsHalvesToEvenAndHoldsTheRange) {
  const std::pair<double, int> cases[] = {{2.5, 2},         {3.5, 4},       {-2.5, -2},
                                          {0.5, 0},         {126.6, 127},   {-213.4, -213},
                                          {32767.4, 32767}, {40000, 32767}, {-32768.4, -32768},
                                          {-1e9, -32768},   {NAN, 0}};
  for (auto [x, expected] : cases) EXPECT_EQ(RoundToInt16(x), expected) << x;
}

TEST(SpreadInfluence, SaturatesInsteadOfWrapping) {
  GameState g = StartedState();
  ScoringScratch s;
  s.Influence(1, 1) = 32700;
  s.Influence(19, 19) = -32700;
  SpreadInfluence(g, s, 1, 1, 1);
  SpreadInfluence(g, s, -1, 19, 19);
  EXPECT_EQ(s.Influence(1, 1), 32767);
  EXPECT_EQ(s.Influence(19, 19), -32768);
}

}  // namespace
}  // namespace weiqi::testing
