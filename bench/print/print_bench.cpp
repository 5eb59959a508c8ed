// The print button on a real game of 249 moves with captures: three replays, the repeat
// list and the sheet's 361 points and stones of 238 circles each drawn on the window's
// canvas, and the page taken from it. Then the page written as a PDF file, the way out when
// no printer is installed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <random>

#include "game/play.h"
#include "game/quiet_ui.h"
#include "game/start_up.h"
#include "platform/book_output.h"
#include "platform/printing.h"
#include "record/load_record.h"
#include "tests/print/sheet_surfaces.h"

namespace weiqi {
namespace {

GameState LoadedGame() {
  const auto file = testing::ReadGame("105471687.qp");
  if (!file) std::abort();
  GameState g = testing::StartedState();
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

// A legal game of 400 moves from a fixed seed, with the captures and retakes random play
// brings.
GameLine Game400() {
  GameState g;
  SetGameStartUpValues(g);
  QuietUi quiet;
  Ui ui = quiet.ui();
  std::mt19937 random(26);
  GameLine line;
  while (line.moves.size() < 400) {
    std::vector<BoardPoint> legal;
    for (int16 col = 1; col <= kBoardSize; ++col)
      for (int16 row = 1; row <= kBoardSize; ++row)
        if (IsLegalMove(g, col, row)) legal.push_back({col, row});
    if (legal.empty()) std::abort();
    const BoardPoint p = legal[random() % legal.size()];
    if (PlayStoneAt(g, ui, p.col, p.row) != MoveResult::Played) continue;
    line.moves.push_back(p);
  }
  return line;
}

// "打印棋谱" as a book: a 400-move game cut into four figures of 100 and written as a PDF of
// four pages.
void BM_BookPdf400Moves(benchmark::State& state) {
  const GameLine line = Game400();
  GameInfo info;
  info.black = "黑方棋手";
  info.white = "白方棋手";
  info.result = "B+R";
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("book.pdf"));
  for (auto _ : state) {
    const Book book = MakeBook(line, info, 100);
    if (book.figures.size() != 4) state.SkipWithError("not four figures");
    QString error;
    if (!WriteBookPdf(book, path, &error)) state.SkipWithError("PDF not written");
  }
}
BENCHMARK(BM_BookPdf400Moves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi
