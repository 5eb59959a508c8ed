// What the platform layer does without a desktop: which addresses it opens, how it saves.
#include "platform/platform.h"

#include <QFile>
#include <QUrl>
#include <cmath>
#include <string>
#include <string_view>

#include "record/file_access.h"

namespace weiqi {

bool IsWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool ReplaceFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
  // Not QSaveFile: its commit() reports success although its last buffered write failed on a
  // full disk, and the old file is gone by then.
  std::string problem;
  if (ReplaceFile(QFile::encodeName(path).toStdString(),
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  problem))
    return true;
  if (error) *error = QString::fromStdString(problem);
  return false;
}

NewGameSetup Platform::NewGameSettings() const {
  NewGameSetup setup;
  setup.komiHalves = static_cast<int>(std::lround(Komi() * 2));
  return setup;
}

}  // namespace weiqi
