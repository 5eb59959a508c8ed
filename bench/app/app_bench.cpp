// The window's own costs: start-up to a painted board, a click with its painting, and the
// rebuilds of take-back and the move-number switch on a long game. Offscreen platform.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "app/form1.h"
#include "bench/game/bench_support.h"
#include "game/play.h"
#include "record/navigation.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "tests/support/real_games.h"
#include "view/canvas.h"

namespace weiqi {
namespace {

class SilentPlatform final : public Platform {
 public:
  std::optional<QString> OpenFileDialog(const FileDialogSetup&) override { return std::nullopt; }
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
  ViewSettings view;
};

// No printer: the page goes the PDF way out, written for real.
class PdfPlatform final : public Platform {
 public:
  explicit PdfPlatform(QString record, QString pdf)
      : record_(std::move(record)), pdf_(std::move(pdf)) {}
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
};

// 315 moves of a real game.
QList<QPair<int, int>> LongGame() {
  QList<QPair<int, int>> moves;
  if (const auto record =
          testing::ReadGame("DeepZenGo-Fox_Go_Server_2017.03.05_DeepZenGo_vs_48584524_.qp"))
    for (const auto& [col, row] : record->moves) moves.append({col, row});
  return moves;
}

// A 1920 x 1080 window with cells of 510 units ("zoom=1"), unless told otherwise.
struct StartedForm {
  SilentPlatform platform;
  std::unique_ptr<Form1> owned;
  Form1& form;
  explicit StartedForm(QSize size = {1920, 1080}, bool zoom = false)
      : owned(MakeForm(platform, zoom)), form(*owned) {
    form.resize(size);
    form.show();
    form.Activate();
  }
  static std::unique_ptr<Form1> MakeForm(SilentPlatform& platform, bool zoom) {
    platform.view.zoom = zoom;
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

void BM_StartUpToPaintedBoard(benchmark::State& state) {
  for (auto _ : state) {
    StartedForm f;
    benchmark::DoNotOptimize(f.form.cell(19, 19));
  }
}
BENCHMARK(BM_StartUpToPaintedBoard)->Unit(benchmark::kMillisecond);

// The cells as a handler other than the one measured left them: each must get new pixels.
// (A handler that repaints a cell as it was leaves its pixels alone.)
void Invalidate(Pic* pic) {
  pic->Clear(Qt::red);
  pic->Flush();
}
void InvalidateAll(Form1& form) {
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) Invalidate(form.cell(col, row));
}

// One click on a crowded middle-game position (150 moves), painted: the new stone and the
// previous move's stone, which loses its mark.
// "...Zoomed": the board zoomed to fill the 1920 x 1080 window (49-pixel cells), the others at
// the designed geometry ("zoom=1").
void ClickWithPainting(benchmark::State& state, bool zoomed) {
  StartedForm f(QSize(1920, 1080), zoomed);
  const auto moves = LongGame();
  f.Play(moves, 150);
  const GameState before = f.form.state();
  const int index = CellIndex(moves[150].first, moves[150].second);
  for (auto _ : state) {
    state.PauseTiming();
    f.form.state() = before;
    Invalidate(f.form.cell(moves[150].first, moves[150].second));
    Invalidate(f.form.cell(moves[149].first, moves[149].second));
    state.ResumeTiming();
    f.form.Pic_MouseDown(index, Qt::LeftButton);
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
  for (auto _ : state) {
    state.PauseTiming();
    f.form.Pic_MouseDown(last, Qt::LeftButton);
    f.form.state() = before;
    if (allCells) InvalidateAll(f.form);
    state.ResumeTiming();
    f.form.Command5_Click();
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

// The core's part of the take-back above, on the same game, painting nothing: the yardstick
// of the painted one.
void BM_CoreTakeBackAfter300Moves(benchmark::State& state) {
  StartedForm f;
  f.Play(LongGame(), 300);
  const GameState before = f.form.state();
  bench::QuietUi quiet;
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
  for (auto _ : state) f.form.Command12_Click();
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
  bench::QuietUi quiet;
  Ui ui = quiet.ui();
  for (auto _ : state) {
    ToggleMoveNumbers(g, ui);
    benchmark::DoNotOptimize(g.Board);
  }
}
BENCHMARK(BM_CoreMoveNumbersAfter300Moves)->Unit(benchmark::kMillisecond);

// A full repaint of the zoomed board ("重新开始": 361 cells painted, then shown) at the size
// of a maximized window: 1920 x 1080 (49-pixel cells) and 3840 x 2160 (100-pixel cells).
void BM_FullRepaintZoomed(benchmark::State& state) {
  StartedForm f(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), true);
  state.counters["cell_pixels"] = f.form.cell(1, 1)->width();
  for (auto _ : state) {
    f.form.Command10_Click();
    f.form.repaint();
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
  bool large = false;
  for (auto _ : state) {
    f.form.resize(large ? QSize(1920, 1080) : QSize(1600, 900));
    large = !large;
    QCoreApplication::processEvents();
    f.form.repaint();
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
  form.show();
  form.Activate();
  form.Command3_Click();
  if (!form.state().RecordLoaded) state.SkipWithError("record not loaded");
  for (auto _ : state) form.Command11_Click();
  if (!QFileInfo::exists(dir.filePath(QStringLiteral("page.pdf"))))
    state.SkipWithError("no PDF written");
}
BENCHMARK(BM_PrintPressToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi
