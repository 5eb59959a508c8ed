// A game split into figures as Go books print it: each figure shows the position at its start
// without numbers and its own moves numbered on the points they were played on; a move on a
// point that already shows a stone of the figure goes into the figure's notes ("52 = 45").
// Captures are carried out between figures, so a figure starts from the real position.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"
#include "record/record_file.h"

namespace weiqi {

struct BoardPoint {
  int16 col = 0, row = 0;
  bool operator==(const BoardPoint&) const = default;
};

// The line of play that is printed: a start position, the first mover and the moves in order,
// (0, 0) for a pass.
struct GameLine {
  BoardTable<int16> start;       // kBlack, kWhite or kEmpty on the playing points
  int size = kDefaultBoardSize;  // the board's lines
  bool blackFirst = true;
  std::vector<BoardPoint> moves;  // moves[k - 1] is move k
};

// The loaded record's line: StartBoard, FirstToMove and RecordList 1..RecordLength.
GameLine LineOfRecord(const GameState& g);
// A record file's line.
GameLine LineOfRecord(const RecordFile& record);

// A move by its number and the colour that played it.
struct NumberedMove {
  int number = 0;
  Colour colour = Colour::Black;
  bool operator==(const NumberedMove&) const = default;
};

// A stone the figure's board shows.
struct FigureStone {
  BoardPoint at;
  Colour colour = Colour::Black;
  int number = 0;     // the move that put it there; 0 for a stone that stood at the figure's start
  char letter = 0;    // on an unnumbered stone a later move was played on: 'A', 'B', …
  bool last = false;  // the figure's last move, marked
  bool operator==(const FigureStone&) const = default;
};

// One entry of the figure's notes, below its board.
struct FigureNote {
  enum class Kind { Repeat, Pass } kind = Kind::Repeat;
  // Repeat: the moves played on the point of `target`, in order. Pass: the one pass.
  std::vector<NumberedMove> moves;
  FigureStone target;  // Repeat: the stone the board shows on that point
  bool ko = false;     // Repeat: every one of the moves took back a ko
  bool operator==(const FigureNote&) const = default;
};

struct Figure {
  int index = 1;                    // from 1
  int size = kDefaultBoardSize;     // the board's lines
  int first = 1, last = 0;          // its moves; last < first for a figure without moves
  std::vector<FigureStone> stones;  // in board order, row by row
  std::vector<FigureNote> notes;    // in the order of their first move
  bool operator==(const Figure&) const = default;
};

// The figures of `line` with `movesPerFigure` moves each, the last one shorter; 0 puts every
// move into one figure. A line without moves gives one figure of its start position. A move
// the position does not allow (an occupied point, a suicide) ends the line before it.
std::vector<Figure> SplitFigures(const GameLine& line, int movesPerFigure);

// The position after move `moves` (or the whole line when it is longer) as one figure whose
// stones carry no numbers and whose last move is marked.
Figure PositionFigure(const GameLine& line, int moves);

// The note as one line of text: "52 = 45", "劫：101, 107 = 92", "60 = A", "88 停一手".
std::string NoteText(const FigureNote& note);

// "第 2 谱（101–200）"; a figure of one move "第 3 谱（201）", of none "第 1 谱".
std::string FigureCaption(const Figure& figure);

}  // namespace weiqi
