// weiqi-tool review of many records: the built executable run on small records with the
// scripted review engine, killed and run again, run as two shards side by side, and its
// booklet read back by poppler's tools.
#include "cli/batch_review.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "record/file_access.h"
#include "tests/support/files.h"

// The tests spawn the built tool as a child process inside a scratch folder, then judge it by its
// exit status, its captured output and the records it leaves there. Scratch owns the folder and
// the settings that name the scripted engine, so a change of engine behaviour has to be written
// before the run that should see it. Starting and waiting are separate steps, which lets two runs
// overlap or one be killed halfway, and a tag keeps the captured output of overlapping runs apart.
// Small readers then load the written records again to look at comments and stored reviews. The
// naming, sharding and storing rules are also tested directly, without a process.
extern char** environ;

namespace weiqi {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

struct Ran {
  // Stays -1 when the process could not be spawned or was ended by a signal, so it cannot be
  // mistaken for an exit status, which is 0 to 255.
  int status = -1;
  std::string out, err;
};

// A folder of its own for a test, with the settings that name the scripted engine.
class Scratch {
 public:
  // The process number and the test's name together keep tests that run side by side out of each
  // other's folders. A leftover folder of the same name is emptied first, and a plain engine is
  // set up so that a test may run the tool at once.
  Scratch() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) /
           ("weiqi_batch_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "weiqi");
    Engine("");
  }
  ~Scratch() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const fs::path& dir() const { return dir_; }
  fs::path operator/(const std::string& name) const { return dir_ / name; }

  // The review engine with `args` (crash=N, silentfrom=N, empty=N, ...).
  void Engine(const std::string& args) {
    // Replaces the whole settings file, so arguments from an earlier call do not linger. A run
    // finds it because Start points XDG_CONFIG_HOME at the scratch folder.
    WriteFileBytes(dir_ / "weiqi" / "weiqi.conf",
                   "[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) + " review " + args +
                       "\n[review]\njobs=2\ntimeout=60\n");
  }

  // Returns as soon as the child is running, or -1 if it could not be spawned. Hand the result to
  // Wait with the same tag, which reaps the child and reads the two output files named here.
  pid_t Start(const std::vector<std::string>& args, const std::string& tag = "") const {
    // Runs that overlap need different tags, since the same tag would make them truncate and
    // overwrite one file. The files lie beside the `in` and `out` folders, not inside them, so
    // they never show up in a listing of the results.
    const fs::path out = dir_ / (".stdout" + tag), err = dir_ / (".stderr" + tag);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes the folder of the child alone, so relative names such as `in` and `out` in the
    // arguments mean the scratch folder while the test process stays where it was.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string program = WEIQI_TOOL_PATH;
    // The array holds bare pointers into `program` and `args`, which must outlive the spawn call,
    // and it has to end with a null pointer.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The forced settings go in first and the inherited ones of the same names are dropped below,
    // because with duplicates it would be unclear which one the child reads. The expected texts in
    // these tests are the Chinese ones.
    std::vector<std::string> variables{"LANGUAGE=zh_CN", "LC_ALL=C.UTF-8",
                                       "XDG_CONFIG_HOME=" + dir_.string()};
    for (char** e = environ; *e; ++e) {
      const std::string_view v(*e);
      if (!v.starts_with("LANGUAGE=") && !v.starts_with("LC_ALL=") &&
          !v.starts_with("XDG_CONFIG_HOME="))
        variables.emplace_back(v);
    }
    // Pointers are taken only once `variables` is complete: adding a string can move the others
    // and would leave earlier pointers dangling.
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn reports failure by a nonzero return value, after which `pid` means nothing, so
    // it is set back to -1 for Wait to recognise.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0)
      pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  Ran Wait(pid_t pid, const std::string& tag = "") const {
    Ran run;
    int status = 0;
    // The test for a positive number matters, as waitpid with -1 would wait for any child, perhaps
    // the other of two runs. A child ended by SIGKILL has not exited in the sense of WIFEXITED,
    // and its status stays -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      run.status = WEXITSTATUS(status);
    // Read after the child has ended, so the output is complete.
    run.out = ReadFileBytes(dir_ / (".stdout" + tag));
    run.err = ReadFileBytes(dir_ / (".stderr" + tag));
    return run;
  }

  Ran Tool(const std::vector<std::string>& args) const { return Wait(Start(args)); }

 private:
  fs::path dir_;
};

// A short game: Q16 (the scripted engine's best), K10 (worth 2: loses 8.5), then `more`.
std::string Record(const std::string& black, const std::string& more = "") {
  // Three moves, so a review of it counts three positions, plus one for each move in `more`. As
  // Black made the last move, `more` starts with a White move such as ";W[qp]". The point pd is
  // column 16, row 4 from the top: Q16, since the column letters skip I.
  return "(;GM[1]FF[4]SZ[19]KM[7.5]PB[" + black + "]PW[白方棋手];B[pd];W[jj];B[dp]" + more + ")";
}

// Names of the folder itself, without descending, and with hidden entries included, so a forgotten
// lock or temporary file makes a comparison fail.
std::set<std::string> Files(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

FileStamp Stamp(const fs::path& p) {
  const auto s = StampOf(p.string());
  // A missing stamp fails the test but lets it go on with an empty one, because ASSERT cannot be
  // used in a function that returns a value.
  EXPECT_TRUE(s) << p;
  return s.value_or(FileStamp{});
}

std::optional<tool::StoredReview> Stored(const fs::path& p) {
  auto loaded = tool::ReadRecord(p.string());
  if (!loaded) return std::nullopt;
  // The review's data travels inside the output record as a property of the root node. No value
  // comes back both when the record does not load and when that text does not parse.
  return tool::ParseStoredReview(PropertyText(loaded->texts.root, tool::kStoredReviewProperty));
}

std::string Comment(const fs::path& p, std::size_t move) {
  auto loaded = tool::ReadRecord(p.string());
  if (!loaded) return {};
  const GameTree& tree = loaded->tree;
  // Walks the main line by first children and counts down at nodes that hold a move, so a node
  // without one does not shift the numbering. For `move` 2 the first move leaves 1 and the second
  // reaches 0. A record that does not load, a line that is too short and a move without comment
  // all give an empty string.
  for (NodeId n = tree.FirstChild(GameTree::Root()); n != kNoNode; n = tree.FirstChild(n))
    if (tree.Move(n).IsMove() && --move == 0) return tree.Comment(n);
  return {};
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(BatchReviewNames, EachInputGetsItsOwnNameTheSameEverywhere) {
  // A name grows only as far as a clash forces it: the stem alone, then the full file name, then
  // the path with underscores, then a number. So x/a.sgf and y/a.sgf still clash as a.sgf and take
  // their folder, while b.sgf beside them keeps its short name.
  struct Case {
    std::vector<std::string> relative;
    std::vector<std::string> names;
  } cases[] = {
      {{"a.sgf", "b.qp"}, {"a.sgf", "b.sgf"}},
      {{"a.sgf", "a.qp"}, {"a.sgf.sgf", "a.qp.sgf"}},
      {{"x/a.sgf", "y/a.sgf", "b.sgf"}, {"x_a.sgf.sgf", "y_a.sgf.sgf", "b.sgf"}},
      {{"a.sgf", "a.sgf"}, {"a.sgf.sgf", "a.sgf-2.sgf"}},
  };
  for (const Case& c : cases) {
    std::vector<tool::BatchInput> inputs;
    for (const std::string& r : c.relative) inputs.push_back({"/any/" + r, r});
    EXPECT_EQ(tool::OutputNames(inputs), c.names) << c.relative.front();
  }
}

TEST(BatchReviewNames, EveryNameIsInExactlyOneShard) {
  // Shards are numbered from 1, hence k - 1 as the index. The share depends on the name, so 300
  // names need not split into 100 each; more than 60 leaves room for that.
  std::vector<int> counts(3);
  for (int i = 0; i < 300; ++i) {
    const std::string name = "game" + std::to_string(i) + ".sgf";
    int in = 0;
    for (int k = 1; k <= 3; ++k)
      if (tool::InShard(name, k, 3)) {
        ++in;
        ++counts[static_cast<std::size_t>(k - 1)];
      }
    EXPECT_EQ(in, 1) << name;
  }
  for (int c : counts) EXPECT_GT(c, 60) << "roughly a third each";
}

TEST(BatchReviewStore, TheStoredReviewReadsBackAsWritten) {
  tool::StoredReview s;
  s.digest = std::string(64, 'a');
  s.moves = 3;
  // The third move has no value, which is what NoResults counts; a loss of 0.0 is a result.
  s.loss = {0.0, 8.5, std::nullopt};
  s.mistakes = {{2, false, stoneai::Point{10, 10}, {16, 4}, 8.5, {{16, 4}, {0, 0}, {17, 3}}}};
  EXPECT_EQ(tool::ParseStoredReview(tool::FormatStoredReview(s)), s);
  EXPECT_EQ(s.NoResults(), 1);
  // In the last two texts the numbers disagree: two moves with a single loss, and a mistake on
  // move 3 of a record of one move.
  for (const char* bad : {"", "weiqi-review 2\n", "weiqi-review 1\ndigest x\nmoves 2\nloss 0\n",
                          "weiqi-review 1\ndigest x\nmoves 1\nloss 0\nmistake 3 B K10 Q16 1\n"})
    EXPECT_FALSE(tool::ParseStoredReview(bad)) << bad;
}

TEST(BatchReview, ThreeRecordsIntoAFolderThenOnlyWhatChangedIsReviewedAgain) {
  Scratch s;
  fs::create_directories(s / "in/sub");
  WriteFileBytes(s / "in/a.sgf", Record("甲"));
  WriteFileBytes(s / "b.sgf", Record("乙"));
  // The tool itself makes the .qp input. Its .sgf source is then removed, and b.qp and sub/b.sgf
  // share a stem, which brings in their longer output names.
  ASSERT_EQ(s.Tool({"convert", "b.sgf", "in/b.qp"}).status, 0);
  fs::remove(s / "b.sgf");
  WriteFileBytes(s / "in/sub/b.sgf", Record("丙"));
  WriteFileBytes(s / "in/notes.txt", "not a record");

  const Ran first = s.Tool({"review", "in", "-o", "out"});
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  // Three records of three moves make the nine positions. The subfolder is searched, and notes.txt
  // is not counted.
  EXPECT_TRUE(Has(first.out, "复盘了 3 个棋谱（9 个局面），0 个早已复盘")) << first.out;
  EXPECT_EQ(first.err, "") << "no progress line when standard error is no terminal";
  const std::set<std::string> names{"a.sgf", "b.qp.sgf", "b.sgf.sgf"};
  ASSERT_EQ(Files(s / "out"), names);
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Comment(s / "out" / n, 2), "GNU Go 更喜欢 Q16（+8.5）");
    const auto stored = Stored(s / "out" / n);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->moves, 3);
    EXPECT_EQ(stored->NoResults(), 0);
  }
  // Equal stamps after the next run show that the outputs were left alone, which comparing their
  // bytes could not tell from writing the same bytes again.
  std::map<std::string, FileStamp> stamps;
  for (const std::string& n : names) stamps[n] = Stamp(s / "out" / n);

  const Ran again = s.Tool({"review", "in", "-o", "out"});
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_TRUE(Has(again.out, "复盘了 0 个棋谱（0 个局面），3 个早已复盘")) << again.out;
  for (const std::string& n : names) EXPECT_EQ(Stamp(s / "out" / n), stamps[n]) << n;

  // One input changed: that one alone is reviewed again.
  WriteFileBytes(s / "in/a.sgf", Record("甲", ";W[qp]"));
  const Ran changed = s.Tool({"review", "in", "-o", "out"});
  ASSERT_EQ(changed.status, 0) << changed.out;
  EXPECT_TRUE(Has(changed.out, "复盘了 1 个棋谱（4 个局面），2 个早已复盘")) << changed.out;
  EXPECT_EQ(Stored(s / "out/a.sgf")->moves, 4);
  EXPECT_EQ(Stamp(s / "out/b.qp.sgf"), stamps["b.qp.sgf"]);
  // Another setting: every record again.
  const Ran level = s.Tool({"review", "in", "-o", "out", "--level", "3"});
  // The changed record has four moves now and the others three: 4 + 3 + 3 = 10 positions.
  EXPECT_TRUE(Has(level.out, "复盘了 3 个棋谱（10 个局面），0 个早已复盘")) << level.out;
}

TEST(BatchReview, ARunKilledAfterTheFirstRecordResumesWithTheRestAndLeavesTheFirstAlone) {
  Scratch s;
  fs::create_directories(s / "in");
  WriteFileBytes(s / "in/1.sgf", Record("甲"));
  WriteFileBytes(s / "in/2.sgf", Record("乙", ";W[qp];B[dd];W[cc]"));
  WriteFileBytes(s / "in/3.sgf", Record("丙", ";W[qp];B[dd];W[cc]"));
  // Silent from the fifth position on while `hold` exists: the first record ends, the others
  // hang.
  WriteFileBytes(s / "hold", "");
  // The silence hangs on a file and not on the settings, so removing `hold` later wakes the engine
  // while the resumed run has the same settings as the killed one.
  s.Engine("silentfrom=4 while=" + (s / "hold").string());
  const pid_t pid = s.Start({"review", "in", "-o", "out"});
  ASSERT_GT(pid, 0);
  // Waits at most 3000 times 10 ms, about 30 seconds, for the first output; the assertion after
  // the loop tells a timeout from success.
  for (int i = 0; i < 3000 && !fs::exists(s / "out/1.sgf"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(s / "out/1.sgf"));
  // Time for the run to get into the second record, so that the kill falls in the middle of a
  // review.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ::kill(pid, SIGKILL);
  // Reaps the killed child; its status is of no interest.
  s.Wait(pid);
  EXPECT_FALSE(fs::exists(s / "out/2.sgf"));
  const FileStamp first = Stamp(s / "out/1.sgf");
  const std::string bytes = ReadFileBytes(s / "out/1.sgf");

  fs::remove(s / "hold");
  const Ran resumed = s.Tool({"review", "in", "-o", "out"});
  ASSERT_EQ(resumed.status, 0) << resumed.out << resumed.err;
  // The two records left have six moves each, hence 12 positions.
  EXPECT_TRUE(Has(resumed.out, "复盘了 2 个棋谱（12 个局面），1 个早已复盘")) << resumed.out;
  EXPECT_EQ(Stamp(s / "out/1.sgf"), first);
  EXPECT_EQ(ReadFileBytes(s / "out/1.sgf"), bytes);
  // Nothing half-written and no lock is left.
  EXPECT_EQ(Files(s / "out"), (std::set<std::string>{"1.sgf", "2.sgf", "3.sgf"}));
}

TEST(BatchReview, TwoShardsRunSideBySideIntoOneFolderCoverEveryRecordOnce) {
  Scratch s;
  fs::create_directories(s / "in");
  for (int i = 1; i <= 8; ++i)
    WriteFileBytes(s / "in" / ("g" + std::to_string(i) + ".sgf"), Record(std::to_string(i)));
  // The two shards get the option in its two spellings, with a space and with an equals sign.
  const pid_t one = s.Start({"review", "in", "-o", "out", "--shard", "1/2"}, "1");
  const pid_t two = s.Start({"review", "in", "-o", "out", "--shard=2/2"}, "2");
  const Ran a = s.Wait(one, "1"), b = s.Wait(two, "2");
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  // The split is worked out with the same function the tool offers, on the output names, so the
  // test does not depend on how eight names happen to fall.
  int expected[2] = {0, 0};
  for (int i = 1; i <= 8; ++i)
    ++expected[tool::InShard("g" + std::to_string(i) + ".sgf", 1, 2) ? 0 : 1];
  EXPECT_TRUE(Has(a.out, "第 1/2 份：" + std::to_string(expected[0]) + " 个棋谱")) << a.out;
  EXPECT_TRUE(Has(b.out, "第 2/2 份：" + std::to_string(expected[1]) + " 个棋谱")) << b.out;
  EXPECT_TRUE(Has(a.out, "复盘了 " + std::to_string(expected[0]) + " 个棋谱")) << a.out;
  EXPECT_TRUE(Has(b.out, "复盘了 " + std::to_string(expected[1]) + " 个棋谱")) << b.out;
  std::set<std::string> all;
  for (int i = 1; i <= 8; ++i) all.insert("g" + std::to_string(i) + ".sgf");
  EXPECT_EQ(Files(s / "out"), all);
  // Either shard again finds its part done.
  EXPECT_TRUE(Has(s.Tool({"review", "in", "-o", "out", "--shard", "2/2"}).out,
                  "复盘了 0 个棋谱（0 个局面），" + std::to_string(expected[1]) + " 个早已复盘"));
}

TEST(BatchReview, FailuresAreNamedCountedAndMakeTheExitStatus) {
  Scratch s;
  fs::create_directories(s / "in");
  WriteFileBytes(s / "in/good.sgf", Record("甲"));
  WriteFileBytes(s / "in/bad.sgf", "(;GM[1]SZ[19];B[pd");
  // Moves asked, none given, before the second move.
  s.Engine("empty=1");
  const Ran run = s.Tool({"review", "in", "-o", "out"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(run.out, "1 个局面没有结果\n")) << run.out;
  // The good record counts as unfinished too, because one of its positions got no answer, though
  // its output is written with that noted on the move.
  EXPECT_TRUE(Has(run.out, "2 个棋谱没有复盘完：")) << run.out;
  EXPECT_TRUE(Has(run.out, "in/bad.sgf：")) << run.out;
  EXPECT_TRUE(Has(run.out, "in/good.sgf：1 个局面没有结果")) << run.out;
  EXPECT_EQ(Comment(s / "out/good.sgf", 2), "没有结果");
  EXPECT_FALSE(fs::exists(s / "out/bad.sgf"));

  // What has no result is not done: the next run reviews it again.
  s.Engine("");
  const Ran again = s.Tool({"review", "in", "-o", "out"});
  EXPECT_EQ(again.status, 1) << "the record that does not load is still there";
  EXPECT_TRUE(Has(again.out, "复盘了 1 个棋谱（3 个局面），0 个早已复盘")) << again.out;
  EXPECT_EQ(Comment(s / "out/good.sgf", 2), "GNU Go 更喜欢 Q16（+8.5）");

  // One record: the positions without a result said, listed and in the exit status.
  s.Engine("empty=1");
  const Ran single = s.Tool({"review", "in/good.sgf", "-o", "one.sgf"});
  EXPECT_EQ(single.status, 1);
  // With one input the listing for scripts goes to standard output and the sentence to standard
  // error; the runs over a folder above report on standard output.
  EXPECT_EQ(single.out, "noresult 2\n");
  EXPECT_TRUE(Has(single.err, "1 个局面没有结果")) << single.err;
  EXPECT_EQ(Comment(s / "one.sgf", 2), "没有结果");

  // A folder that cannot be made, and inputs that are not there.
  WriteFileBytes(s / "file", "x");
  // `file` is a regular file, so no folder can be made beneath it. That is a failure of the run,
  // status 1, while a wrong command line gives 2.
  EXPECT_EQ(s.Tool({"review", "in", "-o", "file/out"}).status, 1);
  const Ran missing = s.Tool({"review", "in/good.sgf", "nothing.sgf", "-o", "out2"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_TRUE(Has(missing.out, "  nothing.sgf：")) << missing.out;
  EXPECT_EQ(s.Tool({"review", "in", "-o", "x.sgf"}).status, 2) << "many records need a folder";
  // Never into the folder read, nor over a record itself.
  EXPECT_EQ(s.Tool({"review", "in", "-o", "in/reviewed"}).status, 2);
  EXPECT_EQ(s.Tool({"review", "in/", "-o", "in"}).status, 2);
  // Here the inputs are named singly, so the clash shows per record: good.sgf would be written
  // over itself. It is refused by name, and the original keeps its bytes.
  const Ran over = s.Tool({"review", "in/good.sgf", "in/bad.sgf", "-o", "in"});
  EXPECT_EQ(over.status, 1);
  EXPECT_TRUE(Has(over.out, "in/good.sgf：复盘结果会替换原文件")) << over.out;
  EXPECT_EQ(ReadFileBytes(s / "in/good.sgf"), Record("甲"));
  EXPECT_EQ(s.Tool({"review", "in", "-o", "out", "--shard", "3/2"}).status, 2);
}

TEST(BatchReview, TwoRunsIntoOneFolderReviewEachRecordOnceBetweenThem) {
  Scratch s;
  fs::create_directories(s / "in");
  for (int i = 1; i <= 6; ++i)
    WriteFileBytes(s / "in" / ("g" + std::to_string(i) + ".sgf"), Record(std::to_string(i)));
  const pid_t one = s.Start({"review", "in", "-o", "out"}, "1");
  const pid_t two = s.Start({"review", "in", "-o", "out"}, "2");
  const Ran a = s.Wait(one, "1"), b = s.Wait(two, "2");
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  // Reads the number right after a marker, as stoi stops at the first character that is no digit.
  // A missing marker gives -1, which spoils the sums below.
  auto count = [](const std::string& out, const std::string& before) {
    const std::size_t at = out.find(before);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + before.size()));
  };
  const int reviewedA = count(a.out, "复盘了 "), reviewedB = count(b.out, "复盘了 ");
  EXPECT_EQ(reviewedA + reviewedB, 6) << a.out << b.out;
  // Each run accounts for all six records, twelve in all: six reviewed between them, so the other
  // six are those a run found already done.
  EXPECT_EQ(count(a.out, "个局面），") + count(b.out, "个局面），"), 6) << a.out << b.out;
  EXPECT_EQ(Files(s / "out").size(), 6u);
}

// A program of poppler's on a file in `dir`.
std::string Poppler(const std::string& tool, const std::vector<std::string>& args,
                    const fs::path& dir) {
  const std::string out = (dir / ".poppler").string();
  // The quotes keep spaces in names whole; an apostrophe in an argument would end them, so
  // arguments must have none.
  std::string command = "cd '" + dir.string() + "' && /usr/bin/" + tool;
  for (const std::string& a : args) command += " '" + a + "'";
  command += " > '" + out + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return ReadFileBytes(out);
}

TEST(BatchReview, TheBookletHasItsPagesTextAndFontsAndNoBitmap) {
  for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages", "pdffonts"})
    if (!fs::exists(std::string("/usr/bin/") + tool))
      GTEST_SKIP() << tool << " is missing (package poppler-utils)";
  Scratch s;
  fs::create_directories(s / "in");
  WriteFileBytes(s / "in/1.sgf", Record("甲"));
  WriteFileBytes(s / "in/2.sgf", Record("乙", ";W[qp];B[dd]"));
  WriteFileBytes(s / "in/3.sgf", "(;GM[1]FF[4]SZ[19];B[pd];W[dp])");
  // The first two records have one mistake each, so one diagram page apiece is enough: 2 + 2 + 1
  // pages.
  const Ran run = s.Tool({"review", "in", "-o", "out", "--report", "book.pdf", "--figures", "1"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // Each game with mistakes: the first page and one of diagrams; the third has none (its
  // moves are the engine's best and D4 next to it).
  EXPECT_TRUE(Has(Poppler("pdfinfo", {"book.pdf"}, s.dir()), "Pages:           5"));
  const std::string text = Poppler("pdftotext", {"book.pdf", "-"}, s.dir());
  for (const char* expected :
       {"甲 对 白方棋手", "乙 对 白方棋手", "黑方：甲", "复盘 3 手：失着 黑 0 个，白 1 个", "手数",
        "更好的下法", "第 2 手 白", "损失 8.5", "没有失着", "3"})
    EXPECT_TRUE(Has(text, expected)) << expected << "\n" << text;
  const std::string images = Poppler("pdfimages", {"-list", "book.pdf"}, s.dir());
  // The listing has two header lines even when the document holds no image.
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
  const std::string fonts = Poppler("pdffonts", {"book.pdf"}, s.dir());
  int rows = 0;
  std::istringstream lines(fonts);
  std::string line;
  // Skips the two header lines of the font table, so that `rows` counts fonts.
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    ++rows;
    EXPECT_TRUE(Has(line, " yes ")) << "embedded: " << line;
  }
  EXPECT_GE(rows, 2) << fonts;

  // One record's booklet too.
  ASSERT_EQ(s.Tool({"review", "in/1.sgf", "-o", "one.sgf", "--report", "one.pdf"}).status, 0);
  EXPECT_TRUE(Has(Poppler("pdfinfo", {"one.pdf"}, s.dir()), "Pages:           2"));
}

}  // namespace
}  // namespace weiqi
