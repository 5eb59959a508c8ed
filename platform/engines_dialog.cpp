#include "platform/engines_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace weiqi {

EnginesDialog::EnginesDialog(std::vector<EngineEntry> engines, EngineTrier trier, QWidget* parent)
    : QDialog(parent), engines_(std::move(engines)), trier_(std::move(trier)) {
  setWindowTitle(tr("计算机引擎"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("engineList"));
  layout->addWidget(list_);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("engineName"));
  command_ = new QLineEdit(this);
  command_->setObjectName(QStringLiteral("engineCommand"));
  command_->setPlaceholderText(tr("如 /usr/games/gnugo --mode gtp --level 5"));
  form->addRow(tr("名字："), name_);
  form->addRow(tr("命令："), command_);
  layout->addLayout(form);
  auto* row = new QHBoxLayout;
  add_ = new QPushButton(tr("添加"), this);
  add_->setObjectName(QStringLiteral("addEngine"));
  remove_ = new QPushButton(tr("删除"), this);
  remove_->setObjectName(QStringLiteral("removeEngine"));
  try_ = new QPushButton(tr("试用"), this);
  try_->setObjectName(QStringLiteral("tryEngine"));
  try_->setToolTip(tr("启动这个命令的引擎，问它的名字、版本和它列出的命令"));
  for (QPushButton* b : {add_, remove_, try_}) {
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch();
  layout->addLayout(row);
  result_ = new QPlainTextEdit(this);
  result_->setObjectName(QStringLiteral("engineTrial"));
  result_->setReadOnly(true);
  layout->addWidget(result_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  connect(add_, &QPushButton::clicked, this, &EnginesDialog::AddClicked);
  connect(remove_, &QPushButton::clicked, this, &EnginesDialog::RemoveClicked);
  connect(try_, &QPushButton::clicked, this, &EnginesDialog::TryClicked);
  connect(list_, &QListWidget::currentRowChanged, this, &EnginesDialog::RowChanged);
  try_->setEnabled(static_cast<bool>(trier_));
  ShowList();
  resize(560, 420);
}

void EnginesDialog::ShowList() {
  list_->clear();
  for (const EngineEntry& e : engines_)
    list_->addItem(
        tr("%1 — %2").arg(QString::fromStdString(e.name), QString::fromStdString(e.command)));
  remove_->setEnabled(list_->currentRow() >= 0);
}

void EnginesDialog::RowChanged(int row) {
  remove_->setEnabled(row >= 0);
  if (row < 0 || row >= static_cast<int>(engines_.size())) return;
  name_->setText(QString::fromStdString(engines_[static_cast<std::size_t>(row)].name));
  command_->setText(QString::fromStdString(engines_[static_cast<std::size_t>(row)].command));
}

void EnginesDialog::AddClicked() {
  const std::string name = name_->text().trimmed().toStdString();
  const std::string command = command_->text().trimmed().toStdString();
  if (const auto why = WhyNotAddable(engines_, name, command)) {
    result_->setPlainText(tr("没有添加：%1").arg(QString::fromStdString(*why)));
    return;
  }
  engines_.push_back({name, command});
  ShowList();
  list_->setCurrentRow(static_cast<int>(engines_.size()) - 1);
  result_->setPlainText(tr("已添加引擎“%1”").arg(QString::fromStdString(name)));
}

void EnginesDialog::RemoveClicked() {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(engines_.size())) return;
  const QString name = QString::fromStdString(engines_[static_cast<std::size_t>(row)].name);
  engines_.erase(engines_.begin() + row);
  ShowList();
  result_->setPlainText(tr("已删除引擎“%1”").arg(name));
}

void EnginesDialog::TryClicked() {
  const QString command = command_->text().trimmed();
  if (!trier_) return;
  if (command.isEmpty()) {
    result_->setPlainText(tr("请先写出引擎的命令"));
    return;
  }
  result_->setPlainText(tr("正在试用“%1”…").arg(command));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const EngineTrial trial = trier_(command);
  QApplication::restoreOverrideCursor();
  if (!trial.ok) {
    result_->setPlainText(tr("引擎不能用：%1").arg(trial.why));
    return;
  }
  result_->setPlainText(tr("名字：%1\n版本：%2\n它列出的命令（%3 个）：\n%4")
                            .arg(trial.name, trial.version)
                            .arg(trial.commands.size())
                            .arg(trial.commands.join(QLatin1Char(' '))));
}

}  // namespace weiqi
