// Every dialog of the program used with the keyboard alone, as a person without a mouse uses
// it: Tab reaches each of its controls and comes round again, the arrow keys and typing change
// what they hold, Enter takes the dialog's default answer with what was entered, and Escape
// closes it with nothing changed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engines_dialog.h"
#include "platform/game_info_dialog.h"
#include "platform/new_game_dialog.h"
#include "platform/platform.h"

namespace weiqi::testing {
namespace {

// The controls of `dialog` a keyboard user must be able to reach: shown, enabled, taking the
// focus by Tab, and not a part of another such control (a spin box's own line edit).
std::vector<QWidget*> Controls(QWidget* dialog) {
  std::vector<QWidget*> out;
  for (QWidget* w : dialog->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
      continue;
    bool part = false;
    for (QWidget* up = w->parentWidget(); up && up != dialog; up = up->parentWidget())
      part = part || ((up->focusPolicy() & Qt::TabFocus) && !up->focusProxy() &&
                      (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up)));
    if (!part) out.push_back(w);
  }
  return out;
}

std::string NameOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName().toStdString();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    return std::string(w->metaObject()->className()) + " " + b->text().toStdString();
  return w->metaObject()->className();
}

// The control that has the keys: the focus widget, or the control it is a part of.
QWidget* Focused(const std::vector<QWidget*>& controls) {
  QWidget* f = QApplication::focusWidget();
  for (QWidget* c : controls)
    if (c == f || (f && c->isAncestorOf(f))) return c;
  return f;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "nothing has the keys";
  QTest::keyClick(target, key, modifiers);
}

// Presses Tab until the control named `name` has the keys.
void TabTo(QWidget* dialog, const char* name) {
  const std::vector<QWidget*> controls = Controls(dialog);
  for (int k = 0; k < 3 * static_cast<int>(controls.size()) + 3; ++k) {
    if (QWidget* f = Focused(controls); f && f->objectName() == QLatin1String(name)) return;
    Key(Qt::Key_Tab);
  }
  FAIL() << "Tab never reaches " << name;
}

// Walks the dialog's Tab chain from where its focus starts: every control is reached, the
// chain comes back to where it started, and Shift+Tab walks it the other way.
void EveryControlIsReachedByTab(QWidget* dialog) {
  const std::vector<QWidget*> controls = Controls(dialog);
  ASSERT_FALSE(controls.empty());
  QWidget* first = Focused(controls);
  ASSERT_NE(first, nullptr) << "the dialog opens with nothing that has the keys";
  std::vector<QWidget*> forward{first};
  for (int k = 0; k < 2 * static_cast<int>(controls.size()) + 2; ++k) {
    Key(Qt::Key_Tab);
    QWidget* now = Focused(controls);
    if (now == first) break;
    forward.push_back(now);
  }
  EXPECT_EQ(Focused(controls), first) << "Tab comes round again";
  const std::set<QWidget*> reached(forward.begin(), forward.end());
  for (QWidget* c : controls)
    EXPECT_TRUE(reached.count(c)) << NameOf(c) << " is never reached by Tab";
  std::vector<QWidget*> backward{first};
  for (std::size_t k = 1; k < forward.size(); ++k) {
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    backward.push_back(Focused(controls));
  }
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Focused(controls), first);
  for (std::size_t k = 1; k < forward.size(); ++k)
    EXPECT_EQ(backward[k], forward[forward.size() - k]) << "Shift+Tab walks the chain back";
}

// Runs `act` on the next modal dialog once it is shown and has the keys; a dialog still open
// afterwards is closed, so a fault never leaves a test hanging.
void OnNextDialog(std::function<void(QDialog*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, tries, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++*tries > 1000) poll->deleteLater();
      return;
    }
    poll->stop();
    poll->deleteLater();
    dialog->activateWindow();
    if (QTest::qWaitForWindowActive(dialog))
      act(dialog);
    else
      ADD_FAILURE() << "the dialog never became active";
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the keys left the dialog open";
      dialog->reject();
    }
  });
  poll->start();
}

// What a dialog of the table gave back, as text: empty when it was cancelled.
using Run = std::function<std::string()>;

struct DialogCase {
  const char* name;
  Run run;                               // opens the dialog, waits for it, its answer
  std::function<void(QDialog*)> change;  // keys that change something, before Enter
  std::string unchanged, changed;        // the answers to Enter without and with them
};

std::string Joined(const GameInfoTexts& texts) {
  std::string out;
  for (const auto& [name, text] : texts) out += name + "=" + text.toStdString() + ";";
  return out;
}

std::vector<DialogCase> Cases(QtPlatform& platform) {
  NewGameSetup setup;
  const GameInfoTexts info{
      {"PB", QStringLiteral("Lee")}, {"PW", QStringLiteral("Cho")}, {"KM", QStringLiteral("6.5")}};
  const std::vector<EngineEntry> engines{{"gnugo", "/usr/games/gnugo --mode gtp"}};
  return {
      {"the new game",
       [setup] {
         NewGameDialog dialog(setup);
         if (dialog.exec() != QDialog::Accepted) return std::string();
         const NewGameSetup s = dialog.setup();
         return std::string(s.white.computer ? "white computer" : "white person") + " handicap " +
                std::to_string(s.handicap);
       },
       [](QDialog* d) {
         TabTo(d, "whitePlayer");
         Key(Qt::Key_Down);  // "计算机"
         TabTo(d, "handicap");
         Key(Qt::Key_Down);  // 2 stones
       },
       "white person handicap 0", "white computer handicap 2"},
      {"the engine list",
       [engines] {
         EnginesDialog dialog(engines, nullptr);
         if (dialog.exec() != QDialog::Accepted) return std::string();
         std::string out;
         for (const EngineEntry& e : dialog.engines()) out += e.name + "=" + e.command + ";";
         return out;
       },
       [](QDialog* d) {
         TabTo(d, "engineName");
         QTest::keyClicks(QApplication::focusWidget(), "fake");
         TabTo(d, "engineCommand");
         QTest::keyClicks(QApplication::focusWidget(), "/bin/true");
         TabTo(d, "addEngine");
         Key(Qt::Key_Space);
       },
       "gnugo=/usr/games/gnugo --mode gtp;", "gnugo=/usr/games/gnugo --mode gtp;fake=/bin/true;"},
      {"the game information",
       [info] {
         GameInfoDialog dialog(info);
         return dialog.exec() == QDialog::Accepted ? Joined(dialog.texts()) : std::string();
       },
       [](QDialog*) {
         // The first field has the keys: its text is replaced by what is typed.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), "Iyama");
       },
       "PB=Lee;PW=Cho;KM=6.5;", "PB=Iyama;PW=Cho;KM=6.5;"},
      {"the print question",
       [&platform] {
         PrintChoice proposed;
         const auto c = platform.AskPrint(proposed);
         if (!c) return std::string();
         return std::string(c->action == PrintChoice::Action::Print ? "print" : "export") +
                " moves " + std::to_string(c->moves) + " width " + std::to_string(c->pictureWidth);
       },
       [](QDialog*) {
         Key(Qt::Key_Down);  // the focus starts on the figures' size: 50 moves
         Key(Qt::Key_Tab);
         Key(Qt::Key_Tab);  // the picture's width
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), "800");
       },
       "print moves 100 width 1000", "print moves 50 width 800"},
      {"the autosaves left behind",
       [&platform] {
         const int chosen = platform.ChooseAutosave(
             {QStringLiteral("21:40 对局，2 手"), QStringLiteral("21:30 对局，1 手")});
         return chosen == kKeepAutosaves ? std::string() : "restore " + std::to_string(chosen);
       },
       [](QDialog*) { Key(Qt::Key_Down); }, "restore 0", "restore 1"},
      {"the games of a collection",
       [&platform] {
         const auto chosen = platform.ChooseGameDialog(
             QStringLiteral("/tmp/games.sgf"),
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
         return chosen ? "game " + std::to_string(*chosen) : std::string();
       },
       [](QDialog*) {
         Key(Qt::Key_Down);
         Key(Qt::Key_Down);
       },
       "game 0", "game 2"},
  };
}

TEST(KeyboardDialogs, EveryDialogIsUsedByTheKeyboardAlone) {
  QtPlatform platform;
  for (const DialogCase& c : Cases(platform)) {
    SCOPED_TRACE(c.name);
    // Tab and Shift+Tab reach every control; Escape gives nothing back.
    OnNextDialog([](QDialog* d) {
      EveryControlIsReachedByTab(d);
      Key(Qt::Key_Escape);
    });
    EXPECT_EQ(c.run(), std::string()) << "Escape cancels";
    // Enter gives the dialog's answer as it opened.
    OnNextDialog([](QDialog*) { Key(Qt::Key_Return); });
    EXPECT_EQ(c.run(), c.unchanged) << "Enter as it opened";
    // Keys change what it holds, then Enter gives that.
    OnNextDialog([&c](QDialog* d) {
      c.change(d);
      Key(Qt::Key_Return);
    });
    EXPECT_EQ(c.run(), c.changed) << "Enter after the keys";
  }
}

}  // namespace
}  // namespace weiqi::testing
