#include "view/picture_files.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace weiqi {

QImage PictureFiles::Load(const QString& path) {
  const std::optional<FileStamp> found = StampOf(QFile::encodeName(path).toStdString());
  if (!found) {
    entries_.remove(path);
    return {};
  }
  const FileStamp& stamp = *found;
  if (auto it = entries_.find(path); it != entries_.end() && it->settled && it->stamp == stamp)
    return it->picture;

  // Taken before reading: a change during the read gives a new stamp, so the next use reads
  // the file again.
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  ++reads_;
  QImage picture(path);
  if (picture.isNull()) {
    entries_.remove(path);
    return {};
  }
  const std::int64_t youngest = std::max(stamp.modified, stamp.changed);
  entries_.insert(path, Entry{stamp, picture, now - youngest >= settle_.count()});
  return picture;
}

}  // namespace weiqi
