// The clock in SGF: TM and OT in the root, each move's time left, written and read back, and
// what a loaded record's clocks show while stepping.
#include "record/clock_texts.h"

#include <gtest/gtest.h>

#include "record/sgf.h"

namespace weiqi {
namespace {

TEST(ClockTexts, AGameAgainstTheClockIsWrittenAndReadBackWithItsTimes) {
  const TimeControl tc{TimeControl::Kind::ByoYomi, 60'000, 3, 10'000, 0};
  GameClock clock;
  clock.Start(tc, true, 0);
  ASSERT_TRUE(clock.Moved(5'500));   // Black: 54.5 s left
  ASSERT_TRUE(clock.Moved(80'500));  // White: 75 s, one period used up: 2 left
  ASSERT_TRUE(clock.Moved(81'000));  // Black

  RecordFile record;
  record.start.FillPoints(kEmpty);
  record.firstMover = Colour::Black;
  record.moves = {{4, 4}, {16, 16}, {4, 16}};
  SgfTexts texts;
  texts.moves = {{{"C", {"first"}}}};
  AddClockProperties(texts, tc, clock.history());
  const std::string sgf = FormatSgf(record, &texts);
  EXPECT_NE(sgf.find("TM[60]OT[3x10 byo-yomi]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("C[first]BL[54.5]"), std::string::npos) << sgf;
  EXPECT_NE(sgf.find("WL[10.0]OW[2]"), std::string::npos) << sgf;

  const auto read = ParseSgf(sgf);
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(PropertyText(read->texts.root, "OT"), "3x10 byo-yomi");
  const RecordLine line(read->tree);
  const std::pair<std::string, std::string> none;
  EXPECT_EQ(RecordedClocks(line, 0), none);
  EXPECT_EQ(RecordedClocks(line, 1), (std::pair<std::string, std::string>{"0:55", ""}));
  EXPECT_EQ(RecordedClocks(line, 2), (std::pair<std::string, std::string>{"0:55", "0:10 · 2"}));
  EXPECT_EQ(RecordedClocks(line, 3), (std::pair<std::string, std::string>{"0:54", "0:10 · 2"}));
  EXPECT_EQ(RecordedClocks(line, 4), RecordedClocks(line, 3));
}

TEST(ClockTexts, AGameWithoutAClockLosesTheClocksOfTheRecordItCameFrom) {
  SgfTexts texts;
  texts.root = {{"TM", {"600"}}, {"PB", {"x"}}};
  texts.moves = {{{"BL", {"599"}}, {"C", {"kept"}}}};
  AddClockProperties(texts, TimeControl{}, {});
  EXPECT_EQ(texts.root, (std::vector<SgfProperty>{{"PB", {"x"}}}));
  EXPECT_EQ(texts.moves, (std::vector<std::vector<SgfProperty>>{{{"C", {"kept"}}}}));
}

}  // namespace
}  // namespace weiqi
