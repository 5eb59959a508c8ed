#include "game/handicap.h"

namespace weiqi {

std::vector<std::pair<int16, int16>> HandicapPoints(int stones) {
  // Corners first (upper right and lower left, then the other two), then the side points,
  // then the centre for an odd count, as GTP places them.
  constexpr std::pair<int16, int16> kUpperRight{16, 4}, kLowerLeft{4, 16}, kUpperLeft{4, 4},
      kLowerRight{16, 16}, kLeft{4, 10}, kRight{16, 10}, kTop{10, 4}, kBottom{10, 16},
      kCentre{10, 10};
  std::vector<std::pair<int16, int16>> points;
  if (stones < kMinHandicap || stones > kMaxHandicap) return points;
  points = {kUpperRight, kLowerLeft};
  if (stones >= 3) points.push_back(kUpperLeft);
  if (stones >= 4) points.push_back(kLowerRight);
  if (stones >= 6) {
    points.push_back(kLeft);
    points.push_back(kRight);
  }
  if (stones >= 8) {
    points.push_back(kTop);
    points.push_back(kBottom);
  }
  if (stones % 2 == 1 && stones >= 5) points.push_back(kCentre);
  return points;
}

}  // namespace weiqi
