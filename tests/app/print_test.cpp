// "打印棋谱" pressed on the window: the page handed to the printer, the state it leaves, and
// one page through a real CUPS queue.
#include <QCoreApplication>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/printing.h"
#include "tests/print/print_tools.h"
#include "tests/app/form_fixture.h"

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

 private:
  FakePlatform& fake_;
  bool realPrinter_;
};

const char* kGame = "105471687";  // 249 moves with captures and repeats

class PrintButtonTest : public FormTest {
 protected:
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
  EXPECT_EQ(g.ShowMoveNumbers, kTrue);
  EXPECT_EQ(Text(5), std::to_string(length));
  EXPECT_EQ(Text(7), "0");
  for (Button b : {Button::Command4, Button::Command5, Button::Command6, Button::Command3,
                   Button::Command1, Button::Command2, Button::Command7, Button::Command8,
                   Button::Command9, Button::Command12})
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
  QFile::copy(QStringLiteral(WEIQI_GAMES_DIR "/") + QString::fromLatin1(kGame) +
                  QStringLiteral(".qp"),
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

}  // namespace
}  // namespace weiqi::testing
