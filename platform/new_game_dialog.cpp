#include "platform/new_game_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace weiqi {
namespace {

constexpr int kPersonItem = 0, kComputerItem = 1;

// The usual komi without handicap, and with it: a change of handicap takes one to the other.
constexpr double kEvenKomi = 7.5, kHandicapKomi = 0.5;

}  // namespace

KomiSpinBox::KomiSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
  setDecimals(1);
  setSingleStep(0.5);
  setRange(-kKomiHalvesLimit / 2.0, kKomiHalvesLimit / 2.0);
}

QValidator::State KomiSpinBox::validate(QString& text, int& pos) const {
  const QValidator::State state = QDoubleSpinBox::validate(text, pos);
  if (state != QValidator::Acceptable) return state;
  const double halves = valueFromText(text) * 2;
  return std::abs(halves - std::round(halves)) < 1e-9 ? state : QValidator::Intermediate;
}

void KomiSpinBox::fixup(QString& text) const {
  text = textFromValue(std::round(valueFromText(text) * 2) / 2);
}

NewGameDialog::NewGameDialog(const NewGameSetup& initial, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("新对局"));
  auto* layout = new QVBoxLayout(this);
  groups_ = new QVBoxLayout;
  layout->addLayout(groups_);
  AddPlayerGroup(tr("黑方"), QStringLiteral("black"), initial.black, black_);
  AddPlayerGroup(tr("白方"), QStringLiteral("white"), initial.white, white_);
  AddHandicapGroup(initial);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void NewGameDialog::AddGroup(QGroupBox* group) { groups_->addWidget(group); }

void NewGameDialog::AddPlayerGroup(const QString& title, const QString& side,
                                   const PlayerSetup& player, PlayerFields& fields) {
  auto* group = new QGroupBox(title, this);
  auto* form = new QFormLayout(group);
  fields.kind = new QComboBox(group);
  fields.kind->setObjectName(side + QStringLiteral("Player"));
  fields.kind->addItem(tr("人"));
  fields.kind->addItem(tr("计算机"));
  fields.kind->setCurrentIndex(player.computer ? kComputerItem : kPersonItem);
  fields.level = new QSpinBox(group);
  fields.level->setObjectName(side + QStringLiteral("Level"));
  fields.level->setRange(kMinLevel, kMaxLevel);
  fields.level->setValue(std::clamp(player.level, kMinLevel, kMaxLevel));
  fields.name = new QLineEdit(group);
  fields.name->setObjectName(side + QStringLiteral("Name"));
  fields.name->setText(player.name);
  form->addRow(tr("棋手："), fields.kind);
  form->addRow(tr("计算机级别："), fields.level);
  form->addRow(tr("姓名："), fields.name);
  connect(fields.kind, &QComboBox::currentIndexChanged, this,
          [this, &fields] { PlayerChanged(fields); });
  connect(fields.level, &QSpinBox::valueChanged, this, [this, &fields] { PlayerChanged(fields); });
  PlayerChanged(fields);
  AddGroup(group);
}

void NewGameDialog::AddHandicapGroup(const NewGameSetup& initial) {
  auto* group = new QGroupBox(tr("让子与贴目"), this);
  auto* form = new QFormLayout(group);
  handicap_ = new QComboBox(group);
  handicap_->setObjectName(QStringLiteral("handicap"));
  handicap_->addItem(tr("不让子"), 0);
  for (int n = 2; n <= 9; ++n) handicap_->addItem(tr("%1 子").arg(n), n);
  handicap_->setCurrentIndex(std::max(0, handicap_->findData(initial.handicap)));
  freePlacement_ = new QCheckBox(tr("自由放置"), group);
  freePlacement_->setObjectName(QStringLiteral("freePlacement"));
  freePlacement_->setToolTip(
      tr("不放在星位上：黑方是人时由人在棋盘上放置，黑方是计算机时由计算机选择位置"));
  freePlacement_->setChecked(initial.freePlacement);
  komi_ = new KomiSpinBox(group);
  komi_->setObjectName(QStringLiteral("komi"));
  komi_->setValue(initial.komi());
  form->addRow(tr("让子："), handicap_);
  form->addRow(QString(), freePlacement_);
  form->addRow(tr("贴目："), komi_);
  lastHandicap_ = handicap_->currentData().toInt();
  freePlacement_->setEnabled(lastHandicap_ > 0);
  connect(handicap_, &QComboBox::currentIndexChanged, this, &NewGameDialog::HandicapChanged);
  AddGroup(group);
}

void NewGameDialog::PlayerChanged(PlayerFields& fields) {
  const bool computer = fields.kind->currentIndex() == kComputerItem;
  fields.level->setEnabled(computer);
  // An empty name is the default one, shown as the field's hint.
  fields.name->setPlaceholderText(DefaultPlayerName(PlayerOf(fields)));
}

void NewGameDialog::HandicapChanged() {
  const int handicap = handicap_->currentData().toInt();
  freePlacement_->setEnabled(handicap > 0);
  // The usual komi follows the handicap; one the user chose stays.
  if (lastHandicap_ == 0 && handicap > 0 && komi_->value() == kEvenKomi)
    komi_->setValue(kHandicapKomi);
  else if (lastHandicap_ > 0 && handicap == 0 && komi_->value() == kHandicapKomi)
    komi_->setValue(kEvenKomi);
  lastHandicap_ = handicap;
}

PlayerSetup NewGameDialog::PlayerOf(const PlayerFields& fields) {
  PlayerSetup player;
  player.computer = fields.kind->currentIndex() == kComputerItem;
  player.level = fields.level->value();
  player.name = fields.name->text().trimmed();
  return player;
}

NewGameSetup NewGameDialog::setup() const {
  NewGameSetup out;
  out.black = PlayerOf(black_);
  out.white = PlayerOf(white_);
  out.handicap = handicap_->currentData().toInt();
  out.freePlacement = out.handicap > 0 && freePlacement_->isChecked();
  out.komiHalves = static_cast<int>(std::lround(komi_->value() * 2));
  return out;
}

}  // namespace weiqi
