#include "record/autosave_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "game/texts.h"
#include "record/file_access.h"

namespace weiqi {
namespace {

constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kLock = ".lock";
constexpr std::string_view kData = ".autosave";

// The lock file's one line, rewritten in place so that it needs no more room on a full disk.
constexpr std::size_t kStampSize = 28;

std::string StampText(std::int64_t changedAt) {
  char text[kStampSize + 1];
  std::snprintf(text, sizeof text, "changed %019lld\n", static_cast<long long>(changedAt));
  return std::string(text, kStampSize);
}

// The state folder made, private, and the user's own: another user's folder is no place for
// this user's games. Empty, or why not.
std::string MakeFolder(const std::string& folder) {
  if (folder.empty()) return Tr("Autosave", "没有状态文件夹");
  if (!MakePrivateFolders(folder)) return SystemReason(errno);
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) return SystemReason(errno);
  if (!S_ISDIR(st.st_mode)) return SystemReason(ENOTDIR);
  if (st.st_uid != ::geteuid()) return Tr("Autosave", "文件夹不属于你");
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return SystemReason(errno);
  return {};
}

// The lock file at `path` opened and locked without waiting; -1 when a live window holds it
// or it is no plain file. A file unlinked by another start between the open and the lock is
// not ours to hold.
int TakeLock(const std::string& path, bool create) {
  const int fd =
      ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return -1;
  struct stat held {
  }, now{};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) ||
      ::stat(path.c_str(), &now) != 0 || now.st_ino != held.st_ino || now.st_dev != held.st_dev) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/weiqi";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/weiqi";
  return {};
}

AutosaveSession::AutosaveSession(const std::string& folder) {
  failure_ = MakeFolder(folder);
  if (!failure_.empty()) return;
  for (int attempt = 0; attempt < 8 && lock_ < 0; ++attempt) {
    std::string name = folder + "/" + std::string(kPrefix) + "XXXXXX" + std::string(kLock);
    const int fd = ::mkostemps(name.data(), static_cast<int>(kLock.size()), O_CLOEXEC);
    if (fd < 0) {
      failure_ = SystemReason(errno);
      return;
    }
    // Its room taken now, while there is room.
    const std::string stamp = StampText(0);
    const bool stamped =
        ::write(fd, stamp.data(), stamp.size()) == static_cast<ssize_t>(kStampSize);
    const int code = errno;
    ::close(fd);
    if (!stamped) {
      ::unlink(name.c_str());
      failure_ = SystemReason(code ? code : ENOSPC);
      return;
    }
    lock_ = TakeLock(name, false);
    if (lock_ < 0) continue;
    lockPath_ = name;
    path_ = name.substr(0, name.size() - kLock.size()) + std::string(kData);
  }
  if (lock_ >= 0) {
    failure_.clear();
    writer_ = std::thread([this] { Run(); });
  } else if (failure_.empty()) {
    failure_ = SystemReason(EEXIST);
  }
}

AutosaveSession::~AutosaveSession() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (lock_ >= 0) ::close(lock_);
}

void AutosaveSession::Write(std::string bytes, std::int64_t changedAt) {
  if (lock_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = std::move(bytes);
    appends_.clear();
    changedAt_ = changedAt;
    erase_ = false;
  }
  wake_.notify_one();
}

void AutosaveSession::Append(std::string lines, std::int64_t changedAt) {
  if (lock_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    appends_ += lines;
    changedAt_ = changedAt;
    erase_ = false;
  }
  wake_.notify_one();
}

void AutosaveSession::Erase() {
  if (lock_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_.reset();
    appends_.clear();
    erase_ = true;
  }
  wake_.notify_one();
}

std::string AutosaveSession::Flush() {
  std::unique_lock<std::mutex> hold(mutex_);
  idle_.wait(hold,
             [this] { return stop_ || (!pending_ && appends_.empty() && !erase_ && !writing_); });
  return problem_;
}

void AutosaveSession::Remove() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
    pending_.reset();
    appends_.clear();
    erase_ = false;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (lock_ < 0) return;
  ::unlink(path_.c_str());
  ::unlink(lockPath_.c_str());
  ::close(lock_);
  lock_ = -1;
}

void AutosaveSession::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || pending_ || !appends_.empty() || erase_; });
    if (stop_) break;
    std::optional<std::string> bytes = std::move(pending_);
    std::string lines = std::move(appends_);
    pending_.reset();
    appends_.clear();
    const bool erase = erase_;
    const std::int64_t changedAt = changedAt_;
    erase_ = false;
    writing_ = true;
    std::string problem = problem_;
    hold.unlock();
    bool written = true;
    if (erase) {
      written = ::unlink(path_.c_str()) == 0 || errno == ENOENT;
      if (!written) problem = SystemReason(errno);
      broken_ = true;
      // Nothing to lose: a lock left without a file then tells of no game lost.
      if (written) StampChange(0);
    } else {
      if (bytes) {
        written = ReplaceFile(path_, *bytes, problem, 0600);
        broken_ = !written;
        if (written) written_ += bytes->size();
      }
      // Appended only to what is on disk whole: after a failure the journal waits for a Write.
      if (written && !lines.empty()) {
        written = !broken_ && AppendNow(lines, problem);
        if (!written) broken_ = true;
      }
      if (changedAt > 0) StampChange(changedAt);
    }
    hold.lock();
    writing_ = false;
    const std::string now = written ? std::string() : problem;
    const bool changed = now != problem_;
    problem_ = now;
    if (changed && listener_) {
      hold.unlock();
      listener_(now);
      hold.lock();
    }
    idle_.notify_all();
  }
  idle_.notify_all();
}

bool AutosaveSession::AppendNow(const std::string& lines, std::string& problem) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    problem = SystemReason(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int code = ok ? 0 : errno;
  std::size_t done = 0;
  while (ok && done < lines.size()) {
    const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      code = n < 0 ? errno : EIO;
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (ok && ::fdatasync(fd) != 0) {
    code = errno;
    ok = false;
  }
  // A line written in part is taken off again: the journal ends at a whole line.
  if (!ok && done > 0 && ::ftruncate(fd, st.st_size) != 0) code = errno;
  if (::close(fd) != 0 && ok) {
    code = errno;
    ok = false;
  }
  if (ok)
    written_ += lines.size();
  else
    problem = SystemReason(code);
  return ok;
}

void AutosaveSession::StampChange(std::int64_t changedAt) {
  if (changedAt < 0) return;
  const std::string stamp = StampText(changedAt);
  // In place, in room taken at the start: it is written on a full disk too.
  [[maybe_unused]] const ssize_t n = ::pwrite(lock_, stamp.data(), stamp.size(), 0);
}

namespace {

// The stems of the session files in `folder` that end in `suffix`.
std::vector<std::string> Stems(const std::string& folder, std::string_view suffix) {
  std::vector<std::string> stems;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return stems;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.starts_with(kPrefix) && name.ends_with(suffix))
      stems.emplace_back(name.substr(0, name.size() - suffix.size()));
  }
  ::closedir(dir);
  return stems;
}

}  // namespace

std::vector<std::int64_t> OrphanAutosave::RemoveUnsaved(const std::string& folder) {
  std::vector<std::int64_t> lost;
  for (const std::string& stem : Stems(folder, kLock)) {
    const std::string data = folder + "/" + stem + std::string(kData);
    const std::string lock = folder + "/" + stem + std::string(kLock);
    struct stat st {};
    if (::lstat(data.c_str(), &st) == 0) continue;
    const int fd = TakeLock(lock, false);
    if (fd < 0) continue;  // its window still runs
    if (::lstat(data.c_str(), &st) != 0) {
      char text[kStampSize + 1] = {};
      long long changed = 0;
      if (::pread(fd, text, kStampSize, 0) == static_cast<ssize_t>(kStampSize) &&
          std::sscanf(text, "changed %19lld", &changed) == 1 && changed > 0)
        lost.push_back(changed);
      ::unlink(lock.c_str());
    }
    ::close(fd);
  }
  std::sort(lost.rbegin(), lost.rend());
  return lost;
}

std::vector<OrphanAutosave> OrphanAutosave::FindAll(const std::string& folder) {
  RemoveUnsaved(folder);
  const std::vector<std::string> stems = Stems(folder, kData);
  std::vector<std::pair<std::timespec, OrphanAutosave>> found;
  for (const std::string& stem : stems) {
    const std::string data = folder + "/" + stem + std::string(kData);
    const std::string lock = folder + "/" + stem + std::string(kLock);
    struct stat st {};
    if (::lstat(data.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = TakeLock(lock, true);
    if (fd < 0) continue;  // its window still runs
    found.emplace_back(st.st_mtim, OrphanAutosave(data, lock, fd));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec
                                            : a.first.tv_nsec > b.first.tv_nsec;
  });
  std::vector<OrphanAutosave> out;
  for (auto& [time, orphan] : found) out.push_back(std::move(orphan));
  return out;
}

std::optional<OrphanAutosave> OrphanAutosave::Find(const std::string& folder) {
  std::vector<OrphanAutosave> all = FindAll(folder);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());  // the others' locks go with them
}

OrphanAutosave::OrphanAutosave(OrphanAutosave&& other) noexcept
    : path_(std::move(other.path_)), lockPath_(std::move(other.lockPath_)), lock_(other.lock_) {
  other.lock_ = -1;
}

OrphanAutosave& OrphanAutosave::operator=(OrphanAutosave&& other) noexcept {
  if (this != &other) {
    if (lock_ >= 0) ::close(lock_);
    path_ = std::move(other.path_);
    lockPath_ = std::move(other.lockPath_);
    lock_ = std::exchange(other.lock_, -1);
  }
  return *this;
}

std::int64_t OrphanAutosave::LastChange() const {
  if (lock_ < 0) return 0;
  char text[kStampSize + 1] = {};
  const ssize_t n = ::pread(lock_, text, kStampSize, 0);
  long long v = 0;
  if (n != static_cast<ssize_t>(kStampSize) || std::sscanf(text, "changed %19lld", &v) != 1)
    return 0;
  return v;
}

OrphanAutosave::~OrphanAutosave() {
  if (lock_ >= 0) ::close(lock_);
}

std::optional<std::string> OrphanAutosave::Read(std::size_t limit) const {
  auto bytes = ReadRegularFile(path_, limit);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

void OrphanAutosave::Discard() {
  if (lock_ < 0) return;
  ::unlink(path_.c_str());
  ::unlink(lockPath_.c_str());
  ::close(lock_);
  lock_ = -1;
}

}  // namespace weiqi
