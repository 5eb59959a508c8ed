// Move numbers drawn as straight strokes, not with a font, so they look the same on a board
// cell and on the printed record. Pure geometry on a Surface in window units.
#pragma once

#include <vector>

#include "game/ports.h"

namespace weiqi {

// Half a cell edge (Int((510 + 1) / 2)): the scale of every digit, on screen and on paper.
inline constexpr double kDigitScale = 255;

// The x of each digit centre of `number`, laid out around centreX: the text of
// number mod 1000 (one to three digits, no sign), one pitch (scale / 3) apart,
// rounded to the nearest integer with halves to the even neighbour. `scale` is half the edge
// of the cell or point the number stands on.
std::vector<int> DigitCentres(int number, double centreX, double scale = kDigitScale);

// Draws the digits of number mod 1000 centred on (centreX, centreY), as laid out by
// DigitCentres, all at y = centreY.
void DrawNumber(Surface& surface, Rgb colour, int number, double centreX, double centreY,
                double scale = kDigitScale);

// Draws one digit (its last decimal place) as strokes in a box 45 units wide and 170 tall
// centred on (x, y), at kDigitScale; at another scale, a box of the same shape.
void DrawDigit(Surface& surface, Rgb colour, int digit, double x, double y,
               double scale = kDigitScale);

}  // namespace weiqi
