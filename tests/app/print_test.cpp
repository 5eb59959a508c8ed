// "打印棋谱" pressed on the window: the page handed to the printer, the state it leaves, and
// one page through a real CUPS queue.
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "platform/printing.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

// The scripted platform, but pages go to the real default printer.
class RealPrinterPlatform final : public Platform {
 public:
  explicit RealPrinterPlatform(FakePlatform& fake) : fake_(fake) {}
  std::optional<QString> OpenFileDialog(const FileDialogSetup& s) override { return fake_.OpenFileDialog(s); }
  std::optional<QString> SaveFileDialog(const FileDialogSetup& s) override { return fake_.SaveFileDialog(s); }
  Answer ShowMessage(const QString& t, const QString& title, MessageButtons b, MessageIcon i) override {
    return fake_.ShowMessage(t, title, b, i);
  }
  void PlaySound(const QString&) override {}
  bool OpenUrl(const QString&) override { return false; }
  PrintOutcome PrintPage(const QImage& page, const QString& name) override {
    return PrintImageOnDefaultPrinter(page, name);
  }
  bool WritePdf(const QImage& page, const QString& path, QString* error) override {
    return WriteImageAsPdf(page, path, error);
  }
  bool SaveFile(const QString& path, const QByteArray& bytes, QString* error) override {
    return fake_.SaveFile(path, bytes, error);
  }
  QString WebAddress() const override { return {}; }
  QString SettingsFilePath() const override { return {}; }

 private:
  FakePlatform& fake_;
};

QString RunTool(const QString& program, const QStringList& args, int* code = nullptr) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput());
}

const char* kGame = "105471687";  // 249 moves with captures and repeats

class PrintButtonTest : public FormTest {
 protected:
  void LoadGame() {
    platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") + QString::fromLatin1(kGame) +
                                   QStringLiteral(".qp"));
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

// Through the real print queue: the set-up script makes a cups-pdf queue the default.
TEST(PrintButtonOnCups, APressPrintsOnePdfPage) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "pdfinfo is missing (package poppler-utils)";
  int code = -1;
  const QString out = RunTool(QStringLiteral("/bin/sh"), {QStringLiteral(WEIQI_PRINT_TEST_DIR "/cups_setup.sh")}, &code);
  if (code == 77) GTEST_SKIP() << "no CUPS queue on this machine";
  ASSERT_EQ(code, 0);
  const QDir outDir(out.trimmed().split(QLatin1Char('\n')).last());

  FakePlatform fake;
  RealPrinterPlatform platform(fake);
  Form1 form(platform);
  form.resize(1920, 1080);
  form.show();
  form.Activate();
  fake.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/") + QString::fromLatin1(kGame) +
                             QStringLiteral(".qp"));
  const QDateTime since = QDateTime::currentDateTime();
  QTest::mouseClick(form.command(Button::Command3), Qt::LeftButton);
  QTest::mouseClick(form.command(Button::Command11), Qt::LeftButton);
  EXPECT_TRUE(fake.messages.empty()) << fake.messages[0].text.toStdString();

  // cups-pdf names the file after the job, which is named after the record.
  QString pdf;
  for (int i = 0; i < 300 && pdf.isEmpty(); ++i) {
    for (const QFileInfo& f : outDir.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
      if (f.fileName().contains(QString::fromLatin1(kGame)) && f.lastModified() >= since.addSecs(-2) &&
          (RunTool(QStringLiteral("pdfinfo"), {f.filePath()}, &code), code == 0))
        pdf = f.filePath();
    if (pdf.isEmpty()) QThread::msleep(200);
  }
  ASSERT_FALSE(pdf.isEmpty()) << "no PDF arrived in " << outDir.path().toStdString();
  EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  QFile::remove(pdf);
}

}  // namespace
}  // namespace weiqi::testing
