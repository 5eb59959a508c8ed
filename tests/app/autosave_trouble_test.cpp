// The autosave when things go wrong: a full, read-only or another user's state folder is said
// below the game's state and tried again at each change, and a crash then restores the older
// game with a warning; the games of several dead windows are all offered; the clock comes back
// with the time used up to the crash, and the computer thinks again if it was its turn.
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <fstream>

#include "app/record_panel.h"
#include "app/tree_view.h"
#include "engine/engine_loop.h"
#include "record/autosave.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

using testing::FormTest;

class AutosaveTroubleTest : public FormTest {
 protected:
  void SetUp() override {}
  void TearDown() override {
    form.reset();
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
  }
  // The state folder on a disk of its own, `kib` large: a test's own small tmpfs, mounted and
  // unmounted by it (root only).
  bool MountDisk(int kib, bool readOnly = false) {
    if (::geteuid() != 0) return false;
    disk_ = QFile::encodeName(dir.path() + QStringLiteral("/disk")).toStdString();
    QDir().mkpath(QString::fromStdString(disk_));
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0700";
    mounted_ = ::mount("tmpfs", disk_.c_str(), "tmpfs",
                       MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0), options.c_str()) == 0;
    return mounted_;
  }
  bool MakeWritable() {
    return ::mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr) ==
           0;
  }
  // Fills the disk up to its last byte.
  void Fill() {
    std::ofstream filler(disk_ + "/filler", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush())
      ;
  }
  void Unfill() { std::remove((disk_ + "/filler").c_str()); }
  void StartAgain(Answer answer) {
    platform.messages.clear();
    platform.messageAnswers = {answer};
    Start(QSize(1920, 1080));
  }
  const testing::FakePlatform::Message* Question() const {
    for (const auto& m : platform.messages)
      if (m.text.startsWith(QStringLiteral("上次的对局没有保存，要恢复吗？"))) return &m;
    return nullptr;
  }
  // Steps on through the loaded record until the autosave fails, at most `steps` times.
  std::string StepUntilTheAutosaveFails(int steps) {
    for (int i = 0; i < steps; ++i) {
      Click(Button::Command7);
      if (std::string problem = form->controller().FlushAutosave(); !problem.empty())
        return problem;
    }
    return {};
  }
  QStringList Autosaves() const {
    return QDir(platform.autosaveFolder).entryList({QStringLiteral("*.autosave")}, QDir::Files);
  }

  QTemporaryDir dir;
  std::string disk_;
  bool mounted_ = false;
};

TEST_F(AutosaveTroubleTest, AFullDiskIsSaidTriedAgainAndTheRestoreWarnsOfTheOlderGame) {
  if (!MountDisk(256)) GTEST_SKIP() << "needs root to mount a small disk of its own";
  platform.autosaveFolder = QString::fromStdString(disk_) + QStringLiteral("/weiqi");
  Start(QSize(1920, 1080));
  platform.openAnswers.push_back(
      QString::fromStdString(testing::GamePath("105471687.sgf").string()));
  Click(Button::Command3);
  Click(Button::Command7);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  EXPECT_EQ(Text(10).find("自动保存失败"), std::string::npos) << Text(10);

  Fill();
  const std::string problem = StepUntilTheAutosaveFails(150);
  ASSERT_NE(problem, "") << "the disk never filled";
  EXPECT_NE(problem.find("磁盘空间不足"), std::string::npos) << problem;
  QTest::qWait(50);  // the writer's word comes through the event loop
  EXPECT_NE(Text(10).find("自动保存失败"), std::string::npos) << Text(10);
  EXPECT_NE(Text(10).find(platform.autosaveFolder.toStdString()), std::string::npos) << Text(10);
  EXPECT_NE(Text(10).find("磁盘空间不足"), std::string::npos) << Text(10);
  // A normal save of the record elsewhere is not held up by it.
  const QString saved = dir.path() + QStringLiteral("/kept.sgf");
  platform.saveAnswers.push_back(saved);
  Click(Button::Command6);
  EXPECT_TRUE(QFileInfo::exists(saved));

  // Room again: the next change is saved, whole, and the note goes.
  Unfill();
  Click(Button::Command7);
  EXPECT_EQ(form->controller().FlushAutosave(), "");
  QTest::qWait(50);
  EXPECT_EQ(Text(10).find("自动保存失败"), std::string::npos) << Text(10);
  const int savedAt = form->state().RecordPosition;

  // Full again, and the window dies three steps later than its autosave.
  Fill();
  ASSERT_NE(StepUntilTheAutosaveFails(150), "");
  const int lastSaved = form->state().RecordPosition - 1;
  ASSERT_GT(lastSaved, savedAt);
  Click(Button::Command7);
  Click(Button::Command7);
  ASSERT_NE(form->controller().FlushAutosave(), "");
  form.reset();
  Unfill();
  StartAgain(Answer::Yes);
  const auto* question = Question();
  ASSERT_NE(question, nullptr);
  EXPECT_NE(question->text.indexOf(QStringLiteral("之后的改动没能保存")), -1)
      << question->text.toStdString();
  EXPECT_EQ(form->state().RecordPosition, lastSaved);
}

TEST_F(AutosaveTroubleTest, AReadOnlyFolderIsSaidAndTheNoteGoesOnceItSavesAgain) {
  if (!MountDisk(1024, true)) GTEST_SKIP() << "needs root to mount a small disk of its own";
  platform.autosaveFolder = QString::fromStdString(disk_) + QStringLiteral("/weiqi");
  Start(QSize(1920, 1080));
  Press(4, 4);
  const std::string problem = form->controller().FlushAutosave();
  EXPECT_NE(problem.find("只读"), std::string::npos) << problem;
  QTest::qWait(50);
  EXPECT_NE(Text(10).find("自动保存失败"), std::string::npos) << Text(10);
  EXPECT_NE(Text(10).find("只读"), std::string::npos) << Text(10);
  Press(16, 16);  // tried again, still read-only
  EXPECT_NE(form->controller().FlushAutosave(), "");
  ASSERT_TRUE(MakeWritable());
  Press(4, 16);
  EXPECT_EQ(form->controller().FlushAutosave(), "");
  QTest::qWait(50);
  EXPECT_EQ(Text(10).find("自动保存失败"), std::string::npos) << Text(10);
  // What is on disk is the game as it stands.
  const auto parsed = ParseSavedGame(testing::ReadFileBytes(form->controller().AutosavePath()));
  ASSERT_TRUE(parsed) << parsed.error();
  EXPECT_EQ(parsed->moves.size(), 3u);
}

TEST_F(AutosaveTroubleTest, AnotherUsersFolderIsSaidAndNotWrittenTo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  platform.autosaveFolder = dir.path() + QStringLiteral("/state/weiqi");
  QDir().mkpath(platform.autosaveFolder);
  ASSERT_EQ(::chown(QFile::encodeName(platform.autosaveFolder).constData(), 65534, 65534), 0);
  Start(QSize(1920, 1080));
  Press(4, 4);
  form->controller().FlushAutosave();
  EXPECT_NE(Text(10).find("不属于你"), std::string::npos) << Text(10);
  EXPECT_TRUE(QDir(platform.autosaveFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(AutosaveTroubleTest, TheGamesOfTwoDeadWindowsAreBothOfferedTheNewestFirst) {
  // Two windows at once, one move and two, both killed.
  const auto twoDeadWindows = [&](const QString& folder) {
    platform.autosaveFolder = folder;
    Start(QSize(1920, 1080));
    Press(4, 4);
    ASSERT_EQ(form->controller().FlushAutosave(), "");
    {
      testing::FakePlatform second;
      second.autosaveFolder = platform.autosaveFolder;
      Form1 other(second);
      other.controller().SetDeadStoneAdvisor(nullptr);
      other.show();
      other.Activate();
      for (const auto& [col, row] : {std::pair{16, 16}, {4, 16}})
        QTest::mouseClick(other.board(), Qt::LeftButton, Qt::NoModifier,
                          other.board()->CellCentre(CellIndex(col, row)).toPoint());
      ASSERT_EQ(other.controller().FlushAutosave(), "");
    }
    form.reset();
    ASSERT_EQ(Autosaves().size(), 2);
  };
  twoDeadWindows(dir.path() + QStringLiteral("/one"));
  // The older one chosen: it comes back, and the other stays for a later start.
  platform.autosaveChoices = {1};
  StartAgain(Answer::Yes);
  ASSERT_EQ(platform.autosaveLists.size(), 1u);
  const QStringList list = platform.autosaveLists[0];
  ASSERT_EQ(list.size(), 2);
  EXPECT_NE(list[0].indexOf(QStringLiteral("2 手")), -1) << list[0].toStdString();
  EXPECT_NE(list[1].indexOf(QStringLiteral("1 手")), -1) << list[1].toStdString();
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_EQ(form->state().Board(4, 4), kBlack);
  form->close();
  form.reset();
  ASSERT_EQ(Autosaves().size(), 1);
  StartAgain(Answer::Yes);
  EXPECT_NE(Question(), nullptr);
  EXPECT_EQ(form->state().MoveNumber, 2);
  form->close();
  form.reset();
  EXPECT_TRUE(Autosaves().isEmpty());

  // Removed together.
  twoDeadWindows(dir.path() + QStringLiteral("/two"));
  platform.autosaveChoices = {kRemoveAutosaves};
  StartAgain(Answer::Yes);
  EXPECT_EQ(platform.autosaveLists.size(), 2u);
  EXPECT_EQ(form->state().MoveNumber, 0);
  EXPECT_TRUE(Autosaves().isEmpty());
}

TEST_F(AutosaveTroubleTest, AWindowThatNeverSavedItsGameIsSaidAtTheNextStartAndItsLockGoes) {
  platform.autosaveFolder = dir.path() + QStringLiteral("/state");
  Start(QSize(1920, 1080));
  const auto locks = [&] {
    return QDir(platform.autosaveFolder).entryList({QStringLiteral("*.lock")}, QDir::Files);
  };
  ASSERT_EQ(locks().size(), 1);
  // Its file cannot be made: a folder stands where it goes.
  const QString file = platform.autosaveFolder + QLatin1Char('/') + locks()[0].chopped(5) +
                       QStringLiteral(".autosave");
  ASSERT_TRUE(QDir().mkpath(file));
  Press(4, 4);
  ASSERT_NE(form->controller().FlushAutosave(), "") << "the write fails";
  form.reset();                                 // killed
  ASSERT_TRUE(QDir(file).removeRecursively());  // nothing of its game was ever on disk
  StartAgain(Answer::Yes);
  EXPECT_EQ(Question(), nullptr) << "nothing to offer";
  EXPECT_NE(Text(10).find("上次有 1 个窗口的对局一次也没能自动保存，无法恢复（最后改动在 "),
            std::string::npos)
      << Text(10);
  EXPECT_EQ(locks().size(), 1) << "the dead window's lock went; this window's stays";

  // A window killed when its game held nothing to keep any more has nothing to say.
  Press(4, 4);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  Click(Button::Command5);  // "悔棋": the board is empty again
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  ASSERT_TRUE(Autosaves().isEmpty());
  form.reset();
  StartAgain(Answer::Yes);
  EXPECT_EQ(Question(), nullptr);
  EXPECT_EQ(Text(10).find("没能自动保存"), std::string::npos) << Text(10);
  EXPECT_EQ(locks().size(), 1);
}

TEST_F(AutosaveTroubleTest, TheClockComesBackWithTheTimeUsedUpToTheCrash) {
  platform.autosaveFolder = dir.path() + QStringLiteral("/state/weiqi");
  Start(QSize(1920, 1080));
  Millis now = 1'000'000;
  form->controller().SetTimeSource([&] { return now; });
  NewGameSetup timed;
  timed.clock = {TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
  platform.newGameAnswers.push_back(timed);
  Click(Button::Command10);
  Press(4, 4);  // White's clock runs
  // 5.5 s pass, the clock's timer looking every 100 ms, the event loop running between.
  for (int i = 1; i <= 55; ++i) {
    now += 100;
    form->controller().ClockTick();
    if (i % 5 == 0) QTest::qWait(120);
  }
  QTest::qWait(150);
  const std::string white = form->clockLabel(false)->text().toStdString();
  ASSERT_EQ(white, "0:55");
  form.reset();  // killed: nothing more is written
  StartAgain(Answer::Yes);
  ASSERT_TRUE(form->controller().clock().active());
  EXPECT_EQ(form->clockLabel(false)->text().toStdString(), white);
  EXPECT_EQ(form->clockLabel(true)->text().toStdString(), "1:00");
}

TEST_F(AutosaveTroubleTest, TheComputerThinksAgainIfItWasItsTurn) {
  const QString script = dir.path() + QStringLiteral("/script");
  {
    std::ofstream out(QFile::encodeName(script).toStdString());
    out << "genmove Q16 D4\n";
  }
  const testing::ConfigDir config("[engine]\ntimeout=20\ncommand=" + std::string(WEIQI_FAKE_GTP) +
                                  " script " + QFile::encodeName(script).toStdString() + "\n");
  platform.autosaveFolder = dir.path() + QStringLiteral("/state/weiqi");
  Start(QSize(1920, 1080));
  NewGameSetup setup;
  setup.white = {true, 3, QString(), QString()};
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  Press(4, 4);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  ASSERT_EQ(form->state().MoveNumber, 1);  // killed while the computer thinks
  form.reset();
  StartAgain(Answer::Yes);
  ASSERT_NE(Question(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->state().MoveNumber == 2; }, 20'000))
      << "the restored game waits for 开始";
  EXPECT_EQ(form->state().Board(16, 4), kWhite);  // Q16
}

TEST_F(AutosaveTroubleTest, ARestoredTreeViewShowsTheNodeReached) {
  platform.autosaveFolder = dir.path() + QStringLiteral("/state/weiqi");
  Start(QSize(1920, 1080));
  // 152 moves without a capture and a variation at move 1: taller than the view.
  std::string rest;
  for (int k = 1; k < 152; ++k) {
    const int col = k / 2 % 19, row = k / 2 / 19;
    rest += k % 2 ? ";W[" : ";B[";
    rest += static_cast<char>('a' + col);
    rest += static_cast<char>(k % 2 ? 's' - row : 'a' + row);
    rest += ']';
  }
  const QString path = dir.path() + QStringLiteral("/tree.sgf");
  testing::WriteFileBytes(path.toStdString(), "(;GM[1];B[aa](" + rest + ")(;W[jj]))");
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  for (int k = 0; k < 120; ++k) Click(Button::Command7);
  TreeView* view = form->recordPanel()->treeView();
  const auto inSight = [&] {
    return view->viewport()->rect().contains(view->NodeRect(view->current()));
  };
  ASSERT_TRUE(inSight());
  ASSERT_GT(view->verticalScrollBar()->value(), 0);
  ASSERT_EQ(form->controller().FlushAutosave(), "");
  form.reset();
  StartAgain(Answer::Yes);
  view = form->recordPanel()->treeView();
  QTest::qWait(20);
  EXPECT_EQ(form->state().RecordPosition, 120);
  EXPECT_EQ(view->current(), form->controller().recordLine().NodeAt(120));
  EXPECT_TRUE(inSight()) << view->verticalScrollBar()->value() << " "
                         << view->NodeRect(view->current()).y();
}

}  // namespace
}  // namespace weiqi
