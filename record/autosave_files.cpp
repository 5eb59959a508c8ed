#include "record/autosave_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "record/file_access.h"

namespace weiqi {
namespace {

constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kLock = ".lock";
constexpr std::string_view kData = ".autosave";

// mkdir -p, the folders made private: the autosave holds the user's games.
bool MakeFolder(const std::string& folder) {
  if (folder.empty()) return false;
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

AutosaveSession::AutosaveSession(const std::string& folder) {
  if (!MakeFolder(folder)) return;
  for (int attempt = 0; attempt < 8 && lock_ < 0; ++attempt) {
    std::string name = folder + "/" + std::string(kPrefix) + "XXXXXX" + std::string(kLock);
    const int fd = ::mkstemps(name.data(), static_cast<int>(kLock.size()));
    if (fd < 0) return;
    ::close(fd);
    lock_ = TakeLock(name, false);
    if (lock_ < 0) continue;
    lockPath_ = name;
    path_ = name.substr(0, name.size() - kLock.size()) + std::string(kData);
  }
  if (lock_ >= 0) writer_ = std::thread([this] { Run(); });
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

void AutosaveSession::Write(std::string bytes) {
  if (lock_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_ = std::move(bytes);
    erase_ = false;
  }
  wake_.notify_one();
}

void AutosaveSession::Erase() {
  if (lock_ < 0) return;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    pending_.reset();
    erase_ = true;
  }
  wake_.notify_one();
}

std::string AutosaveSession::Flush() {
  std::unique_lock<std::mutex> hold(mutex_);
  idle_.wait(hold, [this] { return stop_ || (!pending_ && !erase_ && !writing_); });
  return problem_;
}

void AutosaveSession::Remove() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stop_ = true;
    pending_.reset();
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
    wake_.wait(hold, [this] { return stop_ || pending_ || erase_; });
    if (stop_) break;
    std::optional<std::string> bytes = std::move(pending_);
    pending_.reset();
    erase_ = false;
    writing_ = true;
    hold.unlock();
    std::string problem;
    const bool written = bytes ? ReplaceFile(path_, *bytes, problem)
                               : (::unlink(path_.c_str()) == 0 || errno == ENOENT);
    hold.lock();
    writing_ = false;
    problem_ = written ? std::string() : problem;
    idle_.notify_all();
  }
  idle_.notify_all();
}

std::optional<OrphanAutosave> OrphanAutosave::Find(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> stems, locks;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.starts_with(kPrefix) && name.ends_with(kData))
      stems.emplace_back(name.substr(0, name.size() - kData.size()));
    else if (name.starts_with(kPrefix) && name.ends_with(kLock))
      locks.emplace_back(name.substr(0, name.size() - kLock.size()));
  }
  ::closedir(dir);
  // The lock of a window that died before its first autosave: nothing to offer, it goes.
  for (const std::string& stem : locks) {
    const std::string data = folder + "/" + stem + std::string(kData);
    const std::string lock = folder + "/" + stem + std::string(kLock);
    struct stat st {};
    if (::lstat(data.c_str(), &st) == 0) continue;
    const int fd = TakeLock(lock, false);
    if (fd < 0) continue;
    if (::lstat(data.c_str(), &st) != 0) ::unlink(lock.c_str());
    ::close(fd);
  }
  std::optional<OrphanAutosave> best;
  std::timespec bestTime{};
  for (const std::string& stem : stems) {
    const std::string data = folder + "/" + stem + std::string(kData);
    const std::string lock = folder + "/" + stem + std::string(kLock);
    struct stat st {};
    if (::lstat(data.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = TakeLock(lock, true);
    if (fd < 0) continue;  // its window still runs
    const bool newer =
        !best || st.st_mtim.tv_sec > bestTime.tv_sec ||
        (st.st_mtim.tv_sec == bestTime.tv_sec && st.st_mtim.tv_nsec > bestTime.tv_nsec);
    if (!newer) {
      ::close(fd);
      continue;
    }
    best.emplace(OrphanAutosave(data, lock, fd));
    bestTime = st.st_mtim;
  }
  return best;
}

OrphanAutosave::OrphanAutosave(OrphanAutosave&& other) noexcept
    : path_(std::move(other.path_)), lockPath_(std::move(other.lockPath_)), lock_(other.lock_) {
  other.lock_ = -1;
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
