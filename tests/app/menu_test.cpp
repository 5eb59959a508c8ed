// The menus, the keys and tool tips they give the buttons, play by keyboard on the board's
// cursor, what a screen reader hears, and the wheel.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QWheelEvent>
#include <set>
#include <vector>

#include "app/control_names.h"
#include "app/menu_table.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

// The window as a user starts it: the menu bar on.
class MenuTest : public FormTest {
 protected:
  void SetUp() override {
    platform.view.menuBar = true;
    FormTest::SetUp();
  }
  void LoadGame() {
    platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/105471687.sgf"));
    Click(Button::Command3);
    ASSERT_TRUE(form->state().RecordLoaded);
  }
  // The keys reach the board as F6 gives them to it.
  void FocusBoard() {
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_F6);
    ASSERT_TRUE(form->board()->hasFocus());
  }
  void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
  // Moves the cursor from where it is to (col, row) by the arrows, then plays there by Enter.
  void PlayByKeys(int col, int row) {
    auto [c, r] = form->boardCursor();
    for (; c < col; ++c) Key(Qt::Key_Right);
    for (; c > col; --c) Key(Qt::Key_Left);
    for (; r < row; ++r) Key(Qt::Key_Down);
    for (; r > row; --r) Key(Qt::Key_Up);
    ASSERT_EQ(form->boardCursor(), std::make_pair(col, row));
    Key(Qt::Key_Return);
  }
  void Wheel(int delta) {
    const QPointF at = form->board()->CellCentre(CellIndex(10, 10));
    QWheelEvent wheel(at, form->board()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(form->board(), &wheel);
  }
};

TEST_F(MenuTest, EveryButtonIsInTheMenusOnceAndEveryEntryPressesItsButtonOnlyWhileEnabled) {
  std::multiset<int> buttons;
  for (const MenuEntry& e : kMenuEntries)
    if (e.button != kNoButton) buttons.insert(static_cast<int>(e.button));
  for (const ButtonName& b : kButtonNames)
    EXPECT_EQ(buttons.count(static_cast<int>(b.button)), 1u) << b.caption;

  LoadGame();
  for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
    const MenuEntry& e = kMenuEntries[i];
    if (e.button == kNoButton) continue;
    QPushButton* b = form->command(e.button);
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_EQ(form->menuAction(i)->text(), b->text());
    // The handler is the button's own: counted where the button sends it.
    QObject::disconnect(b, &QPushButton::clicked, form.get(), nullptr);
    QSignalSpy clicked(b, &QPushButton::clicked);
    for (const bool enabled : {true, false}) {
      b->setEnabled(enabled);
      form->menuAction(i)->trigger();
      EXPECT_EQ(clicked.count(), 1);
    }
  }
}

// The same press by the button and by its menu entry, in two windows that stand alike.
TEST(MenuEntries, DoWhatTheirButtonsDo) {
  const struct {
    Button button;
    bool stepFirst;  // three moves into the record first
  } cases[] = {
      {Button::Command7, false},  {Button::Command8, true},  {Button::Command5, true},
      {Button::Command12, true},  {Button::Command4, true},  {Button::Command15, false},
      {Button::Command16, false}, {Button::Command13, true}, {Button::Command6, false},
      {Button::Command3, false},  {Button::Command10, true}, {Button::Command14, false},
      {Button::Command11, true},
  };
  std::size_t entryOf[32] = {};
  for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
    if (kMenuEntries[i].button != kNoButton) entryOf[static_cast<int>(kMenuEntries[i].button)] = i;
  for (const auto& c : cases) {
    struct Window {
      FakePlatform platform;
      std::unique_ptr<Form1> form;
    };
    Window byButton, byMenu;
    for (Window* w : {&byButton, &byMenu}) {
      w->platform.view.menuBar = true;
      w->platform.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/105471687.sgf"));
      w->form = std::make_unique<Form1>(w->platform);
      w->form->controller().SetDeadStoneAdvisor(nullptr);
      w->form->resize(1600, 900);
      w->form->show();
      w->form->Activate();
      QTest::mouseClick(w->form->command(Button::Command3), Qt::LeftButton);
      if (c.stepFirst)
        for (int k = 0; k < 3; ++k)
          QTest::mouseClick(w->form->command(Button::Command7), Qt::LeftButton);
    }
    const std::string name = byButton.form->command(c.button)->text().toStdString();
    SCOPED_TRACE(name);
    QTest::mouseClick(byButton.form->command(c.button), Qt::LeftButton);
    byMenu.form->menuAction(entryOf[static_cast<int>(c.button)])->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(byButton.form->state(), byMenu.form->state());
    EXPECT_EQ(byButton.platform.messages.size(), byMenu.platform.messages.size());
    EXPECT_EQ(byButton.platform.saveSetups.size(), byMenu.platform.saveSetups.size());
    EXPECT_EQ(byButton.platform.openSetups.size(), byMenu.platform.openSetups.size());
    EXPECT_EQ(byButton.platform.urls, byMenu.platform.urls);
    EXPECT_EQ(byButton.form->label(10)->text(), byMenu.form->label(10)->text());
  }
}

TEST_F(MenuTest, EveryEntryShowsItsKeyAndEveryButtonItsKeyInItsToolTip) {
  ASSERT_TRUE(form->menuBar()->isVisible());
  EXPECT_EQ(form->menuBar()->actions().size(), static_cast<qsizetype>(kMenuTitles.size()));
  for (std::size_t i = 0; i < kMenuEntries.size(); ++i) {
    const MenuEntry& e = kMenuEntries[i];
    QAction* a = form->menuAction(i);
    SCOPED_TRACE(a->text().toStdString());
    EXPECT_EQ(a->shortcut().isEmpty(), *e.keys == '\0');
    if (e.button == kNoButton) continue;
    const QString tip = form->command(e.button)->toolTip();
    EXPECT_FALSE(tip.isEmpty());
    if (!a->shortcut().isEmpty()) {
      EXPECT_TRUE(tip.contains(a->shortcut().toString(QKeySequence::NativeText)));
    }
    EXPECT_FALSE(form->command(e.button)->accessibleDescription().isEmpty());
  }
  // Everything else stands under the bar.
  const int bar = form->menuBar()->geometry().bottom();
  EXPECT_GT(form->board()->geometry().top(), bar);
  EXPECT_GT(form->label(1)->geometry().top(), bar);
}

TEST_F(MenuTest, KeysWorkWithAndWithoutTheMenuBar) {
  for (const bool bar : {true, false}) {
    SCOPED_TRACE(bar ? "menu bar" : "no menu bar");
    FakePlatform p;
    p.view.menuBar = bar;
    p.openAnswers.push_back(QStringLiteral(WEIQI_GAMES_DIR "/105471687.sgf"));
    Form1 w(p);
    w.resize(1600, 900);
    w.show();
    w.Activate();
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.menuBar()->isVisible(), bar);
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(w.state().RecordLoaded);
    QTest::keyClick(&w, Qt::Key_Right);
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(w.state().MoveNumber, 2);
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.state().MoveNumber, 1);
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(w.state().MoveNumber, w.state().RecordLength);
  }
}

TEST_F(MenuTest, WithoutTheMenuBarTheWindowIsPlacedAsDesigned) {
  FakePlatform p;  // menubar=false
  Form1 plain(p);
  plain.resize(form->size());
  plain.show();
  plain.Activate();
  EXPECT_FALSE(plain.menuBar()->isVisible());
  const int bar = form->menuBar()->height();
  ASSERT_GT(bar, 0);
  // Without it, cell (1, 1) and the first label stand where the layout puts them.
  EXPECT_EQ(plain.cell(1, 1)->geometry().topLeft(),
            QPoint(plain.layout().boardPixels, plain.layout().boardPixels));
  EXPECT_EQ(form->cell(1, 1)->geometry().top(), form->layout().boardPixels + bar);
  EXPECT_EQ(plain.label(1)->geometry().top(), UnitsToPixels(plain.layout().label(1).top));
}

TEST_F(MenuTest, HelpListsTheKeysAndAboutNamesTheVersionsAndLicences) {
  form->RunCommand(WindowCommand::Keys);
  ASSERT_EQ(platform.messages.size(), 1u);
  for (const char* key : {"Ctrl+Z", "Ctrl+N", "F6", "Ctrl+H"})
    EXPECT_TRUE(platform.messages[0].text.contains(QLatin1String(key))) << key;
  form->RunCommand(WindowCommand::About);
  ASSERT_EQ(platform.messages.size(), 2u);
  const QString about = platform.messages[1].text;
  EXPECT_TRUE(about.contains(QStringLiteral(WEIQI_VERSION_FOR_TESTS))) << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral("GNU Go"))) << about.toStdString();
  EXPECT_TRUE(about.contains(QStringLiteral("许可证"))) << about.toStdString();
}

// A capture, then the ko it makes: the retake is refused until a move elsewhere.
TEST_F(MenuTest, KeyboardPlaysACaptureAndAKoOnTheCursor) {
  // . X O .    row 1
  // X O . O    row 2: Black's move at (3, 2) takes the white stone at (2, 2)
  // . X O .    row 3
  const int moves[][2] = {{2, 1}, {3, 1}, {1, 2}, {4, 2}, {2, 3}, {3, 3}, {10, 10}, {2, 2}};
  for (const auto& m : moves) Press(m[0], m[1]);
  ASSERT_EQ(form->state().Board(2, 2), kWhite);
  FocusBoard();
  EXPECT_NE(form->board()->keyCursor(), 0);
  PlayByKeys(3, 2);  // Black takes the white stone at (2, 2)
  EXPECT_EQ(form->state().Board(3, 2), kBlack);
  EXPECT_EQ(form->state().Board(2, 2), kEmpty);
  EXPECT_EQ(form->state().CapturedByBlack, 1);
  PlayByKeys(2, 2);  // White's retake: ko
  EXPECT_EQ(form->state().Board(2, 2), kEmpty);
  EXPECT_EQ(form->state().MoveNumber, 9);
  PlayByKeys(16, 16);  // White elsewhere, Black answers, then the retake is allowed
  PlayByKeys(16, 4);
  PlayByKeys(2, 2);
  EXPECT_EQ(form->state().Board(2, 2), kWhite);
  EXPECT_EQ(form->state().Board(3, 2), kEmpty);
  // Esc gives the keys back to the record; the cursor goes.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form->board()->hasFocus());
  EXPECT_EQ(form->board()->keyCursor(), 0);
}

// Qt's offscreen platform has no accessibility bridge, so what the bridge would send is read
// here through the interfaces it reads them by.
TEST_F(MenuTest, TheBoardTellsTheCursorsPointAndTheGameIsAnnounced) {
  auto name = [](QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(QAccessible::Name) : QString();
  };
  QObject* announcer = form->findChild<QObject*>(QStringLiteral("Announcer"));
  ASSERT_NE(announcer, nullptr);
  QSignalSpy said(form.get(), &Form1::announced);
  FocusBoard();
  PlayByKeys(4, 16);  // D4
  EXPECT_EQ(name(form->board()), QStringLiteral("D4 黑"));
  EXPECT_EQ(name(announcer), QStringLiteral("黑 D4，轮到：白棋"));
  Key(Qt::Key_Right);
  EXPECT_EQ(name(form->board()), QStringLiteral("E4 空"));
  ASSERT_EQ(said.count(), 1);
  EXPECT_EQ(said[0][0].toString(), QStringLiteral("黑 D4，轮到：白棋"));
  // A capture says how many stones went, and the end of the game says itself.
  const int moves[][2] = {{3, 16}, {3, 15}, {19, 1}, {3, 17}, {19, 2}, {2, 16}};
  for (const auto& m : moves) Press(m[0], m[1]);
  EXPECT_EQ(said.last()[0].toString(), QStringLiteral("黑 B4，提 1 子，轮到：白棋"));
  Click(Button::Command15);
  Click(Button::Command15);
  EXPECT_TRUE(said.last()[0].toString().contains(QStringLiteral("对局结束")))
      << said.last()[0].toString().toStdString();
  // Every control has a name.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)))
      continue;
    EXPECT_FALSE(name(w).isEmpty()) << w->objectName().toStdString();
  }
  EXPECT_EQ(name(form->label(7)), QStringLiteral("黑方提子 1"));
}

TEST_F(MenuTest, TheWheelStepsDownForwardAndUpBack) {
  LoadGame();
  Wheel(-120);
  Wheel(-120);
  EXPECT_EQ(form->state().MoveNumber, 2);
  Wheel(120);
  EXPECT_EQ(form->state().MoveNumber, 1);
  // A touchpad's small pieces step once they make a notch.
  Wheel(-60);
  EXPECT_EQ(form->state().MoveNumber, 1);
  Wheel(-60);
  EXPECT_EQ(form->state().MoveNumber, 2);
}

}  // namespace
}  // namespace weiqi::testing
