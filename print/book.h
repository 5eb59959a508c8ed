// The printed game as a Go book prints it: a header with the game information, then figures of
// N moves, each with its caption, its board with coordinates filling the width, and its notes
// below the board. Plain geometry in millimetres, drawn through a PageCanvas.
#pragma once

#include <string>
#include <vector>

#include "print/figures.h"
#include "print/page_canvas.h"
#include "record/sgf.h"

namespace weiqi {

// The game information of the header, as the record gives it; empty where it says nothing.
struct GameInfo {
  std::string black, blackRank, white, whiteRank;
  std::string event, round, date, place;
  std::string komi;    // as written, "7.5"
  std::string result;  // as SGF writes it, "W+R", "B+3.5"
};

// The game information of an SGF record's root properties.
GameInfo InfoOfRecord(const std::vector<SgfProperty>& root);

// The result of an SGF RE value in words: "W+R" as "白中盘胜", "B+3.5" as "黑胜 3.5 目";
// a value it does not know as it stands.
std::string ResultText(const std::string& re);

struct Book {
  GameInfo info;
  std::vector<Figure> figures;
  int movesPerFigure = 100;  // 0 for the whole game in one figure
};

Book MakeBook(const GameLine& line, GameInfo info, int movesPerFigure);

// A sheet of paper in millimetres, with the margins of its printable area.
struct Paper {
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
};
inline constexpr Paper kA4Paper{210, 297, 15, 15, 15, 15};
inline constexpr Paper kLetterPaper{215.9, 279.4, 15, 15, 15, 15};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  double Right() const { return x + width; }
  double Bottom() const { return y + height; }
};

// The first page's header of a game: its title and information lines, centred in `box`.
double GameHeaderHeight(const GameInfo& info);
void DrawGameHeader(const GameInfo& info, const Box& box, PageCanvas& canvas);

// Where one figure goes on its page.
struct FigureBlock {
  int figure = 0;  // index into Book::figures
  Box caption;
  Box board;  // the diagram with its coordinates, square
  Box notes;
};

struct PageLayout {
  Box header;
  std::vector<FigureBlock> blocks;
};

// One figure a page; two when each holds at most 50 moves.
int FiguresPerPage(const Book& book);
int PageCount(const Book& book);

// Page `page` (from 0). The first page carries the whole header, later ones the title alone.
PageLayout LayoutPage(const Book& book, const Paper& paper, int page, PageCanvas& measure);
void DrawPage(const Book& book, const Paper& paper, int page, PageCanvas& canvas);

// One figure as a picture `width` mm wide, for web pages and chats: the board with its
// coordinates and, for a figure of moves, the caption above and the notes below. The height
// follows from the width.
double PictureHeight(const Figure& figure, double width, PageCanvas& measure);
void DrawPicture(const Figure& figure, double width, PageCanvas& canvas);

// The diagram alone, in the square `board`: grid, star points, coordinates, stones with their
// numbers or letters, the last move's ring.
void DrawBoard(const Figure& figure, const Box& board, PageCanvas& canvas);

}  // namespace weiqi
