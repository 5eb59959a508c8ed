// The engines dialog: the engine list to add to, remove from and try engines of, before the
// computer plays with one.
#pragma once

#include <QDialog>
#include <vector>

#include "platform/engine_trial.h"
#include "record/engine_list.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace weiqi {

class EnginesDialog final : public QDialog {
  Q_OBJECT

 public:
  EnginesDialog(std::vector<EngineEntry> engines, EngineTrier trier, QWidget* parent = nullptr);
  // The list as it stands now.
  const std::vector<EngineEntry>& engines() const { return engines_; }

 private:
  void AddClicked();
  void RemoveClicked();
  void TryClicked();
  void RowChanged(int row);
  void ShowList();

  std::vector<EngineEntry> engines_;
  EngineTrier trier_;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* command_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* try_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
};

}  // namespace weiqi
