// What a printed page is drawn with: lines, discs and text in millimetres from the top-left
// corner of the paper (or picture), x to the right, y downwards. platform/ draws these with Qt
// on a printer, a PDF, an SVG or an image; tests record them.
#pragma once

#include <string_view>

#include "game/ports.h"

namespace weiqi {

enum class FontRole {
  Heading,  // the page's title
  Text,     // the game information, captions, notes, coordinates
  Number,   // move numbers and letters on stones
};

enum class TextAlign { Left, Centre, Right };

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  // The advance width of `text` (UTF-8) in the role's font of `size` mm.
  virtual double TextWidth(std::string_view text, FontRole role, double size) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, double width, Rgb colour) = 0;
  // A disc filled with `fill`, with an outline `outline` mm wide inside its radius (0: none).
  virtual void Disc(double cx, double cy, double radius, Rgb fill, double outline,
                    Rgb outlineColour) = 0;
  // A circle of `radius` drawn `width` mm wide, unfilled.
  virtual void Ring(double cx, double cy, double radius, double width, Rgb colour) = 0;
  // `text` in the role's font of `size` mm, its digits' height centred on y; x is its left
  // end, centre or right end as `align` says.
  virtual void Text(double x, double y, std::string_view text, FontRole role, double size,
                    TextAlign align, Rgb colour) = 0;
};

}  // namespace weiqi
