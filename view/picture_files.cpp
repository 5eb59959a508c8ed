#include "view/picture_files.h"

#include <sys/stat.h>

#include <QFile>
#include <algorithm>

namespace weiqi {

QImage PictureFiles::Load(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
    entries_.remove(path);
    return {};
  }
  auto ns = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  const Stamp stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::int64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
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
