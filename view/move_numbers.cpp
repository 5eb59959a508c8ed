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

std::vector<int> DigitCentres(int number, double centreX) {
  const std::size_t n = NumberText(number).size();
  const double first = centreX - static_cast<double>(n - 1) * kDigitScale / 6;
  std::vector<int> xs;
  for (std::size_t j = 0; j < n; ++j)
    // nearbyint rounds halves to even under the default rounding mode.
    xs.push_back(
        static_cast<int>(std::nearbyint(first + static_cast<double>(j) * kDigitScale / 3)));
  return xs;
}

void DrawNumber(Surface& surface, Rgb colour, int number, double centreX, double centreY) {
  const std::string text = NumberText(number);
  const std::vector<int> xs = DigitCentres(number, centreX);
  for (std::size_t j = 0; j < text.size(); ++j)
    DrawDigit(surface, colour, text[j] - '0', xs[j], std::nearbyint(centreY));
}

void DrawDigit(Surface& surface, Rgb colour, int digit, double x, double y) {
  const Box box{x - kDigitScale / 6 + 20, x, x + kDigitScale / 6 - 20,
                y - kDigitScale / 3,      y, y + kDigitScale / 3};
  for (const Stroke& s : kStrokes[(digit % 10 + 10) % 10])
    surface.Line(box.X(s.from), box.Y(s.from), box.X(s.to), box.Y(s.to), colour);
}

}  // namespace weiqi
