// Tygem's .gib and WBaduk's .ngf records, written by hand from their layout, read to the tree
// their SGF would be; broken ones refused with the line, whatever the break.
#include "record/foreign_records.h"

#include <gtest/gtest.h>

#include <string>

#include "record/open_record.h"
#include "record/sgf.h"

namespace weiqi {
namespace {

const std::string kGib =
    "\\HS\r\n"
    "\\[GAMEINFOMAIN=GBKIND:3,GTIME:1200-30-3,GONGJE:65,GTYPE:0,GRLT:1,ZIPSU:35\\]\r\n"
    "\\[GAMEBLACKNAME=李世石 (9D)\\]\r\n"
    "\\[GAMEWHITENAME=古力 (9D)\\]\r\n"
    "\\[GAMEDATE=2014- 5-18-13-05-12\\]\r\n"
    "\\HE\r\n"
    "\\GS\r\n"
    "2 1 0\r\n"
    "INI 0 1 0 &4\r\n"
    "STO 0 2 1 15 3\r\n"
    "STO 0 3 2 3 15\r\n"
    "SKI 0 4\r\n"
    "STO 0 5 2 2 3\r\n"
    "\\GE\r\n";

const std::string kNgf =
    "Hand-written game\r\n"
    "19\r\n"
    "LeeSedol 9P\r\n"
    "GuLi 9P\r\n"
    "www.wbaduk.com\r\n"
    "3\r\n"
    "0\r\n"
    "0.5\r\n"
    "20140518 [13:05]\r\n"
    "5\r\n"
    "White wins by resignation!\r\n"
    "3\r\n"
    "PMABWQD\r\n"
    "PMACBDP\r\n"
    "PMADWAA\r\n";

GameTree Sgf(std::string_view text) {
  auto t = ReadSgfTree(text);
  EXPECT_TRUE(t) << t.error().message;
  return t ? std::move(*t) : GameTree();
}

TEST(ForeignRecords, AGibWrittenByHandReadsToItsPlayersResultKomiAndMoves) {
  const auto r = ReadGib(kGib);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_TRUE(*r == Sgf("(;GM[1]FF[4]SZ[19]PB[李世石]BR[9D]PW[古力]WR[9D]DT[2014-05-18]KM[6.5]"
                        "RE[W+3.5];B[pd];W[dp];B[];W[cd])"))
      << FormatSgf(*r);
  const auto handicap = ReadGib(
      "\\HS\n\\[GAMEINFOMAIN=GONGJE:5,GRLT:4\\]\n\\HE\n\\GS\nINI 0 1 2 &4\nSTO 0 1 2 10 "
      "10\n\\GE\n");
  ASSERT_TRUE(handicap) << handicap.error().message;
  EXPECT_TRUE(*handicap == Sgf("(;GM[1]FF[4]SZ[19]HA[2]AB[pd][dp]KM[0.5]RE[W+R];W[kk])"))
      << FormatSgf(*handicap);
}

TEST(ForeignRecords, AnNgfWrittenByHandReadsToItsPlayersHandicapResultAndMoves) {
  const auto r = ReadNgf(kNgf);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_TRUE(*r == Sgf("(;GM[1]FF[4]SZ[19]PB[GuLi]BR[9P]PW[LeeSedol]WR[9P]HA[3]AB[pd][dp][dd]"
                        "KM[0.5]DT[2014-05-18]RE[W+R];W[pc];B[co];W[])"))
      << FormatSgf(*r);
  // Opened as a record, the handicap stones stand and White moves first.
  const auto opened = ParseRecordText("game.ngf", kNgf, BuiltInDecoder());
  ASSERT_TRUE(opened) << opened.error().message;
  EXPECT_EQ(opened->record.firstMover, Colour::White);
  EXPECT_EQ(opened->record.moves.size(), 3u);
  EXPECT_EQ(opened->record.start(16, 4), kBlack);
  EXPECT_EQ(opened->komi, 0.5f);
}

TEST(ForeignRecords, AnNgfOfAnotherSizeReadsAtItsSizeAndTygemsAtTheDefault) {
  std::string ngf = kNgf;
  ngf.replace(ngf.find("\r\n19\r\n"), 6, "\r\n9\r\n");
  ngf.replace(ngf.find("\r\n3\r\n0\r\n"), 8, "\r\n0\r\n0\r\n");  // no handicap
  ngf.replace(ngf.find("PMABWQD"), 7, "PMABWJB");                // J9: the top right
  ngf.replace(ngf.find("PMACBDP"), 7, "PMACBDJ");
  const auto r = ReadNgf(ngf);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->Size(), 9);
  EXPECT_TRUE(*r == Sgf("(;GM[1]FF[4]SZ[9]PB[GuLi]BR[9P]PW[LeeSedol]WR[9P]KM[0.5]DT[2014-05-18]"
                        "RE[W+R];W[ia];B[ci];W[])"))
      << FormatSgf(*r);
  const auto gib = ReadGib(kGib);
  ASSERT_TRUE(gib);
  EXPECT_EQ(gib->Size(), 19);
}

TEST(ForeignRecords, BrokenRecordsAreRefusedWithTheirLine) {
  auto replace = [](std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* name;
    std::string text;
    bool gib;
    const char* message;
  } cases[] = {
      {"GibMoveOutOfItsNumber", replace(kGib, "STO 0 3", "STO 0 7"), true,
       "Tygem 棋谱有误：这一手的序号应是 3，不是 7（第 11 行）"},
      {"GibMoveOffTheBoard", replace(kGib, "2 3 15", "2 3 19"), true,
       "Tygem 棋谱有误：着手不在 19 路棋盘上（第 11 行）"},
      {"GibMoveOfNoColour", replace(kGib, "STO 0 2 1", "STO 0 2 5"), true,
       "Tygem 棋谱有误：着手的颜色应是 1（黑）或 2（白）（第 10 行）"},
      {"GibCutBeforeItsEnd", kGib.substr(0, kGib.find("\\GE")), true,
       "Tygem 棋谱有误：文件在棋局结束的“\\GE”之前就完了（第 14 行）"},
      {"GibWithoutAGame", "\\HS\n\\HE\n", true, "Tygem 棋谱有误：找不到棋局“\\GS”（第 3 行）"},
      {"NgfMoveOffTheBoard", replace(kNgf, "PMACBDP", "PMACBDZ"), false,
       "WBaduk 棋谱有误：着手不在 19 路棋盘上（第 14 行）"},
      {"NgfMoveOfNoColour", replace(kNgf, "PMACBDP", "PMACXDP"), false,
       "WBaduk 棋谱有误：着手应是“PM”、序号、B 或 W 和两个坐标字母（第 14 行）"},
      {"NgfFewerMovesThanItSays", replace(kNgf, "!\r\n3", "!\r\n4"), false,
       "WBaduk 棋谱有误：棋谱说有 4 手，只有 3 手（第 15 行）"},
      {"NgfMoreMovesThanItSays", replace(kNgf, "!\r\n3", "!\r\n2"), false,
       "WBaduk 棋谱有误：棋谱说有 2 手，这里还有着手（第 15 行）"},
      {"NgfBoardTooLarge", replace(kNgf, "\r\n19\r\n", "\r\n21\r\n"), false,
       "WBaduk 棋谱有误：不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 21 路（第 2 行）"},
      {"NgfBoardTooSmall", replace(kNgf, "\r\n19\r\n", "\r\n4\r\n"), false,
       "WBaduk 棋谱有误：不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 4 路（第 2 行）"},
      {"NgfMovePastTheEdgeOf13",
       replace(
           replace(replace(kNgf, "\r\n19\r\n", "\r\n13\r\n"), "\r\n3\r\n0\r\n", "\r\n0\r\n0\r\n"),
           "PMABWQD", "PMABWND"),
       false, "WBaduk 棋谱有误：着手不在 13 路棋盘上（第 14 行）"},
      {"NgfCutInItsHeader", kNgf.substr(0, 40), false,
       "WBaduk 棋谱有误：文件在对局信息之前就完了（第 4 行）"},
  };
  for (const auto& c : cases) {
    const auto r = c.gib ? ReadGib(c.text) : ReadNgf(c.text);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().message, c.message) << c.name;
  }
}

// Cut at every byte, or with any one byte changed, a record loads or is refused with its line:
// never a crash or a hang.
TEST(ForeignRecords, EveryCutAndEveryChangedByteLoadsOrIsRefused) {
  for (const bool gib : {true, false}) {
    const std::string& whole = gib ? kGib : kNgf;
    for (std::size_t n = 0; n <= whole.size(); ++n) {
      for (const int change : {-1, 0, 1}) {
        std::string text = whole.substr(0, n);
        if (change != -1 && n < whole.size()) text += change ? '\xFF' : '9';
        const auto r = gib ? ReadGib(text) : ReadNgf(text);
        if (!r) {
          EXPECT_FALSE(r.error().message.empty());
          EXPECT_GE(r.error().line, 1u);
        }
      }
    }
  }
}

}  // namespace
}  // namespace weiqi
