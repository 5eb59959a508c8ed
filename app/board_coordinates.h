// The letters and numbers around the board, in the margin between the board and its square.
#pragma once

#include <QWidget>

namespace weiqi {

class BoardCoordinates final : public QWidget {
  Q_OBJECT

 public:
  explicit BoardCoordinates(QWidget* parent = nullptr);
  // The board: cell (1, 1) at `origin` pixels from the widget's own top-left corner, `size`
  // lines of cells of `cell` pixels, `margin` pixels of room on each side. The widget should
  // cover the board and its margins.
  void SetBoard(int origin, int cell, int margin, int size);
  // The pixel size of the letters, for the tests.
  int TextPixels() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int origin_ = 0, cell_ = 0, margin_ = 0, size_ = 0;
};

}  // namespace weiqi
