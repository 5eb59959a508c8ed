// A window without a screen: it shows nothing, since the game keeps its own facts, so the
// core's own operations can replay, analyse and count a record exactly as the window does.
#pragma once

#include <string_view>

#include "game/ports.h"

namespace weiqi {

class HeadlessUi final : public Controls, public Feedback {
 public:
  Ui ui() { return Ui{cells_, *this, *this}; }

  void SetLabelText(Label, std::string_view) override {}
  void SetEnabled(Button, bool) override {}
  // Both sides are played by a person, so no handler waits for the engine.
  int PlayerChoice(bool) const override { return kPerson; }
  void SetCaption(std::string_view) override {}

  void PlaySoundFile(std::string_view) override {}
  void SetTurnPointer(bool) override {}

 private:
  NullCellPainter cells_;
};

}  // namespace weiqi
