// The window's controls and menus, made once, and what each menu command does.
#include <QCursor>
#include <QProcess>
#include <QStandardPaths>

#include "app/board_coordinates.h"
#include "app/control_names.h"
#include "app/edit_tools.h"
#include "app/folder_review_window.h"
#include "app/form1.h"
#include "view/canvas.h"

namespace weiqi {

void Form1::CreateControls() {
  surface_ = new Canvas(this);
  surface_->KeepShapes(true);  // printed again at the printer's resolution
  surface_->setMouseTracking(true);
  surface_->installEventFilter(this);
  setMouseTracking(true);
  coordinates_ = new BoardCoordinates(this);
  coordinates_->setEnabled(view_.coordinates);
  coordinates_->hide();

  // The labels in their order of creation (app/control_names.h).
  std::array<QLabel**, 11> labels{};
  labels[1] = &Label1, labels[2] = &Label2, labels[4] = &Label4, labels[5] = &Label5;
  labels[6] = &Label6, labels[7] = &Label7, labels[8] = &Label8, labels[9] = &Label9;
  labels[10] = &Label10;
  for (const LabelName& name : kLabelNames) {
    auto* l = new QLabel(*name.caption ? tr(name.caption) : QString(), this);
    l->setCursor(Qt::ArrowCursor);  // the stone pointer is for the board only
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    *labels[static_cast<std::size_t>(name.number)] = l;
  }
  // Results and notes run longer than the numbers beside them, English ones most.
  Label10->setWordWrap(true);
  Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label10->installEventFilter(this);  // a click shows a note cut short whole
  // What is said to a screen reader, also where a sighted player looks: under the state line.
  Announcer = new QLabel(this);
  Announcer->setObjectName(QStringLiteral("Announcer"));
  Announcer->setAccessibleDescription(tr("对局的消息"));
  Announcer->setGeometry(0, 0, 1, 1);
  RecordLabel = new QLabel(this);
  RecordLabel->setCursor(Qt::ArrowCursor);
  RecordLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (QLabel** clock : {&BlackClock, &WhiteClock}) {
    *clock = new QLabel(this);
    (*clock)->setCursor(Qt::ArrowCursor);
    (*clock)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    (*clock)->hide();  // until a game has a time control
  }
  for (QComboBox** combo : {&Combo1, &Combo2}) {
    *combo = new QComboBox(this);
    (*combo)->setAccessibleName(combo == &Combo1 ? tr("黑棋") : tr("白棋"));
    (*combo)->addItems({tr("人"), tr("计算机")});
    (*combo)->setCursor(Qt::ArrowCursor);
    (*combo)->setCurrentIndex(-1);
    // A player changes only by a choice in the list: the drop-downs take no keyboard focus
    // (arrow keys meant for the board would change them) and ignore keys and the wheel; the
    // open list still takes its keys.
    (*combo)->setFocusPolicy(Qt::NoFocus);
    (*combo)->installEventFilter(this);
    connect(*combo, &QComboBox::activated, *combo, [c = *combo] { c->clearFocus(); });
    // A choice changes who plays; the drop-down is then written from the game.
    connect(*combo, &QComboBox::currentIndexChanged, this,
            [this, black = combo == &Combo1](int item) {
              if (item == kPersonItem || item == kComputerItem)
                controller_->PlayerChosen(
                    black, item == kComputerItem ? Player::Computer : Player::Person);
            });
  }

  using Handler = void (Form1::*)();
  const Handler handlers[] = {
      nullptr,
      &Form1::Command1_Click,
      &Form1::Command2_Click,
      &Form1::Command3_Click,
      &Form1::Command4_Click,
      &Form1::Command5_Click,
      &Form1::Command6_Click,
      &Form1::Command7_Click,
      &Form1::Command8_Click,
      &Form1::Command9_Click,
      &Form1::Command10_Click,
      &Form1::Command11_Click,
      &Form1::Command12_Click,
      &Form1::Command13_Click,
      &Form1::Command14_Click,
      &Form1::Command15_Click,
      &Form1::Command16_Click,
      &Form1::Command17_Click,
      &Form1::Command18_Click,
      &Form1::Command19_Click,
  };
  for (const ButtonName& name : kButtonNames) {
    const auto n = static_cast<std::size_t>(name.button);
    auto* b = new QPushButton(tr(name.caption), this);
    b->setObjectName(QStringLiteral("Command%1").arg(n));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    commands_[n] = b;
    connect(b, &QPushButton::clicked, this, handlers[n]);
  }
  // Start-up places every control; until then each keeps the size it has, rather than being
  // fitted to its text when the window is shown, only to be placed a moment later.
  for (QObject* child : children())
    if (auto* w = qobject_cast<QWidget*>(child)) w->resize(w->size());
}

void Form1::CreateMenus() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setVisible(view_.menuBar);
  std::array<QMenu*, kMenuTitles.size()> menus{};
  for (std::size_t m = 0; m < menus.size(); ++m) {
    menus[m] = menuBar_->addMenu(tr(kMenuTitles[m]));
    // An open menu shows which of its buttons can be pressed; closed, every entry stays
    // enabled so that its keys reach it, and a key does nothing while its button is disabled.
    connect(menus[m], &QMenu::aboutToShow, this, [this, m] {
      for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
        const MenuEntry& e = kMenuEntries[i];
        if (static_cast<std::size_t>(e.menu) != m) continue;
        bool enabled = started_;
        if (e.button != kNoButton) enabled = enabled && command(e.button)->isEnabled();
        if (e.command == WindowCommand::GameInfo) enabled = enabled && state().RecordLoaded;
        actions_[i]->setEnabled(enabled);
      }
    });
    connect(menus[m], &QMenu::aboutToHide, this, [this, m] {
      for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
        if (static_cast<std::size_t>(kMenuEntries[i].menu) == m) actions_[i]->setEnabled(true);
    });
  }
  for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
    const MenuEntry& e = kMenuEntries[i];
    QMenu* menu = menus[static_cast<std::size_t>(e.menu)];
    if (e.separatorBefore) menu->addSeparator();
    const QString text = e.text ? tr(e.text) : command(e.button)->text();
    auto* a = menu->addAction(text);
    a->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(e.keys)));
    a->setStatusTip(tr(e.tip));
    // On the window as well: the keys work while the menu bar is hidden.
    addAction(a);
    actions_[i] = a;
    connect(a, &QAction::triggered, this, [this, i] {
      const MenuEntry& entry = kMenuEntries[i];
      if (!started_) return;
      if (entry.command != WindowCommand::None) return RunCommand(entry.command);
      // In the edit mode "悔棋"'s key and entry undo the last edit, not the last move.
      if (entry.button == Button::Command5 && controller_->EditMode())
        return controller_->UndoEdit();
      if (command(entry.button)->isEnabled()) command(entry.button)->click();
    });
    if (e.button == kNoButton) continue;
    // The button says what it does and its key, to the pointer and to a screen reader.
    QPushButton* b = command(e.button);
    const QString key = a->shortcut().toString(QKeySequence::NativeText);
    b->setToolTip(key.isEmpty() ? tr(e.tip) : tr("%1（%2）").arg(tr(e.tip), key));
    b->setAccessibleDescription(b->toolTip());
  }
}

// The edit mode's own commands, made with their keys by EditTools, under "悔棋" in 编辑.
void Form1::AddEditMenu() {
  for (QAction* m : menuBar_->actions())
    if (m->menu() && m->text() == tr(kMenuTitles[static_cast<std::size_t>(Menu::Edit)])) {
      m->menu()->addSeparator();
      for (QAction* a : editTools_->actions()) m->menu()->addAction(a);
    }
}

int Form1::MenuTop() const {
  return menuBar_ && !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
}

void Form1::MenuReviewFolder_Click() {
  FolderReview* review = controller_->ReviewFolder();
  if (!review) return;
  if (!folderReviewWindow_) folderReviewWindow_ = new FolderReviewWindow(*controller_, this);
  folderReviewWindow_->Show(review);
}

void Form1::RunCommand(WindowCommand c) {
  switch (c) {
    case WindowCommand::None:
      return;
    case WindowCommand::RecordStart:
      return Form1_KeyHome();
    case WindowCommand::RecordEnd:
      return Form1_KeyEnd();
    case WindowCommand::NextVariation:
      return Form1_KeyDown();
    case WindowCommand::PreviousVariation:
      return Form1_KeyUp();
    case WindowCommand::GameInfo:
      return controller_->EditGameInfo();
    case WindowCommand::BoardFocus:
      if (board_) board_->setFocus(Qt::ShortcutFocusReason);
      return;
    case WindowCommand::Keys: {
      QStringList lines;
      for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
        const QString key = actions_[i]->shortcut().toString(QKeySequence::NativeText);
        if (!key.isEmpty())
          lines << tr("%1：%2").arg(key, actions_[i]->text().remove(QLatin1Char('&')));
      }
      lines << QString()
            << tr("棋盘有键盘焦点时（Tab 或 F6）：方向键移动光标，回车或空格在光标处落子，"
                  "Esc 把按键交还棋谱")
            << tr("鼠标滚轮：在棋盘上向下滚是棋谱的下一手，向上滚是上一手");
      platform_.ShowMessage(lines.join(QLatin1Char('\n')), tr("按键"), MessageButtons::Ok,
                            MessageIcon::Information);
      return;
    }
    case WindowCommand::About: {
      // GNU Go says its version itself; the first line of its answer is enough.
      QString gnugo = tr("没有找到 GNU Go");
      const QString program = QStandardPaths::findExecutable(
          QStringLiteral("gnugo"), QProcessEnvironment::systemEnvironment()
                                           .value(QStringLiteral("PATH"))
                                           .split(QLatin1Char(':'), Qt::SkipEmptyParts) +
                                       QStringList{QStringLiteral("/usr/games")});
      if (!program.isEmpty()) {
        QProcess p;
        p.start(program, {QStringLiteral("--version")});
        if (p.waitForFinished(3000) && p.exitStatus() == QProcess::NormalExit) {
          const QString first =
              QString::fromLocal8Bit(p.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
          if (!first.trimmed().isEmpty()) gnugo = first.trimmed();
        } else {
          p.kill();
          p.waitForFinished(1000);
        }
      }
      platform_.ShowMessage(
          tr("围棋 %1\n\n计算机对手：%2（GNU 通用公共许可证第 3 版或更新版本；"
             "作为单独的程序运行）\n界面：Qt %3（GNU 宽通用公共许可证第 3 版）\n"
             "图片和声音由本程序自己的生成器制作。")
              .arg(QStringLiteral(WEIQI_VERSION), gnugo, QString::fromLatin1(qVersion())),
          tr("关于围棋"), MessageButtons::Ok, MessageIcon::Information);
      return;
    }
    case WindowCommand::ReviewFolder:
      return MenuReviewFolder_Click();
    case WindowCommand::Quit:
      close();
      return;
  }
}

}  // namespace weiqi
