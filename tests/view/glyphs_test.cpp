// The stroke digits as listings of the lines they draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "view/cell_marks.h"
#include "view/move_numbers.h"

namespace weiqi {
namespace {

// Records every line as "x1,y1-x2,y2" (its colour apart), circles and rectangles with
// their colour.
class RecordingSurface final : public Surface {
 public:
  // The stream prints whole values without a decimal point and halves with one, so the listings
  // read "255" and "275.5".
  void Line(double x1, double y1, double x2, double y2, Rgb colour) override {
    std::ostringstream s;
    s << x1 << "," << y1 << "-" << x2 << "," << y2;
    lines.push_back(s.str());
    // Only Line adds a colour here; the other two shapes put theirs in the text. A loop over
    // colours therefore checks the lines alone.
    colours.push_back(colour);
  }
  void Circle(double cx, double cy, double r, Rgb colour) override {
    std::ostringstream s;
    s << "circle " << cx << "," << cy << " r" << r << " " << Name(colour);
    lines.push_back(s.str());
  }
  void FillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    std::ostringstream s;
    s << "rect " << x1 << "," << y1 << "-" << x2 << "," << y2 << " " << Name(colour);
    lines.push_back(s.str());
  }
  static std::string Name(Rgb c) {
    return c == kRgbBlack ? "black" : c == kRgbWhite ? "white" : c == kRgbRed ? "red" : "other";
  }
  std::vector<std::string> lines;
  std::vector<Rgb> colours;
};

// The digit DrawDigit draws at (1000, 2000) as a picture 5 points wide and 7 tall: the box's
// left, centre and right (977.5, 1000, 1022.5) fall on columns 0, 2 and 4, its top, middle
// and bottom (1915, 2000, 2085) on rows 0, 3 and 6, and '#' marks each point a stroke passes
// nearest. A stroke outside the box or of another colour than asked fails the test.
std::vector<std::string> DigitPicture(int digit) {
  struct Raster final : Surface {
    std::vector<std::string> rows = std::vector<std::string>(7, std::string(5, '.'));
    void Line(double x1, double y1, double x2, double y2, Rgb c) override {
      EXPECT_EQ(c, kRgbRed);
      const auto col = [](double x) { return (x - 977.5) / 45 * 4; };
      const auto row = [](double y) { return (y - 1915) / 170 * 6; };
      // One step per point along the longer direction, as a line is rasterised.
      const double longer = std::max(std::abs(col(x2) - col(x1)), std::abs(row(y2) - row(y1)));
      // At least one step, so a stroke of a single point does not divide by zero below.
      const int steps = std::max(1, static_cast<int>(std::ceil(longer)));
      for (int step = 0; step <= steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        const long ci = std::lround(col(x1 + (x2 - x1) * t));
        const long ri = std::lround(row(y1 + (y2 - y1) * t));
        // Checked after rounding, so a stroke less than half a point outside still passes.
        // Returning at once keeps the index below within rows.
        if (ci < 0 || ci > 4 || ri < 0 || ri > 6) {
          ADD_FAILURE() << "stroke outside the box: " << x1 << "," << y1 << "-" << x2 << "," << y2;
          return;
        }
        rows[static_cast<std::size_t>(ri)][static_cast<std::size_t>(ci)] = '#';
      }
    }
    // Digits must consist of lines alone, so either of the other shapes fails the test.
    void Circle(double, double, double, Rgb) override { ADD_FAILURE() << "a circle"; }
    void FillRect(double, double, double, double, Rgb) override { ADD_FAILURE() << "a rectangle"; }
  } raster;
  DrawDigit(raster, kRgbRed, digit, 1000, 2000);
  return raster.rows;
}

TEST(DrawDigit, DrawsEachDigitAsStrokesInItsBox) {
  using Picture = std::vector<std::string>;
  const Picture pictures[10] = {
      {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"},
      {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},
      {"#####", "....#", "....#", "#####", "#....", "#....", "#####"},
      {"#####", "....#", "....#", "#####", "....#", "....#", "#####"},
      {"#...#", "#...#", "#...#", "#####", "....#", "....#", "....#"},
      {"#####", "#....", "#....", "#####", "....#", "....#", "#####"},
      {"#####", "#....", "#....", "#####", "#...#", "#...#", "#####"},
      {"#####", "....#", "...#.", "...#.", "...#.", "..#..", "..#.."},
      {"#####", "#...#", "#...#", "#####", "#...#", "#...#", "#####"},
      {"#####", "#...#", "#...#", "#####", "....#", "....#", "#####"},
  };
  // Each digit gets a fresh raster from DigitPicture, so no stroke carries over to the next.
  for (int digit = 0; digit <= 9; ++digit) {
    SCOPED_TRACE(digit);
    EXPECT_EQ(DigitPicture(digit), pictures[digit]);
  }
  // 10..19 and negative values draw their last decimal place.
  for (int digit : {10, 13, 19, -4}) {
    SCOPED_TRACE(digit);
    // The remainder of a negative number is negative in C++, hence the added 10: -4 gives -4, then
    // 6, and so picture 6 is expected, while 13 gives 3.
    EXPECT_EQ(DigitPicture(digit), pictures[(digit % 10 + 10) % 10]);
  }
}

TEST(DigitCentres, LaysOutNumberModuloThousandRoundingHalvesToEven) {
  // Neighbouring centres are 85 apart, so two digits lie 42.5 to either side of the centre and
  // three lie at -85, 0 and +85. The two-digit cases therefore end in a half, and the even
  // neighbour wins: 212.5 becomes 212 but 297.5 becomes 298. Rounding halves upwards would give
  // 213 for the first.
  const struct {
    int number;
    double centre;
    std::vector<int> xs;
  } cases[] = {
      {7, 255, {255}},
      {10, 255, {212, 298}},  // 212.5 and 297.5
      {100, 255, {170, 255, 340}},
      {999, 255, {170, 255, 340}},
      {1000, 255, {255}},  // "0"
      {1005, 255, {255}},
      {1012, 255, {212, 298}},
      {12, 3000, {2958, 3042}},  // 2957.5 and 3042.5
      {12, 3001, {2958, 3044}},  // 2958.5 and 3043.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DigitCentres(c.number, c.centre), c.xs);
  }
}

TEST(DrawNumber, DrawsTheDigitsOfTheTextAtTheirCentres) {
  RecordingSurface s;
  // 1012 modulo 1000 is 12, and the digits are centred on 212 and 298 as DigitCentres lays them
  // out.
  DrawNumber(s, kRgbWhite, 1012, 255, 255);
  // "12": a 1 on x = 212, then a 2 in the box 275.5..320.5 around x = 298.
  EXPECT_EQ(s.lines, (std::vector<std::string>{"212,170-212,340", "275.5,170-320.5,170",
                                               "275.5,340-320.5,340", "275.5,255-320.5,255",
                                               "320.5,170-320.5,255", "275.5,255-275.5,340"}));
  for (const Rgb& c : s.colours) EXPECT_EQ(c, kRgbWhite);

  RecordingSurface seven;
  DrawNumber(seven, kRgbBlack, 7, 255, 255);
  // The slanting stroke ends at the centre of the box's bottom edge, not at its left corner.
  EXPECT_EQ(seven.lines, (std::vector<std::string>{"232.5,170-277.5,170", "277.5,170-255,340"}));
}

TEST(DrawGridPiece, HalfLinesAtTheEdgesAndTheStarDotOnStarPoints) {
  // The upright line is listed first, then the level one, then the dot's outlines from the largest
  // radius down. At column 1 the level line starts at the centre, and at row 19 the upright one
  // stops there.
  const struct {
    int col, row;
    std::vector<std::string> lines;
  } cases[] = {
      {1, 1, {"255,255-255,510", "255,255-510,255"}},
      {19, 19, {"255,0-255,255", "0,255-255,255"}},
      {1, 10, {"255,0-255,510", "255,255-510,255"}},
      {10, 19, {"255,0-255,255", "0,255-510,255"}},
      {7, 7, {"255,0-255,510", "0,255-510,255"}},
      {16,
       4,
       {"255,0-255,510", "0,255-510,255", "circle 255,255 r50 black", "circle 255,255 r40 black",
        "circle 255,255 r30 black", "circle 255,255 r20 black", "circle 255,255 r10 black"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.col << ", " << c.row << ")");
    RecordingSurface s;
    DrawGridPiece(s, c.col, c.row);
    EXPECT_EQ(s.lines, c.lines);
    // Covers the grid lines; the circles' colour is already part of their text.
    for (const Rgb& colour : s.colours) EXPECT_EQ(colour, kRgbBlack);
  }
}

TEST(DrawLastMoveMark, OneHundredSeventyLinesNarrowingToAPoint) {
  for (const bool onBlack : {true, false}) {
    SCOPED_TRACE(onBlack);
    RecordingSurface s;
    DrawLastMoveMark(s, onBlack);
    // Must stop the test on failure, because the lines below index into the list.
    ASSERT_EQ(s.lines.size(), 170u);
    EXPECT_EQ(s.lines.front(), "255,256-424,256");
    // Index 99 is the hundredth line: 255 + 100 = 355 down, and 425 - 100 = 325 for its right end.
    EXPECT_EQ(s.lines[99], "255,355-325,355");
    EXPECT_EQ(s.lines.back(), "255,425-255,425");
    // The mark takes the colour opposite to the stone: white on black, black on white.
    for (const Rgb& colour : s.colours) EXPECT_EQ(colour, onBlack ? kRgbWhite : kRgbBlack);
  }
}

TEST(DrawDeadMark, SquareInTheContrastingColour) {
  RecordingSurface black, white;
  // The flag says whether the stone is black, so true must give a white square.
  DrawDeadMark(black, true);
  DrawDeadMark(white, false);
  EXPECT_EQ(black.lines, (std::vector<std::string>{"rect 170,170-340,340 white"}));
  EXPECT_EQ(white.lines, (std::vector<std::string>{"rect 170,170-340,340 black"}));
}

}  // namespace
}  // namespace weiqi
