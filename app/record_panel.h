// The read-only panel between the board and the right-hand column: the loaded record's game
// information (players, komi, result, date, event, ...) and the comment of the move reached.
#pragma once

#include <QFrame>

#include "app/layout.h"
#include "record/sgf.h"

class QLabel;
class QPlainTextEdit;

namespace weiqi {

// Its place in window units: right of the strip where a printed record's repeat list goes,
// up to the caption labels, as high as the board. Width 0 when the window leaves no room.
Place RecordPanelPlace(const WindowLayout& layout, int cellSize);

class RecordPanel final : public QFrame {
  Q_OBJECT

 public:
  explicit RecordPanel(QWidget* parent);

  // The game information of `texts`, one line per item, "黑方：芈昱廷 P9段"; empty for none.
  static QString InfoText(const SgfTexts& texts);

  // Shows `info` and `comment`; the panel hides when both are empty.
  void Show(const QString& info, const QString& comment);
  QString info() const;
  QString comment() const;
  QPlainTextEdit* commentBox() const { return comment_; }

 private:
  QLabel* info_;
  QPlainTextEdit* comment_;
};

}  // namespace weiqi
