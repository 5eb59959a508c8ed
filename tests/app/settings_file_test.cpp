// The settings file as the window and weiqi-tool meet it at start: a FIFO, a device or a huge
// file gives both the defaults at once, the window says why below the game's state, and
// neither blocks on the file or reads it whole.
#include "platform/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "tests/support/fake_platform.h"

extern char** environ;

namespace weiqi::testing {
namespace {

enum class Kind { Fifo, Device, Huge };

// XDG_CONFIG_HOME at a folder whose weiqi/weiqi.conf is of that kind, put back afterwards.
class OddSettings {
 public:
  explicit OddSettings(Kind kind) {
    QDir(dir_.path()).mkpath(QStringLiteral("weiqi"));
    path_ = QFile::encodeName(dir_.path() + QStringLiteral("/weiqi/weiqi.conf")).toStdString();
    switch (kind) {
      case Kind::Fifo:
        ::mkfifo(path_.c_str(), 0600);
        break;
      case Kind::Device:
        ::symlink("/dev/zero", path_.c_str());
        break;
      case Kind::Huge: {
        // 100 MB that a reader would act on, sparse so that it costs no disk.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        (void)!::write(fd, "[ui]\nlanguage=en\n", 17);
        (void)!::ftruncate(fd, 100 * 1000 * 1000);
        ::close(fd);
        break;
      }
    }
    old_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
  }
  ~OddSettings() { qputenv("XDG_CONFIG_HOME", old_); }
  const std::string& path() const { return path_; }
  QByteArray folder() const { return QFile::encodeName(dir_.path()); }

 private:
  QTemporaryDir dir_;
  std::string path_;
  QByteArray old_;
};

struct Case {
  const char* name;
  Kind kind;
  const char* note;
};
const Case kCases[] = {{"a FIFO", Kind::Fifo, "不是普通文件"},
                       {"a device", Kind::Device, "不是普通文件"},
                       {"a 100 MB file", Kind::Huge, "超过 64 KiB"}};

TEST(OddSettingsFile, GivesTheWindowTheDefaultsAtOnceWithANote) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const OddSettings settings(c.kind);
    auto reading = std::async(std::launch::async, [] {
      QtPlatform platform;
      (void)ProgramLanguage();
      (void)platform.View();
      (void)platform.Komi();
      return platform.WebAddress() + QLatin1Char('|') + platform.SettingsNote();
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ::close(::open(settings.path().c_str(), O_WRONLY | O_NONBLOCK));  // frees a FIFO reader
      FAIL() << "reading the settings blocked";
    }
    const QString read = reading.get();
    EXPECT_TRUE(read.startsWith(QLatin1Char('|'))) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromUtf8(c.note))) << read.toStdString();
    EXPECT_TRUE(read.contains(QString::fromStdString(settings.path()))) << read.toStdString();
  }
}

TEST(OddSettingsFile, TheWindowSaysWhyBelowTheGamesState) {
  FakePlatform platform;
  platform.settingsNote = QStringLiteral("设置文件“/x/weiqi.conf”不是普通文件，已按默认设置");
  Form1 form(platform);
  form.controller().SetDeadStoneAdvisor(nullptr);
  form.resize(1600, 900);
  form.show();
  form.Activate();
  ASSERT_TRUE(form.started());
  EXPECT_TRUE(form.stateText().endsWith(QStringLiteral("\n") + platform.settingsNote))
      << form.stateText().toStdString();
  QLabel* label = form.label(10);
  EXPECT_EQ(label->text(), form.stateText()) << "this note has room";
  // A note longer than the room below the game's state: what fits is shown, cut at "…", and
  // the whole note is the label's tooltip and what a click on it shows.
  platform.settingsNote = platform.settingsNote.repeated(8);
  QTest::mouseClick(form.board(), Qt::LeftButton, Qt::NoModifier,
                    form.board()->CellCentre(CellIndex(4, 4)).toPoint());
  ASSERT_TRUE(form.stateText().endsWith(platform.settingsNote));
  const QFontMetrics metrics(label->font());
  EXPECT_LE(
      metrics.boundingRect(QRect(0, 0, label->width(), 10'000), Qt::TextWordWrap, label->text())
          .height(),
      label->height())
      << label->text().toStdString();
  ASSERT_NE(label->text(), form.stateText());
  EXPECT_TRUE(label->text().endsWith(QStringLiteral("…"))) << label->text().toStdString();
  EXPECT_TRUE(label->text().startsWith(QStringLiteral("轮到：白棋\n")));
  EXPECT_EQ(label->toolTip(), form.stateText());
  QTest::mouseClick(label, Qt::LeftButton);
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_EQ(platform.messages.back().text, form.stateText());
}

pid_t Spawn(const std::vector<std::string>& args, const QByteArray& configHome) {
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + configHome.toStdString(),
                                  "QT_QPA_PLATFORM=offscreen", "HOME=" + configHome.toStdString()};
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (!var.starts_with("XDG_CONFIG_HOME=") && !var.starts_with("QT_QPA_PLATFORM=") &&
        !var.starts_with("HOME="))
      env.push_back(var);
  }
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  return ::posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid
                                                                                               : -1;
}

// Runs `weiqi-tool --help` with the settings of `configHome`: its exit status and its peak
// memory in kB, or nothing when it hung (killed; a FIFO is opened once so it cannot stay).
std::optional<std::pair<int, long>> RunToolHelp(const QByteArray& configHome,
                                                const std::string& settingsPath) {
  const pid_t tool = Spawn({WEIQI_TOOL_PATH, "--help"}, configHome);
  if (tool <= 0) return std::nullopt;
  int status = -1;
  rusage usage{};
  pid_t done = 0;
  for (int i = 0; i < 1000 && done == 0; ++i) {
    done = ::wait4(tool, &status, WNOHANG, &usage);
    if (done == 0) ::usleep(10'000);
  }
  if (done == 0) {
    ::close(::open(settingsPath.c_str(), O_WRONLY | O_NONBLOCK));
    ::kill(tool, SIGKILL);
    ::waitpid(tool, nullptr, 0);
    return std::nullopt;
  }
  return std::pair{status, usage.ru_maxrss};
}

TEST(OddSettingsFile, WeiqiToolStartsAndNeverReadsItWhole) {
  // The tool's own peak without a settings file: a sanitizer build needs far more than a plain
  // one, so the bound is the same tool's and the file's size, not a fixed figure.
  QTemporaryDir none;
  const auto plain = RunToolHelp(QFile::encodeName(none.path()), "");
  ASSERT_TRUE(plain.has_value()) << "weiqi-tool hung without a settings file";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const OddSettings settings(c.kind);
    const auto run = RunToolHelp(settings.folder(), settings.path());
    ASSERT_TRUE(run.has_value()) << "weiqi-tool hung";
    const auto [status, maxKb] = *run;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The file alone is 100 MB: reading it whole would cost at least that much more.
    EXPECT_LT(maxKb, plain->second + 40 * 1024) << "kB, against " << plain->second << " without";
  }
}

TEST(OddSettingsFile, TheWindowNeverOpensAFifoAsItsSettings) {
  const OddSettings settings(Kind::Fifo);
  const pid_t window = Spawn({WEIQI_WINDOW_PATH}, settings.folder());
  ASSERT_GT(window, 0);
  // A reader that opened the FIFO lets a writer open it without blocking; with none, ENXIO.
  bool opened = false;
  for (int i = 0; i < 100 && !opened; ++i) {
    const int fd = ::open(settings.path().c_str(), O_WRONLY | O_NONBLOCK);
    opened = fd >= 0;
    if (opened) ::close(fd);
    ::usleep(20'000);
  }
  EXPECT_FALSE(opened);
  EXPECT_EQ(::waitpid(window, nullptr, WNOHANG), 0) << "the window ended";
  ::kill(window, SIGKILL);
  ::waitpid(window, nullptr, 0);
}

}  // namespace
}  // namespace weiqi::testing
