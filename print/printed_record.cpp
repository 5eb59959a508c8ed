#include "print/printed_record.h"

#include <string>

#include "game/play.h"
#include "game/show.h"
#include "print/printer_drawing.h"

namespace weiqi {
namespace {

int Append(RepeatTable& t, RepeatEntry e) {
  t.entries.push_back(e);
  return static_cast<int>(t.entries.size() - 1);
}

// The smallest record index whose move is (col, row); 0 if none.
int16 FirstMoveAt(const GameState& g, int16 col, int16 row) {
  for (int j = 1; j <= g.RecordLength; ++j)
    if (g.RecordList.Col(j) == col && g.RecordList.Row(j) == row) return static_cast<int16>(j);
  return 0;
}

// The start of every replay once the start position stands: the record's first mover to
// move, numbers on, no ko ban, all three counters at "0".
void ResetForReplay(GameState& g, Controls* controls) {
  g.BlackToMove = g.FirstToMove;
  g.ShowMoveNumbers = true;
  g.MoveNumber = 0;
  g.History.broken = true;  // these replays count moves without playing them
  g.KoBan.FillPoints(0);
  g.CapturedByBlack = g.CapturedByWhite = 0;
  if (controls) ShowCounters(g, *controls);
}

// The record's moves as the printed record shows them, without captures, once the start
// position stands: each move counted, `step` given its point (a pass's too), the side turned
// over and the number shown.
template <class Step>
void ReplayRecordMoves(GameState& g, Controls* controls, Step step) {
  ResetForReplay(g, controls);
  const int16 length = g.RecordLength;
  for (int i = 1; i <= length; ++i) {
    const int16 col = g.RecordList.Col(g.MoveNumber + 1);
    const int16 row = g.RecordList.Row(g.MoveNumber + 1);
    ++g.MoveNumber;
    step(col, row);
    g.BlackToMove = !g.BlackToMove;
    if (controls) controls->SetLabelNumber(Label::Label5, g.MoveNumber);
  }
}

// Plays the record without captures from the start position standing; a move on an
// occupied point goes into `repeats` when one is given and is skipped otherwise, a move on an
// empty point is written and given to `placed`.
template <class Placed>
void ReplayWithoutCaptures(GameState& g, Controls* controls, RepeatTable* repeats, Placed placed) {
  ReplayRecordMoves(g, controls, [&](int16 col, int16 row) {
    if (!OnBoard(g.Size, col, row)) {
      // A pass puts no stone on the sheet but keeps its number.
    } else if (g.Board(col, row) == kEmpty) {
      g.Board(col, row) = g.BlackToMove ? kBlack : kWhite;
      placed(col, row);
    } else if (repeats) {
      repeats->AddRepeat(FirstMoveAt(g, col, row), g.Board(col, row),
                         g.StartBoard(col, row) != kEmpty, g.BlackToMove ? kBlack : kWhite,
                         g.MoveNumber);
    }
  });
}

// Plays the record on the screen cells without captures, each stone drawn as an older move:
// with its number, as numbers are on.
void ReplayOnCells(GameState& g, Ui& ui, RepeatTable* repeats) {
  ShowStartPosition(g, ui.cells);
  ReplayWithoutCaptures(g, &ui.controls, repeats, [&](int16 col, int16 row) {
    ui.cells.PaintStone(ColourOf(g.BlackToMove), col, row);
    if (g.ShowMoveNumbers) ui.cells.DrawMoveNumber(ColourOf(g.BlackToMove), g.MoveNumber, col, row);
  });
}

void PrintRepeatList(Surface& s, const SheetBoard& b, const RepeatTable& repeats) {
  for (const ListItem& item : LayoutRepeatList(repeats)) {
    if (item.kind == ListItem::Kind::Equals) {
      PrintEqualsMark(s, b, item.listCol, item.listRow);
      continue;
    }
    PrintListStone(s, b, item.colour == kBlack, item.listCol, item.listRow);
    if (item.move != 0)
      PrintListNumber(s, b, item.colour != kBlack, item.move, item.listCol, item.listRow);
  }
}

// The yellow board with its full grid; the points are printed over it one by one.
void PrintBoardGround(Surface& s, const SheetBoard& b) {
  const int o = b.origin, c = PrintHalfPitch(b), last = 2 * b.size - 1;
  s.FillRect(o, o, o + b.size * b.cellSize, o + b.size * b.cellSize, kRgbYellow);
  for (int i = 1; i <= b.size; ++i) {
    s.Line(o + (2 * i - 1) * c, o + c, o + (2 * i - 1) * c, o + last * c, kRgbBlack);
    s.Line(o + c, o + (2 * i - 1) * c, o + last * c, o + (2 * i - 1) * c, kRgbBlack);
  }
}

void PrintBoard(GameState& g, Controls& controls, Surface& s, const SheetBoard& b) {
  for (int16 col = 1; col <= b.size; ++col)
    for (int16 row = 1; row <= b.size; ++row) {
      PrintEmptyPoint(s, b, col, row);
      g.Board(col, row) = g.StartBoard(col, row);
      if (g.Board(col, row) != kEmpty) PrintStone(s, b, g.Board(col, row) == kBlack, col, row);
    }
  ReplayRecordMoves(g, &controls, [&](int16 col, int16 row) {
    if (OnBoard(g.Size, col, row) && g.Board(col, row) == kEmpty)
      PrintRedrawStone(g, b, s, g.BlackToMove, g.MoveNumber, col, row);
  });
}

// Shows the cells again however printing ends.
class CellsHidden {
 public:
  explicit CellsHidden(PrintHost& host) : host_(host) { host_.SetCellsVisible(false); }
  ~CellsHidden() { host_.SetCellsVisible(true); }
  CellsHidden(const CellsHidden&) = delete;
  CellsHidden& operator=(const CellsHidden&) = delete;

 private:
  PrintHost& host_;
};

}  // namespace

void RepeatTable::AddRepeat(int16 first, int16 standing, bool fromStart, int16 colour, int16 move) {
  int head = firstHead, last = 0;
  while (head != 0 && entries[head].move != first) {
    last = head;
    head = entries[head].nextPoint;
  }
  if (head == 0) {
    head = Append(*this, {0, 0, standing, first, fromStart});
    (last != 0 ? entries[last].nextPoint : firstHead) = head;
  }
  int tail = head;
  while (entries[tail].below != 0) tail = entries[tail].below;
  const int added = Append(*this, {0, 0, colour, move, false});
  entries[tail].below = added;
}

RepeatTable CollectRepeats(const GameState& g) {
  GameState copy = g;
  SetStartPosition(copy);
  RepeatTable repeats;
  ReplayWithoutCaptures(copy, nullptr, &repeats, [](int16, int16) {});
  return repeats;
}

std::vector<ListItem> LayoutRepeatList(const RepeatTable& table) {
  std::vector<ListItem> items;
  int listCol = 1, listRow = 1;
  for (int head = table.firstHead; head != 0; head = table.entries[head].nextPoint) {
    int n = 0;
    for (int e = table.entries[head].below; e != 0; e = table.entries[e].below) ++n;
    if (listRow + n + 1 > kListRows) {
      ++listCol;
      listRow = 1;
    }
    for (int e = table.entries[head].below; e != 0; e = table.entries[e].below) {
      items.push_back({ListItem::Kind::Stone, table.entries[e].colour, table.entries[e].move,
                       listCol, listRow});
      ++listRow;
    }
    items.push_back({ListItem::Kind::Equals, 0, 0, listCol, listRow});
    const RepeatEntry& h = table.entries[head];
    items.push_back(
        {ListItem::Kind::Stone, h.colour, h.fromStart ? int16{0} : h.move, listCol, listRow + 1});
    listRow += 3;
  }
  return items;
}

void PrintRecord(GameState& g, Ui& ui, Surface& sheet, PrintHost& host) {
  if (!g.RecordLoaded) return;
  RepeatTable repeats;
  ReplayOnCells(g, ui, &repeats);
  const SheetBoard board = SheetOfSize(g.Size, host.BoardOrigin());
  PrintRepeatList(sheet, board, repeats);
  {
    CellsHidden hidden(host);
    PrintBoardGround(sheet, board);
    PrintBoard(g, ui.controls, sheet, board);
    for (const Button b :
         {Button::Command4, Button::Command5, Button::Command6, Button::Command3, Button::Command1,
          Button::Command2, Button::Command7, Button::Command8, Button::Command9, Button::Command12,
          Button::Command15, Button::Command16})
      ui.controls.SetEnabled(b, false);
    g.Reviewing = false;  // the step buttons just went off with the others
    host.PrintWindow();
  }
  ReplayOnCells(g, ui, nullptr);
}

}  // namespace weiqi
