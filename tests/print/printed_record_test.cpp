// The print button: the repeat list it lays out, and what it leaves behind.
#include "print/printed_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "record/load_record.h"
#include "record/record_file.h"
#include "tests/print/sheet_surfaces.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

using testing::RecordingSurface;
using testing::RecordingUi;
using Lines = std::vector<std::string>;

// Tests the print button's work in two parts: the repeat list as pure layout, and the whole print
// run as a sequence of logged calls. Loaded builds a record in memory, and the list tests feed it
// through CollectRepeats and LayoutRepeatList and compare items. The print tests hand PrintRecord
// a recording window, sheet and host, then read the log cut into segments at each host call.
// Finish must be called after PrintRecord and before the checks, since it stores what was drawn
// after the last host call.
struct Pt {
  int16 col, row;
};

// A loaded record from `start` (an ASCII diagram, empty board if none) with `moves`.
GameState Loaded(const std::vector<Pt>& moves, bool firstToMove = true,
                 const std::vector<std::string_view>& start = {}) {
  // The board is set before it is copied to StartBoard, so the record's start position and the
  // current board agree. No move is played here; the moves only go into the record list.
  GameState g = testing::StartedState();
  testing::SetBoard(g, start);
  g.StartBoard = g.Board;
  g.FirstToMove = firstToMove;
  g.RecordList.Resize(static_cast<int>(moves.size()));
  // The record list counts from 1 while the vector counts from 0, so moves[0] is stored as move 1.
  for (std::size_t k = 0; k < moves.size(); ++k)
    g.RecordList.Set(static_cast<int>(k) + 1, moves[k].col, moves[k].row);
  g.RecordLength = static_cast<int16>(moves.size());
  g.RecordLoaded = true;
  return g;
}

// n moves on points of their own in rows 1 to 3, except those `fixed` places.
std::vector<Pt> Moves(int n, const std::map<int, Pt>& fixed) {
  std::vector<Pt> out;
  for (int k = 1; k <= n; ++k) {
    // A fixed point wins over the computed one. Otherwise the moves run along the rows: move 19
    // lands on 19,1 and move 20 on 1,2. Up to 57 moves stay within rows 1 to 3.
    const auto it = fixed.find(k);
    out.push_back(it != fixed.end() ? it->second
                                    : Pt{static_cast<int16>((k - 1) % 19 + 1),
                                         static_cast<int16>((k - 1) / 19 + 1)});
  }
  return out;
}

// Puts moves from..to, both ends included, on one point. Calls nest through `more`, which is taken
// by value and extended; a move number already in it is overwritten by this call's point.
std::map<int, Pt> OnePoint(Pt p, int from, int to, std::map<int, Pt> more = {}) {
  for (int k = from; k <= to; ++k) more[k] = p;
  return more;
}

// Here col and row are the place in the printed list, not the board point that was played.
ListItem S(int16 colour, int16 move, int16 col, int16 row) {
  return {ListItem::Kind::Stone, colour, move, col, row};
}
// An equals sign has neither colour nor move, so both stay 0 and only its place in the list
// counts.
ListItem E(int16 col, int16 row) { return {ListItem::Kind::Equals, 0, 0, col, row}; }

// Moves from..to in one list column from `row` on, Black playing the odd ones.
std::vector<ListItem> Straight(int16 col, int16 row, int16 from, int16 to) {
  // Each move takes the next row: Straight(1, 34, 33, 35) puts 33, 34 and 35 on rows 34, 35 and
  // 36.
  std::vector<ListItem> out;
  for (int16 m = from; m <= to; ++m)
    out.push_back(S(m % 2 ? kBlack : kWhite, m, col, static_cast<int16>(row + m - from)));
  return out;
}
std::vector<ListItem> Join(std::vector<ListItem> a, const std::vector<ListItem>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Row 19 is clear of the points Moves hands out by itself, so the only repeats in a case are those
// it places on purpose.
constexpr Pt P{1, 19}, Q{2, 19}, R{3, 19};

struct LayoutCase {
  const char* what;
  GameState record;
  std::vector<ListItem> expected;
};

// A chain is the repeats on one point, an equals sign, then the stone already standing there. In
// the row 38 case the first chain fills rows 1 to 32, row 33 stays empty, and the second ends with
// its equals sign on 37 and move 32 on 38. One more repeat would push that last stone to row 39,
// so the next case expects the whole chain in column 2.
TEST(RepeatList, ChainsInOrderOfFirstRepeatEachInOneColumn) {
  const std::vector<LayoutCase> cases = {
      {"no move on an occupied point", Loaded(Moves(40, {})), {}},
      {"point of move 5 played again at 12 and 45",
       Loaded(Moves(45, {{5, P}, {12, P}, {45, P}})),
       {S(kWhite, 12, 1, 1), S(kBlack, 45, 1, 2), E(1, 3), S(kBlack, 5, 1, 4)}},
      {"White moving first",
       Loaded({{5, 5}, {5, 5}}, false),
       {S(kBlack, 2, 1, 1), E(1, 2), S(kWhite, 1, 1, 3)}},
      {"two points, one empty row apart, the later-played point first",
       Loaded(Moves(12, {{1, P}, {2, Q}, {10, Q}, {11, P}, {12, Q}})),
       {S(kWhite, 10, 1, 1), S(kWhite, 12, 1, 2), E(1, 3), S(kWhite, 2, 1, 4), S(kBlack, 11, 1, 6),
        E(1, 7), S(kBlack, 1, 1, 8)}},
      {"a chain ending exactly on row 38 stays, the next one starts column 2",
       Loaded(Moves(37, OnePoint(P, 1, 31, OnePoint(Q, 32, 35, OnePoint(R, 36, 37))))),
       Join(Join(Straight(1, 1, 2, 31), {E(1, 31), S(kBlack, 1, 1, 32)}),
            Join(Straight(1, 34, 33, 35), {E(1, 37), S(kWhite, 32, 1, 38), S(kBlack, 37, 2, 1),
                                           E(2, 2), S(kWhite, 36, 2, 3)}))},
      {"a chain one row too long moves whole to column 2",
       Loaded(Moves(36, OnePoint(P, 1, 31, OnePoint(Q, 32, 36)))),
       Join(Join(Straight(1, 1, 2, 31), {E(1, 31), S(kBlack, 1, 1, 32)}),
            Join(Straight(2, 1, 33, 36), {E(2, 5), S(kWhite, 32, 2, 6)}))},
      // The stone standing there has no move number: the list shows it bare.
      {"moves on a stone of the start position",
       Loaded({{1, 19}, {5, 5}, {1, 19}}, true,
              {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "O"}),
       {S(kBlack, 1, 1, 1), S(kBlack, 3, 1, 2), E(1, 3), S(kWhite, 0, 1, 4)}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LayoutRepeatList(CollectRepeats(c.record)), c.expected);
  }
}

// Logs the host's calls, and the window's and the sheet's calls since the previous one.
class RecordingHost final : public PrintHost {
 public:
  RecordingHost(RecordingUi& ui, RecordingSurface& drawn) : ui_(ui), sheet_(drawn) {}
  void SetCellsVisible(bool visible) override { Note(visible ? "show" : "hide"); }
  void PrintWindow() override { Note("print"); }
  int16 BoardOrigin() const override { return testing::kTestBoardOrigin; }
  // Closes the last segment.
  void Finish() { Note("end"); }

  std::vector<std::string> events;
  std::vector<Lines> window, sheet;  // segment k runs up to events[k]

 private:
  // Both logs are taken at the same moment, so window[k] and sheet[k] cover the same stretch: what
  // happened after events[k-1] and before events[k].
  void Note(const char* what) {
    events.push_back(what);
    window.push_back(ui_.Take());
    sheet.push_back(sheet_.Take());
  }
  // Held by reference: the test's recorders must outlive the host, and taking a log here empties
  // it for the test too.
  RecordingUi& ui_;
  RecordingSurface& sheet_;
};

// One replay on the screen cells: the start position cell by cell, column by column, then
// the counters, then each move.
Lines CellReplay(const Lines& moves) {
  // Fits only an empty start position, as each of the 361 cells is expected to be painted empty.
  // Columns form the outer loop because the log is compared in order.
  Lines out;
  for (int col = 1; col <= 19; ++col)
    for (int row = 1; row <= 19; ++row)
      out.push_back("PaintEmptyCell " + std::to_string(col) + "," + std::to_string(row));
  out.insert(out.end(), {"Label5 0", "Label7 0", "Label9 0"});
  out.insert(out.end(), moves.begin(), moves.end());
  return out;
}

TEST(PrintRecord, PrintsOnePageAndLeavesTheWholeRecordNumberedOnScreen) {
  // Move 4 is played where move 1 stands.
  GameState g = Loaded({{4, 4}, {5, 4}, {10, 10}, {4, 4}});
  // Leftovers of earlier play: a ko ban, a move list and a position in mid-record. The copy below
  // carries them into the expected state, where only the fields then overwritten may differ after
  // printing.
  g.KoBan(6, 6) = 1;
  g.MoveList.Resize(1);
  g.MoveList.Set(1, 16, 16);
  g.RecordPosition = 2;
  g.MoveNumber = 2;
  GameState expected = g;
  // Point 4,4 stays Black's: White's move 4 counts towards the move number but does not replace
  // the stone of move 1.
  testing::SetBoard(expected, {"", "", "", "...XO", "", "", "", "", "", ".........X"});
  expected.MoveNumber = 4;
  expected.BlackToMove = true;
  expected.ShowMoveNumbers = true;
  expected.KoBan(6, 6) = 0;

  RecordingUi rec;
  rec.SetLogControls(true);
  Ui ui = rec.ui();
  RecordingSurface sheet;
  RecordingHost host(rec, sheet);
  PrintRecord(g, ui, sheet, host);
  host.Finish();

  EXPECT_EQ(g, expected);
  EXPECT_EQ(host.events, (Lines{"hide", "print", "show", "end"}));
  // Move 4 adds only its counter line, with no stone and no number, because its point is occupied.
  const Lines replay = CellReplay(
      {"PaintStone black 4,4", "DrawMoveNumber on black 1 4,4", "Label5 1", "PaintStone white 5,4",
       "DrawMoveNumber on white 2 5,4", "Label5 2", "PaintStone black 10,10",
       "DrawMoveNumber on black 3 10,10", "Label5 3", "Label5 4"});
  EXPECT_EQ(host.window[0], replay);
  // Between hiding the cells and printing, the moves are replayed a second time. The window sees
  // only the counters of that replay, as the board is drawn on the sheet, and then the buttons
  // being disabled.
  EXPECT_EQ(host.window[1],
            (Lines{"Label5 0", "Label7 0", "Label9 0", "Label5 1", "Label5 2", "Label5 3",
                   "Label5 4", "Command4 disabled", "Command5 disabled", "Command6 disabled",
                   "Command3 disabled", "Command1 disabled", "Command2 disabled",
                   "Command7 disabled", "Command8 disabled", "Command9 disabled",
                   "Command12 disabled", "Command15 disabled", "Command16 disabled"}));
  EXPECT_EQ(host.window[2], Lines{});
  // Once the cells are shown again, the screen gets the same full replay as before they were
  // hidden.
  EXPECT_EQ(host.window[3], replay);
  for (int b = 1; b <= 16; ++b) {
    SCOPED_TRACE("Command" + std::to_string(b));
    EXPECT_EQ(rec.IsEnabled(static_cast<Button>(b)), b == 10 || b == 11 || b == 13 || b == 14);
  }

  // The repeat list is on the sheet before the cells go, the board only after; nothing is
  // drawn on it once the page is printed.
  ASSERT_FALSE(host.sheet[0].empty());
  EXPECT_EQ(host.sheet[0].front(), "Circle 9937,247 117 white");  // move 4's list stone
  // Calling front() on an empty vector is undefined, so the ASSERT ends the test first.
  ASSERT_FALSE(host.sheet[1].empty());
  EXPECT_EQ(host.sheet[1].front(), "FillRect 120,120 9810,9810 yellow");
  EXPECT_EQ(host.sheet[2], Lines{});
  EXPECT_EQ(host.sheet[3], Lines{});
}

TEST(PrintRecord, APassPrintsNothingButKeepsItsNumber) {
  GameState g = Loaded({{4, 4}, {0, 0}, {5, 5}});
  RecordingUi rec;
  Ui ui = rec.ui();
  RecordingSurface sheet;
  RecordingHost host(rec, sheet);
  PrintRecord(g, ui, sheet, host);
  host.Finish();
  EXPECT_EQ(g.MoveNumber, 3);
  EXPECT_EQ(g.Board(5, 5), kBlack) << "after White's pass Black plays again";
  // The pass is stored as 0,0, which is also a border cell of the board; playing it as a stone
  // would overwrite the edge value there.
  EXPECT_EQ(g.Board(0, 0), kEdge);
  EXPECT_TRUE(host.sheet[0].empty()) << "a pass is no repeat";
  const Lines& cells = host.window[0];
  EXPECT_NE(std::find(cells.begin(), cells.end(), "DrawMoveNumber on black 3 5,5"), cells.end());
}

TEST(PrintRecord, DoesNothingWithoutALoadedRecord) {
  GameState g = Loaded({{4, 4}, {5, 4}});
  g.RecordLoaded = false;
  const GameState before = g;
  RecordingUi rec;
  rec.SetLogControls(true);
  Ui ui = rec.ui();
  RecordingSurface sheet;
  RecordingHost host(rec, sheet);
  PrintRecord(g, ui, sheet, host);
  host.Finish();
  EXPECT_EQ(g, before);
  // The single event comes from Finish itself, so PrintRecord made no logged host call.
  EXPECT_EQ(host.events, Lines{"end"});
  EXPECT_EQ(host.window[0], Lines{});
  EXPECT_EQ(host.sheet[0], Lines{});
}

// On a real game full of captures, every move shows exactly once: numbered on the board if
// its point was empty, in the repeat list otherwise; the heads of the list are board stones.
TEST(PrintRecord, EveryMoveOfARealGameShowsOnce) {
  const auto file = testing::ReadGame("105471687.qp");
  ASSERT_TRUE(file);
  GameState g = testing::StartedState();
  RecordingUi rec;
  Ui ui = rec.ui();
  LoadRecord(g, ui, *file);
  ASSERT_TRUE(g.RecordLoaded);
  const std::vector<ListItem> list = LayoutRepeatList(CollectRepeats(g));
  // Drops what loading the record drew, so that the first segment starts with the print run.
  rec.Take();
  RecordingSurface sheet;
  RecordingHost host(rec, sheet);
  PrintRecord(g, ui, sheet, host);
  host.Finish();

  std::vector<int> onBoard, listed, heads;
  // Segment 3 is the replay after the cells are shown again, which leaves the final screen.
  for (const std::string& line : host.window[3]) {
    const auto at = line.find_last_of(' ');
    // The move number is the last word but one: in "DrawMoveNumber on black 3 5,5" the text is cut
    // from "3 5,5", and stoi stops at the space.
    if (line.rfind("DrawMoveNumber ", 0) == 0)
      onBoard.push_back(std::stoi(line.substr(line.find_last_of(' ', at - 1) + 1)));
    EXPECT_EQ(line.find("Last"), std::string::npos) << line;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind == ListItem::Kind::Equals) continue;
    // The stone right after an equals sign is a head, already numbered on the board. It is kept
    // apart, or its move would be counted twice.
    const bool head = i > 0 && list[i - 1].kind == ListItem::Kind::Equals;
    (head ? heads : listed).push_back(list[i].move);
  }
  std::vector<int> all = onBoard;
  all.insert(all.end(), listed.begin(), listed.end());
  std::sort(all.begin(), all.end());
  std::vector<int> every(file->moves.size());
  for (std::size_t k = 0; k < every.size(); ++k) every[k] = static_cast<int>(k) + 1;
  // Comparing the sorted numbers with 1 to n catches a missing move as well as one shown twice.
  EXPECT_EQ(all, every);
  // Without a head the loop below would check nothing and still pass.
  EXPECT_FALSE(heads.empty());
  for (const int h : heads)
    EXPECT_NE(std::find(onBoard.begin(), onBoard.end(), h), onBoard.end()) << h;
  EXPECT_EQ(g.MoveNumber, g.RecordLength);
  EXPECT_EQ(rec.LabelText(Label::Label5), std::to_string(file->moves.size()));
}

}  // namespace
}  // namespace weiqi
