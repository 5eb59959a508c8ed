// weiqi-tool: the built executable run on small files, its output compared byte for byte,
// and the real games replayed, converted and opened in GNU Go.
#include "cli/tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/tool_help.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/quiet_ui.h"
#include "game/texts.h"
#include "game/trim.h"
#include "record/navigation.h"
#include "record/sgf.h"
#include "stoneai/gtp.h"
#include "tests/support/files.h"
#include "tests/support/real_games.h"

// Most tests run the built tool in a fresh scratch folder and compare its output, exit status and
// the files it leaves with what is expected. RunProgram does the spawning for the tool, GNU Go and
// poppler's programs alike, feeding standard input from a file and clearing away its own capture
// files, so a folder listing shows just what the program wrote. A large table covers the plain
// commands, while later tests replay and convert recorded games and take GNU Go or a scripted
// engine as the other side. Settings reach a run through a weiqi/weiqi.conf in its folder, which
// has to be written between making the folder and starting the run. A few tests call the tool's
// functions in this process instead.
extern char** environ;

namespace weiqi {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;
using testing::WriteFileBytes;

struct Outcome {
  // Stays -1 if the program could not be started, and is also -1 if a signal ended it.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program` with `args` in `dir`, standard input from `input`, and collects its output.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const fs::path& dir, const std::string& input = "") {
  // The three streams are files in the run's own folder, not pipes: a program can write any amount
  // before it is read, with no risk that both sides wait for each other. They are removed at the
  // end, so tests that list the folder do not meet them.
  const fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  WriteFileBytes(in, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child starts in `dir`, so the tests can pass short relative names, and those names appear
  // unchanged in the messages they compare.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Pointers into `program` and `args`, which live until the spawn call has returned; a null
  // pointer closes the list.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The tool speaks Chinese here, whatever the desktop's language or the user's settings.
  std::vector<std::string> variables{"LANGUAGE=zh_CN", "LC_ALL=C.UTF-8",
                                     "XDG_CONFIG_HOME=" + dir.string()};
  // Inherited settings of these three names are left out, as a second entry would make it unclear
  // which one the child sees. The rest of the environment is passed on.
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (!v.starts_with("LANGUAGE=") && !v.starts_with("LC_ALL=") &&
        !v.starts_with("XDG_CONFIG_HOME="))
      variables.emplace_back(v);
  }
  // Collected after the last string was added, because a growing vector moves its strings and
  // would invalidate pointers taken earlier.
  std::vector<char*> env;
  for (std::string& v : variables) env.push_back(v.data());
  env.push_back(nullptr);
  pid_t pid = 0;
  Outcome run;
  // Zero means success here; posix_spawn returns the error number itself and does not set -1.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read after the child has ended and before the capture files are removed.
  run.out = ReadFileBytes(out);
  run.err = ReadFileBytes(err);
  fs::remove(in);
  fs::remove(out);
  fs::remove(err);
  return run;
}

Outcome RunTool(const std::vector<std::string>& args, const fs::path& dir) {
  return RunProgram(WEIQI_TOOL_PATH, args, dir);
}

// This process's folder of scratch folders, removed when the tests end. Named after the
// process, since ctest runs every test in a process of its own, side by side.
const fs::path& ScratchRoot() {
  // Made at the first call and destroyed when the process ends, which is when the folder goes
  // away. All scratch folders of the process lie beneath it.
  static const struct Root {
    fs::path path =
        fs::path(::testing::TempDir()) / ("weiqi_tool_tests_" + std::to_string(::getpid()));
    ~Root() {
      // Removal errors are swallowed, since nothing may be thrown out of a destructor.
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } root;
  return root.path;
}

// A fresh, empty folder for one test.
fs::path ScratchDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterised tests have slashes in their names, as in "Table/ToolRun"; left in, they would
  // make nested folders.
  std::replace(name.begin(), name.end(), '/', '_');
  const fs::path dir = ScratchRoot() / name;
  // A second call in the same test gives the same folder, emptied. Tests that loop rely on this to
  // lose the settings of the round before, and paths from an earlier call no longer lead to files.
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The replay listing of a board given by its first rows (the rest empty).
std::string Listing(const std::vector<std::string>& rows, int blackTook, int whiteTook, int moves,
                    std::size_t size = 19) {
  // Rows may be given short: each is filled with dots to the board's width, and rows not given are
  // all dots. So {".X", "X"} on 19 lines means two stones at the corner and 17 empty rows. The
  // numbers after "captures" are the stones Black took, then those White took.
  std::string out;
  for (std::size_t r = 0; r < size; ++r) {
    std::string line = r < rows.size() ? rows[r] : "";
    line.resize(size, '.');
    out += line + "\n";
  }
  return out + "captures " + std::to_string(blackTook) + " " + std::to_string(whiteTook) +
         "\nmoves " + std::to_string(moves) + "\n";
}

// A ".qp" record on an empty start position with Black first.
std::string Qp(const std::vector<std::pair<int, int>>& moves) {
  std::string out;
  for (int c = 0; c < 19; ++c) out += "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  out += "0,0\r\n1\r\n";
  for (const auto& [col, row] : moves)
    out += std::to_string(col) + "," + std::to_string(row) + "\r\n";
  return out;
}

std::string Sgf(const std::string& body) {
  // The header the tool writes for a game that came from a .qp record, with the player to move in
  // PL. Records converted from SGF have no such line in the table below, so their expected text is
  // spelled out there. Taking the version from the program keeps the comparison right when it
  // changes.
  return "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[19]\nPL[B]" +
         body + ")\n";
}

// Objects at this level are set up from top to bottom, so these strings have to stand above the
// table that uses them.
const std::string kCapture = "(;B[ba];W[aa];B[ab])";  // Black takes the corner stone
// The corner is empty again after the capture: two black stones, one stone taken by Black, three
// moves.
const std::string kCaptureListing = Listing({".X", "X"}, 1, 0, 3);
// Ends the messages about a wrong command line, those with exit status 2. Failures with a record,
// status 1, come without it.
const std::string kUsageHint = "（weiqi-tool --help 说明用法）\n";

// One run of the tool: the files it finds, its arguments, and exactly what it prints and leaves
// behind.
struct CliCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // written before the run
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
  // New or changed files with their bytes. The inputs are expected to remain without being listed
  // here, but their bytes are compared only if they are.
  std::vector<std::pair<std::string, std::string>> results = {};  // files expected afterwards
};

// Found by the test library when it reports a parameter, so a failure shows the case's name and
// not a dump of the struct's bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class ToolRun : public ::testing::TestWithParam<CliCase> {};

TEST_P(ToolRun, PrintsExactlyThis) {
  const CliCase& c = GetParam();
  const fs::path dir = ScratchDir();
  for (const auto& [name, bytes] : c.files) WriteFileBytes(dir / name, bytes);
  const Outcome run = RunTool(c.args, dir);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, c.status);
  // The folder must hold the inputs and the results and nothing more, so a temporary file left by
  // a failed or finished write is noticed.
  std::set<std::string> expectedNames, names;
  for (const auto& [name, bytes] : c.files) expectedNames.insert(name);
  for (const auto& [name, bytes] : c.results) {
    expectedNames.insert(name);
    EXPECT_EQ(ReadFileBytes(dir / name), bytes) << name;
  }
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names, expectedNames) << "no other file is left behind";
}

// How the counts come about: one black stone owns all 361 points, 361 - 7.5 = 353.5, and Chinese
// counting halves that to 176.75. By points, the capture game has 359 empty points and one
// prisoner, 360. With Black's stone at 4,4 dead, White has 360 points around its own stone and one
// prisoner, 361, and komi makes it 368.5. A komi of 361 leaves nothing, a draw, and one of -2 adds
// two points for Black.
const CliCase kCliCases[] = {
    {"ReplayCountsCaptures",
     {{"cap.sgf", kCapture}},
     {"replay", "cap.sgf"},
     kCaptureListing,
     "",
     0},
    {"ReplayStopsAtAnOccupiedPoint",
     {{"stall.qp", Qp({{1, 1}, {1, 1}, {2, 2}})}},
     {"replay", "stall.qp"},
     Listing({"X"}, 0, 0, 1),
     "",
     0},
    {"ReplaySeveralFilesGoesOnAfterARefusedOne",
     {{"a.sgf", kCapture}, {"bad.sgf", "(;SZ[21])"}, {"c.qp", Qp({{10, 10}})}},
     {"replay", "a.sgf", "bad.sgf", "c.qp", "missing.qp"},
     "file a.sgf\n" + kCaptureListing + "file c.qp\n" +
         Listing({"", "", "", "", "", "", "", "", "", ".........X"}, 0, 0, 1),
     "bad.sgf：不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 21 路（第 1 行第 5 列）\n"
     "missing.qp：无法打开：文件或文件夹不存在\n",
     1},
    {"ReplayByContentWhenTheExtensionSaysNothing",
     {{"one", "\n  " + kCapture}, {"two.txt", Qp({{1, 1}})}},
     {"replay", "one", "two.txt"},
     "file one\n" + kCaptureListing + "file two.txt\n" + Listing({"X"}, 0, 0, 1),
     "",
     0},
    {"ReplayPlaysAMoveOutOfTurnAsWritten",
     {{"turn.sgf", "(;B[aa];W[];W[bb])"}},
     {"replay", "turn.sgf"},
     Listing({"X", ".O"}, 0, 0, 3),
     "",
     0},
    {"ReplayPutsSetupOntoTheBoardWhereTheLineHasIt",
     {{"setup.sgf", "(;B[aa];AW[cc]AB[ab];W[bb])"}},
     {"replay", "setup.sgf"},
     Listing({"X", "XO", "..O"}, 0, 0, 2),
     "",
     0},
    {"ReplayLineFollowsTheKthPathToALeaf",
     {{"tree.sgf", "(;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))"}},
     {"replay", "--line", "2", "tree.sgf"},
     Listing({"X", ".O", "", "...X"}, 0, 0, 3),
     "",
     0},
    {"ReplayLineThree",
     {{"tree.sgf", "(;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))"}},
     {"replay", "tree.sgf", "--line=3"},
     Listing({"X", "", "", "", "....O"}, 0, 0, 2),
     "",
     0},
    {"ReplayLineBeyondTheLastIsRefused",
     {{"tree.sgf", "(;B[aa](;W[bb])(;W[ee]))"}},
     {"replay", "tree.sgf", "--line", "3"},
     "",
     "tree.sgf：没有第 3 条变化线，这个棋谱只有 2 条\n",
     1},
    {"ReplayLineNeedsANumberFromOne",
     {},
     {"replay", "tree.sgf", "--line", "0"},
     "",
     "weiqi-tool：--line 的值“0”应是从 1 起的变化线序号\n" + kUsageHint,
     2},
    {"ReplayRefusesABrokenQp",
     {{"bad.qp", "0,0\r\nx\r\n"}},
     {"replay", "bad.qp"},
     "",
     "bad.qp：第 2 行：数值不是 -32768 到 32767 之间的整数\n",
     1},
    {"CountByStones",
     {{"b.sgf", "(;B[dd])"}},
     {"count", "b.sgf", "--by", "stones"},
     "black 361\nwhite 0\nresult B+353.5 黑胜 176.75 子（贴 7.5 目）\n",
     "",
     0},
    {"CountByPointsAddsCaptures",
     {{"cap.sgf", kCapture}},
     {"count", "--by=points", "cap.sgf"},
     "black 360\nwhite 0\nresult B+352.5 黑胜 352.5 目（贴 7.5 目）\n",
     "",
     0},
    {"CountWithADeadChainInsideTheOtherSide",
     {{"d.sgf", "(;B[dd];W[pp])"}},
     {"count", "d.sgf", "--dead", "4,4", "--by", "points"},
     "black 0\nwhite 361\nresult W+368.5 白胜 368.5 目（贴 7.5 目）\n",
     "",
     0},
    {"CountDeadMarkTwiceIsNoMark",
     {{"d.sgf", "(;B[dd])"}},
     {"count", "d.sgf", "--dead=4,4", "--dead", "4,4", "--by", "stones"},
     "black 361\nwhite 0\nresult B+353.5 黑胜 176.75 子（贴 7.5 目）\n",
     "",
     0},
    {"CountWarnsOfADeadMarkOnAnEmptyPoint",
     {{"b.sgf", "(;B[dd])"}},
     {"count", "b.sgf", "--dead", "10,10", "--by", "stones"},
     "black 361\nwhite 0\nresult B+353.5 黑胜 176.75 子（贴 7.5 目）\n",
     "b.sgf：点 10,10 上没有棋子，--dead 对它不起作用\n",
     0},
    {"CountTakesKomiFromTheOptionElseTheRecord",
     {{"k.sgf", "(;KM[361];B[dd];W[];B[])"}},
     {"count", "k.sgf", "--by", "stones"},
     "black 361\nwhite 0\nresult 0 和棋（贴 361 目）\n",
     "",
     0},
    {"CountWithKomiOption",
     {{"k.sgf", "(;KM[361];B[dd])"}},
     {"count", "k.sgf", "--by", "points", "--komi=-2"},
     "black 360\nwhite 0\nresult B+362 黑胜 362 目（贴 -2 目）\n",
     "",
     0},
    {"CountRefusesAKomiThatIsNoNumber",
     {{"b.sgf", "(;B[dd])"}},
     {"count", "b.sgf", "--by", "stones", "--komi", "seven"},
     "",
     "weiqi-tool：--komi 的值“seven”不是贴目数（如 7.5）\n" + kUsageHint,
     2},
    {"ReplayStepsOverPasses",
     {{"p.sgf", "(;B[aa];W[];B[bb])"}},
     {"replay", "p.sgf"},
     Listing({"X", ".X"}, 0, 0, 3),
     "",
     0},
    {"ConvertSgfToQp",
     {{"cap.sgf", kCapture}},
     {"convert", "cap.sgf", "cap.qp"},
     "",
     "",
     0,
     {{"cap.qp", Qp({{2, 1}, {1, 1}, {1, 2}})}}},
    {"ConvertQpToSgf",
     {{"c.QP", Qp({{2, 1}, {1, 1}, {1, 2}})}},
     {"convert", "c.QP", "out.sgf"},
     "",
     "",
     0,
     {{"out.sgf", Sgf("\n;B[ba];W[aa];B[ab]")}}},
    {"ConvertReplacesAnExistingFile",
     {{"c.qp", Qp({})}, {"out.sgf", "old"}},
     {"convert", "c.qp", "out.sgf"},
     "",
     "",
     0,
     {{"out.sgf", Sgf("")}}},
    {"ConvertWritesNothingForARefusedFile",
     {{"bad.sgf", "(;B[aa]"}},
     {"convert", "bad.sgf", "out.qp"},
     "",
     "bad.sgf：SGF 格式有误：文件在棋局结束的“)”之前就完了（第 1 行第 8 列）\n",
     1},
    {"ConvertReportsAnUnwritableTarget",
     {{"c.qp", Qp({})}},
     {"convert", "c.qp", "no/such/dir/out.sgf"},
     "",
     "no/such/dir/out.sgf：无法写入：文件或文件夹不存在\n",
     1},
    {"InfoPrintsTheGameInformationInItsOrder",
     {{"a.sgf",
       "(;GM[1]RE[W+R]PB[黑\\]方]BR[9d]C[root]EV[第一届\nMeijin]OT[3x30 "
       "byo-yomi]TM[600]XX[kept];B[pd])"},
      {"b.qp", Qp({})}},
     {"info", "a.sgf", "b.qp"},
     "file a.sgf\nSZ 19\nPB 黑]方\nBR 9d\nRE W+R\nTM 600\nOT 3x30 byo-yomi\nEV 第一届 "
     "Meijin\nnodes 2\nlines 1\nfile b.qp\nSZ 19\nnodes 1\nlines 1\n",
     "",
     0},
    {"InfoOfACollectionGivesEveryGame",
     {{"c.sgf", "(;PB[Ann]RE[B+R];B[pd])\n(;SZ[9]PB[Cid]KM[375];B[dd];W[ii])\n"}},
     {"info", "c.sgf"},
     "games 2\ngame 1\nSZ 19\nPB Ann\nRE B+R\nnodes 2\nlines 1\ngame 2\nSZ 9\nPB Cid\nKM "
     "375\nnodes 3\nlines 1\n",
     "",
     0},
    {"GameChoosesTheGameOfACollectionForEveryCommand",
     {{"c.sgf", "(;PB[Ann];B[aa])\n(;PB[Cid];B[bb];W[cc])\n"}},
     {"replay", "--game", "2", "c.sgf"},
     Listing({"", ".X", "..O"}, 0, 0, 2),
     "",
     0},
    {"GameOfACollectionForInfo",
     {{"c.sgf", "(;PB[Ann];B[aa])\n(;PB[Cid];B[bb];W[cc])\n"}},
     {"info", "c.sgf", "--game=2"},
     "SZ 19\nPB Cid\nnodes 3\nlines 1\n",
     "",
     0},
    {"GameBeyondTheLastIsRefused",
     {{"c.sgf", "(;PB[Ann];B[aa])\n(;PB[Cid];B[bb];W[cc])\n"}},
     {"replay", "--game", "3", "c.sgf"},
     "",
     "c.sgf：没有第 3 局，这个文件只有 2 局\n",
     1},
    {"GameNeedsANumberFromOne",
     {},
     {"replay", "c.sgf", "--game", "x"},
     "",
     "weiqi-tool：--game 的值“x”应是从 1 起的对局序号\n" + kUsageHint,
     2},
    {"ConvertWritesEveryGameOfACollection",
     {{"c.sgf", "(;PB[Ann];B[aa])(;PB[Cid];B[bb])"}},
     {"convert", "c.sgf", "d.sgf"},
     "",
     "",
     0,
     {{"d.sgf", "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) +
                    "]SZ[19]\nPB[Ann]\n;B[aa])\n(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" +
                    std::string(ProgramVersion()) + "]SZ[19]\nPB[Cid]\n;B[bb])\n"}}},
    {"ServerRecordsAreReadByEveryCommand",
     {{"t.gib",
       "\\HS\n\\[GAMEBLACKNAME=Lee (9D)\\]\n\\[GAMEINFOMAIN=GONGJE:65,GRLT:0,ZIPSU:15\\]\n\\HE\n"
       "\\GS\nINI 0 1 0 &4\nSTO 0 1 1 0 0\nSTO 0 2 2 1 1\n\\GE\n"},
      {"w.ngf", "x\n13\nW 2D\nB 1D\nw\n0\n0\n6.5\n20140101\n0\nWhite wins by time\n1\nPMABBCB\n"}},
     {"info", "t.gib", "w.ngf"},
     "file t.gib\nSZ 19\nPB Lee\nBR 9D\nKM 6.5\nRE B+1.5\nnodes 3\nlines 1\nfile w.ngf\nSZ "
     "13\nPB B\nBR 1D\nPW W\nWR 2D\nKM 6.5\nRE W+T\nDT 2014-01-01\nnodes 2\nlines 1\n",
     "",
     0},
    {"ServerRecordReplayed",
     {{"t.gib", "\\HS\n\\HE\n\\GS\nSTO 0 1 1 0 0\nSTO 0 2 2 1 1\n\\GE\n"}},
     {"replay", "t.gib"},
     Listing({"X", ".O"}, 0, 0, 2),
     "",
     0},
    // Other sizes: N rows of N points, captures at the board's own edge, points of that board.
    {"ReplayOfA9x9RecordPrintsNineRowsOfNine",
     {{"n.sgf", "(;SZ[9];B[ia];W[ha];B[aa];W[ib])"}},
     {"replay", "n.sgf"},
     Listing({"X......O.", "........O"}, 0, 1, 4, 9),
     "",
     0},
    {"ReplayOfA13x13RecordPrintsThirteenRows",
     {{"t.sgf", "(;SZ[13];B[mm];W[am])"}},
     {"replay", "t.sgf"},
     Listing({"", "", "", "", "", "", "", "", "", "", "", "", "O...........X"}, 0, 0, 2, 13),
     "",
     0},
    {"InfoOfA9x9Record",
     {{"n.sgf", "(;SZ[9]PB[Ann];B[ee])"}},
     {"info", "n.sgf"},
     "SZ 9\nPB Ann\nnodes 2\nlines 1\n",
     "",
     0},
    {"CountDeadPointsAreOfTheRecordsBoard",
     {{"n.sgf", "(;SZ[9];B[ia];W[ee])"}},
     {"count", "n.sgf", "--by", "stones", "--dead", "10,1"},
     "",
     "weiqi-tool：--dead 的点“10,1”应是“列,行”，列和行都在 1 到 9 之间\n" + kUsageHint,
     2},
    {"CountDeadPointOffEveryBoard",
     {},
     {"count", "n.sgf", "--dead", "20,1"},
     "",
     "weiqi-tool：--dead 的点“20,1”应是“列,行”，列和行都在 1 到 19 之间\n" + kUsageHint,
     2},
    {"ConvertOfA9x9RecordToQpIsRefused",
     {{"n.sgf", "(;SZ[9];B[ia])"}},
     {"convert", "n.sgf", "n.qp"},
     "",
     "n.qp：.qp 棋谱只有 19 路棋盘，这个棋谱是 9 路：请存为 .sgf\n",
     1},
    {"ConvertOfA9x9RecordToSgfKeepsItsSize",
     {{"n.sgf", "(;SZ[9];B[ia])"}},
     {"convert", "n.sgf", "m.sgf"},
     "",
     "",
     0,
     {{"m.sgf",
       "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[9]\n;B[ia])\n"}}},
    {"InfoCountsTheNodesAndLinesOfTheTree",
     {{"t.sgf", "(;C[only a comment](;B[aa];W[bb](;B[cc])(;B[dd];C[end]))(;B[ee]))"}},
     {"info", "t.sgf"},
     "SZ 19\nnodes 7\nlines 3\n",
     "",
     0},
    {"ConvertSgfToSgfKeepsGameInformationAndComments",
     {{"a.sgf",
       "(;FF[3]CA[UTF-8]AP[Other:1]PB[x\\]y]XX[1][2];B[pd]C[good\n move]TR[aa];W[dp];B[pp]C[c])"}},
     {"convert", "a.sgf", "b.sgf"},
     "",
     "",
     0,
     {{"b.sgf",
       "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) +
           "]SZ[19]\nPB[x\\]y]XX[1][2]\n;B[pd]C[good\n move]TR[aa]\n;W[dp]\n;B[pp]C[c])\n"}}},
    {"ConvertSgfToSgfKeepsTheWholeTree",
     {{"a.sgf",
       "(;PB[p](;B[pd]C[main](;W[dp])(;W[dd]LB[dd:A]))(;B[aa]MULTIGOGM[1];C[comment only]))"}},
     {"convert", "a.sgf", "b.sgf"},
     "",
     "",
     0,
     {{"b.sgf", "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) +
                    "]SZ[19]\nPB[p]\n(;B[pd]C[main]\n(;W[dp])\n(;W[dd]LB[dd:A]))\n(;B[aa]"
                    "MULTIGOGM[1]\n;C[comment only]))\n"}}},
    {"NoCommand", {}, {}, "", "weiqi-tool：缺少命令\n" + kUsageHint, 2},
    {"UnknownCommand", {}, {"play"}, "", "weiqi-tool：不认识的命令“play”\n" + kUsageHint, 2},
    {"CountNeedsTheMethod",
     {{"b.sgf", "(;B[dd])"}},
     {"count", "b.sgf"},
     "",
     "weiqi-tool：count 需要 --by stones 或 --by points\n" + kUsageHint,
     2},
    {"CountRefusesAnUnknownMethod",
     {},
     {"count", "b.sgf", "--by", "area"},
     "",
     "weiqi-tool：--by 只能是 stones 或 points，不是“area”\n" + kUsageHint,
     2},
    {"CountRefusesAPointOffTheBoard",
     {},
     {"count", "b.sgf", "--dead", "20,1", "--by", "stones"},
     "",
     "weiqi-tool：--dead 的点“20,1”应是“列,行”，列和行都在 1 到 19 之间\n" + kUsageHint,
     2},
    {"ConvertNeedsAKnownTargetFormat",
     {{"c.qp", Qp({})}},
     {"convert", "c.qp", "c.txt"},
     "",
     "weiqi-tool：输出文件“c.txt”的扩展名应是 .sgf 或 .qp\n" + kUsageHint,
     2},
    {"AnalyseTakesOneFile",
     {},
     {"analyse"},
     "",
     "weiqi-tool：analyse 需要正好一个文件\n" + kUsageHint,
     2},
};

// Tests are named after their case, so names in the table must be unique and made of letters and
// digits; the test library refuses a duplicate.
INSTANTIATE_TEST_SUITE_P(Table, ToolRun, ::testing::ValuesIn(kCliCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The analysis of Black at (4, 4) and White at (16, 16): its known values, in the layout of
// 19 lines of 19 integers.
TEST(ToolAnalyse, PrintsTheTerritoryEstimateRowByRow) {
  const fs::path dir = ScratchDir();
  WriteFileBytes(dir / "two.sgf", "(;B[dd];W[pp])");
  const Outcome run = RunTool({"analyse", "two.sgf"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::vector<int>> rows;
  std::istringstream lines(run.out);
  // Splits the output into numbers and then writes each row back with single spaces. Comparing
  // that with the line catches stray blanks, signs or text that reading the numbers alone would
  // pass over.
  for (std::string line; std::getline(lines, line);) {
    rows.emplace_back();
    std::istringstream values(line);
    for (int v; values >> v;) rows.back().push_back(v);
    std::ostringstream again;  // single spaces, nothing else
    for (std::size_t i = 0; i < rows.back().size(); ++i) again << (i ? " " : "") << rows.back()[i];
    EXPECT_EQ(again.str(), line);
  }
  ASSERT_EQ(rows.size(), 19u);
  for (const auto& row : rows) ASSERT_EQ(row.size(), 19u);
  // Column and row count from 1, the row from the top, while the outer vector holds rows; hence
  // the swapped order and the - 1.
  auto at = [&](int col, int row) { return rows[row - 1][col - 1]; };
  // A point beside Black's stone is positive and one beside White's negative. The centre is 0: the
  // two stones mirror each other through 10,10 with the colours exchanged, so their influence
  // there cancels.
  EXPECT_EQ(at(3, 4), 274);
  EXPECT_EQ(at(16, 15), -213);
  EXPECT_EQ(at(10, 10), 0);
  EXPECT_EQ(at(4, 4), 0) << "stones carry no estimate";
}

TEST(ToolHelp, DescribesEveryCommand) {
  const Outcome run = RunTool({"--help"}, ScratchDir());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* word :
       {"replay", "analyse", "count", "--by stones|points", "--dead", "info", "convert", ".sgf",
        ".qp", "hint", "estimate", "review", "--level", "--jobs"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  // Asked for after a command, it is the same text, and nothing is read.
  const Outcome after = RunTool({"count", "missing.sgf", "--help"}, ScratchDir());
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.err, "");
  EXPECT_EQ(after.out, run.out);
}

// The help in both languages from its one table: each command once (review's two forms on
// two lines), every option it takes in its usage, the rule that moves are played as written;
// and every option named is one the command takes.
TEST(ToolHelp, EachCommandOnceWithEveryOptionItTakesInBothLanguages) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "en" : "zh");
    const fs::path dir = ScratchDir();
    if (english) {
      // The language comes from the settings in the run's folder. Without them the LANGUAGE
      // variable set by RunProgram decides, which gives Chinese.
      fs::create_directories(dir / "weiqi");
      WriteFileBytes(dir / "weiqi" / "weiqi.conf", "[ui]\nlanguage=en\n");
    }
    const Outcome run = RunTool({"--help"}, dir);
    ASSERT_EQ(run.status, 0);
    std::map<std::string, int> starts;  // commands at the start of a usage line
    std::istringstream lines(run.out);
    // A usage line is two spaces and then a lower-case letter; continuation lines are indented
    // further and so have a space there. The word up to the next space is the command: "  replay
    // ..." counts for "replay". If the word ends the line, the huge length from the failed search
    // simply takes the rest.
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 3 && line.starts_with("  ") && line[2] >= 'a' && line[2] <= 'z')
        ++starts[line.substr(2, line.find_first_of(" \n", 2) - 2)];
    std::map<std::string, int> expected;
    for (const tool::CommandHelp& c : tool::Commands()) {
      const std::string usage = Tr("Tool", c.usage);
      std::istringstream usageLines(usage);
      // Counts how often a command opens a line of its own usage text, which gives 2 for review.
      // The usage lines must not be blank, since substr would throw for a line without any
      // character but spaces.
      for (std::string line; std::getline(usageLines, line);)
        if (line.substr(line.find_first_not_of(' ')).starts_with(std::string(c.name) + " ") ||
            line.substr(line.find_first_not_of(' ')) == c.name)
          ++expected[c.name];
      // One direction of the check: an option in the command's row has to appear in its usage. The
      // loop after it takes the other direction, from the text back to the row.
      for (std::string_view option : c.options)
        EXPECT_NE(usage.find(option), std::string::npos) << c.name << " " << option;
      // Every option the usage names is in the row.
      for (std::size_t at = usage.find("-"); at != std::string::npos;
           at = usage.find("-", at + 1)) {
        // A dash starts an option at the beginning, after a space or after a bracket. A hyphen
        // inside a word is passed over.
        if (at > 0 && usage[at - 1] != '[' && usage[at - 1] != ' ') continue;
        // The option ends at a space, a bracket, a bar or the line's end, so "[--by
        // stones|points]" yields "--by". A dash standing alone is skipped just below.
        std::size_t end = usage.find_first_of(" ]|\n", at);
        const std::string option = usage.substr(at, end - at);
        if (option.size() < 2 || option[1] == ' ') continue;
        EXPECT_NE(std::find(c.options.begin(), c.options.end(), option), c.options.end())
            << c.name << " " << option;
      }
    }
    // Compares names and counts together, so a command missing from the help, listed twice or
    // absent from the table fails alike.
    EXPECT_EQ(starts, expected);
    if (english) {
      // In UTF-8 these lead bytes cover U+3000 to U+9FFF and the full-width forms. Typographic
      // dashes and quotation marks start with 0xe2 and may appear in English text.
      EXPECT_EQ(std::count_if(run.out.begin(), run.out.end(),
                              [](char ch) {  // the lead bytes of Chinese characters and punctuation
                                const auto b = static_cast<unsigned char>(ch);
                                return (b >= 0xe3 && b <= 0xe9) || b == 0xef;
                              }),
                0)
          << run.out;
      EXPECT_NE(run.out.find("in the colour the record gives it"), std::string::npos) << run.out;
    } else {
      EXPECT_NE(run.out.find("每手棋都按棋谱写的颜色走"), std::string::npos);
    }
  }
  // An option the help names is never refused as unknown; one it does not name is.
  const std::string unknown = "不认识参数";
  // Runs in this process, and the record is missing on purpose: these calls may fail, but not with
  // the words for an unknown option. The final call with a made-up option does produce those
  // words, which shows that the search text is the right one.
  for (const tool::CommandHelp& c : tool::Commands())
    for (std::string_view option : c.options) {
      std::ostringstream out, err;
      // The "1" is there for options that take a value.
      tool::Run({c.name, "missing-record.sgf", std::string(option), "1"}, out, err);
      EXPECT_EQ(err.str().find(unknown), std::string::npos)
          << c.name << " " << option << ": " << err.str();
    }
  std::ostringstream out, err;
  EXPECT_EQ(tool::Run({"replay", "missing-record.sgf", "--bogus"}, out, err), 2);
  EXPECT_NE(err.str().find(unknown), std::string::npos) << err.str();
}

struct Game {
  // The same stem leads to the game's .sgf, .qp and .expected files, by adding the extension as
  // text.
  std::string name;  // without extension
  fs::path stem;
};

std::vector<Game> Games() {
  std::vector<Game> games;
  // The games are found by their expected results, and the other two formats are assumed to lie
  // beside them.
  for (const fs::path& expected : testing::GameFilesWith(".expected"))
    games.push_back({expected.stem().string(), expected.parent_path() / expected.stem()});
  // A folder lists its entries in no fixed order. Tests below pick games by index, so sorting by
  // name makes that the same game on every machine.
  std::sort(games.begin(), games.end(),
            [](const Game& a, const Game& b) { return a.name < b.name; });
  return games;
}

// A new game, which sets all sixteen buttons, runs on the window without a screen as on the
// window (under the sanitizer build's bounds checks too).
TEST(QuietWindow, StartsANewGame) {
  QuietUi ui;
  GameState g = tool::StartUpState();
  Ui u = ui.ui();
  // A stone is placed first, as otherwise a NewGame that did nothing would pass the checks below.
  PlayStoneAt(g, u, 4, 4);
  NewGame(g, u);
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_EQ(g.Board(4, 4), kEmpty);
}

TEST(ToolGames, EveryGameReplaysToItsExpectedResultFromBothFormats) {
  const auto games = Games();
  // Without this a missing data folder would leave the loop with nothing to do and the test would
  // pass. Adding a game means changing the number.
  ASSERT_EQ(games.size(), 40u);
  for (const Game& game : games) {
    const std::string expected = ReadFileBytes(game.stem.string() + ".expected");
    for (const char* ext : {".sgf", ".qp"}) {
      SCOPED_TRACE(game.name + ext);
      auto loaded = tool::ReadRecord(game.stem.string() + ext);
      ASSERT_TRUE(loaded) << loaded.error();
      // A new state for each replay, so stones and captures of one format cannot leak into the
      // next.
      GameState g = tool::StartUpState();
      tool::Replay(g, loaded->record);
      EXPECT_EQ(tool::PositionListing(g), expected);
    }
  }
}

// With several records the tool puts a "file" line before each listing, in the order of the
// arguments. All games in two formats go through one process here, which would show state carried
// over from one record to the next.
TEST(ToolGames, ReplaysThemAllInOneCall) {
  std::vector<std::string> args{"replay"};
  std::string expected;
  for (const Game& game : Games()) {
    for (const char* ext : {".sgf", ".qp"}) {
      args.push_back(game.stem.string() + ext);
      expected += "file " + args.back() + "\n" + ReadFileBytes(game.stem.string() + ".expected");
    }
  }
  const Outcome run = RunTool(args, ScratchDir());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, expected);
}

// The board GNU Go shows, in the layout of the replay listing (its top line is our row 1).
std::string GnuGoBoard(const std::string& showboard) {
  std::string board;
  std::istringstream lines(showboard);
  // Board rows begin with their number, so lines whose first word does not start with a digit are
  // skipped, among them the letters above and below and the "=" of the reply.
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first.empty() || !std::isdigit(static_cast<unsigned char>(first[0]))) continue;
    std::string row;
    // Stops after 19 points: the row number repeated at the right, and any text after it, stay
    // unread. Handicap points, drawn as "+", become dots like other empty points.
    for (std::string w; row.size() < 19 && words >> w;)
      row += w == "X" ? 'X' : w == "O" ? 'O' : '.';
    board += row + "\n";
  }
  return board;
}

TEST(ToolGames, SavedSgfOpensInGnuGoAtTheSamePosition) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!fs::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  // From ".qp", and from the published SGF with its game information and comments kept.
  for (const Game& game : Games()) {
    for (const char* ext : {".qp", ".sgf"}) {
      SCOPED_TRACE(game.name + ext);
      // The same output name is used in each round, so the conversion also replaces the record of
      // the round before.
      const Outcome convert = RunTool({"convert", game.stem.string() + ext, "game.sgf"}, dir);
      ASSERT_EQ(convert.status, 0) << convert.err;
      const Outcome go =
          RunProgram(gnugo, {"--mode", "gtp"}, dir,
                     "loadsgf game.sgf\nshowboard\ncaptures black\ncaptures white\nquit\n");
      ASSERT_EQ(go.status, 0) << go.err;
      const std::string expected = ReadFileBytes(game.stem.string() + ".expected");
      // The first 380 characters of the expected text are the board: 19 rows of 19 points and a
      // line end.
      EXPECT_EQ(GnuGoBoard(go.out), expected.substr(0, 19 * 20));
      // GNU Go answers "= N" to each captures command, after the board.
      const std::size_t board = go.out.find("A B C");
      // The column letters stand above and below the board, so the last occurrence marks its end
      // and the rest holds the replies to the two captures commands.
      std::istringstream tail(go.out.substr(go.out.rfind("A B C")));
      ASSERT_NE(board, std::string::npos);
      std::string b, w, line;
      // A bare "= ", as a command without a result answers, is too short to count. The first
      // number is Black's captures and the second White's, in the order they were asked.
      while (std::getline(tail, line))
        if (line.starts_with("= ") && line.size() > 2) (b.empty() ? b : w) = line.substr(2);
      // Between the board and "moves" the expected text has just its captures line.
      EXPECT_EQ("captures " + b + " " + w + "\n",
                expected.substr(19 * 20, expected.find("moves") - 19 * 20));
    }
  }
}

// A program of poppler's, run on a file the tool wrote.
std::string Poppler(const std::string& tool, const std::vector<std::string>& args,
                    const fs::path& dir) {
  const Outcome run = RunProgram("/usr/bin/" + tool, args, dir);
  EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
  return run.out;
}

TEST(ToolDiagram, WritesAPublishedGameAsBookPagesOfVectorsAndText) {
  const fs::path dir = ScratchDir();
  const fs::path game = testing::GamePath("M-62-l08.sgf");  // 246 moves, ko fights
  const Outcome run = RunTool({"diagram", game.string(), "-o", "book.pdf"}, dir);
  ASSERT_EQ(run.status, 0) << run.err;
  // A figure takes 100 moves and a page of its own here: 1 to 100, 101 to 200 and 201 to 246.
  EXPECT_NE(Poppler("pdfinfo", {"book.pdf"}, dir).find("Pages:           3"), std::string::npos);
  // No bitmap anywhere: the list has its two header lines only.
  const std::string images = Poppler("pdfimages", {"-list", "book.pdf"}, dir);
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;
  // Read as laid out, with runs of spaces as one: the notes' numbers stand in stones, apart.
  std::string text;
  // A space is dropped if the text so far is empty or ends in anything but... a space already
  // kept, so a run of them shrinks to one and the expected phrases can be searched with single
  // spaces.
  for (const char c : Poppler("pdftotext", {"-layout", "book.pdf", "-"}, dir))
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  for (const char* expected :
       {"1st Meijin 1962 League", "黑方：Sugiuchi Masao 9 dan", "白方：Sakata Eio 9 dan", "贴目：5",
        "结果：白中盘胜", "第 1 谱（1–100）", "第 2 谱（101–200）", "第 3 谱（201–246）",
        "劫： 100 = 88", "劫： 109 、 137 = 103", "246"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  // Fifty moves a figure, two figures a page; --at stops the game at its 120th move.
  ASSERT_EQ(
      RunTool({"diagram", game.string(), "-o", "half.pdf", "--moves", "50", "--at", "120"}, dir)
          .status,
      0);
  // Moves 1 to 50, 51 to 100 and 101 to 120 make three figures, and two to a page fill two pages.
  EXPECT_NE(Poppler("pdfinfo", {"half.pdf"}, dir).find("Pages:           2"), std::string::npos);
  const std::string half = Poppler("pdftotext", {"half.pdf", "-"}, dir);
  EXPECT_NE(half.find("第 3 谱（101–120）"), std::string::npos) << half;
  // No later move number may appear, neither in a stone nor in a caption.
  EXPECT_EQ(half.find("121"), std::string::npos);
}

TEST(ToolDiagram, DrawsThePositionOrAFigureAsSvgOrPngOfTheGivenWidth) {
  const fs::path dir = ScratchDir();
  // White's corner stone is taken by the third move, so the drawn position differs from the list
  // of moves played.
  WriteFileBytes(dir / "capture.sgf", Sgf(";B[ba];W[aa];B[ab];W[ee]"));
  ASSERT_EQ(RunTool({"diagram", "capture.sgf", "-o", "position.svg"}, dir).status, 0);
  const std::string svg = ReadFileBytes(dir / "position.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"1000\""), std::string::npos);
  // Its size in pixels, as asked, not Qt's millimetres.
  EXPECT_NE(svg.find("<svg width=\"1000px\" height=\"1000px\""), std::string::npos)
      << svg.substr(0, 200);
  // An <image> element would mean a bitmap embedded in the drawing.
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  // The position: no numbers, so the figure's caption is not drawn either.
  EXPECT_EQ(svg.find("谱"), std::string::npos);

  // Asking for moves turns the position into a numbered figure, and the caption appears with the
  // numbers.
  ASSERT_EQ(RunTool({"diagram", "capture.sgf", "-o", "figure.svg", "--moves", "all"}, dir).status,
            0);
  const std::string figure = ReadFileBytes(dir / "figure.svg");
  EXPECT_NE(figure.find("谱"), std::string::npos);

  ASSERT_EQ(RunTool({"diagram", "capture.sgf", "-o", "small.png", "--width", "300"}, dir).status,
            0);
  const std::string png = ReadFileBytes(dir / "small.png");
  // Bytes 16 to 23 are read below: the eight bytes of signature and the length and type of the
  // first chunk come before the width and height.
  ASSERT_GT(png.size(), 24u);
  // The signature's first byte is no letter, so the name starts at byte 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The width, big-endian at byte 16 of the header; a position is square.
  auto word = [&png](std::size_t at) {
    // The casts keep bytes of 0x80 and above from turning negative before the shift. A width of
    // 300 is stored as 00 00 01 2C, which is 256 + 44.
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(word(16), 300);
  EXPECT_EQ(word(20), 300);
}

// The PDF names its creator in the program's language: the tool's drawings take the
// translation made before their application was.
TEST(ToolDiagram, NamesThePdfsCreatorInTheProgramsLanguage) {
  for (const bool english : {false, true}) {
    // Emptied again for the second language, so the settings written in one round cannot decide
    // the other.
    const fs::path dir = ScratchDir();
    if (english) {
      fs::create_directories(dir / "weiqi");
      WriteFileBytes(dir / "weiqi" / "weiqi.conf", "[ui]\nlanguage=en\n");
    }
    WriteFileBytes(dir / "game.sgf", Sgf(";B[dd]"));
    ASSERT_EQ(RunTool({"diagram", "game.sgf", "-o", "out.pdf"}, dir).status, 0);
    const std::string pdf = ReadFileBytes(dir / "out.pdf");
    // UTF-16 with its byte-order mark, as Qt writes the document's information.
    const std::string creator = english ? std::string("\xfe\xff\0W\0e\0i\0q\0i", 12)
                                        : std::string("\xfe\xff\x56\xf4\x68\xcb", 6);
    // The strings contain zero bytes and are therefore built with explicit lengths: the mark of 2
    // bytes and five letters of 2 bytes make 12, two Chinese characters make 6. Without a length
    // they would end at the first zero.
    EXPECT_NE(pdf.find("/Creator (" + creator + ")"), std::string::npos) << english;
  }
}

TEST(ToolDiagram, RefusesWhatItCannotDrawAndLeavesNoFile) {
  const fs::path dir = ScratchDir();
  WriteFileBytes(dir / "game.sgf", Sgf(";B[dd]"));
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Status 2 stands for a command line that makes no sense for this record or output, status 1 for
  // a file that cannot be read or written.
  const std::vector<Case> cases = {
      {{"diagram", "game.sgf"}, 2},
      {{"diagram", "-o", "out.pdf"}, 2},
      {{"diagram", "game.sgf", "-o", "out.jpg"}, 2},
      {{"diagram", "game.sgf", "-o", "out.pdf", "--moves", "0"}, 2},
      {{"diagram", "game.sgf", "-o", "out.pdf", "--moves", "x"}, 2},
      {{"diagram", "game.sgf", "-o", "out.png", "--width", "-5"}, 2},
      {{"diagram", "game.sgf", "-o", "out.pdf", "--colour"}, 2},
      // A move beyond the record's one, and a width for A4 pages, are said, not ignored.
      {{"diagram", "game.sgf", "-o", "out.png", "--at", "2"}, 2},
      {{"diagram", "game.sgf", "-o", "out.pdf", "--width", "500"}, 2},
      {{"diagram", "missing.sgf", "-o", "out.pdf"}, 1},
      {{"diagram", "game.sgf", "-o", "no/such/folder/out.pdf"}, 1},
  };
  for (const Case& c : cases) {
    const Outcome run = RunTool(c.args, dir);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_NE(run.err, "") << c.args.back();
  }
  // All cases share the folder, so one listing at the end covers them: no refused run may have
  // left even a partial drawing.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "game.sgf");
}

// The first `moves` moves of a real game's ".qp" record, as a file of `dir`.
fs::path GameStart(const Game& game, int moves, const fs::path& dir) {
  std::istringstream lines(ReadFileBytes(game.stem.string() + ".qp"));
  std::string kept;
  int n = 0;
  // The 21 header lines and then one line per move. Splitting at the line feed leaves the carriage
  // return in place, so the kept lines have their original endings. A record with fewer moves is
  // taken whole.
  for (std::string line; std::getline(lines, line) && n < 21 + moves; ++n) kept += line + "\n";
  // The name is fixed: a second call for the same folder replaces the first start.
  const fs::path path = dir / "start.qp";
  WriteFileBytes(path, kept);
  return path;
}

// The moves of a GTP list reply of GNU Go ("= Q16 56.70 D4 40.12"), one "vertex value" a line.
std::vector<std::pair<std::string, double>> ListedMoves(std::istream& words) {
  std::vector<std::pair<std::string, double>> out;
  // Reads pairs until the text runs out; an odd word at the end is dropped. The value has to begin
  // with a number, or stod throws.
  for (std::string vertex, value; words >> vertex >> value;)
    out.emplace_back(vertex, std::stod(value));
  return out;
}

TEST(ToolHint, GivesTheMovesOfGnuGosOwnTopMovesOnThePositionOfAPublishedGame) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!fs::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  const auto games = Games();
  ASSERT_GE(games.size(), 2u);
  for (const Game& game : {games[0], games[7]}) {
    // An even and an odd number of moves, so both colours come to be the side to move.
    for (int moves : {60, 121}) {
      SCOPED_TRACE(game.name + " after " + std::to_string(moves));
      const fs::path start = GameStart(game, moves, dir);
      const Outcome hint = RunTool({"hint", start.string(), "--level", "1"}, dir);
      ASSERT_EQ(hint.status, 0) << hint.err;
      std::istringstream ours(hint.out);
      const auto tool = ListedMoves(ours);
      ASSERT_FALSE(tool.empty());
      // GNU Go reaching the position its own way, from the saved record.
      ASSERT_EQ(RunTool({"convert", start.string(), "start.sgf"}, dir).status, 0);
      const auto record = tool::ReadRecord(start.string());
      ASSERT_TRUE(record);
      // With an even number of moves played the first mover is to play again, otherwise the other
      // side. After 121 moves of a game that Black began it is White's turn.
      const bool black = (record->record.firstMover == Colour::Black) == (moves % 2 == 0);
      // The seed is fixed because GNU Go may choose differently from run to run, and the level
      // matches the one given to the tool.
      const Outcome go =
          RunProgram(gnugo, {"--mode", "gtp", "--level", "1"}, dir,
                     std::string("set_random_seed 0\nloadsgf start.sgf\ntop_moves_") +
                         (black ? "black" : "white") + "\nquit\n");
      ASSERT_EQ(go.status, 0) << go.err;
      // loadsgf answers with the colour to move, so the search first finds that reply and starts
      // again behind its "= " to reach the reply to top_moves.
      const std::size_t answer = go.out.find("= ", go.out.find(black ? "= black" : "= white") + 2);
      ASSERT_NE(answer, std::string::npos) << go.out;
      // A GTP reply ends with an empty line; the text between "= " and that line is the list.
      std::istringstream theirs(
          go.out.substr(answer + 2, go.out.find("\n\n", answer) - answer - 2));
      const auto own = ListedMoves(theirs);
      // Checked before the loop, which reads both lists with the same index.
      ASSERT_EQ(tool.size(), own.size()) << hint.out << go.out;
      for (std::size_t i = 0; i < own.size(); ++i) {
        EXPECT_EQ(tool[i].first, own[i].first) << i;
        // The move history reaches GNU Go another way: its values may differ in the last digit.
        EXPECT_NEAR(tool[i].second, own[i].second, 0.05) << tool[i].first;
      }
    }
  }
}

// GNU Go's own top moves at level 1 on the record `sgf` of `dir`, for the side its `loadsgf`
// says is to move.
std::vector<std::pair<std::string, double>> GnuGoTopMoves(const fs::path& dir,
                                                          const std::string& sgf) {
  // A run of its own just to learn the side to move: the name of the top_moves command contains
  // the colour, and all commands are written before GNU Go starts.
  const Outcome side = RunProgram("/usr/games/gnugo", {"--mode", "gtp", "--level", "1"}, dir,
                                  "loadsgf " + sgf + "\nquit\n");
  const bool black = side.out.find("= black") != std::string::npos;
  // Neither colour in the reply means that GNU Go could not load the record.
  EXPECT_TRUE(black || side.out.find("= white") != std::string::npos) << side.out;
  const Outcome go = RunProgram("/usr/games/gnugo", {"--mode", "gtp", "--level", "1"}, dir,
                                "set_random_seed 0\nloadsgf " + sgf + "\ntop_moves_" +
                                    (black ? "black" : "white") + "\nquit\n");
  const std::size_t answer = go.out.find("= ", go.out.find(black ? "= black" : "= white") + 2);
  EXPECT_NE(answer, std::string::npos) << go.out;
  // The expectation above does not stop the function, so the missing reply is handled here before
  // it is used as a position.
  if (answer == std::string::npos) return {};
  std::istringstream theirs(go.out.substr(answer + 2, go.out.find("\n\n", answer) - answer - 2));
  return ListedMoves(theirs);
}

TEST(ToolHint, AsksAboutTheRecordsOwnPositionWhenOneColourPlaysTwiceInARow) {
  if (!fs::exists("/usr/games/gnugo")) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  // A published game's first 60 moves without its 20th: Black plays moves 19 and 21 in a
  // row; and a short line where each side plays twice.
  const auto loaded = tool::ReadRecord(Games()[0].stem.string() + ".sgf");
  ASSERT_TRUE(loaded) << loaded.error();
  std::string skipped = "(;FF[4]GM[1]SZ[19]KM[7.5]";
  bool black = loaded->record.firstMover == Colour::Black;
  // The colour changes in the loop's head, so it changes for the left-out move as well and the
  // moves after it keep the colours they had. `k` counts from 0: 19 is the 20th move.
  for (std::size_t k = 0; k < 60; ++k, black = !black) {
    const auto [col, row] = loaded->record.moves[k];
    // A move that is no point of the board, such as a pass, could not be written with the two
    // letters below.
    ASSERT_TRUE(OnBoard(col, row));
    if (k == 19) continue;
    // Turns numbers from 1 into SGF letters: column 16, row 4 becomes "pd".
    skipped += std::string(black ? ";B[" : ";W[") + static_cast<char>('a' + col - 1) +
               static_cast<char>('a' + row - 1) + "]";
  }
  WriteFileBytes(dir / "skipped.sgf", skipped + ")");
  WriteFileBytes(dir / "twice.sgf", "(;FF[4]GM[1]SZ[19]KM[7.5];B[pd];W[dp];B[pp];B[dd];W[qf])");
  for (const char* name : {"skipped.sgf", "twice.sgf"}) {
    SCOPED_TRACE(name);
    const Outcome hint = RunTool({"hint", name, "--level", "1"}, dir);
    ASSERT_EQ(hint.status, 0) << hint.err;
    std::istringstream ours(hint.out);
    const auto tool = ListedMoves(ours);
    // GNU Go names the side to move from the same record, so the comparison fails if the tool
    // works it out from the number of moves instead.
    const auto own = GnuGoTopMoves(dir, name);
    ASSERT_FALSE(own.empty());
    ASSERT_EQ(tool.size(), own.size()) << hint.out;
    for (std::size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(tool[i].first, own[i].first) << i;
      EXPECT_NEAR(tool[i].second, own[i].second, 0.05) << tool[i].first;
    }
  }
}

TEST(ToolEngine, EstimateAndReviewGiveTheirLinesAndTheReviewedRecord) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!fs::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  const fs::path start = GameStart(Games()[3], 30, dir);
  const Outcome estimate = RunTool({"estimate", start.string()}, dir);
  ASSERT_EQ(estimate.status, 0) << estimate.err;
  std::istringstream lines(estimate.out);
  std::string score, lead, bounds;
  double low = 0, high = 0;
  // Two lines are read as five words: "score", the lead, "bounds", and the lower and upper limit.
  // A missing number leaves 0 or ends the reading, and the words are checked below.
  lines >> score >> lead >> bounds >> low >> high;
  EXPECT_EQ(score, "score");
  EXPECT_TRUE(lead == "0" || lead.starts_with("B+") || lead.starts_with("W+")) << lead;
  EXPECT_EQ(bounds, "bounds");
  EXPECT_LE(low, high);

  const Outcome review =
      RunTool({"review", start.string(), "-o", "out.sgf", "--level", "1", "--jobs", "4"}, dir);
  ASSERT_EQ(review.status, 0) << review.err;
  EXPECT_EQ(review.err, "") << "no progress line when standard error is no terminal";
  auto reviewed = tool::ReadRecord((dir / "out.sgf").string());
  ASSERT_TRUE(reviewed) << reviewed.error();
  auto original = tool::ReadRecord(start.string());
  // The review adds comments and variations, but the moves of the main line stay those of the
  // original.
  EXPECT_EQ(reviewed->record, original->record);
  // One comment for every mistake listed, on its move, and the better line as a variation
  // from the position before it.
  std::vector<NodeId> line;
  // Collects the nodes with moves along the first children, so `line[k - 1]` is move k.
  for (NodeId n = reviewed->tree.FirstChild(GameTree::Root()); n != kNoNode;
       n = reviewed->tree.FirstChild(n))
    if (reviewed->tree.Move(n).IsMove()) line.push_back(n);
  std::istringstream listed(review.out);
  int mistakes = 0;
  // Each line has five words: the kind, the move's number, the move played, the better one and the
  // loss.
  for (std::string kind; listed >> kind;) {
    ASSERT_EQ(kind, "mistake") << review.out;
    int move = 0;
    std::string played, better, loss;
    listed >> move >> played >> better >> loss;
    // Stops the test before the number is used as an index below.
    ASSERT_LE(move, static_cast<int>(line.size()));
    const GameTree& tree = reviewed->tree;
    EXPECT_EQ(tree.Comment(line[move - 1]), "GNU Go 更喜欢 " + better + "（+" + loss + "）");
    const std::vector<NodeId> children = tree.Children(tree.Parent(line[move - 1]));
    // The first child is the move that was played; the search begins behind it, so the better move
    // has to be found in a variation.
    EXPECT_TRUE(std::any_of(
        children.begin() + 1, children.end(),
        [&](NodeId c) { return PointName(tree.Move(c).col, tree.Move(c).row) == better; }))
        << "move " << move;
    ++mistakes;
  }
  int comments = 0;
  // Together with the check in the loop this shows that comments stand on the listed mistakes and
  // on no other of the 30 moves.
  for (std::size_t k = 0; k < 30 && k < line.size(); ++k)
    comments += !reviewed->tree.Comment(line[k]).empty();
  EXPECT_EQ(comments, mistakes);

  // A review needs an output, at least one job and a number for the visits, and a hint refuses
  // level 11. These are errors of the command line, hence status 2.
  EXPECT_EQ(RunTool({"review", start.string()}, dir).status, 2);
  EXPECT_EQ(RunTool({"review", start.string(), "-o", "x.sgf", "--jobs", "0"}, dir).status, 2);
  EXPECT_EQ(RunTool({"review", start.string(), "-o", "x.sgf", "--visits", "x"}, dir).status, 2);
  EXPECT_EQ(RunTool({"hint", start.string(), "--level", "11"}, dir).status, 2);
}

TEST(ToolEngine, ReviewByAnAnalysingEngineWritesWinRatesOnEveryMove) {
  const fs::path dir = ScratchDir();
  fs::create_directories(dir / "weiqi");
  WriteFileBytes(dir / "weiqi" / "weiqi.conf",
                 std::string("[engine]\ncommand=") + WEIQI_ANALYSIS_ENGINE + " kata\n");
  // Black's third move on the first line: the engine's one mistake here.
  WriteFileBytes(dir / "game.sgf",
                 "(;GM[1]FF[4]SZ[19]KM[7.5];B[dp];W[pd]C[Hi];B[as];W[dd]"
                 "(;B[pp])(;B[qq]))");
  const Outcome review =
      RunTool({"review", "game.sgf", "-o", "out.sgf", "--visits", "50", "--jobs", "2"}, dir);
  ASSERT_EQ(review.status, 0) << review.err;
  // The win rate falls from 52.5 to 24.97, a loss of 27.53 printed as 27.5, and the lead from 1 to
  // -11, the 12.0 points in the comment. The point "as" is column 1 in the bottom row, A1, and
  // "cc" is C17.
  EXPECT_EQ(review.out, "mistake 3 A1 C17 27.5\n");
  const std::string text = ReadFileBytes(dir / "out.sgf");
  // Black's win rate and lead after each move, as our engine's rule gives them (its source
  // says how), on every move of the main line; the other variation kept as it was, and the
  // better line from the position before the mistake.
  for (const char* kept : {";B[dp]SBKV[50]SBKS[0]", ";W[pd]C[Hi]SBKV[52.5]SBKS[1]",
                           "(;B[as]SBKV[24.97]SBKS[-11]C[更好的是 C17（胜率少 27.5%，少 12.0 目）]",
                           ";W[dd]SBKV[26.89]SBKS[-10]", "(;B[pp]SBKV[24.97]SBKS[-11])",
                           "(;B[qq]))", "(;B[cc];W[dc];B[ec]))"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
}

}  // namespace
}  // namespace weiqi

namespace weiqi {
namespace {

// genmove with a scripted engine that logs what it is told: the settings in the run's own
// folder name it.
struct GenmoveRun {
  Outcome run;
  // The lines the engine received, in order.
  std::vector<std::string> told;
};

GenmoveRun Genmove(const std::string& record, const std::string& directives,
                   const std::vector<std::string>& options = {}) {
  // Emptied at each call, so the log holds the commands of this run alone.
  const fs::path dir = ScratchDir();
  fs::create_directories(dir / "weiqi");
  // The script's first line says where to log; the directives after it say how to answer.
  WriteFileBytes(dir / "script", "log " + (dir / "log").string() + "\n" + directives);
  WriteFileBytes(dir / "weiqi" / "weiqi.conf",
                 "[engine]\ntimeout=10\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                     (dir / "script").string() + "\n");
  WriteFileBytes(dir / "game.sgf", record);
  std::vector<std::string> args{"genmove", "game.sgf"};
  args.insert(args.end(), options.begin(), options.end());
  // The run has to be finished before the log is read, as the engine writes it while the tool is
  // working.
  GenmoveRun out{RunTool(args, dir), {}};
  std::istringstream log(ReadFileBytes(dir / "log"));
  for (std::string line; std::getline(log, line);) out.told.push_back(line);
  return out;
}

// Two handicap stones, White's move, Black's pass, White's move: Black to play.
const std::string kHandicapRecord = "(;GM[1]FF[4]SZ[19]HA[2]KM[0.5]AB[pd][dp];W[qp];B[];W[dd])";

TEST(ToolGenmove, HandsTheGameOverAsTheWindowDoesAndPrintsTheAnswerAsGtpWritesIt) {
  // An empty `told` means that the commands are not compared in that case.
  struct Case {
    const char* answer;
    std::vector<std::string> options;
    std::string out;
    std::vector<std::string> told;
  } cases[] = {
      {"Q3",
       {"--level", "3"},
       "Q3\n",
       {"list_commands", "boardsize 19", "clear_board", "komi 0.5", "level 3",
        "set_free_handicap Q16 D4", "play w R4", "play b pass", "play w D16", "genmove b"}},
      {"pass",
       {"--komi", "2"},
       "pass\n",
       {"list_commands", "boardsize 19", "clear_board", "komi 2", "set_free_handicap Q16 D4",
        "play w R4", "play b pass", "play w D16", "genmove b"}},
      {"resign", {}, "resign\n", {}},
  };
  // The order of the commands is part of what is tested: board, komi and level come before the
  // handicap stones, and the moves after them. A level is sent only in the case that asks for one,
  // and --komi 2 takes the place of the record's 0.5. The two setup stones pd and dp reach the
  // engine as one handicap command, Q16 D4, and not as moves.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const GenmoveRun r =
        Genmove(kHandicapRecord, std::string("genmove ") + c.answer + "\n", c.options);
    EXPECT_EQ(r.run.status, 0) << r.run.err;
    EXPECT_EQ(r.run.out, c.out);
    EXPECT_EQ(r.run.err, "");
    if (!c.told.empty()) {
      EXPECT_EQ(r.told, c.told);
    }
  }
}

TEST(ToolGenmove, TellsTheRecordsMovesByTheColoursThatPlayedThem) {
  const GenmoveRun r = Genmove("(;GM[1]FF[4]SZ[19];B[pd];B[dd];W[dp])", "genmove K10\n");
  EXPECT_EQ(r.run.status, 0) << r.run.err;
  EXPECT_EQ(r.run.out, "K10\n");
  EXPECT_EQ(r.run.err, "");
  // Guards the step back by four from the end below.
  ASSERT_GE(r.told.size(), 4u);
  // Black plays twice in a row, and each play command names its colour, so the engine gets the
  // same position. White moved last, so the answer is asked for Black.
  EXPECT_EQ(std::vector<std::string>(r.told.end() - 4, r.told.end()),
            (std::vector<std::string>{"play b Q16", "play b D16", "play w D4", "genmove b"}));
}

TEST(ToolGenmove, RefusesAnAnswerOurRulesRefuseAndBadOptions) {
  // D4 holds a handicap stone. The engine's answer is checked against the position before it is
  // printed, so standard output stays empty and a script does not pick up an illegal move.
  const GenmoveRun occupied = Genmove(kHandicapRecord, "genmove D4\n");
  EXPECT_EQ(occupied.run.status, 1);
  EXPECT_EQ(occupied.run.out, "");
  EXPECT_NE(occupied.run.err.find("“D4”"), std::string::npos) << occupied.run.err;
  EXPECT_NE(occupied.run.err.find("已有棋子"), std::string::npos) << occupied.run.err;
  // One element spells out its type, because a list of bare braces would give the loop nothing to
  // deduce a type from.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"--level", "11"}, {"--level", "x"}, {"--komi", "a"}, {"--x"}}) {
    const GenmoveRun bad = Genmove(kHandicapRecord, "", options);
    EXPECT_EQ(bad.run.status, 2) << options[0];
    // The options are checked before an engine is started, so it was told nothing.
    EXPECT_TRUE(bad.told.empty());
  }
}

TEST(ToolGenmove, GnuGoAnswersOnThePublishedGamesWithALegalMove) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!fs::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  fs::create_directories(dir / "weiqi");
  WriteFileBytes(dir / "weiqi" / "weiqi.conf", "[engine]\ncommand=" + gnugo + " --mode gtp\n");
  const auto games = Games();
  // With fewer than four games the step below would be 0 and the loop would not end.
  ASSERT_GE(games.size(), 4u);
  // Four games spread over the list: with 40 games the indexes are 0, 10, 20 and 30.
  for (std::size_t i = 0; i < games.size(); i += games.size() / 4) {
    const Game& game = games[i];
    SCOPED_TRACE(game.name);
    const Outcome run = RunTool({"genmove", game.stem.string() + ".sgf", "--level", "1"}, dir);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    ASSERT_EQ(run.out.back(), '\n');
    const std::string answer = run.out.substr(0, run.out.size() - 1);
    // Both are legal at any time and have no point to look up.
    if (answer == "pass" || answer == "resign") continue;
    // A point of the board that is empty after the replay.
    ASSERT_TRUE(answer.size() >= 2 && answer.size() <= 3) << answer;
    const std::string columns = "ABCDEFGHJKLMNOPQRST";
    const std::size_t col = columns.find(answer[0]);
    const int number = std::stoi(answer.substr(1));
    ASSERT_TRUE(col != std::string::npos && number >= 1 && number <= 19) << answer;
    const std::string board = ReadFileBytes(game.stem.string() + ".expected");
    // Rows are numbered from the bottom but listed from the top, and each takes 20 characters with
    // its line end. For D4 that is 15 * 20 + 3 = 303.
    EXPECT_EQ(board[static_cast<std::size_t>(19 - number) * 20 + col], '.') << answer;
  }
}

}  // namespace
}  // namespace weiqi

namespace weiqi {
namespace {

// weiqi-tool with the engine list of the run's own settings: [engine] names the scripted
// engine, which answers Q3 and logs what it is told; [engines] names `engines`.
struct NamedEngineRun {
  Outcome run;
  // Empty when that engine was never started, since the log then does not exist.
  std::string defaultLog;  // what the [engine] engine was told
};

NamedEngineRun WithEngines(const std::vector<std::string>& args, const std::string& engines,
                           const std::string& extra = "") {
  const fs::path dir = ScratchDir();
  fs::create_directories(dir / "weiqi");
  // The default engine has a fixed answer, Q3, so an output of "Q3" tells that it was the one
  // asked.
  WriteFileBytes(dir / "script", "log " + (dir / "log").string() + "\ngenmove Q3\n");
  // `extra` goes between the two sections, so it may add keys to [engine] or bring a whole section
  // of its own. The short timeout keeps the cases with a silent engine quick.
  WriteFileBytes(dir / "weiqi" / "weiqi.conf",
                 "[engine]\ntimeout=1\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                     (dir / "script").string() + "\n" + extra + "[engines]\n" + engines);
  WriteFileBytes(dir / "game.sgf", "(;GM[1]FF[4]SZ[19]KM[6.5];B[pd];W[dp])");
  WriteFileBytes(dir / "not-executable", "#!/bin/sh\n");
  // Readable and writable but not executable, for the case of a command that exists and cannot be
  // run.
  fs::permissions(dir / "not-executable", fs::perms::owner_read | fs::perms::owner_write);
  // Values in braces are evaluated from left to right, so the log is looked for after the run.
  // With ordinary function arguments that order would not be certain.
  return {RunTool(args, dir), fs::exists(dir / "log") ? ReadFileBytes(dir / "log") : ""};
}

TEST(ToolEngineList, GenmoveWithEngineUsesTheNamedEngineNotTheDefault) {
  const std::string player = WEIQI_GTP_PLAYER;
  // The name is written with capitals and spaces around the equals sign, and asked for in small
  // letters below: neither makes a difference.
  const std::string engines = "Our Player = " + player + " --seed 7\nother=" + player + "\n";
  const NamedEngineRun named =
      WithEngines({"genmove", "game.sgf", "--engine", "our player"}, engines);
  ASSERT_EQ(named.run.status, 0) << named.run.err;
  EXPECT_NE(named.run.out, "Q3\n");
  // Four characters are a letter, a row of two digits and the line end. The check therefore
  // depends on what the player answers with seed 7; a row below 10 would give three.
  EXPECT_EQ(named.run.out.size(), 4u) << named.run.out;  // "K10\n"-like: a point of its own
  EXPECT_EQ(named.defaultLog, "") << "the [engine] engine is not asked";

  // The same list without --engine: the [engine] section decides, and its log shows the request.
  const NamedEngineRun unnamed = WithEngines({"genmove", "game.sgf"}, engines);
  EXPECT_EQ(unnamed.run.out, "Q3\n") << unnamed.run.err;
  EXPECT_NE(unnamed.defaultLog.find("genmove b"), std::string::npos);

  const NamedEngineRun missing = WithEngines({"genmove", "game.sgf", "--engine", "x"}, engines);
  EXPECT_EQ(missing.run.status, 1);
  // The message lists the names there are, in the order and spelling of the settings.
  EXPECT_NE(missing.run.err.find("没有名为“x”的引擎（有：Our Player、other）"), std::string::npos)
      << missing.run.err;
  // The option without a name is an error of the command line, unlike a name that is not in the
  // list.
  EXPECT_EQ(WithEngines({"genmove", "game.sgf", "--engine"}, engines).run.status, 2);
  EXPECT_EQ(WithEngines({"hint", "game.sgf", "--engine"}, engines).run.status, 2);
}

// Every way an engine fails, said in the same words by each command, with exit status 1.
TEST(ToolEngineList, EveryEngineFailureIsSaidPlainly) {
  const std::string player = WEIQI_GTP_PLAYER;
  struct Case {
    const char* what;
    std::string command;  // relative names are in the run's folder
    // Pieces of the message, each looked for by itself, as the words between them differ from
    // command to command.
    std::vector<std::string> said;
  } cases[] = {
      {"not found", "/nonexistent/engine --mode gtp", {"找不到计算机引擎“/nonexistent/engine”"}},
      {"not executable", "./not-executable", {"“./not-executable”不是可执行文件"}},
      {"exit status", player + " --exit 3", {"计算机引擎退出了，退出状态 3", "told to exit"}},
      {"no answer in time",
       player + " --silent genmove --silent top_moves_black --silent estimate_score",
       {"没有在限定时间内回答“", "；引擎命令：" + player + " --silent genmove"}},
      {"refused",
       player + " --refuse genmove --refuse estimate_score --refuse top_moves_black",
       {"计算机引擎拒绝了“", "：not today", "；引擎命令："}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Three commands that ask an engine in different ways, each run against each failure.
    for (const char* command : {"genmove", "estimate", "review"}) {
      SCOPED_TRACE(command);
      std::vector<std::string> args{command, "game.sgf", "--engine", "faulty"};
      // Without an output a review would stop at the command line, before it came to the engine.
      if (command == std::string("review")) args.insert(args.end(), {"-o", "out.sgf"});
      // The review has a time limit of its own, shortened here like the engine's.
      const NamedEngineRun r =
          WithEngines(args, "faulty=" + c.command + "\n", "[review]\ntimeout=1\n");
      EXPECT_EQ(r.run.status, 1) << r.run.err;
      // The review lists the position it could not review.
      EXPECT_EQ(r.run.out, command == std::string("review") ? "noresult 1\nnoresult 2\n" : "");
      for (const std::string& part : c.said)
        EXPECT_NE(r.run.err.find(part), std::string::npos) << r.run.err;
    }
  }
}

}  // namespace
}  // namespace weiqi

namespace weiqi::testing {
namespace {

// The finished games GNU Go played against itself (tests/data/gnugo-games), by name.
std::vector<std::string> GnuGoGames() {
  // Called while the tests are being registered, before any of them runs. Subfolders are not
  // entered, so the games on other board sizes stay out.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(WEIQI_GNUGO_GAMES_DIR))
    if (entry.path().extension() == ".sgf") names.push_back(entry.path().filename().string());
  // Sorted, so the tests come in the same order wherever they run.
  std::sort(names.begin(), names.end());
  return names;
}

// The count with GNU Go's dead stones is GNU Go's own final score, under either rules.
class ToolCountFinishedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(ToolCountFinishedGame, EqualsGnuGosFinalScoreUnderBothRules) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!fs::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  const fs::path game = fs::path(WEIQI_GNUGO_GAMES_DIR) / GetParam();
  // The rules are given to both programs, as they change the score: Chinese rules count stones and
  // territory, Japanese rules territory and prisoners.
  for (const char* rules : {"chinese", "japanese"}) {
    SCOPED_TRACE(rules);
    const Outcome go = RunProgram(gnugo, {"--mode", "gtp", std::string("--") + rules + "-rules"},
                                  dir, "loadsgf " + game.string() + "\nfinal_score\nquit\n");
    ASSERT_EQ(go.status, 0) << go.err;
    // "= black\n\n= W+3.5\n\n=\n\n": the colour to move, then the score.
    const std::size_t at = go.out.find("\n= ", go.out.find("= ") + 2);
    ASSERT_NE(at, std::string::npos) << go.out;
    const std::string score = go.out.substr(at + 3, go.out.find('\n', at + 3) - at - 3);
    const Outcome count =
        RunTool({"count", game.string(), "--rules", rules, "--dead", "auto"}, dir);
    ASSERT_EQ(count.status, 0) << count.err;
    const std::size_t result = count.out.find("result ");
    ASSERT_NE(result, std::string::npos) << count.out;
    // `result + 7` skips the word "result " itself. The space after the score is compared too, so
    // that a longer number with the same beginning does not pass.
    EXPECT_EQ(count.out.substr(result + 7, score.size() + 1), score + " ") << count.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, ToolCountFinishedGame, ::testing::ValuesIn(GnuGoGames()),
                         [](const auto& param) {
                           // Cuts off ".sgf" and turns hyphens into underscores, because the test
                           // library allows no other punctuation in a name.
                           std::string name = param.param.substr(0, param.param.size() - 4);
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// GNU Go's games on boards of other sizes (tests/data/gnugo-games/sizes), by path.
std::vector<fs::path> GnuGoGamesOfOtherSizes() {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(fs::path(WEIQI_GNUGO_GAMES_DIR) / "sizes"))
    if (entry.path().extension() == ".sgf") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// GNU Go's answer to one command after `loadsgf` of `game`: the text after "= ".
std::string GnuGoAfterLoading(const fs::path& game, const std::string& command, const fs::path& dir,
                              const std::vector<std::string>& options = {}) {
  // Each question starts a new GNU Go that loads the game afresh, so no answer depends on the one
  // before.
  std::vector<std::string> args = {"--mode", "gtp"};
  args.insert(args.end(), options.begin(), options.end());
  const Outcome go = RunProgram("/usr/games/gnugo", args, dir,
                                "loadsgf " + game.string() + "\n" + command + "\nquit\n");
  EXPECT_EQ(go.status, 0) << go.err;
  // "= black\n\n= A1 B2\n\n=\n\n": the colour to move, then the answer.
  const std::size_t at = go.out.find("\n=", go.out.find("= ") + 2);
  // An empty string comes back when there is no second reply, the same as for an empty one;
  // callers that need an answer check for it.
  if (at == std::string::npos) return {};
  const std::size_t end = go.out.find('\n', at + 1);
  return std::string(Trim(go.out.substr(at + 2, end - at - 2)));
}

// The position GNU Go holds after reading its own game is the one our replay of the game
// reaches, point for point, with the same captures; on 9 x 9 and 13 x 13 boards.
TEST(ToolAtOtherSizes, GnuGosOwnPositionAfterLoadsgfIsOurReplay) {
  if (!fs::exists("/usr/games/gnugo")) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  const auto games = GnuGoGamesOfOtherSizes();
  ASSERT_GE(games.size(), 4u);
  for (const fs::path& game : games) {
    SCOPED_TRACE(game.filename().string());
    const auto record = ParseSgf(ReadFileBytes(game.string()));
    ASSERT_TRUE(record) << record.error().message;
    const int size = record->record.size;
    // Makes sure that the folder really holds other sizes, since the usual board is covered
    // elsewhere.
    ASSERT_NE(size, 19);
    std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(size, '.'));
    // The board is rebuilt from GNU Go's two lists of stones, starting with dots. Unlike reading
    // the drawn board, this works for any size.
    for (const auto& [colour, mark] : {std::pair{"black", 'X'}, std::pair{"white", 'O'}}) {
      std::istringstream words(GnuGoAfterLoading(game, std::string("list_stones ") + colour, dir));
      for (std::string w; words >> w;) {
        // Needs the board's size, because GTP numbers rows from the bottom while the listing
        // starts at the top.
        const auto p = stoneai::ParseVertex(w, size);
        ASSERT_TRUE(p) << w;
        rows[static_cast<std::size_t>(p->row - 1)][static_cast<std::size_t>(p->col - 1)] = mark;
      }
    }
    std::string theirs;
    for (const std::string& r : rows) theirs += r + "\n";
    theirs += "captures " + GnuGoAfterLoading(game, "captures black", dir) + " " +
              GnuGoAfterLoading(game, "captures white", dir) + "\n";
    const Outcome ours = RunTool({"replay", game.string()}, dir);
    ASSERT_EQ(ours.status, 0) << ours.err;
    // Compared up to "moves", for which GNU Go has been asked nothing.
    EXPECT_EQ(ours.out.substr(0, ours.out.find("moves ")), theirs);
  }
}

// A finished 9 x 9 game counted by area with GNU Go's dead stones gives GNU Go's own
// final_score under Chinese rules.
TEST(ToolAtOtherSizes, TheCountOfA9x9GameIsGnuGosFinalScoreUnderChineseRules) {
  if (!fs::exists("/usr/games/gnugo")) GTEST_SKIP() << "GNU Go is not installed";
  const fs::path dir = ScratchDir();
  int counted = 0;
  for (const fs::path& game : GnuGoGamesOfOtherSizes()) {
    // Of the other sizes, only files whose name begins with "s9-" are counted here.
    if (game.filename().string().rfind("s9-", 0) != 0) continue;
    SCOPED_TRACE(game.filename().string());
    const std::string score = GnuGoAfterLoading(game, "final_score", dir, {"--chinese-rules"});
    ASSERT_FALSE(score.empty());
    const Outcome count =
        RunTool({"count", game.string(), "--rules", "chinese", "--dead", "auto"}, dir);
    ASSERT_EQ(count.status, 0) << count.err;
    const std::size_t result = count.out.find("result ");
    ASSERT_NE(result, std::string::npos) << count.out;
    EXPECT_EQ(count.out.substr(result + 7, score.size() + 1), score + " ") << count.out;
    ++counted;
  }
  // Fails when the name filter matches too few games, which would otherwise leave the loop with
  // nothing to compare.
  EXPECT_GE(counted, 3);
}

}  // namespace
}  // namespace weiqi::testing
