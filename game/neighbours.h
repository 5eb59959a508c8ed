// The four neighbours of a point, in the one order every board walk takes them: left
// (col - 1), right (col + 1), up (row - 1), down (row + 1). Listings, captures, fills and the
// engine's choices all depend on that order, so it is written here and nowhere else.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "game/game_state.h"

namespace weiqi {

struct NeighbourStep {
  int dc, dr;
};

inline constexpr std::array<NeighbourStep, 4> kNeighbourSteps = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

namespace detail {

// From a playing point, step K can only leave the playing points across its own edge.
template <std::size_t K>
constexpr bool StepStaysOnBoard(int col, int row) {
  constexpr NeighbourStep s = kNeighbourSteps[K];
  if constexpr (s.dc < 0)
    return col > 1;
  else if constexpr (s.dc > 0)
    return col < kBoardSize;
  else if constexpr (s.dr < 0)
    return row > 1;
  else
    return row < kBoardSize;
}

// A visitor may return void, or bool with false to stop the visit.
template <class F>
[[gnu::always_inline]] constexpr bool Visit(F& f, int16 col, int16 row) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&, int16, int16>>) {
    f(col, row);
    return true;
  } else {
    return static_cast<bool>(f(col, row));
  }
}

template <bool kRing, class F, std::size_t... K>
[[gnu::always_inline]] constexpr bool VisitSteps(int col, int row, F& f,
                                                 std::index_sequence<K...>) {
  return ((!(kRing || StepStaysOnBoard<K>(col, row)) ||
           Visit(f, static_cast<int16>(col + kNeighbourSteps[K].dc),
                 static_cast<int16>(row + kNeighbourSteps[K].dr))) &&
          ...);
}

}  // namespace detail

// Calls f(c, r) on each neighbour of the playing point (col, row) that is a playing point
// too, in the neighbour order. When f returns bool, false stops the visit and is returned.
template <class F>
[[gnu::always_inline]] constexpr bool ForEachNeighbour(int col, int row, F&& f) {
  return detail::VisitSteps<false>(col, row, f, std::make_index_sequence<4>{});
}

// The same, with the border ring's positions taken as neighbours too.
template <class F>
[[gnu::always_inline]] constexpr bool ForEachNeighbourWithRing(int col, int row, F&& f) {
  return detail::VisitSteps<true>(col, row, f, std::make_index_sequence<4>{});
}

// The on-board neighbours of a table position (col + 21 * row) as table positions, in the
// neighbour order, for the walks that keep positions rather than (col, row) pairs. Empty on
// the ring.
struct NeighbourIndices {
  std::array<int16, 4> at{};
  int count = 0;
};

inline constexpr std::array<NeighbourIndices, kTableCells> kNeighbourTable = [] {
  std::array<NeighbourIndices, kTableCells> table{};
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) {
      NeighbourIndices& n = table[static_cast<std::size_t>(col + kTableSide * row)];
      ForEachNeighbour(col, row, [&n](int16 c, int16 r) {
        n.at[static_cast<std::size_t>(n.count++)] = static_cast<int16>(c + kTableSide * r);
      });
    }
  return table;
}();

constexpr const NeighbourIndices& NeighboursAt(int index) {
  return kNeighbourTable[static_cast<std::size_t>(index)];
}

}  // namespace weiqi
