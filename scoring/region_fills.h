// The board walks of the scoring: the point queue, the edge-weight table, the enclosure test,
// the influence spreads and the chain floods. Every walk takes the neighbours of a point as
// game/neighbours.h gives them: in the one neighbour order, only inside the game's board.
// Positive values are Black's, negative White's.
#pragma once

#include <vector>

#include "game/game_state.h"
#include "game/neighbours.h"
#include "scoring/scratch.h"

namespace weiqi {

struct QueuedPoint {
  int16 col, row;
};

// 1 when stored, -1 when the queue was full (the queue then reads as empty).
int16 QueuePush(ScoringScratch& s, int16 col, int16 row);
// The oldest queued point. Precondition: QueueHead != QueueTail.
QueuedPoint QueuePop(ScoringScratch& s);

// Adds 1/(steps + 1)^2 from the edge point (col, row) of a board of `size` lines to every
// point's weight. Returns 1, or -1 when the queue overflowed. Precondition: the queue is
// empty.
int16 AddEdgeWeight(ScoringScratch& s, int size, BoardTable<float>& weights, int16 col, int16 row);

// Clears `weights` over the points and the queue, then runs the 4 * size edge walks in their
// order. False at the first walk that overflowed.
bool FillEdgeWeights(ScoringScratch& s, int size, BoardTable<float>& weights);

// The weight of each point by its nearness to the edge of a board of `size` lines, as
// FillEdgeWeights leaves it: the same for every board of that size, so filled once, on first
// use of that size.
const BoardTable<float>& EdgeWeights(int size);
// False when that fill overflowed its queue.
bool EdgeWeightsFilled(int size);

// True when the empty region through (col, row) touches no live stone of the colour other
// than `colour`; dead-marked stones of the other colour belong to the region.
bool RegionEnclosedBy(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 colour);

// Breadth-first spreads from (col, row) adding sign * 256 / V^2 to Influence (V the step
// count plus 1) over empty points, or over empty and dead-marked points.
void SpreadInfluence(const GameState& g, ScoringScratch& s, int16 sign, int16 col, int16 row);
void SpreadInfluencePastDead(const GameState& g, ScoringScratch& s, int16 sign, int16 col,
                             int16 row);
// The walk of SpreadInfluence without its sums: the points it reaches, in its order, each
// with its V. Leaves Visited and the queue as SpreadInfluence does.
struct SpreadStep {
  int16 col, row, v;
};
void SpreadInfluenceSteps(const GameState& g, ScoringScratch& s, int16 col, int16 row,
                          std::vector<SpreadStep>& steps);
// Sets Influence to sign * 1024 over the region of empty and dead-marked points.
void FillTerritory(const GameState& g, ScoringScratch& s, int16 sign, int16 col, int16 row);

// Writes `number` into GroupNumber on every stone of the chain through (col, row).
void NumberGroup(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 number);
// Walks the chain through the stone (col, row) depth-first (dead-marked stones included) and
// calls radiate(c, r) on every empty neighbour of every stone in the neighbour order, once
// per stone touching it. Clears RegionMark first and leaves Visited to `radiate`.
template <class F>
void ForEachChainLiberty(const GameState& g, ScoringScratch& s, int16 col, int16 row, F&& radiate);

// Radiates the chain's colour from every liberty of every stone of the chain.
void RadiateGroup(const GameState& g, ScoringScratch& s, int16 col, int16 row);
void RadiateGroupWithTerritory(const GameState& g, ScoringScratch& s, int16 col, int16 row);

namespace detail {

// One level per stone, at most 361 deep.
template <class F>
void ChainStep(const GameState& g, ScoringScratch& s, int16 col, int16 row, int16 colour,
               F& radiate) {
  s.RegionMark(col, row) = -1;
  ForEachNeighbour(g.Size, col, row, [&](int16 c, int16 r) {
    const int16 b = g.Board(c, r);
    if (b == kEmpty)
      radiate(c, r);
    else if (b == colour && s.RegionMark(c, r) == 0)
      ChainStep(g, s, c, r, colour, radiate);
  });
}

}  // namespace detail

template <class F>
void ForEachChainLiberty(const GameState& g, ScoringScratch& s, int16 col, int16 row, F&& radiate) {
  s.RegionMark.FillPoints(0);
  detail::ChainStep(g, s, col, row, g.Board(col, row), radiate);
}

}  // namespace weiqi
