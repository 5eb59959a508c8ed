#include "app/folder_review_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controller/game_controller.h"

namespace weiqi {

FolderReviewWindow::FolderReviewWindow(GameController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window), controller_(controller) {
  setWindowTitle(tr("复盘文件夹"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  progress_ = new QLabel(this);
  progress_->setWordWrap(true);
  progress_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  list_ = new QListWidget(this);
  list_->setAccessibleName(tr("复盘过的棋谱"));
  list_->setToolTip(tr("单击一个复盘过的棋谱，在主窗口里打开它"));
  stop_ = new QPushButton(tr("停止"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progress_);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(560, 360);
  connect(list_, &QListWidget::itemClicked, this, &FolderReviewWindow::List_Click);
  connect(list_, &QListWidget::itemActivated, this, &FolderReviewWindow::List_Click);
  connect(stop_, &QPushButton::clicked, this, &FolderReviewWindow::Stop_Click);
}

void FolderReviewWindow::Show(FolderReview* review) {
  if (review != review_) {
    if (review_) disconnect(review_, nullptr, this, nullptr);
    review_ = review;
    if (review_)
      connect(review_, &FolderReview::Changed, this, &FolderReviewWindow::Review_Changed);
  }
  Review_Changed();
  show();
  raise();
}

void FolderReviewWindow::Review_Changed() {
  if (!review_) return;
  progress_->setText(review_->ProgressText());
  // The list only grows while a run lasts: the entries not shown yet are added.
  const auto& entries = review_->Entries();
  if (static_cast<std::size_t>(list_->count()) > entries.size()) list_->clear();
  for (std::size_t i = static_cast<std::size_t>(list_->count()); i < entries.size(); ++i) {
    auto* item = new QListWidgetItem(entries[i].text, list_);
    item->setData(Qt::UserRole, entries[i].opens ? entries[i].output : QString());
    if (!entries[i].opens) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
  }
  stop_->setText(review_->Running() ? tr("停止") : tr("关闭"));
}

void FolderReviewWindow::List_Click(QListWidgetItem* item) {
  const QString path = item ? item->data(Qt::UserRole).toString() : QString();
  if (!path.isEmpty()) controller_.OpenReviewedRecord(path);
}

void FolderReviewWindow::Stop_Click() {
  if (review_ && review_->Running())
    review_->Stop();
  else
    close();
}

}  // namespace weiqi
