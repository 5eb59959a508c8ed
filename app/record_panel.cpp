#include "app/record_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "app/score_graph.h"
#include "app/tree_view.h"
#include "game/point_names.h"
#include "print/book.h"

namespace weiqi {
namespace {

QString FromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// One line of the panel: its caption and the properties it joins with a space.
struct InfoLine {
  // Kept untranslated: the table is built before a translation can be installed, so InfoText
  // translates the caption each time it is used.
  const char* caption;
  std::string_view first, second;
};

// The order here is the order of the lines in the panel. An empty second name means the line has
// one property only.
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
  // Lines with a single property come here with an empty second name and get an empty value.
  if (name.empty()) return {};
  return FromUtf8(PropertyText(props, name)).simplified();
}

// A variation's row as the style draws it, its one line of text laid out once rather than the
// four times the style's item drawing does (its size, its elision, its layout and its drawing).
class VariationRow final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled)  ? QPalette::Disabled
                                       : !(opt.state & QStyle::State_Active) ? QPalette::Inactive
                                                                             : QPalette::Normal;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(
        group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    painter->drawText(opt.rect.adjusted(margin, 0, -margin, 0),
                      static_cast<int>(opt.displayAlignment) | Qt::TextSingleLine, text);
    painter->restore();
  }
};

// The variations, one line each and all of one height: a renamed row is that row repainted.
// QListView lays every row out again after any change of data, which a step of a branching
// record would pay each time.
class VariationList final : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) override {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
  }
};

}  // namespace

// Starts 22.5 cells from the board's origin, 3.5 beyond its last column, and stops half a cell
// short of the labels. With an origin of 100, cells of 510 and X0 at 16000, left is 11575, right
// 15745 and the width 4170. A gap under two cells gives width 0, meaning no room for the panel.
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
  comment_->installEventFilter(this);
  connect(comment_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (commentCut_ && value > 0 && value == comment_->verticalScrollBar()->maximum())
      ShowMoreComment(2 * shownBytes_);
  });
  // A box grown to hold all that is shown of a cut comment cannot be scrolled to its end: it
  // is given more, once the layout that found it so is done.
  connect(comment_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    if (commentCut_ && max == 0)
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (commentCut_ && comment_->verticalScrollBar()->maximum() == 0)
              ShowMoreComment(std::max(2 * shownBytes_, FirstScreensBytes()));
          },
          Qt::QueuedConnection);
  });
  connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
    if (settingComment_ || commentNode_ == kNoNode || comment_->isReadOnly()) return;
    commentShown_ = comment_->toPlainText();
    emit CommentEdited(commentNode_, commentShown_);
  });
  analysis_ = new QLabel(this);
  analysis_->setWordWrap(true);
  analysis_->setTextFormat(Qt::PlainText);
  analysis_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  analysis_->hide();
  progressRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(progressRow_);
  row->setContentsMargins(0, 0, 0, 0);
  progress_ = new QProgressBar(progressRow_);
  progress_->setFormat(tr("复盘 %v/%m"));
  cancel_ = new QPushButton(tr("取消"), progressRow_);
  cancel_->setFocusPolicy(Qt::NoFocus);
  row->addWidget(progress_, 1);
  row->addWidget(cancel_);
  progressRow_->hide();
  connect(cancel_, &QPushButton::clicked, this, &RecordPanel::cancelPressed);
  mistakesCaption_ = new QLabel(tr("失着："), this);
  mistakesCaption_->hide();
  mistakes_ = new QListWidget(this);
  mistakes_->setFocusPolicy(Qt::NoFocus);
  mistakes_->hide();
  booklet_ = new QPushButton(tr("复盘小册子…"), this);
  booklet_->setFocusPolicy(Qt::NoFocus);
  booklet_->hide();
  connect(booklet_, &QPushButton::clicked, this, &RecordPanel::bookletPressed);
  connect(mistakes_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit mistakeChosen(item->data(Qt::UserRole).toInt()); });
  variations_ = new VariationList(this);
  variations_->setItemDelegate(new VariationRow(variations_));
  variations_->setFocusPolicy(Qt::NoFocus);  // ↓ and ↑ choose through the window's keys
  variations_->setSelectionMode(QAbstractItemView::SingleSelection);
  variations_->setUniformItemSizes(true);  // one line each: no row is measured but the first
  variations_->hide();
  connect(variations_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int at = variations_->row(item);
    if (at >= 0 && static_cast<std::size_t>(at) < shown_.size())
      emit VariationChosen(shown_[static_cast<std::size_t>(at)].node);
  });
  games_ = new QComboBox(this);
  games_->setToolTip(tr("这个文件里的对局"));
  games_->hide();
  connect(games_, &QComboBox::activated, this, [this](int index) { emit GameChosen(index); });
  tree_ = new TreeView(this);
  tree_->setMinimumHeight(4 * tree_->CellSize());
  tree_->hide();
  graph_ = new ScoreGraph(this);
  graph_->setMinimumHeight(3 * tree_->CellSize());
  graph_->hide();
  // The edits of the record: its game information, and the variation the line follows.
  gameInfoRow_ = new QWidget(this);
  auto* infoRow = new QHBoxLayout(gameInfoRow_);
  infoRow->setContentsMargins(0, 0, 0, 0);
  gameInfo_ = new QPushButton(tr("棋局信息…"), gameInfoRow_);
  gameInfo_->setFocusPolicy(Qt::NoFocus);
  infoRow->addStretch(1);
  infoRow->addWidget(gameInfo_);
  gameInfoRow_->hide();
  connect(gameInfo_, &QPushButton::clicked, this, &RecordPanel::GameInfoPressed);
  variationButtons_ = new QWidget(this);
  auto* buttons = new QHBoxLayout(variationButtons_);
  buttons->setContentsMargins(0, 0, 0, 0);
  mainLine_ = new QPushButton(tr("设为主线"), variationButtons_);
  deleteVariation_ = new QPushButton(tr("删除变化"), variationButtons_);
  for (QPushButton* b : {mainLine_, deleteVariation_}) {
    b->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  variationButtons_->hide();
  const auto current = [this]() -> std::optional<NodeId> {
    if (currentVariation_ < 0 || static_cast<std::size_t>(currentVariation_) >= shown_.size())
      return std::nullopt;
    return shown_[static_cast<std::size_t>(currentVariation_)].node;
  };
  connect(mainLine_, &QPushButton::clicked, this, [this, current] {
    if (const auto node = current()) emit MakeMainLinePressed(*node);
  });
  connect(deleteVariation_, &QPushButton::clicked, this, [this, current] {
    if (const auto node = current()) emit DeleteVariationPressed(*node);
  });
  annotation_ = new QLabel(this);
  annotation_->setTextFormat(Qt::PlainText);
  annotation_->hide();
  layout->addWidget(info_);
  layout->addWidget(gameInfoRow_);
  layout->addWidget(annotation_);
  layout->addWidget(variations_);
  layout->addWidget(variationButtons_);
  layout->addWidget(comment_, 1);
  layout->addWidget(games_);
  layout->addWidget(tree_, 1);
  layout->addWidget(graph_, 1);
  layout->addWidget(analysis_);
  layout->addWidget(progressRow_);
  layout->addWidget(mistakesCaption_);
  layout->addWidget(mistakes_, 1);
  layout->addWidget(booklet_, 0, Qt::AlignLeft);
  hide();
}

bool RecordPanel::HasContent() const {
  return editing_ || !info_->text().isEmpty() || !comment_->toPlainText().isEmpty() ||
         !analysis_->text().isEmpty() || !progressRow_->isHidden() || mistakes_->count() > 0 ||
         variations_->count() > 0 || tree_->HasTree() || graph_->HasValues() || !games_->isHidden();
}

void RecordPanel::ShowAnalysis(const QString& text) {
  if (analysis_->text() != text) analysis_->setText(text);
  analysis_->setVisible(!text.isEmpty());
  setVisible(HasContent());
}

void RecordPanel::ShowProgress(int done, int total) {
  // A total of 0 ends the progress and hides the row. The range is left alone then, as 0 to 0
  // would turn the bar into a busy indicator.
  if (total > 0) {
    progress_->setRange(0, total);
    progress_->setValue(done);
  }
  progressRow_->setVisible(total > 0);
  setVisible(HasContent());
}

void RecordPanel::ShowMistakes(const std::vector<std::pair<int, QString>>& mistakes,
                               int noResults) {
  mistakes_->clear();
  for (const auto& [move, text] : mistakes) {
    auto* item = new QListWidgetItem(text, mistakes_);
    item->setData(Qt::UserRole, move);
  }
  // Positions without a result are no evidence of good moves: said first, never hidden.
  const bool anyMistake = static_cast<int>(mistakes.size()) > noResults;
  if (noResults > 0)
    mistakesCaption_->setText(anyMistake ? tr("%n 个局面没有结果；失着：", nullptr, noResults)
                                         : tr("%n 个局面没有结果", nullptr, noResults));
  else
    mistakesCaption_->setText(mistakes.empty() ? tr("GNU Go 没有找到失着") : tr("失着："));
  mistakesCaption_->show();
  mistakes_->setVisible(!mistakes.empty());
  booklet_->show();
  setVisible(HasContent());
}

QString RecordPanel::analysis() const { return analysis_->text(); }

QString RecordPanel::mistakesCaption() const { return mistakesCaption_->text(); }

QString RecordPanel::InfoText(const SgfTexts& texts) {
  QStringList lines;
  for (const InfoLine& line : kInfoLines) {
    QString value = Simple(texts.root, line.first);
    const QString more = Simple(texts.root, line.second);
    if (!more.isEmpty()) value = value.isEmpty() ? more : value + QLatin1Char(' ') + more;
    // The result in words, as the printed record says it: "W+R" is "白中盘胜".
    if (line.first == "RE" && !value.isEmpty())
      value = QString::fromStdString(ResultText(value.toStdString()));
    if (!value.isEmpty()) lines << QCoreApplication::translate("RecordPanel", line.caption) + value;
  }
  return lines.join(QLatin1Char('\n'));
}

QString RecordPanel::VariationName(const GameTree& tree, NodeId child, std::size_t index) {
  const TreeMove& m = tree.Move(child);
  const QString letter =
      index < 26 ? QString(QChar(static_cast<char16_t>(u'A' + index))) : QString::number(index + 1);
  const QString move = !m.IsMove() ? QStringLiteral("—")
                       : IsPass(m.col, m.row)
                           ? QCoreApplication::translate("RecordPanel", "停一手")
                           : QString::fromStdString(PointName(tree.Size(), m.col, m.row));
  return letter + QStringLiteral(": ") + move;
}

QString RecordPanel::ShownComment(const QString& comment, qsizetype limit) {
  // At most three bytes of UTF-8 a UTF-16 unit: short comments need no counting.
  if (comment.size() * 3 <= limit) return comment;
  qsizetype bytes = 0, end = 0;
  while (end < comment.size()) {
    const char16_t c = comment[end].unicode();
    const bool pair =
        QChar::isHighSurrogate(c) && end + 1 < comment.size() && comment[end + 1].isLowSurrogate();
    const qsizetype size = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    if (bytes + size > limit) break;
    bytes += size;
    end += pair ? 2 : 1;
  }
  if (end == comment.size()) return comment;
  return comment.left(end) + QLatin1Char('\n') +
         QCoreApplication::translate("RecordPanel", "…（注释太长，只显示开头）");
}

void RecordPanel::Show(const QString& info, const QString& comment,
                       const std::vector<Variation>& variations, int current) {
  if (info_->text() != info) info_->setText(info);
  info_->setVisible(!info.isEmpty());
  // Another comment starts from its first screen again.
  if (!comment.startsWith(QStringView(commentGiven_).left(256)) || commentGiven_.isEmpty())
    shownBytes_ = 0;
  // Up to kShownCommentBytes a comment shows whole; a longer one its first screens, laid out
  // at once, then more as it is scrolled.
  if (shownBytes_ == 0 && ShownComment(comment).size() != comment.size())
    shownBytes_ = FirstScreensBytes();
  if (const QString shown =
          ShownComment(comment, shownBytes_ > 0 ? shownBytes_ : kShownCommentBytes);
      shown != commentShown_) {
    const bool grown =
        commentCut_ &&
        shown.startsWith(commentShown_.left(commentShown_.lastIndexOf(QLatin1Char('\n'))));
    const qsizetype kept = grown ? commentShown_.lastIndexOf(QLatin1Char('\n')) : 0;
    commentShown_ = shown;
    commentCut_ = shown.size() != comment.size();
    commentGiven_ = comment;
    const bool setting = std::exchange(settingComment_, true);
    if (grown && kept > 0) {
      // The part shown stays laid out where it is: only what follows is added.
      const int scrolled = comment_->verticalScrollBar()->value();
      QTextCursor tail(comment_->document());
      tail.setPosition(static_cast<int>(kept));
      tail.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      tail.insertText(shown.mid(kept));
      comment_->verticalScrollBar()->setValue(scrolled);
    } else {
      comment_->setPlainText(shown);
    }
    settingComment_ = setting;
    UpdateCommentEditing();
  }
  if (variations != shown_) {
    // Rows kept and renamed in place: each step of a branching record changes only their
    // texts, and a list cleared and filled again would lay out and repaint every row.
    const int rows = static_cast<int>(variations.size());
    const bool sameRows = rows == variations_->count();
    for (int k = 0; k < rows; ++k) {
      const QString& name = variations[static_cast<std::size_t>(k)].name;
      if (k >= variations_->count())
        variations_->addItem(name);
      else if (variations_->item(k)->text() != name)
        variations_->item(k)->setText(name);
    }
    while (variations_->count() > rows) delete variations_->takeItem(rows);
    shown_ = variations;
    // Room for every row, up to a third of the panel.
    const std::pair<int, int> sizes(height(), variations_->fontMetrics().height());
    if (!sameRows || variationsSizes_ != sizes) {
      variationsSizes_ = sizes;
      const int hint = rows > 0 ? variations_->sizeHintForRow(0) : 0;
      const int row = hint > 0 ? hint : 16;
      variations_->setFixedHeight(
          std::min(rows * row + 2 * variations_->frameWidth(), std::max(height() / 3, 3 * row)));
    }
  }
  variations_->setVisible(!variations.empty());
  if (current >= 0 && current < variations_->count()) {
    if (variations_->currentRow() != current || !variations_->item(current)->isSelected())
      variations_->setCurrentRow(current);
  } else {
    variations_->clearSelection();
  }
  currentVariation_ = current < variations_->count() ? current : -1;
  variationButtons_->setVisible(!variations.empty());
  mainLine_->setEnabled(currentVariation_ >= 0);
  deleteVariation_->setEnabled(currentVariation_ >= 0);
  comment_->setVisible(!comment.isEmpty() || analysis_->text().isEmpty() ||
                       !comment_->isReadOnly());
  tree_->setVisible(tree_->HasTree());
  graph_->setVisible(graph_->HasValues());
  setVisible(HasContent());
}

// The row does not count in HasContent, so allowing the edit does not bring up an otherwise empty
// panel.
void RecordPanel::AllowGameInfoEdit(bool allowed) { gameInfoRow_->setVisible(allowed); }

void RecordPanel::ShowGames(const QStringList& games, int current) {
  QStringList shown;
  for (int k = 0; k < games.size(); ++k) shown << tr("第 %1 局：%2").arg(k + 1).arg(games[k]);
  QStringList before;
  for (int k = 0; k < games_->count(); ++k) before << games_->itemText(k);
  if (before != shown) {
    games_->clear();
    games_->addItems(shown);
  }
  if (games_->currentIndex() != current) games_->setCurrentIndex(current);
  games_->setVisible(games.size() > 1);
}

void RecordPanel::SetEditTools(QWidget* row, QAction* editMode) {
  editRow_ = row;
  editRow_->setParent(this);
  editRow_->setVisible(editing_);
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, editRow_);
  auto* button = new QToolButton(gameInfoRow_);
  button->setDefaultAction(editMode);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setFocusPolicy(Qt::NoFocus);
  static_cast<QHBoxLayout*>(gameInfoRow_->layout())->insertWidget(1, button);
}

void RecordPanel::ShowEditing(bool editing) {
  editing_ = editing;
  if (editRow_) editRow_->setVisible(editing);
  setVisible(HasContent());
}

QString RecordPanel::AnnotationText(MoveAnnotation move, PositionAnnotation position) {
  static const char* const kMove[] = {
      nullptr,
      QT_TR_NOOP("好棋"),
      QT_TR_NOOP("恶手"),
      QT_TR_NOOP("有趣的一手"),
      QT_TR_NOOP("疑问手"),
  };
  static const char* const kPosition[] = {
      nullptr,
      QT_TR_NOOP("黑棋好"),
      QT_TR_NOOP("白棋好"),
      QT_TR_NOOP("均势"),
      QT_TR_NOOP("形势不明"),
  };
  QStringList parts;
  if (const char* m = kMove[static_cast<std::size_t>(move)]) parts << tr(m);
  if (const char* p = kPosition[static_cast<std::size_t>(position)]) parts << tr(p);
  return parts.join(QStringLiteral(" · "));
}

void RecordPanel::ShowAnnotation(const QString& text) {
  if (annotation_->text() != text) annotation_->setText(text);
  annotation_->setVisible(!text.isEmpty());
}

QString RecordPanel::annotation() const { return annotation_->text(); }

// Names the node that later edits are reported for; kNoNode makes the box read-only.
void RecordPanel::EditCommentOf(NodeId node) {
  if (node == commentNode_) return;
  commentNode_ = node;
  UpdateCommentEditing();
}

void RecordPanel::UpdateCommentEditing() {
  // While commentCut_ is set the box stays read-only, as typing would send out the shortened text
  // with its notice as the node's comment.
  const bool editable = commentNode_ != kNoNode && !commentCut_;
  if (editable == !comment_->isReadOnly()) return;
  comment_->setReadOnly(!editable);
  // A click puts the caret in; the arrow keys then move it, as in any text box, until Esc.
  comment_->setFocusPolicy(editable ? Qt::ClickFocus : Qt::NoFocus);
  comment_->setPlaceholderText(editable ? tr("在这里写注释") : QString());
  // A read-only box left with the focus would go on taking the keys that step through the record.
  if (!editable && comment_->hasFocus()) comment_->clearFocus();
}

// Esc is consumed here, so it only leaves the comment box and does nothing further.
bool RecordPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comment_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && comment_->hasFocus()) {
    comment_->clearFocus();  // the keys step through the record again
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

QString RecordPanel::info() const { return info_->text(); }

QString RecordPanel::comment() const { return comment_->toPlainText(); }

qsizetype RecordPanel::FirstScreensBytes() const {
  // Two bytes of UTF-8 for each average character's width: a third more than a screen of
  // Chinese (three bytes for twice that width), two of Latin; enough to scroll to its end.
  const QFontMetrics metrics(comment_->font());
  const QSize box = comment_->viewport()->size();
  const qsizetype columns = box.width() / std::max(1, metrics.averageCharWidth()) + 1;
  const qsizetype lines = box.height() / std::max(1, metrics.lineSpacing()) + 1;
  return std::clamp<qsizetype>(2 * columns * lines, 2048, kShownCommentBytes);
}

void RecordPanel::ShowMoreComment(qsizetype bytes) {
  shownBytes_ = bytes;
  // What it was given may hold more already; the window gives more of it when it has it.
  const QString given = commentGiven_;
  if (ShownComment(given, shownBytes_) != commentShown_)
    Show(info_->text(), given, shown_, currentVariation_);
  emit moreCommentWanted();
}

}  // namespace weiqi
