#include "platform/new_game_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace weiqi {
namespace {

constexpr int kPersonItem = 0, kComputerItem = 1;
constexpr int kNoClockItem = 0, kByoYomiItem = 1, kCanadianItem = 2;

// The usual komi without handicap (by the rules: 7.5 counting area, 6.5 territory), and with
// it: a change of handicap or of rules takes one to the other.
constexpr double kChineseKomi = 7.5, kJapaneseKomi = 6.5, kHandicapKomi = 0.5;
constexpr int kChineseItem = 0, kJapaneseItem = 1;
// The sizes players use, then another (item data 0).
constexpr int kUsualSizes[] = {9, 13, 19};

double UsualKomi(bool japanese, int handicap) {
  return handicap > 0 ? kHandicapKomi : japanese ? kJapaneseKomi : kChineseKomi;
}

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
  engines_ = new QPushButton(tr("引擎…"), this);
  engines_->setObjectName(QStringLiteral("engines"));
  engines_->setToolTip(tr("添加、删除和试用计算机引擎"));
  engines_->setEnabled(false);  // until there is a way to edit the list
  connect(engines_, &QPushButton::clicked, this, &NewGameDialog::EnginesClicked);
  groups_->addWidget(engines_, 0, Qt::AlignLeft);
  AddSizeGroup(initial.size);
  AddHandicapGroup(initial);
  AddClockGroup(initial.clock);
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
  fields.engine = new QComboBox(group);
  fields.engine->setObjectName(side + QStringLiteral("Engine"));
  FillEngines(fields.engine, {}, player.engine);
  fields.level = new QSpinBox(group);
  fields.level->setObjectName(side + QStringLiteral("Level"));
  fields.level->setRange(kMinLevel, kMaxLevel);
  fields.level->setValue(std::clamp(player.level, kMinLevel, kMaxLevel));
  fields.name = new QLineEdit(group);
  fields.name->setObjectName(side + QStringLiteral("Name"));
  fields.name->setText(player.name);
  form->addRow(tr("棋手："), fields.kind);
  form->addRow(tr("引擎："), fields.engine);
  form->addRow(tr("计算机级别："), fields.level);
  form->addRow(tr("姓名："), fields.name);
  connect(fields.kind, &QComboBox::currentIndexChanged, this,
          [this, &fields] { PlayerChanged(fields); });
  connect(fields.level, &QSpinBox::valueChanged, this, [this, &fields] { PlayerChanged(fields); });
  connect(fields.engine, &QComboBox::currentIndexChanged, this,
          [this, &fields] { PlayerChanged(fields); });
  PlayerChanged(fields);
  AddGroup(group);
}

void NewGameDialog::FillEngines(QComboBox* box, const QStringList& names, const QString& chosen) {
  const QSignalBlocker quiet(box);
  box->clear();
  box->addItem(tr("默认引擎"), QString());
  for (const QString& name : names) box->addItem(name, name);
  // One chosen before that the list lacks now stays chosen, so that nothing changes unasked;
  // the game then says it is missing.
  if (!chosen.isEmpty() && box->findData(chosen) < 0) box->addItem(chosen, chosen);
  box->setCurrentIndex(std::max(0, box->findData(chosen)));
}

void NewGameDialog::SetEngines(const QStringList& names, EditEngines edit) {
  editEngines_ = std::move(edit);
  engines_->setEnabled(static_cast<bool>(editEngines_));
  for (PlayerFields* fields : {&black_, &white_}) {
    FillEngines(fields->engine, names, fields->engine->currentData().toString());
    PlayerChanged(*fields);
  }
}

void NewGameDialog::SetLevelAsker(LevelAsker asker) {
  levelAsker_ = std::move(asker);
  for (PlayerFields* fields : {&black_, &white_}) PlayerChanged(*fields);
}

void NewGameDialog::EnginesClicked() {
  if (!editEngines_) return;
  if (const std::optional<QStringList> names = editEngines_()) {
    // A name may stand for another command now.
    listsLevel_.clear();
    askedLevel_.clear();
    SetEngines(*names, editEngines_);
  }
}

void NewGameDialog::AddSizeGroup(int size) {
  auto* group = new QGroupBox(tr("棋盘"), this);
  auto* form = new QFormLayout(group);
  size_ = new QComboBox(group);
  size_->setObjectName(QStringLiteral("boardSize"));
  for (const int n : kUsualSizes) size_->addItem(tr("%1 路").arg(n), n);
  size_->addItem(tr("其他"), 0);
  otherSize_ = new QSpinBox(group);
  otherSize_->setObjectName(QStringLiteral("otherSize"));
  otherSize_->setRange(kMinBoardSize, kMaxBoardSize);
  otherSize_->setSuffix(tr(" 路"));
  otherSize_->setToolTip(tr("%1 到 %2 路的方形棋盘").arg(kMinBoardSize).arg(kMaxBoardSize));
  const int usual = size_->findData(size);
  size_->setCurrentIndex(usual >= 0 ? usual : size_->count() - 1);
  otherSize_->setValue(ValidBoardSize(size) ? size : kDefaultBoardSize);
  otherSize_->setEnabled(usual < 0);
  form->addRow(tr("大小："), size_);
  form->addRow(tr("其他大小："), otherSize_);
  connect(size_, &QComboBox::currentIndexChanged, this, &NewGameDialog::SizeChanged);
  connect(otherSize_, &QSpinBox::valueChanged, this, &NewGameDialog::SizeChanged);
  AddGroup(group);
}

int NewGameDialog::SizeOf() const {
  const int chosen = size_->currentData().toInt();
  return chosen > 0 ? chosen : otherSize_->value();
}

void NewGameDialog::SizeChanged() {
  otherSize_->setEnabled(size_->currentData().toInt() == 0);
  if (!handicap_) return;
  // The handicaps this board takes; a count it cannot take becomes the most it can.
  const int wanted = handicap_->currentData().toInt();
  const int most = MaxHandicap(SizeOf());
  {
    const QSignalBlocker quiet(handicap_);
    handicap_->clear();
    handicap_->addItem(tr("不让子"), 0);
    for (int n = kMinHandicap; n <= most; ++n) handicap_->addItem(tr("%1 子").arg(n), n);
    handicap_->setCurrentIndex(std::max(0, handicap_->findData(std::min(wanted, most))));
  }
  if (handicap_->currentData().toInt() != wanted) HandicapChanged();
}

void NewGameDialog::AddHandicapGroup(const NewGameSetup& initial) {
  auto* group = new QGroupBox(tr("让子与贴目"), this);
  auto* form = new QFormLayout(group);
  handicap_ = new QComboBox(group);
  handicap_->setObjectName(QStringLiteral("handicap"));
  handicap_->addItem(tr("不让子"), 0);
  const int most = MaxHandicap(SizeOf());
  for (int n = kMinHandicap; n <= most; ++n) handicap_->addItem(tr("%1 子").arg(n), n);
  handicap_->setCurrentIndex(std::max(0, handicap_->findData(std::min(initial.handicap, most))));
  freePlacement_ = new QCheckBox(tr("自由放置"), group);
  freePlacement_->setObjectName(QStringLiteral("freePlacement"));
  freePlacement_->setToolTip(
      tr("不放在星位上：黑方是人时由人在棋盘上放置，黑方是计算机时由计算机选择位置"));
  freePlacement_->setChecked(initial.freePlacement);
  komi_ = new KomiSpinBox(group);
  komi_->setObjectName(QStringLiteral("komi"));
  komi_->setValue(initial.komi());
  rules_ = new QComboBox(group);
  rules_->setObjectName(QStringLiteral("rules"));
  rules_->addItem(tr("中国规则（数子）"));
  rules_->addItem(tr("日本规则（数目）"));
  rules_->setToolTip(tr("中国规则数活子和围住的点；日本规则数围住的点、死子和提子，双活里不算目"));
  rules_->setCurrentIndex(initial.rules == GameRules::Japanese ? kJapaneseItem : kChineseItem);
  form->addRow(tr("让子："), handicap_);
  form->addRow(QString(), freePlacement_);
  form->addRow(tr("规则："), rules_);
  form->addRow(tr("贴目："), komi_);
  lastHandicap_ = handicap_->currentData().toInt();
  lastJapanese_ = rules_->currentIndex() == kJapaneseItem;
  freePlacement_->setEnabled(lastHandicap_ > 0);
  connect(handicap_, &QComboBox::currentIndexChanged, this, &NewGameDialog::HandicapChanged);
  connect(rules_, &QComboBox::currentIndexChanged, this, &NewGameDialog::HandicapChanged);
  AddGroup(group);
}

void NewGameDialog::AddClockGroup(const TimeControl& initial) {
  auto* group = new QGroupBox(tr("用时"), this);
  auto* form = new QFormLayout(group);
  auto spin = [group](const char* name, int min, int max, int value, const QString& suffix) {
    auto* box = new QSpinBox(group);
    box->setObjectName(QLatin1String(name));
    box->setRange(min, max);
    box->setValue(std::clamp(value, min, max));
    box->setSuffix(suffix);
    return box;
  };
  clockKind_ = new QComboBox(group);
  clockKind_->setObjectName(QStringLiteral("clock"));
  clockKind_->addItem(tr("不计时"));
  clockKind_->addItem(tr("基本用时加读秒"));
  clockKind_->addItem(tr("基本用时加加拿大读秒"));
  const bool byo = initial.kind == TimeControl::Kind::ByoYomi;
  const bool canadian = initial.kind == TimeControl::Kind::Canadian;
  clockKind_->setCurrentIndex(byo ? kByoYomiItem : canadian ? kCanadianItem : kNoClockItem);
  // Usual values where the settings hold none: 10 minutes and 3 × 30 seconds, or 25 stones in
  // 5 minutes.
  const int mainMinutes = initial.enabled() ? static_cast<int>(initial.main / 60'000) : 10;
  clockMain_ = spin("clockMain", 0, kMaxMainMinutes, mainMinutes, tr(" 分钟"));
  clockPeriods_ = spin("clockPeriods", 1, kMaxPeriods, byo ? initial.periods : 3, tr(" 次"));
  clockPeriod_ = spin("clockPeriod", 1, kMaxPeriodSeconds,
                      byo ? static_cast<int>(initial.period / 1000) : 30, tr(" 秒"));
  clockStones_ = spin("clockStones", 1, kMaxBlockStones, canadian ? initial.stones : 25, tr(" 手"));
  clockBlock_ = spin("clockBlock", 1, kMaxBlockMinutes,
                     canadian ? static_cast<int>(initial.period / 60'000) : 5, tr(" 分钟"));
  form->addRow(tr("计时："), clockKind_);
  form->addRow(tr("基本用时："), clockMain_);
  form->addRow(tr("读秒次数："), clockPeriods_);
  form->addRow(tr("每次读秒："), clockPeriod_);
  form->addRow(tr("每段手数："), clockStones_);
  form->addRow(tr("每段用时："), clockBlock_);
  connect(clockKind_, &QComboBox::currentIndexChanged, this, &NewGameDialog::ClockChanged);
  ClockChanged();
  AddGroup(group);
}

void NewGameDialog::ClockChanged() {
  const int kind = clockKind_->currentIndex();
  clockMain_->setEnabled(kind != kNoClockItem);
  clockPeriods_->setEnabled(kind == kByoYomiItem);
  clockPeriod_->setEnabled(kind == kByoYomiItem);
  clockStones_->setEnabled(kind == kCanadianItem);
  clockBlock_->setEnabled(kind == kCanadianItem);
}

TimeControl NewGameDialog::ClockOf() const {
  TimeControl tc;
  tc.main = clockMain_->value() * Millis{60'000};
  switch (clockKind_->currentIndex()) {
    case kByoYomiItem:
      tc.kind = TimeControl::Kind::ByoYomi;
      tc.periods = clockPeriods_->value();
      tc.period = clockPeriod_->value() * Millis{1000};
      break;
    case kCanadianItem:
      tc.kind = TimeControl::Kind::Canadian;
      tc.stones = clockStones_->value();
      tc.period = clockBlock_->value() * Millis{60'000};
      break;
    default:
      return {};
  }
  return tc;
}

void NewGameDialog::PlayerChanged(PlayerFields& fields) {
  const bool computer = fields.kind->currentIndex() == kComputerItem;
  const QString engine = fields.engine->currentData().toString();
  if (computer && levelAsker_ && !askedLevel_.contains(engine)) {
    askedLevel_.insert(engine);
    // The answer may come after the dialog has gone.
    levelAsker_(engine, [dialog = QPointer<NewGameDialog>(this), engine](bool lists) {
      if (!dialog) return;
      dialog->listsLevel_.insert(engine, lists);
      for (PlayerFields* f : {&dialog->black_, &dialog->white_}) dialog->PlayerChanged(*f);
    });
  }
  const bool noLevel = listsLevel_.contains(engine) && !listsLevel_.value(engine);
  fields.level->setEnabled(computer && !noLevel);
  fields.level->setToolTip(noLevel ? tr("这个引擎没有列出 level 命令：不能设定它的级别")
                                   : QString());
  fields.engine->setEnabled(computer);
  // An empty name is the default one, shown as the field's hint: without a level for an
  // engine of the list that takes none, as the record will name it.
  const PlayerSetup player = PlayerOf(fields);
  fields.name->setPlaceholderText(computer && noLevel && !player.engine.isEmpty()
                                      ? EnginePlayerName(player.engine, {}, player.level, false)
                                      : DefaultPlayerName(player));
}

void NewGameDialog::HandicapChanged() {
  const int handicap = handicap_->currentData().toInt();
  const bool japanese = rules_->currentIndex() == kJapaneseItem;
  freePlacement_->setEnabled(handicap > 0);
  // The usual komi follows the handicap and the rules; one the user chose stays.
  if (komi_->value() == UsualKomi(lastJapanese_, lastHandicap_ > 0 ? 1 : 0))
    komi_->setValue(UsualKomi(japanese, handicap));
  lastHandicap_ = handicap;
  lastJapanese_ = japanese;
}

PlayerSetup NewGameDialog::PlayerOf(const PlayerFields& fields) {
  PlayerSetup player;
  player.computer = fields.kind->currentIndex() == kComputerItem;
  player.level = fields.level->value();
  player.name = fields.name->text().trimmed();
  player.engine = fields.engine->currentData().toString();
  return player;
}

NewGameSetup NewGameDialog::setup() const {
  NewGameSetup out;
  out.black = PlayerOf(black_);
  out.white = PlayerOf(white_);
  out.size = SizeOf();
  out.handicap = handicap_->currentData().toInt();
  out.freePlacement = out.handicap > 0 && freePlacement_->isChecked();
  out.komiHalves = static_cast<int>(std::lround(komi_->value() * 2));
  out.rules = rules_->currentIndex() == kJapaneseItem ? GameRules::Japanese : GameRules::Chinese;
  out.clock = ClockOf();
  return out;
}

}  // namespace weiqi
