// "打印棋谱": the game printed as a Go book (print question, printer or files), or, as first
// designed, the loaded record replayed onto the window's own surface and the window printed.
#pragma once

#include "app/controller/clock_keeper.h"
#include "app/controller/controller_host.h"
#include "app/controller/game_window.h"
#include "app/controller/studied_record.h"
#include "engine/engine_loop.h"
#include "platform/platform.h"

namespace weiqi {

class RecordPrinting {
 public:
  RecordPrinting(ControllerHost& host, GameState& g, GameWindow& window, Platform& platform,
                 EngineLoop& engine, ClockKeeper& clock, const StudiedRecord& record)
      : host_(host),
        g_(g),
        window_(window),
        platform_(platform),
        engine_(engine),
        clock_(clock),
        record_(record) {}

  void Print();

 private:
  ControllerHost& host_;
  GameState& g_;
  GameWindow& window_;
  Platform& platform_;
  EngineLoop& engine_;
  ClockKeeper& clock_;
  const StudiedRecord& record_;
};

}  // namespace weiqi
