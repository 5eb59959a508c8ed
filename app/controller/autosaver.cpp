#include "app/controller/autosaver.h"

#include <algorithm>
#include <utility>

namespace weiqi {
namespace {

// The journal is folded into a new whole file once it outgrows the whole file (at least this
// much): a restore reads little more than the game, and the bytes written stay few per change.
constexpr std::size_t kMinJournal = 64 * 1024;

}  // namespace

Autosaver::Autosaver(std::string folder, std::function<void()> problemChanged)
    : folder_(std::move(folder)), problemChanged_(std::move(problemChanged)) {
  Open();
}

Autosaver::~Autosaver() = default;

void Autosaver::Open() {
  auto session = std::make_unique<AutosaveSession>(folder_);
  if (!session->ok()) {
    SetProblem(session->failure());
    return;
  }
  session->OnProblem([this](const std::string& why) { SetProblem(why); });
  session_ = std::move(session);
  SetProblem({});
}

void Autosaver::SetProblem(const std::string& why) {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (problem_ == why) return;
    problem_ = why;
  }
  if (problemChanged_) problemChanged_();
}

std::string Autosaver::Problem() const {
  const std::lock_guard<std::mutex> hold(mutex_);
  return problem_;
}

std::string Autosaver::path() const { return session_ ? session_->path() : std::string(); }

std::uint64_t Autosaver::BytesWritten() const { return session_ ? session_->BytesWritten() : 0; }

void Autosaver::Save(SavedGame now, std::uint64_t sgfKey,
                     const std::function<std::string()>& formatSgf) {
  // A folder that could not be used is tried again at each change.
  if (!session_) Open();
  if (!session_) return;
  // Every change its own time, so that a later one is told from the last one saved.
  now.changedAt = std::max(now.changedAt, lastChangedAt_ + 1);
  lastChangedAt_ = now.changedAt;
  const bool sameSgf = last_ && sgfKey != 0 && sgfKey == lastKey_;
  if (sameSgf)
    now.sgf = std::move(last_->sgf);
  else
    now.sgf = formatSgf();
  lastKey_ = sgfKey;
  const bool whole =
      !last_ || session_->NeedsWhole() || journalBytes_ > std::max(kMinJournal, wholeBytes_);
  if (!whole) {
    std::string line = JournalEntry(*last_, now, !sameSgf);
    if (!line.empty()) {
      journalBytes_ += line.size();
      session_->Append(std::move(line), now.changedAt);
    }
  } else {
    std::string bytes = FormatSavedGame(now);
    wholeBytes_ = bytes.size();
    journalBytes_ = 0;
    session_->Write(std::move(bytes), now.changedAt);
  }
  last_ = std::move(now);
}

void Autosaver::Erase() {
  if (!session_) return;
  if (last_) session_->Erase();
  last_.reset();
}

std::string Autosaver::Flush() { return session_ ? session_->Flush() : Problem(); }

void Autosaver::Remove() {
  if (session_) session_->Remove();
  last_.reset();
}

}  // namespace weiqi
