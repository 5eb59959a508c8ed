#include "record/file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "game/texts.h"

namespace weiqi {
namespace {

// The reasons a user can act on, in the window's language; the rest as the C library says.
struct Reason {
  int code;
  const char* text;  // translated where it is shown
};
constexpr Reason kReasons[] = {
    {ENOSPC, TrNoop("FileAccess", "磁盘空间不足")},
    {EDQUOT, TrNoop("FileAccess", "超出磁盘配额")},
    {EFBIG, TrNoop("FileAccess", "文件太大")},
    {EACCES, TrNoop("FileAccess", "没有权限")},
    {EPERM, TrNoop("FileAccess", "没有权限")},
    {EROFS, TrNoop("FileAccess", "文件系统是只读的")},
    {ENOENT, TrNoop("FileAccess", "文件或文件夹不存在")},
    {ENOTDIR, TrNoop("FileAccess", "路径中有一段不是文件夹")},
    {EISDIR, TrNoop("FileAccess", "是一个文件夹")},
    {EIO, TrNoop("FileAccess", "输入输出错误")},
    {ENAMETOOLONG, TrNoop("FileAccess", "文件名太长")},
    {ELOOP, TrNoop("FileAccess", "符号链接太多层")},
};

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // close() can report a failed write-back (NFS); its result counts.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return Tr("FileAccess", "是文件夹");
  if (S_ISFIFO(mode)) return Tr("FileAccess", "是命名管道");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return Tr("FileAccess", "是设备");
  if (S_ISSOCK(mode)) return Tr("FileAccess", "是套接字");
  return Tr("FileAccess", "不是普通文件");
}

// Read without changing it: umask() itself would change it for every thread meanwhile.
mode_t CurrentUmask() {
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 022;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return static_cast<mode_t>(mask);
  }
  return 022;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string SystemReason(int code) {
  for (const Reason& r : kReasons)
    if (r.code == code) return Tr("FileAccess", r.text);  // said once, in the program's language
  return std::strerror(code);
}

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  const auto ns = [](const timespec& t) {
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(st.st_dev),
                   static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size),
                   ns(st.st_mtim),
                   ns(st.st_ctim),
                   S_ISREG(st.st_mode)};
}

Result<std::string, ReadFailure> ReadRegularFile(const std::string& path, std::size_t limit) {
  const auto cannotOpen = [] {
    return ReadFailure{Arg(Tr("FileAccess", "无法打开：%1"), {SystemReason(errno)})};
  };
  const auto notRegular = [](mode_t mode) {
    return ReadFailure{Arg(Tr("FileAccess", "%1，不是棋谱文件"), {KindOf(mode)}),
                       ReadFailure::Kind::NotRegular};
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return cannotOpen();
  if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  // Non-blocking, and checked again once open: the name may have changed hands meanwhile.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return cannotOpen();
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return notRegular(st.st_mode);
  // A buffer of the file's own size, one byte more to notice a file that grew past the limit.
  const std::size_t expected = static_cast<std::size_t>(st.st_size);
  std::string bytes(std::min(expected, limit) + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      return ReadFailure{Arg(Tr("FileAccess", "读取失败：%1"), {SystemReason(errno)}),
                         ReadFailure::Kind::ReadError};
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
    if (got == bytes.size() && got <= limit) bytes.resize(std::min(got * 2, limit + 1));
  }
  bytes.resize(got);
  return bytes;
}

namespace {

// The temporary files of a save: "." + the target's name (cut to fit) + "." + six random
// characters + this ending, so that one left behind by a killed save can be told from
// anything else.
constexpr std::string_view kTempEnding = ".weiqi-tmp";
constexpr std::size_t kRandom = 6;

// `name` cut to at most `bytes`, never inside a UTF-8 character.
std::string CutName(const std::string& name, std::size_t bytes) {
  if (name.size() <= bytes) return name;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  return name.substr(0, end);
}

// Where a save to `given` writes: `given` itself, or where its chain of symlinks ends, a
// name that does not exist yet included (a dangling link gets its file where it points).
// 0, or the errno to refuse with (ELOOP for a loop).
int ResolveTarget(const std::string& given, std::string& path) {
  path = given;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == sizeof target) return ENAMETOOLONG;
    const std::string next(target, static_cast<std::size_t>(n));
    if (next.empty()) return ENOENT;
    if (next.front() == '/') {
      path = next;
    } else {
      const std::string folder = FolderOf(path);
      path = (folder == "/" ? "" : folder) + "/" + next;
    }
  }
  return ELOOP;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save's temporary file in `folder` that nobody writes any more removed: ours by name (the
// caller's test) and owner, and unlocked: a save holds an flock on its own for as long as it
// lives, and a killed one holds none.
template <class NameTest>
void RemoveUnheldTemporaries(const std::string& folder, NameTest isTemporary) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.ends_with(kTempEnding) || !isTemporary(name)) continue;
    Fd fd(
        ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {
    }, named{};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid())
      continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save still at work
    // Still the file we locked: another save may have just made a new one of that name.
    if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, named))
      ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

// The temporary files of saves to the target whose names begin with `prefix`.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  RemoveUnheldTemporaries(folder, [&](std::string_view name) {
    return name.size() == prefix.size() + kRandom + kTempEnding.size() && name.starts_with(prefix);
  });
}

constexpr std::string_view kNotePrefix = "save-";
constexpr std::string_view kNoteEnding = ".note";

std::mutex notesMutex;
std::string notesFolder;

// The note of a save in progress: made before its temporary file, locked until it is gone.
class TemporaryNote {
 public:
  TemporaryNote(const std::string& folder, const std::string& prefix) {
    std::string notes;
    {
      const std::lock_guard<std::mutex> hold(notesMutex);
      notes = notesFolder;
    }
    if (notes.empty() || notes == folder) return;  // the notes' own folder is looked through
    const std::string name =
        notes + "/" + std::string(kNotePrefix) + "XXXXXX" + std::string(kNoteEnding);
    path_ = name;
    int fd = ::mkostemps(path_.data(), static_cast<int>(kNoteEnding.size()), O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && MakePrivateFolders(notes)) {
      path_ = name;  // a failed call leaves the template undefined
      fd = ::mkostemps(path_.data(), static_cast<int>(kNoteEnding.size()), O_CLOEXEC);
    }
    if (fd < 0) {
      path_.clear();  // a save is never blocked by its note
      return;
    }
    fd_ = fd;
    std::string where = folder;
    if (where.front() != '/') {
      char cwd[4096];
      if (!::getcwd(cwd, sizeof cwd))
        where.clear();
      else
        where = std::string(cwd) + "/" + where;
    }
    const std::string text = where + "\n" + prefix + "\n";
    if (::flock(fd_, LOCK_EX) != 0 ||
        ::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ::unlink(path_.c_str());
      ::close(fd_);
      fd_ = -1;
      path_.clear();
    }
  }
  ~TemporaryNote() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
  }
  TemporaryNote(const TemporaryNote&) = delete;
  TemporaryNote& operator=(const TemporaryNote&) = delete;

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

bool MakePrivateFolders(const std::string& folder) {
  if (folder.empty()) return false;
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void SetTemporaryNotes(const std::string& folder) {
  const std::lock_guard<std::mutex> hold(notesMutex);
  notesFolder = folder;
}

void RemoveLeftoverTemporaries(const std::string& folder) {
  // The saves of this folder's own files (the autosaves).
  RemoveUnheldTemporaries(folder, [](std::string_view name) {
    return name.size() > 2 + kRandom + kTempEnding.size() && name.front() == '.';
  });
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const int dirFd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kNotePrefix) || !name.ends_with(kNoteEnding)) continue;
    Fd fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {
    }, named{};
    if (fd.get() < 0 || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid() || opened.st_size > 8192)
      continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // its save still runs
    char text[8193];
    const ssize_t n = ::read(fd.get(), text, sizeof text - 1);
    const std::string_view note(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::size_t split = note.find('\n');
    if (split != std::string_view::npos && note.ends_with('\n')) {
      const std::string target(note.substr(0, split));
      const std::string prefix(note.substr(split + 1, note.size() - split - 2));
      // Only what a save names so: "." + a name + "." in an absolute folder.
      if (!target.empty() && target.front() == '/' && prefix.size() >= 3 && prefix.front() == '.' &&
          prefix.back() == '.' && prefix.find('/') == std::string::npos)
        RemoveStaleTemporaries(target, prefix);
    }
    if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(opened, named))
      ::unlinkat(dirFd, entry->d_name, 0);
  }
  ::closedir(dir);
}

bool ReplaceFile(const std::string& given, std::string_view bytes, std::string& problem,
                 int forcedMode) {
  auto fail = [&](int code) {
    problem = SystemReason(code);
    return false;
  };
  // A symlink is saved through to the file it names, as editors do.
  std::string path;
  if (const int code = ResolveTarget(given, path); code != 0) return fail(code);
  // The replaced file's permissions are kept; a new file gets what the umask leaves of 0666.
  mode_t mode = 0;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) {
      problem = Arg(Tr("FileAccess", "%1，不能用棋谱替换"), {KindOf(old.st_mode)});
      return false;
    }
    mode = old.st_mode & 07777;
  } else {
    mode = 0666 & ~CurrentUmask();
  }
  const std::string folder = FolderOf(path);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The temporary name fits wherever the target's own does.
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t room = static_cast<std::size_t>(nameMax > 0 ? nameMax : 255);
  const std::size_t overhead = 2 + kRandom + kTempEnding.size();
  const std::string prefix = "." + CutName(name, room > overhead ? room - overhead : 1) + ".";
  const std::string stem = (folder == "/" ? std::string("/") : folder + "/") + prefix;
  if (forcedMode >= 0) mode = static_cast<mode_t>(forcedMode);
  // Noted before the file exists: a save killed at any point leaves nothing unfound.
  const TemporaryNote note(folder, prefix);
  // mkstemps creates the file exclusively (O_EXCL) under an unpredictable name; it is locked
  // at once, and made again should a cleaning save have taken it in between.
  std::string temp;
  std::optional<Fd> fd;
  for (int attempt = 0; attempt < 8 && !fd; ++attempt) {
    temp = stem + std::string(kRandom, 'X') + std::string(kTempEnding);
    Fd made(::mkostemps(temp.data(), static_cast<int>(kTempEnding.size()), O_CLOEXEC));
    if (made.get() < 0) return fail(errno);
    struct stat mine {
    }, named{};
    if (::flock(made.get(), LOCK_EX) != 0) {
      const int code = errno;
      ::unlink(temp.c_str());
      return fail(code);
    }
    if (::fstat(made.get(), &mine) == 0 && ::lstat(temp.c_str(), &named) == 0 &&
        SameFile(mine, named))
      fd.emplace(made.release());
  }
  if (!fd) return fail(EEXIST);
  auto discard = [&](int code) {
    ::unlink(temp.c_str());
    return fail(code);
  };
  RemoveStaleTemporaries(folder, prefix);
  if (::fchmod(fd->get(), mode) != 0) return discard(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd->get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return discard(errno);
    if (n == 0) return discard(EIO);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd->get()) != 0) return discard(errno);
  struct stat written {};
  if (::fstat(fd->get(), &written) != 0) return discard(errno);
  if (static_cast<std::size_t>(written.st_size) != bytes.size()) return discard(EIO);
  // The lock lives on in a second descriptor until the rename: closing the first one is
  // where a failed write-back shows.
  const Fd lock(::dup(fd->get()));
  if (fd->Close() != 0) return discard(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) return discard(errno);
  return true;
}

}  // namespace weiqi
