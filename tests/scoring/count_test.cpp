/*
 * Checks the count of a finished position, by stones or by points, with dead stones taken into
 * account. BeginCount estimates the territory without the marked chains, draws it and returns
 * true; given a flag that says squares are showing, it just clears them and returns false, and no
 * count follows. TallyCount reads the estimate and the dead marks from the game, so an estimate
 * must have been made for the same position before it. CountMessage turns the totals into the text
 * shown. The cases run from tiny positions to a real game.
 */
#include "scoring/count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play.h"
#include "scoring/analysis.h"
#include "scoring/dead_marks.h"
#include "tests/scoring/scoring_fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

// White's wall closes the corner round two dead Black stones; nothing else is on the board,
// so White's fill covers both regions, the dead stones included.
const std::vector<std::string_view> kDeadInWhiteCorner = {".x.O", "x..O", "OOOO"};

TEST(Count, TalliesStonesOrPoints) {
  struct Case {
    const char* name;
    std::vector<std::string_view> rows;
    bool byStones;
    int blackCaptures, whiteCaptures;
    CountTotals totals;
  };
  // Captures count by points and are ignored by stones: the empty board gives {3, 5} one way and
  // {0, 0} the other. In White's corner 6 + 4 + 2 + 349 = 361 by stones; by points the 6 live
  // stones drop out, the 2 dead ones count twice and one capture is added, 358 in all.
  const Case cases[] = {
      {"empty board by stones", {}, true, 3, 5, {0, 0}},
      {"empty board by points: only the captures", {}, false, 3, 5, {3, 5}},
      {"lone stone by stones: the stone and every point",
       {"", "", "", "......X"},
       true,
       3,
       5,
       {361, 0}},
      {"lone stone by points", {"", "", "", "......X"}, false, 3, 5, {360 + 3, 5}},
      // 6 stones, 4 empty corner points, 2 dead stones and 349 outside points.
      {"dead stones inside White's corner by stones", kDeadInWhiteCorner, true, 0, 0, {0, 361}},
      {"dead stones inside White's corner by points: twice each",
       kDeadInWhiteCorner,
       false,
       0,
       1,
       {0, 4 + 349 + 2 * 2 + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    SetPosition(g, c.rows);
    RecordingUi ui;
    ScoringScratch s;
    ASSERT_TRUE(BeginCount(g, s, ui, false));
    EXPECT_EQ(TallyCount(g, c.byStones, c.blackCaptures, c.whiteCaptures), c.totals);
  }
}

TEST(Count, NeutralPointsAndNeutralDeadStonesCountForNobody) {
  GameState g = StartedState();
  SetPosition(g, {"x"});
  ScoringScratch s;
  EstimateTerritory(g, s);  // the only chain is dead: nothing radiates, every estimate is 0
  // A dead stone goes to the side whose sign the estimate has at its point, not simply to the
  // opponent. Here the estimate is 0, so the stone counts for nobody and just the captures remain.
  EXPECT_EQ(TallyCount(g, true, 0, 0), (CountTotals{0, 0}));
  EXPECT_EQ(TallyCount(g, false, 2, 0), (CountTotals{2, 0}));
}

TEST(Count, DoesNotRadiateAChainWhoseFirstStoneIsMarked) {
  GameState g = StartedState();
  SetPosition(g, kDeadInWhiteCorner);
  RecordingUi ui;
  ScoringScratch s;
  ASSERT_TRUE(BeginCount(g, s, ui, false));
  // The full White value must stand wherever there is no White stone, under the two dead Black
  // stones as well. Had those radiated, the corner would touch both colours and not be filled.
  EXPECT_EQ(MapText([&](int c, int r) { return s.Influence(c, r) == -1024; }),
            MapText([&](int c, int r) { return g.Board(c, r) != kWhite; }));
  // Every empty cell shows a large white square.
  Lines drawn = ui.Take();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), "FillCellSquare white 127.5-382.5 1,1");
  // 361 points less 6 White and 2 dead stones: a dead stone's point has a value but gets no
  // square.
  EXPECT_EQ(drawn.size(), 361u - 6u - 2u);
}

TEST(Count, ASecondPressOnlyClearsTheSquaresOfEitherButton) {
  GameState g = StartedState();
  SetPosition(g, {"", "", "..X"});
  RecordingUi ui;
  ScoringScratch s;
  bool shown = ToggleAnalysis(g, s, ui, false);
  ui.Take();
  const GameState analysed = g;

  // Both buttons share the one flag, so a count pressed while the analysis shows clears its
  // squares and returns false. Counting takes another press.
  shown = BeginCount(g, s, ui, shown);
  EXPECT_FALSE(shown);
  Lines cleared;
  ForEachEmptyPoint(g, [&](int16 c, int16 r) {
    cleared.push_back("PaintEmptyCell " + std::to_string(c) + "," + std::to_string(r));
  });
  EXPECT_EQ(ui.Take(), cleared);
  EXPECT_EQ(g, analysed) << "clearing changes nothing else";

  shown = BeginCount(g, s, ui, shown);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ui.Take().size(), 360u) << "the lone stone owns every point";
  EXPECT_FALSE(BeginCount(g, s, ui, shown));
}

// Game 105519485 (White won by 6.5) played to its end from start-up, its labels on `ui`.
void PlayFinishedGame(GameState& g, RecordingUi& ui) {
  const auto record = ReadGame("105519485.qp");
  // A fatal check in a helper leaves just the helper, which is why the callers wrap it in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(record);
  g = StartedState();
  // Drawing during the replay is not recorded, so a later Take() is free of it. Labels are still
  // kept, and the recording must be switched on again before squares are checked.
  ui.set_recording(false);
  Ui u = ui.ui();
  ASSERT_EQ(PlayRecord(g, u, *record), "");
}

TEST(Count, ChangesOnlyTheAnalysisTables) {
  GameState g;
  RecordingUi ui;
  ASSERT_NO_FATAL_FAILURE(PlayFinishedGame(g, ui));
  NullCellPainter none;
  ToggleDeadGroup(g, none, 8, 6);
  const GameState before = g;

  ScoringScratch s;
  ASSERT_TRUE(BeginCount(g, s, none, false));
  TallyCount(g, true, 9, 10);
  // Whole states are compared after copying in the one table that may differ, so a change to the
  // board, the marks or the move record fails the test.
  GameState expected = before;  // with only the estimate as it came out
  expected.TerritoryEstimate = g.TerritoryEstimate;
  EXPECT_EQ(g, expected);
}

// The dead stones of the finished game 105519485 (White won by 6.5) as GNU Go's
// final_status_list gives them: five White and three Black chains, 27 stones.
const std::vector<std::string_view> kDeadStones = {
    "",
    "",
    "",
    "",
    "",
    ".......o",
    ".......o",
    ".....o",
    ".o.ooo",
    ".o.o",
    "....oo",
    "",
    "",
    "",
    ".............x.xx",
    "..o..........xx.xx",
    "............xx.xx",
    "............x..x",
    "...............x.x",
};

TEST(Count, AFinishedRealGameGivesPlausibleTotals) {
  GameState g;
  RecordingUi ui;
  ASSERT_NO_FATAL_FAILURE(PlayFinishedGame(g, ui));
  ASSERT_EQ(ui.LabelText(Label::Label7), "9");
  ASSERT_EQ(ui.LabelText(Label::Label9), "10");
  const std::string dead = Diagram(kDeadStones);
  auto listed = [&](int c, int r) {
    // A diagram row is 19 characters and a line break, hence the 20: point (8, 6) is at 5 x 20 + 7
    // = 107.
    return dead[static_cast<std::size_t>((r - 1) * 20 + c - 1)] != '.';
  };
  // One toggle marks a whole chain, and a second one would unmark it, so stones already marked by
  // an earlier stone of their chain are skipped.
  for (int16 c = 1; c <= 19; ++c)
    for (int16 r = 1; r <= 19; ++r)
      if (listed(c, r) && g.DeadMark(c, r) == 0) ToggleDeadGroup(g, ui, c, r);
  // The marks fall on whole chains: exactly the listed stones are marked, in their colours.
  const std::string position = PositionText(g);
  EXPECT_EQ(MapText([&](int c, int r) { return g.DeadMark(c, r) != 0; }),
            MapText([&](int c, int r) { return listed(c, r); }));
  for (std::size_t i = 0; i < dead.size(); ++i) {
    // Line breaks pass this test too and are compared, which also checks that both texts have the
    // same layout.
    if (dead[i] != '.') {
      EXPECT_EQ(position[i], dead[i]) << i;
    }
  }

  ui.set_recording(true);
  ScoringScratch s;
  ASSERT_TRUE(BeginCount(g, s, ui, false));
  const Lines drawn = ui.Take();
  const CountTotals stones = TallyCount(g, true, 9, 10);
  const CountTotals points = TallyCount(g, false, 9, 10);
  SCOPED_TRACE(CountMessage(stones, true) + " / " + CountMessage(points, false));
  EXPECT_LE(stones.black + stones.white, 361) << "every point counted at most once";
  EXPECT_GE(stones.black + stones.white, 340) << "a finished game leaves few neutral points";
  EXPECT_GT(stones.black, 120);
  EXPECT_GT(stones.white, 120);
  // The captures, 9 and 10, are part of the totals by points, so each side needs more than 30
  // points besides them.
  EXPECT_GT(points.black, 9 + 30);
  EXPECT_GT(points.white, 10 + 30);
  EXPECT_LE(drawn.size(), 361u);
  for (const std::string& line : drawn) EXPECT_EQ(line.rfind("FillCellSquare ", 0), 0u) << line;
}

// The flag has to be the one given to TallyCount: it picks the unit, 个 for stones or 目 for points,
// and nothing in the totals tells which was counted. The two lines are parted by a carriage return
// and a line feed.
TEST(CountMessage, WritesBothTalliesWithTheirUnit) {
  EXPECT_EQ(CountMessage({184, 177}, true), "黑子：184个\r\n白子：177个");
  EXPECT_EQ(CountMessage({71, 65}, false), "黑子：71目\r\n白子：65目");
  EXPECT_EQ(CountMessage({0, 0}, true), "黑子：0个\r\n白子：0个");
  EXPECT_EQ(std::string(kCountQuestion), "数子?");
  EXPECT_EQ(std::string(kCountQuestionTitle), "数子数目");
  EXPECT_EQ(std::string(kCountResultTitle), "数子");
}

}  // namespace
}  // namespace weiqi::testing
