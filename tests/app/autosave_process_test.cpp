// The real program killed with SIGKILL in the middle of a game: the next start asks, restores
// the board it had, and a normal exit then leaves nothing behind. The window is pressed through
// its scripted input, as a user presses it; HOME and the XDG folders are the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "record/autosave.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"

extern char** environ;

namespace weiqi::testing {
namespace {

class Program {
 public:
  Program(const QString& home, const std::vector<std::string>& args, const std::string& input) {
    const std::string h = QFile::encodeName(home).toStdString();
    std::vector<std::string> env = {"HOME=" + h, "XDG_CONFIG_HOME=" + h + "/config",
                                    "XDG_STATE_HOME=" + h + "/state", "QT_QPA_PLATFORM=offscreen",
                                    "WEIQI_SCRIPTED_INPUT=" + input};
    for (char** e = environ; *e; ++e) {
      const std::string var = *e;
      if (!var.starts_with("HOME=") && !var.starts_with("XDG_CONFIG_HOME=") &&
          !var.starts_with("XDG_STATE_HOME=") && !var.starts_with("QT_QPA_PLATFORM=") &&
          !var.starts_with("WEIQI_SCRIPTED_INPUT="))
        env.push_back(var);
    }
    std::vector<std::string> all = {WEIQI_WINDOW_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Program() { Kill(); }
  bool running() const { return pid_ > 0; }
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // The exit status once it has ended by itself within `seconds`; nothing while it runs.
  std::optional<int> Wait(int seconds) {
    for (int i = 0; i < seconds * 20; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// The autosaves in the folder by name, each as its lines up to the record ("key value"), the
// journal applied.
std::map<std::string, std::map<std::string, std::string>> Autosaves(const QString& folder) {
  std::map<std::string, std::map<std::string, std::string>> out;
  for (const QString& name : QDir(folder).entryList({QStringLiteral("*.autosave")}, QDir::Files)) {
    const auto parsed =
        ParseSavedGame(ReadFileBytes((folder + QLatin1Char('/') + name).toStdString()));
    if (!parsed) continue;
    const std::string bytes = FormatSavedGame(*parsed);
    auto& lines = out[name.toStdString()];
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = bytes.substr(at, end - at);
      const std::size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      lines[line.substr(0, space)] = line.substr(space + 1);
      if (line.starts_with("sgf ")) break;
    }
  }
  return out;
}

// Waits up to 20 s for the folder's autosaves to be as `done` wants them.
template <class F>
bool WaitFor(const QString& folder, F done) {
  for (int i = 0; i < 400; ++i) {
    if (done(Autosaves(folder))) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(AutosaveProcess, AGameKilledWithSigkillIsRestoredAtTheNextStart) {
  QTemporaryDir home;
  const QString folder = home.path() + QStringLiteral("/state/weiqi");
  const std::string record = GamePath("105471687.sgf").string();
  std::map<std::string, std::string> killed;
  std::string killedName;
  {
    // Five steps into the record, then a move of its own off it.
    Program first(home.path(), {record}, "Command7 Command7 Command7 Command7 Command7 K10");
    ASSERT_TRUE(first.running());
    ASSERT_TRUE(WaitFor(folder, [&](const auto& saves) {
      if (saves.size() != 1) return false;
      killedName = saves.begin()->first;
      killed = saves.begin()->second;
      return killed["moves"].ends_with(" 10,10");
    })) << "no autosave of the sixth move";
    first.Kill();
  }
  EXPECT_EQ(killed["position"], "6") << "the move became a variation the review follows";
  EXPECT_EQ(killed["record"], "1");

  {
    Program second(home.path(), {}, "yes");
    ASSERT_TRUE(second.running());
    // The restored game is this window's own now, and says what the killed one showed.
    std::map<std::string, std::string> restored;
    ASSERT_TRUE(WaitFor(folder, [&](const auto& saves) {
      if (saves.size() != 1 || saves.begin()->first == killedName) return false;
      restored = saves.begin()->second;
      return true;
    })) << "the game was not restored";
    for (const char* key : {"board", "moves", "turn", "captures", "position", "branch", "path"})
      EXPECT_EQ(restored[key], killed[key]) << key;
    second.Kill();
  }

  // No: the game goes, and a normal exit leaves the folder empty.
  Program third(home.path(), {}, "no close");
  ASSERT_TRUE(third.running());
  const std::optional<int> status = third.Wait(20);
  ASSERT_TRUE(status.has_value()) << "the window did not close";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace weiqi::testing
