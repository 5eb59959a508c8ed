// The sheet's drawing operations, as listings of the calls they make on the surface.
#include "print/printer_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/print/sheet_surfaces.h"

namespace weiqi {
namespace {

using testing::kTestSheet;
using testing::RecordingSurface;
using testing::StartedState;
using Lines = std::vector<std::string>;

// The board origin is 120, so point (1, 1) spans 120..629 with its centre at 375, and the
// repeat list starts at 120 + 19 * 510 = 9810.
struct EmptyPointCase {
  int16 col, row;
  // The calls in the order the surface must receive them. The vectors are compared whole, so an
  // extra, missing or reordered call fails the case.
  Lines expected;
};

// Corners, an edge, a plain inner point and two star points each take another branch. For (4, 4)
// the square starts at 120 + 3 * 510 = 1650, ends at 1650 + 509 = 2159 and has its centre at 1905.
// On the outer lines the grid piece stops at the centre; at (19, 19) the horizontal ends on 9555
// but the vertical on 9554, one unit short.
TEST(PrintEmptyPoint, DrawsTheSquareItsGridPieceAndStarDot) {
  const std::vector<EmptyPointCase> cases = {
      {1,
       1,
       {"FillRect 120,120 629,629 yellow", "Line 375,375 629,375 black",
        "Line 375,375 375,629 black"}},
      {19,
       19,
       {"FillRect 9300,9300 9809,9809 yellow", "Line 9300,9555 9555,9555 black",
        "Line 9555,9300 9555,9554 black"}},
      {1,
       19,
       {"FillRect 120,9300 629,9809 yellow", "Line 375,9555 629,9555 black",
        "Line 375,9300 375,9554 black"}},
      {10,
       1,
       {"FillRect 4710,120 5219,629 yellow", "Line 4710,375 5219,375 black",
        "Line 4965,375 4965,629 black"}},
      {5,
       4,
       {"FillRect 2160,1650 2669,2159 yellow", "Line 2160,1905 2669,1905 black",
        "Line 2415,1650 2415,2159 black"}},
      {4,
       4,
       {"FillRect 1650,1650 2159,2159 yellow", "Line 1650,1905 2159,1905 black",
        "Line 1905,1650 1905,2159 black", "Circle 1905,1905 50 black", "Circle 1905,1905 40 black",
        "Circle 1905,1905 30 black", "Circle 1905,1905 20 black", "Circle 1905,1905 10 black"}},
      {16,
       10,
       {"FillRect 7770,4710 8279,5219 yellow", "Line 7770,4965 8279,4965 black",
        "Line 8025,4710 8025,5219 black", "Circle 8025,4965 50 black", "Circle 8025,4965 40 black",
        "Circle 8025,4965 30 black", "Circle 8025,4965 20 black", "Circle 8025,4965 10 black"}},
  };
  const SheetBoard b = kTestSheet;
  for (const EmptyPointCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    RecordingSurface s;
    PrintEmptyPoint(s, b, c.col, c.row);
    EXPECT_EQ(s.Take(), c.expected);
  }
}

// A 9×9 sheet as large as the 19×19 one: points of 1076 units (19 × 510 / 9), the centre of
// (1, 1) at 120 + 538, the edges at 9 lines, the star dot as much larger, the list beside it.
TEST(PrintEmptyPoint, OnANineByNineSheetDrawsItsOwnEdgesAndStarPoints) {
  // 19 * 510 = 9690 does not divide by 9: 1076.67 loses its fraction, so the board is 9684 units
  // wide and the list starts at 9804, not at 9810. The list's own pitch stays that of the large
  // board.
  const SheetBoard b = SheetOfSize(9, 120);
  EXPECT_EQ(b.cellSize, 1076);
  EXPECT_EQ(ListLeft(b), 120 + 9 * 1076);
  EXPECT_EQ(ListHalfPitch(b), ListHalfPitch(kTestSheet));
  // Point (3, 3) starts at 120 + 2 * 1076 = 2272, ends at 2272 + 1075 = 3347 and has its centre at
  // 2272 + 538 = 2810.
  Lines star{"FillRect 2272,2272 3347,3347 yellow", "Line 2272,2810 3347,2810 black",
             "Line 2810,2272 2810,3347 black"};
  // The outer ring of 50 grows with the point: 50 * 1076 / 510 = 105.49, without its fraction 105.
  // Rings then go down by ten and end at 15, since 5 falls below the limit, which makes ten rings
  // against five on the large board.
  for (int r = 105; r >= 10; r -= 10)
    star.push_back("Circle 2810,2810 " + std::to_string(r) + " black");
  const std::vector<EmptyPointCase> cases = {
      {1,
       1,
       {"FillRect 120,120 1195,1195 yellow", "Line 658,658 1195,658 black",
        "Line 658,658 658,1195 black"}},
      {9,
       9,
       {"FillRect 8728,8728 9803,9803 yellow", "Line 8728,9266 9266,9266 black",
        "Line 9266,8728 9266,9265 black"}},
      {5,
       9,
       {"FillRect 4424,8728 5499,9803 yellow", "Line 4424,9266 5499,9266 black",
        "Line 4962,8728 4962,9265 black"}},
      {3, 3, star},
  };
  for (const EmptyPointCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row));
    RecordingSurface s;
    PrintEmptyPoint(s, b, c.col, c.row);
    EXPECT_EQ(s.Take(), c.expected);
  }
  // Numbers as large as the point: 11 at (1, 1), its digits a third of the pitch apart and
  // two thirds of it tall.
  RecordingSurface s;
  PrintMoveNumber(s, b, true, 11, 1, 1);
  const Lines digits = s.Take();
  // A "1" is a single stroke, so two digits give two lines. The assertion also guards the indexing
  // below.
  ASSERT_EQ(digits.size(), 2u);
  // Only the first nine characters count, that is the stroke's x. The digits stand 538 / 3 =
  // 179.33 apart, half of that on either side of 658: 568.33 and 747.67, rounded to 568 and 748.
  EXPECT_EQ(digits[0].substr(0, 9), "Line 568,");
  EXPECT_EQ(digits[1].substr(0, 9), "Line 748,");
}

// Rings from 10 units inside the half pitch down to radius 10, then the two rims just inside
// the half pitch.
Lines Disc(const std::string& centre, int half, const std::string& colour) {
  Lines out;
  // For a half pitch of 255 the radii run from 245 down to 10, which is 236 rings; for 127 they
  // run from 117, which is 108.
  for (int r = half - 10; r >= 10; --r)
    out.push_back("Circle " + centre + " " + std::to_string(r) + " " + colour);
  // The rims come after the filling and are black whatever the stone's colour, so a white stone
  // keeps an outline. For 255 they lie at 251 and then 250.
  out.push_back("Circle " + centre + " " + std::to_string(half - 4) + " black");
  out.push_back("Circle " + centre + " " + std::to_string(half - 5) + " black");
  return out;
}

TEST(PrintStones, FullSizeOnTheBoardAndHalfSizeInTheList) {
  const SheetBoard b = kTestSheet;
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below may capture nothing and get the surface and
    // the board as arguments.
    void (*draw)(Surface&, const SheetBoard&);
    Lines expected;
  };
  // Board centres are 120 + (n - 1) * 510 + 255, so (19, 2) gives 9555, 885. List positions are
  // 254 apart: column 2 is at 9937 + 254 = 10191, and row 38 at 120 + 37 * 254 + 127 = 9645.
  const std::vector<Case> cases = {
      {"black stone at 1,1",
       [](Surface& s, const SheetBoard& board) { PrintStone(s, board, true, 1, 1); },
       Disc("375,375", 255, "black")},
      {"white stone at 19,2",
       [](Surface& s, const SheetBoard& board) { PrintStone(s, board, false, 19, 2); },
       Disc("9555,885", 255, "white")},
      {"white list stone at 1,1",
       [](Surface& s, const SheetBoard& board) { PrintListStone(s, board, false, 1, 1); },
       Disc("9937,247", 127, "white")},
      {"black list stone at 2,1",
       [](Surface& s, const SheetBoard& board) { PrintListStone(s, board, true, 2, 1); },
       Disc("10191,247", 127, "black")},
      {"white list stone at 1,38",
       [](Surface& s, const SheetBoard& board) { PrintListStone(s, board, false, 1, 38); },
       Disc("9937,9645", 127, "white")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSurface s;
    c.draw(s, b);
    EXPECT_EQ(s.Take(), c.expected);
  }
}

// A "1" is one upright stroke through the digit centre, 85 units above and below it, so a
// number made of ones shows where each digit stands.
TEST(PrintNumbers, LaidOutLikeTheCellNumbersAroundTheCentre) {
  struct Case {
    const char* what;
    int16 origin;
    bool list;
    // The colour of the stone under the number, not of the digits: true gives black strokes, false
    // white ones.
    bool isWhite;
    int16 number, col, row;
    Lines expected;
  };
  // Digits stand 85 apart around the centre. An odd count puts the middle one on the centre
  // itself, as 9470, 9555, 9640 for 111; an even count lands on halves, and these go to the even
  // neighbour: 842.5 becomes 842 and 927.5 becomes 928.
  const std::vector<Case> cases = {
      // Centre 375: 332.5 and 417.5 go to their even neighbours.
      {"11 on a white stone at 1,1",
       120,
       false,
       true,
       11,
       1,
       1,
       {"Line 332,290 332,460 black", "Line 418,290 418,460 black"}},
      // Centre 376: 333.5 and 418.5.
      {"11 with the board one unit further right",
       121,
       false,
       true,
       11,
       1,
       1,
       {"Line 334,291 334,461 black", "Line 418,291 418,461 black"}},
      {"1011 shows 11, white on a black stone",
       120,
       false,
       false,
       1011,
       2,
       1,
       {"Line 842,290 842,460 white", "Line 928,290 928,460 white"}},
      {"111 at 19,19",
       120,
       false,
       true,
       111,
       19,
       19,
       {"Line 9470,9470 9470,9640 black", "Line 9555,9470 9555,9640 black",
        "Line 9640,9470 9640,9640 black"}},
      // List digits keep the board's size and pitch.
      {"111 at list position 1,1",
       120,
       true,
       false,
       111,
       1,
       1,
       {"Line 9852,162 9852,332 white", "Line 9937,162 9937,332 white",
        "Line 10022,162 10022,332 white"}},
      {"1 at list position 2,2", 120, true, true, 1, 2, 2, {"Line 10191,416 10191,586 black"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The origin differs between cases, because moving it by one unit changes which way the halves
    // round.
    const SheetBoard b{kCellSize, c.origin};
    RecordingSurface s;
    if (c.list)
      PrintListNumber(s, b, c.isWhite, c.number, c.col, c.row);
    else
      PrintMoveNumber(s, b, c.isWhite, c.number, c.col, c.row);
    EXPECT_EQ(s.Take(), c.expected);
  }
}

TEST(PrintEqualsMark, TwoUprightStrokesAThirdOfTheHalfPitchBesideTheCentre) {
  const SheetBoard b = kTestSheet;
  RecordingSurface s;
  PrintEqualsMark(s, b, 1, 2);  // centre 9937, 501; h / 3 = 42.33, 2h / 3 = 84.67
  // Unlike the digits of a number, these strokes are not rounded to whole units. The surface
  // writes with the stream's usual six significant digits, hence 9894.67 beside 416.333.
  EXPECT_EQ(s.Take(), (Lines{"Line 9894.67,416.333 9894.67,585.667 black",
                             "Line 9979.33,416.333 9979.33,585.667 black"}));
}

TEST(PrintDigit, BlackOnWhiteStonesWhiteOnBlackOnesAndOnlyTheLastPlace) {
  RecordingSurface s;
  // The last two arguments are the digit's centre. The corners lie 22.5 to each side and 85 above
  // and below, and the halves reach the surface as they are. For 17 the tens are dropped, so both
  // calls draw the same shape.
  PrintDigit(s, true, 7, 1000, 2000);
  PrintDigit(s, false, 17, 1000, 2000);
  // 7: the top bar and the slant from the top right corner down the centre line.
  const Lines seven = {"Line 977.5,1915 1022.5,1915 ", "Line 1022.5,1915 1000,2085 "};
  EXPECT_EQ(s.Take(), (Lines{seven[0] + "black", seven[1] + "black", seven[0] + "white",
                             seven[1] + "white"}));
}

TEST(PrintRedrawStone, WritesTheBoardAndNumbersOnlyWhenNumbersAreShown) {
  struct Case {
    bool isBlack, showNumbers;
    int16 board;
    Lines numberLines;
  };
  const std::vector<Case> cases = {
      {true, true, kBlack, {"Line 4965,4880 4965,5050 white"}},
      {false, true, kWhite, {"Line 4965,4880 4965,5050 black"}},
      {true, false, kBlack, {}},
      {false, false, kWhite, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.isBlack ? "black" : "white") + (c.showNumbers ? " numbered" : ""));
    GameState g = StartedState();
    g.ShowMoveNumbers = c.showNumbers;
    // Copied after the numbers flag is set and then changed at one point only, so comparing whole
    // states at the end also shows that the redraw wrote nothing else into the game.
    GameState expected = g;
    expected.Board(10, 10) = c.board;
    RecordingSurface s;
    PrintRedrawStone(g, kTestSheet, s, c.isBlack, 1, 10, 10);
    Lines want = Disc("4965,4965", 255, c.isBlack ? "black" : "white");
    // The number follows the disc; drawn before it, the rings would cover it.
    want.insert(want.end(), c.numberLines.begin(), c.numberLines.end());
    EXPECT_EQ(s.Take(), want);
    EXPECT_EQ(g, expected);
  }
}

}  // namespace
}  // namespace weiqi
