#include "record/load_record.h"

#include "record/navigation.h"
#include "scoring/dead_marks.h"

namespace weiqi {

void LoadRecord(GameState& g, Ui& ui, const RecordFile& record) {
  g.RecordLength = CopyRecord(record, g, g.RecordList);
  g.RecordPosition = 0;
  ResetToStartPosition(g, ui);
  ClearMarksOnEmptyPoints(g);
  g.RecordLoaded = kTrue;
  ui.controls.SetEnabled(Button::Command7, true);
  ui.controls.SetEnabled(Button::Command8, true);
}

}  // namespace weiqi
