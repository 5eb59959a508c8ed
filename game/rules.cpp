#include "game/rules.h"

#include <array>

namespace weiqi {
namespace {

struct Point {
  int16 col, row;
};

// The on-board neighbours of (col, row) in the fixed order left, right, up, down.
struct Neighbours {
  std::array<Point, 4> points;
  int count = 0;
};

Neighbours OnBoardNeighbours(int16 col, int16 row) {
  Neighbours n;
  if (col > 1) n.points[n.count++] = {static_cast<int16>(col - 1), row};
  if (col < kBoardSize) n.points[n.count++] = {static_cast<int16>(col + 1), row};
  if (row > 1) n.points[n.count++] = {col, static_cast<int16>(row - 1)};
  if (row < kBoardSize) n.points[n.count++] = {col, static_cast<int16>(row + 1)};
  return n;
}

// True when all four neighbours, ring positions included, hold `colour` or the edge.
bool SurroundedBy(const GameState& g, int16 colour, int16 col, int16 row) {
  const std::array<Point, 4> around = {{{static_cast<int16>(col - 1), row},
                                        {static_cast<int16>(col + 1), row},
                                        {col, static_cast<int16>(row - 1)},
                                        {col, static_cast<int16>(row + 1)}}};
  for (const Point& p : around) {
    const int16 v = g.Board(p.col, p.row);
    if (v != colour && v != kEdge) return false;
  }
  return true;
}

int16 Opponent(int16 colour) { return colour == kBlack ? kWhite : kBlack; }

}  // namespace

int16 CountLiberties(GameState& g, int16 col, int16 row) {
  if (!OnBoard(col, row) || g.Board(col, row) == kEmpty) return -1;
  g.Visited.FillPoints(0);
  return LibertyWalk(g, col, row);
}

// Depth-first with an explicit stack that visits the neighbours in the same order as the
// recursive walk would; the count does not depend on the order, Visited marks do not either.
int16 LibertyWalk(GameState& g, int16 col, int16 row) {
  const int16 colour = g.Board(col, row);
  std::array<Point, kBoardSize * kBoardSize> stack;
  int top = 0;
  int16 count = 0;
  g.Visited(col, row) = 1;
  stack[top++] = {col, row};
  while (top > 0) {
    const Point p = stack[--top];
    const Neighbours n = OnBoardNeighbours(p.col, p.row);
    for (int i = 0; i < n.count; ++i) {
      const Point q = n.points[i];
      const int16 v = g.Board(q.col, q.row);
      int16& mark = g.Visited(q.col, q.row);
      if (v == kEmpty && mark != 2) {
        ++count;
        mark = 2;
      } else if (v == colour && mark != 1) {
        mark = 1;
        stack[top++] = q;
      }
    }
  }
  return count;
}

int16 CaptureNeighbours(GameState& g, CellPainter& cells, Flag blackMoved, int16 col, int16 row) {
  const int16 mover = blackMoved ? kBlack : kWhite;
  const int16 opponent = Opponent(mover);
  if (SurroundedBy(g, opponent, col, row)) g.KoCaptured = kTrue;

  // Liberties are counted for every direction, also off the board (giving -1), after the
  // removals of the earlier directions: a chain touching the stone twice goes only once.
  const std::array<Point, 4> around = {{{static_cast<int16>(col - 1), row},
                                        {static_cast<int16>(col + 1), row},
                                        {col, static_cast<int16>(row - 1)},
                                        {col, static_cast<int16>(row + 1)}}};
  const std::array<bool, 4> onBoard = {col > 1, col < kBoardSize, row > 1, row < kBoardSize};
  int16 total = 0;
  for (int i = 0; i < 4; ++i) {
    const Point n = around[static_cast<std::size_t>(i)];
    const int16 libs = CountLiberties(g, n.col, n.row);
    if (onBoard[static_cast<std::size_t>(i)] && g.Board(n.col, n.row) == opponent && libs == 0)
      total = static_cast<int16>(total + RemoveCapturedGroup(g, cells, n.col, n.row));
  }
  return total;
}

int16 RemoveCapturedGroup(GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int16 colour = g.Board(col, row);
  if (colour != kBlack && colour != kWhite) return 0;
  if (g.KoCaptured && SurroundedBy(g, Opponent(colour), col, row)) g.KoBan(col, row) = 1;
  return RemoveGroup(g, cells, col, row);
}

// Lifts stones in the order of the recursive removal (pre-order, neighbours left, right, up,
// down), so the cells are repainted in the same order.
int16 RemoveGroup(GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int16 colour = g.Board(col, row);
  struct Frame {
    Point p;
    int next;  // index of the next neighbour to look at
  };
  std::array<Frame, kBoardSize * kBoardSize> stack;
  int top = 0;
  LiftStone(g, cells, col, row);
  int16 count = 1;
  stack[top++] = {{col, row}, 0};
  while (top > 0) {
    Frame& f = stack[top - 1];
    const Neighbours n = OnBoardNeighbours(f.p.col, f.p.row);
    if (f.next >= n.count) {
      --top;
      continue;
    }
    const Point q = n.points[f.next++];
    if (g.Board(q.col, q.row) == colour) {
      LiftStone(g, cells, q.col, q.row);
      ++count;
      stack[top++] = {q, 0};
    }
  }
  return count;
}

void LiftStone(GameState& g, CellPainter& cells, int16 col, int16 row) {
  if (g.Board(col, row) == kEmpty) return;
  g.Board(col, row) = kEmpty;
  g.DeadMark(col, row) = 0;
  cells.PaintEmptyCell(col, row);
}

}  // namespace weiqi
