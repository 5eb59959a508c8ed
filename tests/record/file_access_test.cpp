// Saving without leftovers: temporary files of killed saves, symlinks that point nowhere or
// in a circle, and names as long as the file system allows; the stamp that tells a changed file.
#include "record/file_access.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "tests/support/files.h"

namespace weiqi {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

// A folder of the test's own, removed with it.
class Scratch {
 public:
  Scratch()
      : root_(fs::path(::testing::TempDir()) /
              ("weiqi_file_access_" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  operator const fs::path&() const { return root_; }
  fs::path operator/(const std::string& name) const { return root_ / name; }
  const char* c_str() const { return root_.c_str(); }

 private:
  fs::path root_;
};

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

// A save killed while it writes: a process that takes a temporary name as a save does and
// dies holding it.
std::string KilledSave(const fs::path& dir, const std::string& name) {
  std::string temp = (dir / ("." + name + ".XXXXXX.weiqi-tmp")).string();
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::mkostemps(temp.data(), 10, 0);
    ::flock(fd, LOCK_EX);
    (void)!::write(fd, "half a rec", 10);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  for (const std::string& n : Names(dir))
    if (n.ends_with(".weiqi-tmp")) return n;
  return {};
}

TEST(ReplaceFile, RemovesTheLeftoversOfKilledSavesAndLeavesALiveOneAlone) {
  const Scratch dir;
  const std::string stale = KilledSave(dir, "game.qp");
  ASSERT_FALSE(stale.empty());
  // A save at work right now, and files that only look alike.
  const fs::path live = dir / ".game.qp.abcdef.weiqi-tmp";
  WriteFileBytes(live, "being written");
  const int held = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  for (const char* other : {".game.qp.abcdef", ".other.qp.abcdef.weiqi-tmp", "game.qp.weiqi-tmp",
                            ".game.qp.abcdefg.weiqi-tmp"})
    WriteFileBytes(dir / other, "the user's");

  std::string problem;
  ASSERT_TRUE(ReplaceFile((dir / "game.qp").string(), "new record", problem)) << problem;
  EXPECT_EQ(ReadFileBytes(dir / "game.qp"), "new record");
  EXPECT_EQ(Names(dir), (std::set<std::string>{"game.qp", live.filename(), ".game.qp.abcdef",
                                               ".other.qp.abcdef.weiqi-tmp", "game.qp.weiqi-tmp",
                                               ".game.qp.abcdefg.weiqi-tmp"}));
  ::close(held);
}

TEST(ReplaceFile, SavesThroughSymlinksAndRefusesALoop) {
  const Scratch dir;
  fs::create_directory(dir / "records");
  fs::create_symlink("records/new.qp", dir / "dangling.qp");
  fs::create_symlink("dangling.qp", dir / "chain.qp");
  fs::create_symlink("loop2.qp", dir / "loop1.qp");
  fs::create_symlink("loop1.qp", dir / "loop2.qp");
  std::string problem;

  ASSERT_TRUE(ReplaceFile((dir / "chain.qp").string(), "through two links", problem)) << problem;
  EXPECT_TRUE(fs::is_symlink(dir / "chain.qp"));
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.qp"));
  EXPECT_EQ(ReadFileBytes(dir / "records/new.qp"), "through two links");

  EXPECT_FALSE(ReplaceFile((dir / "loop1.qp").string(), "nowhere", problem));
  EXPECT_NE(problem.find("符号链接太多层"), std::string::npos) << problem;
  EXPECT_TRUE(fs::is_symlink(dir / "loop1.qp"));
  EXPECT_EQ(Names(dir),
            (std::set<std::string>{"records", "dangling.qp", "chain.qp", "loop1.qp", "loop2.qp"}));
}

TEST(ReplaceFile, SavesEveryNameTheFileSystemTakes) {
  const Scratch dir;
  const long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 20);
  std::string chinese;
  while (chinese.size() + 3 <= static_cast<std::size_t>(nameMax) - 3) chinese += "棋";
  for (const std::string& name :
       {std::string(static_cast<std::size_t>(nameMax) - 3, 'a') + ".qp",
        std::string(static_cast<std::size_t>(nameMax) - 10, 'b') + ".qp", chinese + ".qp"}) {
    SCOPED_TRACE(name.size());
    std::string problem;
    ASSERT_TRUE(ReplaceFile((dir / name).string(), "x", problem)) << problem;
    EXPECT_EQ(ReadFileBytes(dir / name), "x");
  }
  EXPECT_EQ(Names(dir).size(), 3u);  // nothing left beside them
}

// The stamp tells a rewrite of another size, a file replaced by another of the same bytes, and
// what is no regular file; a link is stamped as the file it names.
TEST(StampOf, ChangesWithTheFileAndFollowsLinks) {
  const Scratch dir;
  const std::string file = (dir / "a.conf").string();
  EXPECT_FALSE(StampOf(file)) << "nothing there";
  WriteFileBytes(file, "one");
  const std::optional<FileStamp> first = StampOf(file);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->regular);
  EXPECT_EQ(first->size, 3);
  EXPECT_EQ(StampOf(file), first) << "looked at again, unchanged";

  fs::create_symlink(file, dir / "link");
  EXPECT_EQ(StampOf((dir / "link").string()), first);

  WriteFileBytes(file, "three");
  const std::optional<FileStamp> rewritten = StampOf(file);
  ASSERT_TRUE(rewritten);
  EXPECT_NE(rewritten, first);
  EXPECT_EQ(rewritten->inode, first->inode);

  WriteFileBytes(dir / "b.conf", "three");
  fs::rename(dir / "b.conf", file);
  const std::optional<FileStamp> replaced = StampOf(file);
  ASSERT_TRUE(replaced);
  EXPECT_NE(replaced->inode, rewritten->inode);

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"fifo", ""}) {
    const std::optional<FileStamp> other = StampOf((dir / name).string());
    ASSERT_TRUE(other) << name;
    EXPECT_FALSE(other->regular) << name;
  }
}

}  // namespace
}  // namespace weiqi
