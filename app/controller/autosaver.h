// The window's autosave: its session's file written whole once, then only what changed, as
// the journal (a step writes a few bytes, whatever the record's size), folded into a new whole
// file from time to time; a write that fails is tried again at the next change, whole, and
// why it fails is kept for the window to say. Without widgets or Qt.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "record/autosave.h"
#include "record/autosave_files.h"

namespace weiqi {

class Autosaver {
 public:
  // Autosaves into `folder`; `problemChanged` is called on the writer's thread whenever
  // Problem() changes.
  Autosaver(std::string folder, std::function<void()> problemChanged);
  ~Autosaver();

  // The game as it stands. `sgfKey` names the record's text (the tree's revision; 0: new each
  // time), `formatSgf` makes it when it is new.
  void Save(SavedGame now, std::uint64_t sgfKey, const std::function<std::string()>& formatSgf);
  // Nothing to keep: the file goes.
  void Erase();
  std::string Flush();
  // A normal end: the files go.
  void Remove();

  const std::string& folder() const { return folder_; }
  std::string path() const;
  // Why the autosave cannot be written (the system's reason), empty while it can.
  std::string Problem() const;
  std::uint64_t BytesWritten() const;

 private:
  void Open();
  void SetProblem(const std::string& why);

  std::string folder_;
  std::function<void()> problemChanged_;
  std::unique_ptr<AutosaveSession> session_;
  std::optional<SavedGame> last_;  // what the file holds, whole and journal
  std::uint64_t lastKey_ = 0;
  std::int64_t lastChangedAt_ = 0;
  std::size_t wholeBytes_ = 0, journalBytes_ = 0;
  mutable std::mutex mutex_;
  std::string problem_;
};

}  // namespace weiqi
