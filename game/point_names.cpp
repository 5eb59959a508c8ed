/*
 * Translates table points to names and back; RowNumber is its own inverse, so the same flip serves
 * both directions.
 */
#include "game/point_names.h"

namespace weiqi {

char ColumnLetter(int col) {
  if (col < 1 || col > kMaxBoardSize) return '?';
  // "I" is left out, so that it is not read as "J" or as the figure one.
  return static_cast<char>('A' + col - 1 + (col >= 9 ? 1 : 0));
}

std::string PointName(int size, int col, int row) {
  if (!OnBoard(size, col, row)) return {};
  return ColumnLetter(col) + std::to_string(RowNumber(size, row));
}

std::optional<NamedPoint> ParsePointName(int size, std::string_view name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'T' || letter == 'I') return std::nullopt;
  const int col = letter - 'A' + 1 - (letter > 'I' ? 1 : 0);
  int number = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  // A leading zero is refused, so "Q04" is no second spelling of "Q4"; the letter test alone would
  // let T through on smaller boards.
  if (name[1] == '0' || number < 1 || number > size || col > size) return std::nullopt;
  return NamedPoint{col, RowNumber(size, number)};
}

}  // namespace weiqi
