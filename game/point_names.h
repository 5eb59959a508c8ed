// Board points named as GTP and the usual Go boards write them: a column letter A to T
// without I from the left, a row number N at the top to 1 at the bottom of a board of N lines
// ("Q16" on 19 x 19).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace weiqi {

// 'A'..'T' without 'I' for columns 1..kMaxBoardSize; '?' for any other.
char ColumnLetter(int col);
// `size` for row 1 (the top) down to 1 for row `size`.
constexpr int RowNumber(int size, int row) { return size + 1 - row; }
constexpr int RowNumber(int row) { return RowNumber(kDefaultBoardSize, row); }
// "Q16" for (16, 4) on 19 x 19; empty for a point off the board.
std::string PointName(int size, int col, int row);
inline std::string PointName(int col, int row) { return PointName(kDefaultBoardSize, col, row); }

struct NamedPoint {
  int col = 0, row = 0;
};
// The point a name gives on a board of `size` lines, letters in either case ("q16", "Q16");
// nothing for anything else, a point off that board included.
std::optional<NamedPoint> ParsePointName(int size, std::string_view name);
inline std::optional<NamedPoint> ParsePointName(std::string_view name) {
  return ParsePointName(kDefaultBoardSize, name);
}

}  // namespace weiqi
