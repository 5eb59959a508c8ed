// A settings folder of its own for a test: XDG_CONFIG_HOME points at a temporary folder
// holding weiqi/weiqi.conf, and is put back afterwards.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <optional>
#include <string>

namespace weiqi::testing {

class ConfigDir {
 public:
  explicit ConfigDir(const std::string& conf) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    QDir(dir_.path()).mkpath(QStringLiteral("weiqi"));
    QFile file(dir_.path() + QStringLiteral("/weiqi/weiqi.conf"));
    if (file.open(QIODevice::WriteOnly)) file.write(conf.data(), static_cast<qint64>(conf.size()));
    setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
  }
  ~ConfigDir() {
    if (old_)
      setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  QString path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
  std::optional<std::string> old_;
};

}  // namespace weiqi::testing
