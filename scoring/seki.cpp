#include "scoring/seki.h"

#include <vector>

#include "game/neighbours.h"

namespace weiqi {
namespace {

struct Spot {
  int16 col, row;
};

int16 Other(int16 colour) { return colour == kBlack ? kWhite : kBlack; }

// The walks here see a copy of Board, which holds kEdge off the game's board: a neighbour
// there is neither a stone nor a liberty, so they may step as on the largest board.
constexpr int kWalkSize = kMaxBoardSize;

// The board with the dead-marked stones taken off.
BoardTable<int16> LiveBoard(const GameState& g) {
  BoardTable<int16> b = g.Board;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row)
      if (b(col, row) != kEmpty && g.DeadMark(col, row) != 0) b(col, row) = kEmpty;
  return b;
}

struct Walk {
  std::vector<Spot> points;
  bool touchesBlack = false, touchesWhite = false;
};

// The connected points of b's value at (col, row), with the colours of stones next to them;
// `seen` marks them.
Walk Flood(const BoardTable<int16>& b, BoardTable<int16>& seen, int16 col, int16 row) {
  Walk w;
  const int16 kind = b(col, row);
  seen(col, row) = 1;
  w.points.push_back({col, row});
  for (std::size_t i = 0; i < w.points.size(); ++i) {
    const Spot p = w.points[i];
    ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
      const int16 v = b(c, r);
      if (v == kind) {
        if (seen(c, r) == 0) {
          seen(c, r) = 1;
          w.points.push_back({c, r});
        }
      } else if (v == kBlack) {
        w.touchesBlack = true;
      } else if (v == kWhite) {
        w.touchesWhite = true;
      }
    });
  }
  return w;
}

// The liberties of the chain through (col, row), points in `blocked` not counted.
int Liberties(const BoardTable<int16>& b, const BoardTable<int16>& blocked, int16 col, int16 row) {
  BoardTable<int16> seen;
  BoardTable<int16> counted;
  const Walk chain = Flood(b, seen, col, row);
  int n = 0;
  for (const Spot p : chain.points)
    ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
      if (b(c, r) == kEmpty && blocked(c, r) == 0 && counted(c, r) == 0) {
        counted(c, r) = 1;
        ++n;
      }
    });
  return n;
}

// Whether `colour` filling the empty point p is left with at most one liberty there, after
// taking the chains its stone captures.
bool FillIsBad(BoardTable<int16> b, const BoardTable<int16>& blocked, Spot p, int16 colour) {
  b(p.col, p.row) = colour;
  const int16 other = Other(colour);
  ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
    if (b(c, r) != other || Liberties(b, blocked, c, r) > 0) return;
    BoardTable<int16> seen;
    for (const Spot q : Flood(b, seen, c, r).points) b(q.col, q.row) = kEmpty;
  });
  return Liberties(b, blocked, p.col, p.row) <= 1;
}

bool NextTo(const BoardTable<int16>& b, Spot p, int16 colour) {
  bool found = false;
  ForEachNeighbour(kWalkSize, p.col, p.row,
                   [&](int16 c, int16 r) { found = found || b(c, r) == colour; });
  return found;
}

}  // namespace

SekiAndDame FindSekiAndDame(const GameState& g,
                            const std::vector<std::pair<int16, int16>>& engineSeki) {
  SekiAndDame out;
  const BoardTable<int16> b = LiveBoard(g);

  // The empty points between live stones of both colours; those both sides could fill are
  // dame, and are filled (no side's liberty) before the rest are judged.
  std::vector<Spot> shared;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) {
      const Spot p{col, row};
      if (g.Board(col, row) == kEmpty && NextTo(b, p, kBlack) && NextTo(b, p, kWhite))
        shared.push_back(p);
    }
  BoardTable<int16> none, dame;
  for (const Spot p : shared)
    if (!FillIsBad(b, none, p, kBlack) && !FillIsBad(b, none, p, kWhite)) dame(p.col, p.row) = 1;
  BoardTable<int16> seki;  // shared points of a seki
  for (const Spot p : shared) {
    if (dame(p.col, p.row) != 0) continue;
    if (FillIsBad(b, dame, p, kBlack) && FillIsBad(b, dame, p, kWhite))
      seki(p.col, p.row) = 1;
    else
      dame(p.col, p.row) = 1;  // one side can fill: still nobody's
  }

  // The chains in seki: those next to its shared points.
  BoardTable<int16> inSeki, seen;
  auto markChain = [&](int16 col, int16 row) {
    if (inSeki(col, row) != 0) return;
    BoardTable<int16> s;
    for (const Spot q : Flood(b, s, col, row).points) inSeki(q.col, q.row) = 1;
  };
  for (const Spot p : shared)
    if (seki(p.col, p.row) != 0)
      ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
        if (b(c, r) != kEmpty) markChain(c, r);
      });
  // What the engine holds in seki beyond that: its chains and the points they share.
  BoardTable<int16> byEngine;
  for (const auto& [col, row] : engineSeki) {
    if (!OnBoard(col, row) || b(col, row) == kEmpty || inSeki(col, row) != 0) continue;
    BoardTable<int16> s;
    for (const Spot q : Flood(b, s, col, row).points) byEngine(q.col, q.row) = 1;
    markChain(col, row);
  }
  for (const Spot p : shared)
    ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
      if (b(c, r) == kEmpty || byEngine(c, r) == 0) return;
      seki(p.col, p.row) = 1;
      dame(p.col, p.row) = 0;
    });

  // The regions left by the live stones: one a seki shares, or the eye of a chain in seki.
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) {
      if (b(col, row) != kEmpty || seen(col, row) != 0) continue;
      const Walk region = Flood(b, seen, col, row);
      bool bySeki = false, hasSekiPoint = false;
      for (const Spot p : region.points) {
        hasSekiPoint = hasSekiPoint || seki(p.col, p.row) != 0;
        ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
          bySeki = bySeki || (b(c, r) != kEmpty && inSeki(c, r) != 0);
        });
      }
      const bool one = region.touchesBlack != region.touchesWhite;
      const int16 colour = region.touchesBlack ? kBlack : kWhite;
      if (one)
        for (const Spot p : region.points) out.enclosedBy(p.col, p.row) = colour;
      if (one && bySeki) {
        for (const Spot p : region.points) {
          out.points(p.col, p.row) = CountPoint::SekiEye;
          // Every chain around a seki's eye lives by the seki too (a ko stone in it).
          ForEachNeighbour(kWalkSize, p.col, p.row, [&](int16 c, int16 r) {
            if (b(c, r) == colour) markChain(c, r);
          });
        }
      } else if (!one && hasSekiPoint) {
        for (const Spot p : region.points)
          if (g.Board(p.col, p.row) == kEmpty && dame(p.col, p.row) == 0)
            out.points(p.col, p.row) = CountPoint::SekiShared;
      }
    }
  for (const Spot p : shared)
    if (dame(p.col, p.row) != 0) {
      out.points(p.col, p.row) = CountPoint::Dame;
      ++out.damePoints;
    }
  BoardTable<int16> counted;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) {
      if (b(col, row) == kEmpty || inSeki(col, row) == 0) continue;
      out.points(col, row) = CountPoint::SekiStone;
      if (counted(col, row) == 0) {
        ++out.sekiChains;
        Flood(b, counted, col, row);
      }
    }
  return out;
}

}  // namespace weiqi
