// A printed sheet through a real CUPS queue: cups-pdf turns the job into a PDF file, which
// must hold one landscape page showing the yellow board at a readable size.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/printing.h"
#include "tests/print/sheet_surfaces.h"

namespace weiqi {
namespace {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

ToolRun RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  ToolRun r;
  if (!p.waitForFinished(120000)) {
    r.err = p.errorString();
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// The complete PDF of our job once cups-pdf has written it: its name carries the job's
// title, and pdfinfo reads it whole.
QString AwaitPdf(const QDir& folder, const QString& title, const QDateTime& since) {
  for (int i = 0; i < 600; ++i) {
    for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
      if (!f.fileName().contains(title) || f.lastModified() < since.addSecs(-2)) continue;
      if (RunTool(QStringLiteral("pdfinfo"), {f.filePath()}).exitCode == 0)
        return f.filePath();
    }
    QThread::msleep(200);
  }
  return {};
}

class PrintOnCups : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdfinfo", "pdftoppm"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is missing (package poppler-utils)";
    const ToolRun setup = RunTool(QStringLiteral("/bin/sh"),
                                  {QStringLiteral(WEIQI_PRINT_TEST_DIR "/cups_setup.sh")});
    if (setup.exitCode == 77) GTEST_SKIP() << "no CUPS queue here: " << setup.err.toStdString();
    ASSERT_EQ(setup.exitCode, 0) << setup.err.toStdString();
    outDir = setup.out.trimmed().split(QLatin1Char('\n')).last();
    ASSERT_FALSE(outDir.isEmpty());
  }
  QString outDir;
};

TEST_F(PrintOnCups, APrintedSheetArrivesAsOneLandscapePageWithTheBoard) {
  RecordFile file;
  ASSERT_TRUE(testing::ReadGame("105471687.qp", file));
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  rec.set_recording(false);
  Ui ui = rec.ui();
  LoadRecord(g, ui, file);
  const QImage page = testing::RenderSheet(g);
  ASSERT_FALSE(page.isNull());

  const QString title =
      QStringLiteral("weiqi-print-test-%1").arg(QCoreApplication::applicationPid());
  const QDateTime since = QDateTime::currentDateTime();
  const PrintOutcome outcome = PrintOnDefaultPrinter(PrintedPage::FromImage(page), title);
  ASSERT_EQ(outcome.kind, PrintOutcome::Kind::Printed) << outcome.error.toStdString();
  EXPECT_EQ(outcome.printerName, QStringLiteral("PDF"));

  const QString pdf = AwaitPdf(QDir(outDir), title, since);
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF named after " << title.toStdString() << " in "
                              << outDir.toStdString();
  const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_TRUE(info.out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << info.out.toStdString();

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString prefix = dir.filePath(QStringLiteral("page"));
  ASSERT_EQ(RunTool(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, prefix})
                .exitCode,
            0);
  const QImage paper(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(paper.isNull());

  // What the window shows (everything not paper-white), and the board's yellow within it.
  QRect window, yellow;
  for (int y = 0; y < paper.height(); ++y)
    for (int x = 0; x < paper.width(); ++x) {
      const QColor c = paper.pixelColor(x, y);
      if (std::min({c.red(), c.green(), c.blue()}) < 250) window |= QRect(x, y, 1, 1);
      if (c.red() > 200 && c.green() > 200 && c.blue() < 80) yellow |= QRect(x, y, 1, 1);
    }
  ASSERT_FALSE(yellow.isEmpty()) << "no yellow on the printed page";
  // Landscape: the window's long side runs along the paper's long side and nearly fills it,
  // whether the PDF page itself is landscape or a portrait sheet with the picture turned.
  const bool paperWide = paper.width() > paper.height();
  const int paperLong = std::max(paper.width(), paper.height());
  const int paperShort = std::min(paper.width(), paper.height());
  const int windowAlongLong = paperWide ? window.width() : window.height();
  const int windowAlongShort = paperWide ? window.height() : window.width();
  EXPECT_GT(windowAlongLong, windowAlongShort);
  EXPECT_GT(windowAlongLong, paperLong * 85 / 100);
  // The board stays square and spans well over half the paper's short side.
  EXPECT_NEAR(yellow.width(), yellow.height(), yellow.height() / 20 + 2);
  EXPECT_GT(yellow.height(), paperShort / 2);
  if (!HasFailure()) QFile::remove(pdf);
}

// A queue that refuses jobs must not pass for a printed page.
TEST_F(PrintOnCups, AQueueRefusingJobsIsAFailureWithTheReason) {
  ASSERT_EQ(RunTool(QStringLiteral("cupsreject"), {QStringLiteral("PDF")}).exitCode, 0);
  QImage page(320, 180, QImage::Format_RGB32);
  page.fill(Qt::yellow);
  const PrintOutcome outcome = PrintOnDefaultPrinter(PrintedPage::FromImage(page), QStringLiteral("refused"));
  RunTool(QStringLiteral("cupsaccept"), {QStringLiteral("PDF")});
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Failed);
  EXPECT_TRUE(outcome.error.contains(QStringLiteral("PDF"))) << outcome.error.toStdString();
}

}  // namespace
}  // namespace weiqi
