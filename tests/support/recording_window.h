// A fake window for the controller's parts, tested without widgets: what a part shows is kept
// (the clocks, the seconds counted, the hints and texts), and the cells, labels, sounds and
// pointer go to a RecordingUi as lines of text.
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "app/controller/controller_host.h"
#include "app/controller/game_window.h"
#include "tests/support/recording_ui.h"

namespace weiqi::testing {

class RecordingWindow final : public GameWindow {
 public:
  Ui ui() override { return recording.ui(); }
  void ShowGame() override { ++gamesShown; }
  void ShowRecordTexts() override { ++recordTextsShown; }
  void ShowBusy() override { ++busyShown; }
  void SetTitle(const QString& t) override { title = t; }
  void WipeSheet() override {}
  void AnnounceSeconds(bool black, int seconds) override { announced.emplace_back(black, seconds); }
  void ShowClocks(const QString& black, const QString& white) override { clocks = {black, white}; }
  void ShowHints(const std::vector<HintMark>& marks) override { hints = marks; }
  void ShowAnalysis(const QString& text) override { analysis = text; }
  void ShowHintBusy(bool busy) override { hintBusy = busy; }
  Surface& sheet() override { return sheet_; }
  PrintHost& printHost() override { return host_; }
  void SetPlayerChoice(bool, Player) override {}

  RecordingUi recording;
  int gamesShown = 0, recordTextsShown = 0, busyShown = 0;
  QString title, analysis;
  std::vector<std::pair<bool, int>> announced;  // (black, seconds)
  std::pair<QString, QString> clocks;
  std::vector<HintMark> hints;
  bool hintBusy = false;

 private:
  class NoSurface final : public Surface {
    void Line(double, double, double, double, Rgb) override {}
    void Circle(double, double, double, Rgb) override {}
    void FillRect(double, double, double, double, Rgb) override {}
  } sheet_;
  class NoPrintHost final : public PrintHost {
    void SetCellsVisible(bool) override {}
    void PrintWindow() override {}
    int16 BoardOrigin() const override { return 0; }
  } host_;
};

// The controller as a part sees it, counting the changes the part reports; `onChange` is what
// the test's own path after a change does.
class RecordingHost final : public ControllerHost {
 public:
  explicit RecordingHost(GameState& g) : g_(g) {}
  void Changed() override {
    ++changes;
    if (onChange) onChange();
  }
  void ReplaceGame(const std::function<void(GameState&, Ui&)>& change) override {
    Ui none = ui_.ui();
    change(g_, none);
    ++replaced;
    Changed();
  }
  void RecordChanged() override { ++recordChanges; }
  void Autosave() override { ++autosaves; }
  bool Started() const override { return started; }
  bool Closing() const override { return closing; }
  bool BoardFree() const override { return free; }

  std::function<void()> onChange;
  int changes = 0, replaced = 0, recordChanges = 0, autosaves = 0;
  bool started = true, closing = false, free = true;

 private:
  GameState& g_;
  RecordingUi ui_;
};

}  // namespace weiqi::testing
