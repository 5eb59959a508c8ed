#include "scoring/start_up.h"

#include "scoring/region_fills.h"

namespace weiqi {

bool SetStartUpValues(GameState& g) {
  SetGameStartUpValues(g);
  if (!EdgeWeightsFilled(g.Size)) return false;
  g.RecordLoaded = false;
  return true;
}

}  // namespace weiqi
