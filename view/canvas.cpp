#include "view/canvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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
const QImage& ScaledPicture(const QImage& picture, QSize size) {
  struct Entry {
    qint64 key;
    QSize size;
    QImage scaled;
  };
  static std::vector<Entry> cache;
  const qint64 key = picture.cacheKey();
  for (const Entry& e : cache)
    if (e.key == key && e.size == size) return e.scaled;
  if (cache.size() >= 16) cache.erase(cache.begin());
  QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  cache.push_back({key, size, scaled});
  return cache.back().scaled;
}

}  // namespace

namespace {

std::vector<Drawing*>& Waiting() {
  static std::vector<Drawing*> waiting;
  return waiting;
}

}  // namespace

Drawing::Drawing(bool keepsCalls) : keepsCalls_(keepsCalls) {}

Drawing::~Drawing() {
  if (waiting_)
    std::replace(Waiting().begin(), Waiting().end(), this, static_cast<Drawing*>(nullptr));
}

QColor Drawing::Background() const { return HostBackground(); }

void Drawing::SetScale(double pixels, double units, bool later) {
  scalePixels_ = pixels;
  scaleUnits_ = units > 0 ? units : 1;
  if (!later && !Undrawn() && EnsureImage()) HostUpdate(HostRect());
}

bool Drawing::Undrawn() const {
  return keepsCalls_ && !immediate_ && calls_.empty() && image_.isNull();
}

bool Drawing::WholeCalls() const {
  return !calls_.empty() &&
         (calls_.front().kind == Call::Picture || calls_.front().kind == Call::Clear);
}

double Drawing::Zoom() const {
  return scalePixels_ > 0 ? scalePixels_ / scaleUnits_ / PixelsPerUnit() : 1.0;
}

bool Drawing::EnsureImage(bool askRatio) {
  // A canvas nothing was drawn on shows its background without an image: the window's own
  // surface is the whole window, an image of megabytes.
  if (blank_) return false;
  // Asking the widget for its pixel ratio is dear; paint events always ask.
  const qreal ratio = askRatio || image_.isNull() ? HostRatio() : ratio_;
  const QSize want = HostSize() * ratio;
  const double scale = scalePixels_ > 0 ? scalePixels_ / scaleUnits_ : PixelsPerUnit();
  if (!image_.isNull() && image_.size() == want && ratio_ == ratio && drawnScale_ == scale)
    return false;
  const auto geometry = [&] {
    ++geometry_;
    ratio_ = ratio;
    drawnScale_ = scale;
    devScale_ = scale * ratio;
    lineWidth_ = std::max(1, static_cast<int>(std::lround(Zoom() * ratio)));
  };
  // A cell that shows what others of its size show takes their image: no picture of its own
  // made first, to be dropped again.
  if (keepsCalls_ && WholeCalls()) {
    geometry();
    if (Shared(false, want)) {
      shown_ = calls_;
      pending_ = false;
      return true;
    }
  }
  QImage fresh(want, QImage::Format_RGB32);
  fresh.setDevicePixelRatio(ratio);
  fresh.fill(Background());
  if (!image_.isNull() && !keepsCalls_) {
    QPainter p(&fresh);
    p.drawImage(QPointF(0, 0), image_);
  }
  image_ = std::move(fresh);
  geometry();
  if (keepsCalls_) {
    for (const Call& call : calls_) Render(call);
    shown_ = calls_;
    pending_ = false;
    if (WholeCalls()) Shared(true, image_.size());
  }
  return true;
}

const QImage& Drawing::image() const {
  const_cast<Drawing*>(this)->blank_ = false;
  const_cast<Drawing*>(this)->EnsureImage();
  const_cast<Drawing*>(this)->Flush();
  return image_;
}

void Drawing::Flush() {
  if (FlushPixels()) HostUpdate(HostRect());
}

bool Drawing::FlushPixels() {
  if (!pending_) return false;
  pending_ = false;
  // Usually the calls are the ones shown (a cell painted again as it was: nothing to do, not
  // even a look at the geometry, which paint and resize events see to, and no repaint), or
  // those and more.
  std::size_t from = 0;
  if (shown_.size() <= calls_.size() && std::equal(shown_.begin(), shown_.end(), calls_.begin())) {
    from = shown_.size();
    if (from == calls_.size()) return false;
  }
  // A new size or scale: every call drawn again. A new pixel ratio is the paint event's to see.
  if (EnsureImage(false)) return true;
  // Most cells show what others of their size show (the empty points of a kind, the plain
  // stones): they share one image, drawn once.
  const bool whole = WholeCalls();
  if (whole && Shared(false, image_.size())) {
    shown_ = calls_;
    return true;
  }
  if (from == 0 && shown_.size() > calls_.size() && UndoFigures()) {
    shown_.resize(calls_.size());
  } else {
    if (from == 0 && !whole) image_.fill(Background());
    for (std::size_t i = from; i < calls_.size(); ++i) Render(calls_[i]);
    shown_ = calls_;
  }
  if (whole) Shared(true, image_.size());
  return true;
}

namespace {

struct SharedKey {
  std::vector<std::uint64_t> calls;  // the calls' fields, in order
  bool operator==(const SharedKey&) const = default;
};
struct SharedKeyHash {
  std::size_t operator()(const SharedKey& k) const {
    std::size_t h = k.calls.size();
    for (std::uint64_t v : k.calls) h = h * 1000003u ^ std::hash<std::uint64_t>()(v);
    return h;
  }
};

}  // namespace

bool Drawing::Shared(bool store, QSize size) {
  static std::unordered_map<SharedKey, QImage, SharedKeyHash> images;
  SharedKey key;
  key.calls.reserve(calls_.size() * 9 + 5);
  auto bits = [](double v) {
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
  };
  key.calls.insert(key.calls.end(), {static_cast<std::uint64_t>(size.width()),
                                     static_cast<std::uint64_t>(size.height()), bits(ratio_),
                                     bits(devScale_), static_cast<std::uint64_t>(lineWidth_)});
  for (const Call& c : calls_)
    key.calls.insert(key.calls.end(),
                     {static_cast<std::uint64_t>(c.kind), bits(c.a), bits(c.b), bits(c.c),
                      bits(c.d), c.colour, static_cast<std::uint64_t>(c.picture), c.figure.key,
                      reinterpret_cast<std::uint64_t>(c.figure.draw)});
  if (store) {
    if (images.size() >= 64) images.clear();  // numbers, each cell its own: start again
    images.insert_or_assign(std::move(key), image_);
    return true;
  }
  const auto it = images.find(key);
  if (it == images.end()) return false;
  image_ = it->second;  // shared until drawn on
  return true;
}

bool Drawing::UndoFigures() {
  // The calls are the shown ones less some figures at the end, over a picture (marks or
  // numbers taken off a stone): only the figures' rows need the picture back, and the calls
  // kept after the picture drawn again over them, not the whole picture copied.
  const std::size_t kept = calls_.size();
  if (kept == 0 || calls_.front().kind != Call::Picture || image_.isNull() ||
      !std::equal(calls_.begin(), calls_.end(), shown_.begin()))
    return false;
  for (std::size_t i = kept; i < shown_.size(); ++i)
    if (shown_[i].kind != Call::Figure) return false;
  // The pixels the picture call gives (see Render).
  const QImage source =
      picture_.size() == image_.size() && picture_.format() == QImage::Format_RGB32
          ? picture_
          : ScaledPicture(picture_, image_.size());
  // The rows the figures cover (their runs come row by row), copied whole: one copy of a
  // block is cheaper than one per run.
  int top = std::numeric_limits<int>::max(), bottom = -1;
  for (std::size_t i = kept; i < shown_.size(); ++i) {
    const std::vector<Run>& runs = FigureRuns(shown_[i].figure);
    if (runs.empty()) continue;
    top = std::min(top, runs.front().y);
    bottom = std::max(bottom, runs.back().y);
  }
  Reach();
  top = std::max(top, 0);
  bottom = std::min({bottom, height_ - 1, source.height() - 1});
  if (top <= bottom) {
    const auto width = static_cast<std::size_t>(std::min(width_, source.width())) * sizeof(QRgb);
    if (source.bytesPerLine() == image_.bytesPerLine() &&
        width == static_cast<std::size_t>(image_.bytesPerLine()))
      std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(top) * stride_, source.constScanLine(top),
                  static_cast<std::size_t>(bottom - top + 1) * width);
    else
      for (int y = top; y <= bottom; ++y)
        std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_, source.constScanLine(y),
                    width);
  }
  for (std::size_t i = 1; i < kept; ++i) Render(calls_[i]);
  return true;
}

int Drawing::Dev(double units) const {
  // Multiplying before dividing keeps whole results exact: 255 units of a 46-pixel cell are
  // pixel 23, not 22.999...
  if (scalePixels_ > 0)
    return static_cast<int>(std::floor(units * scalePixels_ * ratio_ / scaleUnits_));
  if (ratio_ == 1) return UnitsToPixels(units);
  return static_cast<int>(std::floor(units * LogicalDpi() * ratio_ / kUnitsPerInch));
}

void Drawing::Reach() {
  // Rows are reached from the first: one detach check for a call, not one per row.
  pixels_ = image_.isNull() ? nullptr : reinterpret_cast<QRgb*>(image_.bits());
  stride_ = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  width_ = image_.width();
  height_ = image_.height();
}

void Drawing::Span(int x1, int x2, int y, QRgb colour) {
  if (y < 0 || y >= height_) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width_ - 1);
  if (x1 > x2) return;
  QRgb* line = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  std::fill(line + x1, line + x2 + 1, colour);
}

void Drawing::CopyRows(const QImage& picture) {
  if (picture.bytesPerLine() == image_.bytesPerLine()) {
    std::memcpy(pixels_, picture.constBits(), static_cast<std::size_t>(image_.sizeInBytes()));
    return;
  }
  const auto bytes = static_cast<std::size_t>(image_.width()) * sizeof(QRgb);
  for (int y = 0; y < image_.height(); ++y)
    std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(y) * stride_, picture.constScanLine(y),
                bytes);
}

void Drawing::Dot(int x, int y, QRgb colour) {
  // A width of w covers (w - 1) / 2 pixels before the point and w / 2 after it.
  const int before = (lineWidth_ - 1) / 2, after = lineWidth_ / 2;
  for (int dy = y - before; dy <= y + after; ++dy) Span(x - before, x + after, dy, colour);
}

void Drawing::Record(Call call) {
  if (keepsCalls_ && !immediate_) {
    calls_.push_back(std::move(call));
    pending_ = true;
    // Such a canvas is flushed whole: no area to note, and a cell is drawn on many times in
    // a handler.
    if (!waiting_) Changed();
    return;
  }
  blank_ = false;
  EnsureImage();
  Render(call);
  if (keepsCalls_) {
    calls_.push_back(call);
    shown_ = calls_;
    Changed();
  } else {
    const QRect area = Area(call);
    drawn_ |= area;
    Changed(area);
  }
}

QRect Drawing::Area(const Call& call) const {
  // Device pixels x1..x2, y1..y2, and a pixel more all round for the line width's rounding.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const int reach = lineWidth_ + 1;
  switch (call.kind) {
    case Call::Line:
      x1 = std::min(Dev(call.a), Dev(call.c)) - reach;
      x2 = std::max(Dev(call.a), Dev(call.c)) + reach;
      y1 = std::min(Dev(call.b), Dev(call.d)) - reach;
      y2 = std::max(Dev(call.b), Dev(call.d)) + reach;
      break;
    case Call::Circle:
    case Call::FillCircle: {
      const int r = static_cast<int>(std::ceil(std::abs(call.c) * devScale_)) + reach;
      x1 = Dev(call.a) - r;
      x2 = Dev(call.a) + r;
      y1 = Dev(call.b) - r;
      y2 = Dev(call.b) + r;
      break;
    }
    case Call::FillRect: {
      const double grow = ratio_ > 1 ? 1 / devScale_ * (ratio_ - 1) : 0;
      x1 = Dev(std::min(call.a, call.c)) - 1;
      x2 = Dev(std::max(call.a, call.c) + grow) + 1;
      y1 = Dev(std::min(call.b, call.d)) - 1;
      y2 = Dev(std::max(call.b, call.d) + grow) + 1;
      break;
    }
    default:
      return HostRect();
  }
  const double r = ratio_ > 0 ? ratio_ : 1;
  const QRect area(
      QPoint(static_cast<int>(std::floor(x1 / r)), static_cast<int>(std::floor(y1 / r))),
      QPoint(static_cast<int>(std::ceil(x2 / r)), static_cast<int>(std::ceil(y2 / r))));
  return area & HostRect();
}

namespace {

// The calls of a figure's drawing, in units.
class CallList final : public Surface {
 public:
  struct Item {
    int kind;  // 0 line, 1 circle, 2 rectangle
    double a, b, c, d;
  };
  void Line(double x1, double y1, double x2, double y2, Rgb) override {
    items.push_back({0, x1, y1, x2, y2});
  }
  void Circle(double cx, double cy, double radius, Rgb) override {
    items.push_back({1, cx, cy, radius, 0});
  }
  void FillRect(double x1, double y1, double x2, double y2, Rgb) override {
    items.push_back({2, x1, y1, x2, y2});
  }
  std::vector<Item> items;
};

struct FigureKey {
  Drawing::Figure figure;
  int width, height, lineWidth;
  double scalePixels, scaleUnits, ratio, devScale;
  bool operator==(const FigureKey&) const = default;
};

struct FigureKeyHash {
  std::size_t operator()(const FigureKey& k) const {
    std::size_t h = std::hash<std::uint32_t>()(k.figure.key) ^
                    (std::hash<decltype(k.figure.draw)>()(k.figure.draw) << 1);
    for (double v : {k.scalePixels, k.scaleUnits, k.ratio, k.devScale})
      h = h * 1000003u ^ std::hash<double>()(v);
    for (int v : {k.width, k.height, k.lineWidth}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
  }
};

}  // namespace

const std::vector<Drawing::Run>& Drawing::FigureRuns(const Figure& figure) {
  static std::unordered_map<FigureKey, std::vector<Run>, FigureKeyHash> cache;
  static std::uint64_t cleared = 0;  // how often the cache started again
  // A cell mostly draws one figure again and again at one geometry.
  if (memoRuns_ && memoFigure_ == figure && memoCleared_ == cleared && memoGeometry_ == geometry_)
    return *memoRuns_;
  const FigureKey key{figure,       image_.width(), image_.height(), lineWidth_,
                      scalePixels_, scaleUnits_,    ratio_,          devScale_};
  auto it = cache.find(key);
  if (it == cache.end()) {
    if (cache.size() >= 8192) {  // numbers at many sizes: start again
      cache.clear();
      ++cleared;
    }
    it = cache.emplace(key, FigureRunsAtThisGeometry(figure)).first;
  }
  memoFigure_ = figure;
  memoRuns_ = &it->second;
  memoCleared_ = cleared;
  memoGeometry_ = geometry_;
  return it->second;
}

std::vector<Drawing::Run> Drawing::FigureRunsAtThisGeometry(const Figure& figure) {
  CallList list;
  figure.draw(list, figure.key);
  // Drawn as the calls would be, in one marker colour on a blank image of this geometry.
  constexpr QRgb kMarker = 0xffffffffu;
  QImage mask(image_.size(), QImage::Format_RGB32);
  mask.fill(0u);
  std::swap(mask, image_);
  static constexpr Call::Kind kinds[] = {Call::Line, Call::Circle, Call::FillRect};
  for (const CallList::Item& item : list.items)
    Render({kinds[item.kind], item.a, item.b, item.c, item.d, kMarker, {}, {}});
  std::swap(mask, image_);
  std::vector<Run> runs;
  for (int y = 0; y < mask.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width();) {
      if (line[x] != kMarker) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < mask.width() && line[x] == kMarker) ++x;
      runs.push_back({y, start, x - 1});
    }
  }
  return runs;
}

void Drawing::DrawFigure(const Figure& figure, Rgb colour) {
  if (keepShapes_ || !keepsCalls_ || immediate_) {
    // As the calls themselves: kept as shapes for printing, or drawn one by one.
    struct Recolour final : Surface {
      Drawing& c;
      Rgb colour;
      Recolour(Drawing& canvas, Rgb rgb) : c(canvas), colour(rgb) {}
      void Line(double x1, double y1, double x2, double y2, Rgb) override {
        c.Line(x1, y1, x2, y2, colour);
      }
      void Circle(double cx, double cy, double r, Rgb) override { c.Circle(cx, cy, r, colour); }
      void FillRect(double x1, double y1, double x2, double y2, Rgb) override {
        c.FillRect(x1, y1, x2, y2, colour);
      }
    } recolour(*this, colour);
    figure.draw(recolour, figure.key);
    return;
  }
  Call call{Call::Figure, 0, 0, 0, 0, ToQRgb(colour), {}, figure};
  Record(std::move(call));
}

bool Drawing::ShowsJust(const QImage& picture, const Figure& figure, Rgb colour) const {
  return keepsCalls_ && !immediate_ && !pending_ && !keepShapes_ && calls_.size() == 2 &&
         calls_[0].kind == Call::Picture && calls_[0].picture == picture.cacheKey() &&
         calls_[1].kind == Call::Figure && calls_[1].figure == figure &&
         calls_[1].colour == ToQRgb(colour);
}

void Drawing::Render(const Call& call) {
  Reach();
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
        if (e2 >= dy) {
          err += dy;
          x += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y += sy;
        }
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
        const int xo =
            static_cast<int>(std::floor(std::sqrt(r * r - static_cast<double>(dy) * dy)));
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
    case Call::Figure: {
      const std::vector<Run>& runs = FigureRuns(call.figure);
      Reach();  // working the runs out drew elsewhere
      // Worked out at this very size, so every run lies inside: no clipping to do.
      for (const Run& run : runs) {
        QRgb* line = pixels_ + static_cast<std::ptrdiff_t>(run.y) * stride_;
        std::fill(line + run.x1, line + run.x2 + 1, c);
      }
      return;
    }
    case Call::Picture: {
      const QImage& picture = picture_;
      // A cell's picture fills the cell whatever its own size; other canvases show it as it is.
      const bool unscaled = !keepsCalls_;
      if (picture.size() == image_.size() && picture.format() == QImage::Format_RGB32) {
        // The common case, a cell-sized bitmap: rows copied as they are.
        CopyRows(picture);
      } else if (unscaled || image_.isNull()) {
        image_.fill(Background());
        QPainter p(&image_);
        p.drawImage(QPointF(0, 0), picture);
      } else {
        CopyRows(ScaledPicture(picture, image_.size()));
      }
      return;
    }
  }
}

void Drawing::Line(double x1, double y1, double x2, double y2, Rgb colour) {
  if (keepShapes_) Keep({Shape::Kind::Line, ToQRgb(colour), x1, y1, x2, y2});
  Record({Call::Line, x1, y1, x2, y2, ToQRgb(colour), {}, {}});
}

void Drawing::Circle(double cx, double cy, double radius, Rgb colour) {
  if (keepShapes_)
    Keep({Shape::Kind::Ring, ToQRgb(colour), cx, cy, std::abs(radius), std::abs(radius)});
  Record({Call::Circle, cx, cy, radius, 0, ToQRgb(colour), {}, {}});
}

void Drawing::FillCircle(double cx, double cy, double radius, Rgb colour) {
  Record({Call::FillCircle, cx, cy, radius, 0, ToQRgb(colour), {}, {}});
}

void Drawing::FillRect(double x1, double y1, double x2, double y2, Rgb colour) {
  if (keepShapes_) {
    Cover(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
    Keep({Shape::Kind::Rect, ToQRgb(colour), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
          std::max(y1, y2)});
  }
  Record({Call::FillRect, x1, y1, x2, y2, ToQRgb(colour), {}, {}});
}

void Drawing::Clear(QColor colour) {
  calls_.clear();
  shapes_.clear();
  compacted_ = 0;
  cleared_ = colour;
  if (!keepsCalls_ && colour.rgb() == Background().rgb()) {
    // Back to the background it shows without an image: only what was drawn is repainted.
    if (!blank_) Changed(drawn_);
    image_ = QImage();
    blank_ = true;
    drawn_ = QRect();
    return;
  }
  Record({Call::Clear, 0, 0, 0, 0, colour.rgb(), {}, {}});
}

void Drawing::ShowPicture(const QImage& picture) {
  calls_.clear();
  shapes_.clear();
  compacted_ = 0;
  // Mostly the picture the cell showed before: no copy to make.
  const qint64 key = picture.cacheKey();
  if (picture_.cacheKey() != key) picture_ = picture;
  Record({Call::Picture, 0, 0, 0, 0, 0, key, {}});
}

void Drawing::KeepShapes(bool keep) {
  keepShapes_ = keep;
  if (!keep) shapes_.clear();
  compacted_ = 0;
}

void Drawing::Keep(const Shape& shape) {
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

void Drawing::Compact() {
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

void Drawing::Cover(double x1, double y1, double x2, double y2) {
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

void Drawing::DrawShapes(QPainter& painter) const {
  const double s = PixelsPerUnit();
  painter.save();
  painter.setClipRect(HostRect(), Qt::IntersectClip);
  painter.fillRect(HostRect(), cleared_.isValid() ? cleared_ : Background());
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
        painter.fillRect(
            QRectF(QPointF(shape.a * s, shape.b * s), QPointF(shape.c * s + 1, shape.d * s + 1)),
            colour);
        break;
    }
  }
  painter.restore();
}

void Drawing::Changed(const QRect& area) {
  // A handler draws a cell again and again, and a printed sheet thousands of calls: the
  // pixels are looked at once it is done.
  dirty_ |= area;
  if (waiting_) return;
  waiting_ = true;
  std::vector<Drawing*>& waiting = Waiting();
  waiting.push_back(this);
  if (waiting.size() == 1)
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Drawing::ShowWaiting,
                              Qt::QueuedConnection);
}

void Drawing::ShowWaiting() {
  const std::vector<Drawing*> waiting = std::exchange(Waiting(), {});
  for (Drawing* canvas : waiting) {
    if (!canvas) continue;  // gone meanwhile
    canvas->waiting_ = false;
    const QRect area = std::exchange(canvas->dirty_, QRect());
    if (canvas->keepsCalls_ && !canvas->immediate_)
      canvas->Flush();
    else if (!area.isEmpty())
      canvas->HostUpdate(area);
  }
}

void Drawing::PaintOn(QPainter& painter, const QRegion& exposed, QPoint at) {
  EnsureImage();
  // Calls come in after the repaint that shows them was asked for: what the event does not
  // cover is repainted too.
  if (FlushPixels() && !exposed.contains(HostRect())) HostUpdate(HostRect());
  if (image_.isNull()) {
    painter.fillRect(exposed.boundingRect().translated(at), Background());
    return;
  }
  // The raster engine hands a drawing of more than 95 rows to its threads, whose start and
  // wait cost more than a cell's pixels: a large cell is drawn in bands of fewer rows.
  constexpr int kBand = 64;
  const int rows = image_.height();
  if (rows <= kBand) {
    painter.drawImage(QPointF(at), image_);
    return;
  }
  const qreal ratio = image_.devicePixelRatio();
  for (int y = 0; y < rows; y += kBand)
    painter.drawImage(QPointF(at.x(), at.y() + y / ratio), image_,
                      QRectF(0, y, image_.width(), std::min(kBand, rows - y)));
}

void Drawing::Resized() {
  // A cell not drawn on yet gets its image with its first picture.
  if (!Undrawn()) EnsureImage();
}

// --- Canvas ---

Canvas::Canvas(QWidget* parent, bool keepsCalls) : QWidget(parent), Drawing(keepsCalls) {
  // Every pixel comes from image_: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  PaintOn(p, e->region(), QPoint());
}

void Canvas::resizeEvent(QResizeEvent* e) {
  Resized();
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
