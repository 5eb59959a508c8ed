// The edit mode's actions in one place, for the record panel's tool row, the keys and any
// menu: the mode itself, the tools a press on the board uses, undo and redo, a variation
// copied and pasted, and the annotations of the move and the position reached. Each action
// only calls the controller; Follow() gives them the controller's state back.
#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "record/position_edit.h"

class QAction;
class QActionGroup;
class QWidget;

namespace weiqi {

class GameController;

class EditTools final : public QObject {
  Q_OBJECT

 public:
  // The actions' shortcuts work anywhere in `window`; `controller` must outlive this.
  EditTools(GameController& controller, QWidget* window);

  // "编辑" (Ctrl+E), checked while the edit mode lasts.
  QAction* editMode() const { return editMode_; }
  QAction* tool(EditTool t) const { return tools_[static_cast<std::size_t>(t)]; }
  // "撤销" shows Ctrl+Z, which the window's own key gives it in the edit mode (outside it,
  // Ctrl+Z stays "悔棋"); "重做" has Ctrl+Shift+Z.
  QAction* undo() const { return undo_; }
  QAction* redo() const { return redo_; }
  QAction* copyVariation() const { return copy_; }
  QAction* pasteVariation() const { return paste_; }
  // Precondition: `a` is not None.
  QAction* moveAnnotation(MoveAnnotation a) const {
    return moveNotes_[static_cast<std::size_t>(a) - 1];
  }
  QAction* positionAnnotation(PositionAnnotation a) const {
    return positionNotes_[static_cast<std::size_t>(a) - 1];
  }
  // Every action, in the order a menu lists them.
  std::vector<QAction*> actions() const;

  // The tool row the record panel shows in the edit mode: the tools, the annotations, then
  // undo, redo, copy and paste, as short buttons ("编辑" stands beside "棋局信息…").
  QWidget* MakeToolRow(QWidget* parent) const;

  // Checked and enabled as the controller now stands.
  void Follow();

 private:
  GameController& controller_;
  QAction* editMode_;
  std::array<QAction*, 9> tools_{};
  QActionGroup* toolGroup_;
  QAction *undo_, *redo_, *copy_, *paste_;
  std::array<QAction*, 4> moveNotes_{}, positionNotes_{};
};

}  // namespace weiqi
