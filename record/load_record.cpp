#include "record/load_record.h"

#include "record/navigation.h"
#include "scoring/dead_marks.h"

namespace weiqi {

void LoadRecord(GameState& g, Ui& ui, const RecordFile& record) {
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) g.StartBoard(col, row) = record.start(col, row);
  g.EngineValue1 = record.engineValue1;
  g.EngineValue2 = record.engineValue2;
  g.FirstToMove = ToFlag(record.firstMover == 1);
  const auto n = static_cast<int16>(record.moves.size());
  g.RecordList = MoveTable();
  g.RecordList.Resize(n);
  for (int k = 1; k <= n; ++k) {
    const auto& [col, row] = record.moves[static_cast<std::size_t>(k - 1)];
    g.RecordList.Set(k, col, row);
  }
  g.RecordLength = n;
  g.RecordPosition = 0;
  ResetToStartPosition(g, ui);
  ClearMarksOnEmptyPoints(g);
  g.RecordLoaded = kTrue;
  ui.controls.SetEnabled(Button::Command7, true);
  ui.controls.SetEnabled(Button::Command8, true);
}

}  // namespace weiqi
