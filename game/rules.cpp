#include "game/rules.h"

#include <array>
#include <cstdint>

#include "game/neighbours.h"

namespace weiqi {
namespace {

// True when all four neighbours, ring positions included, hold `colour` or the edge.
bool SurroundedBy(const GameState& g, int16 colour, int16 col, int16 row) {
  return ForEachNeighbourWithRing(col, row, [&](int16 c, int16 r) {
    const int16 v = g.Board(c, r);
    return v == colour || v == kEdge;
  });
}

int16 Opponent(int16 colour) { return colour == kBlack ? kWhite : kBlack; }

}  // namespace

namespace {

// The liberty walk in the order of the recursive one (pre-order, neighbours left, right, up,
// down), with the marks kept by `marks`: Seen(i, kind) and Mark(i, kind), kind 1 for a stone
// of the chain and 2 for a counted liberty. Stops once `enough` liberties are counted.
template <class Marks>
int16 WalkLiberties(const GameState& g, int start, Marks& marks, int16 enough) {
  const int16* board = g.Board.data();
  const int16 colour = board[start];
  struct Frame {
    int16 at;
    int next;  // index of the next neighbour to look at
  };
  std::array<Frame, PointCount(kMaxBoardSize)> stack;
  const NeighbourTable& neighbours = NeighbourTableOf(g.Size);
  int top = 0;
  int16 count = 0;
  marks.Mark(start, 1);
  stack[static_cast<std::size_t>(top++)] = {static_cast<int16>(start), 0};
  while (top > 0) {
    Frame& f = stack[static_cast<std::size_t>(top - 1)];
    const NeighbourIndices& n = neighbours[static_cast<std::size_t>(f.at)];
    if (f.next >= n.count) {
      --top;
      continue;
    }
    const int q = n.at[static_cast<std::size_t>(f.next++)];
    const int16 v = board[q];
    if (v == kEmpty) {
      if (!marks.Seen(q, 2)) {
        marks.Mark(q, 2);
        if (++count >= enough) return count;
      }
    } else if (v == colour && !marks.Seen(q, 1)) {
      marks.Mark(q, 1);
      stack[static_cast<std::size_t>(top++)] = {static_cast<int16>(q), 0};
    }
  }
  return count;
}

// CountLiberties's marks, for its caller to read: 1 on the chain, 2 on its counted liberties.
struct TableMarks {
  int16* visited;
  bool Seen(int i, int16 kind) const { return visited[i] == kind; }
  void Mark(int i, int16 kind) { visited[i] = kind; }
};

// The marks of the moves' own walks: a point was seen in this walk when its stamp is the
// walk's number, so nothing needs clearing between walks. A point is either empty or a stone
// for the whole walk, so one stamp serves both kinds. One table per thread: the engine
// library plays on its own.
struct StampMarks {
  std::array<std::uint32_t, kTableCells> stamp{};
  std::uint32_t walk = 0;

  void Begin() {
    if (++walk == 0) {
      stamp.fill(0);
      walk = 1;
    }
  }
  bool Seen(int i, int16) const { return stamp[static_cast<std::size_t>(i)] == walk; }
  void Mark(int i, int16) { stamp[static_cast<std::size_t>(i)] = walk; }
};
thread_local StampMarks stampMarks;

}  // namespace

int16 CountLiberties(const GameState& g, BoardTable<int16>& marks, int16 col, int16 row) {
  if (!OnBoard(g.Size, col, row) || g.Board(col, row) == kEmpty) return -1;
  marks.FillPoints(0);
  return LibertyWalk(g, marks, col, row);
}

int16 LibertyWalk(const GameState& g, BoardTable<int16>& marks, int16 col, int16 row) {
  TableMarks walk{marks.data()};
  return WalkLiberties(g, col + kTableSide * row, walk, static_cast<int16>(PointCount(g.Size)));
}

int16 ChainLiberties(const GameState& g, int16 col, int16 row, int16 enough) {
  if (!OnBoard(g.Size, col, row) || g.Board(col, row) == kEmpty) return -1;
  StampMarks& marks = stampMarks;
  marks.Begin();
  return WalkLiberties(g, col + kTableSide * row, marks, enough);
}

int16 CaptureNeighbours(GameState& g, bool blackMoved, int16 col, int16 row,
                        std::vector<TakenStone>* taken) {
  const int16 mover = blackMoved ? kBlack : kWhite;
  const int16 opponent = Opponent(mover);
  if (SurroundedBy(g, opponent, col, row)) g.KoCaptured = true;

  // Only an opposing chain's count matters, and only whether it is 0: the others are not
  // walked, and a walk ends at the first liberty. A chain is looked at after the removals of
  // the earlier directions, so one touching the stone twice goes only once.
  int16 total = 0;
  ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
    if (g.Board(c, r) == opponent && !HasEmptyNeighbour(g, c + kTableSide * r) &&
        ChainLiberties(g, c, r, 1) == 0)
      total = static_cast<int16>(total + RemoveCapturedGroup(g, c, r, taken));
  });
  return total;
}

int16 RemoveCapturedGroup(GameState& g, int16 col, int16 row, std::vector<TakenStone>* taken) {
  const int16 colour = g.Board(col, row);
  if (colour != kBlack && colour != kWhite) return 0;
  if (g.KoCaptured && SurroundedBy(g, Opponent(colour), col, row)) g.KoBan(col, row) = 1;
  return RemoveGroup(g, col, row, taken);
}

// Lifts stones in the order of the recursive removal (pre-order, neighbours left, right, up,
// down), so they are listed in the same order.
int16 RemoveGroup(GameState& g, int16 col, int16 row, std::vector<TakenStone>* taken) {
  const int16 colour = g.Board(col, row);
  const auto note = [&g, taken](int at) {
    if (taken)
      taken->push_back({static_cast<int16>(at), g.PlacedBy.cells[static_cast<std::size_t>(at)]});
  };
  struct Frame {
    int16 at;
    int next;  // index of the next neighbour to look at
  };
  std::array<Frame, PointCount(kMaxBoardSize)> stack;
  const NeighbourTable& neighbours = NeighbourTableOf(g.Size);
  int top = 0;
  note(col + kTableSide * row);
  LiftStone(g, col, row);
  int16 count = 1;
  stack[static_cast<std::size_t>(top++)] = {static_cast<int16>(col + kTableSide * row), 0};
  while (top > 0) {
    Frame& f = stack[static_cast<std::size_t>(top - 1)];
    const NeighbourIndices& n = neighbours[static_cast<std::size_t>(f.at)];
    if (f.next >= n.count) {
      --top;
      continue;
    }
    const int16 q = n.at[static_cast<std::size_t>(f.next++)];
    const auto c = static_cast<int16>(q % kTableSide), r = static_cast<int16>(q / kTableSide);
    if (g.Board(c, r) == colour) {
      note(q);
      LiftStone(g, c, r);
      ++count;
      stack[static_cast<std::size_t>(top++)] = {q, 0};
    }
  }
  return count;
}

void LiftStone(GameState& g, int16 col, int16 row) {
  if (g.Board(col, row) == kEmpty) return;
  g.Board(col, row) = kEmpty;
  g.DeadMark(col, row) = 0;
  g.PlacedBy(col, row) = 0;
  g.Changed.Add(col + kTableSide * row);
}

}  // namespace weiqi
