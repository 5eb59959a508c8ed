// What the board cells show: the screen's CellPainter.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

#include "game/ports.h"

namespace weiqi {

class Pic;
class PictureFiles;

// The colour of an empty cell drawn by hand when "qp.bmp" cannot be read: near the
// texture's own tone, so one odd cell does not stand out.
inline constexpr Rgb kBoardFallback{222, 180, 100};

// Paints the cells that `cell` returns (nullptr for a point without a cell: nothing is
// drawn). Pictures come from programFolder. A picture that cannot be read never stops the
// program: the cell is drawn by hand instead and the next paint tries the file again.
class CellView final : public CellPainter {
 public:
  CellView(std::function<Pic*(int col, int row)> cell, QString programFolder);
  ~CellView() override;

  void PaintEmptyCell(int16 col, int16 row) override;
  void PaintStone(int16 isBlack, int16 col, int16 row) override;
  void MarkLastMove(int16 isBlack, int16 col, int16 row) override;
  void PaintDeadStone(int16 colour, int16 col, int16 row, int16 mark) override;
  void DrawMoveNumber(int16 isWhite, int16 number, int16 col, int16 row) override;
  void DrawLastMoveNumber(int16 isWhite, int16 number, int16 col, int16 row) override;
  void FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) override;

 private:
  std::function<Pic*(int, int)> cell_;
  QString folder_;
  std::unique_ptr<PictureFiles> files_;
};

// Start-up's first painting of a fresh cell: `texture` (the picture the cells are created
// with; a null image gives the hand-drawn board colour), the grid piece of (col, row) and
// its star dot. No file is read.
void PaintStartUpCell(Pic& pic, const QImage& texture, int16 col, int16 row);

}  // namespace weiqi
