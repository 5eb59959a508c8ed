/*
 * Paints hints over the board: ownership squares, the engine's candidate moves or the variation of
 * the one under the pointer, and numbered or danger marks. The setters just store what they are
 * given and ask for a repaint; the drawing happens in paintEvent, live view first and marks on
 * top. Places are asked of the cellRect_ callback at each painting, so no cell geometry is kept
 * here that could go stale. Columns and rows count from 1, and column 0 stands for no point. The
 * layer covers its parent and is visible only while there are marks, candidates or ownership
 * values.
 */
#include "app/hint_layer.h"

#include <QPainter>
#include <QStringList>
#include <cmath>

namespace weiqi {

// The callback is kept and called during painting, so whatever it captures must live as long as
// the layer. Its rectangles are used as the layer's own coordinates, which match the parent's
// because Refit covers the parent from its top left corner.
HintLayer::HintLayer(QWidget* parent, std::function<QRect(int col, int row)> cellRect)
    : QWidget(parent), cellRect_(std::move(cellRect)) {
  // Presses and moves go through to the board below; the pointer's point therefore has to come in
  // through SetHover.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

void HintLayer::SetMarks(const std::vector<GameWindow::HintMark>& marks) {
  marks_ = marks;
  Refit();
}

// Shared by the setters that can change whether there is anything to show. Raising puts the layer
// above siblings made or raised since, and update() is needed because setVisible() repaints
// nothing when the visibility stays the same.
void HintLayer::Refit() {
  if (parentWidget()) setGeometry(parentWidget()->rect());
  setVisible(!marks_.empty() || !live_.candidates.empty() || !live_.ownership.empty());
  raise();
  update();
}

void HintLayer::SetLive(const LiveView& view, bool blackToMove, bool mover) {
  // The two flags count as well: the same numbers are drawn with other signs and colours when the
  // side to move or the point of view changes.
  if (view == live_ && blackToMove == blackToMove_ && mover == mover_) return;
  live_ = view;
  blackToMove_ = blackToMove;
  mover_ = mover;
  Refit();
}

void HintLayer::SetBoardSize(int size) {
  if (size == size_) return;
  size_ = size;
  update();
}

// Repaints when the candidate under the pointer changes, not for each point passed. Between two
// points without a candidate both lookups give null and nothing is drawn.
void HintLayer::SetHover(int col, int row) {
  if (col == hoverCol_ && row == hoverRow_) return;
  const LiveCandidate* before = Hovered();
  hoverCol_ = col;
  hoverRow_ = row;
  if (before != Hovered()) update();
}

const LiveCandidate* HintLayer::Hovered() const {
  // Without this test a candidate that is a pass, with column 0, could match a pointer that is off
  // the board.
  if (hoverCol_ == 0) return nullptr;
  for (const LiveCandidate& c : live_.candidates)
    if (c.col == hoverCol_ && c.row == hoverRow_) return &c;
  return nullptr;
}

QStringList HintLayer::CandidateText(const LiveCandidate& c) const {
  // The engines report for the side to move; Black's view unless the setting asks otherwise.
  const bool flip = !mover_ && !blackToMove_;
  // With White to move and Black's view wanted, a win rate of 0.62 is shown as 38.0 and a lead of
  // 3.5 as -3.5.
  const double win = 100 * (flip ? 1 - c.winRate : c.winRate);
  QStringList lines{QString::number(win, 'f', 1)};
  if (c.scoreLead) {
    const double lead = flip ? -*c.scoreLead : *c.scoreLead;
    lines << (lead > 0 ? QStringLiteral("+") : QString()) + QString::number(lead, 'f', 1);
  }
  // Shortened to fit the disc: 999 stays as it is, 1,500 becomes "1.5k" and 12,000 becomes "12k".
  lines << (c.visits >= 10'000  ? QString::number(c.visits / 1000) + QLatin1Char('k')
            : c.visits >= 1'000 ? QString::number(c.visits / 1000.0, 'f', 1) + QLatin1Char('k')
                                : QString::number(c.visits));
  return lines;
}

void HintLayer::PaintLive(QPainter& p) {
  // KataGo's ownership: a square as large as the point is surely owned, Black's dark.
  if (live_.ownership.size() == static_cast<std::size_t>(size_ * size_)) {
    p.setPen(Qt::NoPen);
    for (int row = 1; row <= size_; ++row)
      for (int col = 1; col <= size_; ++col) {
        // Values lie row by row: on a 19-line board column 3 of row 2 is at index 21. The size
        // test above keeps this index in range when the values belong to another board size.
        float v = live_.ownership[static_cast<std::size_t>((row - 1) * size_ + col - 1)];
        // The values are for the side to move; turned here so that above zero means Black.
        if (!blackToMove_) v = -v;
        if (std::abs(v) < 0.15f) continue;
        const QRect cell = cellRect_(col, row);
        // A cell 40 pixels wide with a value of 0.5 gets a square of 11 pixels. Values under 0.15
        // are skipped above as too undecided.
        const double side = cell.width() * 0.55 * std::abs(v);
        p.setBrush(v > 0 ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170));
        p.drawRect(QRectF(cell.center().x() - side / 2 + 0.5, cell.center().y() - side / 2 + 0.5,
                          side, side));
      }
  }
  if (const LiveCandidate* c = Hovered()) {
    // The variation as numbered stones, the side to move's first.
    bool black = blackToMove_;
    int number = 1;
    for (const auto& [col, row] : c->pv) {
      // A pass in the variation has no stone but still takes a number and a turn: if move 2 is a
      // pass, the next stone is 3, in the colour of move 1.
      if (col > 0) {
        const QRect cell = cellRect_(col, row);
        const QRectF disc = QRectF(cell).adjusted(cell.width() * 0.06, cell.height() * 0.06,
                                                  -cell.width() * 0.06, -cell.height() * 0.06);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(black ? QColor(20, 20, 20, 220) : QColor(250, 250, 250, 230));
        p.drawEllipse(disc);
        QFont f = font();
        f.setPixelSize(std::max(6, static_cast<int>(cell.height() * 0.42)));
        p.setFont(f);
        p.setPen(black ? Qt::white : Qt::black);
        p.drawText(disc, Qt::AlignCenter, QString::number(number));
      }
      black = !black;
      ++number;
    }
    // The variation takes the place of the candidate discs, which would otherwise cover its
    // stones.
    return;
  }
  for (std::size_t i = 0; i < live_.candidates.size(); ++i) {
    const LiveCandidate& c = live_.candidates[i];
    if (c.col == 0) continue;
    const QRect cell = cellRect_(c.col, c.row);
    if (cell.isEmpty()) continue;
    const QRectF disc = QRectF(cell).adjusted(1, 1, -1, -1);
    // The first candidate in the list gets the stronger outline and fill, so the order of the list
    // matters here.
    p.setPen(QPen(i == 0 ? QColor(0, 110, 160) : QColor(70, 120, 150), i == 0 ? 2 : 1));
    p.setBrush(i == 0 ? QColor(60, 200, 240, 225) : QColor(160, 215, 235, 205));
    p.drawEllipse(disc);
    QFont f = font();
    // The lower bound keeps the size above zero on tiny cells, as Qt does not accept a pixel size
    // of zero.
    f.setPixelSize(std::max(5, static_cast<int>(cell.height() * 0.27)));
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(disc, Qt::AlignCenter, CandidateText(c).join(QLatin1Char('\n')));
  }
}

void HintLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  PaintLive(p);
  for (const GameWindow::HintMark& m : marks_) {
    const QRect cell = cellRect_(m.col, m.row);
    // A point without a cell on the board has an empty rectangle, and its mark is left out.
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
