// The review booklet: for every reviewed game, in the book's style, its header, a graph of how
// the game went by the review's values, a table of its mistakes (move, played, better, loss)
// and small diagrams of the biggest of them, the played move lettered A and the better line
// numbered from 1. Plain geometry in millimetres, drawn through a PageCanvas.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "print/book.h"
#include "print/figures.h"
#include "print/page_canvas.h"

namespace weiqi {

struct ReviewedMistake {
  int move = 0;  // from 1
  Colour colour = Colour::Black;
  BoardPoint played;  // (0, 0) for a pass
  BoardPoint better;
  double loss = 0;
  std::vector<BoardPoint> line;  // the better move first; (0, 0) a pass
  bool operator==(const ReviewedMistake&) const = default;
};

struct ReviewedGame {
  GameInfo info;
  std::string name;  // the title when the record names neither event nor players
  GameLine line;     // the moves reviewed
  // Per move: what it lost by the review, nothing where the review has no result; points, or
  // percent of win rate where `winRate` is given.
  std::vector<std::optional<double>> loss;
  // Per move, by an engine that analyses: Black's win rate after it (percent); else empty.
  std::vector<std::optional<double>> winRate;
  std::vector<ReviewedMistake> mistakes;  // in move order
};

struct Booklet {
  std::vector<ReviewedGame> games;
  int figures = 6;  // diagrams a game at most, of its biggest mistakes
};

// What one page shows: the first page of a game (header, graph and the first rows of the
// table), more rows of its table, or diagrams.
struct BookletPage {
  enum class Kind { First, Table, Diagrams } kind = Kind::First;
  int game = 0;
  int from = 0, to = 0;  // mistakes (table rows) or diagrams [from, to)
  bool operator==(const BookletPage&) const = default;
};

std::vector<BookletPage> BookletPages(const Booklet& booklet, const Paper& paper);

// The mistakes that get a diagram: the `count` biggest losses (the earlier first among equal
// ones), in move order; indices into game.mistakes.
std::vector<int> DiagramMistakes(const ReviewedGame& game, int count);

// The diagram of a mistake: the position before it, the better line numbered from 1, the
// played move as A where the line leaves its point free.
Figure MistakeFigure(const ReviewedGame& game, const ReviewedMistake& mistake);

// The graph's values without win rates: after each move, the points White's moves lost less
// Black's (positive: better for Black).
std::vector<double> Balance(const ReviewedGame& game);

void DrawBookletPage(const Booklet& booklet, const BookletPage& page, const Paper& paper,
                     PageCanvas& canvas);

}  // namespace weiqi
