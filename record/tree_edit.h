// The user's edits of a loaded record: its variations, on the tree, the line the review
// follows and the board standing on it, and its game information, on the tree's root and the
// texts shown from it.
#pragma once

#include <string_view>

#include "game/game_state.h"
#include "game/ports.h"
#include "record/game_tree.h"
#include "record/record_line.h"
#include "record/sgf.h"

namespace weiqi {

// Takes `node` and everything below it out of the tree. A board standing on one of those
// nodes goes back to the node before them, the branch point; the line goes on from there by
// first children. A line through `node` after the board's position goes on from its parent
// the same way; another line stays. Precondition: `node` is not the root, and the board
// shows the line at its record position.
void DeleteVariation(GameState& g, Ui& ui, RecordLine& line, NodeId node);

// Sets game information `name` (PB, KM, ...) of the root to `text`, escaped as SGF writes
// it; an empty text removes it. The texts shown from the record follow.
void SetGameInfo(GameTree& tree, SgfTexts& texts, std::string_view name, std::string_view text);

}  // namespace weiqi
