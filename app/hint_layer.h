// The engine's marks over the board: a hint's best moves, or a reviewed mistake's better line,
// numbered from 1. It lets every mouse event through to the cells.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "app/controller/game_controller.h"

namespace weiqi {

class HintLayer final : public QWidget {
 public:
  // `cellRect` gives a cell's place in this layer's parent.
  HintLayer(QWidget* parent, std::function<QRect(int col, int row)> cellRect);
  void SetMarks(const std::vector<GameWindow::HintMark>& marks);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<QRect(int, int)> cellRect_;
  std::vector<GameWindow::HintMark> marks_;
};

}  // namespace weiqi
