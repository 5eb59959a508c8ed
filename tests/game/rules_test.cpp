// Liberties, captures and the ko ban, straight on the board tables.
#include "game/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

// Checks chain liberties and the capture step on hand-drawn boards and on boards filled by random
// play. Two parameterized suites build a game from a diagram, make one rules call and compare the
// outcome; diagrams run row by row from the top, and points are column, row counted from 1.
// CountLiberties is the reference: its own cases pin its numbers, and the random-play test holds
// ChainLiberties to them. The capture cases call CaptureNeighbours with the mover's stone already
// placed, then compare the board, the ko flag and the bans.
struct LibertyCase {
  const char* name;
  std::vector<std::string_view> board;
  int16 col, row;
  int16 expected;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const LibertyCase& c, std::ostream* os) { *os << c.name; }

class LibertyCount : public ::testing::TestWithParam<LibertyCase> {};

TEST_P(LibertyCount, CountsDistinctLibertiesOfTheChain) {
  const LibertyCase& c = GetParam();
  GameState g = GameFrom(c.board);
  BoardTable<int16> marks;
  // The walk writes 0, 1 and 2, so with 7 everywhere beforehand even a cell merely cleared by a
  // call that answers -1 differs from `before`.
  marks.cells.fill(7);
  const BoardTable<int16> before = marks;
  EXPECT_EQ(CountLiberties(g, marks, c.col, c.row), c.expected);
  if (c.expected == -1) {
    EXPECT_EQ(marks, before) << "the marks must be left untouched";
  }
}

// In shared_liberty the chain is (2,2), (3,2), (2,3), and its liberties are (2,1), (3,1), (1,2),
// (4,2), (1,3), (3,3), (2,4): 7, where a count per stone would give 8. The -1 cases are an empty
// point and the four sides of the ring just outside the board, at 0 and 20.
INSTANTIATE_TEST_SUITE_P(
    Rules, LibertyCount,
    ::testing::Values(
        LibertyCase{"corner", {"X"}, 1, 1, 2},
        LibertyCase{"far_corner",
                    {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                     "..................X"},
                    19,
                    19,
                    2},
        LibertyCase{"edge", {".........X"}, 10, 1, 3},
        LibertyCase{"centre", {"", "", "", "", "", "", "", "", "", ".........X"}, 10, 10, 4},
        // (3,3) touches both (3,2) and (2,3) and counts once.
        LibertyCase{"shared_liberty", {"", ".XX", ".X"}, 3, 2, 7},
        LibertyCase{"chain_along_the_edge", {"XXX"}, 2, 1, 4},
        LibertyCase{"opponent_takes_liberties", {"OX", ".O"}, 2, 1, 1},
        LibertyCase{"no_liberty_left", {"XO", "O"}, 1, 1, 0},
        LibertyCase{"walks_round_a_ring_once", {"XXX", "X.X", "XXX"}, 1, 1, 7},
        LibertyCase{"empty_point", {"X"}, 2, 1, -1}, LibertyCase{"column_0", {"X"}, 0, 1, -1},
        LibertyCase{"row_0", {"X"}, 1, 0, -1}, LibertyCase{"column_20", {"X"}, 20, 1, -1},
        LibertyCase{"row_20", {"X"}, 1, 20, -1}),
    [](const auto& param) { return std::string(param.param.name); });

// The chain is (1,1), (1,2) and its liberties are (2,2), (1,3). The black stone at (3,2) touches
// the same liberty but is not connected, so its cell must read 0, as must both white stones.
TEST(LibertyWalk, MarksTheChainWithOneAndItsLibertiesWithTwo) {
  GameState g = GameFrom({"XO", "X.X", ".O"});
  BoardTable<int16> walk;
  // Stale values on the board have to be cleared by the walk itself: the zeros expected below
  // would read 7 otherwise.
  walk.cells.fill(7);
  ASSERT_EQ(CountLiberties(g, walk, 1, 1), 2);
  std::string marks;
  for (int row = 1; row <= 4; ++row) {
    for (int col = 1; col <= 4; ++col) marks += static_cast<char>('0' + walk(col, row));
    marks += '\n';
  }
  EXPECT_EQ(marks, "1000\n1200\n2000\n0000\n");
  EXPECT_EQ(walk(0, 0), 7) << "the ring is not scratch space";
}

// The moves' own count on crowded boards from random play: the same numbers as CountLiberties's
// walk, cut at `enough`, and the game left as it was.
TEST(ChainLiberties, AgreesWithTheCountUpToEnoughAndLeavesTheGameAlone) {
  // The fixed seed repeats the same games on every run with a given standard library. The
  // generator lives outside the loop, so the four games differ.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  for (int game = 0; game < 4; ++game) {
    GameState g = GameFrom();
    // 600 attempts on 361 points must hit some points more than once, so these are tries at a move
    // and not a count of stones.
    for (int attempt = 0; attempt < 600; ++attempt)
      PlayStoneAt(g, u, static_cast<int16>(point(random)), static_cast<int16>(point(random)));
    // The loops take in the ring at 0 and kBoardSize + 1, so the -1 answers are compared as well.
    for (int16 row = 0; row <= kBoardSize + 1; ++row)
      for (int16 col = 0; col <= kBoardSize + 1; ++col) {
        BoardTable<int16> marks;
        const int16 full = CountLiberties(g, marks, col, row);
        // Copied after CountLiberties has run, so the comparison below covers just the four
        // ChainLiberties calls.
        const GameState before = g;
        // A chain with 5 liberties must give 1, 2, 3 and 5 here: 361 is 19 times 19, more than a
        // chain can have, so it never cuts the count.
        for (const int16 enough : {1, 2, 3, 361}) {
          const int16 expected = full < 0 ? full : std::min(full, enough);
          ASSERT_EQ(ChainLiberties(g, col, row, enough), expected)
              << col << "," << row << " enough " << enough << "\n"
              << BoardText(g);
        }
        ASSERT_EQ(g, before);
      }
  }
}

// The mover's stone is already on (col, row) in `board`.
struct CaptureCase {
  const char* name;
  std::vector<std::string_view> board;
  // Black is X in the diagrams, so true goes with an X on (col, row) and false with an O.
  bool blackMoved;
  int16 col, row;
  // Counts stones, not chains: two_chains_at_once takes a pair and a single stone and expects 3.
  int16 captured;
  std::vector<std::string_view> after;
  // True in the cases where opponents hold all the mover's neighbours on the board, even if
  // nothing is taken. A new ban also needs a captured chain of one stone.
  bool koCaptured;
  std::string bans;  // KoBan after the step; 19,19 was banned before and must stay
};
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.name; }

class Capture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(Capture, RemovesChainsWithoutLibertyAndSetsTheKoBan) {
  const CaptureCase& c = GetParam();
  GameState g = GameFrom(c.board);
  // A ban set beforehand shows that the step adds to the table and does not clear it.
  g.KoBan(19, 19) = 1;
  EXPECT_EQ(CaptureNeighbours(g, c.blackMoved, c.col, c.row), c.captured);
  EXPECT_EQ(BoardText(g), Diagram(c.after));
  EXPECT_EQ(g.KoCaptured, c.koCaptured);
  EXPECT_EQ(BannedPoints(g), c.bans);
}

// two_chains_at_once takes the lone stone at (4,2) and still sets no ban, because the mover at
// (3,2) has friends above and below. In single_stones_each_banned the mover is surrounded and each
// of four lone stones leaves its own ban, listed row by row.
INSTANTIATE_TEST_SUITE_P(
    Rules, Capture,
    ::testing::Values(
        CaptureCase{"nothing_to_take",
                    {"", ".X.", "", ".O"},
                    true,
                    2,
                    2,
                    0,
                    {"", ".X.", "", ".O"},
                    false,
                    "19,19"},
        CaptureCase{"two_chains_at_once",
                    {".XXX.", "XOXOX", "XOXX.", ".X"},
                    true,
                    3,
                    2,
                    3,
                    {".XXX.", "X.X.X", "X.XX.", ".X"},
                    false,
                    "19,19"},
        // The corner chain touches (2,2) from the left and from above: removed once.
        CaptureCase{"chain_touching_twice",
                    {"OOX", "OX", "X"},
                    true,
                    2,
                    2,
                    3,
                    {"..X", ".X", "X"},
                    false,
                    "19,19"},
        CaptureCase{"single_stone_ko",
                    {".XO.", "XOXO", ".XO."},
                    true,
                    3,
                    2,
                    1,
                    {".XO.", "X.XO", ".XO."},
                    true,
                    "2,2 19,19"},
        CaptureCase{
            "ko_on_the_edge", {"OXOX", ".OX"}, false, 3, 1, 1, {"O.OX", ".OX"}, true, "2,1 19,19"},
        // The mover is surrounded, but the chain taken has two stones: no ban.
        CaptureCase{
            "two_stones_no_ban", {"XXOX", "OOX"}, false, 3, 1, 2, {"..OX", "OOX"}, true, "19,19"},
        CaptureCase{"single_stones_each_banned",
                    {"", "..X..", ".XOX.", "XOXOX", ".XOX.", "..X.."},
                    true,
                    3,
                    4,
                    4,
                    {"", "..X..", ".X.X.", "X.X.X", ".X.X.", "..X.."},
                    true,
                    "3,3 2,4 4,4 3,5 19,19"},
        // A stone filling its own last liberty captures nothing and keeps the old ban.
        CaptureCase{"surrounded_stone_takes_nothing",
                    {".O", "OXO", ".O"},
                    true,
                    2,
                    2,
                    0,
                    {".O", "OXO", ".O"},
                    true,
                    "19,19"}),
    [](const auto& param) { return std::string(param.param.name); });

// Black at (4,1) takes a chain of four, entered at (3,1). Depth first, the walk follows the top
// row to (1,1) before it turns to (3,2); breadth first would list (3,2) ahead of (1,1).
TEST(Capture, ListsRemovedStonesDepthFirstNotesThemChangedAndDropsTheirDeadMarks) {
  GameState g = GameFrom({"OOOX", "XXOX", "..X"});
  g.DeadMark(2, 1) = g.DeadMark(3, 2) = 1;
  // A non-zero value on one stone shows that the list receives it before the table's cell is reset
  // to 0.
  g.PlacedBy(2, 1) = 7;
  std::vector<TakenStone> taken;
  EXPECT_EQ(CaptureNeighbours(g, true, 4, 1, &taken), 4);
  std::vector<std::string> listed;
  // `at` packs a point as column + kTableSide * row, so the remainder is the column and the
  // quotient the row.
  for (const TakenStone& t : taken)
    listed.push_back(std::to_string(t.at % kTableSide) + "," + std::to_string(t.at / kTableSide) +
                     " by " + std::to_string(t.placedBy));
  EXPECT_EQ(listed, (std::vector<std::string>{"3,1 by 0", "2,1 by 7", "1,1 by 0", "3,2 by 0"}));
  std::vector<std::string> changed;
  // Scanned by rows, so the order differs from that of `taken`. The mover's own (4,1) is absent:
  // this step notes the removed stones only.
  for (int16 row = 1; row <= kBoardSize; ++row)
    for (int16 col = 1; col <= kBoardSize; ++col)
      if (g.Changed.Has(col + kTableSide * row))
        changed.push_back(std::to_string(col) + "," + std::to_string(row));
  EXPECT_EQ(changed, (std::vector<std::string>{"1,1", "2,1", "3,1", "3,2"}));
  EXPECT_EQ(g.PlacedBy(2, 1), 0);
  // Comparing the whole table with a new game's also catches a mark set on some other point.
  EXPECT_EQ(g.DeadMark, GameFrom().DeadMark);
}

}  // namespace
}  // namespace weiqi::testing
