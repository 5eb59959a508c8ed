// Our data files beside the executable: the size and form the program relies on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <cstdint>

namespace weiqi {
namespace {

QString ProgramFile(const char* name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// The cell pictures are eight times a 34-pixel cell, so that they are only ever scaled down.
TEST(DataFiles, PicturesAreOneCellAndIconsAreCentredStones) {
  const struct {
    const char* name;
    int size;
    bool transparentCorners;
  } cases[] = {{"qp.bmp", 272, false},
               {"hei.bmp", 272, false},
               {"bai.bmp", 272, false},
               {"b.ico", 32, true},
               {"w.ico", 32, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage img(ProgramFile(c.name));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(c.size, c.size));
    const int mid = c.size / 2;
    EXPECT_EQ(qAlpha(img.pixel(mid, mid)), 255);
    if (c.transparentCorners) {
      EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
      EXPECT_EQ(qAlpha(img.pixel(c.size - 1, c.size - 1)), 0);
      // As far from the middle on each side: the hot spot is the stone's centre.
      for (int d : {10, 12}) {
        EXPECT_EQ(qAlpha(img.pixel(mid - d, mid)), qAlpha(img.pixel(mid + d - 1, mid)));
        EXPECT_EQ(qAlpha(img.pixel(mid, mid - d)), qAlpha(img.pixel(mid, mid + d - 1)));
      }
    }
  }
  // The stones differ from the board and from each other where the stone is.
  const QImage board(ProgramFile("qp.bmp")), black(ProgramFile("hei.bmp")),
      white(ProgramFile("bai.bmp"));
  EXPECT_LT(qGray(black.pixel(160, 160)), 80);
  EXPECT_GT(qGray(white.pixel(160, 160)), 170);
  EXPECT_NE(qGray(board.pixel(160, 160)), qGray(black.pixel(160, 160)));
}

TEST(DataFiles, SoundsArePcmWaves) {
  const struct {
    const char* name;
    double minSeconds, maxSeconds;
  } cases[] = {
      {"1.wav", 0.05, 0.3}, {"2.wav", 0.3, 1.0}, {"tick.wav", 0.03, 0.15}, {"tone.wav", 0.1, 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile f(ProgramFile(c.name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), 44);
    auto u16 = [&](int at) {
      return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
    };
    auto u32 = [&](int at) {
      return static_cast<std::uint32_t>(u16(at)) | static_cast<std::uint32_t>(u16(at + 2)) << 16;
    };
    EXPECT_EQ(b.left(4), "RIFF");
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(4), static_cast<std::uint32_t>(b.size() - 8));
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(b.mid(36, 4), "data");
    const double seconds = static_cast<double>(u32(40)) / u32(28);
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
  }
}

}  // namespace
}  // namespace weiqi
