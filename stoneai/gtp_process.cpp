#include "stoneai/gtp_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "game/texts.h"

extern char** environ;

namespace weiqi::stoneai {
namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Set once the program leaves: a call still running must not start an engine after that.
std::atomic<bool> leaving = false;
void Leaving() { leaving = true; }

void NoticeLeaving() {
  static const bool registered = [] {
    std::atexit(Leaving);
    std::at_quick_exit(Leaving);
    return true;
  }();
  (void)registered;
}

// What follows runs in children of fork() in a program with threads: only async-signal-safe
// calls, no allocation, until exec.

void WriteNumber(char* out, long value) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n > 0) *out++ = digits[--n];
  *out = '\0';
}

// Closes every descriptor but those in `keep` (at most 8): a guard must not hold another
// guard's control pipe, or that guard would never see the program go.
void CloseAllBut(int* keep, int n) {
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && keep[j - 1] > keep[j]; --j) std::swap(keep[j - 1], keep[j]);
  unsigned from = 3;
  for (int i = 0; i < n; ++i) {
    if (keep[i] < 3) continue;
    if (static_cast<unsigned>(keep[i]) > from)
      ::syscall(SYS_close_range, from, static_cast<unsigned>(keep[i]) - 1, 0u);
    from = static_cast<unsigned>(keep[i]) + 1;
  }
  ::syscall(SYS_close_range, from, ~0u, 0u);
}

// Kills every process below the guard. The guard is a subreaper: whatever the engine started,
// in its group or in a session of its own, becomes the guard's child once its parent dies,
// so killing the children and reaping them until none is left reaches them all.
void KillDescendants(pid_t engine) {
  ::kill(-engine, SIGKILL);
  ::kill(engine, SIGKILL);
  char path[64] = "/proc/self/task/";
  WriteNumber(path + std::strlen(path), static_cast<long>(::getpid()));
  std::strcat(path, "/children");
  while (true) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    char list[4096];
    ssize_t got = 0;
    if (fd >= 0) {
      got = ::read(fd, list, sizeof list - 1);
      ::close(fd);
    }
    for (ssize_t i = 0; i < got;) {
      long pid = 0;
      while (i < got && list[i] >= '0' && list[i] <= '9') pid = pid * 10 + (list[i++] - '0');
      if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
      while (i < got && (list[i] < '0' || list[i] > '9')) ++i;
    }
    // One child gone at a time; its orphans are the guard's by then.
    if (::waitpid(-1, nullptr, 0) < 0 && errno == ECHILD) break;
  }
}

// The engine's parent: it starts the engine, and when the program goes (its end of `control`
// closes, also when the program is killed), when it is told to stop (SIGTERM) or when the
// engine ends, it kills everything the engine started and leaves, with the engine's status.
[[noreturn]] void RunGuard(const char* program, char* const* argv, int in, int out, int err,
                           int control, int execStatus) {
  ::setpgid(0, 0);  // away from the terminal's signals: it must outlive the program's end
  int keep[] = {in, out, err, control, execStatus};
  CloseAllBut(keep, 5);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  sigset_t handled;
  sigemptyset(&handled);
  sigaddset(&handled, SIGCHLD);
  sigaddset(&handled, SIGTERM);
  sigaddset(&handled, SIGHUP);
  sigaddset(&handled, SIGINT);
  ::sigprocmask(SIG_BLOCK, &handled, nullptr);
  const int signals = ::signalfd(-1, &handled, SFD_CLOEXEC);
  const pid_t engine = ::fork();
  if (engine == 0) {
    // The engine dies with its guard, whatever kills the guard.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::setpgid(0, 0);  // a group of its own: a wrapper's children go with it
    // Default signal handling, whatever the program has set.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (int s = 1; s < NSIG; ++s)
      if (s != SIGKILL && s != SIGSTOP) ::sigaction(s, &fallback, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(err, STDERR_FILENO) < 0)
      _exit(127);
    if (execStatus != 3) {
      ::dup2(execStatus, 3);
      execStatus = 3;
    }
    ::fcntl(execStatus, F_SETFD, FD_CLOEXEC);
    ::syscall(SYS_close_range, 4u, ~0u, 0u);
    ::execve(program, argv, environ);
    const int code = errno;
    (void)!::write(execStatus, &code, sizeof code);
    _exit(127);
  }
  ::close(in);
  ::close(out);
  ::close(err);
  if (engine < 0) {
    const int code = errno;
    (void)!::write(execStatus, &code, sizeof code);
    _exit(127);
  }
  ::close(execStatus);
  int status = 0;
  bool ended = false;
  while (!ended) {
    pollfd p[2] = {{control, POLLIN, 0}, {signals, POLLIN, 0}};
    if (::poll(p, signals >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (p[0].revents != 0) break;  // the program closed its end or is gone
    signalfd_siginfo info{};
    if (::read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) continue;
    if (info.ssi_signo != SIGCHLD) break;
    for (pid_t child; (child = ::waitpid(-1, &status, WNOHANG)) > 0;)
      if (child == engine) ended = true;
  }
  KillDescendants(engine);
  if (!ended) _exit(0);
  if (WIFSIGNALED(status)) {
    // Dies the way the engine died, so the program can say so.
    const int s = WTERMSIG(status);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(s, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, s);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::kill(::getpid(), s);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

// The last line of text in `tail` that is not blank, shortened for a message.
std::string LastLine(std::string_view tail) {
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
    tail.remove_suffix(1);
  const std::size_t start = tail.find_last_of("\r\n");
  return ShortText(start == std::string_view::npos ? tail : tail.substr(start + 1));
}

}  // namespace

std::vector<GtpReply> GtpChannel::SendAll(const std::vector<std::string>& commands,
                                          Clock::time_point deadline) {
  std::vector<GtpReply> replies;
  for (const std::string& command : commands) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    replies.push_back(left.count() > 0 ? Send(command, left) : GtpReply{});
    if (replies.back().status != GtpReply::Status::Success) break;
  }
  return replies;
}

GtpReply GtpChannel::Stream(std::string_view command,
                            const std::function<bool(std::string_view)>& line,
                            Clock::time_point stopAt, Clock::time_point deadline,
                            const std::function<bool()>& stopNow) {
  (void)stopAt;
  (void)stopNow;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  GtpReply reply = Send(command, std::max(left, std::chrono::milliseconds(1)));
  if (reply.status != GtpReply::Status::Success) return reply;
  std::string_view text = reply.text;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (!line(text.substr(0, end))) break;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  reply.text = reply.text.substr(0, reply.text.find('\n'));
  return reply;
}

std::string GtpChannel::WhyNoReply() const { return Tr("Engine", "计算机引擎没有回答"); }

std::string GtpChannel::WhyFailed(const std::string& command, const GtpReply& reply) const {
  if (reply.status != GtpReply::Status::Failure) return WhyNoReply();
  return reply.text.empty()
             ? Arg(Tr("Engine", "计算机引擎拒绝了“%1”"), {command})
             : Arg(Tr("Engine", "计算机引擎拒绝了“%1”：%2"), {command, ShortText(reply.text)});
}

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin:/usr/games";
  while (true) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry would mean the working directory: never taken.
    if (!dir.empty() && dir.front() == '/') {
      std::string candidate = std::string(dir) + "/" + name;
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return {};
}

GtpProcess::~GtpProcess() { Stop(); }

bool GtpProcess::Start(const std::vector<std::string>& argv, std::string* error) {
  Stop();
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (argv.empty()) return fail(Tr("Engine", "计算机引擎的命令是空的"));
  if (leaving) return fail(Tr("Engine", "程序正在退出"));
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) {
    // A file that is there but may not be run is a different mistake from a missing one.
    struct stat st {};
    if (argv[0].find('/') != std::string::npos && ::stat(argv[0].c_str(), &st) == 0)
      return fail(Arg(Tr("Engine", "计算机引擎“%1”不是可执行文件"), {argv[0]}));
    return fail(Arg(Tr("Engine", "找不到计算机引擎“%1”"), {argv[0]}));
  }

  // Socket pairs rather than pipes: writing to an engine that died then fails with EPIPE
  // (MSG_NOSIGNAL) instead of raising SIGPIPE in the whole program.
  // Its standard error is kept too: its last line says why an engine gave up.
  int in[2], out[2], err[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
    return fail(std::strerror(errno));
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) != 0) {
    const int e = errno;
    ::close(in[0]);
    ::close(in[1]);
    return fail(std::strerror(e));
  }
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, err) != 0) {
    const int e = errno;
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    return fail(std::strerror(e));
  }
  int status[2], control[2];
  if (::pipe2(status, O_CLOEXEC) != 0) {
    const int e = errno;
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    return fail(std::strerror(e));
  }
  if (::pipe2(control, O_CLOEXEC) != 0) {
    const int e = errno;
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1], status[0], status[1]}) ::close(fd);
    return fail(std::strerror(e));
  }
  // Everything the children need is made before fork: they must not allocate.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t guard = ::fork();
  if (guard == 0)
    RunGuard(program.c_str(), args.data(), in[1], out[1], err[1], control[0], status[1]);
  const int forkError = errno;
  for (int fd : {in[1], out[1], err[1], control[0], status[1]}) ::close(fd);
  int execError = guard < 0 ? forkError : 0;
  if (guard > 0) {
    // Closed without a word once the engine runs; its errno when it could not start.
    int code = 0;
    ssize_t n;
    while ((n = ::read(status[0], &code, sizeof code)) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof code)) execError = code;
  }
  ::close(status[0]);
  if (execError != 0) {
    for (int fd : {in[0], out[0], err[0], control[1]}) ::close(fd);
    if (guard > 0)
      while (::waitpid(guard, nullptr, 0) < 0 && errno == EINTR) {
      }
    return fail(
        Arg(Tr("Engine", "无法启动计算机引擎“%1”：%2"), {program, std::strerror(execError)}));
  }
  pid_ = guard;
  control_ = control[1];
  toEngine_ = in[0];
  fromEngine_ = out[0];
  errors_ = err[0];
  pending_.clear();
  errorTail_.clear();
  argv_ = argv;
  NoticeLeaving();
  {
    std::lock_guard lock(interruptLock_);
    interruptible_ = guard;
  }
  // Started while the program began to leave: the engine goes at once.
  if (leaving) {
    Stop();
    return fail(Tr("Engine", "程序正在退出"));
  }
  return true;
}

void GtpProcess::Stop() {
  CloseFd(toEngine_);
  CloseFd(fromEngine_);
  CloseFd(errors_);
  if (pid_ > 0) {
    {
      // The guard is our child until it is reaped: an interruption never signals a stranger.
      std::lock_guard lock(interruptLock_);
      interruptible_ = -1;
    }
    // The guard sees its pipe close, kills everything below it and leaves at once; one that
    // does not (stopped, or stuck in the kernel) is killed, and the engine with it.
    CloseFd(control_);
    bool gone = false;
    for (int i = 0; i < 2000 && !gone; ++i) {
      const pid_t r = ::waitpid(pid_, nullptr, WNOHANG);
      gone = r == pid_ || (r < 0 && errno != EINTR);
      if (!gone) ::usleep(1000);
    }
    if (!gone) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  CloseFd(control_);
  pid_ = -1;
  pending_.clear();
  argv_.clear();
}

void GtpProcess::Interrupt() {
  ++interruptions_;
  std::lock_guard lock(interruptLock_);
  if (interruptible_ > 0) ::kill(interruptible_, SIGTERM);
}

bool GtpProcess::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(toEngine_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void GtpProcess::Fail(std::string why, bool timedOut) {
  whyNoReply_ = std::move(why);
  timedOut_ = timedOut;
}

void GtpProcess::DrainErrors() {
  char buffer[4096];
  while (errors_ >= 0) {
    const ssize_t n = ::recv(errors_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    errorTail_.append(buffer, static_cast<std::size_t>(n));
    if (errorTail_.size() > 4096) errorTail_.erase(0, errorTail_.size() - 4096);
  }
}

std::string GtpProcess::EngineEnded() {
  // Its status, without reaping it: Stop still kills its group by the leader's id.
  siginfo_t info{};
  for (int i = 0; i < 50 && info.si_pid == 0; ++i) {
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) break;
    if (info.si_pid == 0) ::usleep(2000);
  }
  DrainErrors();
  std::string text = Tr("Engine", "计算机引擎意外结束");
  if (info.si_pid != 0 && info.si_code == CLD_EXITED)
    text = Arg(Tr("Engine", "计算机引擎退出了，退出状态 %1"), {std::to_string(info.si_status)});
  else if (info.si_pid != 0)
    text = Arg(Tr("Engine", "计算机引擎被信号 %1 终止"), {std::to_string(info.si_status)});
  if (const std::string last = LastLine(errorTail_); !last.empty())
    text = Arg(Tr("Engine", "%1：%2"), {text, last});
  return text;
}

GtpReply GtpProcess::ReadReply(std::string_view command, Clock::time_point deadline) {
  while (true) {
    // Blank lines before a reply are not part of it.
    pending_.erase(0, std::min(pending_.find_first_not_of("\r\n"), pending_.size()));
    // A reply ends in an empty line; carriage returns may sit between the line ends.
    std::size_t end = std::string::npos;
    for (std::size_t i = 0, lineEnds = 0; i < pending_.size(); ++i) {
      if (pending_[i] == '\n') {
        if (++lineEnds == 2) {
          end = i + 1;
          break;
        }
      } else if (pending_[i] != '\r') {
        lineEnds = 0;
      }
    }
    if (end != std::string::npos) {
      GtpReply reply = ParseReply(std::string_view(pending_).substr(0, end));
      if (reply.status == GtpReply::Status::Garbage)
        Fail(Arg(Tr("Engine", "计算机引擎对“%1”的回答不是 GTP 回答：%2"),
                 {command, LastLine(std::string_view(pending_).substr(0, end))}),
             false);
      pending_.erase(0, end);
      return reply;
    }
    if (ReadMore(command, deadline, deadline) < 0) return {};
  }
}

int GtpProcess::ReadMore(std::string_view command, Clock::time_point until,
                         Clock::time_point deadline) {
  while (true) {
    const auto now = Clock::now();
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    if (left.count() <= 0 || (cancelled_ && cancelled_())) {
      Fail(Arg(Tr("Engine", "计算机引擎没有在限定时间内回答“%1”"), {command}), true);
      return -1;
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
    if (until < deadline && wait.count() <= 0) return 0;
    // With a way to give up, the wait looks at it now and then.
    const long long slice = cancelled_ ? 50 : 1 << 30;
    const long long timeout = std::min<long long>(
        {left.count(), until < deadline ? wait.count() + 1 : left.count(), slice});
    pollfd p[2] = {{fromEngine_, POLLIN, 0}, {errors_, POLLIN, 0}};
    const int ready = ::poll(p, errors_ >= 0 ? 2 : 1, static_cast<int>(timeout));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      Fail(std::strerror(errno), false);
      return -1;
    }
    if (ready == 0) continue;  // the checks above end it
    if (errors_ >= 0 && p[1].revents != 0) {
      const std::size_t before = errorTail_.size();
      DrainErrors();
      // Its standard error closed while its output did not: stop listening to it.
      if (errorTail_.size() == before && (p[1].revents & (POLLHUP | POLLERR))) CloseFd(errors_);
    }
    if (p[0].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(fromEngine_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // the engine closed its output: it is gone
      Fail(EngineEnded(), false);
      return -1;
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    if (pending_.size() > (1u << 20)) {  // no GTP reply is that long
      Fail(Tr("Engine", "计算机引擎的回答太长"), false);
      return -1;
    }
    return 1;
  }
}

GtpReply GtpProcess::Stream(std::string_view command,
                            const std::function<bool(std::string_view)>& line,
                            Clock::time_point stopAt, Clock::time_point deadline,
                            const std::function<bool()>& stopNow) {
  timedOut_ = false;
  if (pid_ <= 0) {
    Fail(Tr("Engine", "计算机引擎没有运行"), false);
    return {};
  }
  if (!WriteAll(std::string(command) + '\n')) {
    Fail(EngineEnded(), false);
    return {};
  }
  GtpReply reply;
  bool first = true, stopped = false;
  auto stop = [&]() {
    if (stopped) return true;
    stopped = true;
    if (WriteAll("\n")) return true;
    Fail(EngineEnded(), false);
    return false;
  };
  while (true) {
    // Whole lines only; a reply's blank lines before its status are not part of it.
    std::size_t end;
    while ((end = pending_.find('\n')) != std::string::npos) {
      std::string_view text = std::string_view(pending_).substr(0, end);
      while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
      if (first) {
        if (text.empty()) {
          pending_.erase(0, end + 1);
          continue;
        }
        if (text[0] != '=' && text[0] != '?') {
          Fail(Arg(Tr("Engine", "计算机引擎对“%1”的回答不是 GTP 回答：%2"),
                   {command, ShortText(text)}),
               false);
          return {};
        }
        const std::string whole = std::string(text) + "\n\n";
        reply = ParseReply(whole);
        first = false;
        pending_.erase(0, end + 1);
        // The status line may carry the first analysis itself ("= info move ...").
        if (reply.status == GtpReply::Status::Success && !reply.text.empty() && !line(reply.text) &&
            !stop())
          return {};
        continue;
      }
      if (text.empty()) {  // the empty line that ends the reply
        pending_.erase(0, end + 1);
        return reply;
      }
      const std::string copy(text);
      pending_.erase(0, end + 1);
      if (!stopped && !line(copy) && !stop()) return {};
    }
    const Clock::time_point now = Clock::now();
    if (!stopped && (now >= stopAt || (stopNow && stopNow())) && !stop()) return {};
    Clock::time_point until = stopped ? deadline : std::min(stopAt, deadline);
    if (!stopped && stopNow) until = std::min(until, now + std::chrono::milliseconds(50));
    if (ReadMore(command, until, deadline) < 0) return {};
  }
}

GtpReply GtpProcess::Send(std::string_view command, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  timedOut_ = false;
  if (pid_ <= 0) {
    Fail(Tr("Engine", "计算机引擎没有运行"), false);
    return {};
  }
  std::string line(command);
  line += '\n';
  if (!WriteAll(line)) {
    Fail(EngineEnded(), false);
    return {};
  }
  return ReadReply(command, deadline);
}

std::vector<GtpReply> GtpProcess::SendAll(const std::vector<std::string>& commands,
                                          Clock::time_point deadline) {
  std::vector<GtpReply> replies;
  timedOut_ = false;
  if (pid_ <= 0) {
    Fail(Tr("Engine", "计算机引擎没有运行"), false);
    return replies;
  }
  // One write for them all: a slow engine costs one round trip, not one per stone. The
  // replies are small, so the engine never blocks on its output while we still write.
  std::string lines;
  for (const std::string& c : commands) lines += c + '\n';
  if (!WriteAll(lines)) {
    Fail(EngineEnded(), false);
    return replies;
  }
  for (const std::string& c : commands) {
    replies.push_back(ReadReply(c, deadline));
    if (replies.back().status == GtpReply::Status::Garbage) break;
  }
  return replies;
}

}  // namespace weiqi::stoneai
