// The new-game dialog: one group of fields for each side (person or computer, the computer's
// strength, the name), one for the board's size, one for handicap, rules and komi. Every field
// holds only values in range. Another group of choices is one more Add…Group in the constructor,
// with its part of setup().
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>
#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

#include "platform/engine_trial.h"
#include "platform/new_game_setup.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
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
  // The engines the computer can play with, by their names in the engine list, beside the
  // default engine; `edit`, when given, opens the engines dialog from the button "引擎…" and
  // gives the names after it (nothing when it was cancelled).
  using EditEngines = std::function<std::optional<QStringList>()>;
  void SetEngines(const QStringList& names, EditEngines edit = {});
  // How to learn whether a side's engine lists `level`: asked when a computer side's engine
  // is chosen; its level box is enabled until an engine is known not to take one.
  void SetLevelAsker(LevelAsker asker);

 private:
  struct PlayerFields {
    QComboBox* kind = nullptr;
    QComboBox* engine = nullptr;  // item 0 the default engine, then the list's names
    QSpinBox* level = nullptr;
    QLineEdit* name = nullptr;
  };
  static void FillEngines(QComboBox* box, const QStringList& names, const QString& chosen);
  void EnginesClicked();
  void AddPlayerGroup(const QString& title, const QString& side, const PlayerSetup& player,
                      PlayerFields& fields);
  void AddSizeGroup(int size);
  void SizeChanged();
  int SizeOf() const;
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
  QPushButton* engines_ = nullptr;
  EditEngines editEngines_;
  LevelAsker levelAsker_;
  QHash<QString, bool> listsLevel_;  // by the engine's name in the list, as answered
  QSet<QString> askedLevel_;
  QComboBox* size_ = nullptr;      // 9, 13, 19 or another
  QSpinBox* otherSize_ = nullptr;  // the other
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
