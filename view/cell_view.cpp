#include "view/cell_view.h"

#include <utility>

#include "view/canvas.h"
#include "view/cell_marks.h"
#include "view/move_numbers.h"
#include "view/picture_files.h"

namespace weiqi {
namespace {

void ShowBoardColour(Canvas& c) { c.Clear(QColor(kBoardFallback.r, kBoardFallback.g, kBoardFallback.b)); }

// A stone drawn by hand: a disc with a dark rim, as on the printed record.
void DrawStoneByHand(Canvas& c, bool black) {
  ShowBoardColour(c);
  c.FillCircle(kCellMid, kCellMid, kCellMid - 10, black ? kRgbBlack : kRgbWhite);
  c.Circle(kCellMid, kCellMid, kCellMid - 4, kRgbBlack);
}

}  // namespace

CellView::CellView(std::function<Pic*(int col, int row)> cell, QString programFolder)
    : cell_(std::move(cell)), folder_(std::move(programFolder)), files_(std::make_unique<PictureFiles>()) {}

CellView::~CellView() = default;

void CellView::PaintEmptyCell(int16 col, int16 row) {
  Pic* pic = cell_(col, row);
  if (!pic) return;
  const QImage texture = files_->Load(folder_ + QStringLiteral("/qp.bmp"));
  if (texture.isNull())
    ShowBoardColour(*pic);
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
  DrawLastMoveMark(*pic, isBlack != 0);
}

void CellView::PaintDeadStone(int16 colour, int16 col, int16 row, int16 mark) {
  const bool black = colour == kBlack;
  PaintStone(black ? kTrue : kFalse, col, row);
  if (mark == 0) return;
  if (Pic* pic = cell_(col, row)) DrawDeadMark(*pic, black);
}

void CellView::DrawMoveNumber(int16 isWhite, int16 number, int16 col, int16 row) {
  if (Pic* pic = cell_(col, row)) DrawNumber(*pic, isWhite ? kRgbBlack : kRgbWhite, number, kCellMid, kCellMid);
}

void CellView::DrawLastMoveNumber(int16, int16 number, int16 col, int16 row) {
  if (Pic* pic = cell_(col, row)) DrawNumber(*pic, kRgbRed, number, kCellMid, kCellMid);
}

void CellView::FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) {
  if (Pic* pic = cell_(col, row)) pic->FillRect(from, from, to, to, colour);
}

void PaintStartUpCell(Pic& pic, const QImage& texture, int16 col, int16 row) {
  if (texture.isNull())
    ShowBoardColour(pic);
  else
    pic.SetPicture(texture);
  DrawGridPiece(pic, col, row);
}

}  // namespace weiqi
