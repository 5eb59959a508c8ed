// The main of the widget tests: a QApplication on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Names of their own for what Qt keeps by the application's name. The program's settings
  // file is always named "weiqi" (platform/qt_platform.cpp), so these do not keep the tests
  // from it: widget tests read their settings from the scripted platform, and a test that
  // needs the real file (the engine library reads it) points XDG_CONFIG_HOME at a folder of
  // its own (tests/engine/config_dir.h).
  QApplication::setOrganizationName(QStringLiteral("weiqi-tests"));
  QApplication::setApplicationName(QStringLiteral("weiqi-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
