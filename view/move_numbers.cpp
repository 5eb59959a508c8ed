#include "view/move_numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace weiqi {
namespace {

// The corners of the digit box: top/middle/bottom rows, left/centre/right columns.
enum Corner { TL, TC, TR, ML, MR, BL, BC, BR };

struct Stroke {
  Corner from, to;
};

// Strokes of each digit, in drawing order.
const std::vector<Stroke> kStrokes[10] = {
    {{TL, BL}, {TL, TR}, {BL, BR}, {TR, BR}},
    {{TC, BC}},
    {{TL, TR}, {BL, BR}, {ML, MR}, {TR, MR}, {ML, BL}},
    {{TL, TR}, {BL, BR}, {ML, MR}, {TR, BR}},
    {{TL, ML}, {ML, MR}, {TR, BR}},
    {{TL, TR}, {BL, BR}, {ML, MR}, {MR, BR}, {TL, ML}},
    {{TL, TR}, {BL, BR}, {ML, MR}, {MR, BR}, {TL, BL}},
    {{TL, TR}, {TR, BC}},
    {{TL, BL}, {TL, TR}, {BL, BR}, {ML, MR}, {TR, BR}},
    {{TL, TR}, {BL, BR}, {ML, MR}, {TR, BR}, {TL, ML}},
};

struct Box {
  double left, centre, right, top, middle, bottom;
  double X(Corner k) const {
    switch (k) {
      case TL:
      case ML:
      case BL:
        return left;
      case TC:
      case BC:
        return centre;
      default:
        return right;
    }
  }
  double Y(Corner k) const {
    switch (k) {
      case TL:
      case TC:
      case TR:
        return top;
      case ML:
      case MR:
        return middle;
      default:
        return bottom;
    }
  }
};

std::string NumberText(int number) { return std::to_string(std::abs(number % 1000)); }

}  // namespace

std::vector<int> DigitCentres(int number, double centreX, double scale) {
  const std::size_t n = NumberText(number).size();
  const double first = centreX - static_cast<double>(n - 1) * scale / 6;
  std::vector<int> xs;
  for (std::size_t j = 0; j < n; ++j)
    // nearbyint rounds halves to even under the default rounding mode.
    xs.push_back(static_cast<int>(std::nearbyint(first + static_cast<double>(j) * scale / 3)));
  return xs;
}

void DrawNumber(Surface& surface, Rgb colour, int number, double centreX, double centreY,
                double scale) {
  const std::string text = NumberText(number);
  const std::vector<int> xs = DigitCentres(number, centreX, scale);
  for (std::size_t j = 0; j < text.size(); ++j)
    DrawDigit(surface, colour, text[j] - '0', xs[j], std::nearbyint(centreY), scale);
}

void DrawDigit(Surface& surface, Rgb colour, int digit, double x, double y, double scale) {
  // The box's inset of 20 units grows with the scale, so the digit keeps its shape.
  const double inset = 20 * scale / kDigitScale;
  const Box box{x - scale / 6 + inset, x, x + scale / 6 - inset, y - scale / 3, y, y + scale / 3};
  for (const Stroke& s : kStrokes[(digit % 10 + 10) % 10])
    surface.Line(box.X(s.from), box.Y(s.from), box.X(s.to), box.Y(s.to), colour);
}

}  // namespace weiqi
