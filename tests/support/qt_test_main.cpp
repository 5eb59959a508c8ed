// The main of the widget tests: a QApplication on Qt's offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Keeps the tests away from the user's own settings file.
  QApplication::setOrganizationName(QStringLiteral("weiqi-tests"));
  QApplication::setApplicationName(QStringLiteral("weiqi-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
