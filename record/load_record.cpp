#include "record/load_record.h"

#include "game/play.h"
#include "game/show.h"
#include "record/navigation.h"
#include "scoring/dead_marks.h"

namespace weiqi {

void LoadRecord(GameState& g, Ui& ui, const RecordFile& record) {
  g.RecordLength = CopyRecord(record, g, g.RecordList);
  g.RecordPosition = 0;
  ResetToStartPosition(g, ui);
  ClearMarksOnEmptyPoints(g);
  g.RecordLoaded = true;
  SetReviewing(g, ui.controls, true);
}

}  // namespace weiqi
