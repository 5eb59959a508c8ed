// Passes as moves, the end of a game, and its result with komi.
#include "game/game_end.h"

#include <gtest/gtest.h>

#include "game/move.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "scoring/dead_marks.h"
#include "tests/game/fixture.h"

namespace weiqi {
namespace {

using testing::GameFrom;
using testing::PlayAll;
using testing::RecordingUi;

// One count and the texts it must give. With byStones set, black and white are stones and the
// margin reads in 子, otherwise points and 目. Komi is in points either way, so half of it counts
// against Black's stones.
struct ResultCase {
  int black, white;
  bool byStones;
  float komi;
  const char* text;
  const char* re;
};

// Under stone counting Black needs more than half of all stones counted plus half the komi. With
// 180 to 174 and komi 6 that is 177 + 3 = 180, which Black just meets, so the game is drawn.
TEST(CountResult, KomiDecidesTheWinnerAsChineseCountingStatesIt) {
  const ResultCase cases[] = {
      {185, 176, true, 7.5f, "黑胜 0.75 子", "B+1.5"},  // 185 > 184¼
      {184, 177, true, 7.5f, "白胜 0.25 子", "W+0.5"},  // 184 < 184¼
      {170, 191, true, 7.5f, "白胜 14.25 子", "W+28.5"},
      {180, 174, true, 6.0f, "和棋", "0"},
      {60, 50, false, 6.5f, "黑胜 3.5 目", "B+3.5"},
      {50, 50, false, 6.5f, "白胜 6.5 目", "W+6.5"},
      {57, 50, false, 7.0f, "和棋", "0"},
      {40, 60, false, 0.0f, "白胜 20 目", "W+20"},
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.text);
    const GameResult r = CountResult(c.black, c.white, c.byStones, c.komi);
    EXPECT_EQ(ResultText(r), c.text);
    // The SGF value is in points, so a stone margin doubles: 0.75 子 becomes B+1.5.
    EXPECT_EQ(SgfResultValue(r), c.re);
    // The value must survive a round trip. The text does not say how the game was counted, so the
    // margin has one unit for both ways.
    const GameResult back = ParseSgfResult(c.re);
    EXPECT_EQ(back.winner, r.winner);
    EXPECT_FLOAT_EQ(back.margin, r.margin);
  }
  EXPECT_EQ(ParseSgfResult("W+Resign").kind, GameResult::Kind::Resignation);
  EXPECT_EQ(ParseSgfResult("?").kind, GameResult::Kind::None);
  // A winner without a margin or a reason is no result, just like a question mark.
  EXPECT_EQ(ParseSgfResult("B+").kind, GameResult::Kind::None);
  EXPECT_EQ(CountResultLine(CountResult(185, 176, true, 7.5f), 7.5f), "黑胜 0.75 子（贴 7.5 目）");
}

TEST(LoseOnTime, TheSideToMoveLosesAndTheGameIsOver) {
  GameState g = GameFrom();
  RecordingUi rec;
  Ui ui = rec.ui();
  PlayAll(g, ui, {{4, 4}});
  // The flag names the side whose time ran out, here White, who is to move after Black's stone.
  LoseOnTime(g, /*black=*/false);
  EXPECT_TRUE(GameOver(g));
  EXPECT_EQ(StateText(g), "白棋超时，黑胜");
  EXPECT_EQ(SgfResultValue(g.Result), "B+T");
  // The whole struct is compared, so a loss on time must also carry a margin of 0.
  EXPECT_EQ(ParseSgfResult("W+T"), (GameResult{GameResult::Kind::OnTime, Colour::White, 0}));
  EXPECT_EQ(ParseSgfResult("B+Time").kind, GameResult::Kind::OnTime);
}

TEST(Pass, IsAMoveThatEndsTheGameWhenAnswered) {
  GameState g = GameFrom();
  RecordingUi rec;
  Ui ui = rec.ui();
  // Three stones leave White to move, so the first pass below is White's and the second Black's.
  PlayAll(g, ui, {{4, 4}, {16, 16}, {3, 3}});
  EXPECT_EQ(StateText(g), "轮到：白棋");
  // A ko ban goes with a pass, as with any move.
  BanForKo(g, 10, 10);
  // Drops what the three stones logged, so the search for a sound below sees only the pass.
  rec.Take();
  PassMove(g, ui);
  EXPECT_EQ(g.MoveNumber, 4);
  // A pass takes a number in the move list like a stone, with column 0, which no playing point
  // has.
  EXPECT_EQ(g.MoveList.Col(4), 0);
  EXPECT_EQ(g.KoBan(10, 10), 0);
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_EQ(rec.LabelText(Label::Label5), "4");
  EXPECT_EQ(StateText(g), "白棋停一手，轮到：黑棋");
  EXPECT_FALSE(GameOver(g));
  for (const std::string& line : rec.lines())
    EXPECT_EQ(line.find("Sound"), std::string::npos) << line;

  PassMove(g, ui);
  EXPECT_TRUE(BothPassed(g));
  EXPECT_TRUE(GameOver(g));
  EXPECT_EQ(StateText(g), "双方停一手，对局结束");
  // Nobody plays on; dead marks still toggle.
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  PlayMove(g, ui, CellIndex(10, 10), 1);
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  // With the computer on both sides, the toggle below shows that marking does not depend on a
  // person playing.
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  ToggleDeadGroupAt(g, ui, CellIndex(4, 4));
  EXPECT_NE(g.DeadMark(4, 4), 0);
  // Taking a pass back opens the game again.
  rec.SetEnabled(Button::Command7, false);
  // Of the five moves the last goes, leaving White's single pass, which does not end the game.
  TakeBack(g, ui);
  EXPECT_EQ(g.MoveNumber, 4);
  EXPECT_FALSE(GameOver(g));
  EXPECT_TRUE(g.BlackToMove) << "Black passed last: Black is to move again";
}

TEST(Pass, ResignationDecidesAndAMoveClearsIt) {
  GameState g = GameFrom();
  RecordingUi rec;
  Ui ui = rec.ui();
  PlayAll(g, ui, {{4, 4}});
  // Resign takes no side: the one to move gives up, here White.
  Resign(g);
  EXPECT_EQ(StateText(g), "对局结束：黑中盘胜");
  EXPECT_TRUE(GameOver(g));
  rec.SetEnabled(Button::Command7, false);
  // This undoes Black's only stone and the result with it, so the turn returns to Black.
  TakeBack(g, ui);
  EXPECT_EQ(g.Result.kind, GameResult::Kind::None);
  EXPECT_EQ(StateText(g), "轮到：黑棋");
}

// A record with passes in the middle and at the end, through both formats and the steps.
TEST(Pass, RecordsKeepPassesAndStepThroughThem) {
  GameState g = GameFrom();
  RecordingUi rec;
  Ui ui = rec.ui();
  PlayAll(g, ui, {{4, 4}, {16, 16}});
  PassMove(g, ui);  // Black passes
  PlayAll(g, ui, {{16, 4}});
  PassMove(g, ui);
  PassMove(g, ui);
  ASSERT_EQ(g.MoveNumber, 6);

  const std::string qp = FormatRecordFile(g);
  // Moves 3 to 6 in order: Black's pass, White's stone, then the two closing passes.
  EXPECT_NE(qp.find("\r\n0,0\r\n16,4\r\n0,0\r\n0,0\r\n"), std::string::npos);
  const auto fromQp = ParseRecordFile(qp);
  ASSERT_TRUE(fromQp);
  const auto fromSgf = ParseSgf(FormatSgf(g));
  ASSERT_TRUE(fromSgf) << fromSgf.error().message;
  EXPECT_TRUE(fromSgf->note.empty()) << fromSgf->note;
  EXPECT_TRUE(fromSgf->record.moves == fromQp->moves);

  GameState h = GameFrom();
  RecordingUi rec2;
  Ui ui2 = rec2.ui();
  // Loading leaves h before the first move with the record's length known, so the first step
  // forward reaches move 1.
  LoadRecord(h, ui2, fromSgf->record);
  EXPECT_EQ(h.RecordLength, 6);
  // Entry k - 1 is the turn after move k. Passes flip it just as stones do.
  const bool blackAfter[] = {false, true, false, true, false, true};
  for (int k = 1; k <= 6; ++k) {
    StepForward(h, ui2);
    EXPECT_EQ(h.MoveNumber, k);
    EXPECT_EQ(h.BlackToMove, blackAfter[k - 1]) << "after move " << k;
  }
  EXPECT_EQ(h.Board(16, 4), kWhite) << "White's stone after Black's pass";
  EXPECT_TRUE(BothPassed(h));
  for (int k = 5; k >= 0; --k) {
    StepBack(h, ui2);
    EXPECT_EQ(h.MoveNumber, k);
    // Move 0 has no entry in the array; there Black, who starts, is to move.
    EXPECT_EQ(h.BlackToMove, k == 0 ? true : blackAfter[k - 1]) << "back at " << k;
  }
  EXPECT_EQ(h.Board(4, 4), kEmpty);
  for (int k = 1; k <= 4; ++k) StepForward(h, ui2);
  EXPECT_EQ(h.Board(16, 4), kWhite);
  // Only a pass as the last move is mentioned: move 3 was one, but move 4 is a stone, so the text
  // gives just the turn.
  EXPECT_EQ(StateText(h), "轮到：黑棋");
}

}  // namespace
}  // namespace weiqi
