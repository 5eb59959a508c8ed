// The cell widget: pictures, kept drawing, presses and moves.
#include "view/canvas.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tests/view/cell_pixels.h"

namespace weiqi {
namespace {

using testing::Expected;
using testing::MapOf;
using testing::P;

TEST(UnitsToPixels, FloorsAtTheScreensLogicalDpi) {
  const double dpi = PixelsPerUnit() * 1440;
  EXPECT_EQ(UnitsToPixels(510), static_cast<int>(std::floor(510 * dpi / 1440)));
  if (dpi == 96) {
    EXPECT_EQ(UnitsToPixels(510), 34);  // exact, not 33.999...
    EXPECT_EQ(UnitsToPixels(254.9), 16);
    EXPECT_EQ(UnitsToPixels(255), 17);
    EXPECT_EQ(UnitsToPixels(-1), -1);
  }
}

TEST(Pic, PictureFromFileWipesTheDrawingAndAFailedLoadKeepsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(P(510), P(510), QImage::Format_RGB32);
  picture.fill(testing::kTextureColour);
  const QString path = dir.filePath(QStringLiteral("qp.bmp"));
  ASSERT_TRUE(picture.save(path, "BMP"));

  Pic pic(5);
  pic.resize(P(510), P(510));
  ASSERT_TRUE(pic.SetPicture(path));
  pic.Line(0, 255, 510, 255, kRgbRed);
  const std::string marked = Expected('.').H(P(255), 0, P(510), 'r').Text();
  EXPECT_EQ(MapOf(pic.image()), marked);

  EXPECT_FALSE(pic.SetPicture(dir.filePath(QStringLiteral("missing.bmp"))));
  EXPECT_EQ(MapOf(pic.image()), marked);

  ASSERT_TRUE(pic.SetPicture(path));
  EXPECT_EQ(MapOf(pic.image()), Expected('.').Text());
}

TEST(Canvas, DrawingInUnitsCoversTheFlooredPixelsWithBothEnds) {
  Pic pic(1);
  pic.resize(P(510), P(510));
  pic.Clear(QColor(testing::kTextureColour));
  pic.Line(30, 30, 30, 300, kRgbBlack);         // upright, both end pixels
  pic.Line(100, 450, 100, 450, kRgbRed);        // a single point
  pic.FillRect(340, 200, 255, 170, kRgbWhite);  // corners in any order
  Expected e('.');
  e.V(P(30), P(30), P(300), '#');
  e.H(P(450), P(100), P(100), 'r');
  e.Rect(P(255), P(170), P(340), P(200), 'w');
  EXPECT_EQ(MapOf(pic.image()), e.Text());
}

// The innermost of the rings that fill a printed stone is under a pixel: it must still cover
// the centre, or every filled disc has a hole there.
TEST(Canvas, ACircleUnderAPixelInRadiusIsADot) {
  Pic pic(1);
  pic.resize(P(510), P(510));
  pic.Clear(QColor(testing::kTextureColour));
  pic.Circle(255, 255, 10, kRgbBlack);
  EXPECT_EQ(pic.image().pixelColor(P(255), P(255)), QColor(0, 0, 0));
}

TEST(Canvas, ResizingKeepsWhatStillFits) {
  Canvas canvas;
  canvas.resize(20, 10);
  canvas.Clear(Qt::white);
  canvas.FillRect(0, 0, 1e6, 1e6, kRgbRed);  // clipped to the canvas
  canvas.resize(30, 5);
  const QImage img = canvas.image();
  ASSERT_EQ(img.size(), QSize(30, 5) * canvas.devicePixelRatioF());
  const int r = static_cast<int>(canvas.devicePixelRatioF());
  EXPECT_EQ(img.pixel(19 * r, 4 * r), qRgb(255, 0, 0));
  EXPECT_NE(img.pixel(20 * r, 0), qRgb(255, 0, 0));
}

// The kept shapes, drawn again at four times the screen's resolution, show what the screen
// shows, with the stone's 238 outlines kept as two bands and what a fill covers dropped.
TEST(Canvas, KeptShapesDrawAgainAtAnotherResolution) {
  Canvas canvas;
  canvas.resize(P(2000), P(1000));
  canvas.KeepShapes(true);
  canvas.Clear(QColor(240, 240, 240));
  canvas.FillRect(0, 0, 509, 509, kRgbBlack);  // wholly under the next fill: dropped
  canvas.FillRect(0, 0, 1019, 509, kRgbYellow);
  canvas.Circle(255, 255, 251, kRgbBlack);
  canvas.Circle(255, 255, 250, kRgbBlack);
  for (int r = 245; r >= 10; --r) canvas.Circle(255, 255, r, kRgbWhite);
  canvas.Line(1500, 100, 1500, 900, kRgbBlack);
  EXPECT_EQ(canvas.ShapeCount(), 4u);

  const QImage screen = canvas.image();
  QImage sharp(screen.size() * 4, QImage::Format_RGB32);
  sharp.fill(Qt::red);
  {
    QPainter p(&sharp);
    p.scale(4, 4);
    canvas.DrawShapes(p);
  }
  // Away from the edges, each screen pixel's colour fills its 4 x 4 block.
  for (auto [x, y] : {std::pair{P(255), P(255)},
                      {P(255) + P(100), P(255)},
                      {P(800), P(255)},
                      {P(1700), P(700)},
                      {P(1500) + 3, P(500)}}) {
    EXPECT_EQ(sharp.pixel(4 * x + 2, 4 * y + 2), screen.pixel(x, y)) << x << "," << y;
  }
  // The rim, the line: one screen pixel wide, four pixels here.
  int dark = 0;
  for (int x = 4 * P(1500) - 8; x < 4 * P(1500) + 12; ++x)
    dark += qGray(sharp.pixel(x, 4 * P(500))) < 128;
  EXPECT_EQ(dark, 4);

  // The same drawing once more keeps no more shapes once compacted.
  for (int k = 0; k < 400; ++k) canvas.Line(1500, 100, 1500, 900, kRgbBlack);
  EXPECT_LT(canvas.ShapeCount(), 1100u);
}

// Paint events delivered to one widget.
class PaintCount final : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void DeliverEvents() {
  for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
}

TEST(Pic, IsRepaintedOnlyWhenItsPixelsChange) {
  QWidget window;
  window.resize(P(510), P(510));
  Pic pic(1, &window);
  pic.resize(P(510), P(510));
  QImage picture(P(510), P(510), QImage::Format_RGB32);
  picture.fill(testing::kTextureColour);
  auto draw = [&](Rgb colour) {
    pic.SetPicture(picture);
    pic.Line(0, 255, 510, 255, colour);
  };
  draw(kRgbBlack);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  DeliverEvents();
  PaintCount count(pic);

  // Drawn again as it was, many times over, flushed or left to the event loop.
  for (int i = 0; i < 3; ++i) draw(kRgbBlack);
  pic.Flush();
  draw(kRgbBlack);
  DeliverEvents();
  EXPECT_EQ(count.paints, 0);

  draw(kRgbWhite);
  pic.Flush();
  DeliverEvents();
  EXPECT_EQ(count.paints, 1);
  EXPECT_EQ(pic.image().pixel(P(255), P(255)), qRgb(255, 255, 255));

  // Changed and nobody flushes it: the event loop shows it.
  draw(kRgbBlack);
  DeliverEvents();
  EXPECT_EQ(count.paints, 2);
  EXPECT_EQ(pic.grab().toImage().pixel(P(255), P(255)), qRgb(0, 0, 0));
}

TEST(Canvas, DrawingRepaintsOnlyTheAreaDrawnOn) {
  QWidget window;
  window.resize(400, 300);
  Canvas canvas(&window);
  canvas.resize(400, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  DeliverEvents();
  struct Regions final : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } regions;
  canvas.installEventFilter(&regions);

  const double unit = 1 / PixelsPerUnit();  // a pixel, in units
  canvas.FillRect(10 * unit, 20 * unit, 30 * unit, 40 * unit, kRgbBlack);
  canvas.Line(50 * unit, 20 * unit, 60 * unit, 20 * unit, kRgbBlack);
  DeliverEvents();
  EXPECT_TRUE(regions.painted.contains(QRect(10, 20, 21, 21)));
  EXPECT_TRUE(regions.painted.contains(QRect(50, 20, 11, 1)));
  EXPECT_FALSE(regions.painted.intersects(QRect(200, 100, 200, 200)));
  EXPECT_EQ(canvas.image().pixel(30, 40), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.grab().toImage().pixel(30, 40), qRgb(0, 0, 0));

  // Wiped back to its background: what was drawn is repainted, and no more.
  regions.painted = QRegion();
  const QColor background = canvas.palette().color(canvas.backgroundRole());
  canvas.Clear(background);
  DeliverEvents();
  EXPECT_TRUE(regions.painted.contains(QRect(10, 20, 51, 21)));
  EXPECT_FALSE(regions.painted.intersects(QRect(200, 100, 200, 200)));
  EXPECT_EQ(canvas.grab().toImage().pixel(30, 40), background.rgb());
  EXPECT_EQ(canvas.image().pixel(30, 40), background.rgb());
  regions.painted = QRegion();
  canvas.Clear(background);
  DeliverEvents();
  EXPECT_TRUE(regions.painted.isEmpty());
}

TEST(Pic, ReportsPressesWithTheirButtonAndMovesWithItsIndex) {
  QWidget window;
  auto* pic = new Pic(137, &window);
  pic->setGeometry(10, 10, P(510), P(510));
  window.resize(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy pressed(pic, &Pic::pressed);
  QSignalSpy moved(pic, &Pic::moved);
  QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(pic, Qt::RightButton, {}, QPoint(6, 6));
  QTest::mouseMove(pic, QPoint(8, 9));  // no button held
  ASSERT_EQ(pressed.size(), 2);
  EXPECT_EQ(pressed[0][0].toInt(), 137);
  EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::LeftButton);
  EXPECT_EQ(pressed[1][1].value<Qt::MouseButton>(), Qt::RightButton);
  ASSERT_GE(moved.size(), 1);
  EXPECT_EQ(moved.last()[0].toInt(), 137);
}

}  // namespace
}  // namespace weiqi
