#include <QApplication>
#include <QFileInfo>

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
  // "weiqi FILE", as a file manager starts it: the record loads as "装入" would load it.
  const QStringList args = QApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i)
    if (!args[i].startsWith(QLatin1Char('-'))) {
      window.OpenAtStart(QFileInfo(args[i]).absoluteFilePath());
      break;
    }
  window.Load();
  return QApplication::exec();
}
