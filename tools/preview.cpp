// Renders a corner of the board through the real cell painting into a PNG, to look at the
// data files and the marks together.
//
// Usage: weiqi-preview PROGRAM_FOLDER OUTPUT.png [SCALE]

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <vector>

#include "view/canvas.h"
#include "view/cell_view.h"

using namespace weiqi;

// Shows a 7 by 7 corner without a screen. Exits with 2 when arguments are missing, 1 when the
// picture cannot be saved and 0 on success.
int main(int argc, char** argv) {
  // Must come before QApplication is constructed, which is when Qt picks its platform plugin.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  constexpr int kSide = 7;
  const int cell = UnitsToPixels(510);
  QWidget board;
  board.resize(kSide * cell, kSide * cell);
  std::vector<Pic*> pics;
  for (int row = 1; row <= kSide; ++row)
    for (int col = 1; col <= kSide; ++col) {
      auto* pic = new Pic(CellIndex(col, row), &board);
      pic->setGeometry((col - 1) * cell, (row - 1) * cell, cell, cell);
      pics.push_back(pic);
    }
  CellView view(
      [&](int col, int row) {
        // The pics were pushed row by row, so column 4 of row 3 is entry 2 * 7 + 3 = 17. Anything
        // past the seventh row or column gets nullptr.
        return col <= kSide && row <= kSide
                   ? pics[static_cast<std::size_t>((row - 1) * kSide + col - 1)]
                   : nullptr;
      },
      QString::fromLocal8Bit(argv[1]));
  for (int row = 1; row <= kSide; ++row)
    for (int col = 1; col <= kSide; ++col)
      view.PaintEmptyCell(static_cast<int16>(col), static_cast<int16>(row));
  struct Move {
    int col, row;
    bool black;
  };
  const Move moves[] = {{3, 3, true}, {4, 3, false}, {3, 4, true}, {5, 4, false},
                        {4, 5, true}, {5, 5, false}, {2, 6, true}, {6, 2, false}};
  for (const Move& m : moves)
    view.PaintStone(m.black ? Colour::Black : Colour::White, static_cast<int16>(m.col),
                    static_cast<int16>(m.row));
  view.MarkLastMove(Colour::White, 6, 2);
  view.DrawMoveNumber(Colour::Black, 7, 3, 3);
  view.DrawMoveNumber(Colour::White, 10, 4, 3);
  view.DrawLastMoveNumber(Colour::Black, 100, 2, 6);
  view.PaintDeadStone(Colour::White, 5, 5, 1);
  // Both ranges centre on 255, half of 510: the first spans 255, the second 127.5.
  view.FillCellSquare(1, 7, 127.5f, 382.5f, kRgbBlack);
  view.FillCellSquare(2, 7, 191.25f, 318.75f, kRgbWhite);
  board.show();
  // No event loop runs here. The calls each Pic has recorded reach its image because grab() paints
  // the children, and PaintOn flushes pending calls first.
  QImage shot = board.grab().toImage();
  // Text that is not a number gives 0, which leaves the picture unscaled.
  const int scale = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1;
  if (scale > 1)
    shot = shot.scaled(shot.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
