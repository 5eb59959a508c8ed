// The autosave files of the program's windows in one folder (the user's state folder): each
// running window has a session of its own, "session-XXXXXX.lock" locked (flock) while it runs
// and "session-XXXXXX.autosave" beside it, so two windows never share a file and a window that
// died leaves its file unlocked for the next start to offer. The autosave is one whole write
// with a journal appended to it; the lock file holds when the window's game last changed, so
// that a restore can tell a game newer than its file could be written. Plain POSIX and a
// thread; the folder and every file in it are the user's alone (0700, 0600).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace weiqi {

// $XDG_STATE_HOME/weiqi, else ~/.local/state/weiqi; empty when neither is known.
std::string StateFolder();

class AutosaveSession {
 public:
  // A session of our own in `folder`, made (0700) when missing. When there is no folder, it
  // cannot be made or it is another user's, the session keeps nothing (ok() is false, failure()
  // says why) and Write does nothing.
  explicit AutosaveSession(const std::string& folder);
  // Stops the writer after what it is writing; the file stays, as after a crash.
  ~AutosaveSession();
  AutosaveSession(const AutosaveSession&) = delete;
  AutosaveSession& operator=(const AutosaveSession&) = delete;

  bool ok() const { return lock_ >= 0; }
  const std::string& failure() const { return failure_; }
  const std::string& path() const { return path_; }
  // Called on the writer's thread whenever the reason of the last write changes: what went
  // wrong, or empty once a write succeeds again. Set before the first write.
  void OnProblem(std::function<void(const std::string&)> listener) {
    listener_ = std::move(listener);
  }
  // Hands the file's new contents to the writer, which replaces the file (ReplaceFile: whole
  // or not at all) with the last contents handed over, off the caller's thread. `changedAt`
  // (ms since the epoch) is the change it saves.
  void Write(std::string bytes, std::int64_t changedAt = 0);
  // Hands over lines to append to what was handed over last: the journal. A line that could
  // not be appended is cut off again, and no more is appended until the next Write.
  void Append(std::string lines, std::int64_t changedAt = 0);
  // A write failed since the last whole one that succeeded: the next change is to be written
  // whole.
  bool NeedsWhole() const { return broken_; }
  // Hands over that the file is to go: the game holds nothing to lose. The session stays.
  void Erase();
  // Waits until everything handed over is on disk; the reason of the last failed write, empty
  // when it succeeded.
  std::string Flush();
  // A normal end: the writer stops, what it had not written yet is dropped, the session's
  // files go.
  void Remove();
  // Bytes written to the autosave so far.
  std::uint64_t BytesWritten() const { return written_; }

 private:
  void Run();
  bool AppendNow(const std::string& lines, std::string& problem);
  void StampChange(std::int64_t changedAt);

  std::string path_;
  std::string lockPath_;
  std::string failure_;
  int lock_ = -1;
  std::function<void(const std::string&)> listener_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<std::string> pending_;
  std::string appends_;
  std::int64_t changedAt_ = 0;
  bool erase_ = false;  // pending_ empty: the file is to go
  bool writing_ = false;
  bool stop_ = false;
  std::atomic<bool> broken_{true};  // nothing written yet
  std::atomic<std::uint64_t> written_{0};
  std::string problem_;
  std::thread writer_;
};

// The autosave a window that is gone left in `folder`, claimed (its lock taken) so that no
// other window starting meanwhile offers it too.
class OrphanAutosave {
 public:
  // Every such file, the newest first. The locks of dead windows without a file go first, as
  // RemoveUnsaved does.
  static std::vector<OrphanAutosave> FindAll(const std::string& folder);
  // Removes the locks of dead windows that left no autosave beside them; gives back when the
  // game of each that had one last changed (ms since the epoch, the newest first): a game its
  // window could not save even once. A window whose game held nothing to keep gives nothing.
  static std::vector<std::int64_t> RemoveUnsaved(const std::string& folder);
  // The newest such file.
  static std::optional<OrphanAutosave> Find(const std::string& folder);
  ~OrphanAutosave();
  OrphanAutosave(OrphanAutosave&& other) noexcept;
  OrphanAutosave& operator=(OrphanAutosave&& other) noexcept;
  OrphanAutosave(const OrphanAutosave&) = delete;

  const std::string& path() const { return path_; }
  // Its contents, at most `limit` bytes (a larger file reads as `limit` + 1 bytes); nothing
  // when it cannot be read as a regular file.
  std::optional<std::string> Read(std::size_t limit) const;
  // When its window's game last changed (ms since the epoch), written or not; 0 when unknown.
  std::int64_t LastChange() const;
  // Removes its files: restored, declined or refused, it is not offered again.
  void Discard();

 private:
  OrphanAutosave(std::string path, std::string lockPath, int lock)
      : path_(std::move(path)), lockPath_(std::move(lockPath)), lock_(lock) {}
  std::string path_, lockPath_;
  int lock_ = -1;
};

}  // namespace weiqi
