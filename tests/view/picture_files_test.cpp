// Reusing pictures that did not change, and never one whose file did.
#include "view/picture_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace weiqi {
namespace {

QImage Flat(QRgb colour) {
  QImage img(34, 34, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

class PictureFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  // Writes a same-sized picture beside the file and renames it over the old one, as a
  // program saving safely does.
  void Replace(QRgb colour) {
    ASSERT_TRUE(Flat(colour).save(Path("next.bmp"), "BMP"));
    ASSERT_EQ(std::rename(QFile::encodeName(Path("next.bmp")).constData(),
                          QFile::encodeName(Path("qp.bmp")).constData()),
              0);
  }
  QTemporaryDir dir_;
};

TEST_F(PictureFilesTest, ReusesASettledPictureUntilItsFileIsReplacedOrRemoved) {
  PictureFiles files(std::chrono::nanoseconds(0));  // every file counts as settled
  ASSERT_TRUE(Flat(qRgb(1, 2, 3)).save(Path("qp.bmp"), "BMP"));
  EXPECT_EQ(files.Load(Path("qp.bmp")).pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(files.Load(Path("qp.bmp")).pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(files.reads(), 1);

  Replace(qRgb(4, 5, 6));
  EXPECT_EQ(files.Load(Path("qp.bmp")).pixel(0, 0), qRgb(4, 5, 6));
  EXPECT_EQ(files.reads(), 2);

  ASSERT_TRUE(QFile::remove(Path("qp.bmp")));
  EXPECT_TRUE(files.Load(Path("qp.bmp")).isNull());
  ASSERT_TRUE(Flat(qRgb(7, 8, 9)).save(Path("qp.bmp"), "BMP"));
  EXPECT_EQ(files.Load(Path("qp.bmp")).pixel(0, 0), qRgb(7, 8, 9));
}

TEST_F(PictureFilesTest, FileChangedJustNowIsReadAtEveryUse) {
  PictureFiles files;  // files younger than two seconds are not trusted by their stamp
  for (const QRgb colour : {qRgb(10, 20, 30), qRgb(40, 50, 60), qRgb(70, 80, 90)}) {
    // Rewritten in place, same size, possibly within one tick of the file clock.
    ASSERT_TRUE(Flat(colour).save(Path("qp.bmp"), "BMP"));
    EXPECT_EQ(files.Load(Path("qp.bmp")).pixel(0, 0), colour);
  }
  EXPECT_EQ(files.reads(), 3);
}

}  // namespace
}  // namespace weiqi
