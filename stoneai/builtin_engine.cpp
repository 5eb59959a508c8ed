#include "stoneai/builtin_engine.h"

#include <algorithm>
#include <array>

#include "game/neighbours.h"
#include "game/play.h"
#include "game/rules.h"
#include "scoring/analysis.h"
#include "scoring/region_fills.h"
#include "scoring/saturate.h"
#include "stoneai/position.h"

namespace weiqi::stoneai {
namespace {

// The side's share of the board, in points: its stones count 1, the opponent's -1, and an
// empty point its analysis estimate towards the side, full at the large-square threshold.
double Share(const GameState& g, const BoardTable<int16>& estimate, int16 colour) {
  const double sign = colour == kBlack ? 1.0 : -1.0;
  double share = 0;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col) {
      const int16 b = g.Board(col, row);
      if (b == kEmpty)
        share += std::clamp(sign * estimate(col, row) / 250.0, -1.0, 1.0);
      else
        share += b == colour ? 1.0 : -1.0;
    }
  return share;
}

struct Candidate {
  Point p;
  int captured = 0;
  int libertiesAfter = 0;  // of the chain the new stone joins, counted up to 2
  int saved = 0;           // stones of own chains in atari that now have two liberties or more
};

// A gain below this is no gain: a move inside one's own territory only turns a point counted
// as one's own into a stone counted the same.
constexpr double kLeastGain = 0.25;
// How many candidates get the whole analysis.
constexpr std::size_t kAnalysed = 32;

// Equal promises are common (the empty board): ranking them by a scrambled point order keeps
// the analysed few spread over the board instead of crowded into its first rows.
int Scatter(Point p) { return (p.col * 7919 + p.row * 104729) % PointCount(kMaxBoardSize); }

}  // namespace

CandidateAnalysis::CandidateAnalysis(const GameState& base)
    : base_(base), scratch_(base), baseFields_(kTableCells) {}

// round(256 / V^2) for every V a walk can reach: the sum SpreadInfluence adds, which never
// falls on a half.
const std::array<int16, kTableCells>& SpreadValues() {
  static const std::array<int16, kTableCells> values = [] {
    std::array<int16, kTableCells> v{};
    for (int i = 1; i < kTableCells; ++i)
      v[static_cast<std::size_t>(i)] = RoundToInt16(256.0 / i / i);
    return v;
  }();
  return values;
}

// The spread from one point as SpreadInfluence walks it on scratch_'s board.
CandidateAnalysis::Field CandidateAnalysis::Walk(int index) {
  SpreadInfluenceSteps(scratch_, walks_, static_cast<int16>(index % kTableSide),
                       static_cast<int16>(index / kTableSide), steps_);
  const std::array<int16, kTableCells>& values = SpreadValues();
  Field f;
  f.values.reserve(steps_.size());
  for (const SpreadStep& step : steps_) {
    const int at = step.col + kTableSide * step.row;
    f.reached.set(static_cast<std::size_t>(at));
    const int16 value = values[static_cast<std::size_t>(step.v)];
    if (value != 0) f.values.push_back({static_cast<int16>(at), value});
  }
  return f;
}

// A walk read the points it reached and their neighbours: a change elsewhere leaves it alone.
bool CandidateAnalysis::Unchanged(const Field& f, const std::vector<int>& changed) {
  for (const int i : changed) {
    if (f.reached.test(static_cast<std::size_t>(i))) return false;
    // A walk never reaches a point off the board, so the largest board's neighbours do.
    const NeighbourIndices& around = NeighboursAt(kMaxBoardSize, i);
    for (int k = 0; k < around.count; ++k)
      if (f.reached.test(static_cast<std::size_t>(around.at[static_cast<std::size_t>(k)])))
        return false;
  }
  return true;
}

// Every stone radiates once from each empty neighbour, so a point's spread counts as often as
// it has black neighbours less white ones; a point between one of each adds nothing. No sum
// comes near the 16-bit limit (each point gets at most 4 * 256 / V^2 from each spread, under
// 12,000 in all), so the order of the additions cannot show.
BoardTable<int16> CandidateAnalysis::Estimate(const GameState& position) {
  std::vector<int> changed;
  for (int i = 0; i < kTableCells; ++i)
    if (position.Board.cells[static_cast<std::size_t>(i)] !=
        base_.Board.cells[static_cast<std::size_t>(i)])
      changed.push_back(i);
  scratch_.Board = position.Board;
  Field own;
  const auto fieldAt = [&](int index) -> const Field& {
    std::optional<Field>& from = baseFields_[static_cast<std::size_t>(index)];
    if (changed.empty()) {
      if (!from) from = Walk(index);
      return *from;
    }
    if (from && Unchanged(*from, changed)) return *from;
    own = Walk(index);
    return own;
  };

  std::array<int, kTableCells> influence{};
  for (int row = 1; row <= position.Size; ++row)
    for (int col = 1; col <= position.Size; ++col) {
      if (position.Board(col, row) != kEmpty) continue;
      int times = 0;
      ForEachNeighbour(position.Size, col, row, [&](int16 c, int16 r) {
        const int16 b = position.Board(c, r);
        times += b == kBlack ? 1 : b == kWhite ? -1 : 0;
      });
      if (times == 0) continue;
      for (const auto& [at, value] : fieldAt(col + kTableSide * row).values)
        influence[static_cast<std::size_t>(at)] += times * value;
    }
  const BoardTable<float>& weights = EdgeWeights(position.Size);
  BoardTable<int16> estimate;
  for (int row = 1; row <= position.Size; ++row)
    for (int col = 1; col <= position.Size; ++col) {
      const int16 sum = RoundToInt16(influence[static_cast<std::size_t>(col + kTableSide * row)]);
      const float product = static_cast<float>(sum) * weights(col, row);
      estimate(col, row) = RoundToInt16(product);
    }
  return estimate;
}

bool IsOwnEye(const GameState& g, Point p, int16 colour) {
  if (g.Board(p.col, p.row) != kEmpty) return false;
  return ForEachNeighbour(g.Size, p.col, p.row,
                          [&](int16 c, int16 r) { return g.Board(c, r) == colour; });
}

std::optional<Point> ChooseBuiltinMove(const GameState& g) {
  const bool black = g.BlackToMove;
  const int16 colour = black ? kBlack : kWhite;

  const auto stonesOn = [](const GameState& s) {
    int n = 0;
    for (int row = 1; row <= s.Size; ++row)
      for (int col = 1; col <= s.Size; ++col) n += s.Board(col, row) != kEmpty;
    return n;
  };
  // Every stone of every own chain in atari.
  std::vector<Point> inAtari;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col)
      if (g.Board(col, row) == colour &&
          ChainLiberties(g, static_cast<int16>(col), static_cast<int16>(row), 2) == 1)
        inAtari.push_back({col, row});

  const int stonesBefore = stonesOn(g);
  std::vector<Candidate> candidates;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col) {
      const Point p{col, row};
      const auto c16 = static_cast<int16>(col), r16 = static_cast<int16>(row);
      if (IsOwnEye(g, p, colour)) continue;
      GameState after = g;
      if (!PlaySide(after, black, p)) continue;
      Candidate cand{p, stonesBefore + 1 - stonesOn(after), ChainLiberties(after, c16, r16, 2), 0};
      for (const Point& s : inAtari)
        if (after.Board(s.col, s.row) == colour &&
            ChainLiberties(after, static_cast<int16>(s.col), static_cast<int16>(s.row), 2) >= 2)
          ++cand.saved;
      candidates.push_back(cand);
    }
  if (candidates.empty()) return std::nullopt;

  const auto best = [&](auto key) {
    return std::max_element(
        candidates.begin(), candidates.end(),
        [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  };
  if (auto c = best([](const Candidate& x) { return x.captured; }); c->captured > 0) return c->p;
  if (auto c = best([](const Candidate& x) { return x.saved; }); c->saved > 0) return c->p;

  // The analysis of every candidate is dear; only the most promising ones get it. A point
  // promises what it and its empty neighbours are not yet the side's own.
  CandidateAnalysis analysis(g);
  const BoardTable<int16> now = analysis.Estimate(g);
  const double base = Share(g, now, colour);
  const double sign = black ? 1.0 : -1.0;
  const auto notYetOwn = [&](int col, int row) {
    return 1.0 - std::clamp(sign * now(col, row) / 250.0, -1.0, 1.0);
  };
  std::vector<std::pair<double, Point>> promising;
  for (const Candidate& c : candidates) {
    if (c.libertiesAfter < 2) continue;  // self-atari
    double promise = notYetOwn(c.p.col, c.p.row);
    ForEachNeighbour(g.Size, c.p.col, c.p.row, [&](int16 col, int16 row) {
      if (g.Board(col, row) == kEmpty) promise += 0.5 * notYetOwn(col, row);
    });
    promising.push_back({promise, c.p});
  }
  const std::size_t keep = std::min<std::size_t>(promising.size(), kAnalysed);
  std::partial_sort(promising.begin(), promising.begin() + static_cast<std::ptrdiff_t>(keep),
                    promising.end(), [](const auto& a, const auto& b) {
                      if (a.first != b.first) return a.first > b.first;
                      return Scatter(a.second) < Scatter(b.second);
                    });
  double bestGain = kLeastGain;
  std::optional<Point> choice;
  for (std::size_t i = 0; i < keep; ++i) {
    GameState after = g;
    PlaySide(after, black, promising[i].second);
    const double gain = Share(after, analysis.Estimate(after), colour) - base;
    if (gain > bestGain) {
      bestGain = gain;
      choice = promising[i].second;
    }
  }
  return choice;
}

}  // namespace weiqi::stoneai
