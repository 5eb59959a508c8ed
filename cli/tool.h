// The commands of weiqi-tool: replay, analyse, count and convert records from scripts. Every
// result comes from the core's own operations behind a headless window, never from a copy of
// the rules.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_review.h"
#include "game/game_state.h"
#include "record/game_tree.h"
#include "record/open_record.h"
#include "record/record_file.h"
#include "record/result.h"
#include "record/sgf.h"
#include "stoneai/game_commands.h"

namespace weiqi::tool {

using LoadedRecord = OpenedRecord;
// The start-up state, a record replayed as "装入" does, the record's main line as a game and
// that game as an engine is handed it, as the batch review has them.
using batch::HandedOver;
using batch::RecordGame;
using batch::Replay;
using batch::StartUpState;

// The board's size ("SZ 19"), then the game information of `texts`, one property a line
// ("PB 狠呆呆", "RE W+R"), in the order of kGameInfoNames; line breaks inside a value become
// spaces.
std::string InfoListing(int size, const SgfTexts& texts);

// "nodes N" (every node of the tree) and "lines N" (paths from the root to a leaf).
std::string TreeListing(const GameTree& tree);

// The record in `bytes`, read in the format DetectRecordFormat gives; on failure the message for
// standard error, starting with `name`.
Result<LoadedRecord, std::string> ParseRecord(std::string_view name, std::string_view bytes);

// The same for the file at `path` (at most the size either reader accepts is read); anything
// but a regular file is refused unopened.
Result<LoadedRecord, std::string> ReadRecord(const std::string& path);

// N lines of N characters ('.', 'X', 'O') for a board of N lines, row 1 first, then
// "captures B W" (the capture totals) and "moves N".
std::string PositionListing(const GameState& g);

// TerritoryEstimate as N lines of N integers separated by single spaces, row 1 first.
std::string TerritoryListing(const GameState& g);

// The game that a save would write as `record`: its start position, engine values and first
// mover, and its moves as MoveList 1..MoveNumber. The board itself is left at start-up.
GameState RecordAsGame(const RecordFile& record);

// The folder whose libstoneai1.so `genmove` asks; by default the running program's.
void SetProgramFolder(std::string folder);

// Runs one command line (without the program name). Returns the exit status: 0 on success,
// 1 when a file was refused or could not be written, 2 on a usage error.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace weiqi::tool
