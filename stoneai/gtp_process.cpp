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
constexpr int kSlots = 8;
std::atomic<pid_t> liveEngines[kSlots];

void KillLiveEngines() {
  for (auto& slot : liveEngines)
    if (const pid_t pid = slot.load(); pid > 0) ::kill(pid, SIGKILL);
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

}  // namespace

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
  const std::string program = FindProgram(argv[0]);
  if (program.empty()) return fail(argv[0] + ": not found");

  // Socket pairs rather than pipes: writing to an engine that died then fails with EPIPE
  // (MSG_NOSIGNAL) instead of raising SIGPIPE in the whole program.
  int in[2], out[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0)
    return fail(std::strerror(errno));
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) != 0) {
    const int e = errno;
    ::close(in[0]);
    ::close(in[1]);
    return fail(std::strerror(e));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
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
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[1]);
  ::close(out[1]);
  if (rc != 0) {
    ::close(in[0]);
    ::close(out[0]);
    return fail(program + ": " + std::strerror(rc));
  }
  pid_ = pid;
  RememberEngine(pid);
  toEngine_ = in[0];
  fromEngine_ = out[0];
  pending_.clear();
  argv_ = argv;
  return true;
}

void GtpProcess::Stop() {
  CloseFd(toEngine_);
  CloseFd(fromEngine_);
  if (pid_ > 0) {
    ForgetEngine(pid_);
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
  pending_.clear();
  argv_.clear();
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

GtpReply GtpProcess::Send(std::string_view command, std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return {};
  std::string line(command);
  line += '\n';
  if (!WriteAll(line)) return {};
  const auto deadline = std::chrono::steady_clock::now() + timeout;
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
      pending_.erase(0, end);
      return reply;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return {};
    pollfd p{fromEngine_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1 << 30)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return {};
    char buffer[4096];
    const ssize_t n = ::recv(fromEngine_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {};  // the engine closed its output: it is gone
    pending_.append(buffer, static_cast<std::size_t>(n));
    if (pending_.size() > (1u << 20)) return {};  // no GTP reply is that long
  }
}

}  // namespace weiqi::stoneai
