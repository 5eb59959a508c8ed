#include "view/canvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

namespace weiqi {
namespace {

constexpr double kUnitsPerInch = 1440;

// Asked for every coordinate drawn, so the primary screen's value is kept until the screen
// reports a change.
double LogicalDpi() {
  static double cached = 0;
  if (cached > 0) return cached;
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return 96.0;
  cached = screen->logicalDotsPerInch();
  static QScreen* watched = nullptr;
  if (watched == nullptr) {
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [] { cached = 0; });
  }
  if (watched != screen) {
    watched = screen;
    QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, app, [] { cached = 0; });
  }
  return cached;
}

QRgb ToQRgb(Rgb c) { return qRgb(c.r, c.g, c.b); }

}  // namespace

double PixelsPerUnit() { return LogicalDpi() / kUnitsPerInch; }

int UnitsToPixels(double units) {
  // Multiplying before dividing keeps whole results exact: 510 units are 34 pixels at 96 DPI,
  // not 33.999...
  return static_cast<int>(std::floor(units * LogicalDpi() / kUnitsPerInch));
}

// --- Canvas ---

namespace {

// Pictures scaled to a cell, shared by the cells: a full repaint scales each picture once.
QImage ScaledPicture(const QImage& picture, QSize size) {
  struct Entry {
    qint64 key;
    QSize size;
    QImage scaled;
  };
  static std::vector<Entry> cache;
  for (const Entry& e : cache)
    if (e.key == picture.cacheKey() && e.size == size) return e.scaled;
  if (cache.size() >= 16) cache.erase(cache.begin());
  QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache.push_back({picture.cacheKey(), size, scaled});
  return scaled;
}

}  // namespace

Canvas::Canvas(QWidget* parent, bool keepsCalls) : QWidget(parent), keepsCalls_(keepsCalls) {
  // Every pixel comes from image_: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor Canvas::Background() const { return palette().color(backgroundRole()); }

void Canvas::SetScale(double pixels, double units) {
  scalePixels_ = pixels;
  scaleUnits_ = units > 0 ? units : 1;
  EnsureImage();
  Changed();
}

double Canvas::Zoom() const {
  return scalePixels_ > 0 ? scalePixels_ / scaleUnits_ / PixelsPerUnit() : 1.0;
}

void Canvas::EnsureImage() {
  const qreal ratio = devicePixelRatioF();
  const QSize want = size() * ratio;
  const double scale = scalePixels_ > 0 ? scalePixels_ / scaleUnits_ : PixelsPerUnit();
  if (!image_.isNull() && image_.size() == want && ratio_ == ratio && drawnScale_ == scale) return;
  QImage fresh(want, QImage::Format_RGB32);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Background());
  if (!image_.isNull() && !keepsCalls_) {
    QPainter p(&fresh);
    p.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(fresh);
  ratio_ = ratio;
  drawnScale_ = scale;
  devScale_ = scale * ratio;
  lineWidth_ = std::max(1, static_cast<int>(std::lround(Zoom() * ratio)));
  if (keepsCalls_)
    for (const Call& call : calls_) Render(call);
}

const QImage& Canvas::image() const {
  const_cast<Canvas*>(this)->EnsureImage();
  return image_;
}

int Canvas::Dev(double units) const {
  // Multiplying before dividing keeps whole results exact: 255 units of a 46-pixel cell are
  // pixel 23, not 22.999...
  if (scalePixels_ > 0)
    return static_cast<int>(std::floor(units * scalePixels_ * ratio_ / scaleUnits_));
  if (ratio_ == 1) return UnitsToPixels(units);
  return static_cast<int>(std::floor(units * LogicalDpi() * ratio_ / kUnitsPerInch));
}

void Canvas::Span(int x1, int x2, int y, QRgb colour) {
  const int w = image_.width(), h = image_.height();
  if (y < 0 || y >= h) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, w - 1);
  if (x1 > x2) return;
  auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
  std::fill(line + x1, line + x2 + 1, colour);
}

void Canvas::Dot(int x, int y, QRgb colour) {
  // A width of w covers (w - 1) / 2 pixels before the point and w / 2 after it.
  const int before = (lineWidth_ - 1) / 2, after = lineWidth_ / 2;
  for (int dy = y - before; dy <= y + after; ++dy) Span(x - before, x + after, dy, colour);
}

void Canvas::Record(Call call) {
  EnsureImage();
  Render(call);
  if (keepsCalls_) calls_.push_back(std::move(call));
  Changed();
}

void Canvas::Render(const Call& call) {
  const QRgb c = call.colour;
  switch (call.kind) {
    case Call::Line: {
      int x = Dev(call.a), y = Dev(call.b);
      const int xe = Dev(call.c), ye = Dev(call.d);
      const int before = (lineWidth_ - 1) / 2, after = lineWidth_ / 2;
      if (y == ye) {
        for (int dy = y - before; dy <= y + after; ++dy)
          Span(std::min(x, xe) - before, std::max(x, xe) + after, dy, c);
        return;
      }
      const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
      const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
      for (int err = dx + dy;;) {
        Dot(x, y, c);
        if (x == xe && y == ye) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
      }
      return;
    }
    case Call::Circle: {
      const int x0 = Dev(call.a), y0 = Dev(call.b);
      const double r = std::abs(call.c) * devScale_;
      const double half = lineWidth_ / 2.0;
      const double outer = (r + half) * (r + half);
      // An outline that leaves less than half a pixel inside it is a dot: its centre pixel is
      // part of it.
      const double inner = r - half >= 0.5 ? (r - half) * (r - half) : -1;
      const int reach = static_cast<int>(std::floor(r + half));
      for (int dy = -reach; dy <= reach; ++dy) {
        const double d2 = static_cast<double>(dy) * dy;
        const int xo = static_cast<int>(std::floor(std::sqrt(outer - d2)));
        const int xi = inner - d2 > 0 ? static_cast<int>(std::ceil(std::sqrt(inner - d2))) : 0;
        if (xi > xo) continue;
        Span(x0 - xo, x0 - xi, y0 + dy, c);
        Span(x0 + xi, x0 + xo, y0 + dy, c);
      }
      return;
    }
    case Call::FillCircle: {
      const int x0 = Dev(call.a), y0 = Dev(call.b);
      const double r = std::abs(call.c) * devScale_ + 0.5;
      const int reach = static_cast<int>(std::floor(r));
      for (int dy = -reach; dy <= reach; ++dy) {
        const int xo = static_cast<int>(std::floor(std::sqrt(r * r - static_cast<double>(dy) * dy)));
        Span(x0 - xo, x0 + xo, y0 + dy, c);
      }
      return;
    }
    case Call::FillRect: {
      // Both corners' pixels included: at a pixel ratio above 1, all of the last one.
      const double grow = ratio_ > 1 ? 1 / devScale_ * (ratio_ - 1) : 0;
      const int px1 = Dev(std::min(call.a, call.c)), px2 = Dev(std::max(call.a, call.c) + grow);
      const int py1 = Dev(std::min(call.b, call.d)), py2 = Dev(std::max(call.b, call.d) + grow);
      for (int y = py1; y <= py2; ++y) Span(px1, px2, y, c);
      return;
    }
    case Call::Clear:
      image_.fill(c);
      return;
    case Call::Picture: {
      const QImage& picture = call.picture;
      // A cell's picture fills the cell whatever its own size; other canvases show it as it is.
      const bool unscaled = !keepsCalls_;
      if (picture.size() == image_.size() && picture.format() == QImage::Format_RGB32) {
        // The common case, a cell-sized bitmap: rows copied as they are.
        const auto bytes = static_cast<std::size_t>(image_.width()) * sizeof(QRgb);
        for (int y = 0; y < image_.height(); ++y)
          std::memcpy(image_.scanLine(y), picture.constScanLine(y), bytes);
      } else if (unscaled || image_.isNull()) {
        image_.fill(Background());
        QPainter p(&image_);
        p.drawImage(QPointF(0, 0), picture);
      } else {
        const QImage scaled = ScaledPicture(picture, image_.size());
        const auto bytes = static_cast<std::size_t>(image_.width()) * sizeof(QRgb);
        for (int y = 0; y < image_.height(); ++y)
          std::memcpy(image_.scanLine(y), scaled.constScanLine(y), bytes);
      }
      return;
    }
  }
}

void Canvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
  if (keepShapes_) Keep({Shape::Kind::Line, ToQRgb(colour), x1, y1, x2, y2});
  Record({Call::Line, x1, y1, x2, y2, ToQRgb(colour), {}});
}

void Canvas::Circle(double cx, double cy, double radius, Rgb colour) {
  if (keepShapes_)
    Keep({Shape::Kind::Ring, ToQRgb(colour), cx, cy, std::abs(radius), std::abs(radius)});
  Record({Call::Circle, cx, cy, radius, 0, ToQRgb(colour), {}});
}

void Canvas::FillCircle(double cx, double cy, double radius, Rgb colour) {
  Record({Call::FillCircle, cx, cy, radius, 0, ToQRgb(colour), {}});
}

void Canvas::FillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  if (keepShapes_) {
    Cover(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    Keep({Shape::Kind::Rect, ToQRgb(colour), std::min(x1, x2), std::min(y1, y2),
          std::max(x1, x2), std::max(y1, y2)});
  }
  Record({Call::FillRect, x1, y1, x2, y2, ToQRgb(colour), {}});
}

void Canvas::Clear(QColor colour) {
  calls_.clear();
  shapes_.clear();
  compacted_ = 0;
  cleared_ = colour;
  Record({Call::Clear, 0, 0, 0, 0, colour.rgb(), {}});
}

void Canvas::ShowPicture(const QImage& picture) {
  calls_.clear();
  shapes_.clear();
  compacted_ = 0;
  Record({Call::Picture, 0, 0, 0, 0, 0, picture});
}

void Canvas::KeepShapes(bool keep) {
  keepShapes_ = keep;
  if (!keep) shapes_.clear();
  compacted_ = 0;
}

void Canvas::Keep(const Shape& shape) {
  if (shape.kind == Shape::Kind::Ring && !shapes_.empty()) {
    // An outline that touches the band before it (one screen pixel wide each) widens it.
    Shape& last = shapes_.back();
    const double pixel = 1 / PixelsPerUnit();
    if (last.kind == Shape::Kind::Ring && last.colour == shape.colour && last.a == shape.a &&
        last.b == shape.b && shape.c <= last.c + pixel && shape.c >= last.d - pixel) {
      last.c = std::max(last.c, shape.c);
      last.d = std::min(last.d, shape.d);
      return;
    }
  }
  shapes_.push_back(shape);
  if (shapes_.size() > 2 * compacted_ + 1024) Compact();
}

void Canvas::Compact() {
  auto key = [](const Shape& s) {
    std::array<char, 1 + sizeof(QRgb) + 4 * sizeof(double)> k{};
    char* p = k.data();
    *p++ = static_cast<char>(s.kind);
    std::memcpy(p, &s.colour, sizeof(QRgb));
    p += sizeof(QRgb);
    for (double v : {s.a, s.b, s.c, s.d}) {
      std::memcpy(p, &v, sizeof v);
      p += sizeof v;
    }
    return std::string(k.data(), k.size());
  };
  std::unordered_set<std::string> later;
  std::vector<Shape> kept;
  kept.reserve(shapes_.size());
  for (auto it = shapes_.rbegin(); it != shapes_.rend(); ++it)
    if (later.insert(key(*it)).second) kept.push_back(*it);
  shapes_.assign(kept.rbegin(), kept.rend());
  compacted_ = shapes_.size();
}

void Canvas::Cover(double x1, double y1, double x2, double y2) {
  const double half = 0.5 / PixelsPerUnit();
  std::erase_if(shapes_, [&](const Shape& s) {
    switch (s.kind) {
      case Shape::Kind::Rect:
        return s.a >= x1 && s.c <= x2 && s.b >= y1 && s.d <= y2;
      case Shape::Kind::Line:
        return std::min(s.a, s.c) - half >= x1 && std::max(s.a, s.c) + half <= x2 &&
               std::min(s.b, s.d) - half >= y1 && std::max(s.b, s.d) + half <= y2;
      case Shape::Kind::Ring:
        return s.a - s.c - half >= x1 && s.a + s.c + half <= x2 && s.b - s.c - half >= y1 &&
               s.b + s.c + half <= y2;
    }
    return false;
  });
  compacted_ = std::min(compacted_, shapes_.size());
}

void Canvas::DrawShapes(QPainter& painter) const {
  const double s = PixelsPerUnit();
  painter.save();
  painter.setClipRect(rect(), Qt::IntersectClip);
  painter.fillRect(rect(), cleared_.isValid() ? cleared_ : Background());
  painter.setRenderHint(QPainter::Antialiasing);
  // On the screen a unit lies in the pixel floor(units * s); lines and outlines run through
  // that pixel's centre, a rectangle covers its corners' pixels whole.
  auto at = [s](double x, double y) { return QPointF(x * s + 0.5, y * s + 0.5); };
  for (const Shape& shape : shapes_) {
    const QColor colour = QColor::fromRgb(shape.colour);
    switch (shape.kind) {
      case Shape::Kind::Line:
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(at(shape.a, shape.b), at(shape.c, shape.d));
        break;
      case Shape::Kind::Ring: {
        const QPointF centre = at(shape.a, shape.b);
        // As on the screen, an outline under a pixel in radius is a dot.
        const double outer = shape.c * s + 0.5;
        const double inner = shape.d * s >= 1 ? shape.d * s - 0.5 : 0;
        QPainterPath band;
        band.setFillRule(Qt::OddEvenFill);
        band.addEllipse(centre, outer, outer);
        if (inner > 0) band.addEllipse(centre, inner, inner);
        painter.fillPath(band, colour);
        break;
      }
      case Shape::Kind::Rect:
        painter.fillRect(QRectF(QPointF(shape.a * s, shape.b * s),
                                QPointF(shape.c * s + 1, shape.d * s + 1)),
                         colour);
        break;
    }
  }
  painter.restore();
}

void Canvas::Changed() {
  // Drawing a stone takes hundreds of calls; one repaint request until the repaint comes.
  if (repaintAsked_) return;
  repaintAsked_ = true;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  repaintAsked_ = false;
  EnsureImage();
  QPainter p(this);
  p.drawImage(QPointF(0, 0), image_);
}

void Canvas::resizeEvent(QResizeEvent* e) {
  EnsureImage();
  QWidget::resizeEvent(e);
}

// --- Pic ---

Pic::Pic(int index, QWidget* parent) : Canvas(parent, true), index_(index) {
  setMouseTracking(true);
}

bool Pic::SetPicture(const QString& path) {
  QImage picture;
  if (!picture.load(path)) return false;
  SetPicture(picture);
  return true;
}

void Pic::SetPicture(const QImage& picture) { ShowPicture(picture); }

void Pic::mousePressEvent(QMouseEvent* e) {
  emit pressed(index_, e->button());
  e->accept();
}

void Pic::mouseMoveEvent(QMouseEvent* e) {
  emit moved(index_);
  e->accept();
}

}  // namespace weiqi
