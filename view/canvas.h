// Widgets that keep what is drawn on them, in window units (1/1440 inch).
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "game/ports.h"

namespace weiqi {

// The one place where window units (1/1440 inch) become pixels: the logical DPI of the
// primary screen / 1440 (1/15 at 96 DPI). Pixel positions are floor(units * PixelsPerUnit()).
double PixelsPerUnit();
int UnitsToPixels(double units);

// Keeps what is drawn: its own canvas (a QImage at the pixel ratio of whatever shows it, sized
// to it), implementing Surface in window units, or in units of its own scale (SetScale).
// Drawing is aliased and exact, in device pixels: at the window's scale and a pixel ratio of 1
// a point covers the pixel UnitsToPixels gives. Lines and outlines are one pixel wide at the
// window's scale and grow with the zoom and the pixel ratio, in whole device pixels. Whatever
// shows it (a widget of its own, or a board showing many) says its size, pixel ratio and
// background, and is told what to repaint.
class Drawing : public Surface {
 public:
  // A canvas that keeps its drawing calls redraws them at a new size, scale or pixel ratio;
  // one that does not keeps the pixels that still fit.
  explicit Drawing(bool keepsCalls);
  ~Drawing() override;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // `pixels` pixels for `units` units (a cell: its edge in pixels for 510 units); pixels 0 is
  // the window's scale, the screen's logical DPI. What is drawn is redrawn at the new scale,
  // at once unless `later` (a size about to change too: one redrawing for both, when the
  // new size comes or when next shown).
  void SetScale(double pixels, double units, bool later = false);
  // This canvas's pixels per unit over the window's.
  double Zoom() const;
  // The width of lines and outlines, in device pixels.
  int LineWidth() const { return lineWidth_; }

  // 1 px, no antialiasing; both end points are drawn.
  void Line(double x1, double y1, double x2, double y2, Rgb colour) override;
  // The 1 px outline: the pixels whose distance from the centre pixel is within half a
  // pixel of the radius.
  void Circle(double cx, double cy, double radius, Rgb colour) override;
  // Both corners' pixels included.
  void FillRect(double x1, double y1, double x2, double y2, Rgb colour) override;
  // A solid disc: every pixel within the radius (plus half a pixel) of the centre pixel.
  void FillCircle(double cx, double cy, double radius, Rgb colour);
  // A one-colour drawing given in units (a mark of a cell), drawn in `colour` whatever the
  // colours its function draws with: the same pixels as its calls drawn one by one, from row
  // spans worked out once per figure, size, scale and pixel ratio.
  struct Figure {
    std::uint32_t key;  // tells the figures of one `draw` apart
    void (*draw)(Surface& surface, std::uint32_t key);
    bool operator==(const Figure&) const = default;
  };
  void DrawFigure(const Figure& figure, Rgb colour);
  // True when the canvas shows `picture` with `figure` drawn over it in `colour` and nothing
  // else, with no call since: drawing them again would change nothing.
  bool ShowsJust(const QImage& picture, const Figure& figure, Rgb colour) const;
  // The whole canvas.
  void Clear(QColor colour);
  // What is kept, at the widget's present size, with every drawing call so far in it.
  const QImage& image() const;
  // A canvas that keeps its calls turns them into pixels only when they are looked at (shown,
  // image(), Flush) and then only those of its newest picture or clear, which wipes all
  // before it; pixels the calls already show are left alone, and a canvas whose calls are
  // the ones it shows is not repainted at all. Calls nobody flushes are flushed from the
  // event loop. Immediate drawing, for comparisons, turns every call into pixels at once,
  // figures as their calls one by one.
  void Flush();
  void SetImmediate(bool immediate) { immediate_ = immediate; }

  // Also keeps what is drawn as shapes in window units, so that DrawShapes can draw it again
  // at another device's resolution. For the window's own surface, which is printed; cells
  // do not need it.
  void KeepShapes(bool keep);
  // The background and the kept shapes, drawn with `painter` in this widget's logical
  // pixels: lines and outlines one screen pixel wide, so a page looks like the screen, but
  // sharp at the painter's resolution.
  void DrawShapes(QPainter& painter) const;
  std::size_t ShapeCount() const { return shapes_.size(); }

  // Draws `picture` over a cleared canvas. A cell (a canvas that keeps its calls) shows it
  // as it is when it has the cell's size in device pixels, else scaled smoothly to fill the
  // cell, as it is one cell's picture; other canvases show it unscaled at the top-left.
  void ShowPicture(const QImage& picture);

 protected:
  // What shows the drawing: its size in logical pixels, device pixels per logical pixel, the
  // colour under what is drawn, and a repaint of `area` (logical pixels of the drawing).
  virtual QSize HostSize() const = 0;
  virtual qreal HostRatio() const = 0;
  virtual QColor HostBackground() const = 0;
  virtual void HostUpdate(const QRect& area) = 0;
  QRect HostRect() const { return QRect(QPoint(), HostSize()); }
  // A paint event's work: `exposed` (the drawing's logical pixels) painted with `painter` at
  // `at` in its coordinates.
  void PaintOn(QPainter& painter, const QRegion& exposed, QPoint at);
  // The host's size changed: keeps the contents that still fit.
  void Resized();

 private:
  struct Call {
    enum Kind { Line, Circle, FillRect, FillCircle, Clear, Picture, Figure } kind;
    double a = 0, b = 0, c = 0, d = 0;
    QRgb colour = 0;
    qint64 picture = 0;  // the cache key of picture_, which only the list's first call shows
    Drawing::Figure figure{};
    bool operator==(const Call&) const = default;
  };
  // A run of device pixels x1..x2 of row y.
  struct Run {
    int y, x1, x2;
  };
  void Record(Call call);
  void Render(const Call& call);
  // The runs of `figure` at this canvas's present geometry, shared by canvases of one geometry.
  const std::vector<Run>& FigureRuns(const Figure& figure);
  std::vector<Run> FigureRunsAtThisGeometry(const Figure& figure);
  // The runs FigureRuns gave last, for image_ as it was then.
  Figure memoFigure_{};
  const std::vector<Run>* memoRuns_ = nullptr;
  std::uint64_t memoCleared_ = 0;
  std::uint64_t memoGeometry_ = 0;
  std::uint64_t geometry_ = 0;  // counts the images EnsureImage made
  // Takes the figures shown after calls_ off, when calls_ start with a picture; false when
  // it cannot.
  bool UndoFigures();
  // Device pixel of a coordinate in units.
  int Dev(double units) const;
  // Sets device pixels x1..x2 of row y.
  void Span(int x1, int x2, int y, QRgb colour);
  // image_ from `picture` of the same size and format.
  void CopyRows(const QImage& picture);
  // A square of the line width around device pixel (x, y).
  void Dot(int x, int y, QRgb colour);
  // Fits image_ to the widget's size, scale and pixel ratio (a hidden widget gets no resize
  // events). True when it drew image_ afresh (a canvas that keeps its calls: all of them).
  bool EnsureImage(bool askRatio = true);
  // Flush, saying whether the pixels changed.
  bool FlushPixels();
  // Takes the image drawn before for calls_ at this geometry and `size`, if there is one, or
  // (store) offers image_ as that image.
  bool Shared(bool store, QSize size);
  // A canvas that keeps its calls and has had none, nor an image yet.
  bool Undrawn() const;
  // The calls start with a picture or a clear: they alone decide every pixel.
  bool WholeCalls() const;
  // Notes drawing on `area` (logical pixels), which the event loop shows: a canvas that keeps
  // its calls is flushed then, and repainted if its pixels changed; another has the area
  // repainted, however many calls drew there.
  void Changed(const QRect& area);
  void Changed() { Changed(HostRect()); }
  // The logical pixels a call drawn at once may touch.
  QRect Area(const Call& call) const;
  // The canvases with drawing noted, looked at once the handler that drew has returned.
  static void ShowWaiting();
  bool waiting_ = false;  // among them
  QRect dirty_;           // what to repaint of a canvas that does not keep its calls
  QColor Background() const;

  QImage image_;
  QRgb* pixels_ = nullptr;  // image_'s first row while a call is rendered
  qsizetype stride_ = 0;    // its rows apart, in pixels
  int width_ = 0, height_ = 0;
  // Sets pixels_, stride_ and the size from image_.
  void Reach();
  double ratio_ = 1;  // device pixels per logical pixel of image_
  double scalePixels_ = 0, scaleUnits_ = 1;
  double devScale_ = 0;    // device pixels per unit of image_
  double drawnScale_ = 0;  // the scale image_ was drawn at, to notice a change of DPI
  int lineWidth_ = 1;
  bool keepsCalls_;
  bool blank_ = !keepsCalls_;  // nothing drawn yet on a canvas that does not keep its calls
  QRect drawn_;                // where such a canvas was drawn on since it was blank
  std::vector<Call> calls_;    // since the last picture or clear
  QImage picture_;             // the picture of the last Picture call
  std::vector<Call> shown_;    // the calls image_ shows, for a canvas that keeps its calls
  bool pending_ = false;       // calls_ may differ from shown_
  bool immediate_ = false;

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

  bool keepShapes_ = false;
  std::vector<Shape> shapes_;
  std::size_t compacted_ = 0;  // the number of shapes after the last Compact
  QColor cleared_;             // the colour of the last Clear; invalid for the background
};

// A widget that keeps what is drawn on it, repainted from there.
class Canvas : public QWidget, public Drawing {
  Q_OBJECT

 public:
  // A canvas that keeps its drawing calls redraws them at a new size, scale or pixel ratio;
  // one that does not keeps the pixels that still fit.
  explicit Canvas(QWidget* parent = nullptr, bool keepsCalls = false);

 protected:
  void paintEvent(QPaintEvent*) override;
  // Keeps the contents that still fit.
  void resizeEvent(QResizeEvent*) override;
  QSize HostSize() const override { return size(); }
  qreal HostRatio() const override { return devicePixelRatioF(); }
  QColor HostBackground() const override { return palette().color(backgroundRole()); }
  void HostUpdate(const QRect& area) override { update(area); }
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
