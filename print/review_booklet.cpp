/*
 * Lays out and draws the printed review of one or more games: a first page per game with header,
 * summary, win-rate or points graph and the start of its mistake table, then pages for the rest of
 * the table, then pages of diagrams. BookletPages plans the pages as half-open index ranges, and
 * DrawBookletPage later draws one of them. The two share no stored layout: each works out the same
 * positions from the paper, the constants and the game. Both therefore need the same booklet and
 * paper, and a height changed in one must change in the other.
 */
#include "print/review_booklet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/point_names.h"
#include "game/texts.h"

namespace weiqi {
namespace {

// Sizes in millimetres, as the book's pages have them.
constexpr double kTextSize = 3.8, kLineHeight = 6.5;
constexpr double kSmallSize = 3.0;
// Counted by FirstTableTop and stepped over by DrawBookletPage; the table meets its heading just
// while both add the same heights.
constexpr double kGraphHeight = 48.0, kGraphGap = 6.0;
constexpr double kRowHeight = 5.6, kRowSize = 3.4;
constexpr double kDiagramCaption = 8.0;
// Six diagrams to a page: BookletPages cuts the ranges by this product and DrawDiagrams places its
// slots by the same two numbers.
constexpr int kDiagramColumns = 2, kDiagramRows = 3;
constexpr Rgb kGrey{150, 150, 150};
constexpr Rgb kLightGrey{215, 215, 215};
constexpr Rgb kRed{200, 30, 30};

Box Printable(const Paper& paper) {
  return {paper.left, paper.top, paper.width - paper.left - paper.right,
          paper.height - paper.top - paper.bottom};
}

// A game without event and player names gets its own name as the event, so the header has a title.
// One known player is enough to leave the info as it is.
GameInfo HeaderInfo(const ReviewedGame& game) {
  GameInfo info = game.info;
  if (info.event.empty() && info.black.empty() && info.white.empty()) info.event = game.name;
  return info;
}

// The later pages' one line: the game's title, as the book's later pages have it.
std::string ShortTitle(const ReviewedGame& game) {
  // Going through HeaderInfo keeps this title in step with the first page. The players' line below
  // is reached with an empty event, and a side without a name is then called by its colour.
  const GameInfo info = HeaderInfo(game);
  if (!info.event.empty()) return info.round.empty() ? info.event : info.event + " " + info.round;
  return Arg(Tr("Book", "%1 对 %2"), {info.black.empty() ? Tr("Book", "黑方") : info.black,
                                      info.white.empty() ? Tr("Book", "白方") : info.white});
}

// Rounds to one digit after the point, 12.34 giving "12.3"; snprintf cuts a text too long for the
// buffer instead of writing past it.
std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// Column 0 marks a pass and must be caught before PointName, as it is no point of the board.
std::string PointText(BoardPoint p, int size) {
  return p.col == 0 ? Tr("Review", "停一手") : PointName(size, p.col, p.row);
}

std::string SideText(Colour c) {
  return c == Colour::Black ? Tr("Review", "黑") : Tr("Review", "白");
}

// Where the first page's table starts, below the header, the graph and the summary line.
double FirstTableTop(const ReviewedGame& game, const Box& area) {
  // Header, summary line, graph with its gap, and the table's heading line, in the order
  // DrawBookletPage draws them.
  return area.y + GameHeaderHeight(HeaderInfo(game)) + kLineHeight + kGraphHeight + kGraphGap +
         kLineHeight;
}

// Whole rows between `top` and the bottom margin, less the titles: 100 mm gives 17 rows of 5.6 mm,
// so 16 mistakes. At least 1 is returned even where nothing fits, because the paging loop in
// BookletPages would otherwise never advance.
int RowsFrom(double top, const Box& area) {
  // One row for the column titles.
  return std::max(1, static_cast<int>((area.Bottom() - top) / kRowHeight) - 1);
}

// Draws the course of the game as a curve, up being good for Black. Entry k - 1 of the values
// belongs to move k. `loss` is read at the same indices, so it must have at least as many entries
// as the curve.
void DrawGraph(const ReviewedGame& game, const Box& box, PageCanvas& canvas) {
  // By win rates where the review has them (50% in the middle), else by the points lost.
  const bool byWinRate = !game.winRate.empty();
  std::vector<double> balance;
  if (byWinRate) {
    double last = 50;
    // A move without a win rate repeats the last known one, 50 before the first. Rates of 50, none
    // and 62 become 0, 0 and 12.
    for (const auto& w : game.winRate) balance.push_back((last = w.value_or(last)) - 50);
  } else {
    balance = Balance(game);
  }
  // Starting at 5 keeps small swings small: a game that never leaves ±5 points is drawn on the ±5
  // scale.
  double high = 5;
  for (const double v : balance) high = std::max(high, std::abs(v));
  // A round top: 5, 10, 20, 50, 100, …
  double top = byWinRate ? 50 : 5;
  // Climbs until the scale covers the largest swing: for 37 points it goes 5, 10, 20, 50 and stays
  // there. Win rates keep the fixed ±50. A swing beyond 5000 is held at the edge by the clamp in
  // Y.
  for (const double step : {10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0})
    if (!byWinRate && top < high) top = step;
  // At least 1, since X divides by it; a game without values still gets its axes and labels.
  const int n = std::max<int>(1, static_cast<int>(balance.size()));
  const double left = box.x + 12, right = box.Right() - 2;
  const double mid = box.y + box.height / 2, half = box.height / 2;
  auto X = [&](int move) { return left + (right - left) * move / n; };
  // Page y grows downwards, hence the minus. With a half height of 24 mm, a win rate of 62% is 12
  // of 50 and lies 5.76 mm above the middle.
  auto Y = [&](double v) { return mid - half * std::clamp(v / top, -1.0, 1.0); };

  canvas.Line(left, box.y, right, box.y, 0.15, kLightGrey);
  canvas.Line(left, box.Bottom(), right, box.Bottom(), 0.15, kLightGrey);
  canvas.Line(left, box.y, left, box.Bottom(), 0.2, kGrey);
  canvas.Line(left, mid, right, mid, 0.2, kGrey);
  canvas.Text(left - 1.5, box.y + 1.5, byWinRate ? "100%" : "+" + OneDecimal(top), FontRole::Text,
              kSmallSize * 0.85, TextAlign::Right, kGrey);
  canvas.Text(left - 1.5, mid, byWinRate ? "50%" : "0", FontRole::Text, kSmallSize * 0.85,
              TextAlign::Right, kGrey);
  canvas.Text(left - 1.5, box.Bottom() - 1.5, byWinRate ? "0%" : "-" + OneDecimal(top),
              FontRole::Text, kSmallSize * 0.85, TextAlign::Right, kGrey);
  canvas.Text(left + 1.5, box.y + 2.5, Tr("Review", "黑好"), FontRole::Text, kSmallSize,
              TextAlign::Left, kGrey);
  canvas.Text(left + 1.5, box.Bottom() - 2.5, Tr("Review", "白好"), FontRole::Text, kSmallSize,
              TextAlign::Left, kGrey);
  // Stops short of n, so no grid line falls on the right edge: 100 moves give a line at 50 alone.
  for (int m = 50; m < n; m += 50) {
    canvas.Line(X(m), box.y, X(m), box.Bottom(), 0.12, kLightGrey);
    canvas.Text(X(m), box.Bottom() + 2.2, std::to_string(m), FontRole::Text, kSmallSize * 0.85,
                TextAlign::Centre, kGrey);
  }
  // The curve sets out from the middle line at X(0), the position before move 1.
  double before = 0;
  for (int k = 1; k <= static_cast<int>(balance.size()); ++k) {
    const double v = balance[static_cast<std::size_t>(k - 1)];
    canvas.Line(X(k - 1), Y(before), X(k), Y(v), 0.35, kRgbBlack);
    before = v;
    // A red tick on the bottom edge marks a move without a loss value, where the curve may just be
    // carrying on an earlier value.
    if (!game.loss[static_cast<std::size_t>(k - 1)])
      canvas.Line(X(k), box.Bottom() - 1.8, X(k), box.Bottom(), 0.3, kRed);
  }
  for (const ReviewedMistake& m : game.mistakes) {
    // The move number indexes the curve below, so a mistake outside it gets no dot.
    if (m.move < 1 || m.move > static_cast<int>(balance.size())) continue;
    // The dot sits on the curve after the mistake was played. The black outline keeps White's dots
    // visible on white paper.
    canvas.Disc(X(m.move), Y(balance[static_cast<std::size_t>(m.move - 1)]), 0.9,
                m.colour == Colour::Black ? kRgbBlack : kRgbWhite, 0.18, kRgbBlack);
  }
}

// The summary line above the graph: how many mistakes each side made, and positions without
// a result.
std::string SummaryLine(const ReviewedGame& game) {
  int black = 0, white = 0;
  for (const ReviewedMistake& m : game.mistakes) ++(m.colour == Colour::Black ? black : white);
  // Counted in `loss` even when the graph is drawn from win rates, so it agrees with the red
  // ticks.
  const auto missing = std::count(game.loss.begin(), game.loss.end(), std::nullopt);
  const std::size_t moves = game.loss.size();
  std::string line =
      Arg(game.winRate.empty()
              ? TrN("Review", "复盘 %n 手：失着 黑 %1 个，白 %2 个", nullptr, moves)
              : TrN("Review", "复盘 %n 手：失着 黑 %1 个，白 %2 个（损失为胜率的百分点）", nullptr,
                    moves),
          {std::to_string(black), std::to_string(white)});
  // Added only when something is missing; a complete review ends after the mistake counts.
  if (missing > 0) line += TrN("Review", "；%n 个局面没有结果", nullptr, missing);
  return line;
}

// Draws mistakes `from` up to but not including `to`, below a row of titles. It doesn't check for
// room: the caller's range must already fit, as BookletPages sees to with RowsFrom.
void DrawTable(const ReviewedGame& game, int from, int to, double top, const Box& area,
               PageCanvas& canvas) {
  const double columns[] = {area.x,      area.x + 18, area.x + 32,
                            area.x + 52, area.x + 72, area.x + 94};
  const char* titles[] = {TrNoop("Review", "手数"), TrNoop("Review", "颜色"),
                          TrNoop("Review", "实战"), TrNoop("Review", "更好"),
                          TrNoop("Review", "损失"), TrNoop("Review", "更好的下法")};
  // Text is centred on y, so y runs along the middles of the rows, starting with the title row.
  double y = top + kRowHeight / 2;
  for (int c = 0; c < 6; ++c)
    canvas.Text(columns[c], y, Tr("Review", titles[c]), FontRole::Heading, kRowSize,
                TextAlign::Left, kRgbBlack);
  canvas.Line(area.x, top + kRowHeight, area.Right(), top + kRowHeight, 0.25, kRgbBlack);
  for (int i = from; i < to; ++i) {
    const ReviewedMistake& m = game.mistakes[static_cast<std::size_t>(i)];
    y += kRowHeight;
    std::string line;
    for (const BoardPoint& p : m.line)
      line += (line.empty() ? "" : " ") + PointText(p, game.line.size);
    const std::string cells[] = {std::to_string(m.move),
                                 SideText(m.colour),
                                 PointText(m.played, game.line.size),
                                 PointText(m.better, game.line.size),
                                 OneDecimal(m.loss),
                                 line};
    for (int c = 0; c < 6; ++c)
      canvas.Text(columns[c], y, cells[c], FontRole::Text, kRowSize, TextAlign::Left, kRgbBlack);
  }
  // The loop has not run here, so y is still on the titles and the message takes the first row
  // below them.
  if (game.mistakes.empty())
    canvas.Text(area.x, y + kRowHeight, Tr("Review", "没有失着"), FontRole::Text, kRowSize,
                TextAlign::Left, kRgbBlack);
}

// Here `from` and `to` index the chosen mistakes, not the game's full list. `figures` must be the
// count the pages were planned with, or the ranges would point into another selection.
void DrawDiagrams(const ReviewedGame& game, int figures, int from, int to, double top,
                  const Box& area, PageCanvas& canvas) {
  const std::vector<int> chosen = DiagramMistakes(game, figures);
  const double columnWidth = area.width / kDiagramColumns;
  const double rowHeight = (area.Bottom() - top) / kDiagramRows;
  // The board is square, so the tighter direction decides. A cell 90 mm wide and 80 mm high allows
  // 84 and 69, giving a board of 69 mm.
  const double board = std::min(columnWidth - 6, rowHeight - kDiagramCaption - 3);
  for (int i = from; i < to; ++i) {
    // Counted from the page's first diagram, so each page fills from its top left, row by row:
    // slot 3 is the right-hand cell of the second row.
    const int slot = i - from;
    const ReviewedMistake& m =
        game.mistakes[static_cast<std::size_t>(chosen[static_cast<std::size_t>(i)])];
    const double x = area.x + columnWidth * (slot % kDiagramColumns);
    const double y = top + rowHeight * (slot / kDiagramColumns);
    const Figure figure = MistakeFigure(game, m);
    const bool lettered = std::any_of(figure.stones.begin(), figure.stones.end(),
                                      [](const FigureStone& s) { return s.letter == 'A'; });
    const std::string played =
        lettered ? Arg(Tr("Review", "A（%1）"), {PointText(m.played, game.line.size)})
                 : PointText(m.played, game.line.size);
    canvas.Text(x + columnWidth / 2, y + kDiagramCaption / 2,
                Arg(Tr("Review", "第 %1 手 %2 %3，更好 1（%4），损失 %5"),
                    {std::to_string(m.move), SideText(m.colour), played,
                     PointText(m.better, game.line.size), OneDecimal(m.loss)}),
                FontRole::Text, kRowSize, TextAlign::Centre, kRgbBlack);
    DrawBoard(figure, {x + (columnWidth - board) / 2, y + kDiagramCaption, board, board}, canvas);
  }
}

}  // namespace

// Picks the `count` costliest mistakes and returns their indices in list order. Losses 3, 8, 5, 8
// with a count of 2 give 1 and 3. The stable sort lets the earlier of two equal losses win the
// last place.
std::vector<int> DiagramMistakes(const ReviewedGame& game, int count) {
  std::vector<int> order(game.mistakes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return game.mistakes[static_cast<std::size_t>(a)].loss >
           game.mistakes[static_cast<std::size_t>(b)].loss;
  });
  // A negative count is raised to 0 before the cast, which would turn it into a huge unsigned
  // number; a count above the list's length keeps them all.
  order.resize(std::min<std::size_t>(order.size(), static_cast<std::size_t>(std::max(0, count))));
  std::sort(order.begin(), order.end());
  return order;
}

// Shows the position before the mistake with the better line numbered from 1. That position's
// stones become the start of a new line, because carrying on the game's own line would number the
// moves from the mistake's number.
Figure MistakeFigure(const ReviewedGame& game, const ReviewedMistake& mistake) {
  const Figure before = PositionFigure(game.line, mistake.move - 1);
  GameLine line;
  line.start.FillPoints(kEmpty);
  for (const FigureStone& s : before.stones)
    line.start(s.at.col, s.at.row) = s.colour == Colour::Black ? kBlack : kWhite;
  // The better line replaces the mistake, so the side that erred plays its move 1.
  line.blackFirst = mistake.colour == Colour::Black;
  line.moves = mistake.line;
  // 0 asks for a single figure, and one comes back even for an empty line, so front() has
  // something to return.
  Figure figure = SplitFigures(line, 0).front();
  for (FigureStone& s : figure.stones) s.last = false;
  const BoardPoint p = mistake.played;
  // The played move gets a stone of its own unless it was a pass or the figure already shows a
  // stone on that point, since a point can show just one.
  const bool free = p.col != 0 && std::none_of(figure.stones.begin(), figure.stones.end(),
                                               [&](const FigureStone& s) { return s.at == p; });
  if (free) {
    FigureStone a{p, mistake.colour, 0, 'A', false};
    // Kept in board order, row by row, as the figure's stones are.
    const auto at =
        std::find_if(figure.stones.begin(), figure.stones.end(), [&](const FigureStone& s) {
          // The first stone that comes after p: for p at column 4, row 3 that is one at (5, 3) or
          // (1, 4), say. If there is none, the new stone goes to the end.
          return s.at.row > p.row || (s.at.row == p.row && s.at.col > p.col);
        });
    figure.stones.insert(at, a);
  }
  figure.index = 1;
  return figure;
}

// Running sum of the points lost, seen from Black: Black's losses lower it, White's raise it. With
// Black first, losses of 2, 5, none and 1 give -2, 3, 3 and 4.
std::vector<double> Balance(const ReviewedGame& game) {
  std::vector<double> out;
  double v = 0;
  bool black = game.line.blackFirst;
  for (const std::optional<double>& loss : game.loss) {
    if (loss) v += black ? -*loss : *loss;
    out.push_back(v);
    // The turn passes even when the loss is missing; otherwise every later loss would be charged
    // to the wrong side.
    black = !black;
  }
  return out;
}

// Each game gets its first page even without mistakes. The table's ranges join without gaps: if
// the first page holds 16 rows and a later one 38, 40 mistakes become 0–16 and 16–40. Fourteen
// diagrams become 0–6, 6–12 and 12–14.
std::vector<BookletPage> BookletPages(const Booklet& booklet, const Paper& paper) {
  const Box area = Printable(paper);
  std::vector<BookletPage> pages;
  // Must equal the `top` DrawBookletPage uses for later pages, as the rows per page are counted
  // from it.
  const double laterTop = area.y + kLineHeight + 3;
  for (int g = 0; g < static_cast<int>(booklet.games.size()); ++g) {
    const ReviewedGame& game = booklet.games[static_cast<std::size_t>(g)];
    const int mistakes = static_cast<int>(game.mistakes.size());
    int row = std::min(mistakes, RowsFrom(FirstTableTop(game, area), area));
    pages.push_back({BookletPage::Kind::First, g, 0, row});
    while (row < mistakes) {
      const int end = std::min(mistakes, row + RowsFrom(laterTop, area));
      pages.push_back({BookletPage::Kind::Table, g, row, end});
      row = end;
    }
    const int diagrams = static_cast<int>(DiagramMistakes(game, booklet.figures).size());
    for (int d = 0; d < diagrams; d += kDiagramColumns * kDiagramRows)
      pages.push_back({BookletPage::Kind::Diagrams, g, d,
                       std::min(diagrams, d + kDiagramColumns * kDiagramRows)});
  }
  return pages;
}

void DrawBookletPage(const Booklet& booklet, const BookletPage& page, const Paper& paper,
                     PageCanvas& canvas) {
  const Box area = Printable(paper);
  // page.game is used unchecked, so the page must come from BookletPages for this same booklet.
  const ReviewedGame& game = booklet.games[static_cast<std::size_t>(page.game)];
  if (page.kind != BookletPage::Kind::First) {
    canvas.Text(area.x + area.width / 2, area.y + kLineHeight / 2, ShortTitle(game), FontRole::Text,
                kTextSize, TextAlign::Centre, kRgbBlack);
    const double top = area.y + kLineHeight + 3;
    if (page.kind == BookletPage::Kind::Table)
      DrawTable(game, page.from, page.to, top, area, canvas);
    else
      DrawDiagrams(game, booklet.figures, page.from, page.to, top, area, canvas);
    return;
  }
  const GameInfo info = HeaderInfo(game);
  const double header = GameHeaderHeight(info);
  DrawGameHeader(info, {area.x, area.y, area.width, header}, canvas);
  double y = area.y + header;
  canvas.Text(area.x, y + kLineHeight / 2, SummaryLine(game), FontRole::Text, kTextSize,
              TextAlign::Left, kRgbBlack);
  y += kLineHeight;
  DrawGraph(game, {area.x, y, area.width, kGraphHeight}, canvas);
  y += kGraphHeight + kGraphGap;
  canvas.Text(area.x, y + kLineHeight / 2, Tr("Review", "失着"), FontRole::Heading, kTextSize,
              TextAlign::Left, kRgbBlack);
  // Taken from FirstTableTop rather than from y, so the table starts exactly where its rows were
  // counted from.
  DrawTable(game, page.from, page.to, FirstTableTop(game, area), area, canvas);
}

}  // namespace weiqi
