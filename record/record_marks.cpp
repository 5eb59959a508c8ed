#include "record/record_marks.h"

#include <set>
#include <string_view>
#include <utility>

#include "game/trim.h"

namespace weiqi {
namespace {

std::optional<CellMark> MarkOf(std::string_view name) {
  if (name == "TR") return CellMark::Triangle;
  if (name == "CR") return CellMark::Circle;
  if (name == "SQ") return CellMark::Square;
  if (name == "MA") return CellMark::Cross;
  return std::nullopt;
}

}  // namespace

std::vector<PointMark> RecordMarksAt(const RecordLine& line, int k) {
  const GameTree& tree = line.tree();
  std::vector<PointMark> out;
  for (const NodeId n : line.NodesAt(k)) {
    for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
      const std::string_view name = tree.PropertyName(n, i);
      if (const auto mark = MarkOf(name)) {
        for (const auto& [col, row] : SetupPoints(tree, n, i))
          out.push_back({col, row, PointMark::Kind::Mark, *mark, {}});
      } else if (name == "LB") {
        for (std::size_t v = 0; v < tree.ValueCount(n, i); ++v) {
          const std::string_view value = tree.Value(n, i, v);
          const std::size_t colon = value.find(':');
          if (colon == std::string_view::npos) continue;
          const auto point = ParseSgfPoint(Trim(value.substr(0, colon)), tree.Size());
          if (!point) continue;
          out.push_back({point->first, point->second, PointMark::Kind::Label, CellMark::Triangle,
                         UnescapeSgf(Trim(value.substr(colon + 1)))});
        }
      }
    }
  }
  const NodeId at = line.BranchAt(k);
  if (tree.ChildCount(at) > 1) {
    char letter = 'A';
    for (NodeId c = tree.FirstChild(at); c != kNoNode && letter <= 'Z';
         c = tree.NextSibling(c), ++letter) {
      const TreeMove& m = tree.Move(c);
      if (m.IsMove() && OnBoard(tree.Size(), m.col, m.row))
        out.push_back(
            {m.col, m.row, PointMark::Kind::Variation, CellMark::Triangle, std::string(1, letter)});
    }
  }
  return out;
}

void RedrawPoint(const GameState& g, CellPainter& cells, int16 col, int16 row) {
  const int16 v = g.Board(col, row);
  if (v == kEmpty) {
    cells.PaintEmptyCell(col, row);
    return;
  }
  const Colour stone = ColourOnBoard(v);
  if (g.DeadMark(col, row) != 0) {
    cells.PaintDeadStone(stone, col, row, g.DeadMark(col, row));
    return;
  }
  cells.PaintStone(stone, col, row);
  // The newest move on the board that stands on this point.
  int16 number = 0;
  for (int k = std::min<int>(g.MoveNumber, g.MoveList.Upper()); k >= 1; --k)
    if (g.MoveList.Col(k) == col && g.MoveList.Row(k) == row) {
      number = static_cast<int16>(k);
      break;
    }
  if (number == 0) return;
  if (number == g.MoveNumber) {
    if (g.ShowMoveNumbers)
      cells.DrawLastMoveNumber(stone, number, col, row);
    else
      cells.MarkLastMove(stone, col, row);
  } else if (g.ShowMoveNumbers) {
    cells.DrawMoveNumber(stone, number, col, row);
  }
}

void ShowRecordMarks(const GameState& g, CellPainter& cells, const std::vector<PointMark>& before,
                     const std::vector<PointMark>& now) {
  std::set<std::pair<int16, int16>> cleared;
  for (const PointMark& m : before)
    if (cleared.emplace(m.col, m.row).second) RedrawPoint(g, cells, m.col, m.row);
  // Where a point has several, the record's mark keeps the centre and the labels step aside
  // to a corner each, so that none hides another.
  std::set<std::pair<int16, int16>> marked, labelled;
  for (const PointMark& m : now) {
    if (m.kind == PointMark::Kind::Mark) marked.emplace(m.col, m.row);
    if (m.kind == PointMark::Kind::Label) labelled.emplace(m.col, m.row);
  }
  // The labels first: a centred one's patch would cover a mark drawn before it.
  for (const bool labels : {true, false})
    for (const PointMark& m : now) {
      if ((m.kind != PointMark::Kind::Mark) != labels) continue;
      if (cleared.emplace(m.col, m.row).second) RedrawPoint(g, cells, m.col, m.row);
      const int16 on = g.Board(m.col, m.row);
      const std::pair point{m.col, m.row};
      if (m.kind == PointMark::Kind::Mark)
        cells.DrawCellMark(m.mark, on, m.col, m.row);
      else if (m.kind == PointMark::Kind::Label)
        cells.DrawCellLabel(m.text,
                            marked.count(point) ? LabelLook::RecordAside : LabelLook::Record, on,
                            m.col, m.row);
      else
        cells.DrawCellLabel(m.text,
                            marked.count(point) || labelled.count(point) ? LabelLook::NextMoveAside
                                                                         : LabelLook::NextMove,
                            on, m.col, m.row);
    }
}

}  // namespace weiqi
