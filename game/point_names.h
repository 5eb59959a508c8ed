// Board points named as GTP and the usual Go boards write them: a column letter A to T
// without I from the left, a row number 19 at the top to 1 at the bottom ("Q16").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace weiqi {

// 'A'..'T' without 'I' for columns 1..19; '?' off the board.
char ColumnLetter(int col);
// 19 for row 1 (the top) down to 1 for row 19.
constexpr int RowNumber(int row) { return 20 - row; }
// "Q16" for (16, 4); empty for a point off the board.
std::string PointName(int col, int row);

struct NamedPoint {
  int col = 0, row = 0;
};
// The point a name gives, letters in either case ("q16", "Q16"); nothing for anything else.
std::optional<NamedPoint> ParsePointName(std::string_view name);

}  // namespace weiqi
