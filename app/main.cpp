#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/form1.h"
#include "app/scripted_input.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "record/file_access.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings file is ~/.config/weiqi/weiqi.conf.
  QApplication::setOrganizationName(QStringLiteral("weiqi"));
  QApplication::setApplicationName(QStringLiteral("weiqi"));
  // Chinese, or English when the desktop or the settings say so; Qt's own dialogs follow.
  weiqi::InstallTranslations(weiqi::ProgramLanguage(), QCoreApplication::applicationDirPath());
  weiqi::QtPlatform platform;
  // What saves that were killed left behind goes; this run's saves are noted.
  if (const QString state = platform.AutosaveFolder(); !state.isEmpty()) {
    const std::string folder = QFile::encodeName(state).toStdString();
    weiqi::RemoveLeftoverTemporaries(folder);
    weiqi::SetTemporaryNotes(folder);
  }
  weiqi::Form1 window(platform);
  platform.SetParent(&window);
  // "weiqi FILE", as a file manager starts it: the record loads as "装入" would load it.
  // Its bytes as given (QApplication has taken its own options out of argv): a name that is
  // not UTF-8 would not survive a QString, and opens as weiqi-tool opens it.
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] != '-') {
      QByteArray bytes(argv[i]);
      if (!bytes.startsWith('/')) bytes = QFile::encodeName(QDir::currentPath()) + '/' + bytes;
      window.OpenAtStart(QFileInfo(QFile::decodeName(bytes)).absoluteFilePath(), bytes);
      break;
    }
  // Tests of the real program press it through this; nobody else sets it.
  if (const QString script = qEnvironmentVariable("WEIQI_SCRIPTED_INPUT"); !script.isEmpty())
    weiqi::PlayScriptedInput(window, script);
  window.Load();
  return QApplication::exec();
}
