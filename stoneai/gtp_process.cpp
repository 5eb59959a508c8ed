#include "stoneai/gtp_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace weiqi::stoneai {
namespace {

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The engines running now, so that they go when the program goes, also when it leaves with
// quick_exit while one is still thinking (it would otherwise think on for seconds). The
// handlers only send signals: the call that owns an engine may still be running.
constexpr int kSlots = 256;  // a review runs one engine per core
std::atomic<pid_t> liveEngines[kSlots];
// Set once the program leaves: a call still running must not start an engine after that.
std::atomic<bool> leaving = false;

void KillLiveEngines() {
  leaving = true;
  // Each engine leads its own process group: a wrapper's children go with it.
  for (auto& slot : liveEngines)
    if (const pid_t pid = slot.load(); pid > 0) ::kill(-pid, SIGKILL);
}

void RememberEngine(pid_t pid) {
  static const bool registered = [] {
    std::atexit(KillLiveEngines);
    std::at_quick_exit(KillLiveEngines);
    return true;
  }();
  (void)registered;
  for (auto& slot : liveEngines) {
    pid_t none = 0;
    if (slot.compare_exchange_strong(none, pid)) return;
  }
}

void ForgetEngine(pid_t pid) {
  for (auto& slot : liveEngines) {
    pid_t expected = pid;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

// The last line of text in `tail` that is not blank, shortened for a message.
std::string LastLine(std::string_view tail) {
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r' || tail.back() == ' '))
    tail.remove_suffix(1);
  const std::size_t start = tail.find_last_of("\r\n");
  std::string_view line = start == std::string_view::npos ? tail : tail.substr(start + 1);
  if (line.size() > 200) line = line.substr(0, 200);
  return std::string(line);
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
  if (argv.empty()) return fail("empty command");
  if (leaving) return fail("程序正在退出");
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return fail("找不到计算机引擎“" + argv[0] + "”");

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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The engine starts with default signal handling whatever the program has set.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // A group of its own, so that stopping it also stops whatever a wrapper script started.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[1]);
  ::close(out[1]);
  ::close(err[1]);
  if (rc != 0) {
    ::close(in[0]);
    ::close(out[0]);
    ::close(err[0]);
    return fail("无法启动计算机引擎“" + program + "”：" + std::strerror(rc));
  }
  {
    std::lock_guard guard(pidLock_);
    pid_ = pid;
  }
  RememberEngine(pid);
  // Started while the program began to leave: the killing may have missed it.
  if (leaving) ::kill(-pid, SIGKILL);
  toEngine_ = in[0];
  fromEngine_ = out[0];
  errors_ = err[0];
  pending_.clear();
  errorTail_.clear();
  argv_ = argv;
  return true;
}

void GtpProcess::Stop() {
  CloseFd(toEngine_);
  CloseFd(fromEngine_);
  CloseFd(errors_);
  std::lock_guard guard(pidLock_);
  if (pid_ > 0) {
    ForgetEngine(pid_);
    // The leader is not reaped before this, so its group id cannot have been reused.
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  pending_.clear();
  argv_.clear();
}

void GtpProcess::Interrupt() {
  std::lock_guard guard(pidLock_);
  if (pid_ > 0) ::kill(-pid_, SIGKILL);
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
  std::string text = "计算机引擎意外结束";
  if (info.si_pid != 0 && info.si_code == CLD_EXITED)
    text = "计算机引擎退出了，退出状态 " + std::to_string(info.si_status);
  else if (info.si_pid != 0)
    text = "计算机引擎被信号 " + std::to_string(info.si_status) + " 终止";
  if (const std::string last = LastLine(errorTail_); !last.empty()) text += "：" + last;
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
        Fail("计算机引擎对“" + std::string(command) + "”的回答不是 GTP 回答：" +
                 LastLine(std::string_view(pending_).substr(0, end)),
             false);
      pending_.erase(0, end);
      return reply;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || (cancelled_ && cancelled_())) {
      Fail("计算机引擎没有在限定时间内回答“" + std::string(command) + "”", true);
      return {};
    }
    // With a way to give up, the wait looks at it now and then.
    const long long slice = cancelled_ ? 50 : 1 << 30;
    pollfd p[2] = {{fromEngine_, POLLIN, 0}, {errors_, POLLIN, 0}};
    const int ready =
        ::poll(p, errors_ >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left.count(), slice)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) {
      Fail(std::strerror(errno), false);
      return {};
    }
    if (ready == 0) continue;  // the deadline check above ends it
    if (errors_ >= 0 && p[1].revents != 0) {
      const std::size_t before = errorTail_.size();
      DrainErrors();
      // Its standard error closed while its output did not: stop listening to it.
      if (errorTail_.size() == before && (p[1].revents & (POLLHUP | POLLERR)))
        CloseFd(errors_);
    }
    if (p[0].revents == 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(fromEngine_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {  // the engine closed its output: it is gone
      Fail(EngineEnded(), false);
      return {};
    }
    pending_.append(buffer, static_cast<std::size_t>(n));
    if (pending_.size() > (1u << 20)) {  // no GTP reply is that long
      Fail("计算机引擎的回答太长", false);
      return {};
    }
  }
}

GtpReply GtpProcess::Send(std::string_view command, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  timedOut_ = false;
  if (pid_ <= 0) {
    Fail("计算机引擎没有运行", false);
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
    Fail("计算机引擎没有运行", false);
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
