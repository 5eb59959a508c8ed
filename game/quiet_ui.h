// The one window that shows and says nothing: replays with no screen (weiqi-tool, the printed
// pages, the benchmarks) run the core's own operations against it exactly as they do for the
// window. The game keeps its own facts, so nothing here is kept.
#pragma once

#include <string_view>

#include "game/ports.h"

namespace weiqi {

class QuietUi final : public Controls, public Feedback {
 public:
  Ui ui() { return Ui{cells_, *this, *this}; }

  void SetLabelText(Label, std::string_view) override {}
  void SetLabelNumber(Label, int) override {}
  void SetEnabled(Button, bool) override {}
  void SetCaption(std::string_view) override {}
  void PlaySoundFile(std::string_view) override {}
  void SetTurnPointer(bool) override {}

 private:
  NullCellPainter cells_;
};

}  // namespace weiqi
