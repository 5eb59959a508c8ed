#include "view/cell_view.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "view/canvas.h"
#include "view/cell_marks.h"
#include "view/move_numbers.h"
#include "view/picture_files.h"

namespace weiqi {
namespace {

void ShowBoardColour(Drawing& c) {
  c.Clear(QColor(kBoardFallback.r, kBoardFallback.g, kBoardFallback.b));
}

// A stone drawn by hand: a disc with a dark rim, as on the printed record.
void DrawStoneByHand(Drawing& c, bool black) {
  ShowBoardColour(c);
  c.FillCircle(kCellMid, kCellMid, kCellMid - 10, black ? kRgbBlack : kRgbWhite);
  c.Circle(kCellMid, kCellMid, kCellMid - 4, kRgbBlack);
}

Rgb Contrast(Colour stone) { return stone == Colour::Black ? kRgbWhite : kRgbBlack; }

// The grid piece as one figure: which edges the point lies on and whether it is a star point
// decide its look, whatever the board's size.
Canvas::Figure GridFigure(int col, int row, int size) {
  const std::uint32_t key = (col == 1 ? 1u : 0u) | (col == size ? 2u : 0u) | (row == 1 ? 4u : 0u) |
                            (row == size ? 8u : 0u) | (IsStarPoint(size, col, row) ? 16u : 0u);
  return {key, [](Surface& s, std::uint32_t k) {
            // A point of 19×19 with the same look: edges as the key says, 4 for a star point.
            const int gc = k & 1u ? 1 : k & 2u ? kDefaultBoardSize : k & 16u ? 4 : 2;
            const int gr = k & 4u ? 1 : k & 8u ? kDefaultBoardSize : k & 16u ? 4 : 2;
            DrawGridPiece(s, gc, gr);
          }};
}

void DrawGridFigure(Drawing& c, int col, int row, int size) {
  c.DrawFigure(GridFigure(col, row, size), kRgbBlack);
}

// The digits of number mod 1000 (all that is drawn) as one figure.
void DrawNumberFigure(Drawing& c, int number, Rgb colour) {
  const auto shown = static_cast<std::uint32_t>(std::abs(number % 1000));
  c.DrawFigure({shown,
                [](Surface& s, std::uint32_t k) {
                  DrawNumber(s, kRgbBlack, static_cast<int>(k), kCellMid, kCellMid);
                }},
               colour);
}

}  // namespace

CellView::CellView(std::function<Drawing*(int col, int row)> cell, QString programFolder,
                   std::function<int()> size)
    : cell_(std::move(cell)),
      folder_(std::move(programFolder)),
      files_(std::make_unique<PictureFiles>()),
      paths_{folder_ + QStringLiteral("/qp.bmp"), folder_ + QStringLiteral("/hei.bmp"),
             folder_ + QStringLiteral("/bai.bmp")},
      size_(size ? std::move(size) : [] { return kDefaultBoardSize; }) {}

CellView::~CellView() = default;

const QImage& CellView::Load(Picture which) {
  if (!looked_[which]) {
    pictures_[which] = files_->Load(paths_[which]);
    looked_[which] = true;
  }
  return pictures_[which];
}

Drawing* CellView::Painted(int col, int row) {
  Drawing* pic = cell_(col, row);
  if (pic && col >= 1 && col < kTableSide && row >= 1 && row < kTableSide) {
    bool& noted = isPainted_[static_cast<std::size_t>(row * kTableSide + col)];
    if (!noted) {
      noted = true;
      painted_.emplace_back(col, row);
    }
  }
  return pic;
}

QImage CellView::Texture() { return files_->Load(paths_[kTexture]); }

void CellView::HandlerEnded() {
  for (const auto& [col, row] : painted_) {
    isPainted_[static_cast<std::size_t>(row * kTableSide + col)] = false;
    if (Drawing* pic = cell_(col, row)) pic->Flush();
  }
  painted_.clear();
  for (bool& looked : looked_) looked = false;
  for (QImage& picture : pictures_) picture = QImage();
}

void CellView::PaintEmptyCell(int16 col, int16 row) {
  // A rebuild paints every cell empty first, and most already show just that.
  const QImage& texture = Load(kTexture);
  const int size = size_();
  if (Drawing* shown = cell_(col, row);
      shown && !texture.isNull() &&
      shown->ShowsJust(texture, GridFigure(col, row, size), kRgbBlack))
    return;
  Drawing* pic = Painted(col, row);
  if (!pic) return;
  if (texture.isNull())
    ShowBoardColour(*pic);
  else
    pic->ShowPicture(texture);
  DrawGridFigure(*pic, col, row, size);
}

void CellView::PaintStone(Colour stone, int16 col, int16 row) {
  Drawing* pic = Painted(col, row);
  if (!pic) return;
  const bool black = stone == Colour::Black;
  const QImage& picture = Load(black ? kBlackStone : kWhiteStone);
  if (picture.isNull())
    DrawStoneByHand(*pic, black);
  else
    pic->ShowPicture(picture);
}

void CellView::MarkLastMove(Colour stone, int16 col, int16 row) {
  Drawing* pic = Painted(col, row);
  if (!pic) return;
  pic->DrawFigure({0, [](Surface& s, std::uint32_t) { DrawLastMoveMark(s, true); }},
                  Contrast(stone));
}

void CellView::PaintDeadStone(Colour stone, int16 col, int16 row, int16 mark) {
  PaintStone(stone, col, row);
  if (mark == 0) return;
  if (Drawing* pic = Painted(col, row)) DrawDeadMark(*pic, stone == Colour::Black);
}

void CellView::DrawMoveNumber(Colour stone, int16 number, int16 col, int16 row) {
  if (Drawing* pic = Painted(col, row)) DrawNumberFigure(*pic, number, Contrast(stone));
}

void CellView::DrawLastMoveNumber(Colour, int16 number, int16 col, int16 row) {
  if (Drawing* pic = Painted(col, row)) DrawNumberFigure(*pic, number, kRgbRed);
}

void CellView::FillCellSquare(int16 col, int16 row, float from, float to, Rgb colour) {
  if (Drawing* pic = Painted(col, row)) pic->FillRect(from, from, to, to, colour);
}

void CellView::DrawCellMark(CellMark mark, int16 onStone, int16 col, int16 row) {
  Drawing* pic = Painted(col, row);
  if (!pic) return;
  pic->DrawFigure(
      {static_cast<std::uint32_t>(mark),
       [](Surface& s, std::uint32_t k) { DrawRecordMark(s, static_cast<CellMark>(k)); }},
      onStone == kBlack ? kRgbWhite : kRgbBlack);
}

void CellView::DrawCellLabel(std::string_view text, LabelLook look, int16 onStone, int16 col,
                             int16 row) {
  Drawing* pic = Painted(col, row);
  if (!pic) return;
  const bool centred = look == LabelLook::Record || look == LabelLook::NextMove;
  // On the board the grid would cross centred letters: they get a patch of the board's
  // colour. The corners have no grid, and lie off the stone, on the board.
  if (centred && onStone == kEmpty) pic->FillRect(120, 120, 390, 390, kBoardFallback);
  // The first three characters (7 bits each) and the look, as the figure's key.
  std::uint32_t key = static_cast<std::uint32_t>(look);
  for (std::size_t i = 0; i < text.size() && i < 3; ++i)
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]) & 0x7F) << (2 + 7 * i);
  const bool next = look == LabelLook::NextMove || look == LabelLook::NextMoveAside;
  const Rgb colour = next ? (centred && onStone == kBlack ? kNextMoveOnBlack : kNextMoveColour)
                     : centred && onStone == kBlack ? kRgbWhite
                                                    : kRgbBlack;
  pic->DrawFigure({key,
                   [](Surface& s, std::uint32_t k) {
                     std::string t;
                     for (int i = 0; i < 3; ++i)
                       if (const char c = static_cast<char>((k >> (2 + 7 * i)) & 0x7F)) t += c;
                     DrawLabel(s, t, static_cast<LabelLook>(k & 3u));
                   }},
                  colour);
}

void PaintStartUpCell(Drawing& pic, const QImage& texture, int16 col, int16 row, int size) {
  if (texture.isNull())
    ShowBoardColour(pic);
  else
    pic.ShowPicture(texture);
  DrawGridFigure(pic, col, row, size);
}

}  // namespace weiqi
