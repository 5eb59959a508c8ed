#include "view/cell_view.h"

#include <utility>

#include "view/canvas.h"
#include "view/move_numbers.h"

namespace weiqi {
namespace {

constexpr double kEdge = 510;   // a cell's edge in window units
constexpr double kMid = 255;    // Int((kEdge + 1) / 2): the centre lines
constexpr int kMarkLegs = 170;  // kMid * 2 / 3: the newest-move triangle's legs

Rgb Contrast(bool onBlack) { return onBlack ? kRgbWhite : kRgbBlack; }

bool IsStarPoint(int col, int row) { return (col - 4) % 6 == 0 && (row - 4) % 6 == 0; }

// The grid piece of (col, row): half lines at the board's edges, full lines inside, and the
// star dot as five outlines that together look solid.
void DrawGridPiece(Surface& s, int col, int row) {
  s.Line(kMid, row == 1 ? kMid : 0, kMid, row == 19 ? kMid : kEdge, kRgbBlack);
  s.Line(col == 1 ? kMid : 0, kMid, col == 19 ? kMid : kEdge, kMid, kRgbBlack);
  if (IsStarPoint(col, row))
    for (double r : {50, 40, 30, 20, 10}) s.Circle(kMid, kMid, r, kRgbBlack);
}

// A stone drawn by hand: a disc with a dark rim, as on the printed record.
void DrawStoneByHand(Canvas& c, bool black) {
  c.Clear(QColor(kBoardFallback.r, kBoardFallback.g, kBoardFallback.b));
  c.FillCircle(kMid, kMid, kMid - 10, black ? kRgbBlack : kRgbWhite);
  c.Circle(kMid, kMid, kMid - 4, kRgbBlack);
}

}  // namespace

// Reads picture files. Each use reads the file again, so a file replaced while the program
// runs shows on every cell painted afterwards.
class PictureFiles {
 public:
  // A null image when the file is missing or unreadable.
  QImage Load(const QString& path) { return QImage(path); }
};

CellView::CellView(std::function<Pic*(int col, int row)> cell, QString programFolder)
    : cell_(std::move(cell)), folder_(std::move(programFolder)), files_(std::make_unique<PictureFiles>()) {}

CellView::~CellView() = default;

void CellView::PaintEmptyCell(int16 col, int16 row) {
  Pic* pic = cell_(col, row);
  if (!pic) return;
  const QImage texture = files_->Load(folder_ + QStringLiteral("/qp.bmp"));
  if (texture.isNull())
    pic->Clear(QColor(kBoardFallback.r, kBoardFallback.g, kBoardFallback.b));
  else
    pic->SetPicture(texture);
  DrawGridPiece(*pic, col, row);
}

void CellView::PaintStone(int16 isBlack, int16 col, int16 row) {
  Pic* pic = cell_(col, row);
  if (!pic) return;
  const QImage stone =
      files_->Load(folder_ + (isBlack ? QStringLiteral("/hei.bmp") : QStringLiteral("/bai.bmp")));
  if (stone.isNull())
    DrawStoneByHand(*pic, isBlack != 0);
  else
    pic->SetPicture(stone);
}

void CellView::MarkLastMove(int16 isBlack, int16 col, int16 row) {
  Pic* pic = cell_(col, row);
  if (!pic) return;
  const Rgb colour = Contrast(isBlack != 0);
  for (int i = 1; i <= kMarkLegs; ++i) pic->Line(kMid, kMid + i, kMid + kMarkLegs - i, kMid + i, colour);
}

void CellView::PaintDeadStone(int16 colour, int16 col, int16 row, int16 mark) {
  const bool black = colour == kBlack;
  PaintStone(black ? kTrue : kFalse, col, row);
  if (mark == 0) return;
  if (Pic* pic = cell_(col, row))
    pic->FillRect(kMid - kMid / 3, kMid - kMid / 3, kMid + kMid / 3, kMid + kMid / 3, Contrast(black));
}

void CellView::DrawMoveNumber(int16 isWhite, int16 number, int16 col, int16 row) {
  if (Pic* pic = cell_(col, row)) DrawNumber(*pic, isWhite ? kRgbBlack : kRgbWhite, number, kMid, kMid);
}

void CellView::DrawLastMoveNumber(int16, int16 number, int16 col, int16 row) {
  if (Pic* pic = cell_(col, row)) DrawNumber(*pic, kRgbRed, number, kMid, kMid);
}

void CellView::FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) {
  if (Pic* pic = cell_(col, row)) pic->FillRect(from, from, to, to, colour);
}

void PaintStartUpCell(Pic& pic, const QImage& texture, int16 col, int16 row) {
  if (texture.isNull())
    pic.Clear(QColor(kBoardFallback.r, kBoardFallback.g, kBoardFallback.b));
  else
    pic.SetPicture(texture);
  DrawGridPiece(pic, col, row);
}

}  // namespace weiqi
