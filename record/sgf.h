// SGF game records (FF[1] to FF[4]) read into and written from the program's own record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "record/game_tree.h"
#include "record/record_file.h"
#include "record/result.h"
#include "record/text_encoding.h"

namespace weiqi {

// Larger files are refused unread. Commented records with many variations run to megabytes.
inline constexpr std::size_t kMaxSgfBytes = std::size_t{32} << 20;

// RecordLength and MoveNumber are 16-bit: moves beyond this are left out with a note.
inline constexpr std::size_t kMaxSgfMoves = 32767;

struct SgfError {
  std::size_t offset = 0;  // of the problem, in bytes of the text as read (UTF-8)
  std::size_t line = 1;    // where an editor shows it: 1-based line and column (characters)
  std::size_t column = 1;
  std::string message;  // for the user, in Chinese, naming the problem, line and column
  bool operator==(const SgfError&) const = default;
};

// The refusal of a record file over kMaxSgfBytes, the same from every reader of records.
SgfError RecordTooLarge();

// One property as the file holds it: its identifier (upper-case letters, as FF[4] spells
// them) and its values between the brackets, escapes kept, in UTF-8.
struct SgfProperty {
  std::string name;
  std::vector<std::string> values;
  bool operator==(const SgfProperty&) const = default;
};

// What a record holds besides its moves, to show and to write back. Properties the writer
// makes itself (GM, FF, CA, AP, SZ, AB, AW, AE, PL, WQ, B, W) are not kept.
struct SgfTexts {
  // The root's properties, game information and comment among them, in the file's order;
  // those of further nodes before the first move join them.
  std::vector<SgfProperty> root;
  // Per entry of the record's moves, the other properties of its node (its comment, marks);
  // the list ends with the last move that has any. MainLineRecord leaves them in the tree.
  std::vector<std::vector<SgfProperty>> moves;
  bool variations = false;  // the file had variations, which are not kept
  bool operator==(const SgfTexts&) const = default;
};

struct SgfRecord {
  GameTree tree;  // the whole first game tree as the file holds it
  // The main line as the program's own record, for what plays a single line.
  RecordFile record;
  SgfTexts texts;
  // Empty when the whole main line was taken; otherwise, for the user, why and how many
  // moves were left out (the board always alternates colours).
  std::string note;
  std::optional<float> komi;  // KM of the root node, when it holds a number
  std::string result;         // RE of the root node as written ("B+R", "W+6.5"), else empty
};

// The root properties shown as game information, in the order they are shown.
inline constexpr std::string_view kGameInfoNames[] = {
    "PB", "BR", "PW", "WR", "KM", "HA", "RE", "TM", "OT", "DT", "EV", "RO", "PC", "GN", "RU", "SO"};

// The first value of the property `name` of `props` as text (escapes removed, soft line
// breaks joined); empty when there is none.
std::string PropertyText(const std::vector<SgfProperty>& props, std::string_view name);

// The comment (C[]) of move `moveNumber` of the record, of the root for 0; empty when none.
std::string NodeComment(const SgfTexts& texts, int moveNumber);

// Reads the whole first game tree, iteratively whatever its depth. Refuses, naming the line
// and column, a file that is malformed or too large, a move or setup point that is not on a
// 19 x 19 board and a node with two moves. Texts as ParseSgf says.
Result<GameTree, SgfError> ReadSgfTree(std::string_view bytes,
                                       const TextDecoder& decoder = BuiltInDecoder());

// Every game tree of a collection (a file of several games, one after the other), each
// holding its own text; refused, naming the line and column, as ReadSgfTree refuses one, when
// any of them is. Text after the last game is not read.
struct SgfCollection {
  std::vector<GameTree> games;
  std::vector<TextPosition> origins;  // where each game's text starts in the file
};
Result<SgfCollection, SgfError> ReadSgfCollection(std::string_view bytes,
                                                  const TextDecoder& decoder = BuiltInDecoder());

// The main line of `tree` as the program's own record, with the tree itself; refused as
// ParseSgf says, naming the line and column in the file of a game whose text starts at
// `origin` there. The moves' own texts stay in the tree (texts.moves is left empty): what
// shows them reads them there, so that reading copies none of them.
Result<SgfRecord, SgfError> MainLineRecord(GameTree tree, TextPosition origin = {});

// Reads the first game tree (ReadSgfTree) and its main line (first child at every branch)
// as the program's own record (MainLineRecord), each move's texts with it (MoveTexts), for
// what reads or writes a single line. The start
// position comes from AB/AW/AE of the nodes before the first move, the first mover from PL,
// else the first move's colour, else Black. Passes (B[], W[], tt) are moves (0, 0); a move out
// of turn, or setup after the first move, ends the record there, with a note. Refuses, naming
// the line and column, a file that is malformed, too large, not Go or
// not 19 x 19.
//
// Texts come out in UTF-8 whatever the file's encoding: a byte-order mark (UTF-8, UTF-16LE or
// BE) decides it, else CA[], else UTF-8 when the bytes are valid UTF-8, else GB18030. What the
// built-in decoder does not know goes through `decoder`; what does not decode becomes U+FFFD.
Result<SgfRecord, SgfError> ParseSgf(std::string_view bytes,
                                     const TextDecoder& decoder = BuiltInDecoder());

// The other properties of each move of `read`'s record (its comment, marks), as SgfTexts::moves
// holds them: reading a record copies none of them out of its tree, this does.
std::vector<std::vector<SgfProperty>> MoveTexts(const SgfRecord& read);

// An FF[4] record: the start position as AB/AW, PL, then one node per move. Engine values
// that are not both 0 go into the private property WQ[v1:v2], which other programs ignore.
// Start-position values other than black and white are left out; passes are B[] / W[].
// Precondition: every move is on the board or a pass.
//
// With `texts`, the root also carries texts->root and the first `textMoves` moves their own
// kept properties (entries beyond texts->moves have none).
std::string FormatSgf(const RecordFile& record, const SgfTexts* texts = nullptr,
                      std::size_t textMoves = static_cast<std::size_t>(-1));

// The game on the board: StartBoard, FirstToMove, the engine values and MoveList entries 1
// to MoveNumber; with `texts`, as above. The root carries KM (the game's komi) and, when the
// game is decided, RE in place of those of `texts`.
std::string FormatSgf(const GameState& g, const SgfTexts* texts = nullptr,
                      std::size_t textMoves = static_cast<std::size_t>(-1));

// The whole tree: the root's GM, FF, CA, AP and SZ are the writer's own, every other
// property of every node is written as it stands, in its order, variations in theirs.
std::string FormatSgf(const GameTree& tree);

// The program's version as the writer names it in AP[Weiqi:version].
std::string_view ProgramVersion();

}  // namespace weiqi
