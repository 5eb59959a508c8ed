/*
 * Reviews a list of Go records with the engine and writes each reviewed game as an SGF into one
 * output folder. A run finds the records, gives them distinct output names, keeps those of its
 * shard and sets aside those whose output already holds a complete review with the same digest. A
 * few threads then share an engine pool and review the rest, holding a lock file for each output.
 * The digest covers settings and file bytes and is stored in the root of the SGF written, which is
 * how a later run recognises finished work. Outcomes and hook calls are guarded by one mutex,
 * running jobs and the pool by another.
 */
#include "batch/batch_review.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/game_request.h"
#include "game/texts.h"
#include "record/file_access.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "scoring/start_up.h"
#include "stoneai/engine_pool.h"

namespace weiqi::batch {
namespace {

namespace fs = std::filesystem;

// The extensions of the record files a folder is searched for, as weiqi-tool reads them.
constexpr std::string_view kRecordExtensions[] = {".sgf", ".qp", ".gib", ".ngf"};

// Records reviewed side by side: each holds one loaded record, so memory stays flat however
// many there are, while the next is ready when the one before lends its engines.
constexpr int kRecordsAtOnce = 3;

// Changes ASCII letters only, whatever the locale, and leaves the bytes of other characters in a
// file name as they are.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The dot is part of the extension compared, so "GAME.SGF" matches through ".sgf" while a name
// without an extension does not.
bool IsRecordName(const fs::path& p) {
  const std::string ext = Lower(p.extension().string());
  return std::find(std::begin(kRecordExtensions), std::end(kRecordExtensions), ext) !=
         std::end(kRecordExtensions);
}

// Hashes the two parts as one stream, so the result equals the hash of a followed by b, without
// joining them in memory.
std::string Sha256Hex(std::string_view a, std::string_view b = {}) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(QByteArrayView(a.data(), static_cast<qsizetype>(a.size())));
  hash.addData(QByteArrayView(b.data(), static_cast<qsizetype>(b.size())));
  return hash.result().toHex().toStdString();
}

std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// A missing point and one with column 0 both become "pass". ParseStoredReview stores a pass inside
// a line as the point {0, 0}, so it formats back to the same word.
std::string Vertex(const std::optional<stoneai::Point>& p, int size) {
  return p && p->col > 0 ? stoneai::FormatVertex(*p, size) : std::string("pass");
}

// The outer optional tells whether the word could be read, the inner one whether it names a point:
// "pass" gives a filled outer with an empty inner, a malformed word an empty outer.
std::optional<std::optional<stoneai::Point>> ReadVertex(std::string_view word, int size) {
  if (word == "pass") return std::optional<stoneai::Point>();
  if (auto p = stoneai::ParseVertex(word, size)) return std::optional<stoneai::Point>(*p);
  return std::nullopt;
}

// The whole word has to be a number: "1.5" is read, while "1.5x" and an empty word give nullopt.
std::optional<double> ReadNumber(std::string_view word) {
  double v = 0;
  const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || ptr != word.data() + word.size()) return std::nullopt;
  return v;
}

// Strips line ends from the back only: "bad\r\n" becomes "bad", and a break inside the text stays.
// The result can then go into a one-line message.
std::string FirstLine(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// What became of one record of the run.
struct Outcome {
  // An item starts as Pending and leaves that state in Prepare or Review. Busy is an interim state
  // from the first pass, where another run held the output's lock. Earlier means that a complete
  // review with the same digest was already at the output.
  enum class Kind { Pending, Reviewed, Earlier, Failed, Busy, Stopped } kind = Kind::Pending;
  std::string why;  // for Failed
  int positions = 0, noResults = 0;
  int blackMistakes = 0, whiteMistakes = 0;
};

// Takes the counts from a stored review, so a record reviewed now and one found finished are
// counted in the same way.
void CountMistakes(const StoredReview& stored, Outcome& o) {
  o.positions = stored.moves;
  o.noResults = stored.NoResults();
  for (const StoredReview::Mistake& m : stored.mistakes)
    ++(m.black ? o.blackMistakes : o.whiteMistakes);
}

// The stored review of the reviewed file at `path`, when it is one of ours.
std::optional<StoredReview> StoredReviewOf(const BatchRun& run, const std::string& path) {
  // An absent output, an unreadable file, one that does not parse and one without our root
  // property all give nullopt. The callers then treat the record as not yet reviewed.
  if (::access(path.c_str(), F_OK) != 0) return std::nullopt;
  const auto bytes = ReadRegularFile(path, kMaxRecordFileBytes);
  if (!bytes) return std::nullopt;
  auto loaded = run.parse(path, *bytes);
  if (!loaded) return std::nullopt;
  const std::string text = PropertyText(loaded->texts.root, kStoredReviewProperty);
  if (text.empty()) return std::nullopt;
  return ParseStoredReview(text);
}

// A lock of its own for each output file, held while its record is reviewed and written: two
// runs into one folder never write one file, and each reviews what the other is not on.
class OutputLock {
 public:
  OutputLock() = default;
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;
  ~OutputLock() { Release(); }

  enum class Got { Locked, Busy, Failed };
  // `wait`: until the other run lets go, else Busy at once. Failed with the reason.
  Got Take(const std::string& path, bool wait, std::string& problem) {
    for (;;) {
      // O_CLOEXEC matters beyond tidiness: a flock belongs to the open file description, so a
      // child process that inherited the descriptor would keep the lock after this one closes it.
      // O_NOFOLLOW makes the open fail when the lock's name is a symbolic link.
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd_ < 0) {
        problem = SystemReason(errno);
        return Got::Failed;
      }
      if (::flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        // Kept before close, which may set errno itself.
        const int e = errno;
        ::close(fd_);
        fd_ = -1;
        if (e == EWOULDBLOCK) return Got::Busy;
        problem = SystemReason(e);
        return Got::Failed;
      }
      // The holder before removes the file as it lets go: a lock on a file no longer at
      // `path` guards nothing, so the lock is taken again on the file that is there.
      struct stat held {
      }, named{};
      if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
          held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        // Set only once the lock is held on the file at this path, so Release never unlinks a file
        // whose lock went to somebody else.
        path_ = path;
        return Got::Locked;
      }
      ::close(fd_);
      fd_ = -1;
    }
  }
  // The name is removed while the lock is still held. Closing first would let another run lock the
  // file, only to have it unlinked from under it. After Busy or Failed fd_ is -1 and nothing
  // happens.
  void Release() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace

class BatchReview::Impl {
 public:
  explicit Impl(BatchRun run) : options_(std::move(run)) {}

  int Run(std::ostream& err);
  void Summary(std::ostream& out) const;
  void Stop();
  std::vector<std::string> Reviewed() const;
  bool ran = false;

 private:
  struct Item {
    BatchInput input;
    std::string name, output;
    // The record's move count from Prepare, used for the progress total; the summary takes its
    // positions from the outcome instead.
    int moves = 0;
    Outcome outcome;
  };

  void Prepare(Item& item);
  void Review(Item& item, bool wait);
  void Progress(bool force);
  void Settled(const Item& item);

  // Const for the whole run, so the threads read it without a lock.
  const BatchRun options_;
  // Set at the start of Run, before Prepare and Review compute digests from it.
  std::string settings_;
  std::vector<Item> items_;
  std::unique_ptr<stoneai::EnginePool> pool_;
  mutable std::mutex lock_;  // guards the outcomes, the hooks' calls and the progress fields
  std::atomic<bool> stopped_ = false;
  // Guards the jobs running and the pool's making and end, apart from lock_: a job's Cancel
  // may wait for a worker that is telling its progress under lock_.
  std::mutex jobsLock_;
  // Points at jobs living on the stacks of Review calls. Each is removed before its job goes out
  // of scope, so Stop never reaches a dead one.
  std::vector<stoneai::ReviewJob*> running_;
  std::atomic<std::size_t> positionsDone_ = 0;
  std::size_t positionsTotal_ = 0, recordsDone_ = 0, recordsTotal_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), shown_{};
  std::vector<std::string> notFound_;
};

// Sorts out a record before engines are involved: it becomes Failed when it cannot be read or
// parsed, Earlier when its output is up to date, and otherwise stays Pending for Review. It takes
// no lock because Run calls it before starting threads.
void BatchReview::Impl::Prepare(Item& item) {
  auto bytes = ReadRegularFile(item.input.path, kMaxRecordFileBytes);
  if (!bytes) {
    item.outcome = {Outcome::Kind::Failed, bytes.error().message};
    return;
  }
  auto loaded = options_.parse(item.input.path, *bytes);
  if (!loaded) {
    item.outcome = {Outcome::Kind::Failed, FirstLine(loaded.error())};
    return;
  }
  item.moves = RecordGame(*loaded).MoveNumber;
  // Other settings or changed record bytes give another digest and so a new review. The stored
  // review must also lack no results, so a record that ended with gaps is tried again on the next
  // run.
  const std::string digest = ReviewDigest(settings_, *bytes);
  if (const auto stored = StoredReviewOf(options_, item.output);
      stored && stored->digest == digest && stored->NoResults() == 0) {
    item.outcome.kind = Outcome::Kind::Earlier;
    CountMistakes(*stored, item.outcome);
  }
}

// Passes a final outcome to the caller's hook. Review calls it under lock_, Run before the threads
// exist, so two calls do not overlap.
void BatchReview::Impl::Settled(const Item& item) {
  if (!options_.settled) return;
  const Outcome& o = item.outcome;
  RecordOutcome r;
  // Pending and Busy have no counterpart here and would fall through to Reviewed; the callers
  // filter them out first.
  r.kind = o.kind == Outcome::Kind::Earlier   ? RecordOutcome::Kind::Earlier
           : o.kind == Outcome::Kind::Failed  ? RecordOutcome::Kind::Failed
           : o.kind == Outcome::Kind::Stopped ? RecordOutcome::Kind::Stopped
                                              : RecordOutcome::Kind::Reviewed;
  r.input = item.input.path;
  r.output = item.output;
  r.why = o.why;
  r.positions = o.positions;
  r.noResults = o.noResults;
  r.blackMistakes = o.blackMistakes;
  r.whiteMistakes = o.whiteMistakes;
  options_.settled(r);
}

void BatchReview::Impl::Stop() {
  // Set before jobsLock_ is taken. Review registers its job under that lock and tests the flag
  // afterwards, so a job is either found in running_ here or cancelled by Review itself. The
  // pool's making in Run follows the same pattern.
  stopped_ = true;
  std::lock_guard guard(jobsLock_);
  if (pool_) pool_->Cancel();
  for (stoneai::ReviewJob* job : running_) job->Cancel();
}

// Works on a local outcome and copies it into the item at the end, under lock_. Since `lock` is
// declared outside the switch, the output stays locked through the write and until the outcome is
// recorded.
void BatchReview::Impl::Review(Item& item, bool wait) {
  Outcome o;
  OutputLock lock;
  std::string problem;
  // For the output "game.sgf" this is ".game.sgf.weiqi-lock" in the output folder. The name holds
  // no slash, as OutputNames replaces those, and its extension is not one FindRecords looks for.
  const std::string lockPath =
      (fs::path(options_.folder) / ("." + item.name + ".weiqi-lock")).string();
  switch (lock.Take(lockPath, wait, problem)) {
    case OutputLock::Got::Busy:
      o.kind = Outcome::Kind::Busy;
      break;
    case OutputLock::Got::Failed:
      o = {Outcome::Kind::Failed, Arg(Tr("Tool", "无法写入：%1"), {problem})};
      break;
    case OutputLock::Got::Locked: {
      std::error_code same;
      // Compares the files themselves, so a link or another spelling of the path is noticed too.
      // When the output does not exist yet the call gives false and the review goes on.
      if (fs::equivalent(item.input.path, item.output, same)) {
        o = {Outcome::Kind::Failed, Tr("Tool", "复盘结果会替换原文件")};
        break;
      }
      // Read again: what is reviewed, and what its digest says, is the file as it is now.
      auto bytes = ReadRegularFile(item.input.path, kMaxRecordFileBytes);
      if (!bytes) {
        o = {Outcome::Kind::Failed, bytes.error().message};
        break;
      }
      auto loaded = options_.parse(item.input.path, *bytes);
      if (!loaded) {
        o = {Outcome::Kind::Failed, FirstLine(loaded.error())};
        break;
      }
      // Checked again although Prepare did so: another run may have finished this output between
      // then and the taking of the lock.
      const std::string digest = ReviewDigest(settings_, *bytes);
      if (const auto stored = StoredReviewOf(options_, item.output);
          stored && stored->digest == digest && stored->NoResults() == 0) {
        o.kind = Outcome::Kind::Earlier;  // another run finished it meanwhile
        CountMistakes(*stored, o);
        break;
      }
      const stoneai::EngineGame game = HandedOver(RecordGame(*loaded));
      // The starter is chosen by the record's index in items_. That vector is filled before the
      // threads start and does not grow afterwards, which also keeps the Item references valid.
      stoneai::ReviewJob job(game, options_.review,
                             pool_->StarterFor(static_cast<std::uint64_t>(&item - items_.data())));
      {
        std::lock_guard guard(jobsLock_);
        running_.push_back(&job);
      }
      // Catches a Stop that came before the job was registered; a later one finds it in running_.
      if (stopped_) job.Cancel();
      const auto reviews = job.Run([this](std::size_t, std::size_t) {
        ++positionsDone_;
        Progress(false);
      });
      {
        // Has to come before the job's destruction at the end of this case, or Stop could call
        // Cancel through a dangling pointer.
        std::lock_guard guard(jobsLock_);
        running_.erase(std::find(running_.begin(), running_.end(), &job));
      }
      // A stopped record is not written: what its positions lack is no fault of the record.
      if (stopped_) {
        o.kind = Outcome::Kind::Stopped;
        break;
      }
      const StoredReview stored = StoreReview(digest, game, reviews);
      if (!ReplaceFile(item.output, ReviewedSgf(*loaded, game, reviews, stored), problem)) {
        o = {Outcome::Kind::Failed, Arg(Tr("Tool", "无法写入：%1"), {problem})};
        break;
      }
      o.kind = Outcome::Kind::Reviewed;
      CountMistakes(stored, o);
      // The file has been written by now, but gaps make the record Failed all the same. The
      // message carries the first problem an unfinished position reports, as in "2 positions
      // without a result (reason)".
      if (o.noResults > 0) {
        std::string why;
        for (const stoneai::MoveReview& r : reviews)
          if (r.status != stoneai::MoveReview::Status::Done && !r.problem.empty()) {
            why = r.problem;
            break;
          }
        o.kind = Outcome::Kind::Failed;
        o.why = TrN("Tool", "%n 个局面没有结果", nullptr, o.noResults);
        if (!why.empty()) o.why = Arg(Tr("Tool", "%1（%2）"), {o.why, why});
      }
      break;
    }
  }
  std::lock_guard guard(lock_);
  item.outcome = o;
  // A Busy record is not settled yet: Run calls Review for it again with `wait`, and counting it
  // here would count it twice.
  if (o.kind != Outcome::Kind::Busy) {
    ++recordsDone_;
    Settled(item);
  }
  Progress(true);
}

// Called under lock_ when `force`; otherwise it takes it, and shows a few times a second only.
void BatchReview::Impl::Progress(bool force) {
  if (!options_.progress) return;
  // Left unlocked when `force`, because Review already holds lock_ and a std::mutex must not be
  // locked twice by one thread.
  std::unique_lock guard(lock_, std::defer_lock);
  if (!force) guard.lock();
  const auto now = std::chrono::steady_clock::now();
  if (!force && now - shown_ < std::chrono::milliseconds(250)) return;
  shown_ = now;
  const std::size_t done = positionsDone_;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  BatchProgress p{recordsDone_, recordsTotal_, done, positionsTotal_, std::nullopt};
  // Scales the time so far to the positions left: 40 of 100 done in 20 seconds gives 20 / 40 * 60
  // = 30 seconds. The test avoids a division by zero and an unsigned difference that would wrap.
  if (done > 0 && positionsTotal_ >= done)
    p.secondsLeft =
        elapsed / static_cast<double>(done) * static_cast<double>(positionsTotal_ - done);
  options_.progress(p);
}

// Starts the failures with the inputs that could not be found, so they are listed before the
// records that failed in review.
void BatchReview::Impl::Summary(std::ostream& out_) const {
  int reviewed = 0, earlier = 0, black = 0, white = 0, noResults = 0, positions = 0;
  std::vector<std::string> failures = notFound_;
  for (const Item& item : items_) {
    const Outcome& o = item.outcome;
    black += o.blackMistakes;
    white += o.whiteMistakes;
    noResults += o.noResults;
    // A record with positions without a result is written too, and named among the failures.
    if (o.kind == Outcome::Kind::Reviewed || (o.kind == Outcome::Kind::Failed && o.noResults > 0)) {
      // A record of 120 positions, 2 of them without a result, adds 1 here and 120 to the
      // positions, and is listed as a failure too.
      ++reviewed;
      positions += o.positions;
    }
    if (o.kind == Outcome::Kind::Earlier) ++earlier;
    if (o.kind == Outcome::Kind::Failed)
      failures.push_back(Arg(Tr("Tool", "%1：%2"), {item.input.path, o.why}));
  }
  if (options_.shards > 1)
    out_ << Arg(TrN("Tool", "第 %1/%2 份：%n 个棋谱\n", nullptr, items_.size()),
                {std::to_string(options_.shard), std::to_string(options_.shards)});
  out_ << Arg(Tr("Tool", "%1（%2），%3\n"), {TrN("Tool", "复盘了 %n 个棋谱", nullptr, reviewed),
                                             TrN("Tool", "%n 个局面", nullptr, positions),
                                             TrN("Tool", "%n 个早已复盘", nullptr, earlier)});
  out_ << Arg(Tr("Tool", "失着：黑 %1 个，白 %2 个\n"),
              {std::to_string(black), std::to_string(white)});
  if (noResults > 0) out_ << TrN("Tool", "%n 个局面没有结果\n", nullptr, noResults);
  if (!failures.empty()) {
    out_ << TrN("Tool", "%n 个棋谱没有复盘完：\n", nullptr, failures.size());
    for (const std::string& f : failures) out_ << "  " << f << "\n";
  }
}

// Returns 0 when every record is reviewed or was so earlier, 2 when the output folder lies inside
// an input folder, and 1 for the rest: an output folder that cannot be made, an input not found,
// or a record failed, stopped or left over.
int BatchReview::Impl::Run(std::ostream& err_) {
  settings_ = ReviewSettingsText(options_.engine, options_.review);
  const std::vector<BatchInput> inputs = FindRecords(options_.inputs, notFound_);
  // Names are worked out over all the inputs before the shard is picked. Runs given the same
  // inputs then agree on each name, and so on which shard a record belongs to.
  const std::vector<std::string> names = OutputNames(inputs);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!InShard(names[i], options_.shard, options_.shards)) continue;
    Item item;
    item.input = inputs[i];
    item.name = names[i];
    item.output = (fs::path(options_.folder) / names[i]).string();
    items_.push_back(std::move(item));
  }
  std::error_code ec;
  // Reviewed files inside a folder that is read would be read as records next time, or
  // replace the records themselves.
  const fs::path target = fs::weakly_canonical(options_.folder, ec);
  for (const std::string& arg : options_.inputs) {
    std::error_code e;
    if (!fs::is_directory(arg, e)) continue;
    const fs::path source = fs::weakly_canonical(arg, e);
    // Compares whole path components, not characters: "/a/b" contains "/a/b/out" and itself, but
    // not "/a/bc". Running through all of source means that target is the same folder or lies
    // below it.
    const auto [end, rest] =
        std::mismatch(source.begin(), source.end(), target.begin(), target.end());
    if (!e && !ec && end == source.end()) {
      err_ << Arg(Tr("Tool", "weiqi-tool：输出文件夹“%1”在要复盘的文件夹“%2”里面\n"),
                  {options_.folder, arg});
      return 2;
    }
  }
  fs::create_directories(options_.folder, ec);
  if (!fs::is_directory(options_.folder)) {
    err_ << Arg(Tr("Tool", "weiqi-tool：无法建立文件夹“%1”：%2\n"),
                {options_.folder, ec ? SystemReason(ec.value()) : Tr("Tool", "已有同名文件")});
    return 1;
  }

  // Set after the checks on the folders, so Ran() stays false when Run gave up before looking at a
  // record.
  ran = true;
  std::vector<std::size_t> todo;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Prepare(items_[i]);
    if (items_[i].outcome.kind != Outcome::Kind::Pending) Settled(items_[i]);
    if (items_[i].outcome.kind == Outcome::Kind::Pending) {
      todo.push_back(i);
      positionsTotal_ += static_cast<std::size_t>(items_[i].moves);
    }
  }
  // Counts the records left to review, as recordsDone_ does; those Prepare settled are in neither.
  recordsTotal_ = todo.size();
  {
    // Stop may be called from another thread while the pool is made. Under the lock it sees either
    // no pool or a complete one, and the test of stopped_ covers a stop that came first.
    std::lock_guard guard(jobsLock_);
    pool_ = std::make_unique<stoneai::EnginePool>(options_.review.jobs,
                                                  stoneai::ProcessStarter(options_.engine));
    if (stopped_) pool_->Cancel();
  }
  Progress(false);
  std::atomic<std::size_t> next = 0;
  std::vector<std::size_t> busy;
  auto work = [&] {
    // The runners draw indices from one atomic counter, so no record is taken twice. After a stop
    // the remaining ones are left Pending, which makes Run return 1.
    for (std::size_t n = next++; n < todo.size() && !stopped_; n = next++) {
      Item& item = items_[todo[n]];
      Review(item, false);
      if (item.outcome.kind == Outcome::Kind::Busy) {
        std::lock_guard guard(lock_);
        busy.push_back(todo[n]);
      }
    }
  };
  {
    std::vector<std::thread> runners;
    // The calling thread is one of the runners: 5 records give a count of 3 and so 2 extra
    // threads, 1 record gives none, and with no records work is not called at all.
    const int count = std::min<int>(kRecordsAtOnce, static_cast<int>(todo.size()));
    for (int i = 1; i < count; ++i) runners.emplace_back(work);
    if (count > 0) work();
    for (std::thread& t : runners) t.join();
  }
  // Records another run was on: waited for, then taken over where it did not finish them.
  std::sort(busy.begin(), busy.end());
  // One at a time and after the other records, so waiting on another run's lock holds up no record
  // that could be reviewed meanwhile.
  for (const std::size_t i : busy)
    if (!stopped_) Review(items_[i], true);
  {
    // Under the lock, so Stop cannot use the pool while it is being destroyed. The runners are
    // joined and the busy records done, so no job needs its engines any more.
    std::lock_guard guard(jobsLock_);
    pool_.reset();
  }
  bool all = notFound_.empty();
  for (const Item& item : items_)
    all = all && (item.outcome.kind == Outcome::Kind::Reviewed ||
                  item.outcome.kind == Outcome::Kind::Earlier);
  return all ? 0 : 1;
}

std::vector<std::string> BatchReview::Impl::Reviewed() const {
  std::lock_guard guard(lock_);
  std::vector<std::string> reviewed;
  for (const Item& item : items_)
    if ((item.outcome.kind != Outcome::Kind::Failed || item.outcome.noResults > 0) &&
        item.outcome.kind != Outcome::Kind::Stopped)
      reviewed.push_back(item.output);
  return reviewed;
}

BatchReview::BatchReview(BatchRun run) : impl_(std::make_unique<Impl>(std::move(run))) {}
BatchReview::~BatchReview() = default;
int BatchReview::Run(std::ostream& err) { return impl_->Run(err); }
bool BatchReview::Ran() const { return impl_->ran; }
void BatchReview::Summary(std::ostream& out) const { impl_->Summary(out); }
void BatchReview::Stop() { impl_->Stop(); }
std::vector<std::string> BatchReview::Reviewed() const { return impl_->Reviewed(); }

// Built once, on first use. The initialisation of a local static is thread-safe, which matters
// because Review gets here from several threads; RecordGame takes a copy and leaves this one
// unchanged.
const GameState& StartUpState() {
  static const GameState state = [] {
    GameState g;
    SetStartUpValues(g);
    return g;
  }();
  return state;
}

void Replay(GameState& g, const RecordFile& record) {
  LoadRecord(g, record);
  // A move that cannot be played stops the rest.
  while (g.RecordPosition < g.RecordLength)
    if (!StepForward(g)) break;
}

// Follows the line LineEnd gives from the root, so other variations are not part of the game
// reviewed. Komi is set after the replay and is the record's own, or kDefaultKomi when it gives
// none.
GameState RecordGame(const LoadedRecord& loaded) {
  GameState g = StartUpState();
  ReplayLine(g, loaded.tree, loaded.tree.LineEnd(GameTree::Root()));
  g.Komi = loaded.komi ? *loaded.komi : kDefaultKomi;
  return g;
}

stoneai::EngineGame HandedOver(const GameState& g) {
  const EngineRequest request(g, 0);
  // The request is built within the bounds the reader checks.
  return *stoneai::GameOfInfo(request.info());
}

// Keeps the order of the arguments and reports a bad one in `problems` without giving up on the
// others. Problems make Run return 1 even when the records found are all reviewed.
std::vector<BatchInput> FindRecords(const std::vector<std::string>& args,
                                    std::vector<std::string>& problems) {
  std::vector<BatchInput> found;
  for (const std::string& arg : args) {
    std::error_code ec;
    const fs::file_status status = fs::status(arg, ec);
    if (ec || !fs::exists(status)) {
      problems.push_back(
          Arg(Tr("Tool", "%1：%2"), {arg, ec ? SystemReason(ec.value()) : Tr("Tool", "找不到")}));
      continue;
    }
    // A file named directly is taken whatever its extension; the filter applies to what a folder
    // holds.
    if (!fs::is_directory(status)) {
      found.push_back({arg, fs::path(arg).filename().string()});
      continue;
    }
    std::vector<BatchInput> here;
    fs::recursive_directory_iterator it(arg, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      // Separate from `ec`, so trouble with one entry does not end the walk. An error in `ec`
      // does, but the records found up to then are kept.
      std::error_code e;
      if (!it->is_regular_file(e) || !IsRecordName(it->path())) continue;
      here.push_back({it->path().string(), fs::relative(it->path(), arg, e).string()});
    }
    if (ec) problems.push_back(Arg(Tr("Tool", "%1：%2"), {arg, SystemReason(ec.value())}));
    // A directory is walked in no particular order. Sorting makes the list repeatable, and with it
    // the numbers OutputNames gives to duplicates.
    std::sort(here.begin(), here.end(),
              [](const BatchInput& a, const BatchInput& b) { return a.relative < b.relative; });
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

// Starts with short names and lengthens only those that clash. "a/x.sgf" is tried as "x.sgf", then
// "x.sgf.sgf", then "a_x.sgf.sgf". The second form separates "x.sgf" from "x.gib", the third
// separates equal file names in different folders.
std::vector<std::string> OutputNames(const std::vector<BatchInput>& inputs) {
  std::vector<int> level(inputs.size(), 0);
  auto nameAt = [&](std::size_t i) {
    const fs::path relative(inputs[i].relative);
    if (level[i] == 0) return relative.stem().string() + ".sgf";
    if (level[i] == 1) return relative.filename().string() + ".sgf";
    std::string flat = relative.string();
    std::replace(flat.begin(), flat.end(), '/', '_');
    return flat + ".sgf";
  };
  std::vector<std::string> names(inputs.size());
  for (;;) {
    std::map<std::string, std::vector<std::size_t>> byName;
    // Names are rebuilt in each round, as a lengthened name may clash with one that was unique
    // before. A level rises to 2 at most, so the rounds come to an end.
    for (std::size_t i = 0; i < inputs.size(); ++i) byName[names[i] = nameAt(i)].push_back(i);
    bool raised = false;
    for (const auto& [name, users] : byName)
      if (users.size() > 1)
        for (const std::size_t i : users)
          if (level[i] < 2) {
            ++level[i];
            raised = true;
          }
    if (raised) continue;
    // The same relative path twice (two folders given hold it): numbered in the order given.
    for (const auto& [name, users] : byName)
      for (std::size_t n = 1; n < users.size(); ++n) {
        // Takes off the ".sgf" that nameAt added and puts the number before it: a second
        // "a_x.sgf.sgf" becomes "a_x.sgf-2.sgf", while the first keeps its name.
        std::string base = name.substr(0, name.size() - 4);
        names[users[n]] = base + "-" + std::to_string(n + 1) + ".sgf";
      }
    return names;
  }
}

// Shards count from 1: with n = 3, a remainder of 0 belongs to k = 1 and 2 to k = 3. The choice
// depends on the name's hash alone, so separate runs divide the records without talking to each
// other.
bool InShard(std::string_view name, int k, int n) {
  if (n <= 1) return true;
  // 15 hex digits are 60 bits, which fit the 64-bit number read from them.
  const std::string hex = Sha256Hex(name).substr(0, 15);
  const std::uint64_t v = std::stoull(hex, nullptr, 16);
  return static_cast<int>(v % static_cast<std::uint64_t>(n)) == k - 1;
}

int StoredReview::NoResults() const {
  return static_cast<int>(std::count(loss.begin(), loss.end(), std::nullopt));
}

// Keeps one loss entry a position, empty where there is no result, so the index in `loss` is the
// position's index. Mistakes are numbered from 1 instead: index 11 is move 12.
StoredReview StoreReview(std::string digest, const stoneai::EngineGame& game,
                         const std::vector<stoneai::MoveReview>& reviews) {
  StoredReview s;
  s.digest = std::move(digest);
  s.size = game.size;
  s.moves = static_cast<int>(reviews.size());
  for (std::size_t k = 0; k < reviews.size(); ++k) {
    const stoneai::MoveReview& r = reviews[k];
    // The win rates get their full length with the first one found, leaving gaps empty. When there
    // are none the vector stays empty and FormatStoredReview writes no winrate line.
    if (r.winRate) {
      s.winRate.resize(reviews.size());
      s.winRate[k] = r.winRate;
    }
    if (r.status != stoneai::MoveReview::Status::Done) {
      s.loss.push_back(std::nullopt);
      continue;
    }
    // A listed move counts as no loss, and a negative loss is raised to zero: -0.4 is stored as
    // 0.0.
    s.loss.push_back(r.listed ? 0.0 : std::max(0.0, r.loss));
    if (!r.mistake || r.best.empty()) continue;
    StoredReview::Mistake m;
    m.move = static_cast<int>(k + 1);
    m.black = k < game.moves.size() ? game.moves[k].black : true;
    if (k < game.moves.size()) m.played = game.moves[k].point;
    m.better = r.best.front().move;
    m.loss = r.loss;
    m.line = r.line;
    s.mistakes.push_back(std::move(m));
  }
  return s;
}

// Writes one keyword line for each kind of data, in the form ParseStoredReview reads. Three
// positions with the middle one lacking a result give "loss 0.0 - 2.5"; numbers are rounded to one
// decimal, so that is the precision read back.
std::string FormatStoredReview(const StoredReview& review) {
  std::string out = "weiqi-review 1\ndigest " + review.digest + "\n";
  if (review.size != kDefaultBoardSize) out += "size " + std::to_string(review.size) + "\n";
  out += "moves " + std::to_string(review.moves) + "\nloss";
  for (const auto& l : review.loss) out += " " + (l ? OneDecimal(*l) : std::string("-"));
  out += "\n";
  if (!review.winRate.empty()) {
    out += "winrate";
    for (const auto& w : review.winRate) out += " " + (w ? OneDecimal(*w) : std::string("-"));
    out += "\n";
  }
  for (const StoredReview::Mistake& m : review.mistakes) {
    out += "mistake " + std::to_string(m.move) + (m.black ? " B " : " W ") +
           Vertex(m.played, review.size) + " " + stoneai::FormatVertex(m.better, review.size) +
           " " + OneDecimal(m.loss);
    for (const stoneai::Point& p : m.line) out += " " + Vertex(p, review.size);
    out += "\n";
  }
  return out;
}

// Gives nullopt for a malformed value or an inconsistent whole, so a damaged review is done again
// instead of being half used. Lines with an unknown keyword are skipped.
std::optional<StoredReview> ParseStoredReview(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  if (!std::getline(in, line) || line != "weiqi-review 1") return std::nullopt;
  StoredReview s;
  bool sawMoves = false, sawLoss = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "digest") {
      words >> s.digest;
    } else if (key == "size") {
      // Before the mistakes, whose points are of that board.
      if (!(words >> s.size) || !ValidBoardSize(s.size) || !s.mistakes.empty()) return std::nullopt;
    } else if (key == "moves") {
      if (!(words >> s.moves) || s.moves < 0) return std::nullopt;
      sawMoves = true;
    } else if (key == "loss") {
      for (std::string w; words >> w;) {
        if (w == "-") {
          s.loss.push_back(std::nullopt);
        } else if (auto v = ReadNumber(w)) {
          s.loss.push_back(*v);
        } else {
          return std::nullopt;
        }
      }
      sawLoss = true;
    } else if (key == "winrate") {
      for (std::string w; words >> w;) {
        if (w == "-") {
          s.winRate.push_back(std::nullopt);
        } else if (auto v = ReadNumber(w)) {
          s.winRate.push_back(*v);
        } else {
          return std::nullopt;
        }
      }
    } else if (key == "mistake") {
      StoredReview::Mistake m;
      std::string side, played, better, loss;
      if (!(words >> m.move >> side >> played >> better >> loss)) return std::nullopt;
      const auto p = ReadVertex(played, s.size);
      const auto b = stoneai::ParseVertex(better, s.size);
      const auto l = ReadNumber(loss);
      // The move number is checked against s.moves, which is why the writer puts the moves line
      // before the mistakes.
      if ((side != "B" && side != "W") || !p || !b || !l || m.move < 1 || m.move > s.moves)
        return std::nullopt;
      m.black = side == "B";
      m.played = *p;
      m.better = *b;
      m.loss = *l;
      for (std::string w; words >> w;) {
        const auto v = ReadVertex(w, s.size);
        if (!v) return std::nullopt;
        m.line.push_back(v->value_or(stoneai::Point{0, 0}));
      }
      s.mistakes.push_back(std::move(m));
    }
  }
  // The loss line needs one entry a move, and the win rates, when present, as many as the losses:
  // "moves 3" with "loss 0.0 -" is refused.
  if (!sawMoves || !sawLoss || s.digest.empty() || static_cast<int>(s.loss.size()) != s.moves ||
      (!s.winRate.empty() && s.winRate.size() != s.loss.size()))
    return std::nullopt;
  return s;
}

// Bytes and settings go into one hash, so a change in either makes a stored review out of date.
// The line break marks where the settings end.
std::string ReviewDigest(std::string_view settings, std::string_view bytes) {
  return Sha256Hex(std::string(settings) + "\n", bytes);
}

// Part of the digest: changing the wording or order here makes existing reviews count as out of
// date. The number of jobs is left out, so a run with another number still recognises them.
std::string ReviewSettingsText(const std::vector<std::string>& engine,
                               const stoneai::ReviewOptions& options) {
  std::string out = "engine";
  for (const std::string& a : engine) out += " " + a;
  out += " | level " + std::to_string(options.level) + " | threshold " +
         OneDecimal(options.threshold) + " | line " + std::to_string(options.lineMoves) +
         " | visits " + std::to_string(options.budget.visits) + " | seconds " +
         OneDecimal(options.budget.seconds) + " | win rate " +
         OneDecimal(options.winRateThreshold) + " | points " + OneDecimal(options.pointsThreshold);
  return out;
}

std::string ReviewedSgf(const LoadedRecord& loaded, const stoneai::EngineGame& game,
                        const std::vector<stoneai::MoveReview>& reviews,
                        const StoredReview& stored) {
  // Works on a copy, so the loaded record keeps its own tree without the review.
  GameTree tree = loaded.tree;
  stoneai::WriteReview(reviews, game, tree);
  // This root property is what StoredReviewOf looks for, so without it a later run would review
  // the record again.
  tree.SetText(GameTree::Root(), kStoredReviewProperty, FormatStoredReview(stored));
  return FormatSgf(tree);
}

}  // namespace weiqi::batch
