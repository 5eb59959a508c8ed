// The printed sheet as pixels on the window's canvas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/print/sheet_surfaces.h"

namespace weiqi {
namespace {

using testing::ColourName;
using testing::PixelAt;

// The colours met walking right along one pixel row from x1 to x2 (window units), each run
// of equal pixels named once: "white", "black", "yellow", "other".
std::vector<std::string> RunsRight(const QImage& page, double x1, double x2, double y) {
  std::vector<std::string> runs;
  for (int px = UnitsToPixels(x1); px <= UnitsToPixels(x2); ++px) {
    const QRgb c = page.pixel(px, UnitsToPixels(y));
    const std::string name =
        ColourName({static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                    static_cast<std::uint8_t>(qBlue(c))});
    if (runs.empty() || runs.back() != name) runs.push_back(name);
  }
  return runs;
}

class SheetImage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Black 1 at 4,4 (a star point), White 2 at 5,4, Black 3 at 10,10, White 4 where 1 stands.
    GameState g = testing::StartedState();
    g.FirstToMove = true;
    g.RecordList.Resize(4);
    const int16 moves[4][2] = {{4, 4}, {5, 4}, {10, 10}, {4, 4}};
    for (int k = 0; k < 4; ++k) g.RecordList.Set(k + 1, moves[k][0], moves[k][1]);
    g.RecordLength = 4;
    g.RecordLoaded = true;
    page = testing::RenderSheet(g);
    ASSERT_FALSE(page.isNull());
    if (qEnvironmentVariableIsSet("DUMP_PAGE")) page.save(qEnvironmentVariable("DUMP_PAGE"));
  }
  QImage page;
  // Centres: board point (col, row) at 120 + (2 col - 1) 255; list position (1, r) at
  // x 9937, y 120 + (2 r - 1) 127.
  static constexpr double kWhiteStone[2] = {2415, 1905};  // 5,4
  static constexpr double kBlackStone[2] = {4965, 4965};  // 10,10
};

TEST_F(SheetImage, YellowBoardWithStonesRimmedInBlack) {
  EXPECT_EQ(PixelAt(page, 6000, 7000), kRgbYellow);       // inside point 12,14, off its lines
  EXPECT_EQ(PixelAt(page, 150, 150), kRgbYellow);         // the board's top-left corner
  EXPECT_EQ(ColourName(PixelAt(page, 60, 60)), "other");  // the window around it
  // From just right of each digit box outwards, three pixels above the centre.
  const double wx = kWhiteStone[0], wy = kWhiteStone[1] - 45;
  EXPECT_EQ(RunsRight(page, wx + 45, wx + 300, wy),
            (std::vector<std::string>{"white", "black", "yellow"}));
  const double bx = kBlackStone[0], by = kBlackStone[1] - 45;
  EXPECT_EQ(RunsRight(page, bx + 45, bx + 300, by), (std::vector<std::string>{"black", "yellow"}));
}

TEST_F(SheetImage, NumbersInTheStonesContrastingColour) {
  // "2" on the white stone in black: top and middle bars, nothing between on the centre line.
  const double wx = kWhiteStone[0], wy = kWhiteStone[1];
  EXPECT_EQ(PixelAt(page, wx, wy - 85), kRgbBlack);
  EXPECT_EQ(PixelAt(page, wx, wy), kRgbBlack);
  EXPECT_EQ(PixelAt(page, wx, wy - 42), kRgbWhite);
  // "3" on the black stone in white: the right upright, no left one.
  const double bx = kBlackStone[0], by = kBlackStone[1];
  EXPECT_EQ(PixelAt(page, bx + 22.5, by - 42), kRgbWhite);
  EXPECT_EQ(PixelAt(page, bx - 22.5, by - 42), kRgbBlack);
}

TEST_F(SheetImage, RepeatListBesideTheBoard) {
  // Row 1: White's 4 on a white stone; row 2: the equals mark; row 3: Black's 1 standing there.
  EXPECT_EQ(RunsRight(page, 9937 + 45, 9937 + 200, 247 - 45),
            (std::vector<std::string>{"white", "black", "other"}));
  EXPECT_EQ(PixelAt(page, 9937 - 22.5, 247 - 42), kRgbBlack);  // the "4"'s left upright
  EXPECT_EQ(PixelAt(page, 9937 - 22.5, 247 + 42), kRgbWhite);
  const Rgb ground = PixelAt(page, 9937, 5000);
  EXPECT_EQ(PixelAt(page, 9937 - 42.4, 501), kRgbBlack);
  EXPECT_EQ(PixelAt(page, 9937 + 42.4, 501), kRgbBlack);
  EXPECT_EQ(PixelAt(page, 9937, 501), ground);
  EXPECT_EQ(PixelAt(page, 9937, 755), kRgbWhite);       // the "1"
  EXPECT_EQ(PixelAt(page, 9937 + 45, 755), kRgbBlack);  // its black stone
}

}  // namespace
}  // namespace weiqi
