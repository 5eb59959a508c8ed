#include "record/record_format.h"

#include <gtest/gtest.h>

#include <string>

namespace weiqi {
namespace {

struct FormatCase {
  const char* name;
  std::string file;
  std::string bytes;
  RecordFormat expected;
};

// The window and weiqi-tool both ask this one function, so these rows hold for both.
const FormatCase kFormatCases[] = {
    {"sgf_name_wins", "game.SGF", "1,0,0", RecordFormat::Sgf},
    {"qp_name_wins", "game.qp", "(;B[aa])", RecordFormat::Qp},
    {"paren_after_space", "game", " \r\n(;B[aa])", RecordFormat::Sgf},
    {"digits", "game.txt", "0,0,0\r\n", RecordFormat::Qp},
    {"utf8_mark_before_paren", "game", "\xEF\xBB\xBF(;B[aa])", RecordFormat::Sgf},
    {"utf8_mark_before_digits", "game",
     "\xEF\xBB\xBF"
     "0,0",
     RecordFormat::Qp},
    {"utf16le_mark", "game", std::string("\xFF\xFE(\0;\0", 6), RecordFormat::Sgf},
    {"utf16be_mark", "game", std::string("\xFE\xFF\0(\0;", 6), RecordFormat::Sgf},
    {"empty", "game", "", RecordFormat::Qp},
};

class DetectFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DetectFormat, NameFirstThenContent) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(DetectRecordFormat(c.file, c.bytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Record, DetectFormat, testing::ValuesIn(kFormatCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace weiqi
