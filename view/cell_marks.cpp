#include "view/cell_marks.h"

#include <string>
#include <string_view>

namespace weiqi {
namespace {

Rgb Contrast(bool onBlack) { return onBlack ? kRgbWhite : kRgbBlack; }

}  // namespace

void DrawGridPiece(Surface& s, int col, int row, int size) {
  s.Line(kCellMid, row == 1 ? kCellMid : 0, kCellMid, row == size ? kCellMid : kCellEdge,
         kRgbBlack);
  s.Line(col == 1 ? kCellMid : 0, kCellMid, col == size ? kCellMid : kCellEdge, kCellMid,
         kRgbBlack);
  if (IsStarPoint(size, col, row))
    for (double r : {50, 40, 30, 20, 10}) s.Circle(kCellMid, kCellMid, r, kRgbBlack);
}

void DrawLastMoveMark(Surface& s, bool onBlack) {
  constexpr int legs = static_cast<int>(kCellMid) * 2 / 3;
  for (int i = 1; i <= legs; ++i)
    s.Line(kCellMid, kCellMid + i, kCellMid + legs - i, kCellMid + i, Contrast(onBlack));
}

void DrawDeadMark(Surface& s, bool onBlack) {
  constexpr double third = static_cast<int>(kCellMid) / 3;
  s.FillRect(kCellMid - third, kCellMid - third, kCellMid + third, kCellMid + third,
             Contrast(onBlack));
}

namespace {

// Stroke glyphs on a grid 4 wide and 6 high: polylines of "xy" points, "|" between two.
const char* Glyph(char c) {
  static const char* const kLetters[26] = {
      "06 02 20 42 46|04 44",                 // A
      "00 30 41 42 33 03|33 44 45 36 06 00",  // B
      "41 30 10 01 05 16 36 45",              // C
      "00 20 42 44 26 06 00",                 // D
      "40 00 06 46|03 33",                    // E
      "40 00 06|03 33",                       // F
      "41 30 10 01 05 16 36 45 43 23",        // G
      "00 06|40 46|03 43",                    // H
      "10 30|20 26|16 36",                    // I
      "40 45 36 16 05",                       // J
      "00 06|40 03|13 46",                    // K
      "00 06 46",                             // L
      "06 00 23 40 46",                       // M
      "06 00 46 40",                          // N
      "10 30 41 45 36 16 05 01 10",           // O
      "06 00 30 41 42 33 03",                 // P
      "10 30 41 45 36 16 05 01 10|24 46",     // Q
      "06 00 30 41 42 33 03|23 46",           // R
      "41 30 10 01 02 13 33 44 45 36 16 05",  // S
      "00 40|20 26",                          // T
      "00 05 16 36 45 40",                    // U
      "00 26 40",                             // V
      "00 16 23 36 40",                       // W
      "00 46|40 06",                          // X
      "00 23 40|23 26",                       // Y
      "00 40 06 46",                          // Z
  };
  static const char* const kDigits[10] = {
      "10 30 41 45 36 16 05 01 10|05 41",                    // 0
      "11 20 26|16 36",                                      // 1
      "01 10 30 41 42 06 46",                                // 2
      "01 10 30 41 42 33 13|33 44 45 36 16 05",              // 3
      "36 30 03 43",                                         // 4
      "40 00 03 33 44 45 36 06",                             // 5
      "41 30 10 01 05 16 36 45 44 33 03",                    // 6
      "00 40 26",                                            // 7
      "10 30 41 42 33 13 02 01 10|13 04 05 16 36 45 44 33",  // 8
      "43 13 02 01 10 30 41 45 36 16 05",                    // 9
  };
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return kLetters[c - 'A'];
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  return nullptr;
}

}  // namespace

void DrawRecordMark(Surface& s, CellMark mark) {
  switch (mark) {
    case CellMark::Triangle:
      s.Line(255, 115, 390, 350, kRgbBlack);
      s.Line(390, 350, 120, 350, kRgbBlack);
      s.Line(120, 350, 255, 115, kRgbBlack);
      break;
    case CellMark::Circle:
      s.Circle(kCellMid, kCellMid, 130, kRgbBlack);
      break;
    case CellMark::Square:
      s.Line(145, 145, 365, 145, kRgbBlack);
      s.Line(365, 145, 365, 365, kRgbBlack);
      s.Line(365, 365, 145, 365, kRgbBlack);
      s.Line(145, 365, 145, 145, kRgbBlack);
      break;
    case CellMark::Cross:
      s.Line(150, 150, 360, 360, kRgbBlack);
      s.Line(360, 150, 150, 360, kRgbBlack);
      break;
  }
}

void DrawLabel(Surface& s, std::string_view text, LabelLook look) {
  std::string shown;
  for (const char c : text)
    if (Glyph(c) && shown.size() < 3) shown += c;
  if (shown.empty()) return;
  const bool aside = look == LabelLook::RecordAside || look == LabelLook::NextMoveAside;
  // The glyph's height in cell units, smaller for more characters; a grid step is a sixth.
  const double height = aside                         ? (shown.size() == 1   ? 140
                                                         : shown.size() == 2 ? 95
                                                                             : 75)
                        : look == LabelLook::NextMove ? 150
                        : shown.size() == 1           ? 240
                        : shown.size() == 2           ? 190
                                                      : 130;
  const double step = height / 6;
  const double advance = 5.5 * step;
  const double width = advance * static_cast<double>(shown.size()) - 1.5 * step;
  // The corners' boxes, 15 units in from the edges, stay clear of the marks' lines: a letter
  // 140 high, two 95 or three 75 high end above the triangle's apex (y 115) or left of its sides,
  // and left of the square's corner (145, 145) or above it.
  const double left = !aside                           ? kCellMid - width / 2
                      : look == LabelLook::RecordAside ? 15
                                                       : kCellEdge - 15 - 12 - width;
  const double top = aside ? 15 : kCellMid - height / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const double x0 = left + advance * static_cast<double>(i);
    double px = 0, py = 0;
    bool first = true;
    for (const char* p = Glyph(shown[i]); *p; ++p) {
      if (*p == '|') {
        first = true;
        continue;
      }
      if (*p == ' ') continue;
      const double x = x0 + (p[0] - '0') * step, y = top + (p[1] - '0') * step;
      ++p;
      // Two strokes side by side, so that a letter stands out from the grid.
      if (!first) {
        s.Line(px, py, x, y, kRgbBlack);
        s.Line(px + 12, py, x + 12, y, kRgbBlack);
      }
      px = x;
      py = y;
      first = false;
    }
  }
}

}  // namespace weiqi
