// The window's layout as a pure function of its size, with and without the zoom.
#include "app/layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace weiqi::testing {
namespace {

constexpr double kPixelsPerUnit = 1.0 / 15;  // 96 DPI

struct Screen {
  int width, height;
  int cellPixels;  // with the zoom
};

// Every control the column holds, with its place.
std::vector<Place> ColumnPlaces(const WindowLayout& l) {
  std::vector<Place> places;
  for (int n : {1, 2, 4, 5, 6, 7, 8, 9}) places.push_back(l.label(n));
  places.push_back(l.recordLabel());
  places.push_back(l.combo(true));
  places.push_back(l.combo(false));
  for (int b = 1; b <= 14; ++b) places.push_back(l.button(static_cast<Button>(b)));
  return places;
}

class LayoutTable : public ::testing::TestWithParam<Screen> {};

TEST_P(LayoutTable, BoardFillsItsSquareAndEveryControlIsInsideAndReadable) {
  const Screen s = GetParam();
  const double W = s.width / kPixelsPerUnit, H = s.height / kPixelsPerUnit;
  const WindowLayout l = ComputeLayout(W, H, ViewSettings{}, kPixelsPerUnit);
  ASSERT_TRUE(l.zoomed);
  EXPECT_EQ(l.cellPixels, s.cellPixels);
  EXPECT_GE(l.Zoom, s.height >= 768 ? 1.0 : 0.0);
  // The board and its margins lie in the square, the square left of the column; the margin
  // holds the coordinates.
  const int square = static_cast<int>(l.boardSquare.width * kPixelsPerUnit);
  EXPECT_LE(2 * l.boardPixels + 19 * l.cellPixels, square);
  EXPECT_GE(square - (2 * l.boardPixels + 19 * l.cellPixels), 0);
  EXPECT_LE(square - (2 * l.boardPixels + 19 * l.cellPixels), 2 + 21);
  // Below 768 pixels the board shrinks rather than the margin: at least 0.8 of a cell.
  EXPECT_GE(l.marginPixels, s.height >= 768 ? l.cellPixels : 0.8 * l.cellPixels);
  EXPECT_LT(l.boardSquare.right(), l.X0);
  EXPECT_LE((l.boardPixels + 19 * l.cellPixels) / kPixelsPerUnit, l.boardSquare.right() + 15);
  // The board fills the square: at most a cell's worth of pixels spare in all.
  if (s.height >= 768) {
    EXPECT_LT(square - 21 * l.cellPixels, 21);
  }
  // The free panel stands between board and column.
  EXPECT_GE(l.infoPanel.left, l.boardSquare.right());
  EXPECT_LE(l.infoPanel.right(), l.X0);
  // The column: inside the window (less room for its frame), no two rows overlapping,
  // controls tall enough for their text.
  EXPECT_GE(l.fontSize, 150);
  EXPECT_GE(l.controlHeight, l.fontSize * 1.6);
  EXPECT_GE(l.DY, l.controlHeight);
  for (const Place& p : ColumnPlaces(l)) {
    EXPECT_GE(p.left, 0);
    EXPECT_LE(p.right(), W);
    EXPECT_GE(p.top, 0);
    EXPECT_LE(p.bottom(), H - 586);
    EXPECT_GE(p.height, l.controlHeight);
  }
  // Room for two more buttons under "官网".
  EXPECT_LE(l.button(Button::Command14).top + 2 * l.DY + l.controlHeight, H - 586);
  EXPECT_GE(l.button(Button::Command4).top, l.recordLabel().bottom());
  // The game's state has a row of its own between the labels and the buttons, and no two
  // controls of the column overlap.
  std::vector<Place> all = ColumnPlaces(l);
  all.push_back(l.label(10));
  for (Button b : {Button::Command15, Button::Command16, Button::Command17, Button::Command18})
    all.push_back(l.button(b));
  EXPECT_GE(l.label(10).height, l.controlHeight);
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Place &a = all[i], &b = all[j];
      const bool apart =
          a.right() <= b.left || b.right() <= a.left || a.bottom() <= b.top || b.bottom() <= a.top;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
}

TEST_P(LayoutTable, WithoutTheZoomTheLayoutIsAsFirstDesigned) {
  const Screen s = GetParam();
  const double W = s.width / kPixelsPerUnit, H = s.height / kPixelsPerUnit;
  const WindowLayout classic = ComputeLayout(W, H);
  const WindowLayout l = ComputeLayout(W, H, ViewSettings{false, true}, kPixelsPerUnit);
  EXPECT_FALSE(l.zoomed);
  EXPECT_EQ(l.Zoom, 1);
  EXPECT_EQ(l.fontSize, 0);
  EXPECT_EQ(l.BoardOrigin, classic.BoardOrigin);
  EXPECT_EQ(l.HalfPitch, classic.HalfPitch);
  EXPECT_EQ(ColumnPlaces(l), ColumnPlaces(classic));
  EXPECT_EQ(l.cell(19, 19, 510), classic.cell(19, 19, 510));
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTable,
                         ::testing::Values(Screen{1280, 720, 32}, Screen{1366, 768, 34},
                                           Screen{1366, 700, 31}, Screen{1024, 600, 26},
                                           Screen{1920, 1080, 49}, Screen{2560, 1440, 66},
                                           Screen{3840, 2160, 100}, Screen{900, 600, 26}),
                         [](const auto& param) {
                           return std::to_string(param.param.width) + "x" +
                                  std::to_string(param.param.height);
                         });

// 1920 x 1080 pixels at 96 DPI: the cells grow from 34 pixels to 49, the board to 931 pixels.
TEST(Layout, ZoomedBoardOnAFullHdScreen) {
  const WindowLayout l = ComputeLayout(28800, 16200, ViewSettings{}, kPixelsPerUnit);
  EXPECT_EQ(l.HalfPitch, 410);
  EXPECT_EQ(l.cellPixels, 49);
  EXPECT_EQ(l.boardPixels, 53);
  EXPECT_EQ(l.BoardOrigin, 795);
  EXPECT_NEAR(l.Zoom, 49.0 / 34, 1e-9);
  EXPECT_EQ(l.cellInPixels(19, 19), (Place{53 + 18 * 49, 53 + 18 * 49, 49, 49}));
  // The column keeps its figures where they are readable already.
  EXPECT_EQ(l.label(1), (Place{23040, 874, 1296, 356}));
  EXPECT_EQ(l.button(Button::Command14), (Place{24364, 6447 + 13 * 518, 2016, 356}));
  EXPECT_EQ(l.combo(true).height, 356);  // level with its caption
}

// A board of another size takes the 19×19 board's place: the same square, with and without
// the zoom, in whole-pixel cells as large as fit; the column stays where it is.
TEST(Layout, BoardsOfEverySizeFillTheSquareOfTheNineteenByNineteenBoard) {
  for (const bool zoom : {true, false})
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1366, 700}}) {
      ViewSettings view;
      view.zoom = zoom;
      const double W = w / kPixelsPerUnit, H = h / kPixelsPerUnit;
      const WindowLayout nineteen = ComputeLayout(W, H, view, kPixelsPerUnit);
      // The designed board in pixels, where its 19 cells fall.
      const int left19 =
          zoom ? nineteen.boardPixels : static_cast<int>(nineteen.BoardOrigin * kPixelsPerUnit);
      const int side19 =
          zoom ? 19 * nineteen.cellPixels
               : static_cast<int>((nineteen.BoardOrigin + 19 * 510) * kPixelsPerUnit) - left19;
      for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (zoom ? " zoomed " : " ") +
                     std::to_string(size));
        const WindowLayout l = ComputeLayout(W, H, view, kPixelsPerUnit, size);
        EXPECT_EQ(l.boardSize, size);
        EXPECT_EQ(l.pixelCells, zoom || size != 19);
        if (size == 19) {
          EXPECT_EQ(l.cellPixels, nineteen.cellPixels);
          continue;
        }
        EXPECT_EQ(l.cellPixels, side19 / 19 * 19 / size);
        // Centred where the 19×19 board stands, less than a cell spare.
        const int spare = 19 * (side19 / 19) - size * l.cellPixels;
        EXPECT_GE(spare, 0);
        EXPECT_LT(spare, size);
        EXPECT_EQ(l.boardPixels, left19 + spare / 2);
        EXPECT_EQ(l.cellInPixels(size, size).right(), l.boardPixels + size * l.cellPixels);
        EXPECT_NEAR(l.Zoom, l.cellPixels / (510 * kPixelsPerUnit), 1e-9);
        EXPECT_EQ(l.button(Button::Command14), nineteen.button(Button::Command14));
        EXPECT_EQ(l.infoPanel, nineteen.infoPanel);
      }
    }
}

}  // namespace
}  // namespace weiqi::testing
