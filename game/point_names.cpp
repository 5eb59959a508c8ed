#include "game/point_names.h"

namespace weiqi {

char ColumnLetter(int col) {
  if (col < 1 || col > 19) return '?';
  // "I" is left out, so that it is not read as "J" or as the figure one.
  return static_cast<char>('A' + col - 1 + (col >= 9 ? 1 : 0));
}

std::string PointName(int col, int row) {
  if (col < 1 || col > 19 || row < 1 || row > 19) return {};
  return ColumnLetter(col) + std::to_string(RowNumber(row));
}

}  // namespace weiqi
