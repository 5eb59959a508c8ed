// The new-game dialog: one group of fields for each side (person or computer, the computer's
// strength, the name), one for handicap, rules and komi. Every field holds only values in range.
// Another group of choices is one more Add…Group in the constructor, with its part of
// setup().
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>

#include "platform/new_game_setup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace weiqi {

// A komi in steps of 0.5: anything else cannot be typed.
class KomiSpinBox final : public QDoubleSpinBox {
  Q_OBJECT

 public:
  explicit KomiSpinBox(QWidget* parent = nullptr);
  QValidator::State validate(QString& text, int& pos) const override;
  void fixup(QString& text) const override;
};

class NewGameDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit NewGameDialog(const NewGameSetup& initial, QWidget* parent = nullptr);
  // What the fields hold now.
  NewGameSetup setup() const;

 private:
  struct PlayerFields {
    QComboBox* kind = nullptr;
    QSpinBox* level = nullptr;
    QLineEdit* name = nullptr;
  };
  void AddPlayerGroup(const QString& title, const QString& side, const PlayerSetup& player,
                      PlayerFields& fields);
  void AddHandicapGroup(const NewGameSetup& initial);
  void AddClockGroup(const TimeControl& initial);
  void ClockChanged();
  TimeControl ClockOf() const;
  void AddGroup(QGroupBox* group);
  void PlayerChanged(PlayerFields& fields);
  void HandicapChanged();
  static PlayerSetup PlayerOf(const PlayerFields& fields);

  QVBoxLayout* groups_ = nullptr;
  PlayerFields black_, white_;
  QComboBox* handicap_ = nullptr;
  QCheckBox* freePlacement_ = nullptr;
  KomiSpinBox* komi_ = nullptr;
  QComboBox* rules_ = nullptr;  // Chinese or Japanese
  int lastHandicap_ = 0;
  bool lastJapanese_ = false;
  QComboBox* clockKind_ = nullptr;
  QSpinBox* clockMain_ = nullptr;     // minutes
  QSpinBox* clockPeriods_ = nullptr;  // byo-yomi periods
  QSpinBox* clockPeriod_ = nullptr;   // seconds of a period
  QSpinBox* clockStones_ = nullptr;   // Canadian: stones of a block
  QSpinBox* clockBlock_ = nullptr;    // Canadian: minutes of a block
};

}  // namespace weiqi
