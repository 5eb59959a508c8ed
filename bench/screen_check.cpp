// An end-to-end look at the program on a real X display: XTest presses keys and buttons as a
// user would, and the screen is read back until the pixels change, so the figures include
// everything between the X server and the program and back.
//
//   screen_check startup RUNS X Y PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...
//     Starts each program in turn, RUNS times, and times its start to the moment the screen
//     pixel (X, Y) shows the board's colour; then reads its resident memory and ends it.
//   screen_check steps RUNS X0 Y0 CELL
//     On the program showing a loaded record, the board's cell (1, 1) at (X0, Y0) and cells
//     of CELL pixels: End, then "上一步"/"下一步" by ← and →, and a stone placed by a click
//     and taken back by Ctrl+Z, each timed from the press to its cell's change on the screen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Display* display = nullptr;

Rgb PixelAt(int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return {-1, -1, -1};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
          static_cast<int>(p & 0xff)};
}

// The wood of the board: warm, neither a stone's black or white nor the window's grey.
bool Boardish(Rgb c) { return c.r > 150 && c.g > 90 && c.b < 170 && c.r - c.b > 50; }

// Milliseconds since `start`, polling until `done` (false after 5 s).
template <typename Done>
double WaitFor(Clock::time_point start, Done done) {
  while (!done()) {
    if (Clock::now() - start > std::chrono::seconds(5)) return -1;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(const char* what, std::vector<double> ms) {
  std::erase_if(ms, [](double v) { return v < 0; });
  if (ms.empty()) {
    std::printf("%-28s no change seen\n", what);
    return;
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  std::printf("%-28s median %7.2f ms  mean %7.2f ms  min %7.2f ms  (%zu)\n", what,
              ms[ms.size() / 2], sum / static_cast<double>(ms.size()), ms.front(), ms.size());
}

long StatusKb(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
  return -1;
}

int StartUp(int runs, int x, int y, const std::vector<std::vector<char*>>& programs) {
  std::vector<std::vector<double>> times(programs.size()), rss(programs.size());
  for (int run = 0; run < runs; ++run)
    for (std::size_t p = 0; p < programs.size(); ++p) {
      if (Boardish(PixelAt(x, y))) {
        std::fprintf(stderr, "the probe shows the board before the start\n");
        return 1;
      }
      const auto start = Clock::now();
      const pid_t pid = fork();
      if (pid == 0) {
        execv(programs[p][0], programs[p].data());
        _exit(127);
      }
      times[p].push_back(WaitFor(start, [&] { return Boardish(PixelAt(x, y)); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // settled
      rss[p].push_back(static_cast<double>(StatusKb(pid, "VmRSS")) / 1024.0);
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::string name = programs[p][0];
    name = name.substr(name.rfind('/') + 1);
    Report((name + ": painted").c_str(), times[p]);
    std::sort(rss[p].begin(), rss[p].end());
    std::printf("%-28s median %7.1f MB  max %7.1f MB\n", (name + ": RSS").c_str(),
                rss[p][rss[p].size() / 2], rss[p].back());
  }
  return 0;
}

struct Board {
  int x0, y0, cell;
  // A pixel of the cell's upper left quarter: clear of the grid lines and of the marks.
  int X(int col) const { return x0 + (col - 1) * cell + cell / 4; }
  int Y(int row) const { return y0 + (row - 1) * cell + cell / 4; }
  Rgb Probe(int col, int row) const { return PixelAt(X(col), Y(row)); }
  std::vector<Rgb> All() const {
    std::vector<Rgb> all;
    for (int row = 1; row <= 19; ++row)
      for (int col = 1; col <= 19; ++col) all.push_back(Probe(col, row));
    return all;
  }
};

void Key(KeySym sym, bool control = false) {
  const KeyCode ctrl = XKeysymToKeycode(display, XK_Control_L);
  const KeyCode code = XKeysymToKeycode(display, sym);
  if (control) XTestFakeKeyEvent(display, ctrl, True, 0);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  if (control) XTestFakeKeyEvent(display, ctrl, False, 0);
  XFlush(display);
}

void Click(int x, int y) {
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
}

void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

// Times `press` until the cell's probe leaves `from` (changed) or comes back to it.
double Timed(const Board& b, int col, int row, void (*press)(), bool toChange, Rgb value) {
  const auto start = Clock::now();
  press();
  const double ms = WaitFor(start, [&] { return (b.Probe(col, row) == value) != toChange; });
  Settle();
  return ms;
}

int Steps(int runs, const Board& b) {
  // The pointer over the board: without a window manager the keys go where it is.
  XTestFakeMotionEvent(display, -1, b.X(10), b.Y(10), 0);
  XFlush(display);
  Settle();
  // Without a window manager nobody gives the window the keyboard: the window under the
  // pointer gets it, as a click would give it.
  Window root = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rx, &ry, &wx, &wy, &mask);
  if (child) XSetInputFocus(display, child, RevertToParent, CurrentTime);
  XFlush(display);
  Settle();
  Key(XK_End);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  // The record's last move: the cell ← changes.
  const std::vector<Rgb> before = b.All();
  Key(XK_Left);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::vector<Rgb> back = b.All();
  Key(XK_Right);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The stone goes on an empty point with an empty neighbour: never a suicide.
  auto emptyAt = [&](int col, int row) {
    return col >= 1 && col <= 19 && row >= 1 && row <= 19 &&
           Boardish(before[static_cast<std::size_t>((row - 1) * 19 + col - 1)]);
  };
  int last = -1, empty = -1;
  for (int i = 0; i < 361; ++i) {
    if (before[static_cast<std::size_t>(i)] != back[static_cast<std::size_t>(i)] && last < 0)
      last = i;
    const int col = i % 19 + 1, row = i / 19 + 1;
    if (empty < 0 && emptyAt(col, row) &&
        (emptyAt(col - 1, row) || emptyAt(col + 1, row) || emptyAt(col, row - 1) ||
         emptyAt(col, row + 1)))
      empty = i;
  }
  if (last < 0 || empty < 0) {
    std::fprintf(stderr, "no step seen on the board (last %d, empty %d)\n", last, empty);
    return 1;
  }
  const int lc = last % 19 + 1, lr = last / 19 + 1, ec = empty % 19 + 1, er = empty / 19 + 1;
  std::printf("last move at (%d, %d), stones placed at (%d, %d)\n", lc, lr, ec, er);
  static Board board;
  static int clickCol, clickRow;
  board = b;
  clickCol = ec;
  clickRow = er;
  std::vector<double> left, right, stone, takeBack;
  const Rgb lastShown = b.Probe(lc, lr), emptyShown = b.Probe(ec, er);
  for (int run = 0; run < runs; ++run) {
    left.push_back(Timed(
        b, lc, lr, [] { Key(XK_Left); }, true, lastShown));
    right.push_back(Timed(
        b, lc, lr, [] { Key(XK_Right); }, false, lastShown));
  }
  for (int run = 0; run < runs; ++run) {
    stone.push_back(Timed(
        b, ec, er,
        [] {
          Click(board.x0 + (clickCol - 1) * board.cell + board.cell / 2,
                board.y0 + (clickRow - 1) * board.cell + board.cell / 2);
        },
        true, emptyShown));
    if (stone.back() < 0) break;  // no stone: nothing to take back
    takeBack.push_back(Timed(
        b, ec, er, [] { Key(XK_z, true); }, false, emptyShown));
  }
  Report("stone placed (click)", stone);
  Report("take-back (Ctrl+Z)", takeBack);
  Report("step back (left)", left);
  Report("step forward (right)", right);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s startup RUNS X Y PROGRAM [ARGS...] [-- PROGRAM [ARGS...]]...\n"
                 "       %s steps RUNS X0 Y0 CELL\n",
                 argv[0], argv[0]);
    return 2;
  }
  display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "no X display with XTest\n");
    return 1;
  }
  const std::string mode = argv[1];
  const int runs = std::atoi(argv[2]);
  if (mode == "startup" && argc >= 6) {
    std::vector<std::vector<char*>> programs(1);
    for (int i = 5; i < argc; ++i) {
      if (std::string(argv[i]) == "--") {
        programs.emplace_back();
        continue;
      }
      programs.back().push_back(argv[i]);
    }
    for (auto& p : programs) p.push_back(nullptr);
    return StartUp(runs, std::atoi(argv[3]), std::atoi(argv[4]), programs);
  }
  if (mode == "steps" && argc == 6)
    return Steps(runs, {std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])});
  std::fprintf(stderr, "%s: bad arguments\n", argv[0]);
  return 2;
}
