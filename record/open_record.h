// A record read from a file, the way "装入" and weiqi-tool both read one: only a regular file,
// in the format DetectRecordFormat gives (SGF texts through the caller's decoder).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/game_tree.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/result.h"
#include "record/sgf.h"

namespace weiqi {

struct OpenedRecord {
  GameTree tree;              // the whole record; a ".qp" record is one line
  RecordFile record;          // its main line
  SgfTexts texts;             // game information, comments and other properties of an SGF record
  std::string note;           // what an SGF main line left out, for the user; usually empty
  std::optional<float> komi;  // an SGF record's KM
  // A collection's games, every one of them as read (the one above among them); empty for a
  // file of one game.
  std::vector<GameTree> games;
  std::vector<TextPosition> origins;  // where each of `games` starts in the file
  std::size_t game = 0;               // which of `games` the record above is
};

struct OpenFailure {
  enum class Kind {
    Unreadable,  // no regular file, or reading failed
    TooLarge,    // over kMaxRecordFileBytes; `message` is the reader's own
    Unparsable,  // the reader refused it
  } kind = Kind::Unparsable;
  RecordFormat format = RecordFormat::Qp;  // the reader that was asked
  std::string message;                     // why, for the user, after the file's name
  int line = 0;                            // of a ".qp" record, where known; else 0
};

// Makes `sgf` the record `opened` holds, keeping its collection as it is.
void TakeSgfRecord(OpenedRecord& opened, SgfRecord sgf);

// The record in `bytes`; `name` (a file name) helps to tell the format.
Result<OpenedRecord, OpenFailure> ParseRecordText(std::string_view name, std::string_view bytes,
                                                  const TextDecoder& decoder);

// Game `k` of `opened`'s collection as the record opened: its tree, main line and texts, the
// collection kept. Precondition: k < opened.games.size().
Result<OpenedRecord, OpenFailure> ChooseGame(OpenedRecord opened, std::size_t k);

// One line for the list a collection's game is chosen from: the players (with ranks), the
// result, the date and the start of the first comment, "芈昱廷 九段 对
// 柯洁，B+R，2017-05-23，开局…".
std::string GameSummary(const GameTree& tree);

// The record in the file at `path`; anything but a regular file is refused unopened.
Result<OpenedRecord, OpenFailure> OpenRecordFile(const std::string& path,
                                                 const TextDecoder& decoder);

}  // namespace weiqi
