// Reading and writing the .qp record: good files in every layout the reader takes, bad files
// refused with their line, and the fuzzer's findings.
#include "record/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "record/load_record.h"
#include "record/navigation.h"
#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

// The 21 lines of an empty start position, engine values 0,0 and Black first.
Lines HeaderLines() {
  Lines lines(19, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  lines.push_back("0,0");
  lines.push_back("1");
  return lines;
}

std::string Join(const Lines& lines, const std::string& eol = "\r\n") {
  std::string out;
  for (const std::string& l : lines) out += l + eol;
  return out;
}

std::string WithMoves(const Lines& moves, const std::string& eol = "\r\n") {
  Lines lines = HeaderLines();
  lines.insert(lines.end(), moves.begin(), moves.end());
  return Join(lines, eol);
}

RecordFile Record(std::vector<std::pair<int16, int16>> moves = {}) {
  RecordFile r;
  r.moves = std::move(moves);
  return r;
}

struct GoodCase {
  const char* name;
  std::string bytes;
  RecordFile expected;
};
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodFile : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, IsReadValueByValue) {
  const auto r = ParseRecordFile(GetParam().bytes);
  ASSERT_TRUE(r) << "line " << r.error().line << ": " << r.error().message;
  EXPECT_EQ(*r, GetParam().expected);
}

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  cases.push_back({"no_moves", WithMoves({}), Record()});
  cases.push_back({"lf_only", WithMoves({"4,4", "16,16"}, "\n"), Record({{4, 4}, {16, 16}})});
  std::string noEnd = WithMoves({"4,4"});
  noEnd.resize(noEnd.size() - 2);
  cases.push_back({"no_line_end_after_the_last_move", noEnd, Record({{4, 4}})});
  cases.push_back({"blank_lines_at_the_end", WithMoves({"4,4", "", ""}), Record({{4, 4}})});
  cases.push_back({"spaces_around_values", WithMoves({" 4 ,\t19 "}), Record({{4, 19}})});
  // As Windows editors write them.
  cases.push_back({"byte_order_mark", "\xEF\xBB\xBF" + WithMoves({"4,4"}), Record({{4, 4}})});
  cases.push_back(
      {"carriage_returns_only", WithMoves({"4,4", "16,16"}, "\r"), Record({{4, 4}, {16, 16}})});
  cases.push_back(
      {"lone_carriage_return_inside_crlf", WithMoves({"4,4\r5,5"}), Record({{4, 4}, {5, 5}})});

  std::string oneLine;
  for (int i = 0; i < 361; ++i) oneLine += "0,";
  cases.push_back({"values_laid_out_freely", oneLine + "0\r\n0\r\n1,3,5\r\n7\r\n9\r\n",
                   Record({{3, 5}, {7, 9}})});

  Lines lines = HeaderLines();
  lines[2] = "1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2";  // column 3, rows 1, 2 and 19
  lines[19] = "-5,32767";
  lines[20] = "-32768";
  RecordFile r;
  r.start(3, 1) = kBlack;
  r.start(3, 2) = kWhite;
  r.start(3, 19) = kWhite;
  r.engineMemory1 = -5;
  r.engineMemory2 = 32767;
  r.firstMover = Colour::White;  // any value but 1
  cases.push_back({"start_stones_and_extreme_values", Join(lines), r});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Record, GoodFile, ::testing::ValuesIn(GoodCases()),
                         [](const auto& param) { return std::string(param.param.name); });

struct BadCase {
  const char* name;
  std::string bytes;
  RecordError expected;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFile : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefusedWithItsLine) {
  const auto r = ParseRecordFile(GetParam().bytes);
  ASSERT_FALSE(r) << "a record of " << r->moves.size() << " moves";
  EXPECT_EQ(r.error(), GetParam().expected);
}

std::string Replace(int line, const std::string& text, const Lines& moves = {}) {
  Lines lines = HeaderLines();
  lines[static_cast<std::size_t>(line - 1)] = text;
  lines.insert(lines.end(), moves.begin(), moves.end());
  return Join(lines);
}

std::vector<BadCase> BadCases() {
  const std::string endsAt = "文件在这里结束了，缺少";
  const std::string column = " 列（19 个以逗号分隔的 0、1 或 2）";
  const std::string notANumber = "数值不是 -32768 到 32767 之间的整数";
  const std::string badStart = "开局局面的值只能是 0、1 或 2";
  const std::string badMove = "着手的列和行必须在 1 到 19 之间";
  const std::string missing = "缺少数值";
  const std::string halfMove = "最后一步只有列，缺少行";
  Lines ten = HeaderLines();
  ten.resize(10);
  Lines nineteen = HeaderLines();
  nineteen.resize(19);
  Lines twenty = HeaderLines();
  twenty.resize(20);
  Lines manyMoves(32768, "1,1");
  std::vector<BadCase> cases = {
      {"empty", "", {1, endsAt + "开局局面第 1" + column}},
      {"ends_in_the_start_position", Join(ten), {11, endsAt + "开局局面第 11" + column}},
      {"ends_inside_a_start_column", Join(ten) + "0,0,0", {11, endsAt + "开局局面第 11" + column}},
      {"ends_before_the_engine_values", Join(nineteen), {20, endsAt + "两个引擎数值（如“0,0”）"}},
      {"ends_before_the_first_mover", Join(twenty), {21, endsAt + "先手（1 黑先，2 白先）"}},
      {"byte_order_mark_inside", "0,\xEF\xBB\xBF" + Join(ten), {1, notANumber}},
      {"ends_inside_a_move", WithMoves({"4,4", "5"}), {23, halfMove}},
      {"ends_inside_a_move_before_blank_lines", WithMoves({"5", "", ""}), {22, halfMove}},
      {"letter", Replace(5, "0,0,a,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"), {5, notANumber}},
      {"decimal_point", Replace(20, "0.5,0"), {20, notANumber}},
      {"plus_sign", Replace(20, "+1,0"), {20, notANumber}},
      {"over_16_bits", Replace(20, "0,32768"), {20, notANumber}},
      {"far_over_16_bits", Replace(20, "0,-99999999999999999999"), {20, notANumber}},
      {"space_inside_a_value", WithMoves({"1 2,3"}), {22, notANumber}},
      {"nul_byte", WithMoves({std::string("4,4\0", 4)}), {22, notANumber}},
      {"start_value_3", Replace(7, "0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0"), {7, badStart}},
      {"start_value_minus_1",
       Replace(19, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,-1"),
       {19, badStart}},
      {"move_column_0", WithMoves({"4,4", "0,5"}), {23, "停一手写作 0,0"}},
      {"move_row_0", WithMoves({"4,4", "5,0"}), {23, badMove}},
      {"move_row_20", WithMoves({"5,20"}), {22, badMove}},
      {"empty_value", WithMoves({"4,,4"}), {22, missing}},
      {"trailing_comma", WithMoves({"4,4,"}), {22, missing}},
      {"blank_start_line", Replace(3, ""), {21, endsAt + "开局局面第 19" + column}},
      {"too_many_moves", WithMoves(manyMoves), {21 + 32768, "着手超过 32767 步"}},
      {"too_large", std::string(kMaxRecordFileBytes + 1, '0'), {0, "文件太大，不是棋谱文件"}},
  };
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Record, BadFile, ::testing::ValuesIn(BadCases()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RecordFile, MostMovesAreAccepted) {
  const auto r = ParseRecordFile(WithMoves(Lines(32767, "19,19")));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->moves.size(), 32767u);
}

// What the reader takes, the writer gives back the same (the first mover as 1 or 2).
void ExpectRoundTrip(std::string_view bytes) {
  const auto r = ParseRecordFile(bytes);
  if (!r) {
    EXPECT_LE(r.error().line, 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')));
    EXPECT_FALSE(r.error().message.empty());
    return;
  }
  GameState g = GameFrom();
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  LoadRecord(g, u, *r);
  g.MoveList = g.RecordList;
  g.MoveNumber = g.RecordLength;
  const auto again = ParseRecordFile(FormatRecordFile(g));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *r);
}

TEST(RecordFile, FuzzFindingsAndSeedsAreHandled) {
  for (const char* dir : {"regressions/record", "corpus/record"}) {
    const std::filesystem::path path = std::filesystem::path(WEIQI_FUZZ_DIR) / dir;
    if (!std::filesystem::exists(path)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (entry.path().filename().string().starts_with(".")) continue;
      SCOPED_TRACE(entry.path().string());
      ExpectRoundTrip(ReadFileBytes(entry.path()));
    }
  }
}

// Each real game stepped through with "下一步" to its end, then saved again.
TEST(RecordFile, RealGamesStepToTheirResultAndAreWrittenBackByteForByte) {
  for (const GameFiles& game : RealGames()) {
    SCOPED_TRACE(game.name);
    const std::string bytes = ReadFileBytes(game.qp);
    const auto r = ParseRecordFile(bytes);
    ASSERT_TRUE(r);
    GameState g = GameFrom();
    RecordingUi ui;
    ui.set_recording(false);
    Ui u = ui.ui();
    LoadRecord(g, u, *r);
    for (int k = 0; k < g.RecordLength; ++k) StepForward(g, u);
    ASSERT_EQ(g.MoveNumber, g.RecordLength);
    const ExpectedResult expected = ReadExpected(game.expected);
    EXPECT_EQ(BoardDifferences(expected.board, BoardText(g)), "");
    EXPECT_EQ(ui.LabelText(Label::Label7), std::to_string(expected.blackCaptures));
    EXPECT_EQ(ui.LabelText(Label::Label9), std::to_string(expected.whiteCaptures));
    EXPECT_EQ(FormatRecordFile(g), bytes);
  }
}

TEST(RecordFile, NewGameWritesTheEmptyBoardAndBlack) {
  GameState g = GameFrom();
  EXPECT_EQ(FormatRecordFile(g), Join(HeaderLines()));
  g.FirstToMove = false;
  g.EngineMemory1 = -7;
  g.EngineMemory2 = 300;
  g.StartBoard(19, 1) = kWhite;
  Lines lines = HeaderLines();
  lines[18] = "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  lines[19] = "-7,300";
  lines[20] = "2";
  EXPECT_EQ(FormatRecordFile(g), Join(lines));
}

}  // namespace
}  // namespace weiqi::testing
