#include "platform/settings_file.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "game/texts.h"
#include "record/file_access.h"

namespace weiqi {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

struct Check {
  QString path;
  enum class Verdict { Read, Missing, NotRegular, TooLarge, Unreadable } verdict;
  std::string reason;  // for Unreadable
};

Check Examine(const QString& path) {
  Check check{path, Check::Verdict::Missing, {}};
  if (path.isEmpty()) return check;
  const QByteArray name = QFile::encodeName(path);
  const std::optional<FileStamp> file = StampOf(name.toStdString());
  if (!file) {
    if (errno != ENOENT) {
      check.verdict = Check::Verdict::Unreadable;
      check.reason = SystemReason(errno);
    }
    return check;
  }
  if (!file->regular) {
    check.verdict = Check::Verdict::NotRegular;
    return check;
  }
  if (static_cast<std::size_t>(file->size) > kMaxSettingsBytes) {
    check.verdict = Check::Verdict::TooLarge;
    return check;
  }
  // Read once without blocking, so that a name that changed hands is caught as well.
  const auto bytes = ReadRegularFile(name.toStdString(), kMaxSettingsBytes);
  if (!bytes) {
    check.verdict = Check::Verdict::Unreadable;
    check.reason = bytes.error().message;
  } else if (bytes->size() > kMaxSettingsBytes) {
    check.verdict = Check::Verdict::TooLarge;
  } else {
    check.verdict = Check::Verdict::Read;
  }
  return check;
}

// Once for each path the settings are at (tests move it), not once for every value.
Check Checked() {
  static std::mutex lock;
  static Check* last = nullptr;
  const QString path = SettingsPath();
  std::lock_guard guard(lock);
  if (!last || last->path != path) {
    delete last;
    last = new Check(Examine(path));
  }
  return *last;
}

}  // namespace

QString SettingsPath() {
  const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
  if (xdg.startsWith('/')) return QFile::decodeName(xdg) + QStringLiteral("/weiqi/weiqi.conf");
  const QByteArray home = qgetenv("HOME");
  if (!home.isEmpty()) return QFile::decodeName(home) + QStringLiteral("/.config/weiqi/weiqi.conf");
  return {};
}

QString SettingsNote() {
  const Check check = Checked();
  const std::string path = QFile::encodeName(check.path).toStdString();
  switch (check.verdict) {
    case Check::Verdict::Read:
    case Check::Verdict::Missing:
      return {};
    case Check::Verdict::NotRegular:
      return QString::fromStdString(
          Arg(Tr("Settings", "设置文件“%1”不是普通文件，已按默认设置"), {path}));
    case Check::Verdict::TooLarge:
      return QString::fromStdString(
          Arg(Tr("Settings", "设置文件“%1”超过 64 KiB，已按默认设置"), {path}));
    case Check::Verdict::Unreadable:
      return QString::fromStdString(
          Arg(Tr("Settings", "设置文件“%1”无法读取（%2），已按默认设置"), {path, check.reason}));
  }
  return {};
}

ProgramSettings::ProgramSettings() {
  const Check check = Checked();
  if (check.verdict == Check::Verdict::Read || check.verdict == Check::Verdict::Missing)
    if (!check.path.isEmpty())
      settings_ = std::make_unique<QSettings>(check.path, QSettings::IniFormat);
}

QVariant ProgramSettings::value(const QString& key, const QVariant& fallback) const {
  return settings_ ? settings_->value(key, fallback) : fallback;
}

void ProgramSettings::setValue(const QString& key, const QVariant& value) {
  if (settings_) settings_->setValue(key, value);
}

}  // namespace weiqi
