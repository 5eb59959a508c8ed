// The engine's turn: the engine loop that plays the computer's sides, each side's engine chosen
// from the engine list by a new game, and the engines tried in the background for what they
// say of themselves (their names for the record, whether they take a level).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/game_window.h"
#include "engine/background_work.h"
#include "engine/engine_library.h"
#include "engine/engine_loop.h"
#include "platform/platform.h"

namespace weiqi {

class EngineTurn {
 public:
  // The engine library at `libraryPath` plays; answers of the background come back on
  // `owner`'s thread. `platform` is given the engine trials of the engine list's dialog.
  EngineTurn(QObject* owner, GameState& g, GameWindow& window, Platform& platform,
             QString libraryPath);
  ~EngineTurn();
  EngineTurn(const EngineTurn&) = delete;
  EngineTurn& operator=(const EngineTurn&) = delete;

  EngineLoop& loop() const { return *loop_; }

  // Why an engine failed, until a new game; empty when nothing is to say.
  const QString& note() const { return note_; }
  // What the engine loop or a question could not do, below the game's state.
  void Failed(const QString& text);

  // Each computer side's engine by its name in the engine list; a name the list lacks is said
  // below the game's state, and the default engine plays that side.
  void ChooseEngines(const NewGameSetup& setup);
  // A computer side whose name was not typed gets the name its engine calls itself, once the
  // engine, tried in the background, has said it: `named(black, name)`.
  void NameEngines(const NewGameSetup& setup,
                   std::function<void(bool black, const QString& name)> named);

  // What the engine of a command line (empty: the settings' one) says of itself.
  struct KnownEngine {
    QString name, version;
    bool listsLevel = false;
  };
  // Tried in the background once for the program's run; `then` is not called when it could
  // not be tried.
  void KnowEngine(const std::string& command, std::function<void(const KnownEngine&)> then);
  bool Knows(const std::string& command) const { return known_.count(command) > 0; }
  // The engine of the command line `engine` (empty: the settings' engine, a side's without
  // one from the list) by the name it gives, else its list name; empty for GNU Go, whose
  // known name and words stay.
  QString HintEngineName(const std::string& engine = {}) const;
  // The engine a hint and the live analysis ask when `black` (or White) is to move: that
  // side's from the engine list, as the new game chose it, else the settings' (empty).
  const std::string& SideEngine(bool black) const { return commands_[black ? 0 : 1]; }

  // The window closes: answers still to come are dropped.
  void Close() { closing_ = true; }

 private:
  // Tries the engine of a command line (empty: the settings' one), on whatever thread.
  EngineTrial TryEngine(const QString& command);
  // Whether the list's engine `engine` (empty: the default one) lists `level`, for the
  // new-game dialog.
  void AskListsLevel(const QString& engine, std::function<void(bool)> answer);

  GameWindow& window_;
  Platform& platform_;
  QString libraryPath_;
  BackgroundWork work_;
  std::unique_ptr<EngineLoop> loop_;
  bool closing_ = false;
  QString note_;
  std::string commands_[2];     // Black's and White's engines, as the loop was told them
  EngineLibrary probeLibrary_;  // for trying engines; loaded at the first trial
  std::map<std::string, KnownEngine> known_;  // by command line
  std::map<std::string, std::vector<std::function<void(const KnownEngine&)>>> asked_;
};

}  // namespace weiqi
