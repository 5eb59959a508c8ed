#include "scoring/region_fills.h"

#include <array>
#include <cmath>
#include <mutex>

#include "game/neighbours.h"
#include "scoring/saturate.h"

namespace weiqi {
namespace {

constexpr int16 kQueueSlots = 80;

int16 Advance(int16 index) { return index >= kQueueSlots - 1 ? 0 : static_cast<int16>(index + 1); }

// QueuePush and QueuePop for the walks here: with internal linkage they can be inlined into
// the walks' inner loops, which the exported ones cannot in a position-independent build.
int16 Push(ScoringScratch& s, int16 col, int16 row) {
  s.QueueTail = Advance(s.QueueTail);
  if (s.QueueTail == s.QueueHead) return -1;
  s.PointQueue(s.QueueTail, 0) = col;
  s.PointQueue(s.QueueTail, 1) = row;
  return 1;
}

QueuedPoint Pop(ScoringScratch& s) {
  s.QueueHead = Advance(s.QueueHead);
  return {s.PointQueue(s.QueueHead, 0), s.PointQueue(s.QueueHead, 1)};
}

int16 ChainSign(int16 colour) { return colour == kBlack ? 1 : -1; }

enum class SpreadKind { Influence, InfluencePastDead, Territory };

// The one breadth-first shape behind the spreads: reached(p, v) on every point taken from the
// queue, v its step count plus 1. A push that finds the queue full leaves it reading as
// empty; the walk then carries on from whatever is pushed after it, which is how the fixed
// 80-slot queue has always behaved.
template <class Passable, class Reached>
void SpreadWalk(ScoringScratch& s, int size, int16 col, int16 row, Passable passable,
                Reached reached) {
  s.Visited.FillPoints(0);
  s.QueueHead = s.QueueTail = 0;
  Push(s, col, row);
  s.Visited(col, row) = 1;
  while (s.QueueHead != s.QueueTail) {
    const QueuedPoint p = Pop(s);
    const int16 v = s.Visited(p.col, p.row);
    reached(p, v);
    ForEachNeighbour(size, p.col, p.row, [&](int16 c, int16 r) {
      if (s.Visited(c, r) != 0) return true;
      if (passable(c, r)) {
        s.Visited(c, r) = static_cast<int16>(v + 1);
        Push(s, c, r);
      }
      return true;
    });
  }
}

void Spread(const GameState& g, ScoringScratch& s, SpreadKind kind, int16 sign, int16 col,
            int16 row) {
  SpreadWalk(
      s, g.Size, col, row,
      [&](int16 c, int16 r) {
        return g.Board(c, r) == kEmpty || (kind != SpreadKind::Influence && g.DeadMark(c, r) == 1);
      },
      [&](QueuedPoint p, int16 v) {
        int16& influence = s.Influence(p.col, p.row);
        if (kind == SpreadKind::Territory) {
          influence = static_cast<int16>(sign * 1024);
        } else {
          influence = RoundToInt16(sign * 256.0 / v / v + influence);
        }
      });
}

// One level per point of the region, at most 361 deep. Every branch is walked even once the
// answer is known, so Visited ends up covering the whole region.
bool Enclose(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 other) {
  bool result = true;
  ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
    const int16 b = g.Board(c, r);
    if (s.Visited(c, r) == 0 && (b == kEmpty || (b == other && g.DeadMark(c, r) == 1))) {
      s.Visited(c, r) = 1;
      result = Enclose(g, s, c, r, other) && result;
    } else if (b == other && g.DeadMark(c, r) == 0) {
      result = false;
    }
    return true;
  });
  return result;
}

void Mark(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 colour, int16 number) {
  s.Visited(col, row) = 1;
  s.GroupNumber(col, row) = number;
  ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
    if (g.Board(c, r) == colour && s.Visited(c, r) == 0) Mark(g, s, c, r, colour, number);
    return true;
  });
}

}  // namespace

int16 QueuePush(ScoringScratch& s, int16 col, int16 row) { return Push(s, col, row); }

QueuedPoint QueuePop(ScoringScratch& s) { return Pop(s); }

int16 AddEdgeWeight(ScoringScratch& s, int size, BoardTable<float>& weights, int16 col, int16 row) {
  s.Visited.FillPoints(0);
  Push(s, col, row);
  s.Visited(col, row) = 1;
  while (s.QueueHead != s.QueueTail) {
    const QueuedPoint p = Pop(s);
    const int16 v = s.Visited(p.col, p.row);
    float& weight = weights(p.col, p.row);
    weight = static_cast<float>(1.0 / v / v + static_cast<double>(weight));
    const bool fits = ForEachNeighbour(size, p.col, p.row, [&](int16 c, int16 r) {
      if (s.Visited(c, r) != 0) return true;
      s.Visited(c, r) = static_cast<int16>(v + 1);
      return Push(s, c, r) != -1;
    });
    if (!fits) return -1;
  }
  return 1;
}

bool FillEdgeWeights(ScoringScratch& s, int size, BoardTable<float>& weights) {
  weights.FillPoints(0.0f);
  s.QueueHead = s.QueueTail = 0;
  const auto last = static_cast<int16>(size);
  for (int16 i = 1; i <= last; ++i) {
    if (AddEdgeWeight(s, size, weights, 1, i) == -1 ||
        AddEdgeWeight(s, size, weights, last, i) == -1)
      return false;
  }
  for (int16 i = 1; i <= last; ++i) {
    if (AddEdgeWeight(s, size, weights, i, 1) == -1 ||
        AddEdgeWeight(s, size, weights, i, last) == -1)
      return false;
  }
  return true;
}

namespace {

struct BuiltEdgeWeights {
  BoardTable<float> weights;
  bool filled = false;
};

// Each size's table is filled the first time that size is asked for, by one thread.
const BuiltEdgeWeights& EdgeWeightsOnce(int size) {
  struct Slot {
    std::once_flag once;
    BuiltEdgeWeights built;
  };
  static std::array<Slot, kMaxBoardSize + 1> slots;
  Slot& slot = slots[static_cast<std::size_t>(size)];
  std::call_once(slot.once, [&] {
    ScoringScratch s;
    slot.built.filled = FillEdgeWeights(s, size, slot.built.weights);
  });
  return slot.built;
}

}  // namespace

const BoardTable<float>& EdgeWeights(int size) { return EdgeWeightsOnce(size).weights; }

bool EdgeWeightsFilled(int size) { return EdgeWeightsOnce(size).filled; }

bool RegionEnclosedBy(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 colour) {
  const int16 other = colour == kBlack ? kWhite : kBlack;
  s.Visited.FillPoints(0);
  s.Visited(col, row) = 1;
  return Enclose(g, s, col, row, other);
}

void SpreadInfluence(const GameState& g, ScoringScratch& s, int16 sign, int16 col, int16 row) {
  Spread(g, s, SpreadKind::Influence, sign, col, row);
}

void SpreadInfluenceSteps(const GameState& g, ScoringScratch& s, int16 col, int16 row,
                          std::vector<SpreadStep>& steps) {
  steps.clear();
  SpreadWalk(
      s, g.Size, col, row, [&](int16 c, int16 r) { return g.Board(c, r) == kEmpty; },
      [&](QueuedPoint p, int16 v) {
        steps.push_back({p.col, p.row, v});
      });
}

void SpreadInfluencePastDead(const GameState& g, ScoringScratch& s, int16 sign, int16 col,
                             int16 row) {
  Spread(g, s, SpreadKind::InfluencePastDead, sign, col, row);
}

void FillTerritory(const GameState& g, ScoringScratch& s, int16 sign, int16 col, int16 row) {
  Spread(g, s, SpreadKind::Territory, sign, col, row);
}

void NumberGroup(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 number) {
  s.Visited.FillPoints(0);
  Mark(g, s, col, row, g.Board(col, row), number);
}

void RadiateGroup(const GameState& g, ScoringScratch& s, int16 col, int16 row) {
  const int16 sign = ChainSign(g.Board(col, row));
  ForEachChainLiberty(g, s, col, row, [&](int16 c, int16 r) { SpreadInfluence(g, s, sign, c, r); });
}

void RadiateGroupWithTerritory(const GameState& g, ScoringScratch& s, int16 col, int16 row) {
  const int16 colour = g.Board(col, row);
  const int16 sign = ChainSign(colour);
  ForEachChainLiberty(g, s, col, row, [&](int16 c, int16 r) {
    if (RegionEnclosedBy(g, s, c, r, colour))
      FillTerritory(g, s, sign, c, r);
    else
      SpreadInfluencePastDead(g, s, sign, c, r);
  });
}

}  // namespace weiqi
