// Draws and synthesises the program's data files: the board texture, the stones, the pointer
// icons, the desktop icon, the two stone sounds and the clock's tick and tone. Everything is
// computed from fixed seeds, so running it again gives the same bytes.
//
// Usage: weiqi-assets OUTPUT_FOLDER

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCell = 34;  // a cell's pixels at 96 DPI (510 window units)
// The cell pictures are drawn this many times finer, so that a zoomed cell, or one on a
// screen of two device pixels a pixel, shows them scaled down, never up.
constexpr int kFine = 8;

// A small deterministic generator, the same on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  double Next() {  // [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / 16777216.0;
  }

 private:
  std::uint32_t state_;
};

struct Colour {
  double r, g, b, a = 1;
};

Colour Mix(Colour x, Colour y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

QRgb ToRgba(Colour c) {
  auto q = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  return qRgba(q(c.r), q(c.g), q(c.b), q(c.a * 255));
}

// Kaya-like wood: warm yellow with soft vertical grain. Every term repeats after `period`
// pixels in both directions, so the cells tile into one seamless board.
Colour Wood(double x, double y, int period, const std::vector<double>& grainNoise) {
  const double u = x / period, v = y / period;
  const double wobble =
      0.025 * std::sin(2 * kPi * (v + 0.3)) + 0.01 * std::sin(2 * kPi * (2 * v + 0.6));
  const double grain = 0.55 * std::sin(2 * kPi * (5 * (u + wobble))) +
                       0.30 * std::sin(2 * kPi * (11 * (u + 1.3 * wobble) + 0.2)) +
                       0.15 * std::sin(2 * kPi * (23 * u + v));
  // The flecks between the noise samples are interpolated, so finer pictures stay smooth.
  auto at = [&](int ix, int iy) {
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    return grainNoise[static_cast<std::size_t>(iy * period + ix)];
  };
  const double fx = x - 0.5, fy = y - 0.5;
  const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  const double fleck = (at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx) * (1 - ty) +
                       (at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx) * ty;
  const Colour light{232, 193, 118}, dark{212, 166, 86};
  return Mix(light, dark, std::clamp(0.45 + 0.26 * grain + 0.10 * fleck, 0.0, 1.0));
}

std::vector<double> Noise(int n, std::uint32_t seed) {
  Random rnd(seed);
  std::vector<double> out(static_cast<std::size_t>(n) * n);
  for (double& v : out) v = rnd.Next() * 2 - 1;
  return out;
}

// A stone lit from the upper left: slate black or shell white.
Colour Stone(bool black, double dx, double dy, double radius) {
  const double nx = dx / radius, ny = dy / radius;
  const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  // Light from the upper left, a little in front.
  const double lx = -0.45, ly = -0.55, lz = 0.70;
  const double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
  const double hx = nx + 0.35, hy = ny + 0.42;
  const double highlight = std::exp(-(hx * hx + hy * hy) / (black ? 0.05 : 0.12));
  if (black) {
    const double base = 18 + 34 * diffuse;
    const Colour c{base, base, base + 3};
    return Mix(c, Colour{130, 130, 135}, 0.55 * highlight);
  }
  const double base = 188 + 58 * diffuse;
  const Colour c{base, base, base - 6};
  return Mix(c, Colour{255, 255, 252}, 0.6 * highlight);
}

// Renders size x size pixels, each the mean of 4 x 4 samples of `shade` at (x, y); with a
// `fine` above 1, size * fine pixels over the same coordinates.
QImage Render(int size, bool alpha, const std::function<Colour(double, double)>& shade,
              int fine = 1) {
  if (fine > 1)
    return Render(size * fine, alpha,
                  [&](double x, double y) { return shade(x / fine, y / fine); });
  QImage img(size, size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  constexpr int kSamples = 4;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Colour sum{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const Colour c = shade(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
          // Premultiplied sums keep edges against transparency clean.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      const double n = kSamples * kSamples;
      Colour mean{0, 0, 0, sum.a / n};
      if (sum.a > 0) mean = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n};
      img.setPixel(x, y, ToRgba(mean));
    }
  return img;
}

// The texture with a stone on it, kFine times finer than a cell. The stone's centre lies
// where the grid lines pass at every cell size: the middle of pixel floor(n / 2) of an n-pixel
// cell is 0.5 + 0.5 / n of the way across, 17.25 of 34 splits the difference between the
// usual sizes (the middle of pixel 17 at 34 pixels, of pixel 50 at 100).
QImage StoneOnWood(bool black, const std::vector<double>& noise) {
  const double cx = 17.25, cy = 17.25, radius = 16.4;
  return Render(
      kCell, false,
      [&](double x, double y) {
        Colour wood = Wood(x, y, kCell, noise);
        const double dx = x - cx, dy = y - cy, d = std::hypot(dx, dy);
        // A faint shadow to the lower right, kept inside the cell.
        const double sd = std::hypot(dx - 1.2, dy - 1.4);
        if (sd < radius + 0.6) wood = Mix(wood, Colour{90, 60, 20}, 0.35);
        if (d > radius) return wood;
        return Stone(black, dx, dy, radius);
      },
      kFine);
}

QImage PointerStone(bool black) {
  constexpr int kSize = 32;
  const double c = kSize / 2.0, radius = 13.5;
  return Render(kSize, true, [&](double x, double y) {
    const double dx = x - c, dy = y - c;
    const double d = std::hypot(dx, dy);
    if (d > radius) return Colour{0, 0, 0, 0};
    // A grey rim keeps either stone visible on any background.
    if (d > radius - 0.9) return Colour{95, 95, 95};
    return Stone(black, dx, dy, radius);
  });
}

// The desktop icon: a corner of the board with a black and a white stone.
QImage AppIcon(const std::vector<double>& noise) {
  constexpr int kSize = 128;
  const double pitch = 40, line = 1.6;
  return Render(kSize, true, [&](double x, double y) {
    const double margin = 6, r = 12;
    const double ex = std::clamp(x, margin + r, kSize - margin - r),
                 ey = std::clamp(y, margin + r, kSize - margin - r);
    if (std::hypot(x - ex, y - ey) > r) return Colour{0, 0, 0, 0};  // rounded square
    Colour c = Wood(x * kCell / pitch, y * kCell / pitch, kCell, noise);
    for (double g = 24; g < kSize; g += pitch)
      // Lines from the corner point on: the board's upper left corner.
      if ((std::abs(x - g) < line / 2 && y > 24 - line / 2) ||
          (std::abs(y - g) < line / 2 && x > 24 - line / 2))
        c = Colour{30, 22, 10};
    const struct {
      double x, y;
      bool black;
    } stones[] = {{64, 64, true}, {104, 64, false}, {64, 104, false}};
    for (const auto& s : stones) {
      const double dx = x - s.x, dy = y - s.y;
      if (std::hypot(dx, dy) <= 18.5) return Stone(s.black, dx, dy, 18.5);
    }
    return c;
  });
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One 32-bit image with alpha as an ICO file.
std::string IcoBytes(const QImage& img) {
  const int w = img.width(), h = img.height();
  const std::uint32_t maskRow = static_cast<std::uint32_t>((w + 31) / 32 * 4);
  const std::uint32_t dataSize =
      40 + static_cast<std::uint32_t>(w * h * 4) + maskRow * static_cast<std::uint32_t>(h);
  std::string out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out += static_cast<char>(w);
  out += static_cast<char>(h);
  out += '\0';  // no palette
  out += '\0';
  Put16(out, 1);  // planes
  Put16(out, 32);
  Put32(out, dataSize);
  Put32(out, 22);  // offset of the image
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  Put32(out, static_cast<std::uint32_t>(h * 2));  // the colour rows and the mask rows
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const QRgb p = img.pixel(x, y);
      out += static_cast<char>(qBlue(p));
      out += static_cast<char>(qGreen(p));
      out += static_cast<char>(qRed(p));
      out += static_cast<char>(qAlpha(p));
    }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(maskRow, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(img.pixel(x, y)) == 0)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    out += row;
  }
  return out;
}

constexpr int kRate = 22050;

// A knock of a stone: damped partials of slate on wood.
void AddClick(std::vector<double>& wave, double start, double gain, double pitch, Random& rnd) {
  struct Partial {
    double freq, decay, amp;
  };
  const Partial partials[] = {{820 * pitch, 0.018, 0.55},
                              {2350 * pitch, 0.008, 0.8},
                              {3900 * pitch, 0.004, 0.5},
                              {6100 * pitch, 0.0025, 0.3}};
  const auto first = static_cast<std::size_t>(start * kRate);
  for (std::size_t i = first; i < wave.size(); ++i) {
    const double t = static_cast<double>(i - first) / kRate;
    if (t > 0.12) break;
    const double attack = std::min(1.0, t / 0.0004);
    double v = 0;
    for (const Partial& p : partials)
      v += p.amp * std::exp(-t / p.decay) * std::sin(2 * kPi * p.freq * t);
    v += 0.6 * std::exp(-t / 0.0012) * (rnd.Next() * 2 - 1);  // the contact's noise
    wave[i] += gain * attack * v;
  }
}

std::string WavBytes(const std::vector<double>& wave) {
  double peak = 0;
  for (double v : wave) peak = std::max(peak, std::abs(v));
  const double scale = peak > 0 ? 0.85 * 32767 / peak : 0;
  std::string data;
  for (double v : wave)
    Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * scale))));
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

std::vector<double> PlainClick() {
  Random rnd(7);
  std::vector<double> wave(static_cast<std::size_t>(0.15 * kRate), 0.0);
  AddClick(wave, 0, 1, 1, rnd);
  return wave;
}

// The click, then the captured stones clattering as they are lifted.
std::vector<double> CaptureClick() {
  Random rnd(11);
  std::vector<double> wave(static_cast<std::size_t>(0.5 * kRate), 0.0);
  AddClick(wave, 0, 1, 1, rnd);
  double t = 0.09;
  for (int i = 0; i < 6; ++i) {
    AddClick(wave, t, 0.45 - 0.05 * i, 1.25 + 0.35 * rnd.Next(), rnd);
    t += 0.035 + 0.05 * rnd.Next();
  }
  return wave;
}

// The clock's tick in the last seconds of a period: a dry knock on wood, shorter and higher
// than a stone's.
std::vector<double> ClockTick() {
  Random rnd(13);
  std::vector<double> wave(static_cast<std::size_t>(0.08 * kRate), 0.0);
  AddClick(wave, 0, 1, 1.6, rnd);
  return wave;
}

// The tone of the last three seconds: a clear bell-like A5 with a soft attack, so it cannot be
// taken for a stone.
std::vector<double> ClockTone() {
  std::vector<double> wave(static_cast<std::size_t>(0.25 * kRate), 0.0);
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / 0.08);
    wave[i] = envelope * (std::sin(2 * kPi * 880 * t) + 0.25 * std::sin(2 * kPi * 1760 * t));
  }
  return wave;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary);
  f << bytes;
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const std::vector<double> noise = Noise(kCell, 3);
  const QImage board = Render(
      kCell, false, [&](double x, double y) { return Wood(x, y, kCell, noise); }, kFine);
  bool ok = board.save(QString::fromStdString(dir + "qp.bmp"), "BMP");
  ok = StoneOnWood(true, noise).save(QString::fromStdString(dir + "hei.bmp"), "BMP") && ok;
  ok = StoneOnWood(false, noise).save(QString::fromStdString(dir + "bai.bmp"), "BMP") && ok;
  ok = WriteFile(dir + "b.ico", IcoBytes(PointerStone(true))) && ok;
  ok = WriteFile(dir + "w.ico", IcoBytes(PointerStone(false))) && ok;
  ok = AppIcon(noise).save(QString::fromStdString(dir + "weiqi.png"), "PNG") && ok;
  ok = WriteFile(dir + "1.wav", WavBytes(PlainClick())) && ok;
  ok = WriteFile(dir + "2.wav", WavBytes(CaptureClick())) && ok;
  ok = WriteFile(dir + "tick.wav", WavBytes(ClockTick())) && ok;
  ok = WriteFile(dir + "tone.wav", WavBytes(ClockTone())) && ok;
  if (!ok) std::fprintf(stderr, "weiqi-assets: could not write every file into %s\n", argv[1]);
  return ok ? 0 : 1;
}
