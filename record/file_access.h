// Reading and writing record files without hanging on special files and without ever losing
// the file a save replaces. Plain POSIX: the window and weiqi-tool share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record/result.h"

namespace weiqi {

// The system's reason for errno `code`, in Chinese where the user can act on it ("磁盘空间
// 不足"), else the C library's text.
std::string SystemReason(int code);

// The whole file at `path`, at most `limit` bytes; a larger file reads as `limit` + 1 bytes so
// the caller can refuse it. Anything that is not a regular file once symlinks are followed (a
// FIFO, a device, a folder) is refused before it is opened. On failure, what went wrong, for the
// caller to show after the file's name.
struct ReadFailure {
  std::string message;
  enum class Kind { CannotOpen, NotRegular, ReadError } kind = Kind::CannotOpen;
};
Result<std::string, ReadFailure> ReadRegularFile(const std::string& path, std::size_t limit);

// What tells that a file changed without reading it: which file it is (device and inode), its
// size and its modification and status-change times, in ns since the epoch. File times are
// coarse, so a caller that caches by it must not trust a file changed within a clock tick of
// its read.
struct FileStamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, modified = 0, changed = 0;
  bool regular = false;  // a regular file, once symlinks are followed
  bool operator==(const FileStamp&) const = default;
};
// The stamp of what `path` names, symlinks followed; nothing when it cannot be looked at (and
// errno says why).
std::optional<FileStamp> StampOf(const std::string& path);

// Replaces the file at `path` with `bytes`, or leaves it byte for byte as it was. The bytes go
// to an exclusive temporary file with an unpredictable name in the same folder
// (".NAME.XXXXXX.weiqi-tmp", NAME cut so that it fits wherever the target's name does),
// locked (flock) while the save lives; it gets the old file's permissions (a new file the
// usual ones); every write, the flush to disk and the size are checked before it is renamed
// over `path`. Such files of earlier saves to `path` that no save holds any more (the saver
// was killed) are removed. A symlink at `path` saves to the file it names, where the chain of
// links ends, and creates it there when it does not exist yet; a loop of links is refused;
// anything else that is not a regular file is refused. On failure false, with the system's
// reason in `problem`. A `mode` of 0 or more is the new file's, whatever the old one had.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& problem,
                 int mode = -1);

// Makes `folder` and those above it that are missing, private to the user (0700); true when
// it is a folder then.
bool MakePrivateFolders(const std::string& folder);

// Where every save notes the temporary file it makes ("save-XXXXXX.note", locked while the
// save lives), so that a start of either program removes what a killed save left wherever it
// saved; empty (the default): nowhere. Set once at start, before any save.
void SetTemporaryNotes(const std::string& folder);
// Removes what killed saves left: the temporary files that the notes in `folder` point to, and
// those of the saves in `folder` itself, each only when its name is a save's temporary name, it
// is a regular file of this user and no save holds it; then the notes of saves that are gone.
void RemoveLeftoverTemporaries(const std::string& folder);

}  // namespace weiqi
