// weiqi-tool against bad luck and odd files: a full disk, a symlink where its temporary file
// would go, a target's permissions, and files that are no regular files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>

#include "cli/tool.h"
#include "tests/support/files.h"
#include "tests/support/tiny_tmpfs.h"

namespace weiqi {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

struct ToolOutcome {
  int status;
  std::string err;
};

ToolOutcome Tool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = tool::Run(args, out, err);
  return {status, err.str()};
}

// This process's folder of scratch folders, removed when the tests end. Named after the
// process, since ctest runs every test in a process of its own, side by side.
const fs::path& ScratchRoot() {
  static const struct Root {
    fs::path path =
        fs::path(::testing::TempDir()) / ("weiqi_tool_file_safety_" + std::to_string(::getpid()));
    ~Root() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } root;
  return root.path;
}

// A fresh, empty folder for one test.
fs::path ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const fs::path dir = ScratchRoot() / (std::string(info->test_suite_name()) + "_" + info->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A long game, so the converted record needs more room than a full disk has.
std::string LongSgf() {
  std::string body = "(;GM[1]FF[4]SZ[19]";
  for (int i = 0; i < 300; ++i) {
    const char col = static_cast<char>('a' + i % 19), row = static_cast<char>('a' + i / 19);
    body += std::string(i % 2 ? ";W[" : ";B[") + col + row + "]";
  }
  return body + ")\n";
}

TEST(ToolFullDisk, ConvertFailsWithTheReasonAndKeepsTheOldRecordByteForByte) {
  testing::TinyTmpfs disk;
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason;
  const fs::path source = ScratchDir() / "long.sgf";
  WriteFileBytes(source, LongSgf());
  const fs::path target = fs::path(disk.path()) / "existing.qp";
  const std::string old = "0,0\r\nan old record the user keeps\r\n";
  WriteFileBytes(target, old);
  disk.Fill();

  const ToolOutcome run = Tool({"convert", source.string(), target.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("磁盘空间不足"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFileBytes(target), old);
  for (const auto& entry : fs::directory_iterator(disk.path()))
    EXPECT_TRUE(entry.path() == target || entry.path().filename() == "filler") << entry.path();
}

TEST(ToolConvert, LeavesWhatSitsAtThePartNameAloneAndKeepsThePermissions) {
  const fs::path dir = ScratchDir();
  WriteFileBytes(dir / "game.sgf", "(;GM[1]SZ[19];B[dd];W[pp])\n");
  WriteFileBytes(dir / "victim", "someone else's file\n");
  fs::create_symlink(dir / "victim", dir / "out.qp.part");
  WriteFileBytes(dir / "out.sgf.part", "the user's own notes\n");
  WriteFileBytes(dir / "out.sgf", "old");
  ::chmod((dir / "out.sgf").c_str(), 0600);

  EXPECT_EQ(Tool({"convert", (dir / "game.sgf").string(), (dir / "out.qp").string()}).status, 0);
  EXPECT_EQ(Tool({"convert", (dir / "game.sgf").string(), (dir / "out.sgf").string()}).status, 0);

  EXPECT_EQ(ReadFileBytes(dir / "victim"), "someone else's file\n");
  EXPECT_TRUE(fs::is_symlink(dir / "out.qp.part"));
  EXPECT_EQ(ReadFileBytes(dir / "out.sgf.part"), "the user's own notes\n");
  EXPECT_TRUE(ReadFileBytes(dir / "out.qp").ends_with("4,4\r\n16,16\r\n"));
  EXPECT_NE(ReadFileBytes(dir / "out.sgf").find("B[dd]"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "out.sgf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Nothing else is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 6);
}

// Reads `path` on another thread; a read that blocks fails the test, and is released by
// opening the FIFO's other end.
Result<tool::LoadedRecord, std::string> ReadWithin(const fs::path& path, bool fifo) {
  auto reading = std::async(std::launch::async, [path] { return tool::ReadRecord(path.string()); });
  if (reading.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
    ADD_FAILURE() << "reading " << path << " blocked";
    if (fifo) ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
  }
  return reading.get();
}

TEST(ToolSpecialFiles, AFifoADeviceAndAFolderAreRefusedAtOnceByName) {
  const fs::path dir = ScratchDir();
  ASSERT_EQ(::mkfifo((dir / "pipe.qp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.sgf");
  fs::create_directory(dir / "folder.qp");
  const struct {
    fs::path path;
    const char* says;
  } cases[] = {{dir / "pipe.qp", "是命名管道"},
               {dir / "zero.sgf", "是设备"},
               {"/dev/zero", "是设备"},
               {dir / "folder.qp", "是文件夹"}};
  for (const auto& c : cases) {
    const auto read = ReadWithin(c.path, c.path.filename() == "pipe.qp");
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.error().rfind(c.path.string() + "：", 0), 0u) << read.error();
    EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
  }
}

}  // namespace
}  // namespace weiqi
