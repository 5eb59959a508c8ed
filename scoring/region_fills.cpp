#include "scoring/region_fills.h"

#include <cmath>

#include "game/neighbours.h"
#include "scoring/saturate.h"

namespace weiqi {
namespace {

constexpr int16 kQueueSlots = 80;

int16 Advance(int16 index) { return index >= kQueueSlots - 1 ? 0 : static_cast<int16>(index + 1); }

// QueuePush and QueuePop for the walks here: with internal linkage they can be inlined into
// the walks' inner loops, which the exported ones cannot in a position-independent build.
int16 Push(GameState& g, int16 col, int16 row) {
  g.QueueTail = Advance(g.QueueTail);
  if (g.QueueTail == g.QueueHead) return -1;
  g.PointQueue(g.QueueTail, 0) = col;
  g.PointQueue(g.QueueTail, 1) = row;
  return 1;
}

QueuedPoint Pop(GameState& g) {
  g.QueueHead = Advance(g.QueueHead);
  return {g.PointQueue(g.QueueHead, 0), g.PointQueue(g.QueueHead, 1)};
}

int16 ChainSign(int16 colour) { return colour == kBlack ? 1 : -1; }

enum class SpreadKind { Influence, InfluencePastDead, Territory };

// The one breadth-first shape behind the spreads: reached(p, v) on every point taken from the
// queue, v its step count plus 1. A push that finds the queue full leaves it reading as
// empty; the walk then carries on from whatever is pushed after it, which is how the fixed
// 80-slot queue has always behaved.
template <class Passable, class Reached>
void SpreadWalk(GameState& g, int16 col, int16 row, Passable passable, Reached reached) {
  g.Visited.FillPoints(0);
  g.QueueHead = g.QueueTail = 0;
  Push(g, col, row);
  g.Visited(col, row) = 1;
  while (g.QueueHead != g.QueueTail) {
    const QueuedPoint p = Pop(g);
    const int16 v = g.Visited(p.col, p.row);
    reached(p, v);
    ForEachNeighbour(p.col, p.row, [&](int16 c, int16 r) {
      if (g.Visited(c, r) != 0) return true;
      if (passable(c, r)) {
        g.Visited(c, r) = static_cast<int16>(v + 1);
        Push(g, c, r);
      }
      return true;
    });
  }
}

void Spread(GameState& g, SpreadKind kind, int16 sign, int16 col, int16 row) {
  SpreadWalk(
      g, col, row,
      [&](int16 c, int16 r) {
        return g.Board(c, r) == kEmpty || (kind != SpreadKind::Influence && g.DeadMark(c, r) == 1);
      },
      [&](QueuedPoint p, int16 v) {
        int16& influence = g.Influence(p.col, p.row);
        if (kind == SpreadKind::Territory) {
          influence = static_cast<int16>(sign * 1024);
        } else {
          influence = RoundToInt16(sign * 256.0 / v / v + influence);
        }
      });
}

// One level per point of the region, at most 361 deep. Every branch is walked even once the
// answer is known, so Visited ends up covering the whole region.
bool Enclose(GameState& g, int16 col, int16 row, int16 other) {
  bool result = true;
  ForEachNeighbour(col, row, [&](int16 c, int16 r) {
    const int16 b = g.Board(c, r);
    if (g.Visited(c, r) == 0 && (b == kEmpty || (b == other && g.DeadMark(c, r) == 1))) {
      g.Visited(c, r) = 1;
      result = Enclose(g, c, r, other) && result;
    } else if (b == other && g.DeadMark(c, r) == 0) {
      result = false;
    }
    return true;
  });
  return result;
}

void Mark(GameState& g, int16 col, int16 row, int16 colour, int16 number) {
  g.Visited(col, row) = 1;
  g.GroupNumber(col, row) = number;
  ForEachNeighbour(col, row, [&](int16 c, int16 r) {
    if (g.Board(c, r) == colour && g.Visited(c, r) == 0) Mark(g, c, r, colour, number);
    return true;
  });
}

}  // namespace

int16 QueuePush(GameState& g, int16 col, int16 row) { return Push(g, col, row); }

QueuedPoint QueuePop(GameState& g) { return Pop(g); }

int16 AddEdgeWeight(GameState& g, int16 col, int16 row) {
  g.Visited.FillPoints(0);
  Push(g, col, row);
  g.Visited(col, row) = 1;
  while (g.QueueHead != g.QueueTail) {
    const QueuedPoint p = Pop(g);
    const int16 v = g.Visited(p.col, p.row);
    float& weight = g.EdgeWeight(p.col, p.row);
    weight = static_cast<float>(1.0 / v / v + static_cast<double>(weight));
    const bool fits = ForEachNeighbour(p.col, p.row, [&](int16 c, int16 r) {
      if (g.Visited(c, r) != 0) return true;
      g.Visited(c, r) = static_cast<int16>(v + 1);
      return Push(g, c, r) != -1;
    });
    if (!fits) return -1;
  }
  return 1;
}

bool FillEdgeWeights(GameState& g) {
  g.EdgeWeight.FillPoints(0.0f);
  g.QueueHead = g.QueueTail = 0;
  for (int16 i = 1; i <= kBoardSize; ++i) {
    if (AddEdgeWeight(g, 1, i) == -1 || AddEdgeWeight(g, kBoardSize, i) == -1) return false;
  }
  for (int16 i = 1; i <= kBoardSize; ++i) {
    if (AddEdgeWeight(g, i, 1) == -1 || AddEdgeWeight(g, i, kBoardSize) == -1) return false;
  }
  return true;
}

Flag RegionEnclosedBy(GameState& g, int16 col, int16 row, int16 colour) {
  const int16 other = colour == kBlack ? kWhite : kBlack;
  g.Visited.FillPoints(0);
  g.Visited(col, row) = 1;
  return ToFlag(Enclose(g, col, row, other));
}

void SpreadInfluence(GameState& g, int16 sign, int16 col, int16 row) {
  Spread(g, SpreadKind::Influence, sign, col, row);
}

void SpreadInfluenceSteps(GameState& g, int16 col, int16 row, std::vector<SpreadStep>& steps) {
  steps.clear();
  SpreadWalk(
      g, col, row, [&](int16 c, int16 r) { return g.Board(c, r) == kEmpty; },
      [&](QueuedPoint p, int16 v) {
        steps.push_back({p.col, p.row, v});
      });
}

void SpreadInfluencePastDead(GameState& g, int16 sign, int16 col, int16 row) {
  Spread(g, SpreadKind::InfluencePastDead, sign, col, row);
}

void FillTerritory(GameState& g, int16 sign, int16 col, int16 row) {
  Spread(g, SpreadKind::Territory, sign, col, row);
}

void NumberGroup(GameState& g, int16 col, int16 row, int16 number) {
  g.Visited.FillPoints(0);
  Mark(g, col, row, g.Board(col, row), number);
}

void RadiateGroup(GameState& g, int16 col, int16 row) {
  const int16 sign = ChainSign(g.Board(col, row));
  ForEachChainLiberty(g, col, row, [&](int16 c, int16 r) { SpreadInfluence(g, sign, c, r); });
}

void RadiateGroupWithTerritory(GameState& g, int16 col, int16 row) {
  const int16 colour = g.Board(col, row);
  const int16 sign = ChainSign(colour);
  ForEachChainLiberty(g, col, row, [&](int16 c, int16 r) {
    if (RegionEnclosedBy(g, c, r, colour))
      FillTerritory(g, sign, c, r);
    else
      SpreadInfluencePastDead(g, sign, c, r);
  });
}

}  // namespace weiqi
