// A table of moves, each checked on what it returns (played, refused, suicide; the stones it
// took, in the order they went; the ko ban) and on the position, turn and counters after it.
#include <gtest/gtest.h>

#include "game/game_end.h"
#include "game/move.h"
#include "game/play.h"
#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

// One row: a position, the moves leading up to it, one action and what must hold afterwards. The
// fields at and result are read only for a stone; pass and take-back rows fill them with {} and
// Played. The capture counts are totals for the whole row, moves in before included: the pass row
// expects 1 for Black because the ko stone was taken before the pass.
struct MoveRow {
  const char* name;
  std::vector<std::string_view> board;  // Black to move
  std::vector<Point> before;            // played first, each accepted
  enum class Kind { Stone, Pass, TakeBack } kind;
  Point at;            // of a stone
  MoveResult result;   // of a stone
  std::string taken;   // "col,row ..." in the order the stones went
  std::string banned;  // KoBan after
  std::vector<std::string_view> after;
  bool blackToMove;  // after
  int moveNumber;    // after
  int capturedByBlack, capturedByWhite;
};
// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const MoveRow& r, std::ostream* os) { *os << r.name; }

using Kind = MoveRow::Kind;
// A ko ready to be taken. White's stone at (2,2) has (3,2) as its only liberty. A Black stone
// played there captures it and is left with (2,2) as its own only liberty, so White could take
// straight back if no ban were set.
const std::vector<std::string_view> kKo = {".XO.", "XO.O", ".XO."};

class MoveTableOfCases : public ::testing::TestWithParam<MoveRow> {};

// Sets up the row, carries out its one action and then compares everything a move can alter. The
// calls here take no Ui, so the rules are checked on the state alone, without any painting or
// labels.
TEST_P(MoveTableOfCases, ReturnsWhatItDidAndLeavesThePosition) {
  const MoveRow& r = GetParam();
  GameState g = GameFrom(r.board);
  // The assertion ends the test at the first move that is not accepted, since the row's
  // expectations would mean nothing from another position.
  for (const auto& [col, row] : r.before) ASSERT_EQ(PlayStoneAt(g, col, row), MoveResult::Played);
  // Only a stone fills this in. Passes and take-backs never receive it.
  MoveChange change;
  switch (r.kind) {
    case Kind::Stone: {
      // The copy has to be made after the moves in before and ahead of the attempt, so that the
      // comparison isolates the attempt.
      const GameState before = g;
      EXPECT_EQ(PlayStoneAt(g, r.at.first, r.at.second, &change), r.result);
      // A suicide is left out of this whole-state check because it may change the ko state, even
      // though the stone is lifted. Its board, ban, turn and counters are still compared below.
      if (r.result == MoveResult::Refused) {
        EXPECT_EQ(g, before) << "a refused move changes nothing";
      }
      break;
    }
    case Kind::Pass:
      PassMove(g);
      break;
    case Kind::TakeBack:
      // An undo that reports failure ends the test here, before the list is cut to a move number
      // that did not change.
      ASSERT_TRUE(UndoMove(g));
      // Cuts the list to the new move number, so that its last entry is again the last move on the
      // board.
      g.MoveList.Resize(g.MoveNumber);
      break;
  }
  // Stays empty for a pass, a take-back, a refusal and a suicide, which matches the empty taken
  // text in their rows.
  std::string taken;
  // The test of the kind comes first, so the count in change is read only when a stone was played.
  for (int i = 0; r.kind == Kind::Stone && i < change.captured; ++i) {
    // A cell index is column + kTableSide * row, so the remainder gives the column and the
    // quotient the row: 2 + kTableSide * 2 turns back into "2,2".
    const int at = change.taken[i].at;
    taken += (taken.empty() ? "" : " ") + std::to_string(at % kTableSide) + "," +
             std::to_string(at / kTableSide);
  }
  // Comparing the joined text checks the order as well as the set. In two_chains_at_once, Black at
  // (2,1) takes the stone on its left before the one on its right, giving "1,1 3,1".
  EXPECT_EQ(taken, r.taken);
  // An empty string means that no point differs; otherwise the message lists each differing point
  // with both contents.
  EXPECT_EQ(BoardDifferences(Diagram(r.after), BoardText(g)), "");
  // After a ko capture the ban lies where the captured stone stood, not where the new one was
  // played: Black at (3,2) takes (2,2), and "2,2" is banned.
  EXPECT_EQ(BannedPoints(g), r.banned);
  // A refusal and a suicide leave the turn with the side that tried; a stone that stays and a pass
  // hand it over.
  EXPECT_EQ(g.BlackToMove, r.blackToMove);
  // A pass counts as a move: the ko capture is move 1 and the pass after it move 2.
  EXPECT_EQ(g.MoveNumber, r.moveNumber);
  // Taking a capture back lowers the count too. In the corner row Black's move raises it to 1, and
  // the undo returns it to 0 along with the stone at (1,1).
  EXPECT_EQ(g.CapturedByBlack, r.capturedByBlack);
  EXPECT_EQ(g.CapturedByWhite, r.capturedByWhite);
}

// The last row shows why an undo must restore the ban and not just clear it. Black takes the ko
// and (2,2) is banned, White's stone at (16,16) lifts the ban, and taking that stone back must ban
// (2,2) again with White to move. The function at the end names each test after its row, so a new
// row needs a name of its own made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTableOfCases,
                         ::testing::Values(MoveRow{"capture_in_the_corner",
                                                   {"O", "X"},
                                                   {},
                                                   Kind::Stone,
                                                   {2, 1},
                                                   MoveResult::Played,
                                                   "1,1",
                                                   "",
                                                   {".X", "X"},
                                                   false,
                                                   1,
                                                   1,
                                                   0},
                                           MoveRow{"two_chains_at_once",
                                                   {"O.OX", "XXX"},
                                                   {},
                                                   Kind::Stone,
                                                   {2, 1},
                                                   MoveResult::Played,
                                                   "1,1 3,1",
                                                   "",
                                                   {".X.X", "XXX"},
                                                   false,
                                                   1,
                                                   2,
                                                   0},
                                           MoveRow{"takes_a_ko",
                                                   kKo,
                                                   {},
                                                   Kind::Stone,
                                                   {3, 2},
                                                   MoveResult::Played,
                                                   "2,2",
                                                   "2,2",
                                                   {".XO.", "X.XO", ".XO."},
                                                   false,
                                                   1,
                                                   1,
                                                   0},
                                           MoveRow{"retaking_the_ko_at_once_is_refused",
                                                   kKo,
                                                   {{3, 2}},
                                                   Kind::Stone,
                                                   {2, 2},
                                                   MoveResult::Refused,
                                                   "",
                                                   "2,2",
                                                   {".XO.", "X.XO", ".XO."},
                                                   false,
                                                   1,
                                                   1,
                                                   0},
                                           MoveRow{"an_occupied_point_is_refused",
                                                   {"X"},
                                                   {},
                                                   Kind::Stone,
                                                   {1, 1},
                                                   MoveResult::Refused,
                                                   "",
                                                   "",
                                                   {"X"},
                                                   true,
                                                   0,
                                                   0,
                                                   0},
                                           MoveRow{"suicide_is_lifted_again",
                                                   {".O", "O"},
                                                   {},
                                                   Kind::Stone,
                                                   {1, 1},
                                                   MoveResult::Suicide,
                                                   "",
                                                   "",
                                                   {".O", "O"},
                                                   true,
                                                   0,
                                                   0,
                                                   0},
                                           MoveRow{"a_pass_clears_the_ban_and_turns_over",
                                                   kKo,
                                                   {{3, 2}},
                                                   Kind::Pass,
                                                   {},
                                                   MoveResult::Played,
                                                   "",
                                                   "",
                                                   {".XO.", "X.XO", ".XO."},
                                                   true,
                                                   2,
                                                   1,
                                                   0},
                                           MoveRow{"a_take_back_returns_the_captured_stone",
                                                   {"O", "X"},
                                                   {{2, 1}},
                                                   Kind::TakeBack,
                                                   {},
                                                   MoveResult::Played,
                                                   "",
                                                   "",
                                                   {"O", "X"},
                                                   true,
                                                   0,
                                                   0,
                                                   0},
                                           MoveRow{"a_take_back_restores_the_ban_before_it",
                                                   kKo,
                                                   {{3, 2}, {16, 16}},
                                                   Kind::TakeBack,
                                                   {},
                                                   MoveResult::Played,
                                                   "",
                                                   "2,2",
                                                   {".XO.", "X.XO", ".XO."},
                                                   false,
                                                   1,
                                                   1,
                                                   0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace weiqi::testing
