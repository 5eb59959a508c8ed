// The print button on a real game of 249 moves with captures: three replays, the repeat
// list and the sheet's 361 points and stones of 238 circles each drawn on the window's
// canvas, and the page taken from it. Then the page written as a PDF file, the way out when
// no printer is installed.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/printing.h"
#include "record/load_record.h"
#include "tests/print/sheet_surfaces.h"

namespace weiqi {
namespace {

GameState LoadedGame() {
  const auto file = testing::ReadGame("105471687.qp");
  if (!file) std::abort();
  GameState g = testing::StartedState(testing::kTestBoardOrigin);
  testing::RecordingUi rec;
  rec.set_recording(false);
  Ui ui = rec.ui();
  LoadRecord(g, ui, *file);
  return g;
}

void BM_PrintRecord(benchmark::State& state) {
  const GameState loaded = LoadedGame();
  Canvas canvas;
  canvas.resize(1280, 720);
  canvas.KeepShapes(true);
  testing::RecordingUi rec;
  rec.set_recording(false);
  Ui ui = rec.ui();
  testing::CanvasPrintHost host(canvas);
  for (auto _ : state) {
    GameState g = loaded;
    PrintRecord(g, ui, canvas, host);
    benchmark::DoNotOptimize(host.page.constBits());
  }
}
BENCHMARK(BM_PrintRecord)->Unit(benchmark::kMillisecond);

void BM_WritePagePdf(benchmark::State& state) {
  GameState g = LoadedGame();
  Canvas canvas;
  canvas.resize(1280, 720);
  canvas.KeepShapes(true);
  testing::RenderSheet(g, canvas);
  const PrintedPage page = testing::SheetPage(canvas);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  for (auto _ : state) {
    QString error;
    if (!WritePageAsPdf(page, path, &error)) state.SkipWithError("PDF not written");
  }
}
BENCHMARK(BM_WritePagePdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi
