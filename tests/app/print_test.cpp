// "打印棋谱" pressed on the window: the page handed to the printer, the state it leaves, and
// one page through a real CUPS queue.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/book_output.h"
#include "platform/printing.h"
#include "tests/app/form_fixture.h"
#include "tests/print/print_tools.h"

namespace weiqi::testing {
namespace {

// The scripted platform, but PDF files are written for real and, with realPrinter, pages go
// to the real default printer.
class RealOutputPlatform final : public Platform {
 public:
  RealOutputPlatform(FakePlatform& fake, bool realPrinter)
      : fake_(fake), realPrinter_(realPrinter) {}
  std::optional<QString> OpenFileDialog(const FileDialogSetup& s) override {
    return fake_.OpenFileDialog(s);
  }
  std::optional<QString> SaveFileDialog(const FileDialogSetup& s) override {
    return fake_.SaveFileDialog(s);
  }
  Answer ShowMessage(const QString& t, const QString& title, MessageButtons b,
                     MessageIcon i) override {
    return fake_.ShowMessage(t, title, b, i);
  }
  void PlaySound(const QString&) override {}
  bool OpenUrl(const QString&) override { return false; }
  PrintOutcome PrintPage(const PrintedPage& page, const QString& name) override {
    return realPrinter_ ? PrintOnDefaultPrinter(page, name) : fake_.PrintPage(page, name);
  }
  bool WritePdf(const PrintedPage& page, const QString& path, QString* error) override {
    return WritePageAsPdf(page, path, error);
  }
  bool SaveFile(const QString& path, const QByteArray& bytes, QString* error) override {
    return fake_.SaveFile(path, bytes, error);
  }
  QString WebAddress() const override { return {}; }
  QString SettingsFilePath() const override { return {}; }
  PrintSettings PrintSetup() const override { return fake_.PrintSetup(); }
  std::optional<PrintChoice> AskPrint(const PrintChoice& proposed) override {
    return fake_.AskPrint(proposed);
  }
  PrintOutcome PrintBook(const Book& book, const QString& name) override {
    return realPrinter_ ? PrintBookOnDefaultPrinter(book, name) : fake_.PrintBook(book, name);
  }
  bool WriteBookPdf(const Book& book, const QString& path, QString* error) override {
    return weiqi::WriteBookPdf(book, path, error);
  }
  bool WritePicture(const Figure& figure, int width, const QString& path, QString* error) override {
    return weiqi::WritePicture(figure, width, path, error);
  }

 private:
  FakePlatform& fake_;
  bool realPrinter_;
};

const char* kGame = "105471687";  // 249 moves with captures and repeats

// The window's own sheet, as first designed ([print] window=true).
class PrintButtonTest : public FormTest {
 protected:
  void SetUp() override {
    platform.printSettings.window = true;
    FormTest::SetUp();
  }
  void LoadGame() {
    platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") +
                                   QString::fromLatin1(kGame) + QStringLiteral(".qp"));
    Click(Button::Command3);
  }
};

TEST_F(PrintButtonTest, PrintsOnePageAndLeavesTheNumberedRecord) {
  LoadGame();
  const int length = form->state().RecordLength;
  ASSERT_EQ(length, 249);
  Click(Button::Command11);
  ASSERT_EQ(platform.printed.size(), 1u);
  const QImage page = platform.printed[0];
  EXPECT_EQ(page.size(), form->size());
  // The printed board lies where the cells stand: a yellow point between two grid lines.
  EXPECT_EQ(page.pixelColor(196 + 8, 196 + 8), QColor(255, 255, 0));

  const GameState& g = form->state();
  EXPECT_EQ(g.MoveNumber, length);
  EXPECT_TRUE(g.ShowMoveNumbers);
  EXPECT_EQ(Text(5), std::to_string(length));
  EXPECT_EQ(Text(7), "0");
  for (Button b :
       {Button::Command4, Button::Command5, Button::Command6, Button::Command3, Button::Command1,
        Button::Command2, Button::Command7, Button::Command8, Button::Command9, Button::Command12})
    EXPECT_FALSE(form->command(b)->isEnabled()) << "Command" << static_cast<int>(b);
  EXPECT_TRUE(form->cell(10, 10)->isVisible());

  Click(Button::Command10);
  EXPECT_TRUE(form->command(Button::Command5)->isEnabled());
  EXPECT_FALSE(form->command(Button::Command7)->isEnabled());
}

TEST_F(PrintButtonTest, WithoutARecordNothingIsPrinted) {
  Press(4, 4);
  const GameState before = form->state();
  Click(Button::Command11);
  EXPECT_TRUE(platform.printed.empty());
  EXPECT_EQ(form->state(), before);
}

// The record under a name of this process's own, so that the job (named after it) cannot be
// taken for another test's.
QString OwnCopyOfTheGame(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("%1-%2.qp")
                                        .arg(QString::fromLatin1(kGame))
                                        .arg(QCoreApplication::applicationPid()));
  QFile::copy(
      QStringLiteral(WEIQI_GAMES_DIR "/") + QString::fromLatin1(kGame) + QStringLiteral(".qp"),
      path);
  return path;
}

// The window's page holds the sheet as lines: no bitmap covers the board, and the controls'
// pictures have at least `ppi` at the printed size.
void ExpectNoScreenCopy(const QString& pdf, int ppi) {
  bool listed = false;
  const std::vector<PdfBitmap> bitmaps = PdfBitmaps(pdf, &listed);
  ASSERT_TRUE(listed);
  for (const PdfBitmap& b : bitmaps) {
    EXPECT_GE(b.ppi, ppi) << b.width << " x " << b.height;
    // The widest control is well under two inches on paper; the board is over five.
    EXPECT_LT(b.width, 2 * b.ppi) << b.width << " x " << b.height;
  }
  const QImage paper = RasterisePdf(pdf, 100);
  ASSERT_FALSE(paper.isNull());
  EXPECT_GT(YellowBox(paper).width(), 300);
}

// The way out without a printer: the page written as a PDF file where the user says.
TEST(PrintButtonPdf, WithoutAPrinterThePageIsWrittenInLines) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
    GTEST_SKIP() << "pdfimages is missing (package poppler-utils)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FakePlatform fake;
  fake.printSettings.window = true;
  fake.printOutcome.kind = PrintOutcome::Kind::NoPrinter;
  const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
  fake.saveAnswers.push_back(pdf);
  // The fake's prints and the real PDF writer.
  RealOutputPlatform platform(fake, false);
  Form1 form(platform);
  form.resize(1920, 1080);
  form.show();
  form.Activate();
  fake.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") + QString::fromLatin1(kGame) +
                             QStringLiteral(".qp"));
  QTest::mouseClick(form.command(Button::Command3), Qt::LeftButton);
  QTest::mouseClick(form.command(Button::Command11), Qt::LeftButton);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  ExpectNoScreenCopy(pdf, 300);
}

// Through a real print queue, of a scheduler of the test's own.
TEST(PrintButtonOnCups, APressPrintsOnePdfPage) {
  for (const char* tool : {"pdfinfo", "pdfimages", "pdftoppm"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (package poppler-utils)";
  PrivateCups cups;
  if (cups.state == PrivateCups::State::Unavailable)
    GTEST_SKIP() << "no CUPS scheduler here: " << cups.message.toStdString();
  ASSERT_EQ(cups.state, PrivateCups::State::Ready) << cups.message.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString record = OwnCopyOfTheGame(dir);

  FakePlatform fake;
  fake.printSettings.window = true;
  RealOutputPlatform platform(fake, true);
  Form1 form(platform);
  form.resize(1920, 1080);
  form.show();
  form.Activate();
  fake.openAnswers.push_back(record);
  QTest::mouseClick(form.command(Button::Command3), Qt::LeftButton);
  QTest::mouseClick(form.command(Button::Command11), Qt::LeftButton);
  EXPECT_TRUE(fake.messages.empty()) << fake.messages[0].text.toStdString();

  // cups-pdf names the file after the job, which is named after the record.
  const QString pdf = AwaitPdf(cups.outDir, QFileInfo(record).completeBaseName());
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived in " << cups.outDir.toStdString();
  EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf})
                  .out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  // cups-pdf's Ghostscript brings finer pictures down to about 300 dpi.
  ExpectNoScreenCopy(pdf, 290);
  if (!HasFailure()) QFile::remove(pdf);
}

// The book: "打印棋谱" asks how to print, and prints the game's figures without touching the
// window's game.
class BookPrintTest : public FormTest {
 protected:
  void LoadGame() {
    platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") +
                                   QString::fromLatin1(kGame) + QStringLiteral(".qp"));
    Click(Button::Command3);
    ASSERT_EQ(form->state().RecordLength, 249);
  }
  static PrintChoice Choice(PrintChoice::Action action, int moves) {
    PrintChoice c;
    c.action = action;
    c.moves = moves;
    return c;
  }
  std::vector<std::string> Captions(const Book& book) {
    std::vector<std::string> out;
    for (const Figure& f : book.figures) out.push_back(FigureCaption(f));
    return out;
  }
};

TEST_F(BookPrintTest, PrintsTheRecordsFiguresAndLeavesTheGameAsItWas) {
  LoadGame();
  for (int i = 0; i < 30; ++i) Click(Button::Command7);  // stepped in: the whole record prints
  platform.printSettings.moves = 50;
  platform.printChoices.push_back(Choice(PrintChoice::Action::Print, 100));
  const GameState before = form->state();
  Click(Button::Command11);
  ASSERT_EQ(platform.printQuestions.size(), 1u);
  EXPECT_EQ(platform.printQuestions[0].moves, 50);  // the setting proposes
  ASSERT_EQ(platform.books.size(), 1u);
  EXPECT_EQ(
      Captions(platform.books[0]),
      (std::vector<std::string>{"第 1 谱（1–100）", "第 2 谱（101–200）", "第 3 谱（201–249）"}));
  EXPECT_EQ(platform.printedNames[0], QString::fromLatin1(kGame));
  EXPECT_TRUE(platform.printed.empty());  // no window page
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(form->state(), before);
  for (Button b :
       {Button::Command4, Button::Command5, Button::Command7, Button::Command8, Button::Command12})
    EXPECT_TRUE(form->command(b)->isEnabled()) << "Command" << static_cast<int>(b);
  EXPECT_TRUE(form->cell(10, 10)->isVisible());
}

TEST_F(BookPrintTest, PrintsTheGameOnTheBoardAndNothingWithoutOne) {
  Click(Button::Command11);
  EXPECT_TRUE(platform.printQuestions.empty());  // nothing to print: no question either
  Press(4, 4);
  Press(16, 16);
  platform.printChoices.push_back(Choice(PrintChoice::Action::Print, 0));
  Click(Button::Command11);
  ASSERT_EQ(platform.books.size(), 1u);
  EXPECT_EQ(Captions(platform.books[0]), std::vector<std::string>{"第 1 谱（1–2）"});
  EXPECT_EQ(platform.printedNames[0], QStringLiteral("棋谱"));
  // The question cancelled: nothing printed.
  Click(Button::Command11);
  EXPECT_EQ(platform.printQuestions.size(), 2u);
  EXPECT_EQ(platform.books.size(), 1u);
}

TEST_F(BookPrintTest, WithoutAPrinterOffersThePagesAsPdf) {
  LoadGame();
  struct Case {
    const char* name;
    PrintOutcome::Kind printer;
    std::optional<QString> saveAs;
    bool pdfSucceeds;
    std::size_t pdfs, messages;
  };
  const std::vector<Case> cases = {
      {"saved", PrintOutcome::Kind::NoPrinter, QStringLiteral("/tmp/x/game.pdf"), true, 1, 1},
      {"dialog cancelled", PrintOutcome::Kind::NoPrinter, std::nullopt, true, 0, 1},
      {"not written", PrintOutcome::Kind::NoPrinter, QStringLiteral("/tmp/x/game.pdf"), false, 1,
       2},
      {"printer failed", PrintOutcome::Kind::Failed, std::nullopt, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.messages.clear();
    platform.bookPdfs.clear();
    platform.saveSetups.clear();
    platform.printOutcome.kind = c.printer;
    platform.printOutcome.error = QStringLiteral("卡纸");
    platform.pdfSucceeds = c.pdfSucceeds;
    platform.saveAnswers = {c.saveAs};
    platform.printChoices.push_back(Choice(PrintChoice::Action::Print, 100));
    Click(Button::Command11);
    EXPECT_EQ(platform.bookPdfs.size(), c.pdfs);
    ASSERT_EQ(platform.messages.size(), c.messages);
    if (c.printer == PrintOutcome::Kind::Failed) {
      EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("卡纸")));
    }
    if (c.pdfs == 1) {
      EXPECT_EQ(platform.bookPdfs[0].second, *c.saveAs);
      EXPECT_EQ(platform.saveSetups.at(0).presetName, QString::fromLatin1(kGame) + ".pdf");
    }
    if (c.messages == 2) {
      EXPECT_TRUE(platform.messages[1].text.contains(QStringLiteral("磁盘已满")));
    }
  }
}

TEST_F(BookPrintTest, ExportsTheBookAsPdfOrThePositionOrAFigureAsAPicture) {
  LoadGame();
  for (int i = 0; i < 129; ++i) Click(Button::Command7);
  ASSERT_EQ(form->state().MoveNumber, 129);
  int stones = 0;
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) stones += form->state().Board(col, row) != kEmpty;

  PrintChoice pdf = Choice(PrintChoice::Action::Export, 50);
  PrintChoice position = pdf, figure = pdf;
  position.pictureWidth = 640;
  figure.pictureOfFigure = true;
  platform.printChoices = {pdf, position, figure, pdf};
  platform.saveAnswers = {QStringLiteral("/tmp/x/a.pdf"), QStringLiteral("/tmp/x/b.svg"),
                          QStringLiteral("/tmp/x/c.PNG"), QStringLiteral("/tmp/x/d.txt")};
  for (int i = 0; i < 4; ++i) Click(Button::Command11);

  ASSERT_EQ(platform.bookPdfs.size(), 1u);
  EXPECT_EQ(platform.bookPdfs[0].first.figures.size(), 5u);  // 50 moves a figure
  EXPECT_TRUE(platform.books.empty());
  ASSERT_EQ(platform.pictures.size(), 2u);
  // The position on the board, its last move marked, no numbers.
  const Figure& p = platform.pictures[0].figure;
  EXPECT_EQ(platform.pictures[0].width, 640);
  EXPECT_EQ(static_cast<int>(p.stones.size()), stones);
  EXPECT_EQ(
      std::count_if(p.stones.begin(), p.stones.end(), [](const FigureStone& s) { return s.last; }),
      1);
  EXPECT_TRUE(std::none_of(p.stones.begin(), p.stones.end(),
                           [](const FigureStone& s) { return s.number != 0; }));
  // The figure of 50 moves that holds move 129.
  EXPECT_EQ(FigureCaption(platform.pictures[1].figure), "第 3 谱（101–129）");
  EXPECT_EQ(platform.pictures[1].path, QStringLiteral("/tmp/x/c.PNG"));
  ASSERT_EQ(platform.saveSetups.size(), 4u);
  EXPECT_TRUE(platform.saveSetups[0].filter.contains(QStringLiteral("*.svg")));
  // A name the program cannot write is refused with a message.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("d.txt")));
}

// After printing, by either kind, and a resize, "重新开始" leaves the window as a fresh one of
// that size shows it: none of the sheet's pixels stay.
TEST(PrintLeftovers, ResizeAndNewGameLeaveNoPixelOfTheSheet) {
  auto shot = [](Form1& form) {
    // Left of the right-hand column, whose buttons keep the focus and hover of the clicks.
    const int right = form.label(1)->geometry().left();
    return form.grab(QRect(0, 0, right, form.height())).toImage();
  };
  auto started = [](FakePlatform& platform, QSize size) {
    auto form = std::make_unique<Form1>(platform);
    form->controller().SetDeadStoneAdvisor(nullptr);
    form->resize(size);
    form->show();
    form->Activate();
    return form;
  };
  const QSize before(1366, 768), after(1100, 700);
  for (const bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "book");
    FakePlatform platform;
    platform.printSettings.window = window;
    platform.printChoices.push_back(PrintChoice{});
    platform.printOutcome.kind = PrintOutcome::Kind::Printed;
    auto form = started(platform, before);
    platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") +
                                   QString::fromLatin1(kGame) + QStringLiteral(".qp"));
    QTest::mouseClick(form->command(Button::Command3), Qt::LeftButton);
    QTest::mouseClick(form->command(Button::Command11), Qt::LeftButton);
    EXPECT_EQ(platform.printed.size() + platform.books.size(), 1u);
    form->resize(after);
    QCoreApplication::processEvents();
    // The surface under the cells holds nothing of the sheet any more.
    const QImage surface = form->surface()->image();
    const QRgb face = surface.pixel(0, 0);
    bool clean = true;
    for (int y = 0; y < surface.height() && clean; ++y)
      for (int x = 0; x < surface.width() && clean; ++x) clean = surface.pixel(x, y) == face;
    EXPECT_TRUE(clean);
    QTest::mouseClick(form->command(Button::Command10), Qt::LeftButton);

    FakePlatform freshPlatform;
    auto fresh = started(freshPlatform, after);
    ASSERT_EQ(form->size(), fresh->size());
    const QImage a = shot(*form), b = shot(*fresh);
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) differ += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
}

// The book through a real print queue, of a scheduler of the test's own.
TEST(BookPrintOnCups, APressPrintsTheFiguresAsPagesOfTextAndLines) {
  for (const char* tool : {"pdfinfo", "pdfimages", "pdffonts"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (package poppler-utils)";
  PrivateCups cups;
  if (cups.state == PrivateCups::State::Unavailable)
    GTEST_SKIP() << "no CUPS scheduler here: " << cups.message.toStdString();
  ASSERT_EQ(cups.state, PrivateCups::State::Ready) << cups.message.toStdString();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString record = OwnCopyOfTheGame(dir);

  FakePlatform fake;
  fake.printChoices.push_back(PrintChoice{});
  RealOutputPlatform platform(fake, true);
  Form1 form(platform);
  form.resize(1920, 1080);
  form.show();
  form.Activate();
  fake.openAnswers.push_back(record);
  QTest::mouseClick(form.command(Button::Command3), Qt::LeftButton);
  QTest::mouseClick(form.command(Button::Command11), Qt::LeftButton);
  EXPECT_TRUE(fake.messages.empty()) << fake.messages[0].text.toStdString();

  const QString pdf = AwaitPdf(cups.outDir, QFileInfo(record).completeBaseName());
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived in " << cups.outDir.toStdString();
  EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf})
                  .out.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
  bool listed = false;
  EXPECT_TRUE(PdfBitmaps(pdf, &listed).empty());
  EXPECT_TRUE(listed);
  // The numbers and captions are text in fonts, not pictures, also after the queue's filters
  // (Ghostscript turns the fonts into Type 3 ones of its own, drawn glyphs all the same).
  const QStringList fonts =
      RunTool(QStringLiteral("pdffonts"), {pdf}).out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_GE(fonts.size(), 2 + 3) << fonts.join(QLatin1Char('\n')).toStdString();
  if (!HasFailure()) QFile::remove(pdf);
}

}  // namespace
}  // namespace weiqi::testing
