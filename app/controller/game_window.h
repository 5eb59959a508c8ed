// What the controller and its parts need of the window that shows the game.
#pragma once

#include <QString>
#include <vector>

#include "app/controller/analysis.h"
#include "game/ports.h"
#include "print/printed_record.h"

namespace weiqi {

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  // The cells, labels, buttons, sound and pointer, as the core writes them.
  virtual Ui ui() = 0;
  // After a handler or an engine answer: the cells get their pixels once, for what they were
  // left showing, and the labels (from the game's counters) and the record panel follow the
  // game.
  virtual void ShowGame() = 0;
  // The record panel alone, after the computer's move.
  virtual void ShowRecordTexts() = 0;
  // The busy pointer, while the computer thinks or works out the dead stones; the turn
  // pointer (Feedback::SetTurnPointer) gives the stone back.
  virtual void ShowBusy() = 0;
  virtual void SetTitle(const QString& title) = 0;
  // Wipes all a printed record left on the window's surface, repeat list and board alike.
  virtual void WipeSheet() = 0;
  // The last seconds of the side to move's period, each as it is counted with a tick.
  virtual void AnnounceSeconds(bool black, int seconds) {
    (void)black;
    (void)seconds;
  }
  // The two clocks, under each player's row; empty texts hide them (no time control).
  virtual void ShowClocks(const QString& black, const QString& white) {
    (void)black;
    (void)white;
  }
  // The engine's hint: numbered marks on the board (1 = best), number 0 a light mark on a
  // stone of a group in danger; empty takes them away.
  struct HintMark {
    int16 col, row;
    int number;
    bool operator==(const HintMark&) const = default;
  };
  virtual void ShowHints(const std::vector<HintMark>& marks) { (void)marks; }
  // The live analysis of the position shown ("研究"): its candidates and ownership, for the
  // side to move (`blackToMove`); empty for none. `on`: whether "研究" is on.
  virtual void ShowLiveAnalysis(const LiveView& view, bool blackToMove) {
    (void)view, (void)blackToMove;
  }
  virtual void ShowResearching(bool on) { (void)on; }
  // The engine's view in the panel beside the board: a hint's values, a score estimate, a
  // reviewed move's better line; empty for none.
  virtual void ShowAnalysis(const QString& text) { (void)text; }
  // The busy pointer on the hint button alone, while the engine thinks about a hint.
  virtual void ShowHintBusy(bool busy) { (void)busy; }
  // A review's progress: `done` of `total` positions; total 0 when none is running.
  virtual void ShowReviewProgress(int done, int total) {
    (void)done;
    (void)total;
  }
  // The mistakes a review found, and the positions it has no result for, by move number, each
  // with its text; a click on one goes to that move (GameController::GoToMove).
  struct Mistake {
    int move;
    QString text;
    bool noResult = false;
  };
  virtual void ShowMistakes(const std::vector<Mistake>& mistakes) { (void)mistakes; }
  // The window's own drawing surface, under the cells, where the printed record is drawn.
  virtual Surface& sheet() = 0;
  // Hiding the cells and printing what the window shows.
  virtual PrintHost& printHost() = 0;
  // Combo1 (black) or Combo2 shows `player`, as a choice made in it would.
  virtual void SetPlayerChoice(bool black, Player player) = 0;
};

}  // namespace weiqi
