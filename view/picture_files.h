// Picture files read for the cells.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <chrono>

#include "record/file_access.h"

namespace weiqi {

// Reads picture files, reusing a picture read before while its file is unchanged: the same
// file (device and inode), size, modification and status-change times. A file replaced while
// the program runs therefore shows at its next use.
//
// File times are coarse (a clock tick), so a file rewritten in place within the tick it was
// read in could look unchanged. A file changed less than `settle` before it was read is
// therefore read again at every use until it is older.
class PictureFiles {
 public:
  explicit PictureFiles(std::chrono::nanoseconds settle = std::chrono::seconds(2))
      : settle_(settle) {}

  // A null image when the file is missing or unreadable (and nothing is kept for it).
  QImage Load(const QString& path);

  // How many loads read their file; for the tests.
  int reads() const { return reads_; }

 private:
  struct Entry {
    FileStamp stamp;
    QImage picture;
    bool settled = false;  // old enough when read to be trusted by its stamp
  };

  std::chrono::nanoseconds settle_;
  QHash<QString, Entry> entries_;
  int reads_ = 0;
};

}  // namespace weiqi
