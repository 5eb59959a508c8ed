// The narrow interfaces through which the core shows its effects. The window implements
// them with real widgets; tests implement them with a recording fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_state.h"

namespace weiqi {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kRgbBlack{0, 0, 0};
inline constexpr Rgb kRgbWhite{255, 255, 255};
inline constexpr Rgb kRgbRed{255, 0, 0};
inline constexpr Rgb kRgbYellow{255, 255, 0};

// A drawing surface in window units (1/1440 inch) from its top-left corner, x to the right,
// y downwards. It keeps what is drawn. Lines and outlines are one pixel wide.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual void Line(double x1, double y1, double x2, double y2, Rgb colour) = 0;
  virtual void Circle(double cx, double cy, double radius, Rgb colour) = 0;
  // Fills the axis-parallel rectangle with the corners (x1, y1) and (x2, y2).
  virtual void FillRect(double x1, double y1, double x2, double y2, Rgb colour) = 0;
};

// The marks a record puts on a point: TR, CR, SQ and MA.
enum class CellMark : int16 { Triangle, Circle, Square, Cross };

// How a label is drawn, so that no mark on a point hides another. A record's label (LB)
// stands centred on the point, or small in the cell's top-left corner where the record also
// marks the point (the mark keeps the centre). The letter of a variation's next move is the
// program's own and looks it: small and blue, centred, or in the top-right corner where the
// record marks or labels the point.
enum class LabelLook : int16 { Record, RecordAside, NextMove, NextMoveAside };

// What one board cell shows. Points are (col, row), 1..19. None of these read game state.
// `stone` is the colour of the stone the cell shows; marks and numbers over a stone are drawn
// in its contrasting colour.
class CellPainter {
 public:
  virtual ~CellPainter() = default;
  // Board texture, the point's grid piece and its star dot.
  virtual void PaintEmptyCell(int16 col, int16 row) = 0;
  // The stone picture of that colour.
  virtual void PaintStone(Colour stone, int16 col, int16 row) = 0;
  // The newest-move triangle, over what the cell shows, in the stone's contrasting colour.
  virtual void MarkLastMove(Colour stone, int16 col, int16 row) = 0;
  // The stone, with the dead-stone square when mark != 0.
  virtual void PaintDeadStone(Colour stone, int16 col, int16 row, int16 mark) = 0;
  // The move number in the stone's contrasting colour.
  virtual void DrawMoveNumber(Colour stone, int16 number, int16 col, int16 row) = 0;
  // The newest move's number, always red, whatever the stone.
  virtual void DrawLastMoveNumber(Colour stone, int16 number, int16 col, int16 row) = 0;
  // A filled square over what the cell shows, corners (from, from) and (to, to) in window
  // units of the cell: the territory marks.
  virtual void FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) = 0;
  // A record's mark over what the cell shows, in the contrasting colour of `onStone` (the
  // board value there: black on the board and on a white stone).
  virtual void DrawCellMark(CellMark, int16 /*onStone*/, int16 /*col*/, int16 /*row*/) {}
  // A record's label over what the cell shows (LB: letters and digits, the first three), or
  // the letter of a variation's next move, as `look` says; centred ones in the marks' colour.
  virtual void DrawCellLabel(std::string_view /*text*/, LabelLook /*look*/, int16 /*onStone*/,
                             int16 /*col*/, int16 /*row*/) {}
};

// The labels the game writes its counters to.
enum class Label {
  Label5,  // move number
  Label7,  // stones captured by Black
  Label9,  // stones captured by White
};

// The buttons.
enum class Button {
  Command1 = 1,  // "开始", start the engine loop
  Command2,      // "停止", stop it
  Command3,      // "装入", load a record
  Command4,      // "分析", analysis
  Command5,      // "悔棋", take back
  Command6,      // "保存", save
  Command7,      // "下一步", next record move
  Command8,      // "上一步", previous record move
  Command9,      // "回归棋谱", return to the record
  Command10,     // "重新开始", new game
  Command11,     // "打印棋谱", print the record
  Command12,     // "显示步数", move numbers on and off
  Command13,     // "数子数目", count
  Command14,     // "官网", web page
  Command15,     // "停一手", the side to move passes
  Command16,     // "认输", the side to move resigns
  Command17,     // "提示", the engine's best moves on the board
  Command18,     // "复盘", the engine reviews the game
  Command19,     // "研究", the engine's live analysis on the board
};

// The window's controls and its caption. The game's facts live in GameState; labels and
// buttons are written from them and never read back.
class Controls {
 public:
  virtual ~Controls() = default;
  virtual void SetLabelText(Label label, std::string_view text) = 0;
  // The labels the core writes all show numbers: a window that shows them from the game's own
  // counters need not have them spelt out at every replayed move.
  virtual void SetLabelNumber(Label label, int number) {
    SetLabelText(label, std::to_string(number));
  }
  virtual void SetEnabled(Button button, bool enabled) = 0;
  virtual void SetCaption(std::string_view caption) = 0;
};

// Sound and pointer.
class Feedback {
 public:
  virtual ~Feedback() = default;
  // Plays a sound file of the program's folder ("1.wav", "2.wav") without waiting.
  virtual void PlaySoundFile(std::string_view fileName) = 0;
  // The pointer over the board shows the stone of the side to move.
  virtual void SetTurnPointer(bool blackToMove) = 0;
};

struct Ui {
  CellPainter& cells;
  Controls& controls;
  Feedback& feedback;
};

// A painter that shows nothing: for replays and legality checks with no window.
class NullCellPainter final : public CellPainter {
 public:
  void PaintEmptyCell(int16, int16) override {}
  void PaintStone(Colour, int16, int16) override {}
  void MarkLastMove(Colour, int16, int16) override {}
  void PaintDeadStone(Colour, int16, int16, int16) override {}
  void DrawMoveNumber(Colour, int16, int16, int16) override {}
  void DrawLastMoveNumber(Colour, int16, int16, int16) override {}
  void FillCellSquare(int16, int16, float, float, Rgb) override {}
};

}  // namespace weiqi
