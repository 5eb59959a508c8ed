// What the printed-sheet tests and benchmarks share: pixels of the window's canvas, a surface
// that writes every call as a line of text, and the printed board's place.
#pragma once

#include <QPainter>
#include <sstream>
#include <string>
#include <vector>

#include "game/ports.h"
#include "platform/platform.h"
#include "print/printed_record.h"
#include "print/printer_drawing.h"
#include "record/record_file.h"
#include "tests/support/real_games.h"
#include "tests/support/recording_ui.h"
#include "tests/support/started_state.h"
#include "view/canvas.h"

namespace weiqi::testing {

// The colour a page shows at the window-unit point (x, y).
inline Rgb PixelAt(const QImage& page, double x, double y) {
  const QRgb c = page.pixel(UnitsToPixels(x), UnitsToPixels(y));
  return {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
          static_cast<std::uint8_t>(qBlue(c))};
}

inline std::string ColourName(Rgb c) {
  if (c == kRgbBlack) return "black";
  if (c == kRgbWhite) return "white";
  if (c == kRgbYellow) return "yellow";
  if (c == kRgbRed) return "red";
  return "other";
}

// Every drawing call as one line: "Line 10,20 30,40 black", "Circle 5,5 3 white",
// "FillRect 0,0 9,9 yellow".
class RecordingSurface final : public Surface {
 public:
  void Line(double x1, double y1, double x2, double y2, Rgb colour) override {
    Log() << "Line " << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << ' ' << ColourName(colour);
  }
  void Circle(double cx, double cy, double radius, Rgb colour) override {
    Log() << "Circle " << cx << ',' << cy << ' ' << radius << ' ' << ColourName(colour);
  }
  void FillRect(double x1, double y1, double x2, double y2, Rgb colour) override {
    Log() << "FillRect " << x1 << ',' << y1 << ' ' << x2 << ',' << y2 << ' ' << ColourName(colour);
  }
  std::vector<std::string> Take() {
    Flush();
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 private:
  std::ostringstream& Log() {
    Flush();
    pending_ = true;
    return line_;
  }
  void Flush() {
    if (!pending_) return;
    lines_.push_back(line_.str());
    line_.str({});
    pending_ = false;
  }
  std::ostringstream line_;
  bool pending_ = false;
  std::vector<std::string> lines_;
};

// The board of the window the sheet is drawn on in these tests.
inline constexpr int16 kTestBoardOrigin = 120;
inline constexpr SheetBoard kTestSheet{kCellSize, kTestBoardOrigin};

}  // namespace weiqi::testing

namespace weiqi::testing {

// A window without cells: printing grabs what the canvas shows.
class CanvasPrintHost final : public PrintHost {
 public:
  explicit CanvasPrintHost(const Canvas& canvas) : canvas_(canvas) {}
  void SetCellsVisible(bool) override {}
  void PrintWindow() override { page = canvas_.image().copy(); }
  int16 BoardOrigin() const override { return kTestBoardOrigin; }
  QImage page;

 private:
  const Canvas& canvas_;
};

// The loaded record of `g` printed on `canvas`; the page as the screen showed it.
inline QImage RenderSheet(GameState& g, Canvas& canvas) {
  canvas.Clear(QColor(240, 240, 240));
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  CanvasPrintHost host(canvas);
  PrintRecord(g, u, canvas, host);
  return host.page;
}

// The same on a canvas of the window's size.
inline QImage RenderSheet(GameState& g, int width = 1280, int height = 720) {
  Canvas canvas;
  canvas.resize(width, height);
  return RenderSheet(g, canvas);
}

// What `canvas` keeps, as a page drawn again at each device's resolution.
inline PrintedPage SheetPage(const Canvas& canvas) {
  return {canvas.size(), [&canvas](QPainter& p) { canvas.DrawShapes(p); }};
}

}  // namespace weiqi::testing
