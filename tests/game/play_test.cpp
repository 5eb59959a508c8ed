// Playing a stone as a click does: who may click, refusals, suicide, ko, the repaint
// listings and the move list.
#include "game/play.h"

#include <gtest/gtest.h>

#include "game/move.h"
#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

// A click on a cell with a mouse button, who plays each side and whose turn it is. An empty
// expected list means that the click must show nothing at all.
struct ClickCase {
  const char* name;
  Player blackPlayer, whitePlayer;
  bool blackToMove;
  int index, button;
  Lines expected;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Click : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Click, IsTakenOnlyForASidePlayedByAPerson) {
  const ClickCase& c = GetParam();
  // The stone in the corner gives the occupied_point case a point that is already taken.
  GameState g = GameFrom({"X"}, c.blackToMove);
  RecordingUi ui;
  ui.SetLogControls(true);
  SetPlayers(g, c.blackPlayer, c.whitePlayer);
  Ui u = ui.ui();
  PlayMove(g, u, c.index, c.button);
  // Both listings pass through Effects, so they are compared in the same form.
  EXPECT_EQ(Effects(ui.Take()), Effects(c.expected));
}

const int kCentre = CellIndex(10, 10);
// Black's first stone without a capture: the pointer turns to White, who is next. Label7 and
// Label9 show the stones taken by Black and by White, and Label5 the move number.
const Lines kBlackPlays = {"PaintStone black 10,10",
                           "MarkLastMove black 10,10",
                           "Label7 0",
                           "Label9 0",
                           "Sound 1.wav",
                           "Pointer w.ico",
                           "Label5 1"};
// White starts in this case, so the move number is 1 here as well.
const Lines kWhitePlays = {"PaintStone white 10,10",
                           "MarkLastMove white 10,10",
                           "Label7 0",
                           "Label9 0",
                           "Sound 1.wav",
                           "Pointer b.ico",
                           "Label5 1"};

// What counts is who plays the side to move: person_white is accepted although the computer has
// Black, and computer_white is turned down although a person has Black.
INSTANTIATE_TEST_SUITE_P(
    Play, Click,
    ::testing::Values(
        ClickCase{"person_black", Player::Person, Player::Person, true, kCentre, 1, kBlackPlays},
        ClickCase{"person_white", Player::Computer, Player::Person, false, kCentre, 1, kWhitePlays},
        ClickCase{"computer_black", Player::Computer, Player::Person, true, kCentre, 1, {}},
        ClickCase{"computer_white", Player::Person, Player::Computer, false, kCentre, 1, {}},
        // The window hands the right button to the dead marks.
        ClickCase{"right_button_plays_nothing", Player::Person, Player::Person, true, 1, 2, {}},
        ClickCase{
            "right_button_for_the_computer", Player::Computer, Player::Person, true, 1, 2, {}},
        ClickCase{"middle_button", Player::Person, Player::Person, true, kCentre, 3, {}},
        ClickCase{"occupied_point", Player::Person, Player::Person, true, 1, 1, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// Black takes the ko at (3,2); White may not retake at once, but may after one other move.
TEST(Ko, BanHoldsForExactlyOneMove) {
  GameState g = GameFrom({".XO.", "XO.O", ".XO."});
  RecordingUi ui;
  Ui u = ui.ui();
  PlayAll(g, u, {{3, 2}});
  EXPECT_EQ(BannedPoints(g), "2,2");
  EXPECT_EQ(ui.LabelText(Label::Label7), "1");

  // The copy and the emptied log let the checks below show that a refused retake changes neither
  // the state nor the window.
  const GameState before = g;
  ui.Take();
  EXPECT_FALSE(IsLegalMove(g, 2, 2));
  EXPECT_EQ(PlayStoneAt(g, u, 2, 2), MoveResult::Refused);
  EXPECT_EQ(g, before);
  EXPECT_EQ(ui.Take(), Lines{});

  // White's move elsewhere uses up the ban, but the ko stays open.
  PlayAll(g, u, {{16, 16}});
  EXPECT_EQ(BannedPoints(g), "");
  // Black also plays elsewhere instead of connecting at (2,2), so White may now retake there. That
  // captures (3,2) and bans it in turn.
  PlayAll(g, u, {{16, 4}, {2, 2}});
  EXPECT_EQ(BoardText(g), Diagram({".XO.", "XO.O", ".XO.", "...............X", "", "", "", "", "",
                                   "", "", "", "", "", "", "...............O"}));
  EXPECT_EQ(BannedPoints(g), "3,2");
  EXPECT_EQ(ui.LabelText(Label::Label9), "1");
}

// A position and a point where the side to move would have no liberty and capture nothing.
struct SuicideCase {
  const char* name;
  std::vector<std::string_view> board;
  bool blackToMove;
  int16 col, row;
  // The capture step marks a stone that sat among the opponent's stones and the edge as a
  // possible ko; lifting it does not clear the mark, the next stone does.
  bool koCapturedAfter;
};
void PrintTo(const SuicideCase& c, std::ostream* os) { *os << c.name; }

class Suicide : public ::testing::TestWithParam<SuicideCase> {};

// Everything stays as it was but the ko ban, which the attempt cleared before the stone.
TEST_P(Suicide, IsLiftedAgainLeavingOnlyTheBanCleared) {
  const SuicideCase& c = GetParam();
  GameState g = GameFrom(c.board, c.blackToMove);
  RecordingUi ui;
  ui.SetLogControls(true);
  Ui u = ui.ui();
  // A ban and a ko mark are planted beforehand, as their clearing could not be seen on a fresh
  // game. The counters get different values other than zero, so a reset or a mix-up of the two
  // would show.
  BanForKo(g, 19, 19);
  g.KoCaptured = true;
  g.MoveNumber = 7;
  g.MoveList.Resize(7);
  g.CapturedByBlack = 3;
  g.CapturedByWhite = 4;
  // Drops anything logged so far, so only the attempt's own output is compared.
  ui.Take();
  // Copied before the legality query, so the comparison after the move also proves that asking
  // changed nothing.
  GameState expected = g;
  expected.KoBan.FillPoints(0);
  expected.KoCaptured = false;

  EXPECT_FALSE(IsLegalMove(g, c.col, c.row));
  EXPECT_EQ(PlayStoneAt(g, u, c.col, c.row), MoveResult::Suicide);
  // Black at (1,1) in the corner case touches only White stones and the edge, so the mark is set.
  // In fills_own_chain_last_liberty the stone at (2,1) touches Black's own stones, and the mark
  // stays off.
  expected.KoCaptured = c.koCapturedAfter;
  EXPECT_EQ(g, expected);
  const std::string at = " " + std::to_string(c.col) + "," + std::to_string(c.row);
  const std::string colour = c.blackToMove ? "black" : "white";
  // The cell shows the board again, the counters are as they were, the side has not changed.
  EXPECT_EQ(Effects(ui.Take()), Effects({"PaintEmptyCell" + at, "Label5 7", "Label7 3", "Label9 4",
                                         c.blackToMove ? "Pointer b.ico" : "Pointer w.ico"}));
}

// In fills_own_chain_last_liberty the whole chain of four loses its last liberty, yet only the
// stone just played is lifted; the other three stay.
INSTANTIATE_TEST_SUITE_P(
    Play, Suicide,
    ::testing::Values(SuicideCase{"corner", {".O", "O"}, true, 1, 1, true},
                      SuicideCase{"into_an_eye", {".X", "X"}, false, 1, 1, true},
                      SuicideCase{
                          "fills_own_chain_last_liberty", {"X.XO", "OXO", ".O"}, true, 2, 1, false},
                      SuicideCase{"centre", {"", ".O", "O.O", ".O"}, true, 2, 3, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The moves in before are played first and their output is dropped; expected covers the last move
// alone.
struct ListingCase {
  const char* name;
  std::vector<std::string_view> board;
  bool numbersShown;
  int16 recordPosition;  // -1: no record loaded
  std::vector<Point> before;
  Point move;
  Lines expected;
};
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }

class MoveListing : public ::testing::TestWithParam<ListingCase> {};

// What the window shows after the move: the new stone, the captured cells empty, the old
// newest move without its mark, the counters, the pointer, the sound.
TEST_P(MoveListing, ShowsWhatTheMoveChanged) {
  const ListingCase& c = GetParam();
  GameState g = GameFrom(c.board);
  g.ShowMoveNumbers = c.numbersShown;
  // With -1 the record fields keep their starting values, as in a game without a record.
  if (c.recordPosition >= 0) {
    g.RecordLoaded = true;
    g.RecordPosition = c.recordPosition;
  }
  RecordingUi ui;
  ui.SetLogControls(true);
  Ui u = ui.ui();
  PlayAll(g, u, c.before);
  ui.Take();
  PlayAll(g, u, {c.move});
  EXPECT_EQ(Effects(ui.Take()), Effects(c.expected));
  // A move played away from a record notes where it left it: position 3 gives 3, while -1, no
  // record, gives 0.
  EXPECT_EQ(g.BranchPosition, std::max<int16>(c.recordPosition, 0));
}

// In capture, White at (3,1) takes two stones, and Black's (10,10) is painted again to remove its
// mark. In capture_of_the_previous_stone the old newest stone is itself taken, so its cell is
// emptied and not repainted. With numbers shown, the old stone gets its plain number back. A
// capture plays 2.wav, other moves 1.wav.
INSTANTIATE_TEST_SUITE_P(
    Play, MoveListing,
    ::testing::Values(
        ListingCase{"capture",
                    {"XX.", "OOO"},
                    false,
                    -1,
                    {{10, 10}},
                    {3, 1},
                    {"PaintStone white 3,1", "MarkLastMove white 3,1", "PaintEmptyCell 2,1",
                     "PaintEmptyCell 1,1", "Label7 0", "Label9 2", "PaintStone black 10,10",
                     "Sound 2.wav", "Pointer b.ico", "Label5 2"}},
        ListingCase{"capture_of_the_previous_stone",
                    {".X"},
                    false,
                    -1,
                    {{10, 10}, {1, 1}},
                    {1, 2},
                    {"PaintStone black 1,2", "MarkLastMove black 1,2", "PaintEmptyCell 1,1",
                     "Label7 1", "Label9 0", "Sound 2.wav", "Pointer w.ico", "Label5 3"}},
        ListingCase{"numbers_shown",
                    {},
                    true,
                    -1,
                    {{4, 4}},
                    {16, 16},
                    {"PaintStone white 16,16", "DrawLastMoveNumber on white 2 16,16", "Label7 0",
                     "Label9 0", "PaintStone black 4,4", "DrawMoveNumber on black 1 4,4",
                     "Sound 1.wav", "Pointer b.ico", "Label5 2"}},
        ListingCase{"leaves_the_record",
                    {},
                    false,
                    3,
                    {},
                    {4, 4},
                    {"PaintStone black 4,4", "MarkLastMove black 4,4", "Label7 0", "Label9 0",
                     "Command7 disabled", "Command8 disabled", "Sound 1.wav", "Pointer w.ico",
                     "Label5 1"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MoveList, HoldsTheMovesOnTheBoardInOrder) {
  GameState g = GameFrom();
  RecordingUi ui;
  Ui u = ui.ui();
  // The list has no size before the first move. Entries count from 1, so the upper bound then goes
  // straight to 1.
  EXPECT_EQ(g.MoveList.Upper(), -1);
  PlayAll(g, u, {{4, 4}});
  EXPECT_EQ(g.MoveList.Upper(), 1);
  EXPECT_EQ(ui.LabelText(Label::Label5), "1");
  // Black's stones at (1,2) and (2,1) close off the corner and leave White to move, which makes
  // (1,1) a suicide for White.
  PlayAll(g, u, {{16, 16}, {1, 2}, {17, 17}, {2, 1}});
  EXPECT_EQ(PlayStoneAt(g, u, 1, 1), MoveResult::Suicide);
  EXPECT_EQ(PlayStoneAt(g, u, 4, 4), MoveResult::Refused);
  MoveTable expected;
  expected.Resize(5);
  const std::vector<Point> moves = {{4, 4}, {16, 16}, {1, 2}, {17, 17}, {2, 1}};
  // The table counts from 1 and the vector from 0, hence the shift.
  for (int k = 1; k <= 5; ++k) expected.Set(k, moves[k - 1].first, moves[k - 1].second);
  // Whole tables are compared, so an entry left behind by the suicide or the refused click would
  // show.
  EXPECT_EQ(g.MoveList, expected);
  EXPECT_EQ(g.MoveNumber, 5);
}

}  // namespace
}  // namespace weiqi::testing
