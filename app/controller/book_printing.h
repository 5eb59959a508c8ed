// "打印棋谱" as a Go book prints the game: the print question, then the pages on the default
// printer (or, without one, as a PDF file when the user agrees), or exported as PDF, SVG or
// PNG. Dialogs and output go through the platform layer.
#pragma once

#include <QString>

#include "game/game_state.h"
#include "platform/platform.h"
#include "print/book.h"
#include "record/sgf.h"

namespace weiqi {

// What the book shows of the game: its line, the move the board stands at, its information.
struct BookSource {
  GameLine line;
  int move = 0;  // the position on the board is the line after this many moves
  GameInfo info;
};

// The line on the board: the loaded record's whole line while the board's moves are its own
// (`recordMovesOnBoard` of them, stepped through or not), else the moves on the board from the
// start position. Nothing to print without a record and without moves.
std::optional<BookSource> BookOfGame(const GameState& g, int recordMovesOnBoard,
                                     const SgfTexts& texts);

enum class BookPrintResult {
  Cancelled,   // the question or a file dialog was cancelled, or the PDF way out declined
  Printed,     // on the default printer
  SavedAsPdf,  // no printer; written as a PDF file
  Exported,    // written as the PDF, SVG or PNG file the user chose
  Failed,      // the user was told why
};

// Asks the print question, `settings` proposing the figures' length, and does what it says.
// `recordPath` names the document and proposes the files' names and folder; empty when none.
BookPrintResult PrintAsBook(Platform& platform, const BookSource& source,
                            const PrintSettings& settings, const QString& recordPath);

}  // namespace weiqi
