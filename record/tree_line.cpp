#include "record/tree_line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/play.h"
#include "game/trim.h"
#include "record/load_record.h"
#include "record/navigation.h"

namespace weiqi {
int16 SetupValue(std::string_view name) {
  return name == "AB" ? kBlack : name == "AW" ? kWhite : name == "AE" ? kEmpty : int16{-1};
}

std::optional<int16> PlayerToMove(const GameTree& tree, NodeId n) {
  const auto i = tree.FindProperty(n, "PL");
  if (!i || tree.ValueCount(n, *i) == 0) return std::nullopt;
  const std::string_view v = Trim(tree.Value(n, *i, 0));
  if (v == "B" || v == "b") return kBlack;
  if (v == "W" || v == "w") return kWhite;
  return std::nullopt;
}

RecordFile LineRecord(const GameTree& tree, NodeId last) {
  RecordFile record;
  record.size = static_cast<int16>(tree.Size());
  std::optional<int16> first;
  bool moveSeen = false;
  for (const NodeId n : tree.PathTo(last)) {
    if (!moveSeen) {
      for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
        const int16 value = SetupValue(tree.PropertyName(n, i));
        if (value < 0) continue;
        for (const auto& [col, row] : SetupPoints(tree, n, i)) record.start(col, row) = value;
      }
      if (const auto p = PlayerToMove(tree, n)) first = p;
    }
    const TreeMove& m = tree.Move(n);
    if (!m.IsMove()) continue;
    if (!moveSeen && !first) first = m.colour;
    moveSeen = true;
    record.moves.emplace_back(m.col, m.row);
  }
  record.firstMover = ColourOnBoard(first.value_or(kBlack));
  return record;
}

void ReplayLine(GameState& g, const GameTree& tree, NodeId last) {
  LoadRecord(g, LineRecord(tree, last));
  bool moveSeen = false;
  for (const NodeId n : tree.PathTo(last)) {
    if (moveSeen) {
      for (std::size_t i = 0; i < tree.PropertyCount(n); ++i) {
        const int16 value = SetupValue(tree.PropertyName(n, i));
        if (value < 0) continue;
        for (const auto& [col, row] : SetupPoints(tree, n, i)) SetPoint(g, col, row, value);
      }
      if (const auto p = PlayerToMove(tree, n)) g.BlackToMove = *p == kBlack;
    }
    const TreeMove& m = tree.Move(n);
    if (!m.IsMove()) continue;
    moveSeen = true;
    g.BlackToMove = m.colour == kBlack;
    if (!StepForward(g)) return;
  }
}

}  // namespace weiqi
