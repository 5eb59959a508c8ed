#include "game/handicap.h"

namespace weiqi {

std::vector<std::pair<int16, int16>> HandicapPoints(int size, int stones) {
  std::vector<std::pair<int16, int16>> points;
  if (stones < kMinHandicap || stones > MaxHandicap(size)) return points;
  // Corners first (upper right and lower left, then the other two), then the side points,
  // then the centre for an odd count, as GTP places them.
  const auto near = static_cast<int16>(StarLine(size)),
             far = static_cast<int16>(size + 1 - StarLine(size)),
             mid = static_cast<int16>((size + 1) / 2);
  points = {{far, near}, {near, far}};
  if (stones >= 3) points.emplace_back(near, near);
  if (stones >= 4) points.emplace_back(far, far);
  if (stones >= 6) {
    points.emplace_back(near, mid);
    points.emplace_back(far, mid);
  }
  if (stones >= 8) {
    points.emplace_back(mid, near);
    points.emplace_back(mid, far);
  }
  if (stones % 2 == 1 && stones >= 5) points.emplace_back(mid, mid);
  return points;
}

}  // namespace weiqi
