// The program's settings file, $XDG_CONFIG_HOME/weiqi/weiqi.conf or else
// ~/.config/weiqi/weiqi.conf (INI), the one the engine library reads too. It is checked by one
// reader before Qt's QSettings may open it, as the engine library checks it: only a regular
// file of at most 64 KiB is read. Anything else (a FIFO, a device, a huge file) gives the
// defaults at once, and SettingsNote() says why, so that neither the window nor weiqi-tool
// can hang or flood itself at start.
#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace weiqi {

// The path of the settings file; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
QString SettingsPath();

// Why the settings file is passed over (in the language of the texts now installed); empty
// when it is read, or when there is none.
QString SettingsNote();

// The settings as read from the checked file; while the file is passed over, every value is
// its default and nothing is written.
class ProgramSettings {
 public:
  ProgramSettings();
  QVariant value(const QString& key, const QVariant& fallback = QVariant()) const;
  void setValue(const QString& key, const QVariant& value);

 private:
  std::unique_ptr<QSettings> settings_;  // null while the file is passed over
};

}  // namespace weiqi
