// A window without a screen: the labels keep their last texts and the buttons their state (the
// game keeps its own facts; nothing reads these back but tests), so the
// core's own operations can replay, analyse and count a record exactly as the window does.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/ports.h"

namespace weiqi {

class HeadlessUi final : public Controls, public Feedback {
 public:
  HeadlessUi() {
    labels_.fill("0");
    enabled_.fill(true);
  }

  Ui ui() { return Ui{cells_, *this, *this}; }

  std::string LabelText(Label label) const { return labels_[Slot(label)]; }
  void SetLabelText(Label label, std::string_view text) override {
    labels_[Slot(label)].assign(text);
  }
  bool IsEnabled(Button button) const { return enabled_[Slot(button)]; }
  void SetEnabled(Button button, bool enabled) override { enabled_[Slot(button)] = enabled; }
  // Both sides are played by a person, so no handler waits for the engine.
  int PlayerChoice(bool) const override { return kPerson; }
  void SetCaption(std::string_view) override {}

  void PlaySoundFile(std::string_view) override {}
  void SetTurnPointer(bool) override {}

 private:
  static std::size_t Slot(Label label) { return static_cast<std::size_t>(label); }
  static std::size_t Slot(Button button) { return static_cast<std::size_t>(button) - 1; }

  NullCellPainter cells_;
  std::array<std::string, 3> labels_;
  std::array<bool, 16> enabled_{};  // Command1..Command16
};

}  // namespace weiqi
