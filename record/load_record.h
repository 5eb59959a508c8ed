// Opening a read record for review: the step from a parsed ".qp" file to the board, its
// buttons and labels.
#pragma once

#include "game/game_state.h"
#include "game/ports.h"
#include "record/record_file.h"

namespace weiqi {

// Makes `record` the loaded record and shows its start position for review at record
// position 0: StartBoard, engine values, FirstToMove, RecordList, RecordLength, then the
// board, turn, move number and capture totals as a rebuild sets them, and the step buttons
// enabled. MoveList and the window caption are left alone. Precondition: `record` holds
// values ParseRecordFile accepts.
void LoadRecord(GameState& g, const RecordFile& record);
void LoadRecord(GameState& g, Ui& ui, const RecordFile& record);

}  // namespace weiqi
