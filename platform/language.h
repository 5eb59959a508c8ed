// The language the program speaks: Chinese, its own, or English. The choice is the setting
// `[ui] language=en|zh` in the settings file, else the desktop's: the first of the locale's
// languages (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG, as Qt reads them) that is English or
// Chinese. Nothing that says English keeps Chinese, the C locale too.
#pragma once

#include <QString>
#include <QStringList>

namespace weiqi {

enum class Language { Chinese, English };

// The choice from the setting's value (empty when unset) and the desktop's languages, the
// most preferred first ("en-US", "zh-CN", "C").
Language ChooseLanguage(const QString& setting, const QStringList& desktopLanguages);

// The choice for this run, from the settings file and the locale.
Language ProgramLanguage();

// Puts the program in `language`: its own translation (weiqi_en.qm in `folder`, beside the
// executable) and, for Chinese, Qt's own (its dialogs and buttons) are installed in the
// application when there is one, and the core's texts follow. A later call replaces the
// earlier one. Returns false when a translation file could not be read: its texts then stay
// as written (Chinese for the program's, English for Qt's).
bool InstallTranslations(Language language, const QString& folder);

}  // namespace weiqi
