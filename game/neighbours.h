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
constexpr bool StepStaysOnBoard(int size, int col, int row) {
  constexpr NeighbourStep s = kNeighbourSteps[K];
  if constexpr (s.dc < 0)
    return col > 1;
  else if constexpr (s.dc > 0)
    return col < size;
  else if constexpr (s.dr < 0)
    return row > 1;
  else
    return row < size;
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
[[gnu::always_inline]] constexpr bool VisitSteps(int size, int col, int row, F& f,
                                                 std::index_sequence<K...>) {
  return ((!(kRing || StepStaysOnBoard<K>(size, col, row)) ||
           Visit(f, static_cast<int16>(col + kNeighbourSteps[K].dc),
                 static_cast<int16>(row + kNeighbourSteps[K].dr))) &&
          ...);
}

}  // namespace detail

// Calls f(c, r) on each neighbour of the playing point (col, row) of a board of `size` lines
// that is a playing point too, in the neighbour order. When f returns bool, false stops the
// visit and is returned.
template <class F>
[[gnu::always_inline]] constexpr bool ForEachNeighbour(int size, int col, int row, F&& f) {
  return detail::VisitSteps<false>(size, col, row, f, std::make_index_sequence<4>{});
}

// The same, with the positions off the board taken as neighbours too (the edge, on a board
// of any size: Board holds kEdge there).
template <class F>
[[gnu::always_inline]] constexpr bool ForEachNeighbourWithRing(int col, int row, F&& f) {
  return detail::VisitSteps<true>(kMaxBoardSize, col, row, f, std::make_index_sequence<4>{});
}

// The on-board neighbours of a table position (col + 21 * row) as table positions, in the
// neighbour order, for the walks that keep positions rather than (col, row) pairs. Empty off
// the board.
struct NeighbourIndices {
  std::array<int16, 4> at{};
  int count = 0;
};
using NeighbourTable = std::array<NeighbourIndices, kTableCells>;

namespace detail {
constexpr NeighbourTable MakeNeighbourTable(int size) {
  NeighbourTable table{};
  for (int row = 1; row <= size; ++row)
    for (int col = 1; col <= size; ++col) {
      NeighbourIndices& n = table[static_cast<std::size_t>(col + kTableSide * row)];
      ForEachNeighbour(size, col, row, [&n](int16 c, int16 r) {
        n.at[static_cast<std::size_t>(n.count++)] = static_cast<int16>(c + kTableSide * r);
      });
    }
  return table;
}
// One table per size, made before the program runs.
inline constexpr std::array<NeighbourTable, kMaxBoardSize + 1> kNeighbourTables = [] {
  std::array<NeighbourTable, kMaxBoardSize + 1> tables{};
  for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size)
    tables[static_cast<std::size_t>(size)] = MakeNeighbourTable(size);
  return tables;
}();
}  // namespace detail

// The table of a board of `size` lines (ValidBoardSize): walks look it up once, then index it.
constexpr const NeighbourTable& NeighbourTableOf(int size) {
  return detail::kNeighbourTables[static_cast<std::size_t>(size)];
}
constexpr const NeighbourIndices& NeighboursAt(int size, int index) {
  return NeighbourTableOf(size)[static_cast<std::size_t>(index)];
}

}  // namespace weiqi
