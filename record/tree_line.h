// One line of a game tree, from the root to a node, on the board: the step from the tree to
// the program's own record and the moves played as the record gives their colours.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "record/game_tree.h"
#include "record/record_file.h"

namespace weiqi {

// The board value a setup property puts down: kBlack for AB, kWhite for AW, kEmpty for AE;
// -1 for any other property.
int16 SetupValue(std::string_view name);

// The side the node's PL names, if it names one.
std::optional<int16> PlayerToMove(const GameTree& tree, NodeId n);

// The line from the root to `last` as the program's own record: the start position from
// AB/AW/AE of the nodes up to the first move, the first mover from their PL, else the first
// move's colour, else Black; then every move of the line, passes (0, 0) included.
RecordFile LineRecord(const GameTree& tree, NodeId last);

// Loads the line from the root to `last` for review (LoadRecord of LineRecord) and steps
// through it as "下一步" does, each move by the colour the tree gives it, so that a move out
// of turn is played as written; setup after the first move is put onto the board where it
// comes, and a PL there gives the turn. Stops before a move that cannot be played.
void ReplayLine(GameState& g, const GameTree& tree, NodeId last);

}  // namespace weiqi
