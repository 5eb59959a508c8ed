// SGF reading and writing: the real games, a table of awkward files, round trips with .qp.
#include "record/sgf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_end.h"
#include "game/start_up.h"
#include "record/record_file.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

using testing::ReadFileBytes;

std::vector<std::filesystem::path> GameStems() {
  std::vector<std::filesystem::path> stems;
  for (const auto& sgf : testing::GameFilesWith(".sgf"))
    stems.push_back(sgf.parent_path() / sgf.stem());
  return stems;
}

std::string Point(int col, int row) {
  if (IsPass(col, row)) return "pass";
  return {static_cast<char>('a' + col - 1), static_cast<char>('a' + row - 1)};
}

// The whole outcome on one line, so a table row shows every effect of reading the file:
// "first=B moves=pd,dp AB=dd AW=pp WQ=1:2 note=..." or "error@LINE:COLUMN message".
std::string Describe(const Result<SgfRecord, SgfError>& r) {
  if (!r) {
    const SgfError& e = r.error();
    const std::string suffix =
        "（第 " + std::to_string(e.line) + " 行第 " + std::to_string(e.column) + " 列）";
    std::string message = e.message;
    if (message.ends_with(suffix))
      message.resize(message.size() - suffix.size());
    else
      message += " [line and column missing from the message]";
    return "error@" + std::to_string(e.line) + ":" + std::to_string(e.column) + " " + message;
  }
  const RecordFile& rec = r->record;
  std::string out = rec.size == kDefaultBoardSize ? "" : "size=" + std::to_string(rec.size) + " ";
  out += std::string("first=") + (rec.firstMover == Colour::Black ? "B" : "W") + " moves=";
  for (std::size_t k = 0; k < rec.moves.size(); ++k)
    out += (k ? "," : "") + Point(rec.moves[k].first, rec.moves[k].second);
  for (const int16 colour : {kBlack, kWhite}) {
    std::string list;
    for (int row = 1; row <= kMaxBoardSize; ++row)
      for (int col = 1; col <= kMaxBoardSize; ++col)
        if (rec.start(col, row) == colour) list += (list.empty() ? "" : ",") + Point(col, row);
    if (!list.empty()) out += (colour == kBlack ? " AB=" : " AW=") + list;
  }
  if (rec.engineMemory1 || rec.engineMemory2)
    out += " WQ=" + std::to_string(rec.engineMemory1) + ":" + std::to_string(rec.engineMemory2);
  if (r->komi) out += " KM=" + FormatPoints(*r->komi);
  if (!r->result.empty()) out += " RE=" + r->result;
  if (!r->note.empty()) out += " note=" + r->note;
  return out;
}

// A game on the board whose saved record is `rec`, as FormatRecordFile reads it.
GameState GameOf(const RecordFile& rec) {
  GameState g;
  g.MoveNumber = CopyRecord(rec, g, g.MoveList);
  return g;
}

TEST(SgfGames, EveryGameReadsAsItsQpRecordAndRoundTrips) {
  const auto stems = GameStems();
  ASSERT_EQ(stems.size(), 40u) << "the game collection of tests/data/games";
  for (const auto& stem : stems) {
    SCOPED_TRACE(stem.filename().string());
    const std::string qpBytes = ReadFileBytes(stem.string() + ".qp");
    const auto qp = ParseRecordFile(qpBytes);
    ASSERT_TRUE(qp);
    const auto sgf = ParseSgf(ReadFileBytes(stem.string() + ".sgf"));
    ASSERT_TRUE(sgf) << sgf.error().message;
    EXPECT_EQ(sgf->note, "");
    EXPECT_TRUE(sgf->record == *qp);

    // qp -> sgf -> qp gives the same bytes.
    const std::string written = FormatSgf(GameOf(*qp));
    const auto back = ParseSgf(written);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->note, "");
    EXPECT_EQ(FormatRecordFile(GameOf(back->record)), qpBytes);

    // sgf -> qp -> sgf gives the same bytes as writing the SGF's record directly.
    const auto viaQp = ParseRecordFile(FormatRecordFile(GameOf(sgf->record)));
    ASSERT_TRUE(viaQp);
    EXPECT_EQ(FormatSgf(*viaQp), FormatSgf(sgf->record));
  }
}

struct Case {
  const char* name;
  std::string text;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SgfReading : public ::testing::TestWithParam<Case> {};

TEST_P(SgfReading, ReadsAsExpected) {
  const Case& c = GetParam();
  const auto r = ParseSgf(c.text);
  EXPECT_EQ(Describe(r), c.expected);
  if (r) {
    // Whatever was read writes out and reads back to the same record, without a note.
    const auto again = ParseSgf(FormatSgf(r->record));
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_TRUE(again->record == r->record);
    EXPECT_EQ(again->note, "");
  }
}

const Case kCases[] = {
    {"Plain", "(;GM[1]FF[4]SZ[19];B[pd];W[dp])", "first=B moves=pd,dp"},
    {"EmptyRoot", "(;)", "first=B moves="},
    {"LeadingTextAndByteOrderMark", "\xEF\xBB\xBFheader line\n(;B[pd])", "first=B moves=pd"},
    {"WhiteSpaceBetweenTokens", "( ;B\n [pd] \r\n;\tW[dp]\n)\n", "first=B moves=pd,dp"},
    {"EscapesInText", "(;C[a \\] b \\\\];B[pd]C[x\\]y;W[aa\\]\\\\];W[dp]C[\\\\])",
     "first=B moves=pd,dp"},
    {"LineBreaksAndOtherEncodings",
     "(;PB[\xBA\xDA\xB0\xD7]C[\x95\\\\\r\nline\\\n(;B[aa\\])];B[pd])", "first=B moves=pd"},
    {"VariationsFollowTheFirstChild", "(;B[aa](;W[bb](;B[cc])(;B[dd];W[ee]))(;W[ff]))",
     "first=B moves=aa,bb,cc"},
    {"VariationsRightAtTheRoot", "(;GM[1](;B[aa];W[bb])(;B[cc]))", "first=B moves=aa,bb"},
    {"OnlyTheFirstGameTree", "(;B[aa])\n(;B[bb];W[cc])", "first=B moves=aa"},
    {"OldLongAndLowerCaseNames",
     "(;GaMe[1]SiZe[19]AddBlack[dd][pp]AddWhite[dp]PLayer[W];White[pd];Black[qq])",
     "first=W moves=pd,qq AB=dd,pp AW=dp"},
    {"CompressedPointLists", "(;AB[ca:ab]AW[ss]PL[w])",
     "first=W moves= AB=aa,ba,ca,ab,bb,cb AW=ss"},
    {"SetupInALaterNodeAndFirstMoverFromTheMove", "(;GM[1];AB[dd][pp];W[qd])",
     "first=W moves=qd AB=dd,pp"},
    {"ClearedSetupPoint", "(;AB[dd][pp];AE[dd];B[qq])", "first=B moves=qq AB=pp"},
    {"TrailingPassesKept", "(;B[pd];W[dp];B[];W[tt])", "first=B moves=pd,dp,pass,pass"},
    {"PassFollowedByMoves", "(;B[pd];W[tt];B[dp];W[];B[pp])", "first=B moves=pd,pass,dp,pass,pp"},
    {"PassOutOfTurn", "(;B[pd];W[];W[dp])",
     "first=B moves=pd,pass note=第 3 手与上一手同是白棋，本程序的棋盘黑白交替：只载入了前 2 "
     "手，共有 1 手未载入。"},
    {"GameInformation", "(;KM[6.5]RE[W+R];B[pd])", "first=B moves=pd KM=6.5 RE=W+R"},
    {"KomiNotANumber", "(;KM[six]RE[];B[pd])", "first=B moves=pd"},
    {"SameColourTwice", "(;B[pd];W[dp];W[pp];B[dd])",
     "first=B moves=pd,dp note=第 3 手与上一手同是白棋，本程序的棋盘黑白交替：只载入了前 2 "
     "手，共有 2 手未载入。"},
    {"SameColourAtTheEnd", "(;B[pd];B[dp])",
     "first=B moves=pd note=第 2 手与上一手同是黑棋，本程序的棋盘黑白交替：只载入了前 1 "
     "手，共有 1 手未载入。"},
    {"PlayerContradictsTheFirstMove", "(;PL[W];B[pd];W[dp])",
     "first=W moves= note=第 1 手是黑棋，而 PL 说先走的是另一方：只载入了前 0 手，共有 2 "
     "手未载入。"},
    {"SetupAfterTheFirstMove", "(;B[pd];AB[dd];W[dp])",
     "first=B moves=pd note=第 1 手之后又摆了子（AB/AW/AE），本程序的棋谱只在开局摆子：只载入"
     "了前 1 手，共有 1 手未载入。"},
    {"EngineValues", "(;WQ[5:-7];B[aa])", "first=B moves=aa WQ=5:-7"},
    {"ForeignPropertyNamedLikeEngineValues", "(;WQ[hello];B[aa])", "first=B moves=aa"},
    {"SquareSizeWritten", "(;SZ[19:19];B[aa])", "first=B moves=aa"},
    // Every square size from 5 to 19: moves and setup up to that board's own edge, "tt" a
    // pass as FF[3] writes it on boards up to 19.
    {"Size9", "(;GM[1]SZ[9]AB[ii]AW[aa:ab];B[ia];W[ai];B[tt])",
     "size=9 first=B moves=ia,ai,pass AB=ii AW=aa,ab"},
    {"Size13", "(;SZ[13];B[mm];W[am])", "size=13 first=B moves=mm,am"},
    {"Size5Square", "(;SZ[5:5];B[ee])", "size=5 first=B moves=ee"},
    {"SizeWithSpaces", "(;SZ[ 7 ];B[gg])", "size=7 first=B moves=gg"},
    {"MovePastTheEdgeOf9", "(;SZ[9];B[aa];W[ja])",
     "error@1:16 SGF 格式有误：着手“ja”不在 9 路棋盘上"},
    {"MovePastTheEdgeOf13InAVariation", "(;SZ[13];B[aa](;W[mm])(;W[an]))",
     "error@1:26 SGF 格式有误：着手“an”不在 13 路棋盘上"},
    {"SetupPastTheEdgeOf9", "(;SZ[9]AB[aa:jj])",
     "error@1:10 SGF 格式有误：AB 的点“aa:jj”不在 9 路棋盘上"},
    // Sizes the board does not have, sizes that are no size, and a size given too late.
    {"Size0", "(;SZ[0];B[aa])", "error@1:5 不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 0 路"},
    {"Size1", "(;SZ[1])", "error@1:5 不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 1 路"},
    {"Size4", "(;GM[1]SZ[4])", "error@1:10 不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 4 路"},
    {"Size20", "(;SZ[20])", "error@1:5 不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 20 路"},
    {"Size52", "(;SZ[52])", "error@1:5 不能装入：本程序的棋盘是 5 到 19 路，这个棋谱是 52 路"},
    {"SizeRectangular", "(;SZ[19:13];B[aa])",
     "error@1:5 不能装入：本程序只有正方形的棋盘，这个棋谱是 19×13 路"},
    {"SizeNotANumber", "(;SZ[abc])", "error@1:5 不能装入：棋盘大小 SZ[abc] 不是路数"},
    {"SizeEmpty", "(;SZ[])", "error@1:5 不能装入：棋盘大小 SZ[] 不是路数"},
    {"SizeGivenTwice", "(;SZ[9]SZ[9])", "error@1:10 不能装入：棋盘大小给了两次（又有 SZ[9]）"},
    {"SizeAfterTheSetup", "(;AB[aa]SZ[9])", "error@1:11 不能装入：棋盘大小 SZ[9] 在棋子之后才给出"},
    {"SizeInALaterNode", "(;GM[1];SZ[9];B[aa])",
     "error@1:11 不能装入：棋盘大小 SZ[9] 不在棋谱的第一个节点里"},
    {"SizeOfAnotherGameIsItsOwn", "(;GM[2]SZ[8])", "error@1:5 不能装入：这不是围棋棋谱（GM[2]）"},
    {"NotGo", "(;GM[2])", "error@1:5 不能装入：这不是围棋棋谱（GM[2]）"},
    {"NoGameTree", "just text", "error@1:1 SGF 格式有误：找不到棋局的开头“(”"},
    {"Empty", "", "error@1:1 SGF 格式有误：找不到棋局的开头“(”"},
    {"UnclosedValue", "(;B[pd]C[abc", "error@1:9 SGF 格式有误：属性值没有结束的“]”"},
    {"EscapeAtTheEnd", "(;C[abc\\]", "error@1:4 SGF 格式有误：属性值没有结束的“]”"},
    {"UnclosedTree", "(;B[pd](;W[dp])", "error@1:16 SGF 格式有误：文件在棋局结束的“)”之前就完了"},
    {"TreeWithoutNode", "(;B[pd]())", "error@1:9 SGF 格式有误：“(”之后应是节点的“;”"},
    {"NodeAfterVariationIsOneMoreVariation", "(;B[aa](;W[bb]);B[cc])", "first=B moves=aa,bb"},
    {"RootWithoutItsSemicolon", "(GM[1]FF[3]SZ[ 19 ]KM[0.500000];B[pd];W[tt])",
     "first=B moves=pd,pass KM=0.5"},
    {"FoxKomiInHundredthsOfStones", "(;GM[1]AP[foxwq]RU[Chinese]KM[375];B[pd])",
     "first=B moves=pd KM=7.5"},
    {"FoxKomiInHundredthsOfPoints", "(;GM[1]AP[foxwq]RU[Japanese]KM[650];B[pd])",
     "first=B moves=pd KM=6.5"},
    {"PropertyBetweenTheNodes", "(;B[aa]\n  ;W[bb])", "first=B moves=aa,bb"},
    {"StrayByte", "(;B[aa]\xE4)", "error@1:8 SGF 格式有误：意外的字符“\uFFFD”"},
    {"PropertyWithoutValue", "(;B;W[aa])", "error@1:4 SGF 格式有误：属性“B”后面缺少值“[”"},
    {"MoveOffTheBoard", "(;B[zz])", "error@1:4 SGF 格式有误：着手“zz”不在 19 路棋盘上"},
    {"SetupPointOffTheBoard", "(;AB[dd][tt])",
     "error@1:9 SGF 格式有误：AB 的点“tt”不在 19 路棋盘上"},
    {"TwoMovesInOneNode", "(;B[aa]W[bb])", "error@1:9 SGF 格式有误：一个节点里有两手棋"},
    {"MoveWithTwoValues", "(;B[aa][bb])", "error@1:8 SGF 格式有误：B 只能有一个值"},
    {"BadPlayer", "(;PL[X])", "error@1:5 SGF 格式有误：PL 的值应是 B 或 W，不是“X”"},
    {"VariationsAreCheckedToo", "(;B[aa](;W[bb])(;W[cc]C[x))",
     "error@1:24 SGF 格式有误：属性值没有结束的“]”"},
};

INSTANTIATE_TEST_SUITE_P(Table, SgfReading, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SgfReadingLimits, RefusesFilesOverOneMebibyteCapsTheMovesAndNestsDeeply) {
  std::string big = "(;C[" + std::string(kMaxSgfBytes, 'x') + "])";
  const auto tooBig = ParseSgf(big);
  ASSERT_FALSE(tooBig);
  EXPECT_EQ(tooBig.error().offset, kMaxSgfBytes);

  // More moves than the 16-bit move counter holds: the rest is left out, with a note.
  std::string many = "(;";
  for (std::size_t k = 0; k < kMaxSgfMoves + 2; ++k) many += k % 2 ? ";W[bb]" : ";B[aa]";
  many += ")";
  ASSERT_LE(many.size(), kMaxSgfBytes);
  const auto capped = ParseSgf(many);
  ASSERT_TRUE(capped) << capped.error().message;
  EXPECT_EQ(capped->record.moves.size(), kMaxSgfMoves);
  EXPECT_EQ(capped->note, "棋谱超过 32767 手：只载入了前 32767 手，共有 2 手未载入。");

  // Nesting as deep as the size allows is read without recursion; the main line runs through
  // the first child at every level.
  std::string deep;
  const std::size_t levels = 100000;
  for (std::size_t k = 0; k < levels; ++k) deep += k % 2 ? "(;W[bb]" : "(;B[aa]";
  deep += std::string(levels, ')');
  const auto nested = ParseSgf(deep);
  ASSERT_TRUE(nested) << nested.error().message;
  EXPECT_EQ(nested->record.moves.size(), kMaxSgfMoves);
}

TEST(SgfWriting, WritesTheStartPositionFirstMoverEngineValuesAndMoves) {
  GameState g;
  g.StartBoard(4, 4) = kBlack;
  g.StartBoard(16, 4) = kBlack;
  g.StartBoard(4, 16) = kWhite;
  g.FirstToMove = false;
  g.EngineMemory1 = 12;
  g.EngineMemory2 = -3;
  // Eleven moves in MoveList, of which the first ten are on the board (two taken back would
  // leave it longer than MoveNumber only until the next move; the writer follows MoveNumber).
  g.MoveList.Resize(11);
  for (int k = 1; k <= 11; ++k)
    g.MoveList.Set(k, static_cast<int16>(k), static_cast<int16>(20 - k));
  g.MoveNumber = 10;
  const std::string v(ProgramVersion());
  EXPECT_EQ(FormatSgf(g), "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + v +
                              "]SZ[19]KM[0]\nAB[dd][pd]\nAW[dp]\nPL[W]WQ[12:-3]\n"
                              ";W[as];B[br];W[cq];B[dp];W[eo];B[fn];W[gm];B[hl];W[ik];B[jj])\n");

  GameState fresh;
  fresh.FirstToMove = true;
  EXPECT_EQ(FormatSgf(fresh), "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + v + "]SZ[19]KM[0]\nPL[B])\n");

  // A pass is an empty move; komi and a decided result go into the root node.
  fresh.Komi = 7.5f;
  fresh.MoveList.Resize(2);
  fresh.MoveList.Set(1, 16, 4);
  fresh.MoveNumber = 2;
  fresh.Result = GameResult{GameResult::Kind::ByStones, Colour::White, -3.5f};
  EXPECT_EQ(FormatSgf(fresh),
            "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + v + "]SZ[19]KM[7.5]RE[W+3.5]\nPL[B]\n;B[pd];W[])\n");
}

TEST(SgfWriting, AGameOfAnotherSizeIsWrittenAtItsSizeAndReadBackAtIt) {
  for (const int size : {5, 9, 13}) {
    SCOPED_TRACE(size);
    GameState g;
    SetGameStartUpValues(g);
    SetBoardSize(g, size);
    g.StartBoard(size, size) = kBlack;  // the bottom right corner
    g.MoveList.Resize(3);
    g.MoveList.Set(1, static_cast<int16>(size), 1);  // the top right corner
    g.MoveList.Set(2, 1, static_cast<int16>(size));  // the bottom left one
    g.MoveNumber = 3;                                // the third a pass
    const std::string last(1, static_cast<char>('a' + size - 1));
    const std::string written = FormatSgf(g);
    EXPECT_EQ(written, "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[" +
                           std::to_string(size) + "]KM[7.5]\nAB[" + last + last + "]\nPL[B]\n;B[" +
                           last + "a];W[a" + last + "];B[])\n");
    const auto back = ParseSgf(written);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(back->record.size, size);
    EXPECT_EQ(back->tree.Size(), size);
    GameState read;
    read.MoveNumber = CopyRecord(back->record, read, read.MoveList);
    read.Komi = *back->komi;
    EXPECT_EQ(read.Size, size);
    EXPECT_EQ(FormatSgf(read, nullptr), written);
    // The whole tree too.
    EXPECT_EQ(FormatSgf(back->tree).substr(0, written.find(']', written.find("SZ[")) + 1),
              written.substr(0, written.find(']', written.find("SZ[")) + 1));
  }
}

TEST(SgfWriting, AGameReadAtAnotherSizeLeavesNoEdgeOnTheNextOne) {
  GameState g;
  SetGameStartUpValues(g);
  const auto nine = ParseSgf("(;SZ[9]AB[ii];B[aa])");
  ASSERT_TRUE(nine);
  CopyRecord(nine->record, g, g.RecordList);
  EXPECT_EQ(g.Size, 9);
  EXPECT_EQ(g.Board(10, 1), kEdge);
  EXPECT_EQ(g.StartBoard(9, 9), kBlack);
  const auto nineteen = ParseSgf("(;B[ss])");
  ASSERT_TRUE(nineteen);
  CopyRecord(nineteen->record, g, g.RecordList);
  EXPECT_EQ(g.Size, 19);
  for (int row = 1; row <= 19; ++row)
    for (int col = 1; col <= 19; ++col) ASSERT_NE(g.Board(col, row), kEdge) << col << "," << row;
  EXPECT_EQ(g.StartBoard(9, 9), kEmpty);
}

}  // namespace
}  // namespace weiqi
