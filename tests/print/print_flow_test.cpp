// Handing the sheet to the printer, and the PDF file offered when there is none.
#include "platform/print_flow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include "platform/printing.h"
#include "tests/support/fake_platform.h"

namespace weiqi {
namespace {

using testing::FakePlatform;

// Runs the print-or-save decision against a FakePlatform: the printer's outcome and the user's
// answers are scripted before the call, and the calls the fake recorded are compared afterwards.
// Each FlowCase row is one path through that decision, its inputs first and the expected result
// and traces after them. The last two tests leave the fake aside and let WritePageAsPdf work on a
// temporary folder, one reading the file back with pdfinfo, the other giving a path whose folder
// does not exist.
struct FlowCase {
  const char* what;
  PrintOutcome::Kind printer;
  std::vector<Answer> answers;                // to the message boxes, in order
  std::vector<std::optional<QString>> saves;  // to the save dialog
  // Matters only in the rows where a path is chosen; the others set it to true and still expect no
  // PDF.
  bool pdfSucceeds;
  PrintFlowResult result;
  std::vector<QString> messages;  // the texts shown
  bool dialog;                    // the save dialog was offered
  // A failed attempt counts too: the row with pdfSucceeds false still expects kSaved here.
  std::vector<QString> pdfs;      // the paths written
};

const QString kNoPrinter =
    QStringLiteral("没有安装打印机，或没有设定默认打印机。是否把棋谱页面保存为 PDF 文件？");
// Differs in folder and name from what the dialog proposes (名局.pdf in /home/u/棋谱), so a flow that
// wrote to its own proposal instead of the user's choice would fail.
const QString kSaved = QStringLiteral("/home/u/pdf/局.pdf");

TEST(PrintOrOfferPdf, PrintsOrOffersAPdfFileAndReportsFailures) {
  // Only the NoPrinter rows are asked about a PDF; a printer that refuses gives one error message
  // and no offer.
  const std::vector<FlowCase> cases = {
      {"printed",
       PrintOutcome::Kind::Printed,
       {},
       {},
       true,
       PrintFlowResult::Printed,
       {},
       false,
       {}},
      {"printer refused",
       PrintOutcome::Kind::Failed,
       {},
       {},
       true,
       PrintFlowResult::Failed,
       {QStringLiteral("打印失败：卡纸")},
       false,
       {}},
      {"no printer, saved",
       PrintOutcome::Kind::NoPrinter,
       {Answer::Yes},
       {kSaved},
       true,
       PrintFlowResult::SavedAsPdf,
       {kNoPrinter},
       true,
       {kSaved}},
      {"no printer, declined",
       PrintOutcome::Kind::NoPrinter,
       {Answer::No},
       {},
       true,
       PrintFlowResult::NotPrinted,
       {kNoPrinter},
       false,
       {}},
      {"no printer, dialog cancelled",
       PrintOutcome::Kind::NoPrinter,
       {Answer::Yes},
       {std::nullopt},
       true,
       PrintFlowResult::NotPrinted,
       {kNoPrinter},
       true,
       {}},
      {"no printer, PDF not written",
       PrintOutcome::Kind::NoPrinter,
       {Answer::Yes},
       {kSaved},
       false,
       PrintFlowResult::Failed,
       {kNoPrinter, QStringLiteral("无法保存 PDF 文件 /home/u/pdf/局.pdf：磁盘已满")},
       true,
       {kSaved}},
  };
  QImage page(64, 36, QImage::Format_RGB32);
  page.fill(Qt::yellow);
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fake for each row, so that no recorded call or unused answer carries over into the
    // next.
    FakePlatform platform;
    platform.printOutcome.kind = c.printer;
    // Set in every row, but only the refused row may show it, as 打印失败：卡纸.
    platform.printOutcome.error = QStringLiteral("卡纸");
    platform.messageAnswers.assign(c.answers.begin(), c.answers.end());
    platform.saveAnswers.assign(c.saves.begin(), c.saves.end());
    platform.pdfSucceeds = c.pdfSucceeds;

    EXPECT_EQ(PrintOrOfferPdf(platform, PrintedPage::FromImage(page),
                              QStringLiteral("/home/u/棋谱/名局.qp")),
              c.result);

    // The printer is tried exactly once in every row, NoPrinter included: the offer follows from
    // the attempt. The ASSERT also guards the [0] below.
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_EQ(platform.printed[0], page);
    EXPECT_EQ(platform.printedNames[0], QStringLiteral("名局"));
    std::vector<QString> texts;
    for (const auto& m : platform.messages) {
      texts.push_back(m.text);
      EXPECT_EQ(m.title, QStringLiteral("打印棋谱"));
    }
    EXPECT_EQ(texts, c.messages);
    // Only the first message is the yes/no question; the message about an unwritten PDF comes
    // second and its buttons are not compared.
    if (!platform.messages.empty() && c.printer == PrintOutcome::Kind::NoPrinter) {
      EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    }
    ASSERT_EQ(platform.saveSetups.size(), c.dialog ? 1u : 0u);
    if (c.dialog) {
      EXPECT_EQ(platform.saveSetups[0].presetName, QStringLiteral("名局.pdf"));
      EXPECT_EQ(platform.saveSetups[0].initialFolder, QStringLiteral("/home/u/棋谱"));
      EXPECT_EQ(platform.saveSetups[0].defaultExtension, QStringLiteral("pdf"));
    }
    std::vector<QString> written;
    // The PDF has to receive the same image as the printer, not just the right path.
    for (const auto& [image, path] : platform.pdfs) {
      written.push_back(path);
      EXPECT_EQ(image, page);
    }
    EXPECT_EQ(written, c.pdfs);
  }
}

TEST(PrintOrOfferPdf, WithoutARecordFileProposesAPlainName) {
  FakePlatform platform;
  platform.printOutcome.kind = PrintOutcome::Kind::NoPrinter;
  // Cancels the dialog; by then the fake has recorded the proposal, which is what this test looks
  // at.
  platform.saveAnswers.push_back(std::nullopt);
  QImage page(8, 8, QImage::Format_RGB32);
  PrintOrOfferPdf(platform, PrintedPage::FromImage(page), QString());
  ASSERT_EQ(platform.saveSetups.size(), 1u);
  EXPECT_EQ(platform.saveSetups[0].presetName, QStringLiteral("棋谱.pdf"));
  EXPECT_EQ(platform.saveSetups[0].initialFolder, QString());
  EXPECT_EQ(platform.printedNames, std::vector<QString>{QStringLiteral("棋谱")});
}

// The page size pdfinfo reports, in points.
QSizeF PdfPageSize(const QString& pdfinfoOutput) {
  for (const QString& line : pdfinfoOutput.split(QLatin1Char('\n'))) {
    if (!line.startsWith(QLatin1String("Page size:"))) continue;
    // simplified() collapses the padding, so "Page size: 842 x 595 pts" splits into Page, size:,
    // 842, x, 595, pts: the width is part 2 and the height part 4.
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    if (parts.size() >= 5) return {parts[2].toDouble(), parts[4].toDouble()};
  }
  // A default QSizeF is -1 by -1, so output without a size line fails the caller's width > height
  // check.
  return {};
}

TEST(WritePageAsPdf, WritesOneLandscapePage) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("名局.pdf"));
  QImage page(1280, 720, QImage::Format_RGB32);
  page.fill(Qt::yellow);
  QString error;
  ASSERT_TRUE(WritePageAsPdf(PrintedPage::FromImage(page), path, &error)) << error.toStdString();

  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  ASSERT_TRUE(info.waitForFinished(30000));
  const QString out = QString::fromUtf8(info.readAllStandardOutput());
  // The \n after the 1 keeps a count such as 10 or 12 from matching.
  EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << out.toStdString();
  const QSizeF size = PdfPageSize(out);
  EXPECT_GT(size.width(), size.height()) << out.toStdString();
}

TEST(WritePageAsPdf, FailsWithTheReasonAndLeavesNoFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The fresh folder has no subfolders, so the file cannot be opened unless the writer creates
  // them, which it is expected not to do.
  const QString path = dir.filePath(QStringLiteral("no/such/folder/page.pdf"));
  QImage page(16, 9, QImage::Format_RGB32);
  QString error;
  EXPECT_FALSE(WritePageAsPdf(PrintedPage::FromImage(page), path, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace weiqi
