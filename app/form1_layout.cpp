// Where the controls, the cells and the panel go for a size of the window.
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <utility>

#include "app/board_coordinates.h"
#include "app/control_names.h"
#include "app/form1.h"
#include "app/record_panel.h"
#include "scoring/start_up.h"
#include "view/board_view.h"
#include "view/cell_view.h"

namespace weiqi {

QRect Form1::PanelPlace(const WindowLayout& layout) const {
  // Beside a zoomed board the free space is the layout's; beside the designed one the panel
  // keeps clear of the strip the printed repeat list uses.
  return ToPixels(layout.zoomed ? layout.infoPanel : RecordPanelPlace(layout, kCellSize));
}

void Form1::PlacePanel(const WindowLayout& layout) {
  if (!panel_) return;
  panel_->setGeometry(PanelPlace(layout));
  // The record's texts and its tree grow with the zoom as the column's text does, never
  // below the toolkit's own size.
  QFont f = QApplication::font(panel_);
  if (layout.fontSize > 0)
    f.setPixelSize(std::max(UnitsToPixels(layout.fontSize), QFontInfo(f).pixelSize()));
  if (panel_->font() != f) panel_->setFont(f);
}

// A caption wider than its control (a narrow column, a long English word) is drawn a pixel
// smaller at a time until it fits, rather than being cut.
void Form1::FitCaptions(const std::vector<QWidget*>& controls) {
  for (QWidget* w : controls) {
    QString text;
    int room = w->width();
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      text = b->text();
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = text;
      room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      if (l->wordWrap() || l == Label5 || l == Label7 || l == Label9) continue;
      text = l->text();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).size() > text.size()) text = c->itemText(i);
      room -= c->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, c) + 8;
    }
    if (text.isEmpty()) continue;
    QFont f = w->font();
    const int start = f.pixelSize();
    int size = start;
    while (size > 7 && QFontMetrics(f).horizontalAdvance(text) > room) f.setPixelSize(--size);
    if (size != start) w->setFont(f);
  }
}

void Form1::SetRecordPanelShown(bool shown) {
  panelShown_ = shown;
  ShowRecordTexts();
}

void Form1::ApplyLayout(QSize outer) {
  // The menu bar takes its height off the top; the layout is the window's below it.
  const int top = MenuTop();
  if (top > 0) menuBar_->setGeometry(0, 0, width(), top);
  laidOut_ = outer;
  layout_ = ComputeLayout(outer.width() / PixelsPerUnit(), (outer.height() - top) / PixelsPerUnit(),
                          view_, PixelsPerUnit(), BoardSize());
  PlaceControls(layout_);
  surface_->setGeometry(rect().adjusted(0, top, 0, 0));
  PlaceCells(layout_);
  if (hintLayer_) hintLayer_->setGeometry(rect());
}

void Form1::PlaceControls(const WindowLayout& layout) {
  const std::pair<int, QLabel*> labels[] = {{1, Label1}, {6, Label6}, {2, Label2},
                                            {8, Label8}, {4, Label4}, {7, Label7},
                                            {9, Label9}, {5, Label5}, {10, Label10}};
  std::vector<QWidget*> controls;
  for (const auto& [n, l] : labels) {
    l->setGeometry(ToPixels(layout.label(n)));
    controls.push_back(l);
  }
  RecordLabel->setGeometry(ToPixels(layout.recordLabel()));
  controls.push_back(RecordLabel);
  for (bool black : {true, false}) {
    clockLabel(black)->setGeometry(ToPixels(layout.clock(black)));
    controls.push_back(clockLabel(black));
  }
  for (bool black : {true, false}) {
    QComboBox* c = combo(black);
    const QRect r = ToPixels(layout.combo(black));
    c->setGeometry(r.x(), r.y(), r.width(), r.height() > 0 ? r.height() : c->sizeHint().height());
    controls.push_back(c);
  }
  for (int b = 1; b <= 19; ++b) {
    QPushButton* button = commands_[static_cast<std::size_t>(b)];
    button->setGeometry(ToPixels(layout.button(static_cast<Button>(b))));
    controls.push_back(button);
  }
  for (Button b : {Button::Command17, Button::Command18, Button::Command19})
    command(b)->setVisible(view_.learnButtons);
  // The column's text grows with the window; without the zoom it keeps the toolkit's font.
  for (QWidget* w : controls) {
    QFont f = QApplication::font(w);
    if (layout.fontSize > 0) f.setPixelSize(std::max(UnitsToPixels(layout.fontSize), 1));
    if (w->font() != f) w->setFont(f);  // setting the font it has costs a relayout all the same
  }
  if (layout.zoomed) FitCaptions(controls);
  if (started_) FitStateLabel();
  PlacePanel(layout);
}

void Form1::PlaceCells(const WindowLayout& layout) {
  if (board_) {
    // The cells of no point of this board are taken off it.
    const int size = layout.boardSize;
    for (int index = PointCount(size) + 1; index <= PointCount(kMaxBoardSize); ++index)
      board_->PlaceCell(index, QRect());
    for (int col = 1; col <= size; ++col)
      for (int row = 1; row <= size; ++row) {
        const int index = CellIndex(size, col, row);
        // The scale first, drawn with the new place: a cell is drawn once for both; one whose
        // place stays is drawn at its new scale when the board repaints.
        if (layout.pixelCells) {
          const Place p = layout.cellInPixels(col, row);
          board_->cell(index)->SetScale(layout.cellPixels, kCellSize, true);
          board_->PlaceCell(index, QRect(p.left, p.top + MenuTop(), p.width, p.height));
        } else {
          board_->cell(index)->SetScale(0, 1, true);
          board_->PlaceCell(index, ToPixels(layout.cell(col, row, kCellSize)));
        }
      }
    board_->FitToCells();
  }
  if (layout.zoomed) {
    const int side = layout.boardSidePixels() + 2 * layout.marginPixels;
    coordinates_->setGeometry(0, MenuTop(), side, side);
    coordinates_->SetBoard(layout.boardPixels, layout.cellPixels, layout.marginPixels,
                           layout.boardSize);
  }
  ShowCoordinates();
}

void Form1::ShowCoordinates() {
  coordinates_->setVisible(layout_.zoomed && view_.coordinates && board_ && !board_->isHidden());
  coordinates_->stackUnder(board_ ? static_cast<QWidget*>(board_) : Label1);
}

void Form1::CreateCells(const WindowLayout& layout) {
  const QImage texture = cells_->Texture();
  board_ = new BoardView(this);
  board_->setObjectName(QStringLiteral("Pic"));
  // Tab or F6 gives it the keys; a press with the mouse leaves them to the record's steps.
  board_->setFocusPolicy(Qt::TabFocus);
  board_->setAccessibleDescription(tr("棋盘：方向键移动光标，回车或空格落子，Esc 离开棋盘"));
  board_->installEventFilter(this);
  connect(board_, &BoardView::pressed, this, &Form1::Pic_MouseDown);
  connect(board_, &BoardView::moved, this, &Form1::Pic_MouseMove);
  PlaceCells(layout);
  board_->show();
  ShowCoordinates();
  for (int col = 1; col <= layout.boardSize; ++col)
    for (int row = 1; row <= layout.boardSize; ++row)
      PaintStartUpCell(*cell(col, row), texture, static_cast<int16>(col), static_cast<int16>(row),
                       layout.boardSize);
  ShowCursor();
}

}  // namespace weiqi
