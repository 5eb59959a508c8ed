#include "app/record_panel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace weiqi {
namespace {

QString FromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One line of the panel: its caption and the properties it joins with a space.
struct InfoLine {
  const char* caption;
  std::string_view first, second;
};

const InfoLine kInfoLines[] = {
    {QT_TRANSLATE_NOOP("RecordPanel", "黑方："), "PB", "BR"},
    {QT_TRANSLATE_NOOP("RecordPanel", "白方："), "PW", "WR"},
    {QT_TRANSLATE_NOOP("RecordPanel", "贴目："), "KM", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "让子："), "HA", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "结果："), "RE", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "日期："), "DT", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "赛事："), "EV", "RO"},
    {QT_TRANSLATE_NOOP("RecordPanel", "地点："), "PC", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "棋局："), "GN", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "规则："), "RU", {}},
    {QT_TRANSLATE_NOOP("RecordPanel", "来源："), "SO", {}},
};

// SimpleText: line breaks inside a value are shown as spaces.
QString Simple(const std::vector<SgfProperty>& props, std::string_view name) {
  if (name.empty()) return {};
  return FromUtf8(PropertyText(props, name)).simplified();
}

}  // namespace

Place RecordPanelPlace(const WindowLayout& layout, int cellSize) {
  const int left = layout.BoardOrigin + 22 * cellSize + cellSize / 2;
  const int right = layout.X0 - cellSize / 2;
  const int width = right - left < 2 * cellSize ? 0 : right - left;
  return {left, layout.BoardOrigin, width, 19 * cellSize};
}

RecordPanel::RecordPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setCursor(Qt::ArrowCursor);  // the stone pointer is for the board only
  auto* layout = new QVBoxLayout(this);
  info_ = new QLabel(this);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setWordWrap(true);
  info_->setTextFormat(Qt::PlainText);
  info_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  comment_ = new QPlainTextEdit(this);
  comment_->setReadOnly(true);
  comment_->setFocusPolicy(Qt::NoFocus);  // the keys keep stepping through the record
  comment_->setFrameShape(QFrame::NoFrame);
  layout->addWidget(info_);
  layout->addWidget(comment_, 1);
  hide();
}

QString RecordPanel::InfoText(const SgfTexts& texts) {
  QStringList lines;
  for (const InfoLine& line : kInfoLines) {
    QString value = Simple(texts.root, line.first);
    const QString more = Simple(texts.root, line.second);
    if (!more.isEmpty()) value = value.isEmpty() ? more : value + QLatin1Char(' ') + more;
    if (!value.isEmpty())
      lines << QCoreApplication::translate("RecordPanel", line.caption) + value;
  }
  return lines.join(QLatin1Char('\n'));
}

void RecordPanel::Show(const QString& info, const QString& comment) {
  if (info_->text() != info) info_->setText(info);
  info_->setVisible(!info.isEmpty());
  if (comment_->toPlainText() != comment) comment_->setPlainText(comment);
  setVisible(!info.isEmpty() || !comment.isEmpty());
}

QString RecordPanel::info() const { return info_->text(); }

QString RecordPanel::comment() const { return comment_->toPlainText(); }

}  // namespace weiqi
