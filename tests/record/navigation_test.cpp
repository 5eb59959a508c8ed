// Take-back, the record steps, return to the record, new game and the move numbers: the
// state each button sequence leaves, and what each rebuild shows.
#include "record/navigation.h"

#include <gtest/gtest.h>

#include <random>

#include "game/move.h"
#include "record/load_record.h"
#include "record/record_file.h"
#include "scoring/dead_marks.h"
#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

// The first real game, whose first moves leave the centre free for own moves.
RecordFile FirstRealGame() {
  const auto r = ParseRecordFile(ReadFileBytes(RealGames().front().qp));
  EXPECT_TRUE(r);
  return *r;
}

// Everything a button can change, except the scratch walks' marks.
struct Snapshot {
  GameState g;
  std::string labels;
  bool stepButtons;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const GameState& g, const RecordingUi& ui) {
  Snapshot s{g,
             ui.LabelText(Label::Label5) + " " + ui.LabelText(Label::Label7) + " " +
                 ui.LabelText(Label::Label9),
             ui.IsEnabled(Button::Command7)};
  return s;
}

void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << "\n"
      << BoardText(s.g) << "moves " << s.g.MoveNumber << " labels " << s.labels << " bans "
      << BannedPoints(s.g) << (s.g.BlackToMove ? " black" : " white") << " to move, step buttons "
      << (s.stepButtons ? "on" : "off");
}

// A button press or a click on the board, with a repeat count.
struct Action {
  enum Kind { Load, Next, Prev, Undo, Return, New, Numbers, Play } kind;
  int times = 1;
  Point at{0, 0};
};

void Apply(GameState& g, Ui& u, const RecordFile& record, const Action& a) {
  for (int i = 0; i < a.times; ++i) switch (a.kind) {
      case Action::Load:
        LoadRecord(g, u, record);
        break;
      case Action::Next:
        StepForward(g, u);
        break;
      case Action::Prev:
        StepBack(g, u);
        break;
      case Action::Undo:
        TakeBack(g, u);
        break;
      case Action::Return:
        ReturnToRecord(g, u);
        break;
      case Action::New:
        NewGame(g, u);
        break;
      case Action::Numbers:
        ToggleMoveNumbers(g, u);
        break;
      case Action::Play:
        ASSERT_EQ(PlayStoneAt(g, u, a.at.first, a.at.second), MoveResult::Played);
    }
}

struct SequenceCase {
  const char* name;
  std::vector<Action> actions;
  // The state the sequence must leave: "free", "review" or "branched"; the record moves and
  // own moves on the board; RecordPosition and BranchPosition.
  const char* state;
  int recordMoves;
  std::vector<Point> own;
  int16 recordPosition, branchPosition;
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ButtonSequence : public ::testing::TestWithParam<SequenceCase> {};

const Action kLoad{Action::Load};
const Action kPrev{Action::Prev};
const Action kUndo{Action::Undo};
const Action kReturn{Action::Return};
const Action kNew{Action::New};
const Action kNumbers{Action::Numbers};
Action Next(int times = 1) { return {Action::Next, times}; }
Action Play(int16 col, int16 row) { return {Action::Play, 1, {col, row}}; }
const Point kOwn1{10, 10}, kOwn2{10, 11};

TEST_P(ButtonSequence, LeavesTheGameInItsState) {
  const SequenceCase& c = GetParam();
  const RecordFile record = FirstRealGame();
  GameState g = GameFrom();
  RecordingUi ui;
  ui.set_recording(false);
  ui.SetEnabled(Button::Command7, false);
  ui.SetEnabled(Button::Command8, false);
  Ui u = ui.ui();
  for (const Action& a : c.actions) {
    Apply(g, u, record, a);
    ASSERT_FALSE(HasFatalFailure());
  }

  // The same game played by clicks from the record's start position.
  GameState expected = GameFrom({}, record.firstMover == Colour::Black);
  RecordingUi expectedUi;
  expectedUi.set_recording(false);
  Ui eu = expectedUi.ui();
  std::vector<Point> moves(record.moves.begin(), record.moves.begin() + c.recordMoves);
  moves.insert(moves.end(), c.own.begin(), c.own.end());
  PlayAll(expected, eu, moves);

  const bool review = ui.IsEnabled(Button::Command7);
  EXPECT_EQ(ui.IsEnabled(Button::Command8), review);
  const std::string state = !g.RecordLoaded ? (review ? "free with step buttons" : "free")
                                            : (review ? "review" : "branched");
  EXPECT_EQ(state, c.state);
  EXPECT_EQ(BoardText(g), BoardText(expected));
  EXPECT_EQ(g.MoveNumber, expected.MoveNumber);
  EXPECT_EQ(g.BlackToMove, expected.BlackToMove);
  EXPECT_EQ(BannedPoints(g), BannedPoints(expected));
  for (Label l : {Label::Label5, Label::Label7, Label::Label9})
    EXPECT_EQ(ui.LabelText(l), expectedUi.LabelText(l));
  if (g.MoveNumber > 0) {
    EXPECT_EQ(g.MoveList.Upper(), g.MoveNumber);
    for (int k = 1; k <= g.MoveNumber; ++k) {
      EXPECT_EQ(g.MoveList.Col(k), expected.MoveList.Col(k)) << "move " << k;
      EXPECT_EQ(g.MoveList.Row(k), expected.MoveList.Row(k)) << "move " << k;
    }
  }
  EXPECT_EQ(g.RecordPosition, c.recordPosition);
  EXPECT_EQ(g.BranchPosition, c.branchPosition);
  // Saving now writes the moves on the board, from the record's empty start.
  EXPECT_EQ(FormatRecordFile(g), FormatRecordFile(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, ButtonSequence,
    ::testing::Values(
        SequenceCase{"load", {kLoad}, "review", 0, {}, 0, 0},
        SequenceCase{"previous_at_the_start", {kLoad, kPrev}, "review", 0, {}, 0, 0},
        SequenceCase{"next", {kLoad, Next(3)}, "review", 3, {}, 3, 0},
        SequenceCase{"previous", {kLoad, Next(3), kPrev}, "review", 2, {}, 2, 0},
        SequenceCase{"next_and_back_across_captures",
                     {kLoad, Next(150), kPrev, kPrev, Next()},
                     "review",
                     149,
                     {},
                     149,
                     0},
        SequenceCase{"past_the_end", {kLoad, Next(260)}, "review", 249, {}, 249, 0},
        SequenceCase{"take_back_in_review", {kLoad, Next(3), kUndo}, "review", 3, {}, 3, 0},
        SequenceCase{"return_in_review", {kLoad, Next(3), kReturn}, "review", 3, {}, 3, 0},
        SequenceCase{
            "numbers_in_review", {kLoad, Next(4), kNumbers, Next(), kPrev}, "review", 4, {}, 4, 0},
        SequenceCase{"branch",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11)},
                     "branched",
                     10,
                     {kOwn1, kOwn2},
                     10,
                     10},
        SequenceCase{"take_back_own_moves",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11), kUndo, kUndo},
                     "branched",
                     10,
                     {},
                     10,
                     10},
        SequenceCase{"take_back_at_the_branch_reviews",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11), kUndo, kUndo, kUndo},
                     "review",
                     10,
                     {},
                     10,
                     10},
        SequenceCase{"then_next_plays_record_move_11",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11), kUndo, kUndo, kUndo, Next()},
                     "review",
                     11,
                     {},
                     11,
                     10},
        SequenceCase{"return_drops_own_moves",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11), kReturn},
                     "review",
                     10,
                     {},
                     10,
                     10},
        SequenceCase{"return_then_next",
                     {kLoad, Next(10), Play(10, 10), Play(10, 11), kReturn, Next()},
                     "review",
                     11,
                     {},
                     11,
                     10},
        SequenceCase{"branch_at_the_start", {kLoad, Play(10, 10), kUndo}, "branched", 0, {}, 0, 0},
        SequenceCase{"branch_at_the_start_reviews",
                     {kLoad, Play(10, 10), kUndo, kUndo},
                     "review",
                     0,
                     {},
                     0,
                     0},
        SequenceCase{"new_game_from_review", {kLoad, Next(5), kNew}, "free", 0, {}, 5, 0},
        SequenceCase{
            "new_game_from_a_branch", {kLoad, Next(5), Play(10, 10), kNew}, "free", 0, {}, 5, 5},
        SequenceCase{
            "free_play", {kNew, Play(10, 10), Play(10, 11)}, "free", 0, {kOwn1, kOwn2}, 0, 0},
        SequenceCase{
            "free_take_back", {kNew, Play(10, 10), Play(10, 11), kUndo}, "free", 0, {kOwn1}, 0, 0},
        SequenceCase{
            "free_take_back_to_the_start", {kNew, Play(10, 10), kUndo, kUndo}, "free", 0, {}, 0, 0},
        SequenceCase{
            "return_in_free_play", {kNew, Play(10, 10), kReturn}, "free", 0, {kOwn1}, 0, 0},
        SequenceCase{"return_after_a_new_game",
                     {kLoad, Next(5), Play(10, 10), kNew, Play(10, 10), kReturn},
                     "free",
                     0,
                     {kOwn1},
                     5,
                     5}),
    [](const auto& param) { return std::string(param.param.name); });

struct TakeBackCase {
  const char* name;
  std::vector<std::string_view> board;
  std::vector<Point> moves;
  std::string bansAfter;  // KoBan after the take-back
};
void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << c.name; }

class TakeBackRestores : public ::testing::TestWithParam<TakeBackCase> {};

// The game after the take-back is the game as it stood before the last move.
TEST_P(TakeBackRestores, ThePositionBeforeTheLastMove) {
  const TakeBackCase& c = GetParam();
  GameState g = GameFrom(c.board);
  RecordingUi ui;
  ui.set_recording(false);
  ui.SetEnabled(Button::Command7, false);
  Ui u = ui.ui();
  PlayAll(g, u, std::vector<Point>(c.moves.begin(), c.moves.end() - 1));
  Snapshot before = Take(g, ui);
  if (before.g.MoveList.Upper() < 0) before.g.MoveList.Resize(0);  // a rebuild sizes it
  PlayAll(g, u, {c.moves.back()});
  TakeBack(g, u);
  EXPECT_EQ(Take(g, ui), before);
  EXPECT_EQ(BannedPoints(g), c.bansAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, TakeBackRestores,
    ::testing::Values(
        TakeBackCase{"no_move_left", {}, {{4, 4}}, ""},
        TakeBackCase{"captured_stones_come_back", {"XX.", "OOO"}, {{10, 10}, {3, 1}}, ""},
        TakeBackCase{"capture_made_a_ko", {".XO.", "XO.O", ".XO."}, {{3, 2}, {16, 16}}, "2,2"},
        TakeBackCase{"capture_of_the_previous_stone", {".X"}, {{10, 10}, {1, 1}, {1, 2}}, ""},
        TakeBackCase{"ko_retaken",
                     {".XO.", "XO.O", ".XO."},
                     {{3, 2}, {16, 16}, {16, 4}, {2, 2}, {17, 17}},
                     "3,2"}),
    [](const auto& param) { return std::string(param.param.name); });

// Random games from a fixed seed: every take-back gives the game one move earlier.
TEST(TakeBack, MatchesEveryEarlierPositionOfRandomGames) {
  std::mt19937 random(77);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  for (int game = 0; game < 5; ++game) {
    GameState g = GameFrom();
    RecordingUi ui;
    ui.set_recording(false);
    ui.SetEnabled(Button::Command7, false);
    Ui u = ui.ui();
    std::vector<Snapshot> history{Take(g, ui)};
    for (int attempt = 0; attempt < 600; ++attempt) {
      const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
      if (PlayStoneAt(g, u, col, row) != MoveResult::Played) continue;
      history.push_back(Take(g, ui));
      if (history.size() % 7 != 0) continue;
      TakeBack(g, u);
      ASSERT_EQ(Take(g, ui), history[history.size() - 2])
          << "game " << game << " move " << history.size() - 1;
      history.pop_back();
    }
  }
}

TEST(MoveList, PlayingOverTakenBackMovesDropsThem) {
  GameState g = GameFrom();
  RecordingUi ui;
  ui.SetEnabled(Button::Command7, false);
  Ui u = ui.ui();
  PlayAll(g, u, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
  TakeBack(g, u);
  TakeBack(g, u);
  EXPECT_EQ(g.MoveList.Upper(), 3);
  PlayAll(g, u, {{9, 9}});
  MoveTable expected;
  expected.Resize(4);
  const std::vector<Point> moves = {{1, 1}, {2, 2}, {3, 3}, {9, 9}};
  for (int k = 1; k <= 4; ++k) expected.Set(k, moves[k - 1].first, moves[k - 1].second);
  EXPECT_EQ(g.MoveList, expected);
}

// A dead mark belongs to its stone: taken back with it, it must not make the next stone on
// that point dead, while the marks of stones still standing survive the rebuild.
TEST(DeadMarks, TakeBackDropsTheMarkOfTheStoneItTakesAway) {
  GameState g = GameFrom();
  RecordingUi ui;
  ui.SetEnabled(Button::Command7, false);
  Ui u = ui.ui();
  PlayAll(g, u, {{3, 3}, {16, 16}, {3, 4}, {10, 10}});
  ToggleDeadGroup(g, u.cells, 10, 10);
  ToggleDeadGroup(g, u.cells, 3, 3);
  TakeBack(g, u);  // (10, 10) goes
  EXPECT_EQ(g.DeadMark(10, 10), 0);
  EXPECT_EQ(g.DeadMark(3, 3), 1);
  EXPECT_EQ(g.DeadMark(3, 4), 1);
  PlayAll(g, u, {{10, 10}});
  EXPECT_EQ(g.DeadMark(10, 10), 0);
}

// A take-back shows every cell as the rebuild from the start position leaves it: the stones
// without marks, the newest move with its mark; then the pointer and the counters.
TEST(TakeBack, RepaintsEveryCellAsTheRebuildLeavesIt) {
  GameState g = GameFrom({"", ".O"});
  RecordingUi ui;
  Ui u = ui.ui();
  PlayAll(g, u, {{1, 2}, {3, 2}, {2, 1}});
  ui.Take();
  ui.SetLogControls(true);
  TakeBack(g, u);
  Lines expected;
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) {
      expected.push_back("PaintEmptyCell " + std::to_string(col) + "," + std::to_string(row));
      if (col == 1 && row == 2) expected.push_back("PaintStone black 1,2");
      if (col == 2 && row == 2) expected.push_back("PaintStone white 2,2");
      if (col == 3 && row == 2)
        for (const char* l : {"PaintStone white 3,2", "MarkLastMove white 3,2"})
          expected.push_back(l);
    }
  for (const char* l : {"Pointer b.ico", "Label5 2", "Label7 0", "Label9 0"}) expected.push_back(l);
  EXPECT_EQ(Effects(ui.Take()), Effects(expected));
}

// What each cell shows: a stone or empty picture replaces all of it, a mark or number goes
// over it.
class CellLooks final : public CellPainter {
 public:
  void PaintEmptyCell(int16 col, int16 row) override { Set(col, row, "empty"); }
  void PaintStone(Colour stone, int16 col, int16 row) override {
    Set(col, row, stone == Colour::Black ? "black" : "white");
  }
  void MarkLastMove(Colour, int16 col, int16 row) override { Add(col, row, "+mark"); }
  void PaintDeadStone(Colour stone, int16 col, int16 row, int16 mark) override {
    PaintStone(stone, col, row);
    if (mark) Add(col, row, "+dead");
  }
  void DrawMoveNumber(Colour, int16 number, int16 col, int16 row) override {
    Add(col, row, "+" + std::to_string(number));
  }
  void DrawLastMoveNumber(Colour, int16 number, int16 col, int16 row) override {
    Add(col, row, "+red" + std::to_string(number));
  }
  void FillCellSquare(int16 col, int16 row, float, float, Rgb) override { Add(col, row, "+sq"); }
  const std::array<std::string, kTableCells>& looks() const { return looks_; }

 private:
  void Set(int col, int row, std::string v) { looks_[std::size_t(col + kTableSide * row)] = v; }
  void Add(int col, int row, const std::string& v) {
    looks_[std::size_t(col + kTableSide * row)] += v;
  }
  std::array<std::string, kTableCells> looks_;
};

// A step back undone in place leaves the game, the labels and every cell exactly as the rebuild
// from the start position does, at every move of real games full of captures and kos, with
// and without numbers, with dead marks and territory squares showing.
TEST(TakeBack, InPlaceLeavesWhatTheRebuildLeaves) {
  int games = 0;
  for (const GameFiles& files : RealGames()) {
    if (++games > 6) break;
    const auto record = ParseRecordFile(ReadFileBytes(files.qp));
    ASSERT_TRUE(record);
    for (const bool numbers : {false, true}) {
      SCOPED_TRACE(files.name + (numbers ? " numbers" : ""));
      GameState g = GameFrom({}, record->firstMover == Colour::Black);
      g.ShowMoveNumbers = numbers;
      RecordingUi ui;
      ui.set_recording(false);
      CellLooks looks;
      Ui u{looks, ui, ui};
      for (const auto& [col, row] : record->moves) {
        if (PlayStoneAt(g, u, col, row) != MoveResult::Played) break;
        if (g.MoveNumber % 5 != 0) continue;
        // Marks of the count on some cells, which the step back must clear as a rebuild does.
        looks.FillCellSquare(10, 10, 1, 2, kRgbBlack);
        if (g.Board(col, row) != kEmpty) ToggleDeadGroup(g, looks, col, row);
        GameState replayed = g;
        replayed.History.broken = true;
        RecordingUi replayedUi;
        replayedUi.set_recording(false);
        CellLooks replayedLooks = looks;
        Ui ru{replayedLooks, replayedUi, replayedUi};
        ASSERT_TRUE(HistoryMatches(g, g.MoveList));
        TakeBack(g, u);
        TakeBack(replayed, ru);
        ASSERT_EQ(g, replayed) << "after move " << g.MoveNumber + 1;
        ASSERT_EQ(BannedPoints(g), BannedPoints(replayed));
        for (Label l : {Label::Label5, Label::Label7, Label::Label9})
          ASSERT_EQ(ui.LabelText(l), replayedUi.LabelText(l));
        ASSERT_EQ(looks.looks(), replayedLooks.looks()) << "after move " << g.MoveNumber + 1;
        ASSERT_EQ(ui.pointer_black(), replayedUi.pointer_black());
        ASSERT_EQ(PlayStoneAt(g, u, col, row), MoveResult::Played);
      }
    }
  }
  EXPECT_GT(games, 1);
}

// What the stones' cells show after a listing, and whether 1,1 was shown empty.
Lines StoneLooks(const Lines& lines) {
  Lines out;
  for (const std::string& l : Effects(lines))
    if (l.find(": black") != std::string::npos || l.find(": white") != std::string::npos ||
        l == "1,1: empty")
      out.push_back(l);
  return out;
}

TEST(MoveNumbers, RedrawEveryStoneStillOnTheBoard) {
  // White's stone at 1,1 (move 2) is captured by move 3, and move 5 is played on its point.
  GameState g = GameFrom({".X"});
  RecordingUi ui;
  ui.SetEnabled(Button::Command7, false);
  Ui u = ui.ui();
  PlayAll(g, u, {{10, 10}, {1, 1}, {1, 2}, {16, 16}, {1, 1}, {2, 2}});
  const Snapshot before = Take(g, ui);
  ui.Take();

  ToggleMoveNumbers(g, u);
  // Move 5's number on 1,1, not move 2's; the start position's stone at 2,1 unnumbered.
  EXPECT_EQ(StoneLooks(ui.Take()),
            (Lines{"1,1: black +DrawMoveNumber on black 5", "1,2: black +DrawMoveNumber on black 3",
                   "2,1: black", "2,2: white +DrawLastMoveNumber on white 6",
                   "10,10: black +DrawMoveNumber on black 1",
                   "16,16: white +DrawMoveNumber on white 4"}));
  Snapshot shown = Take(g, ui);
  EXPECT_TRUE(shown.g.ShowMoveNumbers);
  shown.g.ShowMoveNumbers = false;
  EXPECT_EQ(shown, before);

  ToggleMoveNumbers(g, u);
  EXPECT_EQ(StoneLooks(ui.Take()),
            (Lines{"1,1: black", "1,2: black", "2,1: black", "2,2: white +MarkLastMove white",
                   "10,10: black", "16,16: white"}));
  EXPECT_EQ(Take(g, ui), before);
}

TEST(MoveNumbers, WithNoMoveOnlyTheFlagTurnsOver) {
  GameState g = GameFrom();
  RecordingUi ui;
  Ui u = ui.ui();
  ToggleMoveNumbers(g, u);
  EXPECT_TRUE(g.ShowMoveNumbers);
  ui.Take();
  PlayAll(g, u, {{4, 4}});
  EXPECT_EQ(Effects(ui.Take()),
            (Lines{"4,4: black +DrawLastMoveNumber on black 1", "Sound 1.wav"}));
}

// "下一步" shows a record move as a click does, with its sound; replays are silent.
TEST(StepForward, PlaysTheNextRecordMoveLikeAClick) {
  GameState g = GameFrom();
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  RecordFile record;
  record.start(2, 1) = kBlack;
  record.moves = {{10, 10}, {1, 1}, {1, 2}, {5, 5}};
  LoadRecord(g, u, record);
  ui.set_recording(true);
  ui.SetLogControls(true);
  // Each step shows what it changed, with its sound; the fifth, past the end, nothing.
  const Lines kSteps[] = {{"10,10: black +MarkLastMove black", "Label5 1", "Label7 0", "Label9 0",
                           "Pointer w.ico", "Sound 1.wav"},
                          {"1,1: white +MarkLastMove white", "10,10: black", "Label5 2", "Label7 0",
                           "Label9 0", "Pointer b.ico", "Sound 1.wav"},
                          {"1,1: empty", "1,2: black +MarkLastMove black", "Label5 3", "Label7 1",
                           "Label9 0", "Pointer w.ico", "Sound 2.wav"},
                          {"1,2: black", "5,5: white +MarkLastMove white", "Label5 4", "Label7 1",
                           "Label9 0", "Pointer b.ico", "Sound 1.wav"},
                          {}};
  for (const Lines& step : kSteps) {
    StepForward(g, u);
    EXPECT_EQ(Effects(ui.Take()), step) << "at record position " << g.RecordPosition;
  }
  EXPECT_EQ(g.RecordPosition, 4);
  StepBack(g, u);
  StepBack(g, u);
  ToggleMoveNumbers(g, u);
  for (const std::string& l : ui.Take()) EXPECT_FALSE(l.starts_with("Sound")) << l;
  EXPECT_EQ(g.RecordPosition, 2);
}

// A record move on an occupied point stops "下一步" for good; a move without liberty is
// placed and lifted again, the position stays.
TEST(StepForward, StopsAtAMoveThatCannotBePlayed) {
  for (const bool occupied : {true, false}) {
    SCOPED_TRACE(occupied ? "occupied" : "suicide");
    GameState g = GameFrom();
    RecordingUi ui;
    ui.set_recording(false);
    Ui u = ui.ui();
    RecordFile record;
    record.start(2, 1) = record.start(1, 2) = kBlack;
    record.moves = {{5, 5}, occupied ? Point{5, 5} : Point{1, 1}, {6, 6}};
    LoadRecord(g, u, record);
    StepForward(g, u);
    const Snapshot after1 = Take(g, ui);
    ui.set_recording(true);
    StepForward(g, u);
    StepForward(g, u);
    const Lines lines = ui.Take();
    Snapshot now = Take(g, ui);
    EXPECT_EQ(now.g.RecordPosition, 1);
    if (!occupied) {
      EXPECT_EQ(Effects(lines), Lines{"1,1: empty"});
      now.g.KoCaptured = after1.g.KoCaptured;  // the lifted stone sat surrounded
    } else {
      EXPECT_EQ(lines, Lines{});
    }
    EXPECT_EQ(now, after1);
  }
}

// Lists are never trusted to index the board: a point off the board or an entry past the
// end of the list ends the step.
TEST(StepForward, IgnoresMovesOutsideTheBoard) {
  GameState g = GameFrom();
  RecordingUi ui;
  Ui u = ui.ui();
  RecordFile record;
  record.moves = {{4, 4}};
  LoadRecord(g, u, record);
  g.RecordList.Set(1, 0, 21);
  StepForward(g, u);
  g.RecordLength = 5;  // longer than the list
  g.RecordList.Set(1, 4, 4);
  StepForward(g, u);
  StepForward(g, u);
  EXPECT_EQ(g.MoveNumber, 1);
  ReplayFromStart(g, u, g.RecordList, 4);
  EXPECT_EQ(g.MoveNumber, 1);
}

TEST(NewGame, ClearsTheGameAndEnablesTheGameButtons) {
  // A ko ban, move numbers and a dead mark in force, in review of a record.
  GameState g = GameFrom();
  RecordingUi ui;
  Ui u = ui.ui();
  RecordFile record;
  record.start(3, 1) = record.start(2, 2) = record.start(3, 3) = kWhite;
  record.start(1, 2) = record.start(2, 1) = record.start(2, 3) = kBlack;
  record.start(4, 2) = kWhite;
  record.moves = {{3, 2}};
  LoadRecord(g, u, record);
  StepForward(g, u);
  ASSERT_EQ(BannedPoints(g), "2,2");
  ToggleMoveNumbers(g, u);
  g.DeadMark(3, 2) = 1;
  g.EngineMemory1 = 12;
  g.SaveSerial = 4;
  for (int b = 1; b <= 14; ++b) ui.SetEnabled(static_cast<Button>(b), false);
  ui.SetCaption("围棋-x.qp");
  ui.Take();
  ui.SetLogControls(true);

  NewGame(g, u);
  Lines expected = {
      "Command7 disabled", "Command8 disabled", "Command4 enabled",  "Command5 enabled",
      "Command6 enabled",  "Command3 enabled",  "Command1 enabled",  "Command2 enabled",
      "Command9 enabled",  "Command12 enabled", "Command15 enabled", "Command16 enabled",
      "Label5 0",          "Label7 0",          "Label9 0",          "Pointer b.ico"};
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      expected.push_back("PaintEmptyCell " + std::to_string(col) + "," + std::to_string(row));
  EXPECT_EQ(ui.Take(), expected);
  EXPECT_EQ(ui.caption(), "围棋");
  for (Button b : {Button::Command10, Button::Command11, Button::Command13, Button::Command14})
    EXPECT_FALSE(ui.IsEnabled(b));

  GameState fresh = GameFrom();
  fresh.EngineMemory1 = 12;
  EXPECT_EQ(g.Board, fresh.Board);
  EXPECT_EQ(g.StartBoard, fresh.StartBoard);
  EXPECT_EQ(g.DeadMark, fresh.DeadMark);
  EXPECT_EQ(BannedPoints(g), "");
  EXPECT_FALSE(g.ShowMoveNumbers);
  EXPECT_FALSE(g.RecordLoaded);
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_TRUE(g.FirstToMove);
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_EQ(g.EngineMemory1, 12);
  EXPECT_EQ(g.SaveSerial, 4);
  EXPECT_EQ(FormatRecordFile(g), FormatRecordFile(fresh));

  // The old ban point takes the first stone, with the newest-move mark, not a number.
  ui.Take();
  ui.SetLogControls(false);
  PlayAll(g, u, {{2, 2}});
  EXPECT_EQ(Effects(ui.Take()), (Lines{"2,2: black +MarkLastMove black", "Sound 1.wav"}));
  TakeBack(g, u);
  EXPECT_EQ(BoardText(g), BoardText(fresh));
  EXPECT_EQ(ui.LabelText(Label::Label5), "0");
}

TEST(SaveAndLoad, SteppingTheLoadedRecordRebuildsTheSavedGame) {
  // A handicap game with White to move first, saved after 120 moves.
  const std::vector<GameFiles> games = RealGames();
  const auto files = std::find_if(games.begin(), games.end(), [](const GameFiles& f) {
    return f.name.starts_with("fuheyuqi_2017.07.07");
  });
  ASSERT_NE(files, games.end());
  const auto original = ParseRecordFile(ReadFileBytes(files->qp));
  ASSERT_TRUE(original);
  ASSERT_EQ(original->firstMover, Colour::White);
  GameState saved = GameFrom({}, original->firstMover == Colour::Black);
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      saved.Board(col, row) = saved.StartBoard(col, row) = original->start(col, row);
  saved.EngineMemory1 = 3;
  saved.EngineMemory2 = -4;
  RecordingUi savedUi;
  savedUi.set_recording(false);
  Ui su = savedUi.ui();
  PlayAll(saved, su, std::vector<Point>(original->moves.begin(), original->moves.begin() + 120));
  const std::string bytes = FormatRecordFile(saved);

  Lines lines;
  for (int col = 1; col <= kBoardSize; ++col) {
    std::string line;
    for (int row = 1; row <= kBoardSize; ++row)
      line += (row > 1 ? "," : "") + std::to_string(original->start(col, row));
    lines.push_back(line);
  }
  lines.push_back("3,-4");
  lines.push_back(original->firstMover == Colour::Black ? "1" : "2");
  for (std::size_t k = 0; k < 120; ++k)
    lines.push_back(std::to_string(original->moves[k].first) + "," +
                    std::to_string(original->moves[k].second));
  std::string expectedBytes;
  for (const std::string& l : lines) expectedBytes += l + "\r\n";
  EXPECT_EQ(bytes, expectedBytes);

  // Loaded into a game that has a ko ban of its own.
  GameState g = GameFrom({".XO.", "XO.O", ".XO."});
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  PlayAll(g, u, {{3, 2}});
  const auto loaded = ParseRecordFile(bytes);
  ASSERT_TRUE(loaded);
  LoadRecord(g, u, *loaded);
  EXPECT_EQ(BannedPoints(g), "");
  EXPECT_EQ(g.MoveNumber, 0);
  GameState start;
  start.Board = saved.StartBoard;
  EXPECT_EQ(BoardText(g), BoardText(start));
  EXPECT_EQ(g.BlackToMove, original->firstMover == Colour::Black);
  EXPECT_EQ(ui.pointer_black(), original->firstMover == Colour::Black);
  EXPECT_TRUE(ui.IsEnabled(Button::Command7));
  for (int k = 0; k < 120; ++k) StepForward(g, u);
  EXPECT_EQ(BoardText(g), BoardText(saved));
  EXPECT_EQ(g.MoveList, saved.MoveList);
  EXPECT_EQ(g.BlackToMove, saved.BlackToMove);
  EXPECT_EQ(BannedPoints(g), BannedPoints(saved));
  EXPECT_EQ(ui.LabelText(Label::Label7), savedUi.LabelText(Label::Label7));
  EXPECT_EQ(ui.LabelText(Label::Label9), savedUi.LabelText(Label::Label9));
  EXPECT_EQ(g.RecordPosition, 120);
  EXPECT_EQ(FormatRecordFile(g), bytes);
}

}  // namespace
}  // namespace weiqi::testing
