// A line of 10,000 moves as a reviewed record holds it: each move with its time left and a
// short comment, and with `winRates` Black's win rate and lead as Sabaki writes them (SBKV,
// SBKS), for the benchmarks of reading such a record and of opening it in the window.
#pragma once

#include <cmath>
#include <string>

#include "record/analysis_values.h"

namespace weiqi::bench {

inline std::string LongLine(bool winRates) {
  std::string out = "(;GM[1]FF[4]SZ[19]KM[7.5]";
  for (int k = 0; k < 10'000; ++k) {
    out += k % 2 ? ";W[" : ";B[";
    out += {static_cast<char>('a' + k % 19), static_cast<char>('a' + k / 19 % 19), ']'};
    out += (k % 2 ? "WL[" : "BL[") + std::to_string(1800 - k / 10) + "]C[move " +
           std::to_string(k + 1) + "]";
    if (winRates)
      out += "SBKV[" + SabakiNumber(50 + 40 * std::sin(k / 50.0)) + "]SBKS[" +
             SabakiNumber(20 * std::sin(k / 50.0)) + "]";
  }
  return out + ")";
}

}  // namespace weiqi::bench
