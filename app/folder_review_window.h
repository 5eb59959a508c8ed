// The small window of "复盘文件夹…": the review's progress, the records done, each opened in
// the main window with a click, and "停止". It shows the controller's FolderReview and never
// blocks the main window.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace weiqi {

class FolderReview;
class GameController;

class FolderReviewWindow final : public QWidget {
  Q_OBJECT

 public:
  FolderReviewWindow(GameController& controller, QWidget* parent);
  // Shows `review` (the controller's), from its state now.
  void Show(FolderReview* review);

  QLabel* progress() const { return progress_; }
  QListWidget* list() const { return list_; }
  QPushButton* stopButton() const { return stop_; }

 private:
  void Review_Changed();
  void List_Click(QListWidgetItem* item);
  void Stop_Click();

  GameController& controller_;
  QPointer<FolderReview> review_;
  QLabel* progress_;
  QListWidget* list_;
  QPushButton* stop_;
};

}  // namespace weiqi
