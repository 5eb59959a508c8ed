#include <QApplication>

#include "app/form1.h"
#include "platform/language.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings file is ~/.config/weiqi/weiqi.conf.
  QApplication::setOrganizationName(QStringLiteral("weiqi"));
  QApplication::setApplicationName(QStringLiteral("weiqi"));
  // Chinese, or English when the desktop or the settings say so; Qt's own dialogs follow.
  weiqi::InstallTranslations(weiqi::ProgramLanguage(), QCoreApplication::applicationDirPath());
  weiqi::QtPlatform platform;
  weiqi::Form1 window(platform);
  platform.SetParent(&window);
  window.Load();
  return QApplication::exec();
}
