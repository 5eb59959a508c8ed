// Widgets that keep what is drawn on them, in window units (1/1440 inch).
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "game/ports.h"

namespace weiqi {

// The one place where window units (1/1440 inch) become pixels: the logical DPI of the
// primary screen / 1440 (1/15 at 96 DPI). Pixel positions are floor(units * PixelsPerUnit()).
double PixelsPerUnit();
int UnitsToPixels(double units);

// A widget that keeps what is drawn on it: its own canvas (a QImage at the widget's device
// pixel ratio, sized to the widget), repainted from there. Implements Surface in window units.
// Drawing is aliased and exact: a point covers the logical pixel UnitsToPixels gives.
class Canvas : public QWidget, public Surface {
  Q_OBJECT

 public:
  explicit Canvas(QWidget* parent = nullptr);

  // 1 px, no antialiasing; both end points are drawn.
  void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
  // The 1 px outline: the pixels whose distance from the centre pixel is within half a
  // pixel of the radius.
  void Circle(double cx, double cy, double radius, Rgb colour) override;
  // Both corners' pixels included.
  void FillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  // A solid disc: every pixel within the radius (plus half a pixel) of the centre pixel.
  void FillCircle(double cx, double cy, double radius, Rgb colour);
  // The whole canvas.
  void Clear(QColor colour);
  // What is kept, at the widget's present size.
  const QImage& image() const;

  // Also keeps what is drawn as shapes in window units, so that DrawShapes can draw it again
  // at another device's resolution. For the window's own surface, which is printed; cells
  // do not need it.
  void KeepShapes(bool keep);
  // The background and the kept shapes, drawn with `painter` in this widget's logical
  // pixels: lines and outlines one screen pixel wide, so a page looks like the screen, but
  // sharp at the painter's resolution.
  void DrawShapes(QPainter& painter) const;
  std::size_t ShapeCount() const { return shapes_.size(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  // Keeps the contents that still fit.
  void resizeEvent(QResizeEvent*) override;
  // Draws `picture` unscaled at the top-left corner over a cleared canvas.
  void ShowPicture(const QImage& picture);

 private:
  // Sets the logical pixel (x, y); outside the canvas nothing happens.
  void Plot(int x, int y, QRgb colour);
  // Sets logical pixels x1..x2 of row y.
  void Span(int x1, int x2, int y, QRgb colour);
  // Fits image_ to the widget's size and pixel ratio (a hidden widget gets no resize events).
  void EnsureImage() const;
  // Asks for one repaint of the whole canvas, however many drawing calls come before it.
  void Changed();
  QColor Background() const;

  // A line, a band of concentric outlines of one colour (merged as they come: a stone is
  // hundreds of them), or a filled rectangle; coordinates in window units.
  struct Shape {
    enum class Kind : std::uint8_t { Line, Ring, Rect } kind;
    QRgb colour;
    double a, b, c, d;  // x1, y1, x2, y2; for a ring cx, cy, outer and inner radius
  };
  void Keep(const Shape& shape);
  // Drops shapes drawn again later: the later copy covers all the earlier one did. Run as
  // the list doubles, so a sheet printed again and again does not pile up.
  void Compact();
  // Drops the kept shapes that lie wholly under the rectangle about to be filled.
  void Cover(double x1, double y1, double x2, double y2);

  mutable QImage image_;
  mutable double ratio_ = 1;  // device pixels per logical pixel of image_
  bool repaintAsked_ = false;
  bool keepShapes_ = false;
  std::vector<Shape> shapes_;
  std::size_t compacted_ = 0;  // the number of shapes after the last Compact
  QColor cleared_;  // the colour of the last Clear; invalid for the background
};

// One board cell: a Canvas that shows a picture unscaled from its top-left corner (a new
// picture wipes everything drawn before) and reports presses and moves.
class Pic : public Canvas {
  Q_OBJECT

 public:
  // index 1..361 (0 for the design-time cell).
  explicit Pic(int index, QWidget* parent = nullptr);
  int index() const { return index_; }
  // False when the file is missing or unreadable; the canvas is then left as it was.
  bool SetPicture(const QString& path);
  void SetPicture(const QImage& picture);

 signals:
  void pressed(int index, Qt::MouseButton button);
  void moved(int index);

 protected:
  void mousePressEvent(QMouseEvent*) override;
  // Mouse tracking is on, so moves come without a button held.
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  int index_;
};

}  // namespace weiqi
