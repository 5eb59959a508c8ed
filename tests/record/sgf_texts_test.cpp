// What SGF records hold besides their moves: game information, comments and other
// properties read in the file's own encoding, and written back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt_text_decoder.h"
#include "record/foreign_records.h"
#include "record/sgf.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

namespace fs = std::filesystem;

using testing::GamePath;
using testing::ReadFileBytes;

Result<SgfRecord, SgfError> Read(std::string_view bytes) {
  return ParseSgf(bytes, ProgramTextDecoder());
}

std::string Moves(const RecordFile& r) {
  std::string out;
  for (const auto& [col, row] : r.moves) {
    if (!out.empty()) out += ',';
    out += static_cast<char>('a' + col - 1);
    out += static_cast<char>('a' + row - 1);
  }
  return out;
}

TEST(SgfTextsGames, CommentsAndGameInformationAsTheFilesHoldThem) {
  const auto fox = Read(
      ReadFileBytes(GamePath("DeepZenGo-Fox_Go_Server_2018.03.24_VS_DeepZenGo_010001073_.sgf")));
  ASSERT_TRUE(fox) << fox.error().message;
  EXPECT_EQ(PropertyText(fox->texts.root, "PB"), "芈昱廷");
  EXPECT_EQ(PropertyText(fox->texts.root, "BR"), "P9段");
  EXPECT_EQ(PropertyText(fox->texts.root, "RE"), "B+R");
  EXPECT_EQ(PropertyText(fox->texts.root, "DT"), "2018-03-24");
  EXPECT_EQ(PropertyText(fox->texts.root, "KM"), "650");
  EXPECT_EQ(PropertyText(fox->texts.root, "TM"), "10800") << "unused properties are kept";
  EXPECT_EQ(NodeComment(fox->texts, 0), "");
  EXPECT_EQ(NodeComment(fox->texts, 1), "电王战DeepZenGo引退赛第一局");
  EXPECT_EQ(NodeComment(fox->texts, 2), "");
  int commented = 0;
  for (int k = 1; k <= static_cast<int>(fox->record.moves.size()); ++k)
    commented += !NodeComment(fox->texts, k).empty();
  EXPECT_EQ(commented, 3);
  EXPECT_FALSE(fox->texts.variations);

  const auto meijin = Read(ReadFileBytes(GamePath("M-62-l08.sgf")));
  ASSERT_TRUE(meijin) << meijin.error().message;
  EXPECT_EQ(PropertyText(meijin->texts.root, "PW"), "Sakata Eio");
  EXPECT_EQ(PropertyText(meijin->texts.root, "RE"), "W+R");
  EXPECT_EQ(NodeComment(meijin->texts, static_cast<int>(meijin->record.moves.size())),
            "246 moves complete.");
}

TEST(SgfTextsGames, SgfToSgfKeepsEveryRootPropertyAndEveryMainLineComment) {
  int games = 0;
  for (const fs::path& sgf : testing::GameFilesWith(".sgf")) {
    SCOPED_TRACE(sgf.filename().string());
    ++games;
    const auto first = Read(ReadFileBytes(sgf));
    ASSERT_TRUE(first) << first.error().message;
    const std::string written = FormatSgf(first->record, &first->texts);
    EXPECT_TRUE(written.starts_with("(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:"));
    EXPECT_TRUE(IsValidUtf8(written));
    const auto again = Read(written);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_TRUE(again->record == first->record);
    EXPECT_EQ(again->texts, first->texts);
    EXPECT_EQ(FormatSgf(again->record, &again->texts), written);
  }
  EXPECT_EQ(games, 40);
}

// A small record in some encoding: what its black player, its first comment and its moves
// read as.
struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string black;
  std::string comment;  // of the first move
  std::string moves = "pd,dp";
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class SgfEncodings : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(SgfEncodings, TextsComeOutInUtf8AndMovesStay) {
  const EncodingCase& c = GetParam();
  const auto r = Read(c.bytes);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(PropertyText(r->texts.root, "PB"), c.black);
  EXPECT_EQ(NodeComment(r->texts, 1), c.comment);
  EXPECT_EQ(Moves(r->record), c.moves);
  // Written back in UTF-8, it reads the same.
  const std::string written = FormatSgf(r->record, &r->texts);
  EXPECT_NE(written.find("CA[UTF-8]"), std::string::npos);
  const auto again = Read(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->texts, r->texts);
}

std::string Utf16(std::string_view ascii, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    if (bigEndian) out += '\0';
    out += c;
    if (!bigEndian) out += '\0';
  }
  return out;
}

// Raw bytes of U+9ED1 U+68CB ("黑棋") in UTF-16LE inserted where "@" stands.
std::string Utf16WithChinese(bool bigEndian) {
  std::string out = Utf16("(;PB[@]C[x];B[pd]C[ok];W[dp])", bigEndian);
  const std::string han =
      bigEndian ? std::string("\x9E\xD1\x68\xCB", 4) : std::string("\xD1\x9E\xCB\x68", 4);
  const std::string at = bigEndian ? std::string("\0@", 2) : std::string("@\0", 2);
  out.replace(out.find(at), 2, han);
  return out;
}

const EncodingCase kEncodingCases[] = {
    {"Gb2312Named", "(;CA[GB2312]PB[\xBA\xDA\xC6\xE5];B[pd]C[\xBA\xC3\xC6\xE5];W[dp])", "黑棋",
     "好棋"},
    // "ソ" is 83 5C in Shift_JIS: its second byte is a backslash that must not escape "]".
    {"ShiftJisNamedWithABackslashByte",
     "(;CA[Shift_JIS]PB[\x96\x7B\x88\xF6\x96\x56];B[pd]C[\x83\x5C];W[dp])", "本因坊", "ソ"},
    {"EucKrNamed",
     "(;CA[EUC-KR]PB[\xC0\xCC\xC3\xA2\xC8\xA3];B[pd]C[\xC1\xC1\xC0\xBA\x20\xBC\xF6];W[dp])",
     "이창호", "좋은 수"},
    {"Big5Named", "(;CA[Big5]PB[\xC2\xBF\xBD\xC3\xA5\xAD];B[pd];W[dp])", "聶衛平", ""},
    {"EucJpNamed", "(;CA[EUC-JP]PB[\xCB\xDC\xB0\xF8\xCB\xB7];B[pd];W[dp])", "本因坊", ""},
    {"GbkWithoutCharset", "(;PB[\xB9\xC5\xC1\xA6];B[pd]C[\xC3\xEE\xCA\xD6];W[dp])", "古力", "妙手"},
    {"Utf8WithoutCharset", "(;PB[古力];B[pd]C[妙手];W[dp])", "古力", "妙手"},
    {"Latin1Named", "(;CA[ISO-8859-1]PB[Jos\xE9];B[pd];W[dp])", "José", ""},
    {"Utf16LittleEndianWithItsMark", Utf16WithChinese(false), "黑棋", "ok"},
    {"Utf16BigEndianWithItsMark", Utf16WithChinese(true), "黑棋", "ok"},
    {"Utf8MarkAndCharsetOfAnotherName", "\xEF\xBB\xBF(;CA[GB2312]PB[古力];B[pd];W[dp])", "古力",
     ""},
    {"InvalidUtf8InAComment", "(;CA[UTF-8]PB[A];B[pd]C[bad \xE4 byte];W[dp])", "A",
     "bad \xEF\xBF\xBD byte"},
    {"EscapesAndSoftLineBreaksInAComment",
     "(;CA[UTF-8]PB[a\\]b];B[pd]C[one \\] two \\\\ three\\\nfour\\\r\nfive\nsix];W[dp])", "a]b",
     "one ] two \\ threefourfive\nsix"},
    {"UnknownCharsetFallsBackOnTheBytes", "(;CA[x-nothing]PB[古力];B[pd];W[dp])", "古力", ""},
    // Without CA, the bytes tell the encoding (uchardet).
    {"ShiftJisDetected",
     "(;PB[\x96{\x88\xF6\x96V\x8FG\x8D\xF4];B[pd]C[\x8D\x95\x82\xCC\x91\xC5\x82\xBF\x95"
     "\xFB\x82\xCD\x91"
     "f\x90\xB0\x82\xE7\x82\xB5\x82\xA2\x81"
     "B\x94\x92\x82\xCD\x82\xB1\x82\xB1\x82\xC5\x8E\xE8\x82\xF0\x94\xB2\x82\xAD\x82\xD7"
     "\x82\xAB\x82\xC5\x82\xCD\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x81"
     "B];W[dp])",
     "本因坊秀策", "黒の打ち方は素晴らしい。白はここで手を抜くべきではなかった。"},
    {"EucKrDetected",
     "(;PB[\xC0\xCC\xC3\xA2\xC8\xA3];B[pd]C[\xC8\xE6\xC0\xCC \xC1\xC1\xC0\xBA \xBC\xF6"
     "\xB8\xA6 \xB5\xCE\xBE\xFA\xBD\xC0\xB4\xCF\xB4\xD9. \xB9\xE9\xC0\xBA \xBF\xA9\xB1"
     "\xE2\xBC\xAD \xBC\xD5\xC0\xBB \xBB\xA9\xB8\xE9 \xBE\xC8 \xB5\xCB\xB4\xCF\xB4\xD9.];"
     "W[dp])",
     "이창호", "흑이 좋은 수를 두었습니다. 백은 여기서 손을 빼면 안 됩니다."},
    {"Gb2312Detected",
     "(;PB[\xB9\xC5\xC1\xA6];B[pd]C[\xBA\xDA\xC6\xE5\xD5\xE2\xD2\xBB\xCA\xD6\xB7\xC7\xB3"
     "\xA3\xBA\xC3\xA3\xAC\xB0\xD7\xC6\xE5\xD4\xDA\xD5\xE2\xC0\xEF\xB2\xBB\xD3\xA6\xB8"
     "\xC3\xCD\xD1\xCF\xC8\xA1\xA3];W[dp])",
     "古力", "黑棋这一手非常好，白棋在这里不应该脱先。"},
    {"Big5Detected",
     "(;PB[\xC2\xBF\xBD\xC3\xA5\xAD];B[pd]C[\xB6\xC2\xB4\xD1\xB3o\xA4@\xA4\xE2\xAB"
     "D\xB1`\xA6n\xA1"
     "A\xA5\xD5\xB4\xD1\xA6"
     "b\xB3o\xB8\xCC\xA4\xA3\xC0\xB3\xB8\xD3\xB2\xE6\xA5\xFD\xA1"
     "C];W[dp])",
     "聶衛平", "黑棋這一手非常好，白棋在這裡不應該脫先。"},
    {"CharsetNamedButUnknownDetected",
     "(;CA[x-mac-japanese-old]PB[\x96{\x88\xF6\x96V\x8FG\x8D\xF4];B[pd]C[\x8D\x95\x82\xCC"
     "\x91\xC5\x82\xBF\x95\xFB\x82\xCD\x91"
     "f\x90\xB0\x82\xE7\x82\xB5\x82\xA2\x81"
     "B];W[dp])",
     "本因坊秀策", "黒の打ち方は素晴らしい。"},
};

INSTANTIATE_TEST_SUITE_P(Table, SgfEncodings, ::testing::ValuesIn(kEncodingCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Tygem's and WBaduk's records name no encoding: the bytes tell it, as for SGF.
TEST(ForeignRecordTexts, AreReadInTheEncodingTheBytesTell) {
  const std::string gib =
      "\\HS\n\\[GAMEBLACKNAME=\xC0\xCC\xC3\xA2\xC8\xA3 (9D)\\]\n"
      "\\[GAMENAME=\xC8\xE6\xC0\xCC \xC1\xC1\xC0\xBA \xBC\xF6\xB8\xA6 \xB5\xCE\xBE\xFA\xBD\xC0"
      "\xB4\xCF\xB4\xD9. \xB9\xE9\xC0\xBA \xBF\xA9\xB1\xE2\xBC\xAD \xBC\xD5\xC0\xBB \xBB\xA9"
      "\xB8\xE9 \xBE\xC8 \xB5\xCB\xB4\xCF\xB4\xD9.\\]\n\\HE\n\\GS\nINI 0 1 0 &4\nSTO 0 1 1 3 "
      "3\n\\GE\n";
  const auto r = ReadGib(gib, ProgramTextDecoder());
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->Text(GameTree::Root(), "PB"), "이창호");
  EXPECT_EQ(r->Text(GameTree::Root(), "GN"),
            "흑이 좋은 수를 두었습니다. 백은 여기서 손을 빼면 안 됩니다.");
  const std::string ngf =
      "x\n19\n\xB9\xC5\xC1\xA6 9P\n\xBA\xDA\xC6\xE5\xD5\xE2\xD2\xBB\xCA\xD6\xB7\xC7\xB3\xA3"
      "\xBA\xC3\xA3\xAC\xB0\xD7\xC6\xE5\xD4\xDA\xD5\xE2\xC0\xEF\xB2\xBB\xD3\xA6 1D\nw\n0\n0\n6.5\n"
      "20140101\n0\nBlack wins by 3.5\n1\nPMABBDD\n";
  const auto n = ReadNgf(ngf, ProgramTextDecoder());
  ASSERT_TRUE(n) << n.error().message;
  EXPECT_EQ(n->Text(GameTree::Root(), "PW"), "古力");
  EXPECT_EQ(n->Text(GameTree::Root(), "PB"), "黑棋这一手非常好，白棋在这里不应");
  EXPECT_EQ(n->Text(GameTree::Root(), "RE"), "B+3.5");
}

TEST(SgfTextsErrors, LineAndColumnAsAnEditorShowsThem) {
  // Characters, not bytes, count as columns; CR LF, LF and a lone CR end lines.
  const auto utf8 = Read("(;PB[黑棋]\r\n;B[pd]\n;W[dp]\r;B[古力])");
  ASSERT_FALSE(utf8);
  EXPECT_EQ(utf8.error().line, 4u);
  EXPECT_EQ(utf8.error().column, 3u);
  EXPECT_TRUE(utf8.error().message.ends_with("（第 4 行第 3 列）")) << utf8.error().message;

  // In GBK the same characters are two bytes each: still one column each.
  const auto gbk = Read("(;CA[GBK]PB[\xBA\xDA\xC6\xE5] C]");
  ASSERT_FALSE(gbk);
  EXPECT_EQ(gbk.error().line, 1u);
  EXPECT_EQ(gbk.error().column, 18u);
  EXPECT_TRUE(gbk.error().message.find("“C”") != std::string::npos) << gbk.error().message;

  // A UTF-16 record is read, not refused at its mark; its errors count its characters.
  const auto wide = Read(Utf16("(;B[pd]\n;W[zz])", false));
  ASSERT_FALSE(wide);
  EXPECT_EQ(wide.error().line, 2u);
  EXPECT_EQ(wide.error().column, 3u);
}

TEST(SgfTextsVariations, AreNotedAndOnlyTheMainLineIsKept) {
  const auto r = Read("(;PB[a];B[pd]C[main](;W[dp]C[w1];B[pp])(;W[dd]C[other]))");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->texts.variations);
  EXPECT_EQ(Moves(r->record), "pd,dp,pp");
  EXPECT_EQ(NodeComment(r->texts, 2), "w1");
  const std::string written = FormatSgf(r->record, &r->texts);
  EXPECT_EQ(written.find("other"), std::string::npos);
  EXPECT_EQ(written.find('(', 1), std::string::npos) << "no variation is written";
  EXPECT_FALSE(Read("(;B[pd](;W[dp]))")->texts.variations) << "one child is no variation";
}

TEST(SgfTextsWriting, OnlyTheFirstMovesCarryTheirTexts) {
  const auto r = Read("(;PB[a]C[start];B[pd]C[one];W[dp]C[two];B[pp]C[three])");
  ASSERT_TRUE(r);
  const std::string two = FormatSgf(r->record, &r->texts, 2);
  EXPECT_NE(two.find("PB[a]C[start]"), std::string::npos);
  EXPECT_NE(two.find(";B[pd]C[one]"), std::string::npos);
  EXPECT_NE(two.find(";W[dp]C[two]"), std::string::npos);
  EXPECT_EQ(two.find("three"), std::string::npos);
  // Setup nodes before the first move join the root; a second comment runs on.
  const auto setup = Read("(;PB[a]C[x];AB[dd]C[y]HA[2];W[pd])");
  ASSERT_TRUE(setup);
  EXPECT_EQ(NodeComment(setup->texts, 0), "x\n\ny");
  EXPECT_EQ(PropertyText(setup->texts.root, "HA"), "2");
}

}  // namespace
}  // namespace weiqi
