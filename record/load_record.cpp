#include "record/load_record.h"

#include "game/play.h"
#include "game/show.h"
#include "record/navigation.h"
#include "scoring/dead_marks.h"

namespace weiqi {

void LoadRecord(GameState& g, const RecordFile& record) {
  g.RecordLength = CopyRecord(record, g, g.RecordList);
  g.RecordPosition = 0;
  ResetToStartPosition(g);
  ClearMarksOnEmptyPoints(g);
  g.RecordLoaded = true;
  g.Reviewing = true;
}

void LoadRecord(GameState& g, Ui& ui, const RecordFile& record) {
  LoadRecord(g, record);
  ShowChanges(g, ui);
  ShowReview(g, ui.controls);
}

}  // namespace weiqi
