// The book's pages: where header, caption, board and notes go on A4 and Letter, and that
// nothing is drawn outside the printable area or over the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "print/book.h"

namespace weiqi {
namespace {

// Records what a page draws as boxes, with text measured as a font of fixed widths would be:
// half the size for a Latin letter or digit, the full size for a Chinese character.
class MeasuringCanvas final : public PageCanvas {
 public:
  struct Item {
    std::string what;
    Box box;
  };
  std::vector<Item> items;

  // Continuation bytes of UTF-8 add nothing, so a character counts once, at its lead byte. At size
  // 10 the text "第 1 谱" measures 10 + 3 x 5.5 + 10 = 36.5.
  double TextWidth(std::string_view text, FontRole, double size) override {
    double w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and pass
      // for Latin letters.
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) w += 0.55 * size;
      if (c >= 0xE0) w += size;  // the lead byte of a three-byte character
    }
    return w;
  }
  // Half the width is added on all four sides, past the ends too. A line from (10,20) to (50,20)
  // of width 2 gives a box at (9,19), 42 by 2.
  void Line(double x1, double y1, double x2, double y2, double width, Rgb) override {
    items.push_back({"line",
                     {std::min(x1, x2) - width / 2, std::min(y1, y2) - width / 2,
                      std::abs(x2 - x1) + width, std::abs(y2 - y1) + width}});
  }
  void Disc(double cx, double cy, double r, Rgb, double, Rgb) override {
    items.push_back({"disc", {cx - r, cy - r, 2 * r, 2 * r}});
  }
  void Ring(double cx, double cy, double r, double width, Rgb) override {
    items.push_back(
        {"ring", {cx - r - width / 2, cy - r - width / 2, 2 * r + width, 2 * r + width}});
  }
  // `y` is taken as the middle of the text's height. With a width of 40 and `x` at 100, the box
  // starts at 100, 80 or 60 for left, centre and right.
  void Text(double x, double y, std::string_view text, FontRole role, double size, TextAlign align,
            Rgb) override {
    const double w = TextWidth(text, role, size);
    const double left = align == TextAlign::Left     ? x
                        : align == TextAlign::Centre ? x - w / 2
                                                     : x - w;
    items.push_back({"text " + std::string(text), {left, y - size / 2, w, size}});
  }
};

// Boxes may share an edge; the tolerance absorbs rounding in sums of coordinates.
bool Inside(const Box& inner, const Box& outer) {
  constexpr double e = 1e-6;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.Right() <= outer.Right() + e &&
         inner.Bottom() <= outer.Bottom() + e;
}

// White's rank stays unset, so the header tests also cover a player without one.
GameInfo Info() {
  GameInfo info;
  info.black = "柯洁";
  info.blackRank = "九段";
  info.white = "AlphaGo";
  info.event = "人机大战";
  info.round = "第一局";
  info.date = "2017-05-23";
  info.komi = "7.5";
  info.result = "W+0.5";
  return info;
}

// `n` moves on points of their own, from the top left.
GameLine Quiet(int n) {
  // Move 20 (k = 19) starts the second row at (1,2). Beyond 361 moves the points would leave the
  // board.
  GameLine line;
  for (int k = 0; k < n; ++k)
    line.moves.push_back({static_cast<int16>(k % 19 + 1), static_cast<int16>(k / 19 + 1)});
  return line;
}

// A ko fought `retakes` times at C18 and B18, threats far away between the retakes.
GameLine LongKo(int retakes) {
  GameLine line;
  const char* start[] = {".XO.", "XO.O", ".XO."};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      line.start(c + 1, r + 1) = start[r][c] == 'X' ? kBlack : start[r][c] == 'O' ? kWhite : kEmpty;
  int threat = 0;
  // Threats fill the board from the bottom row upwards, a new point each time: k = 0 is (1,19), k
  // = 19 is (1,18). Up to 152 retakes they stay below the ko's three rows.
  auto far = [&threat]() {
    const int k = threat++;
    return BoardPoint{static_cast<int16>(k % 19 + 1), static_cast<int16>(19 - k / 19)};
  };
  for (int i = 0; i < retakes; ++i) {
    line.moves.push_back(i % 2 == 0 ? BoardPoint{3, 2} : BoardPoint{2, 2});
    // Two threats make each round three moves long, so the turn changes between rounds: black
    // takes at (3,2) on moves 1 and 7, white takes back at (2,2) on move 4.
    line.moves.push_back(far());
    line.moves.push_back(far());
  }
  return line;
}

Box Printable(const Paper& p) {
  return {p.left, p.top, p.width - p.left - p.right, p.height - p.top - p.bottom};
}

TEST(BookPage, FillsThePrintableWidthWithTheBoardBelowTheHeaderOnA4AndLetter) {
  const Book book = MakeBook(Quiet(150), Info(), 100);
  ASSERT_EQ(PageCount(book), 2);
  for (const Paper& paper : {kA4Paper, kLetterPaper}) {
    SCOPED_TRACE(paper.width);
    const Box area = Printable(paper);
    for (int page = 0; page < PageCount(book); ++page) {
      MeasuringCanvas canvas;
      const PageLayout layout = LayoutPage(book, paper, page, canvas);
      ASSERT_EQ(layout.blocks.size(), 1u);
      const FigureBlock& b = layout.blocks[0];
      // The board takes the full width, so on these pages header and caption must fit in the
      // height that is left.
      EXPECT_DOUBLE_EQ(b.board.width, area.width);
      EXPECT_DOUBLE_EQ(b.board.height, b.board.width);
      EXPECT_GE(b.caption.y, layout.header.Bottom());
      EXPECT_GE(b.board.y, b.caption.Bottom());
      EXPECT_TRUE(Inside(b.board, area));
      DrawPage(book, paper, page, canvas);
      for (const auto& item : canvas.items)
        EXPECT_TRUE(Inside(item.box, area))
            << item.what << " at " << item.box.x << "," << item.box.y;
    }
  }
}

TEST(BookPage, PutsTheHeaderOnTheFirstPageAndTheCaptionAboveEachBoard) {
  const Book book = MakeBook(Quiet(150), Info(), 100);
  auto texts = [&book](int page) {
    MeasuringCanvas canvas;
    DrawPage(book, kA4Paper, page, canvas);
    std::vector<std::string> out;
    // "text " is five bytes, so the size test drops strings of up to three bytes, such as the move
    // number 100, and keeps header and caption.
    for (const auto& item : canvas.items)
      if (item.what.rfind("text ", 0) == 0 && item.what.size() > 8) out.push_back(item.what);
    return out;
  };
  const std::vector<std::string> first = texts(0);
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first[0], "text 人机大战 第一局");
  EXPECT_EQ(first[1], "text 黑方：柯洁 九段    白方：AlphaGo");
  EXPECT_EQ(first[2], "text 2017-05-23    贴目：7.5    结果：白胜 0.5 目");
  EXPECT_EQ(first[3], "text 第 1 谱（1–100）");
  const std::vector<std::string> second = texts(1);
  ASSERT_GE(second.size(), 2u);
  // The second page repeats the title but not the players or the result, so its caption comes
  // next.
  EXPECT_EQ(second[0], "text 人机大战 第一局");
  EXPECT_EQ(second[1], "text 第 2 谱（101–150）");
}

TEST(BookPage, KeepsALongRepeatListBelowTheBoardAndInsideThePage) {
  // 60 retakes of one ko within a figure of all moves: the notes take many lines.
  const Book book = MakeBook(LongKo(60), Info(), 0);
  ASSERT_EQ(book.figures.size(), 1u);
  // The repeats fall on two points, (3,2) and (2,2), with thirty plays each; the 120 threats are
  // all on different points.
  ASSERT_EQ(book.figures[0].notes.size(), 2u);
  for (const Paper& paper : {kA4Paper, kLetterPaper}) {
    MeasuringCanvas canvas;
    const PageLayout layout = LayoutPage(book, paper, 0, canvas);
    const FigureBlock& b = layout.blocks.at(0);
    // Without this, an empty notes box could meet the position checks below and prove nothing.
    EXPECT_GT(b.notes.height, 0);
    EXPECT_GE(b.notes.y, b.board.Bottom());
    EXPECT_LE(b.notes.Bottom(), Printable(paper).Bottom() + 1e-6);
    DrawPage(book, paper, 0, canvas);
    // Whatever the page draws besides the board lies above or below it.
    for (const auto& item : canvas.items) {
      EXPECT_TRUE(Inside(item.box, Printable(paper))) << item.what;
      const bool board = Inside(item.box, b.board);
      // An item across the board's top or bottom edge is neither inside nor clear, and fails.
      const bool clear =
          item.box.Bottom() <= b.board.y + 1e-6 || item.box.y >= b.board.Bottom() - 1e-6;
      EXPECT_TRUE(board || clear) << item.what;
    }
  }
}

TEST(BookPage, PrintsTwoFiguresAPageAtFiftyMovesEachInItsOwnHalf) {
  const Book book = MakeBook(Quiet(180), Info(), 50);
  ASSERT_EQ(book.figures.size(), 4u);
  EXPECT_EQ(FiguresPerPage(book), 2);
  ASSERT_EQ(PageCount(book), 2);
  MeasuringCanvas canvas;
  const PageLayout layout = LayoutPage(book, kA4Paper, 1, canvas);
  ASSERT_EQ(layout.blocks.size(), 2u);
  // Figures count from 0 through the whole book: page 1 is the second page and holds moves 101–150
  // and 151–180.
  EXPECT_EQ(layout.blocks[0].figure, 2);
  EXPECT_EQ(layout.blocks[1].figure, 3);
  EXPECT_LE(layout.blocks[0].notes.Bottom(), layout.blocks[1].caption.y + 1e-6);
  EXPECT_LE(layout.blocks[1].notes.Bottom(), Printable(kA4Paper).Bottom() + 1e-6);
  EXPECT_GT(layout.blocks[1].board.width, 100);
}

TEST(BookPicture, IsAsTallAsItsBoardCaptionAndNotes) {
  MeasuringCanvas canvas;
  const Figure position = PositionFigure(Quiet(30), 30);
  // A position figure is exactly as tall as it is wide, with no room added for caption or notes.
  EXPECT_DOUBLE_EQ(PictureHeight(position, 120, canvas), 120);
  const Figure figure = SplitFigures(LongKo(3), 0).at(0);
  const double height = PictureHeight(figure, 120, canvas);
  EXPECT_GT(height, 120);
  // Drawn with the canvas that measured the height, so both work from the same text widths and
  // must agree.
  DrawPicture(figure, 120, canvas);
  for (const auto& item : canvas.items)
    EXPECT_TRUE(Inside(item.box, {0, 0, 120, height})) << item.what;
}

// A board of another size printed as large as the 19×19 one: its own lines, star points and
// coordinates, stones and numbers as large as its points.
TEST(BookPage, PrintsABoardOfNineAndThirteenLinesAsLargeAsNineteen) {
  auto printed = [](int size) {
    GameLine line;
    line.size = size;
    line.moves = {{3, 3}, {static_cast<int16>(size), static_cast<int16>(size)}, {1, 2}};
    const Book book = MakeBook(line, Info(), 100);
    MeasuringCanvas canvas;
    DrawPage(book, kA4Paper, 0, canvas);
    const FigureBlock b = LayoutPage(book, kA4Paper, 0, canvas).blocks.at(0);
    return std::pair{canvas.items, b.board};
  };
  // The height of the number of the first move, on its stone at C3.
  auto firstNumber = [](const auto& items, const Box& board, int size) {
    const double pitch = board.width / (size + 2);
    const double cx = board.x + 3.5 * pitch, cy = board.y + 3.5 * pitch;
    for (const auto& item : items)
      if (item.what == "text 1" && std::abs(item.box.x + item.box.width / 2 - cx) < 1e-6 &&
          std::abs(item.box.y + item.box.height / 2 - cy) < 1e-6)
        return item.box.height;
    return 0.0;
  };
  const auto [items19, board19] = printed(19);
  double stone19 = 0;
  for (const auto& item : items19)
    if (item.what == "disc") stone19 = std::max(stone19, item.box.width);
  const double number19 = firstNumber(items19, board19, 19);
  ASSERT_GT(number19, 0);
  for (const int size : {9, 13}) {
    SCOPED_TRACE(size);
    const auto [items, board] = printed(size);
    EXPECT_DOUBLE_EQ(board.width, board19.width);
    EXPECT_DOUBLE_EQ(board.y, board19.y);
    const double pitch = board.width / (size + 2);
    int lines = 0, stones = 0, stars = 0;
    std::multiset<std::string> texts;
    for (const auto& item : items) {
      EXPECT_TRUE(Inside(item.box, Printable(kA4Paper))) << item.what;
      if (item.what == "line" && Inside(item.box, board)) {
        ++lines;
        // From the first line to the last, with the border's width over the ends and its own.
        EXPECT_NEAR(std::max(item.box.width, item.box.height), (size - 1) * pitch, 1.0);
      }
      if (item.what == "disc") {
        if (item.box.width > pitch / 2) {
          ++stones;
          EXPECT_NEAR(item.box.width, stone19 * 21 / (size + 2), 1e-6);
        } else {
          ++stars;
        }
      }
      if (item.what.rfind("text ", 0) == 0 && Inside(item.box, board)) texts.insert(item.what);
    }
    EXPECT_NEAR(firstNumber(items, board, size), number19 * 21 / (size + 2), 1e-6);
    EXPECT_EQ(lines, 2 * size);
    EXPECT_EQ(stones, 3);
    // The coordinates, beyond the outer lines, clear of the stones on them (one stands in
    // each of two corners).
    const Box grid{board.x + 1.5 * pitch, board.y + 1.5 * pitch, (size - 1) * pitch,
                   (size - 1) * pitch};
    for (const auto& coordinate : items) {
      const Box& c = coordinate.box;
      const double cx = c.x + c.width / 2, cy = c.y + c.height / 2;
      if (coordinate.what.rfind("text ", 0) != 0 || !Inside(c, board) ||
          Inside({cx, cy, 0, 0}, grid))
        continue;
      for (const auto& stone : items) {
        if (stone.what != "disc" || stone.box.width <= pitch / 2) continue;
        const Box& d = stone.box;
        EXPECT_TRUE(c.Right() <= d.x || d.Right() <= c.x || c.Bottom() <= d.y || d.Bottom() <= c.y)
            << coordinate.what;
      }
    }
    EXPECT_EQ(stars, 5);
    // Letters without I and numbers 1..size, on all four sides; the moves' numbers besides.
    const std::string letters = "ABCDEFGHJKLMN";
    for (int i = 0; i < size; ++i) {
      EXPECT_EQ(texts.count("text " + std::string(1, letters[static_cast<std::size_t>(i)])), 2u);
      EXPECT_GE(texts.count("text " + std::to_string(i + 1)), 2u);
    }
    EXPECT_EQ(texts.count("text " + std::string(1, letters[static_cast<std::size_t>(size)])), 0u);
    EXPECT_EQ(texts.count("text " + std::to_string(size + 1)), 0u);
  }
}

}  // namespace
}  // namespace weiqi
