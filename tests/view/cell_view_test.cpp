// What the cell painter puts on real cells, checked pixel by pixel.
#include "view/cell_view.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/view/cell_pixels.h"
#include "view/canvas.h"
#include "view/move_numbers.h"

namespace weiqi {
namespace {

using testing::Expected;
using testing::MapOf;
using testing::P;

QImage Flat(QRgb colour) {
  QImage img(P(510), P(510), QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

class CellViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(Write("qp.bmp", testing::kTextureColour));
    ASSERT_TRUE(Write("hei.bmp", testing::kBlackPicColour));
    ASSERT_TRUE(Write("bai.bmp", testing::kWhitePicColour));
    view_ = std::make_unique<CellView>([this](int col, int row) { return Cell(col, row); },
                                       dir_.path());
  }

  bool Write(const char* name, QRgb colour) { return Flat(colour).save(Path(name), "BMP"); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Cells are made on first use, as start-up would have made them.
  Pic* Cell(int col, int row) {
    if (!OnBoard(col, row)) return nullptr;
    std::unique_ptr<Pic>& pic = pics_[CellIndex(col, row)];
    if (!pic) {
      pic = std::make_unique<Pic>(CellIndex(col, row));
      pic->resize(P(510), P(510));
    }
    return pic.get();
  }
  std::string Map(int col, int row) { return MapOf(Cell(col, row)->image()); }

  QTemporaryDir dir_;
  std::map<int, std::unique_ptr<Pic>> pics_;
  std::unique_ptr<CellView> view_;
};

// The grid piece of a cell without a star dot: its horizontal and vertical lines in units.
Expected Grid(char fill, double h1, double h2, double v1, double v2) {
  Expected e(fill);
  e.H(P(255), P(h1), P(h2), '#').V(P(255), P(v1), P(v2), '#');
  return e;
}

TEST_F(CellViewTest, EmptyCellShowsTextureWithTheGridPieceOfItsPlace) {
  const struct {
    int col, row;
    double h1, h2, v1, v2;
  } cases[] = {
      {1, 1, 255, 510, 255, 510},  // corners: an L
      {19, 19, 0, 255, 0, 255},   {1, 19, 255, 510, 0, 255}, {19, 1, 0, 255, 255, 510},
      {1, 10, 255, 510, 0, 510},  // edges: a T, its arm pointing into the board
      {19, 10, 0, 255, 0, 510},   {10, 1, 0, 510, 255, 510}, {10, 19, 0, 510, 0, 255},
      {7, 7, 0, 510, 0, 510},  // inside: a cross
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.col << ", " << c.row << ")");
    Cell(c.col, c.row)->Clear(Qt::red);  // what was there before is gone
    view_->PaintEmptyCell(static_cast<int16>(c.col), static_cast<int16>(c.row));
    EXPECT_EQ(Map(c.col, c.row), Grid('.', c.h1, c.h2, c.v1, c.v2).Text());
  }
}

TEST_F(CellViewTest, ExactlyTheNineStarPointsGetASolidDot) {
  const int mid = P(255);
  std::vector<std::string> dotted;
  for (int col = 1; col <= 19; ++col)
    for (int row = 1; row <= 19; ++row) {
      view_->PaintEmptyCell(static_cast<int16>(col), static_cast<int16>(row));
      // A pixel off the grid lines, inside the dot.
      if (Cell(col, row)->image().pixel(mid + 1, mid + 1) == qRgb(0, 0, 0))
        dotted.push_back(std::to_string(col) + "," + std::to_string(row));
    }
  EXPECT_EQ(dotted, (std::vector<std::string>{"4,4", "4,10", "4,16", "10,4", "10,10", "10,16",
                                              "16,4", "16,10", "16,16"}));

  // The five outlines leave no hole: solid within the radius, nothing beyond it.
  const QImage dot = Cell(10, 10)->image();
  const double radius = 50 * PixelsPerUnit();
  for (int y = 0; y < dot.height(); ++y)
    for (int x = 0; x < dot.width(); ++x) {
      if (x == mid || y == mid) continue;
      const double d = std::hypot(x - mid, y - mid);
      const char got = testing::Legend(dot.pixel(x, y));
      if (d <= radius - 0.5) {
        EXPECT_EQ(got, '#') << x << "," << y;
      } else if (d > radius + 1) {
        EXPECT_EQ(got, '.') << x << "," << y;
      }
    }
}

TEST_F(CellViewTest, StoneShowsItsPictureAndLosesEarlierMarks) {
  const struct {
    Colour stone;
    char picture;
  } cases[] = {{Colour::Black, 'B'}, {Colour::White, 'O'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    view_->PaintEmptyCell(4, 4);
    view_->PaintStone(Colour::Black, 4, 4);
    view_->MarkLastMove(Colour::Black, 4, 4);
    view_->PaintStone(c.stone, 4, 4);
    EXPECT_EQ(Map(4, 4), Expected(c.picture).Text());
  }
}

TEST_F(CellViewTest, NewestMoveTriangleInTheContrastingColour) {
  const struct {
    Colour colour;
    char stone, mark;
  } cases[] = {{Colour::Black, 'B', 'w'}, {Colour::White, 'O', '#'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stone);
    view_->PaintStone(c.colour, 3, 3);
    view_->MarkLastMove(c.colour, 3, 3);
    // Lines from (255, 255 + i) to (425 - i, 255 + i): first (255, 256)-(424, 256), last the
    // single point (255, 425).
    Expected e(c.stone);
    for (int i = 1; i <= 170; ++i) e.H(P(255 + i), P(255), P(425 - i), c.mark);
    EXPECT_EQ(Map(3, 3), e.Text());
    const QImage img = Cell(3, 3)->image();
    const QRgb mark = c.mark == 'w' ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    EXPECT_EQ(img.pixel(P(424), P(256)), mark);
    EXPECT_EQ(img.pixel(P(255), P(425)), mark);
    EXPECT_NE(img.pixel(P(255), P(254)), mark);
  }
}

TEST_F(CellViewTest, DeadStoneSquareInTheContrastingColourOrNoneWhenUnmarked) {
  const struct {
    Colour colour;
    int16 mark;
    char stone, square;
  } cases[] = {
      {Colour::Black, 1, 'B', 'w'}, {Colour::White, 1, 'O', '#'}, {Colour::White, -1, 'O', '#'},
      {Colour::Black, 0, 'B', 0},   {Colour::White, 0, 'O', 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stone << " mark " << c.mark);
    view_->PaintDeadStone(Colour::Black, 5, 5, 1);
    view_->PaintDeadStone(c.colour, 5, 5, c.mark);
    Expected e(c.stone);
    if (c.square) e.Rect(P(170), P(170), P(340), P(340), c.square);
    EXPECT_EQ(Map(5, 5), e.Text());
  }
}

TEST_F(CellViewTest, MoveNumbersInContrastingColourAndTheNewestInRed) {
  const struct {
    bool blackStone, newest;
    int number;
    std::vector<int> digits, xs;
    Rgb colour;
  } cases[] = {
      {true, false, 7, {7}, {255}, kRgbWhite},
      {false, false, 10, {1, 0}, {212, 298}, kRgbBlack},
      {true, false, 100, {1, 0, 0}, {170, 255, 340}, kRgbWhite},
      {false, false, 1012, {1, 2}, {212, 298}, kRgbBlack},
      {true, true, 7, {7}, {255}, kRgbRed},
      {false, true, 1012, {1, 2}, {212, 298}, kRgbRed},
  };
  Pic expected(0);
  expected.resize(P(510), P(510));
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.number << (c.blackStone ? " on black" : " on white")
                                      << (c.newest ? ", newest" : ""));
    const Colour stone = c.blackStone ? Colour::Black : Colour::White;
    view_->PaintStone(stone, 6, 6);
    if (c.newest)
      view_->DrawLastMoveNumber(stone, static_cast<int16>(c.number), 6, 6);
    else
      view_->DrawMoveNumber(stone, static_cast<int16>(c.number), 6, 6);

    expected.SetPicture(Flat(c.blackStone ? testing::kBlackPicColour : testing::kWhitePicColour));
    for (std::size_t j = 0; j < c.digits.size(); ++j)
      DrawDigit(expected, c.colour, c.digits[j], c.xs[j], 255);
    EXPECT_EQ(Map(6, 6), MapOf(expected.image()));
    const char ink = c.colour == kRgbRed ? 'r' : c.colour == kRgbWhite ? 'w' : '#';
    EXPECT_NE(Map(6, 6).find(ink), std::string::npos);
  }
}

TEST_F(CellViewTest, TerritorySquareOverTheEmptyCell) {
  const struct {
    float from, to;
    Rgb colour;
    char ch;
  } cases[] = {{127.5f, 382.5f, kRgbBlack, '#'}, {191.25f, 318.75f, kRgbWhite, 'w'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    view_->PaintEmptyCell(8, 8);
    view_->FillCellSquare(8, 8, c.from, c.to, c.colour);
    Expected e = Grid('.', 0, 510, 0, 510);
    e.Rect(P(c.from), P(c.from), P(c.to), P(c.to), c.ch);
    EXPECT_EQ(Map(8, 8), e.Text());
  }
}

TEST_F(CellViewTest, MissingOrUnreadablePictureIsDrawnByHandUntilTheFileIsBack) {
  const int mid = P(255);
  const struct {
    const char* file;
    bool stone, black;
    QRgb colour;
  } cases[] = {
      {"qp.bmp", false, false, testing::kTextureColour},
      {"hei.bmp", true, true, testing::kBlackPicColour},
      {"bai.bmp", true, false, testing::kWhitePicColour},
  };
  for (const bool unreadable : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.file << (unreadable ? " unreadable" : " missing"));
      QFile::remove(Path(c.file));
      if (unreadable) {
        QFile f(Path(c.file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not a bitmap");
      }
      // A handler's painting: the files are looked at again after it.
      auto paint = [&] {
        if (c.stone)
          view_->PaintStone(c.black ? Colour::Black : Colour::White, 9, 9);
        else
          view_->PaintEmptyCell(9, 9);
        view_->HandlerEnded();
      };
      Cell(9, 9)->Clear(Qt::red);
      paint();
      if (c.stone) {
        // A disc of the stone's colour on the board colour.
        const std::string map = Map(9, 9);
        EXPECT_EQ(map[0], 'f');
        EXPECT_EQ(testing::Legend(Cell(9, 9)->image().pixel(mid - 5, mid + 5)),
                  c.black ? '#' : 'w');
        EXPECT_EQ(map.find_first_of("r?"), std::string::npos) << map;
      } else {
        EXPECT_EQ(Map(9, 9), Grid('f', 0, 510, 0, 510).Text());
      }
      ASSERT_TRUE(Write(c.file, c.colour));
      paint();
      EXPECT_EQ(Cell(9, 9)->image().pixel(0, 0), c.colour);
    }
  }
}

TEST_F(CellViewTest, ReplacedPictureFileShowsOnEveryCellPaintedAfterTheNextHandler) {
  view_->PaintEmptyCell(7, 7);
  view_->PaintStone(Colour::Black, 8, 8);
  const QRgb newTexture = qRgb(90, 140, 200), newStone = qRgb(10, 60, 10);
  ASSERT_TRUE(Flat(newTexture).save(Path("qp.bmp"), "BMP"));
  ASSERT_TRUE(Flat(newStone).save(Path("hei.bmp"), "BMP"));
  // Within the handler that looked at the files, the pictures it looked at stay.
  view_->PaintEmptyCell(12, 3);
  EXPECT_EQ(Cell(12, 3)->image().pixel(0, 0), testing::kTextureColour);
  view_->HandlerEnded();
  view_->PaintEmptyCell(7, 7);
  view_->PaintEmptyCell(12, 3);
  view_->PaintStone(Colour::Black, 8, 8);
  EXPECT_EQ(Cell(7, 7)->image().pixel(0, 0), newTexture);
  EXPECT_EQ(Cell(12, 3)->image().pixel(0, 0), newTexture);
  EXPECT_EQ(Cell(8, 8)->image().pixel(0, 0), newStone);
}

TEST_F(CellViewTest, StartUpPaintingMatchesAnEmptyCellWithoutReadingAFile) {
  for (const auto& [col, row] : {std::pair{4, 4}, std::pair{1, 19}, std::pair{10, 1}}) {
    SCOPED_TRACE(::testing::Message() << "(" << col << ", " << row << ")");
    view_->PaintEmptyCell(static_cast<int16>(col), static_cast<int16>(row));
    Pic pic(CellIndex(col, row));
    pic.resize(P(510), P(510));
    PaintStartUpCell(pic, Flat(testing::kTextureColour), static_cast<int16>(col),
                     static_cast<int16>(row));
    EXPECT_EQ(MapOf(pic.image()), Map(col, row));
  }
  // No texture: the board colour by hand.
  Pic pic(CellIndex(1, 19));
  pic.resize(P(510), P(510));
  PaintStartUpCell(pic, QImage(), 1, 19);
  EXPECT_EQ(MapOf(pic.image()), Grid('f', 255, 510, 0, 255).Text());
}

TEST_F(CellViewTest, AMarkALabelAndTheNextMovesLetterOnOnePointHideNoneOfEachOther) {
  const auto inked = [](const QImage& img, Rgb c) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == (qRgb(c.r, c.g, c.b) & 0xFFFFFF))
          out.emplace_back(x, y);
    return out;
  };
  const int mid = P(255);
  for (const int16 on : {kEmpty, kWhite, kBlack}) {
    for (const CellMark mark :
         {CellMark::Triangle, CellMark::Circle, CellMark::Square, CellMark::Cross}) {
      for (const char* text : {"B", "12", "B12"}) {
        SCOPED_TRACE(::testing::Message()
                     << "on " << on << ", mark " << static_cast<int>(mark) << ", label " << text);
        const auto base = [&] {
          view_->PaintEmptyCell(7, 7);
          if (on != kEmpty) view_->PaintStone(ColourOnBoard(on), 7, 7);
        };
        const auto labels = [&] {
          view_->DrawCellLabel(text, LabelLook::RecordAside, on, 7, 7);
          view_->DrawCellLabel("A", LabelLook::NextMoveAside, on, 7, 7);
        };
        base();
        const QImage bare = Cell(7, 7)->image();
        view_->DrawCellMark(mark, on, 7, 7);
        const QImage alone = Cell(7, 7)->image();
        base();
        labels();
        const QImage lettered = Cell(7, 7)->image();
        view_->DrawCellMark(mark, on, 7, 7);
        const QImage all = Cell(7, 7)->image();
        const Rgb ink = on == kBlack ? kRgbWhite : kRgbBlack;
        for (const auto& [x, y] : inked(alone, ink)) {
          ASSERT_EQ(all.pixel(x, y), alone.pixel(x, y))
              << "the mark keeps its pixel " << x << "," << y;
          if (bare.pixel(x, y) != alone.pixel(x, y)) {
            ASSERT_EQ(lettered.pixel(x, y), bare.pixel(x, y))
                << "no letter's ink where the mark draws: " << x << "," << y;
          }
        }
        std::size_t label = 0;
        for (const auto& [x, y] : inked(all, kRgbBlack)) {
          if (alone.pixel(x, y) == all.pixel(x, y)) continue;
          ++label;
          EXPECT_TRUE(x < mid && y < mid)
              << "the record's label in the top-left corner: " << x << "," << y;
        }
        EXPECT_GT(label, 0u);
        const auto next = inked(all, kNextMoveColour);
        EXPECT_FALSE(next.empty());
        for (const auto& [x, y] : next)
          EXPECT_TRUE(x > mid && y < mid)
              << "the next move's letter in the top-right corner: " << x << "," << y;
      }
    }
  }
  // Alone on a point, both are centred, and told apart by their colour.
  view_->PaintEmptyCell(7, 7);
  view_->DrawCellLabel("A", LabelLook::Record, kEmpty, 7, 7);
  const QImage record = Cell(7, 7)->image();
  view_->PaintEmptyCell(7, 7);
  view_->DrawCellLabel("A", LabelLook::NextMove, kEmpty, 7, 7);
  const QImage next = Cell(7, 7)->image();
  EXPECT_TRUE(inked(record, kNextMoveColour).empty());
  EXPECT_FALSE(inked(record, kRgbBlack).empty());
  EXPECT_FALSE(inked(next, kNextMoveColour).empty());
  EXPECT_TRUE(inked(next, kRgbBlack).size() < inked(record, kRgbBlack).size())
      << "no black letter: the grid alone, outside the patch";
}

}  // namespace
}  // namespace weiqi
