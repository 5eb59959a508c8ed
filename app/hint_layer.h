// The engine's marks over the board: a hint's best moves, or a reviewed mistake's better line,
// numbered from 1; and the live analysis: each candidate with its win rate, score lead and
// visits, the principal variation of the candidate under the pointer as numbered stones, and
// KataGo's ownership as shaded squares. It lets every mouse event through to the cells.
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
  // The live analysis for the side to move (`blackToMove`); `mover` shows its values for the
  // side to move rather than for Black.
  void SetLive(const LiveView& view, bool blackToMove, bool mover);
  // The board's lines: the ownership holds a value for each of its points, row by row.
  void SetBoardSize(int size);
  // The point under the pointer, (0, 0) for none: a candidate there shows its variation.
  void SetHover(int col, int row);
  const LiveView& live() const { return live_; }
  // The candidate whose variation shows, if any.
  const LiveCandidate* Hovered() const;
  // A candidate's three lines as drawn: win rate, lead (where known) and visits.
  QStringList CandidateText(const LiveCandidate& c) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<QRect(int, int)> cellRect_;
  void PaintLive(QPainter& p);
  void Refit();

  std::vector<GameWindow::HintMark> marks_;
  LiveView live_;
  bool blackToMove_ = true, mover_ = false;
  int hoverCol_ = 0, hoverRow_ = 0;
  int size_ = kDefaultBoardSize;
};

}  // namespace weiqi
