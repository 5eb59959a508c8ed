// What the board cells show: the screen's CellPainter.
#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/ports.h"

namespace weiqi {

class Drawing;
class PictureFiles;

// The colour of an empty cell drawn by hand when "qp.bmp" cannot be read: near the
// texture's own tone, so one odd cell does not stand out.
inline constexpr Rgb kBoardFallback{222, 180, 100};
// The letters of the variations' next moves, on the board and on a white stone, and on a black one.
inline constexpr Rgb kNextMoveColour{0, 80, 220};
inline constexpr Rgb kNextMoveOnBlack{120, 180, 255};

// Paints the cells that `cell` returns (nullptr for a point without a cell: nothing is
// drawn). Pictures come from programFolder. A picture that cannot be read never stops the
// program: the cell is drawn by hand instead and the next paint tries the file again. `size`
// gives the board's lines as each cell is painted (its edges and star points); without it
// the board is 19×19.
class CellView final : public CellPainter {
 public:
  CellView(std::function<Drawing*(int col, int row)> cell, QString programFolder,
           std::function<int()> size = {});
  ~CellView() override;

  void PaintEmptyCell(int16 col, int16 row) override;
  void PaintStone(Colour stone, int16 col, int16 row) override;
  void MarkLastMove(Colour stone, int16 col, int16 row) override;
  void PaintDeadStone(Colour stone, int16 col, int16 row, int16 mark) override;
  void DrawMoveNumber(Colour stone, int16 number, int16 col, int16 row) override;
  void DrawLastMoveNumber(Colour stone, int16 number, int16 col, int16 row) override;
  void FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) override;
  void DrawCellMark(CellMark mark, int16 onStone, int16 col, int16 row) override;
  void DrawCellLabel(std::string_view text, LabelLook look, int16 onStone, int16 col,
                     int16 row) override;

  // The board texture as the cells' pictures use it, for start-up's painting: cells painted
  // empty again later show the very same picture and need no new pixels.
  QImage Texture();

  // The end of a handler: the cells painted since the last one get the pixels of what they
  // now show, and the picture files are looked at again. Within a handler each file is
  // looked at once, so a file replaced shows from the first paint after the next handler end.
  void HandlerEnded();

 private:
  enum Picture { kTexture, kBlackStone, kWhiteStone };
  const QImage& Load(Picture which);
  Drawing* Painted(int col, int row);

  std::function<Drawing*(int, int)> cell_;
  QString folder_;
  std::unique_ptr<PictureFiles> files_;
  QString paths_[3];
  QImage pictures_[3];                        // as looked at in this handler
  bool looked_[3] = {};                       // looked at since the last handler end
  std::vector<std::pair<int, int>> painted_;  // cells painted since the last handler end
  std::array<bool, kTableCells> isPainted_{};
  std::function<int()> size_;
};

// Start-up's first painting of a fresh cell: `texture` (the picture the cells are created
// with; a null image gives the hand-drawn board colour), the grid piece of (col, row) on a
// board of `size` lines and its star dot. No file is read.
void PaintStartUpCell(Drawing& pic, const QImage& texture, int16 col, int16 row,
                      int size = kDefaultBoardSize);

}  // namespace weiqi
