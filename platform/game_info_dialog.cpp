#include "platform/game_info_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string_view>

#include "record/game_info.h"

namespace weiqi {
namespace {

struct Caption {
  std::string_view name;
  const char* text;
};

const Caption kCaptions[] = {
    {"PB", QT_TRANSLATE_NOOP("GameInfoDialog", "黑方：")},
    {"BR", QT_TRANSLATE_NOOP("GameInfoDialog", "黑方段位：")},
    {"PW", QT_TRANSLATE_NOOP("GameInfoDialog", "白方：")},
    {"WR", QT_TRANSLATE_NOOP("GameInfoDialog", "白方段位：")},
    {"KM", QT_TRANSLATE_NOOP("GameInfoDialog", "贴目：")},
    {"RE", QT_TRANSLATE_NOOP("GameInfoDialog", "结果：")},
    {"DT", QT_TRANSLATE_NOOP("GameInfoDialog", "日期：")},
    {"EV", QT_TRANSLATE_NOOP("GameInfoDialog", "赛事：")},
    {"RO", QT_TRANSLATE_NOOP("GameInfoDialog", "轮次：")},
    {"PC", QT_TRANSLATE_NOOP("GameInfoDialog", "地点：")},
    {"GN", QT_TRANSLATE_NOOP("GameInfoDialog", "棋局：")},
    {"RU", QT_TRANSLATE_NOOP("GameInfoDialog", "规则：")},
    {"SO", QT_TRANSLATE_NOOP("GameInfoDialog", "来源：")},
};

QString CaptionOf(std::string_view name) {
  for (const Caption& c : kCaptions)
    if (c.name == name) return QCoreApplication::translate("GameInfoDialog", c.text);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + QLatin1Char(':');
}

}  // namespace

GameInfoDialog::GameInfoDialog(const GameInfoTexts& initial, QWidget* parent)
    : QDialog(parent), names_(initial) {
  setWindowTitle(tr("棋局信息"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (const auto& [name, text] : initial) {
    auto* edit = new QLineEdit(text, this);
    edit->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    if (name == "KM") {
      edit->setPlaceholderText(tr("例如 7.5"));
      connect(edit, &QLineEdit::textChanged, this, &GameInfoDialog::CheckKomi);
    }
    form->addRow(CaptionOf(name), edit);
    fields_.push_back(edit);
  }
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setText(tr("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  CheckKomi();
}

void GameInfoDialog::CheckKomi() {
  const QLineEdit* km = field("KM");
  const QByteArray text = km ? km->text().trimmed().toUtf8() : QByteArray();
  ok_->setEnabled(text.isEmpty() || KomiValue(std::string_view(
                                        text.constData(), static_cast<std::size_t>(text.size()))));
}

QLineEdit* GameInfoDialog::field(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i].first == name) return fields_[i];
  return nullptr;
}

GameInfoTexts GameInfoDialog::texts() const {
  GameInfoTexts out;
  for (std::size_t i = 0; i < names_.size(); ++i)
    out.emplace_back(names_[i].first, fields_[i]->text().trimmed());
  return out;
}

}  // namespace weiqi
