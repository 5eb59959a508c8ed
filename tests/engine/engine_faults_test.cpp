// The library's GTP engines with bad luck: wrappers that do not exec, slow or silent engines,
// settings that are no file, and failures the user must be told about.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "stoneai/position.h"
#include "stoneai/session.h"
#include "stoneai/settings.h"
#include "tests/engine/config_dir.h"
#include "tests/support/board_diagram.h"
#include "tests/support/processes.h"

extern char** environ;

namespace weiqi::stoneai {
namespace {

using std::chrono::milliseconds;

using testing::Alive;
using testing::PidsIn;

// SIGKILL is sent to the group before the call returns, but it takes a moment to land, the
// longer the busier the machine.
void ExpectAllGone(const std::vector<pid_t>& pids) {
  for (const pid_t pid : pids) {
    for (int i = 0; i < 300 && Alive(pid); ++i) ::usleep(10'000);
    EXPECT_FALSE(Alive(pid)) << "process " << pid;
    ::kill(pid, SIGKILL);  // whatever the outcome
  }
}

// A shell script that runs the fake engine as its child, without exec, the way wrappers do.
std::string Wrapper(const QTemporaryDir& dir, const std::string& pids) {
  const std::string path = (dir.path() + QStringLiteral("/engine.sh")).toStdString();
  std::ofstream(path) << "#!/bin/sh\necho $$ >> '" << pids << "'\n'" << WEIQI_FAKE_GTP
                      << "' hang-pid '" << pids << "'\necho finished\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

// A wrapper whose engine has a helper in a session of its own, as a daemon would: neither
// its process group nor the wrapper's death reaches the helper. Each adds a line.
std::string SessionWrapper(const QTemporaryDir& dir, const std::string& pids) {
  const std::string path = (dir.path() + QStringLiteral("/session.sh")).toStdString();
  std::ofstream(path) << "#!/bin/sh\necho $$ >> '" << pids << "'\nsetsid '" << WEIQI_FAKE_GTP
                      << "' hang-pid '" << pids << "' </dev/null >/dev/null 2>&1 &\nexec '"
                      << WEIQI_FAKE_GTP << "' hang-pid '" << pids << "'\n";
  ::chmod(path.c_str(), 0755);
  return path;
}

struct WrapperCase {
  const char* name;
  std::string (*make)(const QTemporaryDir&, const std::string&);
  std::size_t linesPerRun;
};
const WrapperCase kWrappers[] = {
    {"a wrapper that does not exec", Wrapper, 2},
    {"a helper in a session of its own", SessionWrapper, 3},
};

TEST(EngineProcesses, AnEngineGivenUpLeavesNothingAliveAfterTheCall) {
  for (const WrapperCase& w : kWrappers) {
    SCOPED_TRACE(w.name);
    QTemporaryDir dir;
    const std::string pids = (dir.path() + QStringLiteral("/pids")).toStdString();
    testing::ConfigDir config("[engine]\ntimeout=0.3\ncommand=" + w.make(dir, pids) + "\n");
    StoneAi ai;
    const GameState g = FreshState();
    EXPECT_EQ(ai.Move(g.Board.data(), true), EngineAnswer{});
    ExpectAllGone(PidsIn(pids));
  }
}

// Runs engine_leaver with an engine thinking; `end` ends it (or nothing: it leaves by itself).
std::vector<pid_t> LeaveWhileTheEngineThinks(const WrapperCase& w, int signal) {
  QTemporaryDir dir;
  const std::string pids = (dir.path() + QStringLiteral("/pids")).toStdString();
  testing::ConfigDir config("[engine]\ntimeout=30\ncommand=" + w.make(dir, pids) + "\n");
  std::string lines = std::to_string(w.linesPerRun);
  std::string mode = signal == 0 ? "exit" : "wait";
  char* argv[] = {const_cast<char*>(WEIQI_ENGINE_LEAVER), const_cast<char*>(pids.c_str()),
                  lines.data(), mode.data(), nullptr};
  pid_t leaver = 0;
  if (::posix_spawn(&leaver, WEIQI_ENGINE_LEAVER, nullptr, nullptr, argv, environ) != 0) {
    ADD_FAILURE() << "engine_leaver did not start";
    return {};
  }
  for (int i = 0; i < 500 && PidsIn(pids).size() < w.linesPerRun; ++i) ::usleep(10'000);
  EXPECT_EQ(PidsIn(pids).size(), w.linesPerRun);
  if (signal != 0) ::kill(leaver, signal);
  int status = 0;
  EXPECT_EQ(::waitpid(leaver, &status, 0), leaver);
  if (signal == 0)
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  else
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
  return PidsIn(pids);
}

TEST(EngineProcesses, NothingTheLibraryStartedOutlivesTheProgramHoweverItEnds) {
  for (const WrapperCase& w : kWrappers)
    for (const int signal : {0, SIGTERM, SIGKILL}) {
      SCOPED_TRACE(std::string(w.name) + ", signal " + std::to_string(signal));
      ExpectAllGone(LeaveWhileTheEngineThinks(w, signal));
    }
}

GameState Stones(int count) {
  GameState g = FreshState();
  // Alternate colours down the columns, every other point: no chain ever lacks a liberty.
  for (int i = 0, n = 0; n < count; ++i) {
    const int col = 1 + (i * 2) % 19, row = 1 + (i * 2) / 19;
    g.Board(col, row) = n % 2 ? kWhite : kBlack;
    ++n;
  }
  return g;
}

// The call as the window makes it, timed.
struct Timed {
  EngineAnswer answer;
  milliseconds took;
  std::string reason;
};

Timed Call(const std::string& conf, const GameState& g) {
  testing::ConfigDir config(conf);
  StoneAi ai;
  const auto start = std::chrono::steady_clock::now();
  Timed t;
  t.answer = ai.Move(g.Board.data(), true);
  t.took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
  t.reason = ai.reason();
  return t;
}

TEST(EngineDeadline, ASlowEngineSetsUpAPositionInOneRoundTripNotOnePerStone) {
  // 0.2 s a round trip: 60 stones one by one would take 12 s.
  const Timed t = Call(
      "[engine]\ntimeout=1.5\ncommand=" + std::string(WEIQI_FAKE_GTP) + " slow 0.2\n", Stones(60));
  EXPECT_EQ(t.answer, (EngineAnswer{EngineAnswer::Kind::Move, {4, 16}})) << t.reason;
  EXPECT_LT(t.took, milliseconds(1500));
}

TEST(EngineDeadline, TheLimitBoundsTheWholeCallAndItsRestart) {
  // Each round trip fits the limit, the call does not: it ends by twice the limit.
  const Timed t = Call(
      "[engine]\ntimeout=0.5\ncommand=" + std::string(WEIQI_FAKE_GTP) + " slow 0.4\n", Stones(10));
  EXPECT_EQ(t.answer, EngineAnswer{});
  EXPECT_LT(t.took, milliseconds(1000 + 300));  // twice the limit, and stopping the engine
  EXPECT_NE(t.reason.find("限时 0.5 秒"), std::string::npos) << t.reason;
}

TEST(EngineFailures, TheReasonSaysWhatWentWrong) {
  const std::string fake = WEIQI_FAKE_GTP;
  const struct {
    const char* conf;
    std::vector<std::string> says;
  } cases[] = {
      {"command=/nonexistent/gnugo --mode gtp", {"找不到计算机引擎“/nonexistent/gnugo”"}},
      {"command='unclosed", {"command 有不成对的引号"}},
      {"timeout=0.3\ncommand=FAKE die", {"退出了，退出状态 3", "fake_gtp: out of patterns"}},
      {"timeout=0.3\ncommand=FAKE hang", {"没有在限定时间内回答“genmove b”", "限时 0.3 秒"}},
      {"timeout=0.3\ncommand=FAKE garbage", {"不是 GTP 回答", "I think D4"}},
      {"timeout=0.3\ncommand=FAKE refuse", {"拒绝了“genmove b”：not today"}},
      {"command=NOEXEC", {"不是可执行文件"}},
  };
  QTemporaryDir dir;
  const std::string noexec = (dir.path() + QStringLiteral("/engine")).toStdString();
  std::ofstream(noexec) << "#!/bin/sh\n";
  ::chmod(noexec.c_str(), 0644);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conf);
    std::string conf = c.conf;
    if (const std::size_t at = conf.find("FAKE"); at != std::string::npos)
      conf.replace(at, 4, fake);
    if (const std::size_t at = conf.find("NOEXEC"); at != std::string::npos)
      conf.replace(at, 6, noexec);
    const Timed t = Call("[engine]\n" + conf + "\n", FreshState());
    EXPECT_EQ(t.answer, EngineAnswer{});
    for (const std::string& part : c.says)
      EXPECT_NE(t.reason.find(part), std::string::npos) << t.reason;
  }
}

TEST(EngineFailures, AHugeReplyIsCutInTheReasonOnACharacterBoundary) {
  const Timed t =
      Call("[engine]\ntimeout=5\ncommand=" + std::string(WEIQI_FAKE_GTP) + " long\n", FreshState());
  EXPECT_EQ(t.answer, EngineAnswer{});
  EXPECT_NE(t.reason.find("不是着法"), std::string::npos) << t.reason.substr(0, 300);
  EXPECT_NE(t.reason.find("棋棋…”"), std::string::npos);
  EXPECT_LT(t.reason.size(), 1000u);
}

TEST(EngineFailures, ReplyTextsAreCutToTwoHundredCharactersNeverInsideOne) {
  std::string chinese;
  for (int i = 0; i < 201; ++i) chinese += "棋";
  const struct {
    std::string text, shown;
  } cases[] = {
      {"short", "short"},
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(201, 'a'), std::string(200, 'a') + "…"},
      {chinese, chinese.substr(0, 600) + "…"},
      {"a" + chinese, "a" + chinese.substr(0, 597) + "…"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortText(c.text), c.shown) << c.text.size();
}

// Reads the settings on another thread; a read that blocks fails the test and is released by
// opening the FIFO's other end.
EngineSettings ReadWithin(SettingsFile& file, std::string* note, const QString& fifo = {}) {
  auto reading = std::async(std::launch::async, [&] { return file.Read(note); });
  if (reading.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
    ADD_FAILURE() << "reading the settings blocked";
    if (!fifo.isEmpty())
      ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
  }
  return reading.get();
}

TEST(EngineSettingsFile, ADeviceAFifoOrAHugeFileGivesTheDefaultsAtOnceWithANote) {
  testing::ConfigDir config("[engine]\ntimeout=5\n");
  const QString conf = config.path() + QStringLiteral("/weiqi/weiqi.conf");
  const std::string path = QFile::encodeName(conf).toStdString();
  SettingsFile file;
  std::string note;
  EXPECT_EQ(ReadWithin(file, &note).timeout, milliseconds(5000));
  EXPECT_EQ(note, "");

  ::unlink(path.c_str());
  ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
  EXPECT_EQ(ReadWithin(file, &note), EngineSettings{});
  EXPECT_NE(note.find("不是普通文件"), std::string::npos) << note;

  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadWithin(file, &note, conf), EngineSettings{});
  EXPECT_NE(note.find("不是普通文件"), std::string::npos) << note;

  ::unlink(path.c_str());
  std::ofstream(path) << "[engine]\ntimeout=7\n" << std::string(kMaxSettingsBytes, ';') << "\n";
  EXPECT_EQ(ReadWithin(file, &note), EngineSettings{});
  EXPECT_NE(note.find("64 KiB"), std::string::npos) << note;

  // A changed file is read again.
  std::ofstream(path, std::ios::trunc) << "[engine]\ntimeout=9\n";
  EXPECT_EQ(ReadWithin(file, &note).timeout, milliseconds(9000));
  EXPECT_EQ(note, "");
}

}  // namespace
}  // namespace weiqi::stoneai
