#include "platform/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "game/texts.h"
#include "platform/settings_file.h"

namespace weiqi {
namespace {

// Alive until the program ends; QCoreApplication keeps only pointers to them.
QTranslator& ProgramTexts() {
  static QTranslator* texts = new QTranslator;
  return *texts;
}

QTranslator& QtTexts() {
  static QTranslator* texts = new QTranslator;
  return *texts;
}

// Asks the translator directly, not through QCoreApplication, so it needs no application object. A
// text the loaded file lacks comes back empty.
std::string TranslateCoreText(const char* context, const char* source) {
  return ProgramTexts().translate(context, source).toStdString();
}

std::string TranslateCoreCount(const char* context, const char* source, const char* disambiguation,
                               int n) {
  return ProgramTexts().translate(context, source, disambiguation, n).toStdString();
}

// An application made after the language was chosen (weiqi-tool makes one for its drawings)
// takes the translators too: a PDF's creator and Qt's own texts follow the language.
void InstallIntoNewApplication() {
  if (!ProgramTexts().isEmpty()) QCoreApplication::installTranslator(&ProgramTexts());
  if (!QtTexts().isEmpty()) QCoreApplication::installTranslator(&QtTexts());
}
Q_COREAPP_STARTUP_FUNCTION(InstallIntoNewApplication)

}  // namespace

Language ChooseLanguage(const QString& setting, const QStringList& desktopLanguages) {
  const QString chosen = setting.trimmed().toLower();
  if (chosen == QLatin1String("en")) return Language::English;
  if (chosen == QLatin1String("zh")) return Language::Chinese;
  for (const QString& name : desktopLanguages) {
    // Keeps what stands before the first '-' or '_', so "en-US" and "en_US" both give "en". The
    // list "de-DE", "en-US", "zh-CN" picks English: "de" is passed over and "en" comes before
    // "zh".
    const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) return Language::English;
    if (language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0) return Language::Chinese;
  }
  return Language::Chinese;
}

Language ProgramLanguage() {
  // The settings file the window and the engine library read: ~/.config/weiqi/weiqi.conf.
  const ProgramSettings settings;
  return ChooseLanguage(settings.value(QStringLiteral("ui/language")).toString(),
                        QLocale::system().uiLanguages());
}

bool InstallTranslations(Language language, const QString& folder) {
  QTranslator& program = ProgramTexts();
  QTranslator& qt = QtTexts();
  if (QCoreApplication::instance()) {
    QCoreApplication::removeTranslator(&program);
    QCoreApplication::removeTranslator(&qt);
  }
  SetTranslator(nullptr);
  SetPluralTranslator(nullptr);
  // Loading an empty name leaves a translator that knows no text.
  bool loaded = true;
  if (language == Language::English) {
    loaded = program.load(QStringLiteral("weiqi_en"), folder);
    (void)qt.load(QString());
  } else {
    (void)program.load(QString());
    loaded =
        qt.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  if (QCoreApplication::instance()) {
    if (!program.isEmpty()) QCoreApplication::installTranslator(&program);
    if (!qt.isEmpty()) QCoreApplication::installTranslator(&qt);
  }
  if (!program.isEmpty()) {
    SetTranslator(TranslateCoreText);
    SetPluralTranslator(TranslateCoreCount);
  }
  return loaded;
}

}  // namespace weiqi
