// What a record marks on the board at the node reached: its labels (LB) and marks (TR, CR,
// SQ, MA), and the next move of each variation as a small letter.
#pragma once

#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"
#include "record/record_line.h"

namespace weiqi {

struct PointMark {
  int16 col = 0;
  int16 row = 0;
  enum class Kind : int16 { Mark, Label, Variation } kind = Kind::Mark;
  CellMark mark = CellMark::Triangle;  // of a Mark
  std::string text;                    // of a Label or a Variation
  bool operator==(const PointMark&) const = default;
};

// The marks of NodesAt(k) in their order, then, where NodeAt(k) has two children or more,
// the letter (A, B, …) of each child's move on its point; points off the board are left out.
std::vector<PointMark> RecordMarksAt(const RecordLine& line, int k);

// The cell of (col, row) as the game shows it without record marks: the board, or the stone
// with its dead mark, its number or the newest-move mark.
void RedrawPoint(const GameState& g, CellPainter& cells, int16 col, int16 row);

// Takes the marks `before` off (their cells drawn again as the game shows them) and draws
// `now` over what the cells show, none hiding another: the labels first, a label beside a
// mark of its point and the next move's letter beside a mark or label drawn aside
// (LabelLook).
void ShowRecordMarks(const GameState& g, CellPainter& cells, const std::vector<PointMark>& before,
                     const std::vector<PointMark>& now);

}  // namespace weiqi
