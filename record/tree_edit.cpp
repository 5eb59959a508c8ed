/*
 * Applies a user's edit to the tree first and then brings whatever was derived from it back into
 * step: the followed line and the board after a deletion, the shown texts after a change of game
 * information.
 */
#include "record/tree_edit.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "record/game_info.h"

namespace weiqi {

void DeleteVariation(GameState& g, Ui& ui, RecordLine& line, NodeId node) {
  assert(node != GameTree::Root());
  // A reference to the line's own list, so all that depends on it is worked out before the
  // deletion and the new choice of line.
  const std::vector<NodeId>& nodes = line.nodes();
  const auto at = std::find(nodes.begin(), nodes.end(), node);
  if (at == nodes.end()) {
    line.tree().Delete(node);  // elsewhere in the tree: the line keeps its nodes
    return;
  }
  const NodeId parent = line.tree().Parent(node);
  const std::span<const NodeId> shown = line.NodesAt(g.RecordPosition);
  // True when the deleted node is at or before the last node shown on the board, which means the
  // board's position is about to vanish.
  const bool standing = at <= std::find(nodes.begin(), nodes.end(), shown.back());
  // The branch point's position: the moves up to it.
  const int moves = static_cast<int>(
      std::count_if(nodes.begin(), at, [&](NodeId n) { return line.tree().Move(n).IsMove(); }));
  line.tree().Delete(node);
  ChooseVariation(g, line, parent);
  if (standing) ReplayLineTo(g, ui, line, std::min(moves, line.MoveCount()));
}

void SetGameInfo(GameTree& tree, SgfTexts& texts, std::string_view name, std::string_view text) {
  tree.SetText(GameTree::Root(), name, text);
  auto& root = texts.root;
  const auto old =
      std::find_if(root.begin(), root.end(), [&](const SgfProperty& p) { return p.name == name; });
  if (text.empty()) {
    if (old != root.end()) root.erase(old);
  } else if (old != root.end()) {
    // Replaced in place, so the property keeps its position among the root's texts; a new one goes
    // to the end.
    old->values = {SgfEscaped(text)};
  } else {
    root.push_back({std::string(name), {SgfEscaped(text)}});
  }
}

}  // namespace weiqi
