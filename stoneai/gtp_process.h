// A GTP engine as a child process, spoken to over its standard input and output.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "stoneai/gtp.h"

namespace weiqi::stoneai {

// Where GTP commands go; the session talks to a real process or, in tests, to a script.
class GtpChannel {
 public:
  virtual ~GtpChannel() = default;
  // Sends one command line (without its line end) and waits for the reply; a reply that does
  // not come within `timeout`, or an engine that is gone, reads as Garbage.
  virtual GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) = 0;
};

class GtpProcess final : public GtpChannel {
 public:
  GtpProcess() = default;
  GtpProcess(const GtpProcess&) = delete;
  GtpProcess& operator=(const GtpProcess&) = delete;
  ~GtpProcess() override;

  // Runs argv[0] with its arguments directly, never through a shell. argv[0] without a '/' is
  // looked up on PATH. False, with the reason in `error`, when it cannot be started.
  bool Start(const std::vector<std::string>& argv, std::string* error);
  // Kills the engine and reaps it.
  void Stop();
  bool running() const { return pid_ > 0; }
  const std::vector<std::string>& argv() const { return argv_; }

  GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) override;

 private:
  bool WriteAll(std::string_view bytes);

  pid_t pid_ = -1;
  int toEngine_ = -1, fromEngine_ = -1;
  std::string pending_;  // bytes read past the last reply
  std::vector<std::string> argv_;
};

// The program file for argv[0]: itself when it holds a '/', else the first executable of that
// name on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

}  // namespace weiqi::stoneai
