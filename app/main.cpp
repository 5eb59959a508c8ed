#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/form1.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings file is ~/.config/weiqi/weiqi.conf.
  QApplication::setOrganizationName(QStringLiteral("weiqi"));
  QApplication::setApplicationName(QStringLiteral("weiqi"));
  // The window speaks Chinese whatever the locale: so do Qt's own dialogs and buttons.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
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
