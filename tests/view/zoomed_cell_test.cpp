// A cell drawn at the size it is shown at: zoomed cells and a device pixel ratio above 1
// (this test also runs with QT_SCALE_FACTOR=2) keep every line, dot and edge sharp.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "tests/view/cell_pixels.h"
#include "view/canvas.h"
#include "view/cell_view.h"

namespace weiqi {
namespace {

using testing::kTextureColour;
using testing::P;

struct Zoomed {
  double zoom;
  int linePixels;  // at a device pixel ratio of 1
};

class ZoomedCellTest : public ::testing::TestWithParam<Zoomed> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QImage flat(P(510), P(510), QImage::Format_RGB32);
    flat.fill(kTextureColour);
    ASSERT_TRUE(flat.save(dir_.filePath(QStringLiteral("qp.bmp")), "BMP"));
    // A stone picture eight times a cell's pixels, as our own are: black disc, texture around.
    const int big = 8 * P(510);
    QImage stone(big, big, QImage::Format_RGB32);
    stone.fill(kTextureColour);
    QPainter p(&stone);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(big * 0.05, big * 0.05, big * 0.9, big * 0.9));
    p.end();
    ASSERT_TRUE(stone.save(dir_.filePath(QStringLiteral("hei.bmp")), "BMP"));
    cellPixels_ = static_cast<int>(std::lround(P(510) * GetParam().zoom));
    pic_.resize(cellPixels_, cellPixels_);
    pic_.SetScale(cellPixels_, 510);
    ratio_ = pic_.devicePixelRatioF();
    view_ = std::make_unique<CellView>([this](int, int) { return &pic_; }, dir_.path());
  }
  int Device(double units) const {
    return static_cast<int>(std::floor(units * cellPixels_ * ratio_ / 510));
  }

  QTemporaryDir dir_;
  Pic pic_{1};
  int cellPixels_ = 0;
  double ratio_ = 1;
  std::unique_ptr<CellView> view_;
};

TEST_P(ZoomedCellTest, GridPieceAndStarDotAreSolidBlackOnTheTexture) {
  view_->PaintEmptyCell(10, 10);
  const QImage img = pic_.image();
  ASSERT_EQ(img.width(), static_cast<int>(std::lround(cellPixels_ * ratio_)));
  const int width = std::max(1, static_cast<int>(std::lround(GetParam().zoom * ratio_)));
  EXPECT_EQ(pic_.LineWidth(), width);
  const int mid = Device(255), from = mid - (width - 1) / 2, to = mid + width / 2;
  const double radius = 50 * cellPixels_ * ratio_ / 510;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const char got = testing::Legend(img.pixel(x, y));
      const bool line = (x >= from && x <= to) || (y >= from && y <= to);
      const double d = std::hypot(x - mid, y - mid);
      // Only black and the texture: nothing in between, no blur.
      if (line || d <= radius - 0.5) {
        ASSERT_EQ(got, '#') << x << "," << y;
      } else if (d > radius + width) {
        ASSERT_EQ(got, '.') << x << "," << y;
      } else {
        ASSERT_TRUE(got == '#' || got == '.') << x << "," << y;
      }
    }
}

TEST_P(ZoomedCellTest, StoneEdgeChangesWithinAPixelOrTwo) {
  view_->PaintStone(Colour::Black, 1, 1);
  const QImage img = pic_.image();
  // Along the middle row, from the texture to the black of the stone: at most two pixels
  // in between on each side, as a downscaled picture shows; an upscaled one would blur
  // across several.
  const int y = img.height() / 2;
  int between = 0;
  for (int x = 0; x < img.width(); ++x) {
    const QRgb p = img.pixel(x, y);
    if (p != kTextureColour && qGray(p) > 10) ++between;
  }
  EXPECT_LE(between, 4);
  EXPECT_LT(qGray(img.pixel(img.width() / 2, y)), 10);
}

TEST_P(ZoomedCellTest, NewestMoveTriangleAndNumberGrowWithTheCell) {
  view_->PaintStone(Colour::Black, 1, 1);
  view_->MarkLastMove(Colour::Black, 1, 1);
  const QImage img = pic_.image();
  // The right angle at the centre, legs of 170 units to the right and downwards.
  EXPECT_EQ(img.pixel(Device(255) + 1, Device(256) + 1), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(Device(255), Device(420)), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(Device(420), Device(256) + pic_.LineWidth() / 2), qRgb(255, 255, 255));
  EXPECT_NE(img.pixel(Device(400), Device(400)), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedCellTest,
                         ::testing::Values(Zoomed{1, 1}, Zoomed{1.5, 2}, Zoomed{2, 2}),
                         [](const auto& param) {
                           return "Zoom" + std::to_string(static_cast<int>(param.param.zoom * 10));
                         });

// Drawn calls survive a change of size: the cell redraws them at its new scale.
TEST(ZoomedCell, ResizedCellRedrawsWhatWasDrawn) {
  Pic pic(1);
  pic.resize(P(510), P(510));
  pic.Clear(QColor(kTextureColour));
  pic.FillRect(170, 170, 340, 340, kRgbWhite);
  const int big = 2 * P(510);
  pic.resize(big, big);
  pic.SetScale(big, 510);
  const QImage img = pic.image();
  const double r = pic.devicePixelRatioF();
  EXPECT_EQ(img.pixel(static_cast<int>(big * r / 2), static_cast<int>(big * r / 2)),
            qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(static_cast<int>(big * r * 0.3), static_cast<int>(big * r / 2)),
            kTextureColour);
  EXPECT_EQ(img.pixel(static_cast<int>(big * r * 0.6), static_cast<int>(big * r * 0.6)),
            qRgb(255, 255, 255));
}

}  // namespace
}  // namespace weiqi
