// The printed sheet as it leaves the program: written as a PDF file (the way out when no
// printer is installed), and through a real CUPS queue of the test's own scheduler, where
// cups-pdf turns the job into a PDF file. Either holds one landscape page with the board drawn
// in lines, sharp at the paper's resolution.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "platform/printing.h"
#include "print/printer_drawing.h"
#include "record/load_record.h"
#include "tests/print/print_tools.h"
#include "tests/print/sheet_surfaces.h"
#include "view/move_numbers.h"

namespace weiqi {
namespace {

using testing::RunTool;
using testing::ToolRun;

bool HaveTools() {
  for (const char* tool : {"pdfinfo", "pdftoppm", "pdfimages"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
  return true;
}

// A real record printed on a kept canvas.
struct PrintedGame {
  GameState g = testing::StartedState();
  Canvas canvas;
  QImage screen;  // what the canvas shows

  PrintedGame() {
    const auto file = testing::ReadGame("105471687.qp");
    if (!file) return;
    testing::RecordingUi rec;
    rec.set_recording(false);
    Ui ui = rec.ui();
    LoadRecord(g, ui, *file);
    canvas.resize(1280, 720);
    canvas.KeepShapes(true);
    screen = testing::RenderSheet(g, canvas);
  }
  PrintedPage page() const { return testing::SheetPage(canvas); }

  // The point of the first white stone with a three-digit number.
  std::pair<int, int> WhiteHundred() const {
    for (int k = 100; k <= g.RecordLength; ++k) {
      const int col = g.RecordList.Col(k), row = g.RecordList.Row(k);
      bool first = true;
      for (int j = 1; j < k && first; ++j)
        first = g.RecordList.Col(j) != col || g.RecordList.Row(j) != row;
      if (first && g.Board(col, row) == 2) return {col, row};
    }
    return {0, 0};
  }
};

// The strokes of a drawing, in window units.
struct Strokes final : Surface {
  struct Segment {
    double x1, y1, x2, y2;
  };
  std::vector<Segment> lines;
  void Line(double x1, double y1, double x2, double y2, Rgb) override {
    lines.push_back({x1, y1, x2, y2});
  }
  void Circle(double, double, double, Rgb) override {}
  void FillRect(double, double, double, double, Rgb) override {}
};

double Distance(double px, double py, const Strokes::Segment& s) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double len2 = dx * dx + dy * dy;
  const double t =
      len2 > 0 ? std::clamp(((px - s.x1) * dx + (py - s.y1) * dy) / len2, 0.0, 1.0) : 0;
  // Square caps: the stroke reaches half its width past either end.
  return std::hypot(px - (s.x1 + t * dx), py - (s.y1 + t * dy));
}

// Pixels of `paper` around the digits of `number` at `centre` (within `reach` units of it)
// that disagree with the stroke geometry: ink where no stroke comes within a pixel of them,
// or none well inside a stroke. Ink is dark, or light for `darkInk` false. `origin` is where
// the paper shows window unit (0, 0), `perUnit` its pixels per unit.
struct DigitCheck {
  int checked = 0, wrong = 0, ink = 0;
};
DigitCheck CheckDigits(const QImage& paper, QPointF origin, double perUnit, int number,
                       SheetPoint centre, bool darkInk = true, double reach = 1e9) {
  Strokes strokes;
  DrawNumber(strokes, kRgbBlack, number, centre.x, centre.y);
  // On the page a stroke runs through the centre of the screen pixel its units fall in and
  // is one screen pixel wide.
  const double pixel = 1 / PixelsPerUnit();
  const double half = perUnit * pixel / 2;
  for (auto& l : strokes.lines) {
    l = {(l.x1 + pixel / 2) * perUnit + origin.x(), (l.y1 + pixel / 2) * perUnit + origin.y(),
         (l.x2 + pixel / 2) * perUnit + origin.x(), (l.y2 + pixel / 2) * perUnit + origin.y()};
  }
  DigitCheck out;
  const int left = static_cast<int>((centre.x - 120) * perUnit + origin.x());
  const int top = static_cast<int>((centre.y - 100) * perUnit + origin.y());
  for (int y = top; y < top + 200 * perUnit; ++y)
    for (int x = left; x < left + 240 * perUnit; ++x) {
      const double fromCentre = std::hypot(x + 0.5 - (centre.x * perUnit + origin.x()),
                                           y + 0.5 - (centre.y * perUnit + origin.y()));
      if (fromCentre > reach * perUnit) continue;
      double d = 1e9;
      for (const auto& l : strokes.lines) d = std::min(d, Distance(x + 0.5, y + 0.5, l));
      const bool dark = (qGray(paper.pixel(x, y)) < 128) == darkInk;
      out.ink += dark;
      if (d <= half - 1) {
        ++out.checked;
        out.wrong += !dark;
      } else if (d > half + 1) {
        ++out.checked;
        out.wrong += dark;
      }
    }
  return out;
}

// The PDF holds the sheet as lines: no bitmap at all, and at 300 dpi the digits of a white
// stone with a three-digit number stand where the stroke geometry puts them at that scale,
// to a pixel (a copy of the screen would be off by up to a screen pixel).
void ExpectDrawnInLines(const QString& pdf, const PrintedGame& printed) {
  bool listed = false;
  const std::vector<testing::PdfBitmap> bitmaps = testing::PdfBitmaps(pdf, &listed);
  ASSERT_TRUE(listed);
  EXPECT_TRUE(bitmaps.empty()) << bitmaps.size() << " bitmaps, the first " << bitmaps[0].width
                               << " x " << bitmaps[0].height;

  const QImage raster = testing::RasterisePdf(pdf, 300);
  ASSERT_FALSE(raster.isNull());
  const auto [col, row] = printed.WhiteHundred();
  ASSERT_NE(col, 0);
  const int number = [&] {
    for (int k = 1; k <= printed.g.RecordLength; ++k)
      if (printed.g.RecordList.Col(k) == col && printed.g.RecordList.Row(k) == row) return k;
    return 0;
  }();
  const SheetPoint centre = PointCentre(testing::kTestSheet, col, row);
  const SheetBoard& g = testing::kTestSheet;
  // The board's yellow spans its 19 x 510 units from its first unit's pixel to its last's.
  const double boardPixels = (kBoardSize * g.cellSize - 1) * PixelsPerUnit() + 1;

  // A landscape page may come as a portrait sheet with the picture turned either way.
  std::vector<QImage> papers{raster};
  if (raster.height() > raster.width())
    for (int angle : {90, -90}) papers.push_back(raster.transformed(QTransform().rotate(angle)));
  DigitCheck best{1, 1, 0};
  for (const QImage& paper : papers) {
    const QRect board = testing::YellowBox(paper);
    if (board.isEmpty()) continue;
    const double perUnit = board.width() / boardPixels * PixelsPerUnit();
    const QPointF origin(board.left() - g.origin * perUnit, board.top() - g.origin * perUnit);
    const DigitCheck check = CheckDigits(paper, origin, perUnit, number, centre);
    if (check.wrong * best.checked < best.wrong * check.checked) best = check;
  }
  EXPECT_GT(best.ink, 100) << "no digits at " << col << "," << row;
  EXPECT_LT(best.wrong, best.checked / 50) << best.wrong << " of " << best.checked;
}

// One landscape page on which the window's long side nearly fills the paper's, with a square
// board spanning well over half the paper's short side.
void ExpectLandscapeWithBoard(const QString& pdf) {
  const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << info.out.toStdString();
  const QImage paper = testing::RasterisePdf(pdf, 50);
  ASSERT_FALSE(paper.isNull());
  QRect window;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x) {
      const QColor c = paper.pixelColor(x, y);
      if (std::min({c.red(), c.green(), c.blue()}) < 250) window |= QRect(x, y, 1, 1);
    }
  const QRect yellow = testing::YellowBox(paper);
  ASSERT_FALSE(yellow.isEmpty()) << "no yellow on the printed page";
  // Whether the PDF page itself is landscape or a portrait sheet with the picture turned.
  const bool paperWide = paper.width() > paper.height();
  const int paperLong = std::max(paper.width(), paper.height());
  const int paperShort = std::min(paper.width(), paper.height());
  const int windowAlongLong = paperWide ? window.width() : window.height();
  const int windowAlongShort = paperWide ? window.height() : window.width();
  EXPECT_GT(windowAlongLong, windowAlongShort);
  EXPECT_GT(windowAlongLong, paperLong * 85 / 100);
  EXPECT_NEAR(yellow.width(), yellow.height(), yellow.height() / 20 + 2);
  EXPECT_GT(yellow.height(), paperShort / 2);
}

TEST(PrintedPdf, TheWayOutHoldsTheSheetInLinesSharpAtThreeHundredDpi) {
  if (!HaveTools()) GTEST_SKIP() << "poppler-utils is missing";
  const PrintedGame printed;
  ASSERT_FALSE(printed.screen.isNull());
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  QString error;
  ASSERT_TRUE(WritePageAsPdf(printed.page(), pdf, &error)) << error.toStdString();
  ExpectLandscapeWithBoard(pdf);
  ExpectDrawnInLines(pdf, printed);
}

// Where the paper shows window unit (0, 0) and its pixels per unit, from the board's yellow.
struct PaperScale {
  QPointF origin;
  double perUnit = 0;
};
PaperScale ScaleOf(const QImage& paper, const SheetBoard& g) {
  const QRect board = testing::YellowBox(paper);
  const double boardPixels = (kBoardSize * g.cellSize - 1) * PixelsPerUnit() + 1;
  const double perUnit = board.width() / boardPixels * PixelsPerUnit();
  return {QPointF(board.left() - g.origin * perUnit, board.top() - g.origin * perUnit), perUnit};
}

// Move 5's point played again at 12 and 45: the list's first column reads 12, 45, the two
// strokes and 5 from the top, on paper where the screen shows them, digit for digit.
TEST(PrintedPdf, TheRepeatListReadsAsOnTheScreen) {
  if (!HaveTools()) GTEST_SKIP() << "poppler-utils is missing";
  GameState g = testing::StartedState();
  g.FirstToMove = true;
  g.RecordList.Resize(45);
  for (int k = 1; k <= 45; ++k) {
    const bool again = k == 5 || k == 12 || k == 45;
    g.RecordList.Set(k, static_cast<int16>(again ? 10 : (k - 1) % 19 + 1),
                     static_cast<int16>(again ? 10 : (k - 1) / 19 + 1));
  }
  g.RecordLength = 45;
  g.RecordLoaded = true;
  Canvas canvas;
  canvas.resize(1280, 720);
  canvas.KeepShapes(true);
  testing::RenderSheet(g, canvas);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  QString error;
  ASSERT_TRUE(WritePageAsPdf(testing::SheetPage(canvas), pdf, &error)) << error.toStdString();
  const QImage paper = testing::RasterisePdf(pdf, 300);
  ASSERT_FALSE(paper.isNull());
  const PaperScale at = ScaleOf(paper, testing::kTestSheet);
  ASSERT_GT(at.perUnit, 0);

  // White digits on a black stone, black on a white one; inside the list stone's fill.
  struct Entry {
    int number, listRow;
    bool onWhite;
  };
  for (const Entry& e : {Entry{12, 1, true}, Entry{45, 2, false}, Entry{5, 4, false}}) {
    const DigitCheck check =
        CheckDigits(paper, at.origin, at.perUnit, e.number,
                    ListCentre(testing::kTestSheet, 1, e.listRow), e.onWhite, 110);
    EXPECT_GT(check.ink, 20) << e.number;
    EXPECT_LT(check.wrong, check.checked / 50)
        << e.number << ": " << check.wrong << " of " << check.checked;
  }
  // The equals mark between 45 and 5, and nothing drawn below the chain's last row.
  const SheetPoint equals = ListCentre(testing::kTestSheet, 1, 3);
  const QPointF left(equals.x * at.perUnit + at.origin.x(), equals.y * at.perUnit + at.origin.y());
  int dark = 0;
  for (int x = static_cast<int>(left.x() - 60 * at.perUnit); x < left.x() + 60 * at.perUnit; ++x)
    dark += qGray(paper.pixel(x, static_cast<int>(left.y()))) < 128;
  EXPECT_GE(dark, 2);
  const SheetPoint below = ListCentre(testing::kTestSheet, 1, 6);
  EXPECT_GT(qGray(paper.pixel(static_cast<int>(below.x * at.perUnit + at.origin.x()),
                              static_cast<int>(below.y * at.perUnit + at.origin.y()))),
            200);
}

class PrintOnCups : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTools()) GTEST_SKIP() << "poppler-utils is missing";
    if (cups.state == testing::PrivateCups::State::Unavailable)
      GTEST_SKIP() << "no CUPS scheduler here: " << cups.message.toStdString();
    ASSERT_EQ(cups.state, testing::PrivateCups::State::Ready) << cups.message.toStdString();
  }
  testing::PrivateCups cups;
};

TEST_F(PrintOnCups, APrintedSheetArrivesAsOneLandscapePageInLines) {
  const PrintedGame printed;
  ASSERT_FALSE(printed.screen.isNull());
  const QString title =
      QStringLiteral("weiqi-print-test-%1").arg(QCoreApplication::applicationPid());
  const PrintOutcome outcome = PrintOnDefaultPrinter(printed.page(), title);
  ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Printed) << outcome.error.toStdString();
  EXPECT_EQ(outcome.printerName, QStringLiteral("PDF"));

  const QString pdf = testing::AwaitPdf(cups.outDir, title);
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF named after " << title.toStdString() << " in "
                              << cups.outDir.toStdString();
  ExpectLandscapeWithBoard(pdf);
  ExpectDrawnInLines(pdf, printed);
  if (!HasFailure()) QFile::remove(pdf);
}

// A queue that refuses jobs must not pass for a printed page.
TEST_F(PrintOnCups, AQueueRefusingJobsIsAFailureWithTheReason) {
  ASSERT_EQ(RunTool(QStringLiteral("cupsreject"), {QStringLiteral("PDF")}).exitCode, 0);
  QImage page(320, 180, QImage::Format_RGB32);
  page.fill(Qt::yellow);
  const PrintOutcome outcome =
      PrintOnDefaultPrinter(PrintedPage::FromImage(page), QStringLiteral("refused"));
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Failed);
  EXPECT_TRUE(outcome.error.contains(QStringLiteral("PDF"))) << outcome.error.toStdString();
}

}  // namespace
}  // namespace weiqi
