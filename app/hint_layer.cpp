#include "app/hint_layer.h"

#include <QPainter>

namespace weiqi {

HintLayer::HintLayer(QWidget* parent, std::function<QRect(int col, int row)> cellRect)
    : QWidget(parent), cellRect_(std::move(cellRect)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void HintLayer::SetMarks(const std::vector<GameWindow::HintMark>& marks) {
  marks_ = marks;
  if (parentWidget()) setGeometry(parentWidget()->rect());
  setVisible(!marks_.empty());
  raise();
  update();
}

void HintLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (const GameWindow::HintMark& m : marks_) {
    const QRect cell = cellRect_(m.col, m.row);
    if (cell.isEmpty()) continue;
    if (m.number == 0) {
      // A group in danger: a light square on its stone, the stone still plain to see.
      const QRectF square = QRectF(cell).adjusted(cell.width() * 0.34, cell.height() * 0.34,
                                                  -cell.width() * 0.34, -cell.height() * 0.34);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(230, 60, 60, 170));
      p.drawRect(square);
      continue;
    }
    const QRectF disc = QRectF(cell).adjusted(cell.width() * 0.12, cell.height() * 0.12,
                                              -cell.width() * 0.12, -cell.height() * 0.12);
    // The best in a stronger colour than the rest, all light enough to show the board.
    p.setPen(QPen(QColor(20, 60, 160), std::max(1.0, cell.width() / 20.0)));
    p.setBrush(m.number == 1 ? QColor(70, 130, 230, 210) : QColor(140, 180, 240, 190));
    p.drawEllipse(disc);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(std::max(6, static_cast<int>(cell.height() * 0.48)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(disc, Qt::AlignCenter, QString::number(m.number));
  }
}

}  // namespace weiqi
