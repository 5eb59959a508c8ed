#include "view/canvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
  // Every pixel comes from image_: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor Canvas::Background() const { return palette().color(backgroundRole()); }

void Canvas::EnsureImage() const {
  const qreal ratio = devicePixelRatioF();
  const QSize want = size() * ratio;
  if (!image_.isNull() && image_.size() == want && ratio_ == ratio) return;
  QImage fresh(want, QImage::Format_RGB32);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Background());
  if (!image_.isNull()) {
    QPainter p(&fresh);
    p.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(fresh);
  ratio_ = ratio;
}

const QImage& Canvas::image() const {
  EnsureImage();
  return image_;
}

void Canvas::Span(int x1, int x2, int y, QRgb colour) {
  const int w = image_.width(), h = image_.height();
  if (ratio_ == 1) {
    if (y < 0 || y >= h) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, w - 1);
    if (x1 > x2) return;
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line + x1, line + x2 + 1, colour);
    return;
  }
  // One logical pixel covers the device pixels from floor(x * ratio) up to the next one's.
  const int dy1 = std::max(static_cast<int>(std::floor(y * ratio_)), 0);
  const int dy2 = std::min(static_cast<int>(std::floor((y + 1) * ratio_)), h);
  const int dx1 = std::max(static_cast<int>(std::floor(x1 * ratio_)), 0);
  const int dx2 = std::min(static_cast<int>(std::floor((x2 + 1) * ratio_)), w);
  for (int dy = dy1; dy < dy2; ++dy) {
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(dy));
    if (dx1 < dx2) std::fill(line + dx1, line + dx2, colour);
  }
}

void Canvas::Plot(int x, int y, QRgb colour) { Span(x, x, y, colour); }

void Canvas::Line(double x1, double y1, double x2, double y2, Rgb colour) {
  EnsureImage();
  const QRgb c = ToQRgb(colour);
  int x = UnitsToPixels(x1), y = UnitsToPixels(y1);
  const int xe = UnitsToPixels(x2), ye = UnitsToPixels(y2);
  if (y == ye) {
    Span(std::min(x, xe), std::max(x, xe), y, c);
  } else {
    const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
    const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    for (int err = dx + dy;;) {
      Plot(x, y, c);
      if (x == xe && y == ye) break;
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
  }
  Changed();
}

void Canvas::Circle(double cx, double cy, double radius, Rgb colour) {
  EnsureImage();
  const QRgb c = ToQRgb(colour);
  const int x0 = UnitsToPixels(cx), y0 = UnitsToPixels(cy);
  const double r = std::abs(radius) * PixelsPerUnit();
  const double outer = (r + 0.5) * (r + 0.5);
  // An outline under a pixel in radius is a dot: its centre pixel is part of it.
  const double inner = r >= 1 ? (r - 0.5) * (r - 0.5) : -1;
  const int reach = static_cast<int>(std::floor(r + 0.5));
  for (int dy = -reach; dy <= reach; ++dy) {
    const double d2 = static_cast<double>(dy) * dy;
    const int xo = static_cast<int>(std::floor(std::sqrt(outer - d2)));
    const int xi = inner - d2 > 0 ? static_cast<int>(std::ceil(std::sqrt(inner - d2))) : 0;
    if (xi > xo) continue;
    Span(x0 - xo, x0 - xi, y0 + dy, c);
    Span(x0 + xi, x0 + xo, y0 + dy, c);
  }
  Changed();
}

void Canvas::FillCircle(double cx, double cy, double radius, Rgb colour) {
  EnsureImage();
  const QRgb c = ToQRgb(colour);
  const int x0 = UnitsToPixels(cx), y0 = UnitsToPixels(cy);
  const double r = std::abs(radius) * PixelsPerUnit() + 0.5;
  const int reach = static_cast<int>(std::floor(r));
  for (int dy = -reach; dy <= reach; ++dy) {
    const int xo = static_cast<int>(std::floor(std::sqrt(r * r - static_cast<double>(dy) * dy)));
    Span(x0 - xo, x0 + xo, y0 + dy, c);
  }
  Changed();
}

void Canvas::FillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  EnsureImage();
  const QRgb c = ToQRgb(colour);
  const int px1 = UnitsToPixels(std::min(x1, x2)), px2 = UnitsToPixels(std::max(x1, x2));
  const int py1 = UnitsToPixels(std::min(y1, y2)), py2 = UnitsToPixels(std::max(y1, y2));
  for (int y = py1; y <= py2; ++y) Span(px1, px2, y, c);
  Changed();
}

void Canvas::Clear(QColor colour) {
  EnsureImage();
  image_.fill(colour);
  Changed();
}

void Canvas::ShowPicture(const QImage& picture) {
  EnsureImage();
  const bool covers = picture.width() >= width() && picture.height() >= height();
  if (ratio_ == 1 && covers && picture.format() == QImage::Format_RGB32) {
    // The common case, a cell-sized bitmap: rows copied as they are.
    const auto bytes = static_cast<std::size_t>(image_.width()) * sizeof(QRgb);
    for (int y = 0; y < image_.height(); ++y)
      std::memcpy(image_.scanLine(y), picture.constScanLine(y), bytes);
  } else {
    image_.fill(Background());
    QPainter p(&image_);
    p.drawImage(QPointF(0, 0), picture);
  }
  Changed();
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

Pic::Pic(int index, QWidget* parent) : Canvas(parent), index_(index) {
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
