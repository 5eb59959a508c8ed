// Cells as ASCII maps, one character a pixel, so a failing comparison shows where.
#pragma once

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "view/canvas.h"

namespace weiqi::testing {

// The pictures the cell tests give the painter: flat colours that no mark uses.
inline constexpr QRgb kTextureColour = qRgb(200, 160, 80);    // '.'
inline constexpr QRgb kBlackPicColour = qRgb(40, 40, 40);     // 'B'
inline constexpr QRgb kWhitePicColour = qRgb(220, 220, 220);  // 'O'

inline int P(double units) { return UnitsToPixels(units); }

// '#' black, 'w' white, 'r' red, 'f' the hand-drawn board colour, '?' anything else.
inline char Legend(QRgb p) {
  switch (p & 0xFFFFFF) {
    case kTextureColour & 0xFFFFFF:
      return '.';
    case kBlackPicColour & 0xFFFFFF:
      return 'B';
    case kWhitePicColour & 0xFFFFFF:
      return 'O';
    case 0x000000:
      return '#';
    case 0xFFFFFF:
      return 'w';
    case 0xFF0000:
      return 'r';
    case (222 << 16) | (180 << 8) | 100:
      return 'f';
    default:
      return '?';
  }
}

inline std::string MapOf(const QImage& img) {
  std::string out;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) out += Legend(img.pixel(x, y));
    out += '\n';
  }
  return out;
}

// An expected map of a cell, built from pixel spans; spans are clipped to the cell.
class Expected {
 public:
  explicit Expected(char fill)
      : n_(P(510)),
        rows_(static_cast<std::size_t>(n_), std::string(static_cast<std::size_t>(n_), fill)) {}
  Expected& H(int y, int x1, int x2, char ch) {
    for (int x = std::max(x1, 0); x <= std::min(x2, n_ - 1); ++x) Set(x, y, ch);
    return *this;
  }
  Expected& V(int x, int y1, int y2, char ch) {
    for (int y = std::max(y1, 0); y <= std::min(y2, n_ - 1); ++y) Set(x, y, ch);
    return *this;
  }
  Expected& Rect(int x1, int y1, int x2, int y2, char ch) {
    for (int y = y1; y <= y2; ++y) H(y, x1, x2, ch);
    return *this;
  }
  std::string Text() const {
    std::string out;
    for (const std::string& r : rows_) out += r + '\n';
    return out;
  }

 private:
  void Set(int x, int y, char ch) {
    if (y >= 0 && y < n_) rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = ch;
  }
  int n_;
  std::vector<std::string> rows_;
};

}  // namespace weiqi::testing
