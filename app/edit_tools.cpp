#include "app/edit_tools.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app/controller/game_controller.h"

namespace weiqi {
namespace {

// An action's name in full (menus, tooltips) and its short caption on the tool row.
struct Caption {
  const char* text;
  const char* shortText;
};

const Caption kTools[] = {
    {QT_TRANSLATE_NOOP("EditTools", "摆黑子"), QT_TRANSLATE_NOOP("EditTools", "黑")},
    {QT_TRANSLATE_NOOP("EditTools", "摆白子"), QT_TRANSLATE_NOOP("EditTools", "白")},
    {QT_TRANSLATE_NOOP("EditTools", "拿掉棋子"), QT_TRANSLATE_NOOP("EditTools", "删")},
    {QT_TRANSLATE_NOOP("EditTools", "三角"), "△"},
    {QT_TRANSLATE_NOOP("EditTools", "方块"), "□"},
    {QT_TRANSLATE_NOOP("EditTools", "圆圈"), "○"},
    {QT_TRANSLATE_NOOP("EditTools", "叉"), "×"},
    {QT_TRANSLATE_NOOP("EditTools", "字母"), "A"},
    {QT_TRANSLATE_NOOP("EditTools", "数字"), "1"},
};

const Caption kMoveNotes[] = {
    {QT_TRANSLATE_NOOP("EditTools", "好棋"), QT_TRANSLATE_NOOP("EditTools", "好")},
    {QT_TRANSLATE_NOOP("EditTools", "恶手"), QT_TRANSLATE_NOOP("EditTools", "恶")},
    {QT_TRANSLATE_NOOP("EditTools", "有趣的一手"), QT_TRANSLATE_NOOP("EditTools", "趣")},
    {QT_TRANSLATE_NOOP("EditTools", "疑问手"), QT_TRANSLATE_NOOP("EditTools", "疑")},
};

const Caption kPositionNotes[] = {
    {QT_TRANSLATE_NOOP("EditTools", "黑棋好"), QT_TRANSLATE_NOOP("EditTools", "黑好")},
    {QT_TRANSLATE_NOOP("EditTools", "白棋好"), QT_TRANSLATE_NOOP("EditTools", "白好")},
    {QT_TRANSLATE_NOOP("EditTools", "均势"), QT_TRANSLATE_NOOP("EditTools", "均势")},
    {QT_TRANSLATE_NOOP("EditTools", "形势不明"), QT_TRANSLATE_NOOP("EditTools", "不明")},
};

QString Translated(const char* text) { return QCoreApplication::translate("EditTools", text); }

QAction* NewAction(const Caption& c, QObject* parent, bool checkable) {
  auto* a = new QAction(Translated(c.text), parent);
  a->setIconText(Translated(c.shortText));
  a->setToolTip(Translated(c.text));
  a->setCheckable(checkable);
  return a;
}

}  // namespace

EditTools::EditTools(GameController& controller, QWidget* window)
    : QObject(window), controller_(controller) {
  editMode_ = NewAction(
      {QT_TRANSLATE_NOOP("EditTools", "编辑"), QT_TRANSLATE_NOOP("EditTools", "编辑")}, this, true);
  editMode_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  editMode_->setToolTip(
      QCoreApplication::translate("EditTools", "编辑棋谱：摆子、标记和注解（Ctrl+E）"));
  connect(editMode_, &QAction::triggered, this, [this](bool on) {
    controller_.SetEditMode(on);
    Follow();
  });
  toolGroup_ = new QActionGroup(this);
  for (std::size_t i = 0; i < tools_.size(); ++i) {
    tools_[i] = NewAction(kTools[i], this, true);
    toolGroup_->addAction(tools_[i]);
    connect(tools_[i], &QAction::triggered, this,
            [this, i] { controller_.SetEditTool(static_cast<EditTool>(i)); });
  }
  undo_ =
      NewAction({QT_TRANSLATE_NOOP("EditTools", "撤销"), QT_TRANSLATE_NOOP("EditTools", "撤销")},
                this, false);
  undo_->setToolTip(QCoreApplication::translate("EditTools", "撤销上一个编辑（Ctrl+Z）"));
  connect(undo_, &QAction::triggered, this, [this] { controller_.UndoEdit(); });
  redo_ =
      NewAction({QT_TRANSLATE_NOOP("EditTools", "重做"), QT_TRANSLATE_NOOP("EditTools", "重做")},
                this, false);
  redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  redo_->setToolTip(QCoreApplication::translate("EditTools", "重做撤销的编辑（Ctrl+Shift+Z）"));
  connect(redo_, &QAction::triggered, this, [this] { controller_.RedoEdit(); });
  copy_ = NewAction(
      {QT_TRANSLATE_NOOP("EditTools", "复制变化"), QT_TRANSLATE_NOOP("EditTools", "复制")}, this,
      false);
  copy_->setToolTip(QCoreApplication::translate("EditTools", "复制这一手和它后面的全部变化"));
  connect(copy_, &QAction::triggered, this, [this] {
    controller_.CopyVariation();
    Follow();
  });
  paste_ = NewAction(
      {QT_TRANSLATE_NOOP("EditTools", "粘贴变化"), QT_TRANSLATE_NOOP("EditTools", "粘贴")}, this,
      false);
  paste_->setToolTip(QCoreApplication::translate("EditTools", "把复制的变化接在这里"));
  connect(paste_, &QAction::triggered, this, [this] { controller_.PasteVariation(); });
  for (std::size_t i = 0; i < moveNotes_.size(); ++i) {
    moveNotes_[i] = NewAction(kMoveNotes[i], this, true);
    connect(moveNotes_[i], &QAction::triggered, this, [this, i] {
      controller_.SetMoveAnnotation(static_cast<MoveAnnotation>(i + 1));
      Follow();
    });
  }
  for (std::size_t i = 0; i < positionNotes_.size(); ++i) {
    positionNotes_[i] = NewAction(kPositionNotes[i], this, true);
    connect(positionNotes_[i], &QAction::triggered, this, [this, i] {
      controller_.SetPositionAnnotation(static_cast<PositionAnnotation>(i + 1));
      Follow();
    });
  }
  for (QAction* a : actions()) {
    a->setShortcutContext(Qt::WindowShortcut);
    window->addAction(a);
  }
  connect(&controller_, &GameController::editModeChanged, this, &EditTools::Follow);
  Follow();
}

std::vector<QAction*> EditTools::actions() const {
  std::vector<QAction*> out{editMode_};
  out.insert(out.end(), tools_.begin(), tools_.end());
  out.insert(out.end(), moveNotes_.begin(), moveNotes_.end());
  out.insert(out.end(), positionNotes_.begin(), positionNotes_.end());
  out.insert(out.end(), {undo_, redo_, copy_, paste_});
  return out;
}

QWidget* EditTools::MakeToolRow(QWidget* parent) const {
  auto* row = new QWidget(parent);
  auto* rows = new QVBoxLayout(row);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  const auto line = [&](std::initializer_list<QAction*> group) {
    auto* l = new QHBoxLayout;
    l->setSpacing(2);
    for (QAction* a : group) {
      auto* b = new QToolButton(row);
      b->setDefaultAction(a);
      b->setToolButtonStyle(Qt::ToolButtonTextOnly);
      b->setFocusPolicy(Qt::NoFocus);
      l->addWidget(b);
    }
    l->addStretch(1);
    rows->addLayout(l);
  };
  line({tools_[0], tools_[1], tools_[2], tools_[3], tools_[4], tools_[5], tools_[6], tools_[7],
        tools_[8]});
  line({moveNotes_[0], moveNotes_[1], moveNotes_[2], moveNotes_[3], positionNotes_[0],
        positionNotes_[1], positionNotes_[2], positionNotes_[3]});
  line({undo_, redo_, copy_, paste_});
  return row;
}

void EditTools::Follow() {
  const bool on = controller_.EditMode();
  editMode_->setChecked(on);
  editMode_->setIconText(on ? QCoreApplication::translate("EditTools", "完成")
                            : QCoreApplication::translate("EditTools", "编辑"));
  tool(controller_.editTool())->setChecked(true);
  for (QAction* a : tools_) a->setEnabled(on);
  undo_->setEnabled(on && controller_.CanUndoEdit());
  redo_->setEnabled(on && controller_.CanRedoEdit());
  copy_->setEnabled(on);
  paste_->setEnabled(on && controller_.CanPasteVariation());
  const MoveAnnotation move = controller_.MoveAnnotationHere();
  for (std::size_t i = 0; i < moveNotes_.size(); ++i) {
    moveNotes_[i]->setEnabled(on);
    moveNotes_[i]->setChecked(static_cast<std::size_t>(move) == i + 1);
  }
  const PositionAnnotation position = controller_.PositionAnnotationHere();
  for (std::size_t i = 0; i < positionNotes_.size(); ++i) {
    positionNotes_[i]->setEnabled(on);
    positionNotes_[i]->setChecked(static_cast<std::size_t>(position) == i + 1);
  }
}

}  // namespace weiqi
