// SGF game records (FF[1] to FF[4]) read into and written from the program's own record.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "record/record_file.h"
#include "record/result.h"

namespace weiqi {

// Larger files are refused unread, as with the ".qp" records.
inline constexpr std::size_t kMaxSgfBytes = kMaxRecordFileBytes;

// RecordLength and MoveNumber are 16-bit: moves beyond this are left out with a note.
inline constexpr std::size_t kMaxSgfMoves = 32767;

struct SgfError {
  std::size_t offset = 0;  // byte offset of the problem in the file
  std::string message;     // for the user, in Chinese, naming the problem and the offset
  bool operator==(const SgfError&) const = default;
};

struct SgfRecord {
  RecordFile record;
  // Empty when the whole main line was taken; otherwise, for the user, why and how many
  // moves were left out (the board always alternates colours).
  std::string note;
  std::optional<float> komi;  // KM of the root node, when it holds a number
  std::string result;         // RE of the root node as written ("B+R", "W+6.5"), else empty
};

// Reads the main line (first child at every branch) of the first game tree. The start
// position comes from AB/AW/AE of the nodes before the first move, the first mover from PL,
// else the first move's colour, else Black. Passes (B[], W[], tt) are moves (0, 0); a move out
// of turn, or setup after the first move, ends the record there, with a note. Refuses, naming the byte offset, a file that is malformed, too large, not Go or
// not 19 x 19.
Result<SgfRecord, SgfError> ParseSgf(std::string_view bytes);

// An FF[4] record: the start position as AB/AW, PL, then one node per move. Engine values
// that are not both 0 go into the private property WQ[v1:v2], which other programs ignore.
// Start-position values other than black and white are left out; passes are B[] / W[].
// Precondition: every move is on the board or a pass.
std::string FormatSgf(const RecordFile& record);

// The game on the board: StartBoard, FirstToMove, the engine values and MoveList entries 1
// to MoveNumber, with KM (the komi) and RE (the result, when decided) in the root node.
std::string FormatSgf(const GameState& g);

// The program's version as the writer names it in AP[Weiqi:version].
std::string_view ProgramVersion();

}  // namespace weiqi
