// "打印棋谱": the loaded record as one numbered diagram with its repeat list, printed as a
// page. Replays here never carry out captures, so each point keeps the first stone placed on
// it and every later move there becomes an entry of the repeat list.
#pragma once

#include <vector>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

// The later moves on points that already held a stone. Entry 0 is never used; a link of 0
// means none. Each point with repeats has one chain: its head holds the first stone on the
// point, the entries linked below it the later moves there in playing order; heads are
// linked in the order in which their points first saw a repeat.
struct RepeatEntry {
  // Links are plain ints: a long record played on few points holds more entries than int16
  // counts.
  int below = 0;           // the next later move on the same point
  int nextPoint = 0;       // on a head: the head of the next point's chain
  int16 colour = 0;        // 1 black, 2 white
  int16 move = 0;          // the move number; on a head the point's first record move
  bool fromStart = false;  // on a head: the stone standing there is a start-position stone
  bool operator==(const RepeatEntry&) const = default;
};

struct RepeatTable {
  std::vector<RepeatEntry> entries{RepeatEntry{}};
  int firstHead = 0;

  // Notes that move `move` of colour `colour` was played on the occupied point whose
  // first record move is `first`; `standing` is the colour on the point and `fromStart`
  // tells that it stands there from the start position.
  void AddRepeat(int16 first, int16 standing, bool fromStart, int16 colour, int16 move);
  bool operator==(const RepeatTable&) const = default;
};

// The repeat list of the loaded record, without drawing anything.
RepeatTable CollectRepeats(const GameState& g);

// One drawn item of the repeat list, in drawing order.
struct ListItem {
  enum class Kind { Stone, Equals } kind = Kind::Stone;
  int16 colour = 0;  // on a stone: 1 black, 2 white
  int16 move = 0;    // on a stone: its number, 0 for none
  int listCol = 0, listRow = 0;
  bool operator==(const ListItem&) const = default;
};

// Where each chain goes: per chain its later moves from the top, the equals mark, then the
// standing stone, one empty row before the next chain; a chain that does not fit into the
// rows left in a column starts at the top of the next one.
std::vector<ListItem> LayoutRepeatList(const RepeatTable& table);

// What the window provides to print the sheet.
class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // Hides or shows the 361 board cells, column by column.
  virtual void SetCellsVisible(bool visible) = 0;
  // Prints the client area as it now looks, as one landscape page.
  virtual void PrintWindow() = 0;
  // Where the board's cell (1, 1) stands on the sheet, left and top in window units.
  virtual int16 BoardOrigin() const = 0;
};

// The press of "打印棋谱". Draws the sheet on `sheet` (the window's own surface, which the
// hidden cells uncover), prints the window, and leaves the screen board showing the whole
// record with move numbers and the game buttons disabled until a new game. Does nothing
// without a loaded record. Passes print nothing and keep their numbers. Precondition: every
// RecordList move 1..RecordLength is a pass or a board
// point.
void PrintRecord(GameState& g, Ui& ui, Surface& sheet, PrintHost& host);

}  // namespace weiqi
