// The autosave files of the program's windows in one folder (the user's state folder): each
// running window has a session of its own, "session-XXXXXX.lock" locked (flock) while it runs
// and "session-XXXXXX.autosave" beside it, so two windows never share a file and a window that
// died leaves its file unlocked for the next start to offer. Plain POSIX and a thread.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace weiqi {

class AutosaveSession {
 public:
  // A session of our own in `folder`, made (0700) when missing. When there is no folder or it
  // cannot be made, the session keeps nothing (ok() is false) and Write does nothing.
  explicit AutosaveSession(const std::string& folder);
  // Stops the writer after what it is writing; the file stays, as after a crash.
  ~AutosaveSession();
  AutosaveSession(const AutosaveSession&) = delete;
  AutosaveSession& operator=(const AutosaveSession&) = delete;

  bool ok() const { return lock_ >= 0; }
  const std::string& path() const { return path_; }
  // Hands the file's new contents to the writer, which replaces the file (ReplaceFile: whole
  // or not at all) with the last contents handed over, off the caller's thread.
  void Write(std::string bytes);
  // Hands over that the file is to go: the game holds nothing to lose. The session stays.
  void Erase();
  // Waits until everything handed over is on disk; the reason of the last failed write, empty
  // when it succeeded.
  std::string Flush();
  // A normal end: the writer stops, what it had not written yet is dropped, the session's
  // files go.
  void Remove();

 private:
  void Run();

  std::string path_;
  std::string lockPath_;
  int lock_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> pending_;
  bool erase_ = false;  // pending_ empty: the file is to go
  bool writing_ = false;
  bool stop_ = false;
  std::string problem_;
  std::thread writer_;
};

// The autosave a window that is gone left in `folder`, claimed (its lock taken) so that no
// other window starting meanwhile offers it too; the newest such file when there are several.
class OrphanAutosave {
 public:
  static std::optional<OrphanAutosave> Find(const std::string& folder);
  ~OrphanAutosave();
  OrphanAutosave(OrphanAutosave&& other) noexcept;
  OrphanAutosave& operator=(OrphanAutosave&&) = delete;
  OrphanAutosave(const OrphanAutosave&) = delete;

  const std::string& path() const { return path_; }
  // Its contents, at most `limit` bytes (a larger file reads as `limit` + 1 bytes); nothing
  // when it cannot be read as a regular file.
  std::optional<std::string> Read(std::size_t limit) const;
  // Removes its files: restored, declined or refused, it is not offered again.
  void Discard();

 private:
  OrphanAutosave(std::string path, std::string lockPath, int lock)
      : path_(std::move(path)), lockPath_(std::move(lockPath)), lock_(lock) {}
  std::string path_, lockPath_;
  int lock_ = -1;
};

}  // namespace weiqi
