// The game in progress as the autosave keeps it, so that a crash or a power loss loses
// nothing: the record (the loaded tree, or the game on the board) as SGF, the line followed
// through it, the moves on the board and the rest a rebuild cannot tell. It is restored by the
// same moves and steps a user makes, never by copying tables, and only when the rebuilt game
// shows exactly what the file says it showed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"
#include "record/record_line.h"
#include "record/result.h"
#include "record/sgf.h"

namespace weiqi {

struct SavedGame {
  // The loaded record's whole tree, or the game on the board with its game information.
  std::string sgf;
  bool recordLoaded = false;
  // The line followed through the tree: (depth, child) wherever it leaves the first child;
  // a last (depth, 0) where the line ends before the tree does (own moves kept after it).
  std::vector<std::pair<std::uint32_t, std::uint32_t>> line;
  int16 recordPosition = 0;
  int16 branchPosition = 0;
  bool reviewing = false;
  std::vector<std::pair<int16, int16>> moves;  // the board's moves 1..MoveNumber
  bool showMoveNumbers = false;
  float komi = 0;
  GameResult result;
  struct Dead {
    int16 col, row, mark;
    bool operator==(const Dead&) const = default;
  };
  std::vector<Dead> dead;
  int16 saveSerial = 0;
  // What the rebuilt game must show: the board row by row ('.', 'X', 'O'), turn, captures.
  std::string board;
  bool blackToMove = true;
  int capturedByBlack = 0;
  int capturedByWhite = 0;
  // The window's own keys and values (players, clock, file name), one line each, kept as
  // given: keys of lower-case letters and '-', values without line breaks.
  std::vector<std::pair<std::string, std::string>> extras;
  // When the game last changed, in ms since the epoch: what a restore tells the user.
  std::int64_t changedAt = 0;
  bool operator==(const SavedGame&) const = default;
};

// Larger files are refused unread: the record's own limit and room for the rest.
inline constexpr std::size_t kMaxAutosaveBytes = kMaxSgfBytes + (std::size_t{1} << 20);

// The game as it stands. `line` is the loaded record's (null when none is loaded), `texts`
// the game information of a game on the board.
// Without `withSgf` the record's text is left empty, for a caller that holds it already.
SavedGame SaveGame(const GameState& g, const RecordLine* line, const SgfTexts& texts,
                   bool withSgf = true);

// The whole file: the game as it stands, after which the journal is appended.
std::string FormatSavedGame(const SavedGame& s);
// One line of the journal: what changed from `before` to `after` (the moves kept and added,
// the points changed, the record's text as the part that changed), checked by a CRC of its
// own, so that a line cut off by a crash is told from a whole one. Empty when nothing changed.
// Without `sgfMayDiffer` the record's texts are taken as equal (and may be empty).
std::string JournalEntry(const SavedGame& before, const SavedGame& after, bool sgfMayDiffer = true);
// The whole file and its journal, up to the last whole and sound line: a write cut off at any
// byte gives a state the game was in. Refuses, saying why, anything that FormatSavedGame and
// JournalEntry would not write.
Result<SavedGame, std::string> ParseSavedGame(std::string_view bytes);

// What a restore gives besides the game itself.
struct RestoredGame {
  RecordLine line;  // the loaded record, following the saved line; empty without one
  SgfTexts texts;   // the record's texts, or the game information of a game on the board
};

// Rebuilds the saved game into `g` and the window, through the moves and steps that made it.
// Nothing is touched, and the reason is given, when the file does not rebuild to what it
// says it showed (a hostile or broken file is refused this way too).
// With `ui`, the board shown as that rebuild leaves it, the dead stones marked.
Result<RestoredGame, std::string> RestoreGame(const SavedGame& s, GameState& g);
Result<RestoredGame, std::string> RestoreGame(const SavedGame& s, GameState& g, Ui& ui);

}  // namespace weiqi
