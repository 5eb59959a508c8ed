// The game information dialog: one line of text for each property it is given, by its caption
// ("黑方", "贴目", ...). The komi takes a number or nothing: "确定" waits for one.
#pragma once

#include <QDialog>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class QLineEdit;
class QPushButton;

namespace weiqi {

class GameInfoDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit GameInfoDialog(const GameInfoTexts& initial, QWidget* parent = nullptr);
  // What the fields hold now, by the names they were given, in their order.
  GameInfoTexts texts() const;
  // The field of property `name`, if the dialog has one.
  QLineEdit* field(std::string_view name) const;
  QPushButton* okButton() const { return ok_; }

 private:
  void CheckKomi();

  GameInfoTexts names_;  // the names given, with their first texts
  std::vector<QLineEdit*> fields_;
  QPushButton* ok_ = nullptr;
};

}  // namespace weiqi
