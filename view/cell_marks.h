// The lines and marks a board cell shows over its picture, as geometry in window units on
// the cell's own Surface (origin at its top-left corner, 510 units square).
#pragma once

#include <string_view>

#include "game/handicap.h"
#include "game/ports.h"

namespace weiqi {

inline constexpr double kCellEdge = 510;
inline constexpr double kCellMid = 255;  // Int((kCellEdge + 1) / 2): the centre lines

// The grid piece of point (col, row), 1..size, of a board of `size` lines: half lines at the
// board's edges, full lines inside, in black, and on a star point five outlines (radii 50
// down to 10) that look solid.
void DrawGridPiece(Surface& s, int col, int row, int size = kDefaultBoardSize);

// The newest-move triangle: 170 horizontal lines from (255, 255 + i) to (425 - i, 255 + i),
// in the contrasting colour of the stone (white on black).
void DrawLastMoveMark(Surface& s, bool onBlack);

// The dead-stone square from (170, 170) to (340, 340), in the stone's contrasting colour.
void DrawDeadMark(Surface& s, bool onBlack);

// A record's mark centred on the cell, in black: triangle, circle, square or cross.
void DrawRecordMark(Surface& s, CellMark mark);

// Up to three letters or digits (others are left out, small letters shown as capitals) as
// strokes in black: centred on the cell, the next move's letters smaller; aside ones small in
// the top-left corner (a record's) or the top-right (a next move's), clear of every mark's
// lines (DrawRecordMark).
void DrawLabel(Surface& s, std::string_view text, LabelLook look);

}  // namespace weiqi
