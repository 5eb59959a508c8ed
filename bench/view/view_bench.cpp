// Painting the whole board: a full repaint (every cell reads its picture) and start-up's
// first painting of fresh cells, each up to its paint events delivered to the shown window. A
// full repaint has to fit in one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "bench/painting.h"
#include "game/game_state.h"
#include "view/canvas.h"
#include "view/cell_marks.h"
#include "view/cell_view.h"

namespace weiqi {
namespace {

// The data files beside the benchmark, as beside the program.
QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

struct Board {
  Board() {
    window.resize(19 * UnitsToPixels(510), 19 * UnitsToPixels(510));
    for (int index = 1; index <= 361; ++index) {
      auto* pic = new Pic(index, &window);
      pic->setGeometry((ColOfIndex(index) - 1) * UnitsToPixels(510),
                       (RowOfIndex(index) - 1) * UnitsToPixels(510), UnitsToPixels(510),
                       UnitsToPixels(510));
      pics.push_back(pic);
    }
  }
  // Shown on the offscreen platform, exposed and painted once.
  bool Show() {
    bench::PaintCounter counter;
    return bench::ShowPainted(window, counter);
  }
  Pic* Cell(int col, int row) { return pics[static_cast<std::size_t>(CellIndex(col, row) - 1)]; }
  // Every cell made to need new pixels, as after a handler that painted them otherwise: a
  // cell painted again as it was keeps its pixels.
  void Invalidate(benchmark::State& state, bench::PaintedSteps& painted) {
    state.PauseTiming();
    for (Pic* pic : pics) {
      pic->Clear(Qt::red);
      pic->Flush();
    }
    painted.Settle();
    state.ResumeTiming();
  }
  QWidget window;
  std::vector<Pic*> pics;
};

void BM_FullRepaintOfEmptyCells(benchmark::State& state) {
  Board board;
  if (!board.Show()) state.SkipWithError("never shown");
  CellView view([&](int col, int row) { return board.Cell(col, row); }, ProgramFolder());
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    board.Invalidate(state, painted);
    for (int col = 1; col <= 19; ++col)
      for (int row = 1; row <= 19; ++row)
        view.PaintEmptyCell(static_cast<int16>(col), static_cast<int16>(row));
    view.HandlerEnded();  // the pixels
    painted.Step();       // the repaints
  }
  if (board.Cell(10, 10)->image().isNull()) state.SkipWithError("nothing painted");
}
BENCHMARK(BM_FullRepaintOfEmptyCells)->Unit(benchmark::kMillisecond);

// The same repaint with every cell reading qp.bmp from disk, as without reuse: the price
// CellView's reuse of unchanged pictures saves.
void BM_FullRepaintReadingEveryFile(benchmark::State& state) {
  Board board;
  if (!board.Show()) state.SkipWithError("never shown");
  const QString path = ProgramFolder() + QStringLiteral("/qp.bmp");
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    for (int col = 1; col <= 19; ++col)
      for (int row = 1; row <= 19; ++row) {
        board.Cell(col, row)->SetPicture(path);
        DrawGridPiece(*board.Cell(col, row), col, row);
        board.Cell(col, row)->Flush();
      }
    painted.Step();
  }
}
BENCHMARK(BM_FullRepaintReadingEveryFile)->Unit(benchmark::kMillisecond);

void BM_FullRepaintOfStones(benchmark::State& state) {
  Board board;
  if (!board.Show()) state.SkipWithError("never shown");
  CellView view([&](int col, int row) { return board.Cell(col, row); }, ProgramFolder());
  bench::PaintedSteps painted(state);
  for (auto _ : state) {
    board.Invalidate(state, painted);
    for (int col = 1; col <= 19; ++col)
      for (int row = 1; row <= 19; ++row)
        view.PaintStone((col + row) % 2 ? Colour::Black : Colour::White, static_cast<int16>(col),
                        static_cast<int16>(row));
    view.MarkLastMove(Colour::Black, 10, 10);
    view.HandlerEnded();
    painted.Step();
  }
}
BENCHMARK(BM_FullRepaintOfStones)->Unit(benchmark::kMillisecond);

void BM_StartUpPaintingOfFreshCells(benchmark::State& state) {
  const QImage texture(ProgramFolder() + QStringLiteral("/qp.bmp"));
  if (texture.isNull()) state.SkipWithError("qp.bmp missing");
  for (auto _ : state) {
    auto board = std::make_unique<Board>();
    for (int col = 1; col <= 19; ++col)
      for (int row = 1; row <= 19; ++row)
        PaintStartUpCell(*board->Cell(col, row), texture, static_cast<int16>(col),
                         static_cast<int16>(row));
    bench::PaintCounter counter;
    if (!bench::ShowPainted(board->window, counter) || counter.cellPaints() < 361)
      state.SkipWithError("the cells were not painted");
    state.PauseTiming();
    board.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpPaintingOfFreshCells)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi
