#include "app/controller/record_printing.h"

#include "app/controller/book_printing.h"
#include "print/printed_record.h"

namespace weiqi {

void RecordPrinting::Print() {
  QuestionHold hold(clock_, engine_);  // its dialogs must not let the computer move meanwhile
  const PrintSettings settings = platform_.PrintSetup();
  if (!settings.window) {
    // The book leaves the board and the game as they are.
    if (const auto source = BookOfGame(g_, record_.RecordMovesOnBoard(), record_.texts()))
      PrintAsBook(platform_, *source, settings, record_.path());
    return;
  }
  if (!g_.RecordLoaded) return;
  Ui u = window_.ui();
  // The printed board is no game to play on: the computer stops, whatever the buttons say.
  engine_.End();
  engine_.PositionReplaced();
  PrintRecord(g_, u, window_.sheet(), window_.printHost());
  host_.Changed();
}

}  // namespace weiqi
