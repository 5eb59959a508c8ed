// The window's own costs, each up to the paint events it brings delivered: start-up to a
// painted board beside a bare window with the same controls, a click, and the rebuilds of
// take-back and the move-number switch on a long game; start-up, a step and a click on boards
// of 9 and 13 lines beside 19. Offscreen platform, window exposed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/record_panel.h"
#include "app/score_graph.h"
#include "app/tree_view.h"
#include "bench/game/bench_support.h"
#include "bench/long_line.h"
#include "bench/painting.h"
#include "game/play.h"
#include "game/start_up.h"
#include "platform/book_output.h"
#include "platform/new_game_setup.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "record/analysis_values.h"
#include "record/game_tree.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/record_line.h"
#include "record/sgf.h"
#include "tests/support/real_games.h"
#include "view/board_view.h"
#include "view/canvas.h"

namespace weiqi {
namespace {

class SilentPlatform final : public Platform {
 public:
  std::optional<QString> OpenFileDialog(const FileDialogSetup&) override { return open; }
  std::optional<QString> SaveFileDialog(const FileDialogSetup&) override { return std::nullopt; }
  Answer ShowMessage(const QString&, const QString&, MessageButtons, MessageIcon) override {
    return Answer::Ok;
  }
  void PlaySound(const QString&) override {}
  bool OpenUrl(const QString&) override { return false; }
  PrintOutcome PrintPage(const PrintedPage&, const QString&) override { return {}; }
  bool WritePdf(const PrintedPage&, const QString&, QString*) override { return false; }
  bool SaveFile(const QString&, const QByteArray&, QString*) override { return false; }
  QString WebAddress() const override { return {}; }
  QString SettingsFilePath() const override { return {}; }
  ViewSettings View() const override { return view; }
  QString AutosaveFolder() const override { return autosave; }
  ViewSettings view;
  std::optional<QString> open;  // what "装入" opens
  QString autosave;             // empty: no autosave
};

// No printer: the page (or the book, unless `window`) goes the PDF way out, written for real.
class PdfPlatform final : public Platform {
 public:
  explicit PdfPlatform(QString record, QString pdf, bool window = true)
      : record_(std::move(record)), pdf_(std::move(pdf)), window_(window) {}
  PrintSettings PrintSetup() const override {
    PrintSettings s;
    s.window = window_;
    return s;
  }
  std::optional<PrintChoice> AskPrint(const PrintChoice& proposed) override { return proposed; }
  PrintOutcome PrintBook(const Book&, const QString&) override {
    PrintOutcome out;
    out.kind = PrintOutcome::Kind::NoPrinter;
    return out;
  }
  bool WriteBookPdf(const Book& book, const QString& path, QString* error) override {
    return weiqi::WriteBookPdf(book, path, error);
  }
  std::optional<QString> OpenFileDialog(const FileDialogSetup&) override { return record_; }
  std::optional<QString> SaveFileDialog(const FileDialogSetup&) override { return pdf_; }
  Answer ShowMessage(const QString&, const QString&, MessageButtons, MessageIcon) override {
    return Answer::Yes;
  }
  void PlaySound(const QString&) override {}
  bool OpenUrl(const QString&) override { return false; }
  PrintOutcome PrintPage(const PrintedPage&, const QString&) override {
    PrintOutcome out;
    out.kind = PrintOutcome::Kind::NoPrinter;
    return out;
  }
  bool WritePdf(const PrintedPage& page, const QString& path, QString* error) override {
    return WritePageAsPdf(page, path, error);
  }
  bool SaveFile(const QString&, const QByteArray&, QString*) override { return false; }
  QString WebAddress() const override { return {}; }
  QString SettingsFilePath() const override { return {}; }

 private:
  QString record_, pdf_;
  bool window_;
};

// 315 moves of a real game.
QList<QPair<int, int>> LongGame() {
  QList<QPair<int, int>> moves;
  if (const auto record =
          testing::ReadGame("DeepZenGo-Fox_Go_Server_2017.03.05_DeepZenGo_vs_48584524_.qp"))
    for (const auto& [col, row] : record->moves) moves.append({col, row});
  return moves;
}

// A 1920 x 1080 window with cells of 510 units ("zoom=1"), unless told otherwise, shown,
// exposed, started and painted.
struct StartedForm {
  SilentPlatform platform;
  std::unique_ptr<Form1> owned;
  Form1& form;
  bool painted = false;
  explicit StartedForm(QSize size = {1920, 1080}, bool zoom = false, QString autosave = {})
      : owned(MakeForm(platform, zoom, std::move(autosave))), form(*owned) {
    form.resize(size);
    bench::PaintCounter counter;
    painted = bench::ShowPainted(form, counter);
    form.Activate();
    bench::DeliverPaints(counter);
  }
  static std::unique_ptr<Form1> MakeForm(SilentPlatform& platform, bool zoom,
                                         QString autosave = {}) {
    platform.view.zoom = zoom;
    platform.autosave = std::move(autosave);
    return std::make_unique<Form1>(platform);
  }
  // Up to `count` legal moves at random points, with captures: a game longer than any real
  // record. (Most such games stall, every point left illegal, before 1,000 moves; this seed's
  // does not.)
  void PlayRandom(int count) {
    std::mt19937 random(32);
    std::uniform_int_distribution<int> point(1, kBoardSize);
    for (int attempt = 0; form.state().MoveNumber < count && attempt < 1'000'000; ++attempt) {
      const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
      if (IsLegalMove(form.state(), col, row))
        form.Pic_MouseDown(CellIndex(col, row), Qt::LeftButton);
    }
  }
  void Play(const QList<QPair<int, int>>& moves, qsizetype count) {
    for (qsizetype i = 0; i < count && i < moves.size(); ++i)
      form.Pic_MouseDown(CellIndex(moves[i].first, moves[i].second), Qt::LeftButton);
  }
};

// Until every cell (of a board of `cells` points) has had its first paint.
bool WaitForPaintedCells(const bench::PaintCounter& counter,
                         int cells = PointCount(kDefaultBoardSize)) {
  const QDeadlineTimer deadline(10'000);
  while (counter.cellPaints() < cells)
    if (deadline.hasExpired())
      return false;
    else
      QCoreApplication::processEvents();
  bench::DeliverPaints(counter);
  return true;
}

// From the window's construction to its board painted on the screen: created, shown at
// 1920 x 1080, exposed, started (its activation), and every cell's first paint delivered.
// "...Zoomed": the board filling the window, as the program starts without settings.
void StartUpToPaintedBoard(benchmark::State& state, bool zoom) {
  { StartedForm warm(QSize(1920, 1080), zoom); }  // fonts and styles, loaded once a process
  SilentPlatform platform;
  platform.view.zoom = zoom;
  for (auto _ : state) {
    bench::PaintCounter counter;
    auto form = std::make_unique<Form1>(platform);
    form->resize(1920, 1080);
    form->show();
    if (!WaitForPaintedCells(counter)) state.SkipWithError("the board was never painted");
    state.PauseTiming();
    form.reset();  // closing is not starting
    state.ResumeTiming();
  }
}
void BM_StartUpToPaintedBoard(benchmark::State& state) { StartUpToPaintedBoard(state, false); }
void BM_StartUpToPaintedBoardZoomed(benchmark::State& state) { StartUpToPaintedBoard(state, true); }

// The window's own captions, so that the yardstick draws the same glyphs.
constexpr const char* kLabels[] = {"黑棋：", "提子：", "白棋：", "提子：",     "手数：",
                                   "0",      "0",      "0",      "轮到：黑棋", ""};
constexpr const char* kButtons[] = {"开始",     "停止",     "装入",     "分析",     "悔棋",
                                    "保存",     "下一步",   "上一步",   "回归棋谱", "重新开始",
                                    "打印棋谱", "显示步数", "数子数目", "官网",     "停一手",
                                    "认输",     "提示",     "复盘"};

// The yardstick of start-up: a bare window with the same controls (the labels, the two
// drop-downs, the eighteen buttons) and the board as one picture, the texture scaled to a cell
// and laid 19 by 19, measured the same way: created, shown, exposed and painted. "...Zoomed":
// the board at the size the window zooms it to at 1920 x 1080, with the letters and numbers
// of its margin drawn on the picture, and the controls in the zoomed layout's font.
void MinimalWindowWithTheSameControls(benchmark::State& state, bool zoomed) {
  const QString texture = QCoreApplication::applicationDirPath() + QStringLiteral("/qp.bmp");
  const double ppu = PixelsPerUnit();
  ViewSettings view;
  view.zoom = zoomed;
  const WindowLayout layout = ComputeLayout(1920 / ppu, 1080 / ppu, view, ppu);
  auto build = [&](QWidget& window) {
    const int cell = zoomed ? layout.cellPixels : UnitsToPixels(kCellSize);
    const int margin = zoomed ? layout.marginPixels : 0;
    const QImage tile =
        QImage(texture).scaled(cell, cell, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap board(19 * cell + 2 * margin, 19 * cell + 2 * margin);
    {
      QPainter p(&board);
      p.fillRect(board.rect(), window.palette().color(QPalette::Window));
      for (int col = 0; col < 19; ++col)
        for (int row = 0; row < 19; ++row)
          p.drawImage(margin + col * tile.width(), margin + row * tile.height(), tile);
      if (margin > 0) {
        QFont f = p.font();
        f.setPixelSize(std::max(6, std::min(cell * 2 / 5, margin * 3 / 5)));
        p.setFont(f);
        for (int i = 0; i < 19; ++i) {
          const int at = margin + i * cell, far = margin + 19 * cell;
          const QString letter(QLatin1Char("ABCDEFGHJKLMNOPQRST"[i]));
          const QString number = QString::number(19 - i);
          p.drawText(QRect(at, 0, cell, margin), Qt::AlignCenter, letter);
          p.drawText(QRect(at, far, cell, margin), Qt::AlignCenter, letter);
          p.drawText(QRect(0, at, margin, cell), Qt::AlignCenter, number);
          p.drawText(QRect(far, at, margin, cell), Qt::AlignCenter, number);
        }
      }
    }
    auto* picture = new QLabel(&window);
    picture->setPixmap(board);
    picture->setGeometry(40, 40, board.width(), board.height());
    std::vector<QWidget*> controls;
    int y = 40;
    for (const char* text : kLabels) {
      controls.push_back(new QLabel(QString::fromUtf8(text), &window));
      controls.back()->setGeometry(1540, y += 30, 80, 20);
    }
    for (int i = 0; i < 2; ++i) {
      auto* combo = new QComboBox(&window);
      combo->addItems({QStringLiteral("人"), QStringLiteral("计算机")});
      combo->setGeometry(1620, y += 30, 130, 24);
      controls.push_back(combo);
    }
    for (const char* text : kButtons) {
      controls.push_back(new QPushButton(QString::fromUtf8(text), &window));
      controls.back()->setGeometry(1620, y += 30, 130, 24);
    }
    if (layout.fontSize > 0)
      for (QWidget* w : controls) {
        QFont f = w->font();
        f.setPixelSize(std::max(UnitsToPixels(layout.fontSize), 1));
        w->setFont(f);
      }
  };
  {
    QWidget warm;
    build(warm);
    bench::PaintCounter counter;
    bench::ShowPainted(warm, counter);
  }
  for (auto _ : state) {
    bench::PaintCounter counter;
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("围棋"));
    build(*window);
    window->resize(1920, 1080);
    if (!bench::ShowPainted(*window, counter)) state.SkipWithError("never painted");
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}
void BM_MinimalWindowWithTheSameControls(benchmark::State& state) {
  MinimalWindowWithTheSameControls(state, false);
}
void BM_MinimalWindowWithTheSameControlsZoomed(benchmark::State& state) {
  MinimalWindowWithTheSameControls(state, true);
}
// Registered first: each start-up runs beside its yardstick in one run.
BENCHMARK(BM_MinimalWindowWithTheSameControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToPaintedBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalWindowWithTheSameControlsZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToPaintedBoardZoomed)->Unit(benchmark::kMillisecond);

// The cells as a handler other than the one measured left them: each must get new pixels.
// (A handler that repaints a cell as it was leaves its pixels alone.)
void Invalidate(Drawing* pic) {
  pic->Clear(Qt::red);
  pic->Flush();
}
void InvalidateAll(Form1& form) {
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) Invalidate(form.cell(col, row));
}

// One click on a crowded middle-game position (150 moves), painted: the new stone, the
// previous move's stone, which loses its mark, and the labels that follow the game.
// "...Zoomed": the board zoomed to fill the 1920 x 1080 window (49-pixel cells), the others at
// the designed geometry ("zoom=1").
void ClickWithPainting(benchmark::State& state, bool zoomed) {
  StartedForm f(QSize(1920, 1080), zoomed);
  const auto moves = LongGame();
  f.Play(moves, 150);
  const int index = CellIndex(moves[150].first, moves[150].second);
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    state.PauseTiming();
    // The stone taken back, so that the click changes its cell, the previous move's and the
    // labels, as a click in a game does.
    if (f.form.state().MoveNumber > 150) f.form.Command5_Click();
    painted.Settle();
    state.ResumeTiming();
    f.form.Pic_MouseDown(index, Qt::LeftButton);
    painted.Step();
  }
}
void BM_ClickWithPainting(benchmark::State& state) { ClickWithPainting(state, false); }
void BM_ClickWithPaintingZoomed(benchmark::State& state) { ClickWithPainting(state, true); }
BENCHMARK(BM_ClickWithPainting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickWithPaintingZoomed)->Unit(benchmark::kMicrosecond);

// "悔棋" after `count` moves: the whole rebuild with painting. Before each take-back the last
// move is played again, so the cells show what they show after it, and the take-back's pixel
// work is that of a real one. "...AllCells": every cell made to need new pixels first, more
// than a take-back ever asks.
void TakeBackAfter(benchmark::State& state, qsizetype count, bool zoomed, bool allCells = false) {
  StartedForm f(QSize(1920, 1080), zoomed);
  if (count > 0)
    f.Play(LongGame(), count);
  else
    f.PlayRandom(1000);
  const GameState before = f.form.state();
  const int last =
      CellIndex(before.MoveList.Col(before.MoveNumber), before.MoveList.Row(before.MoveNumber));
  state.counters["moves"] = before.MoveNumber;
  f.form.Command5_Click();
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    state.PauseTiming();
    f.form.Pic_MouseDown(last, Qt::LeftButton);
    f.form.state() = before;
    if (allCells) InvalidateAll(f.form);
    painted.Settle();
    state.ResumeTiming();
    f.form.Command5_Click();
    painted.Step();
  }
}
void BM_TakeBackAfter300Moves(benchmark::State& state) { TakeBackAfter(state, 300, false); }
void BM_TakeBackAfter300MovesZoomed(benchmark::State& state) { TakeBackAfter(state, 300, true); }
void BM_TakeBackAfter300MovesAllCells(benchmark::State& state) {
  TakeBackAfter(state, 300, false, true);
}
void BM_TakeBackAfter300MovesZoomedAllCells(benchmark::State& state) {
  TakeBackAfter(state, 300, true, true);
}
void BM_TakeBackAfter1000Moves(benchmark::State& state) { TakeBackAfter(state, 0, false); }
void BM_TakeBackAfter1000MovesZoomed(benchmark::State& state) { TakeBackAfter(state, 0, true); }
BENCHMARK(BM_TakeBackAfter300Moves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeBackAfter300MovesZoomed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeBackAfter300MovesAllCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeBackAfter300MovesZoomedAllCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeBackAfter1000Moves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TakeBackAfter1000MovesZoomed)->Unit(benchmark::kMillisecond);

// A ".qp" record of `moves` moves that never ends: three kos side by side, taken in turn
// (Black takes the first, White the third, Black the second, White the first, ...), each
// move a capture, the position back where it began every six moves.
std::string TripleKoRecord(int moves) {
  int start[20][20] = {};  // [col][row]
  constexpr int kBlack = 1, kWhite = 2;
  const int kos[3] = {2, 8, 14};  // the left columns of their 4 x 3 shapes, rows 2 to 4
  for (int k = 0; k < 3; ++k) {
    const int x = kos[k], y = 2;
    start[x][y + 1] = start[x + 1][y] = start[x + 1][y + 2] = kBlack;
    start[x + 3][y + 1] = start[x + 2][y] = start[x + 2][y + 2] = kWhite;
    // The first two White's (a stone on its left point), the third Black's (on its right).
    if (k < 2)
      start[x + 1][y + 1] = kWhite;
    else
      start[x + 2][y + 1] = kBlack;
  }
  std::string text;
  for (int col = 1; col <= kBoardSize; ++col) {
    for (int row = 1; row <= kBoardSize; ++row)
      text += std::to_string(start[col][row]) + (row < kBoardSize ? "," : "\r\n");
  }
  text += "0,0\r\n1\r\n";
  // Black takes by its right point, White by its left one.
  const std::pair<int, bool> cycle[6] = {{0, true},  {2, false}, {1, true},
                                         {0, false}, {2, true},  {1, false}};
  for (int i = 0; i < moves; ++i) {
    const auto [k, black] = cycle[i % 6];
    text += std::to_string(kos[k] + (black ? 2 : 1)) + ",3\r\n";
  }
  return text;
}

// A started window with the record of TripleKoRecord(moves) loaded, at its end.
struct LongRecord {
  QTemporaryDir dir;
  std::unique_ptr<StartedForm> f;
  explicit LongRecord(int moves, bool zoomed) {
    const QString path = dir.filePath(QStringLiteral("long.qp"));
    QFile file(path);
    const std::string text = TripleKoRecord(moves);
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    f = std::make_unique<StartedForm>(QSize(1920, 1080), zoomed);
    f->platform.open = path;
    f->form.Command3_Click();
    f->form.Form1_KeyEnd();
  }
  Form1& form() { return f->form; }
};

// "悔棋" of a move of one's own played after a record of 10,000 moves, painted; before each
// the move is played again, as above.
void BM_TakeBackAfter10000Moves(benchmark::State& state) {
  LongRecord record(10'000, true);
  Form1& form = record.form();
  form.Pic_MouseDown(CellIndex(10, 15), Qt::LeftButton);
  state.counters["moves"] = form.state().MoveNumber;
  if (form.state().MoveNumber != 10'001) state.SkipWithError("the record was not played");
  const GameState before = form.state();
  const int last =
      CellIndex(before.MoveList.Col(before.MoveNumber), before.MoveList.Row(before.MoveNumber));
  form.Command5_Click();
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    state.PauseTiming();
    form.Pic_MouseDown(last, Qt::LeftButton);
    form.state() = before;
    painted.Settle();
    state.ResumeTiming();
    form.Command5_Click();
    painted.Step();
  }
}
BENCHMARK(BM_TakeBackAfter10000Moves)->Unit(benchmark::kMillisecond);

// A whole record rewound by "上一步" (the ← key), every step painted, from its end to move 0.
void BM_RewindRecordByStepBack(benchmark::State& state) {
  const auto moves = static_cast<int>(state.range(0));
  LongRecord record(moves, true);
  Form1& form = record.form();
  if (form.state().MoveNumber != moves) state.SkipWithError("the record was not played");
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    state.PauseTiming();
    form.Form1_KeyEnd();
    painted.Settle();
    state.ResumeTiming();
    for (int step = 0; step < moves && form.state().MoveNumber > 0; ++step) {
      form.Command8_Click();
      painted.Step();
    }
  }
  if (form.state().MoveNumber != 0) state.SkipWithError("not rewound to the start");
}
// The yardstick of a step back on that record: a bare window with the same controls whose
// three labels a step changes (the move number, a capture count and the turn) are written
// and painted, and nothing else. What a step costs beyond it is the board's and the game's.
void BM_MinimalWindowStepOfThreeLabels(benchmark::State& state) {
  QWidget window;
  std::vector<QLabel*> labels;
  int y = 40;
  for (const char* text : kLabels) {
    labels.push_back(new QLabel(QString::fromUtf8(text), &window));
    labels.back()->setGeometry(1540, y += 30, 220, 24);
  }
  for (int i = 0; i < 2; ++i) {
    auto* combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("人"), QStringLiteral("计算机")});
    combo->setGeometry(1620, y += 30, 130, 24);
  }
  for (const char* text : kButtons)
    (new QPushButton(QString::fromUtf8(text), &window))->setGeometry(1620, y += 30, 130, 24);
  window.resize(1920, 1080);
  bench::PaintedSteps painted(state);
  if (!bench::ShowPainted(window, painted.counter())) state.SkipWithError("never painted");
  const QString turns[] = {QStringLiteral("轮到：黑棋"), QStringLiteral("轮到：白棋")};
  int n = 0;
  for (auto _ : state) {
    ++n;
    labels[7]->setText(QString::number(n));      // "手数"
    labels[5]->setText(QString::number(n % 7));  // "提子"
    labels[8]->setText(turns[n % 2]);
    painted.Step();
  }
}
BENCHMARK(BM_MinimalWindowStepOfThreeLabels)->Unit(benchmark::kMicrosecond);

// A commented tree of 100,000 nodes (a 10,000-move main line with a variation of nine moves
// at every move) written to `path`.
bool WriteHundredThousandNodeTree(const QString& path) {
  // The main line never ends (the three kos); each variation plays in the empty lower half.
  auto record = ParseRecordFile(TripleKoRecord(10'000));
  auto tree = record ? ReadSgfTree(FormatSgf(*record)) : ReadSgfTree("(;)");
  if (!tree) return false;
  std::vector<NodeId> main;
  for (NodeId n = tree->FirstChild(GameTree::Root()); n != kNoNode; n = tree->FirstChild(n))
    main.push_back(n);
  for (std::size_t k = 0; k < main.size(); ++k) {
    tree->SetComment(main[k], std::string(80, 'c'));
    std::vector<TreeMove> moves;
    for (int v = 0; v < 9; ++v)
      moves.push_back({static_cast<int16>((v + k) % 2 ? kBlack : kWhite),
                       static_cast<int16>(1 + (k + v) % 19), static_cast<int16>(10 + v)});
    tree->AddVariation(tree->Parent(main[k]), moves);
  }
  const std::string out = FormatSgf(*tree);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

// That tree loaded, the review at move 5,000: "下一步" then "上一步", each painted, and
// the choice of the other variation by the Down key. Items are steps.
void BM_StepInA100000NodeTree(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tree.sgf"));
  if (!WriteHundredThousandNodeTree(path)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 5000; ++k) f.form.Command7_Click();
  state.counters["nodes"] =
      static_cast<double>(f.form.controller().recordLine().tree().NodeCount());
  if (f.form.state().MoveNumber != 5000) state.SkipWithError("the record was not stepped");
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    f.form.Command7_Click();
    painted.Step();
    f.form.Command8_Click();
    painted.Step();
    f.form.Form1_KeyDown();
    painted.Step();
    f.form.Form1_KeyUp();
    painted.Step();
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_StepInA100000NodeTree)->Unit(benchmark::kMillisecond);

// The autosave of a step in that tree (a record of several MB): "下一步" and "上一步", each
// painted and its autosave handed to the writer and written. `autosave_bytes` counts what
// reached the disk per step.
void BM_AutosaveOfAStepInA100000NodeTree(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tree.sgf"));
  if (!WriteHundredThousandNodeTree(path)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true, dir.filePath(QStringLiteral("state/weiqi")));
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 5000; ++k) f.form.Command7_Click();
  if (f.form.controller().FlushAutosave() != "") return state.SkipWithError("no autosave");
  const std::uint64_t before = f.form.controller().AutosaveBytesWritten();
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    f.form.Command7_Click();
    painted.Step();
    f.form.controller().FlushAutosave();
    f.form.Command8_Click();
    painted.Step();
    f.form.controller().FlushAutosave();
  }
  const double steps = static_cast<double>(state.iterations() * 2);
  state.counters["autosave_bytes"] =
      static_cast<double>(f.form.controller().AutosaveBytesWritten() - before) / steps;
  state.counters["record_bytes"] = static_cast<double>(QFileInfo(path).size());
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_AutosaveOfAStepInA100000NodeTree)->Unit(benchmark::kMillisecond);

// A tree of `levels` levels, each node of the main line (the triple ko) with a sibling of one
// move: 2 x `levels` + 1 nodes, written to `path`; or the main line alone.
bool WriteDeepTree(const QString& path, int levels, bool siblings) {
  auto record = ParseRecordFile(TripleKoRecord(levels));
  auto tree = record ? ReadSgfTree(FormatSgf(*record)) : ReadSgfTree("(;)");
  if (!tree) return false;
  std::vector<NodeId> main;
  for (NodeId n = tree->FirstChild(GameTree::Root()); n != kNoNode; n = tree->FirstChild(n))
    main.push_back(n);
  if (siblings)
    for (std::size_t k = 0; k < main.size(); ++k) {
      const TreeMove move{static_cast<int16>(k % 2 ? kWhite : kBlack),
                          static_cast<int16>(1 + k % 19), 15};
      tree->AddVariation(tree->Parent(main[k]), std::span<const TreeMove>(&move, 1));
    }
  const std::string out = FormatSgf(*tree);
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(out.data(), static_cast<qint64>(out.size())) == static_cast<qint64>(out.size());
}

// "下一步" and "上一步" at move 20,000 of a 30,000-move line, each painted: with a sibling at
// every level (60,001 nodes, the tree view following), and the same line alone.
void BM_StepInADeepTreeWithASiblingAtEveryLevel(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("deep.sgf"));
  if (!WriteDeepTree(path, 30'000, state.range(0) != 0)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 20'000; ++k) f.form.Command7_Click();
  state.counters["nodes"] =
      static_cast<double>(f.form.controller().recordLine().tree().NodeCount());
  if (f.form.state().MoveNumber != 20'000) state.SkipWithError("the record was not stepped");
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    f.form.Command7_Click();
    painted.Step();
    f.form.Command8_Click();
    painted.Step();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StepInADeepTreeWithASiblingAtEveryLevel)
    ->ArgName("siblings")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// "装入" of a 10,000-move record, each move with its time left and a comment, up to the
// window painted: Arg 0 the plain record; Arg 1 with Black's win rate and lead (SBKV, SBKS)
// on every move and the score graph drawing them; Arg 2 the same with the graph turned off
// ([view] graph=false), what reading them costs the window. Between two, untimed, a
// one-move record is opened (with a win rate where the record has them, so that the graph
// keeps its place), so that each opening shows a record anew.
void BM_OpenA10000MoveRecord(benchmark::State& state) {
  const bool values = state.range(0) != 0;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("long.sgf"));
  const QString small = dir.filePath(QStringLiteral("small.sgf"));
  for (const auto& [file, text] :
       {std::pair{path, bench::LongLine(values)},
        std::pair{small, std::string(values ? "(;GM[1]FF[4]SZ[19];B[pd]SBKV[50])"
                                            : "(;GM[1]FF[4]SZ[19];B[pd])")}}) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()))
      return state.SkipWithError("no record");
  }
  SilentPlatform platform;
  platform.view.zoom = true;
  platform.view.scoreGraph = state.range(0) != 2;
  Form1 form(platform);
  form.resize(1920, 1080);
  {
    bench::PaintCounter counter;
    if (!bench::ShowPainted(form, counter)) return state.SkipWithError("not shown");
    form.Activate();
    bench::DeliverPaints(counter);
  }
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    state.PauseTiming();
    platform.open = small;
    form.Command3_Click();
    painted.Settle();
    state.ResumeTiming();
    platform.open = path;
    form.Command3_Click();
    painted.Step();
  }
  if (form.controller().recordLine().MoveCount() != 10'000)
    return state.SkipWithError("not loaded");
  ScoreGraph* graph = form.recordPanel()->scoreGraph();
  state.counters["graph_points"] =
      graph->isVisible() ? static_cast<double>(graph->Line().size()) : 0;
}
BENCHMARK(BM_OpenA10000MoveRecord)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// "下一步" onto a move with a 30 MB comment and "上一步" off it, each painted.
void BM_StepOntoA30MBComment(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("comment.sgf"));
  {
    std::string sgf = "(;GM[1]FF[4]SZ[19];B[pd]C[";
    for (int i = 0; sgf.size() < (std::size_t{30} << 20); ++i)
      sgf += "这一手很长的注释，第 " + std::to_string(i) + " 句。";
    sgf += "];W[dp])";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(sgf.data(), static_cast<qint64>(sgf.size())) != static_cast<qint64>(sgf.size()))
      return state.SkipWithError("no record");
  }
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  if (!f.form.state().RecordLoaded) return state.SkipWithError("not loaded");
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    f.form.Command7_Click();
    painted.Step();
    f.form.Command8_Click();
    painted.Step();
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StepOntoA30MBComment)->Unit(benchmark::kMillisecond);

// The paint events of one widget.
class WidgetPaints final : public QObject {
 public:
  explicit WidgetPaints(QWidget* w) { w->installEventFilter(this); }
  std::int64_t count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The tree view beside the board following the review through the tree of 100,000 nodes at
// move 5,000: "下一步", "上一步", Down and Up, each step up to its paint events, the tree
// view's among them (a step that did not repaint the view fails). "tree_paints" per step.
void BM_TreeViewFollowsStepsInA100000NodeTree(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tree.sgf"));
  if (!WriteHundredThousandNodeTree(path)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 5000; ++k) f.form.Command7_Click();
  TreeView* view = f.form.recordPanel()->treeView();
  if (!view->isVisible() || view->layout().Rows() < 10'000)
    return state.SkipWithError("the tree view does not show the tree");
  WidgetPaints tree(view->viewport());
  std::int64_t steps = 0, unpainted = 0;
  bench::PaintedSteps painted(state);
  painted.Settle();
  const auto step = [&](auto&& press) {
    const std::int64_t before = tree.count;
    press();
    painted.Step();
    ++steps;
    if (tree.count == before) ++unpainted;
  };
  for (auto _ : state) {
    step([&] { f.form.Command7_Click(); });
    step([&] { f.form.Command8_Click(); });
    step([&] { f.form.Form1_KeyDown(); });
    step([&] { f.form.Form1_KeyUp(); });
  }
  state.counters["nodes"] =
      static_cast<double>(f.form.controller().recordLine().tree().NodeCount());
  state.counters["tree_paints"] = static_cast<double>(tree.count) / static_cast<double>(steps);
  if (unpainted > 0) state.SkipWithError("a step did not repaint the tree view");
  if (view->current() == kNoNode ||
      !view->viewport()->rect().contains(view->NodeRect(view->current()).center()))
    state.SkipWithError("the current node is out of sight");
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TreeViewFollowsStepsInA100000NodeTree)->Unit(benchmark::kMillisecond);

// A click on the tree view, in the tree of 100,000 nodes at move 5,000: on the variation that
// starts there, then on the main line's node again, each up to its paint events.
void BM_TreeViewClickInA100000NodeTree(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tree.sgf"));
  if (!WriteHundredThousandNodeTree(path)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 5000; ++k) f.form.Command7_Click();
  TreeView* view = f.form.recordPanel()->treeView();
  const RecordLine& line = f.form.controller().recordLine();
  const NodeId main = line.NodeAt(5000);
  const std::vector<NodeId> children = line.tree().Children(main);
  if (!view->isVisible() || children.size() < 2) return state.SkipWithError("no variation");
  const NodeId side = children[1];
  bench::PaintedSteps painted(state);
  painted.Settle();
  const auto click = [&](NodeId n) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(view->NodeRect(n).center()),
                      QPointF(view->viewport()->mapToGlobal(view->NodeRect(n).center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &press);
    painted.Step();
  };
  for (auto _ : state) {
    click(side);
    click(main);
  }
  if (f.form.state().MoveNumber != 5000) state.SkipWithError("the clicks did not go there");
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TreeViewClickInA100000NodeTree)->Unit(benchmark::kMillisecond);

// The whole tree view painted again over that tree, the window shown, up to its paint event.
void BM_TreeViewRepaintAt100000Nodes(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tree.sgf"));
  if (!WriteHundredThousandNodeTree(path)) return state.SkipWithError("no tree");
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = path;
  f.form.Command3_Click();
  for (int k = 0; k < 5000; ++k) f.form.Command7_Click();
  TreeView* view = f.form.recordPanel()->treeView();
  if (!view->isVisible()) return state.SkipWithError("the tree view does not show");
  WidgetPaints tree(view->viewport());
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    view->viewport()->update();
    painted.Step();
  }
  if (tree.count < static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("the tree view was not repainted");
}
BENCHMARK(BM_TreeViewRepaintAt100000Nodes)->Unit(benchmark::kMillisecond);

// The score graph of a reviewed 300-move game (SBKV and SBKS on every move, a mistake every
// 20th) drawn again, the window shown, up to its paint event: at 1920 x 1080 with the designed
// board (arg 0), and zoomed at 1920 x 1080 (1) and at 3840 x 2160 (2).
void BM_ScoreGraphOfA300MoveGame(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("reviewed.sgf"));
  std::string sgf = "(;GM[1]FF[4]SZ[19]";
  for (int k = 0; k < 300; ++k) {
    const int col = k / 2 % 19, row = k / 2 / 19;
    sgf += k % 2 ? ";W[" : ";B[";
    sgf += {static_cast<char>('a' + col), static_cast<char>(k % 2 ? 's' - row : 'a' + row), ']'};
    sgf += "SBKV[" + SabakiNumber(50 + 45 * std::sin(k / 30.0)) + "]SBKS[" +
           SabakiNumber(15 * std::sin(k / 30.0)) + "]";
  }
  sgf += ")";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("no file");
  f.write(sgf.data(), static_cast<qint64>(sgf.size()));
  f.close();
  const bool big = state.range(0) == 2;
  StartedForm form(big ? QSize(3840, 2160) : QSize(1920, 1080), state.range(0) != 0);
  form.platform.open = path;
  form.form.Command3_Click();
  ScoreGraph* graph = form.form.recordPanel()->scoreGraph();
  if (!graph->isVisible() || graph->values().winRate.size() != 301)
    return state.SkipWithError("the graph does not show the game");
  WidgetPaints paints(graph);
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    graph->update();
    painted.Step();
  }
  state.counters["width"] = graph->width();
  state.counters["height"] = graph->height();
  if (paints.count < static_cast<std::int64_t>(state.iterations()))
    state.SkipWithError("the graph was not repainted");
}
BENCHMARK(BM_ScoreGraphOfA300MoveGame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// "下一步" and "上一步" through a 300-move record, each up to its paint events: without the
// live analysis (arg 0), and with it on while our analysing engine floods it with 10,000
// lines a second (arg 1, 1,000 lines every tenth of a second), the analysis following each
// step. "lines_read" counts the engine's lines that reached the window's side per second.
void BM_StepWhileTheLiveAnalysisFloods(benchmark::State& state) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("weiqi"));
  QFile conf(dir.filePath(QStringLiteral("weiqi/weiqi.conf")));
  if (!conf.open(QIODevice::WriteOnly)) return state.SkipWithError("no settings");
  conf.write(QByteArray("[engine]\ncommand=") + WEIQI_ANALYSIS_ENGINE + " kata burst 1000\n");
  conf.close();
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  const QString path = dir.filePath(QStringLiteral("game.sgf"));
  std::string sgf = "(;GM[1]FF[4]SZ[19]";
  for (int k = 0; k < 300; ++k) {
    const int col = k / 2 % 19, row = k / 2 / 19;
    sgf += k % 2 ? ";W[" : ";B[";
    sgf += {static_cast<char>('a' + col), static_cast<char>(k % 2 ? 's' - row : 'a' + row), ']'};
  }
  sgf += ")";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("no file");
  f.write(sgf.data(), static_cast<qint64>(sgf.size()));
  f.close();
  {
    StartedForm form;
    form.platform.open = path;
    form.form.Command3_Click();
    for (int k = 0; k < 150; ++k) form.form.Command7_Click();
    const bool live = state.range(0) != 0;
    if (live) {
      form.form.Command19_Click();
      const QDeadlineTimer wait(20'000);
      while (form.form.liveAnalysis().candidates.empty() && !wait.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (form.form.liveAnalysis().candidates.empty())
        return state.SkipWithError("the live analysis showed nothing");
    }
    bench::PaintedSteps painted(state);
    painted.Settle();
    for (auto _ : state) {
      form.form.Command7_Click();
      painted.Step();
      form.form.Command8_Click();
      painted.Step();
    }
    if (live) form.form.Command19_Click();
  }
  if (oldConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", oldConfig);
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_StepWhileTheLiveAnalysisFloods)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RewindRecordByStepBack)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The core's part of that rewind, painting nothing: "上一步" on the game and the record's line
// from the end to move 0, through the do-nothing window, as the window's handler runs it.
void BM_CoreRewindRecordByStepBack(benchmark::State& state) {
  const auto moves = static_cast<int>(state.range(0));
  LongRecord record(moves, true);
  const GameState end = record.form().state();
  const RecordLine& line = record.form().controller().recordLine();
  QuietUi quiet;
  Ui ui = quiet.ui();
  for (auto _ : state) {
    state.PauseTiming();
    GameState g = end;
    state.ResumeTiming();
    while (g.MoveNumber > 0) StepBackOnLine(g, ui, line);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_CoreRewindRecordByStepBack)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// The core's part of the take-back above, on the same game, painting nothing: the yardstick
// of the painted one.
void BM_CoreTakeBackAfter300Moves(benchmark::State& state) {
  StartedForm f;
  f.Play(LongGame(), 300);
  const GameState before = f.form.state();
  QuietUi quiet;
  Ui ui = quiet.ui();
  for (auto _ : state) {
    GameState g = before;
    TakeBack(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_CoreTakeBackAfter300Moves)->Unit(benchmark::kMillisecond);

// "显示步数" after 300 moves, on and off in turn: every stone drawn again, with its number or
// without, and so new pixels for every stone's cell.
void MoveNumbersAfter300Moves(benchmark::State& state, bool zoomed) {
  StartedForm f(QSize(1920, 1080), zoomed);
  f.Play(LongGame(), 300);
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    f.form.Command12_Click();
    painted.Step();
  }
}
void BM_MoveNumbersAfter300Moves(benchmark::State& state) {
  MoveNumbersAfter300Moves(state, false);
}
void BM_MoveNumbersAfter300MovesZoomed(benchmark::State& state) {
  MoveNumbersAfter300Moves(state, true);
}
BENCHMARK(BM_MoveNumbersAfter300Moves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveNumbersAfter300MovesZoomed)->Unit(benchmark::kMillisecond);

void BM_CoreMoveNumbersAfter300Moves(benchmark::State& state) {
  StartedForm f;
  f.Play(LongGame(), 300);
  GameState g = f.form.state();
  QuietUi quiet;
  Ui ui = quiet.ui();
  for (auto _ : state) {
    ToggleMoveNumbers(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_CoreMoveNumbersAfter300Moves)->Unit(benchmark::kMillisecond);

// A full repaint of the zoomed board ("重新开始" after a game: 361 cells painted, then shown)
// at the size of a maximized window: 1920 x 1080 (49-pixel cells) and 3840 x 2160 (100-pixel
// cells). Every cell is made to need new pixels first, as after a game.
void BM_FullRepaintZoomed(benchmark::State& state) {
  StartedForm f(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), true);
  state.counters["cell_pixels"] = f.form.cell(1, 1)->width();
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    state.PauseTiming();
    InvalidateAll(f.form);
    painted.Settle();
    state.ResumeTiming();
    f.form.Command10_Click();
    painted.Step();
  }
}
BENCHMARK(BM_FullRepaintZoomed)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The window resized with 200 stones on the board: the layout again, every cell redrawn at
// its new size, and shown.
void BM_ResizeWith200Stones(benchmark::State& state) {
  StartedForm f(QSize(1920, 1080), true);
  f.Play(LongGame(), 200);
  bench::PaintedSteps painted(state);
  painted.Settle();
  bool large = false;
  for (auto _ : state) {
    f.form.resize(large ? QSize(1920, 1080) : QSize(1600, 900));
    large = !large;
    painted.Step();
  }
}
BENCHMARK(BM_ResizeWith200Stones)->Unit(benchmark::kMillisecond);

// "打印棋谱" on a record of 249 moves with captures: three replays, the sheet drawn, and the
// page drawn again into a PDF file at its resolution.
void BM_PrintPressToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  PdfPlatform platform(QStringLiteral(WEIQI_GAMES_DIR "/105471687.qp"),
                       dir.filePath(QStringLiteral("page.pdf")));
  Form1 form(platform);
  form.resize(1920, 1080);
  {
    bench::PaintCounter counter;
    bench::ShowPainted(form, counter);
  }
  form.Activate();
  form.Command3_Click();
  if (!form.state().RecordLoaded) state.SkipWithError("record not loaded");
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    form.Command11_Click();
    painted.Step();
  }
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("page.pdf"))))
    state.SkipWithError("no PDF written");
}
BENCHMARK(BM_PrintPressToPdf)->Unit(benchmark::kMillisecond);

// "打印棋谱" as a book on the same record: the question answered, three figures laid out and
// written as a PDF file of three pages, without a printer. The window paints nothing.
void BM_PrintPressBookToPdf(benchmark::State& state) {
  QTemporaryDir dir;
  PdfPlatform platform(QStringLiteral(WEIQI_GAMES_DIR "/105471687.qp"),
                       dir.filePath(QStringLiteral("book.pdf")), false);
  Form1 form(platform);
  form.resize(1920, 1080);
  {
    bench::PaintCounter counter;
    bench::ShowPainted(form, counter);
  }
  form.Activate();
  form.Command3_Click();
  if (!form.state().RecordLoaded) state.SkipWithError("record not loaded");
  QCoreApplication::processEvents();
  // The book leaves the window as it was: nothing is painted, the wait is the file's.
  for (auto _ : state) {
    form.Command11_Click();
    QCoreApplication::processEvents();
  }
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("book.pdf"))))
    state.SkipWithError("no PDF written");
}
BENCHMARK(BM_PrintPressBookToPdf)->Unit(benchmark::kMillisecond);

// --- Boards of every size, each beside the 19×19 board (the argument is the size) ---

// `moves` legal moves at seeded random points of a board of `size` lines, with captures, as
// an SGF record.
QByteArray RandomRecordOfSize(int size, int moves) {
  GameState g;
  SetGameStartUpValues(g);
  SetBoardSize(g, size);
  g.BlackToMove = true;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> point(1, size);
  QByteArray sgf = "(;GM[1]FF[4]CA[UTF-8]SZ[" + QByteArray::number(size) + "]KM[7.5]";
  for (int attempt = 0, played = 0; played < moves && attempt < 100'000; ++attempt) {
    const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
    if (!IsLegalMove(g, col, row)) continue;
    const bool black = g.BlackToMove;
    if (PlayStoneAt(g, col, row) != MoveResult::Played) continue;
    sgf += black ? ";B[" : ";W[";
    sgf += static_cast<char>('a' + col - 1);
    sgf += static_cast<char>('a' + row - 1);
    sgf += ']';
    ++played;
  }
  return sgf + ")\n";
}

// A record file of its own for the benchmark's run.
struct RecordOfSize {
  QTemporaryDir dir;
  QString path;
  RecordOfSize(int size, int moves) : path(dir.filePath(QStringLiteral("game.sgf"))) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(RandomRecordOfSize(size, moves));
  }
};

// From the window's construction to the board of a record named at start painted: created,
// shown at 1920 x 1080 zoomed, started, the record of 60 moves on `size` lines opened, and
// every one of its cells painted.
void BM_StartUpWithARecordOfSize(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const RecordOfSize record(size, 60);
  { StartedForm warm(QSize(1920, 1080), true); }
  SilentPlatform platform;
  platform.view.zoom = true;
  for (auto _ : state) {
    bench::PaintCounter counter;
    auto form = std::make_unique<Form1>(platform);
    form->OpenAtStart(record.path);
    form->resize(1920, 1080);
    form->show();
    if (!WaitForPaintedCells(counter, size * size)) {
      state.SkipWithError("never painted");
      break;
    }
    if (form->state().Size != size || !form->state().RecordLoaded) {
      state.SkipWithError("the record was not opened");
      break;
    }
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpWithARecordOfSize)->Arg(19)->Arg(9)->Arg(13)->Unit(benchmark::kMillisecond);

// "下一步" and "上一步" in turn at move 30 of a 60-move record on `size` lines, painted.
void BM_StepOnABoardOfSize(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const RecordOfSize record(size, 60);
  StartedForm f(QSize(1920, 1080), true);
  f.platform.open = record.path;
  f.form.Command3_Click();
  if (f.form.state().Size != size || !f.form.state().RecordLoaded) {
    state.SkipWithError("the record was not opened");
    return;
  }
  for (int k = 0; k < 30; ++k) f.form.Command7_Click();
  bench::PaintedSteps painted(state);
  painted.Settle();
  bool forward = true;
  for (auto _ : state) {
    if (forward)
      f.form.Command7_Click();
    else
      f.form.Command8_Click();
    forward = !forward;
    painted.Step();
  }
}
BENCHMARK(BM_StepOnABoardOfSize)->Arg(19)->Arg(9)->Arg(13)->Unit(benchmark::kMicrosecond);

// A click in a game of `size` lines after 40 moves, painted, as BM_ClickWithPaintingZoomed:
// the stone, the previous move's and the labels; taken back untimed.
void BM_ClickOnABoardOfSize(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  StartedForm f(QSize(1920, 1080), true);
  NewGameSetup setup;
  setup.size = size;
  f.form.controller().StartGame(setup);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> point(1, size);
  int index = 0;
  for (int attempt = 0; attempt < 100'000 && index == 0; ++attempt) {
    const auto col = static_cast<int16>(point(random)), row = static_cast<int16>(point(random));
    if (!IsLegalMove(f.form.state(), col, row)) continue;
    if (f.form.state().MoveNumber < 40)
      f.form.Pic_MouseDown(CellIndex(size, col, row), Qt::LeftButton);
    else
      index = CellIndex(size, col, row);
  }
  if (index == 0 || f.form.state().Size != size) {
    state.SkipWithError("no game to click in");
    return;
  }
  bench::PaintedSteps painted(state);
  painted.Settle();
  for (auto _ : state) {
    state.PauseTiming();
    if (f.form.state().MoveNumber > 40) f.form.Command5_Click();
    painted.Settle();
    state.ResumeTiming();
    f.form.Pic_MouseDown(index, Qt::LeftButton);
    painted.Step();
  }
}
BENCHMARK(BM_ClickOnABoardOfSize)->Arg(19)->Arg(9)->Arg(13)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace weiqi
