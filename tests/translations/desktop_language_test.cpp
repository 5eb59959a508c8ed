// The language of a whole run, from the environment CTest gives it: the desktop's locale
// (LANGUAGE, LC_ALL, LANG) and, in WEIQI_TEST_SETTING, the settings file's [ui] language. The
// window, Qt's own texts and weiqi-tool must all speak WEIQI_TEST_EXPECTED ("en" or "zh").
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/form1.h"
#include "platform/language.h"
#include "tests/support/fake_platform.h"

namespace weiqi::testing {
namespace {

TEST(DesktopLanguage, WindowQtAndToolSpeakIt) {
  const QString expected = qEnvironmentVariable("WEIQI_TEST_EXPECTED");
  if (expected.isEmpty()) GTEST_SKIP() << "run through CTest, which sets the locale";
  const bool english = expected == QLatin1String("en");

  // What the program's main does.
  const Language language = ProgramLanguage();
  EXPECT_EQ(language, english ? Language::English : Language::Chinese);
  ASSERT_TRUE(InstallTranslations(language, QCoreApplication::applicationDirPath()));

  FakePlatform platform;
  Form1 form(platform);
  EXPECT_EQ(form.label(1)->text(), english ? QStringLiteral("Black:") : QStringLiteral("黑棋："));
  EXPECT_EQ(form.combo(true)->itemText(1),
            english ? QStringLiteral("Computer") : QStringLiteral("计算机"));
  EXPECT_EQ(form.command(Button::Command9)->text(),
            english ? QStringLiteral("Back to record") : QStringLiteral("回归棋谱"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes") == QStringLiteral("&Yes"),
            english);

  QProcess tool;  // same environment, same settings file
  tool.start(QStringLiteral(WEIQI_TOOL_PATH), {QStringLiteral("count")});
  ASSERT_TRUE(tool.waitForFinished(10000));
  EXPECT_EQ(tool.exitCode(), 2);
  EXPECT_EQ(QString::fromUtf8(tool.readAllStandardError()),
            english ? QStringLiteral("weiqi-tool: count needs a file\n"
                                     "(weiqi-tool --help describes the usage)\n")
                    : QStringLiteral("weiqi-tool：count 需要一个文件\n"
                                     "（weiqi-tool --help 说明用法）\n"));
  tool.start(QStringLiteral(WEIQI_TOOL_PATH), {QStringLiteral("--help")});
  ASSERT_TRUE(tool.waitForFinished(10000));
  EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput())
                  .startsWith(english ? QStringLiteral("Usage: weiqi-tool COMMAND ARGUMENTS...\n")
                                      : QStringLiteral("用法：weiqi-tool 命令 参数…\n")));
}

}  // namespace
}  // namespace weiqi::testing

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // A settings file of its own, holding only the language when the run asks for one.
  QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  const QByteArray setting = qgetenv("WEIQI_TEST_SETTING");
  if (!setting.isEmpty()) {
    QDir(config.path()).mkpath(QStringLiteral("weiqi"));
    QFile file(config.filePath(QStringLiteral("weiqi/weiqi.conf")));
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write("[ui]\nlanguage=" + setting + "\n");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
