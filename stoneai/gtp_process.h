// A GTP engine as a child process, spoken to over its standard input and output.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "stoneai/gtp.h"

namespace weiqi::stoneai {

using Clock = std::chrono::steady_clock;

// Where GTP commands go; the session talks to a real process or, in tests, to a script.
class GtpChannel {
 public:
  virtual ~GtpChannel() = default;
  // Sends one command line (without its line end) and waits for the reply; a reply that does
  // not come within `timeout`, or an engine that is gone, reads as Garbage.
  virtual GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) = 0;
  // Sends the commands and gives their replies in order, all within `deadline`; after a reply
  // that is not a success the rest may be missing. An engine may be sent them all at once.
  virtual std::vector<GtpReply> SendAll(const std::vector<std::string>& commands,
                                        Clock::time_point deadline);
  // Sends a command whose reply goes on until it is ended (kata-analyze, lz-analyze): each
  // line of its text is handed to `line` as it comes; once `line` returns false or `stopAt`
  // passes, a line end (which ends such a command) is sent and the reply read to its end,
  // all within `deadline`; `stopNow` (when given), asked every 50 ms, ends it as `stopAt` does.
  // The reply, its text being the first line's.
  virtual GtpReply Stream(std::string_view command,
                          const std::function<bool(std::string_view)>& line,
                          Clock::time_point stopAt, Clock::time_point deadline,
                          const std::function<bool()>& stopNow = {});
  // Why the last reply read as Garbage, for the user.
  virtual std::string WhyNoReply() const;
  // What the user is told of `command` whose reply is no success: that the engine refused it,
  // with what it said, or why there was no reply.
  std::string WhyFailed(const std::string& command, const GtpReply& reply) const;
  // From another thread: ends the engine, so that a question it is thinking about comes
  // back at once, as from an engine that died.
  virtual void Interrupt() {}
};

class GtpProcess final : public GtpChannel {
 public:
  GtpProcess() = default;
  GtpProcess(const GtpProcess&) = delete;
  GtpProcess& operator=(const GtpProcess&) = delete;
  ~GtpProcess() override;

  // Runs argv[0] with its arguments directly, never through a shell, in a process group of
  // its own, below a guard process of ours: the guard kills everything the engine started
  // (in its group, or in a session of its own) when the engine ends, when Stop or Interrupt
  // says so, and when the program goes, however it goes (the guard's pipe from us closes).
  // argv[0] without a '/' is looked up on PATH. False, with the reason in `error`, when it
  // cannot be started.
  bool Start(const std::vector<std::string>& argv, std::string* error);
  // Kills the engine with everything it started and reaps its guard.
  void Stop();
  // Interrupt (from any thread) kills the engine running now, everything it started with
  // it ("停止"); a call waiting for it then reads it as gone. Interruptions() counts them, so
  // a call can tell it was stopped.
  unsigned Interruptions() const { return interruptions_.load(); }
  bool running() const { return pid_ > 0; }
  const std::vector<std::string>& argv() const { return argv_; }

  GtpReply Send(std::string_view command, std::chrono::milliseconds timeout) override;
  std::vector<GtpReply> SendAll(const std::vector<std::string>& commands,
                                Clock::time_point deadline) override;
  GtpReply Stream(std::string_view command, const std::function<bool(std::string_view)>& line,
                  Clock::time_point stopAt, Clock::time_point deadline,
                  const std::function<bool()>& stopNow = {}) override;
  std::string WhyNoReply() const override { return whyNoReply_; }
  void Interrupt() override;
  // Whether the last reply read as Garbage because time ran out.
  bool timedOut() const { return timedOut_; }
  // Asked while a reply is awaited; true gives the wait up as if its time had run out. Empty
  // for none.
  void SetCancel(std::function<bool()> cancelled) { cancelled_ = std::move(cancelled); }

 private:
  bool WriteAll(std::string_view bytes);
  GtpReply ReadReply(std::string_view command, Clock::time_point deadline);
  // Reads what the engine wrote into pending_, waiting until `until` at most: 1 when bytes
  // came, 0 when `until` passed first, -1 when the engine failed (or time ran out at
  // `deadline`), with Fail said.
  int ReadMore(std::string_view command, Clock::time_point until, Clock::time_point deadline);
  void Fail(std::string why, bool timedOut);
  void DrainErrors();
  std::string EngineEnded();

  std::mutex interruptLock_;
  pid_t interruptible_ = -1;  // the guard while it runs, under interruptLock_
  std::atomic<unsigned> interruptions_ = 0;
  pid_t pid_ = -1;    // the guard's
  int control_ = -1;  // closing it tells the guard to end the engine
  int toEngine_ = -1, fromEngine_ = -1, errors_ = -1;
  std::string pending_;    // bytes read past the last reply
  std::string errorTail_;  // the end of what the engine wrote to its standard error
  std::string whyNoReply_;
  bool timedOut_ = false;
  std::vector<std::string> argv_;
  std::function<bool()> cancelled_;
};

// The program file for argv[0]: itself when it holds a '/', else the first executable of that
// name on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

}  // namespace weiqi::stoneai
