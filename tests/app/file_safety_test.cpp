// The window's "保存" and "装入" with bad luck: a full disk, files that are no regular files,
// and an SGF record written by a Windows editor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/app/form_fixture.h"
#include "tests/support/tiny_tmpfs.h"

namespace weiqi::testing {
namespace {

using WindowFiles = FormTest;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

TEST_F(WindowFiles, SaveOnAFullDiskKeepsTheOldFileByteForByteAndSaysWhy) {
  TinyTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason;
  const QString existing = QString::fromStdString(disk.path()) + QStringLiteral("/existing.qp");
  const QByteArray old = "an old record the user keeps\r\n";
  WriteAll(existing, old);
  const QString fresh = QString::fromStdString(disk.path()) + QStringLiteral("/new.qp");
  disk.Fill();
  Press(4, 4);

  platform.saveAnswers.push_back(existing);
  Click(Button::Command6);
  platform.saveAnswers.push_back(fresh);
  Click(Button::Command6);

  EXPECT_EQ(ReadAll(existing), old);
  EXPECT_FALSE(QFile::exists(fresh));
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_TRUE(platform.messages[0].text.contains(existing));
  EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("磁盘空间不足")))
      << platform.messages[0].text.toStdString();
  EXPECT_TRUE(platform.messages[1].text.contains(fresh));
  EXPECT_EQ(form->state().SaveSerial, 1);  // no save happened
  EXPECT_EQ(QDir(QString::fromStdString(disk.path())).entryList(QDir::Files | QDir::Hidden).size(),
            2);
}

TEST_F(WindowFiles, AFifoADeviceAndAFolderAreRefusedAtOnceNamingTheFile) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.qp"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString folder = dir.filePath(QStringLiteral("folder.qp"));
  ASSERT_TRUE(QDir().mkdir(folder));
  // Should the window block on the FIFO, this opens its other end after a while, so the
  // test fails instead of hanging.
  std::atomic<bool> done = false;
  std::thread release([&] {
    for (int i = 0; i < 300 && !done; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!done) ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
  });
  const auto started = std::chrono::steady_clock::now();
  Press(4, 4);
  const GameState before = form->state();
  for (const QString& path : {fifo, QStringLiteral("/dev/zero"), folder}) {
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
  }
  const auto took = std::chrono::steady_clock::now() - started;
  done = true;
  release.join();
  EXPECT_LT(took, std::chrono::seconds(2));
  EXPECT_EQ(form->state(), before);
  ASSERT_EQ(platform.messages.size(), 3u);
  EXPECT_TRUE(platform.messages[0].text.contains(fifo));
  EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("命名管道")));
  EXPECT_TRUE(platform.messages[1].text.contains(QStringLiteral("/dev/zero")));
  EXPECT_TRUE(platform.messages[1].text.contains(QStringLiteral("设备")));
  EXPECT_TRUE(platform.messages[2].text.contains(QStringLiteral("文件夹")));
}

TEST_F(WindowFiles, AnSgfWithAByteOrderMarkLoadsWhateverItsName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("from-windows.txt"));
  WriteAll(path, "\xEF\xBB\xBF(;GM[1]FF[4]SZ[19];B[dd];W[pp])\r\n");
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
  EXPECT_EQ(form->state().RecordLength, 2);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("围棋-") + path);
}

}  // namespace
}  // namespace weiqi::testing
