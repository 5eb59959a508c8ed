// The ".qp" game record: comma-separated decimal 16-bit values, CR LF after every line.
// Lines 1-19 hold columns 1-19 of the start position (rows 1-19, 0 empty, 1 black, 2 white),
// line 20 the two engine values, line 21 the first mover (1 Black, any other value White),
// then one "column,row" line per move, "0,0" for a pass. The number of moves is not stored.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "record/result.h"

namespace weiqi {

// Larger files are refused unread; a record of a few hundred moves takes a few kilobytes.
inline constexpr std::size_t kMaxRecordFileBytes = 1 << 20;

struct RecordFile {
  int16 size = kDefaultBoardSize;  // lines a side; a ".qp" file is always of the default
  BoardTable<int16> start;         // playing points 0, 1 or 2; the ring is not used
  int16 engineMemory1 = 0;         // GameState::EngineMemory1 and 2, as the file keeps them
  int16 engineMemory2 = 0;
  Colour firstMover = Colour::Black;           // the file says 1 for Black, any other value White
  std::vector<std::pair<int16, int16>> moves;  // (column, row), each 1..size; (0, 0) a pass
  bool operator==(const RecordFile&) const = default;
};

// Reads a whole record. Values are taken in order, each ended by a comma or a line end (CR LF,
// LF or CR alone), so their layout over the lines is free; a leading UTF-8 byte-order mark,
// blank lines and spaces around values are ignored. Refused, with the line concerned: a file over
// kMaxRecordFileBytes (line 0), a value that is not a decimal 16-bit integer, a start-position
// value other than 0, 1 or 2, a move coordinate outside 1..19, a file that ends before the first
// mover (at the line that should come next, saying what it should hold) or inside a move, and more
// than 32767 moves.
Result<RecordFile> ParseRecordFile(std::string_view bytes);

// Puts the record into a game: its size (SetBoardSize), its start position into StartBoard,
// the engine's memory, FirstToMove (from firstMover), and its moves (at most 32767) into
// `moves`, which is one of g's move tables. Returns the number of moves.
int16 CopyRecord(const RecordFile& record, GameState& g, MoveTable& moves);

// The record of the game on the board: StartBoard, the engine values, "1" when Black moved
// first else "2", and moves 1..MoveNumber of MoveList. Precondition: the game is of the
// default size, the only one the format has (see RecordFileHoldsSize).
std::string FormatRecordFile(const GameState& g);
// Whether a ".qp" file can hold a game of `size` lines.
constexpr bool RecordFileHoldsSize(int size) { return size == kDefaultBoardSize; }

}  // namespace weiqi
