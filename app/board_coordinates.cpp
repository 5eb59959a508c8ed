#include "app/board_coordinates.h"

#include <QPainter>
#include <algorithm>

#include "game/point_names.h"

namespace weiqi {

BoardCoordinates::BoardCoordinates(QWidget* parent) : QWidget(parent) {
  // The pointer belongs to the window underneath: it decides between stone and arrow.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BoardCoordinates::SetBoard(int origin, int cell, int margin, int size) {
  origin_ = origin;
  cell_ = cell;
  margin_ = margin;
  size_ = size;
  update();
}

int BoardCoordinates::TextPixels() const {
  // Two figures side by side fit a cell, and the text keeps clear of the margin's edges.
  return std::max(6, std::min(cell_ * 2 / 5, margin_ * 3 / 5));
}

void BoardCoordinates::paintEvent(QPaintEvent*) {
  if (cell_ <= 0 || margin_ <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f = font();
  f.setPixelSize(TextPixels());
  p.setFont(f);
  p.setPen(palette().color(QPalette::WindowText));
  const int board = size_ * cell_;
  const int before = std::max(origin_ - margin_, 0);  // the outer edge of the margin
  for (int i = 1; i <= size_; ++i) {
    const int at = origin_ + (i - 1) * cell_;
    const QString letter(QLatin1Char(ColumnLetter(i)));
    const QString number = QString::number(size_ + 1 - i);  // 1 at the bottom
    p.drawText(QRect(at, before, cell_, origin_ - before), Qt::AlignCenter, letter);
    p.drawText(QRect(at, origin_ + board, cell_, margin_), Qt::AlignCenter, letter);
    p.drawText(QRect(before, at, origin_ - before, cell_), Qt::AlignCenter, number);
    p.drawText(QRect(origin_ + board, at, margin_, cell_), Qt::AlignCenter, number);
  }
}

}  // namespace weiqi
