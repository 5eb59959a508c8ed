// The controller's autosave: the game handed to the writer (Autosaver) after every change, once
// for the changes of a short while, off the window's thread; why it cannot be written said
// below the game's state; and the games that windows which died left offered back at start.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/controller/clock_keeper.h"
#include "app/controller/controller_host.h"
#include "app/controller/game_window.h"
#include "app/controller/handicap_placement.h"
#include "app/controller/saved_extras.h"
#include "platform/platform.h"
#include "record/record_line.h"
#include "record/sgf.h"

namespace weiqi {

class Autosaver;

class GameAutosave {
 public:
  struct Hooks {
    // What the window adds to the game: players, setup, clock, the record's name.
    std::function<SavedExtras()> extras;
    // Puts a game left behind on the board; false when it does not rebuild.
    std::function<bool(const SavedGame&)> restore;
    // A loaded collection's other games as SGF, kept after the game on the board (none when
    // not given).
    std::function<const std::string&()> otherGames;
  };
  // The loaded record is `line` with `texts` while the game says one is loaded.
  GameAutosave(QObject* owner, ControllerHost& host, const GameState& g, GameWindow& window,
               Platform& platform, const RecordLine& line, const SgfTexts& texts,
               const ClockKeeper& clock, const HandicapPlacement& handicap, Hooks hooks);
  ~GameAutosave();
  GameAutosave(const GameAutosave&) = delete;
  GameAutosave& operator=(const GameAutosave&) = delete;

  // After every change: the game goes to its autosave within a tenth of a second (steps held
  // down would each format the whole record).
  void Schedule();
  // While a clock runs, its time goes to the autosave once a second.
  void ScheduleClock();
  // At start: the autosave begins in the settings' folder (none without one), and the games
  // windows that are gone left unsaved are offered back, unless `recordNamed` at start.
  void OfferRestore(bool recordNamed);
  // Waits until the autosave is on disk (tests, benchmarks); the reason of a failed write.
  std::string Flush();
  // The window closes normally: the autosave of the game goes.
  void Close();
  // The file the game is autosaved to; empty when it is not.
  std::string path() const;
  // Bytes written (benchmarks).
  std::uint64_t BytesWritten() const;
  // Why the last game could not be restored; why the autosave cannot be written now.
  const QString& restoreNote() const { return restoreNote_; }
  void SetRestoreNote(const QString& note) { restoreNote_ = note; }
  QString Problem() const;

 private:
  void SaveNow();

  QObject* owner_;
  ControllerHost& host_;
  const GameState& g_;
  GameWindow& window_;
  Platform& platform_;
  const RecordLine& line_;
  const SgfTexts& texts_;
  const ClockKeeper& clock_;
  const HandicapPlacement& handicap_;
  Hooks hooks_;
  std::unique_ptr<Autosaver> writer_;
  QTimer timer_;
  Millis clockSaved_ = 0;  // when the clock's time went to the autosave last
  QString restoreNote_;
};

}  // namespace weiqi
