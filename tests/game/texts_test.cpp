// The core's texts: as written without a translator, the translation with one, and the
// arguments put into either.
#include "game/texts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "record/sgf.h"
#include "scoring/count.h"

namespace weiqi {
namespace {

// Knows two texts of the count; an empty answer stands for a text it has no translation of.
std::string FakeEnglish(const char* context, const char* source) {
  // The context is compared before the text, so the same source under another context gets the
  // empty answer.
  if (std::strcmp(context, "Count") != 0) return {};
  // The placeholders are swapped on purpose, so a caller that filled them by position instead of
  // number would exchange the two counts.
  if (std::strcmp(source, "黑子：%1个\r\n白子：%2个") == 0) return "White %2, Black %1";
  if (std::strcmp(source, kCountQuestion) == 0) return "Count by stones?";
  return {};
}

class TextsTest : public ::testing::Test {
 protected:
  // The translators outlive a test, so one left installed would change the texts the next test
  // expects. GoogleTest runs this even after a failed ASSERT.
  void TearDown() override {
    SetTranslator(nullptr);
    SetPluralTranslator(nullptr);
  }
};

TEST_F(TextsTest, TranslatorStandsInForTheTextsItKnows) {
  EXPECT_EQ(CountMessage({184, 177}, true), "黑子：184个\r\n白子：177个");
  SetTranslator(FakeEnglish);
  EXPECT_EQ(CountMessage({184, 177}, true), "White 177, Black 184") << "arguments reordered";
  EXPECT_EQ(Tr("Count", kCountQuestion), "Count by stones?");
  EXPECT_EQ(CountMessage({71, 65}, false), "黑子：71目\r\n白子：65目") << "unknown: as written";
  EXPECT_EQ(Tr("Sgf", kCountQuestion), "数子?") << "the context counts";
  SetTranslator(nullptr);
  EXPECT_EQ(Tr("Count", kCountQuestion), "数子?");
}

// TrN picks the text and fills %n, with or without a translator. Numbered placeholders pass
// through it, so Arg can fill %1 afterwards, as in the game and move example.
TEST_F(TextsTest, ACountTakesTheFormItsTranslatorGivesItsNumber) {
  EXPECT_EQ(TrN("Tool", "%n 个局面没有结果", nullptr, 1), "1 个局面没有结果") << "as written";
  EXPECT_EQ(Arg(TrN("Tool", "第 %1 局：%n 手", nullptr, 12), {"3"}), "第 3 局：12 手");
  SetPluralTranslator([](const char* context, const char* source, const char*, int n) {
    if (std::strcmp(context, "Tool") != 0 || std::strcmp(source, "%n 个局面没有结果") != 0)
      return std::string();
    // The form returned still holds %n. Zero is not 1 and therefore takes the plural: "0 positions
    // without a result".
    return std::string(n == 1 ? "%n position without a result" : "%n positions without a result");
  });
  EXPECT_EQ(TrN("Tool", "%n 个局面没有结果", nullptr, 1), "1 position without a result");
  EXPECT_EQ(TrN("Tool", "%n 个局面没有结果", nullptr, 23), "23 positions without a result");
  EXPECT_EQ(TrN("Tool", "%n 个局面没有结果", nullptr, std::size_t{0}),
            "0 positions without a result");
  EXPECT_EQ(TrN("Review", "%n 个局面没有结果", nullptr, 1), "1 个局面没有结果")
      << "the context counts";
  EXPECT_EQ(Tr("Tool", "%n 个局面没有结果"), "%n 个局面没有结果") << "Tr() has no count";
}

// Arg goes by the placeholder's number, not its place: "%2 %1" with a and b gives "b a". Text
// already put in is not scanned again, and a bare % stays.
TEST_F(TextsTest, ArgFillsEachPlaceholderOnce) {
  struct Case {
    const char* text;
    std::initializer_list<std::string_view> args;
    const char* out;
  };
  const Case cases[] = {
      {"第 %1 行：%2", {"3", "缺少数值"}, "第 3 行：缺少数值"},
      {"%2 %1", {"a", "b"}, "b a"},
      {"%1", {"%2"}, "%2"},          // an argument's own placeholder stays
      {"%1 %3 %", {"x"}, "x %3 %"},  // no argument for %3: kept as it stands
      {"100%", {}, "100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(Arg(c.text, c.args), c.out) << c.text;
}

TEST_F(TextsTest, RecordReadersSpeakThroughTheTranslator) {
  // The column reported is 4 because columns count from 1 and the value's opening bracket is the
  // fourth character of "(;B[zz])".
  const auto refused = ParseSgf("(;B[zz])");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "SGF 格式有误：着手“zz”不在 19 路棋盘上（第 1 行第 4 列）");
  // Only the outer text with the position is translated. The inner message arrives as its %1 and
  // stays as written, which shows that the two are looked up separately.
  SetTranslator([](const char*, const char* source) {
    return std::string(source) == "%1（第 %2 行第 %3 列）" ? std::string("%1 @%2:%3")
                                                           : std::string();
  });
  EXPECT_EQ(ParseSgf("(;B[zz])").error().message, "SGF 格式有误：着手“zz”不在 19 路棋盘上 @1:4");
}

}  // namespace
}  // namespace weiqi
