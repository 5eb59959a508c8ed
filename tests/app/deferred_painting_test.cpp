// Cells that turn their calls into pixels at a handler's end, marks drawn as figures, show
// exactly what cells drawing every call at once, line by line, show: real games played, taken
// back, numbered, marked dead and estimated, at the designed geometry and zoomed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/play.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "scoring/analysis.h"
#include "scoring/dead_marks.h"
#include "tests/support/recording_ui.h"
#include "view/canvas.h"
#include "view/cell_view.h"

namespace weiqi {
namespace {

// 361 cells of `pixels` pixels (0: the designed 510 units), drawing deferred or at once.
struct Board {
  Board(int pixels, bool immediate) {
    const int edge = pixels > 0 ? pixels : UnitsToPixels(510);
    window.resize(19 * edge, 19 * edge);
    for (int index = 1; index <= 361; ++index) {
      auto* pic = new Pic(index, &window);
      pic->setGeometry((ColOfIndex(index) - 1) * edge, (RowOfIndex(index) - 1) * edge, edge, edge);
      if (pixels > 0) pic->SetScale(pixels, 510);
      pic->SetImmediate(immediate);
      pics.push_back(pic);
    }
    view = std::make_unique<CellView>([this](int col, int row) { return Cell(col, row); },
                                      QCoreApplication::applicationDirPath());
  }
  Pic* Cell(int col, int row) {
    return OnBoard(col, row) ? pics[static_cast<std::size_t>(CellIndex(col, row) - 1)] : nullptr;
  }
  QWidget window;
  std::vector<Pic*> pics;
  std::unique_ptr<CellView> view;
};

// Every call goes to both boards.
class BothBoards final : public CellPainter {
 public:
  BothBoards(Board& a, Board& b) : a_(*a.view), b_(*b.view) {}
  void PaintEmptyCell(int16 c, int16 r) override {
    a_.PaintEmptyCell(c, r);
    b_.PaintEmptyCell(c, r);
  }
  void PaintStone(Colour s, int16 c, int16 r) override {
    a_.PaintStone(s, c, r);
    b_.PaintStone(s, c, r);
  }
  void MarkLastMove(Colour s, int16 c, int16 r) override {
    a_.MarkLastMove(s, c, r);
    b_.MarkLastMove(s, c, r);
  }
  void PaintDeadStone(Colour s, int16 c, int16 r, int16 m) override {
    a_.PaintDeadStone(s, c, r, m);
    b_.PaintDeadStone(s, c, r, m);
  }
  void DrawMoveNumber(Colour s, int16 n, int16 c, int16 r) override {
    a_.DrawMoveNumber(s, n, c, r);
    b_.DrawMoveNumber(s, n, c, r);
  }
  void DrawLastMoveNumber(Colour s, int16 n, int16 c, int16 r) override {
    a_.DrawLastMoveNumber(s, n, c, r);
    b_.DrawLastMoveNumber(s, n, c, r);
  }
  void FillCellSquare(int16 c, int16 r, float from, float to, Rgb colour) override {
    a_.FillCellSquare(c, r, from, to, colour);
    b_.FillCellSquare(c, r, from, to, colour);
  }

 private:
  CellView& a_;
  CellView& b_;
};

RecordFile ReadGame(const std::string& name) {
  std::ifstream in(std::filesystem::path(WEIQI_GAMES_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  auto r = ParseRecordFile(s.str());
  return r ? *r : RecordFile{};
}

class DeferredPaintingTest : public ::testing::TestWithParam<int> {
 protected:
  DeferredPaintingTest()
      : deferred_(GetParam(), false), immediate_(GetParam(), true), both_(deferred_, immediate_) {}

  // A handler's end on both boards, and every cell compared.
  void EndHandler(const std::string& what) {
    deferred_.view->HandlerEnded();
    immediate_.view->HandlerEnded();
    ++handlers_;
    for (int col = 1; col <= kBoardSize; ++col)
      for (int row = 1; row <= kBoardSize; ++row) {
        const QImage& got = deferred_.Cell(col, row)->image();
        const QImage& want = immediate_.Cell(col, row)->image();
        ASSERT_FALSE(got.isNull());
        ASSERT_EQ(got, want) << what << ": cell " << col << "," << row;
      }
  }

  Board deferred_, immediate_;
  BothBoards both_;
  testing::RecordingUi quiet_;
  int handlers_ = 0;
};

TEST_P(DeferredPaintingTest, RealGamesShowTheSamePixelsAfterEveryHandler) {
  for (const char* name :
       {"105471687.qp", "DeepZenGo-Fox_Go_Server_2017.03.05_DeepZenGo_vs_48584524_.qp"}) {
    SCOPED_TRACE(name);
    const RecordFile record = ReadGame(name);
    ASSERT_GT(record.moves.size(), 200u);
    quiet_.set_recording(false);
    Ui ui{both_, quiet_, quiet_};
    GameState g;
    for (int i = 0; i < kTableSide; ++i)
      g.Board(i, 0) = g.Board(i, 20) = g.Board(0, i) = g.Board(20, i) = kEdge;
    for (int16 col = 1; col <= kBoardSize; ++col)
      for (int16 row = 1; row <= kBoardSize; ++row) both_.PaintEmptyCell(col, row);
    EndHandler("empty board");

    // Moves as clicks, with a handler's end now and then; many moves in one go between.
    int played = 0;
    for (const auto& [col, row] : record.moves) {
      if (IsLegalMove(g, col, row)) PlayStoneAt(g, ui, col, row);
      if (++played % 97 == 0 || played == 1) EndHandler("move " + std::to_string(played));
    }
    EndHandler("all moves");
    TakeBack(g, ui);
    EndHandler("take-back");
    ToggleMoveNumbers(g, ui);
    EndHandler("move numbers on");
    const auto [col, row] = record.moves.back();
    if (IsLegalMove(g, col, row)) PlayStoneAt(g, ui, col, row);
    EndHandler("a numbered move");
    TakeBack(g, ui);
    EndHandler("take-back with numbers");
    // Dead marks on and off again on a few groups, and a square on a marked stone's cell.
    for (const auto& [c, r] : {std::pair<int16, int16>{4, 4}, {16, 16}, {10, 10}, {4, 16}}) {
      const auto [dc, dr] = record.moves[static_cast<std::size_t>(c * 7 + r)];
      ToggleDeadGroup(g, both_, dc, dr);
      EndHandler("dead mark");
    }
    ToggleMoveNumbers(g, ui);
    EndHandler("move numbers off");
    ScoringScratch scratch;
    const bool shown = ToggleAnalysis(g, scratch, both_, false);
    EndHandler("territory estimate");
    const auto [dc, dr] = record.moves[20];
    ToggleDeadGroup(g, both_, dc, dr);
    both_.FillCellSquare(dc, dr, 127.5f, 382.5f, kRgbWhite);
    EndHandler("dead mark under a square");
    ToggleAnalysis(g, scratch, both_, shown);
    EndHandler("estimate off");
  }
  EXPECT_GT(handlers_, 20);
}

// The designed geometry (34-pixel cells at 96 DPI), and the zoom of a 1920 x 1080 window and
// of a large one.
INSTANTIATE_TEST_SUITE_P(Zooms, DeferredPaintingTest, ::testing::Values(0, 49, 100),
                         [](const auto& param) { return "Cell" + std::to_string(param.param); });

}  // namespace
}  // namespace weiqi
