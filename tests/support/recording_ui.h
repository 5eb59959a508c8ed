// A fake window for core tests: every painting call, label change, button change, sound and
// pointer change becomes one line of text, so a test can compare whole listings.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/ports.h"
#include "game/show.h"

namespace weiqi::testing {

class RecordingUi final : public CellPainter, public Controls, public Feedback {
 public:
  RecordingUi() {
    // Buttons 1 to 16 start enabled. IsEnabled() reads with at(), which throws for a button that
    // was neither filled in here nor set later.
    for (int b = 1; b <= 16; ++b) enabled_[static_cast<Button>(b)] = true;
    labels_[Label::Label5] = labels_[Label::Label7] = labels_[Label::Label9] = "0";
  }

  // One object fills all three places, so painting, control and feedback lines stay in the order
  // of the calls.
  Ui ui() { return Ui{*this, *this, *this}; }

  // The recorded lines since the last Take(), and forget them.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    // The swap leaves lines_ empty, so a second Take() straight after returns nothing.
    out.swap(lines_);
    return out;
  }
  // This is the live list: later calls add to it and Take() empties it, so copy it to keep a
  // listing.
  const std::vector<std::string>& lines() const { return lines_; }
  void set_recording(bool on) { recording_ = on; }

  // CellPainter
  void PaintEmptyCell(int16 col, int16 row) override { Log("PaintEmptyCell", col, row); }
  void PaintStone(Colour stone, int16 col, int16 row) override {
    Log(stone == Colour::Black ? "PaintStone black" : "PaintStone white", col, row);
  }
  void MarkLastMove(Colour stone, int16 col, int16 row) override {
    Log(stone == Colour::Black ? "MarkLastMove black" : "MarkLastMove white", col, row);
  }
  void PaintDeadStone(Colour stone, int16 col, int16 row, int16 mark) override {
    Log(std::string("PaintDeadStone ") + (stone == Colour::Black ? "black" : "white") +
            (mark ? " marked" : " unmarked"),
        col, row);
  }
  void DrawMoveNumber(Colour stone, int16 number, int16 col, int16 row) override {
    Log(std::string("DrawMoveNumber ") + (stone == Colour::White ? "on white " : "on black ") +
            std::to_string(number),
        col, row);
  }
  void DrawLastMoveNumber(Colour stone, int16 number, int16 col, int16 row) override {
    Log(std::string("DrawLastMoveNumber ") + (stone == Colour::White ? "on white " : "on black ") +
            std::to_string(number),
        col, row);
  }
  void DrawCellMark(CellMark mark, int16 onStone, int16 col, int16 row) override {
    static const char* const kNames[] = {"triangle", "circle", "square", "cross"};
    Log(std::string("DrawCellMark ") + kNames[static_cast<int>(mark)] +
            (onStone == kBlack   ? " on black"
             : onStone == kWhite ? " on white"
                                 : ""),
        col, row);
  }
  void DrawCellLabel(std::string_view text, LabelLook look, int16 onStone, int16 col,
                     int16 row) override {
    static const char* const kLooks[] = {"", "aside ", "next ", "next aside "};
    Log(std::string("DrawCellLabel ") + kLooks[static_cast<int>(look)] + std::string(text) +
            (onStone == kBlack   ? " on black"
             : onStone == kWhite ? " on white"
                                 : ""),
        col, row);
  }
  void FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) override {
    std::ostringstream s;
    s << "FillCellSquare "
      << (colour == kRgbBlack   ? "black "
          : colour == kRgbWhite ? "white "
                                : "other ")
      << from << "-" << to;
    Log(s.str(), col, row);
  }

  // Controls
  // What the labels and buttons were last set to, for the tests to compare.
  std::string LabelText(Label label) const { return labels_.at(label); }
  void SetLabelText(Label label, std::string_view text) override {
    labels_[label] = std::string(text);
    if (recording_ && log_controls_)
      lines_.push_back("Label" + LabelName(label) + " " + std::string(text));
  }
  bool IsEnabled(Button button) const { return enabled_.at(button); }
  void SetEnabled(Button button, bool on) override {
    enabled_[button] = on;
    if (recording_ && log_controls_)
      lines_.push_back("Command" + std::to_string(static_cast<int>(button)) +
                       (on ? " enabled" : " disabled"));
  }
  void SetCaption(std::string_view caption) override { caption_ = std::string(caption); }

  // Feedback
  void PlaySoundFile(std::string_view fileName) override {
    if (recording_) lines_.push_back("Sound " + std::string(fileName));
  }
  void SetTurnPointer(bool blackToMove) override {
    pointer_black_ = blackToMove;
    if (recording_ && log_controls_)
      lines_.push_back(blackToMove ? "Pointer b.ico" : "Pointer w.ico");
  }

  // Test-side controls.
  void SetLogControls(bool on) { log_controls_ = on; }
  const std::string& caption() const { return caption_; }
  bool pointer_black() const { return pointer_black_; }

 private:
  static std::string LabelName(Label label) {
    switch (label) {
      case Label::Label5:
        return "5";
      case Label::Label7:
        return "7";
      case Label::Label9:
        return "9";
    }
    // Reached for a label other than the three above, whose line then starts with "Label?".
    return "?";
  }
  void Log(const std::string& what, int col, int row) {
    if (recording_) lines_.push_back(what + " " + std::to_string(col) + "," + std::to_string(row));
  }

  std::vector<std::string> lines_;
  bool recording_ = true;
  bool log_controls_ = false;
  std::map<Label, std::string> labels_;
  std::map<Button, bool> enabled_;
  std::string caption_;
  bool pointer_black_ = true;
};

// Who plays each side, as a choice in Combo1 and Combo2 sets it.
inline void SetPlayers(GameState& g, Player black, Player white) {
  SetPlayer(g, true, black);
  SetPlayer(g, false, white);
}

// What a listing leaves shown, whatever the order of its calls: for each cell painted, its
// look as a stone or empty picture and what was drawn over it since ("10,10: black +mark");
// the last text of each label, state of each button and the pointer; the sounds in order.
// A cell painted twice to the same look, or a label written again, changes nothing here.
inline std::vector<std::string> Effects(const std::vector<std::string>& lines) {
  std::map<std::pair<int, int>, std::string> cells;
  std::map<std::string, std::string> controls;
  std::vector<std::string> sounds;
  for (const std::string& l : lines) {
    if (l.starts_with("Sound ")) {
      sounds.push_back(l);
      continue;
    }
    const auto space = l.find(' ');
    if (l.starts_with("Label") || l.starts_with("Command") || l.starts_with("Pointer")) {
      controls[l.substr(0, space)] = l;
      continue;
    }
    const auto last = l.rfind(' ');
    const std::string at = l.substr(last + 1), what = l.substr(0, last);
    const auto comma = at.find(',');
    const std::pair<int, int> point{std::stoi(at.substr(0, comma)),
                                    std::stoi(at.substr(comma + 1))};
    if (what == "PaintEmptyCell")
      cells[point] = "empty";
    else if (what.starts_with("PaintStone "))
      cells[point] = what.substr(11);
    else if (what.starts_with("PaintDeadStone "))
      cells[point] =
          what.substr(15, what.find(' ', 15) - 15) + (what.ends_with(" marked") ? " +dead" : "");
    else
      cells[point] += " +" + what;
  }
  std::vector<std::string> out;
  for (const auto& [point, look] : cells)
    out.push_back(std::to_string(point.first) + "," + std::to_string(point.second) + ": " + look);
  for (const auto& [name, line] : controls) out.push_back(line);
  out.insert(out.end(), sounds.begin(), sounds.end());
  return out;
}

}  // namespace weiqi::testing
