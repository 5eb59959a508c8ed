// Storing a real value into a 16-bit table of the scoring.
#pragma once

#include <cmath>

#include "game/game_state.h"

namespace weiqi {

// The nearest integer, halves to the even one (the default rounding mode), held to
// -32768..32767: a sum or product past the 16-bit range stays at its end instead of
// wrapping over to the other side's sign.
inline int16 RoundToInt16(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r < -32768.0) return -32768;
  if (r > 32767.0) return 32767;
  return static_cast<int16>(r);
}

}  // namespace weiqi
