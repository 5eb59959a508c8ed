// Records of the Go servers' own formats, read as records of their own (read-only: what is
// saved from them is SGF): Tygem's ".gib" and WBaduk's ".ngf". Each becomes the tree its SGF
// would read to: the players and their ranks, the date, the result, komi, handicap and moves.
#pragma once

#include <string_view>

#include "record/game_tree.h"
#include "record/result.h"
#include "record/sgf.h"
#include "record/text_encoding.h"

namespace weiqi {

// A Tygem record: a header of "\[KEY=VALUE\]" lines between "\HS" and "\HE" (GAMEBLACKNAME and
// GAMEWHITENAME "name (rank)", GAMEDATE "2015- 3-21-...", GAMEINFOMAIN's comma-separated
// "GONGJE:65" komi in tenths, "GRLT:n" the kind of result with "ZIPSU:n" its margin in tenths),
// then the game between "\GS" and "\GE": "INI 0 1 H ..." with H handicap stones on the star
// points, "STO 0 N C X Y" move N (numbered on by one) of colour C (1 Black, 2 White) at column
// X, row Y (0 to 18, row 0 at the top), "SKI 0 N" a pass. Refuses, naming the line, a file
// without its game, a move off the board, of another colour or out of its number.
Result<GameTree, SgfError> ReadGib(std::string_view bytes,
                                   const TextDecoder& decoder = BuiltInDecoder());

// A WBaduk record: line 2 the board size, 3 White's "name rank", 4 Black's, 6 the handicap,
// 8 the komi, 9 the date "YYYYMMDD ...", 11 the result in words ("White wins by
// resignation", "흑 3.5집 승"), 12 the number of moves, then one "PM" line per move: two
// letters of its number, its colour B or W and its column and row as letters, "B" the first
// ("AA" a pass). Refuses, naming the line, a board other than 19 x 19, a move off the board or
// of no colour, and moves fewer or more than the file says.
Result<GameTree, SgfError> ReadNgf(std::string_view bytes,
                                   const TextDecoder& decoder = BuiltInDecoder());

}  // namespace weiqi
