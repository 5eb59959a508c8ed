/*
 * Plays a script of steps against the window from a repeating timer. Each tick tries the front
 * step, which stays in the queue until Step reports it done, so waiting never blocks the event
 * loop.
 */
#include "app/scripted_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "app/form1.h"
#include "game/point_names.h"
#include "view/board_view.h"

namespace weiqi {
namespace {

// One step; false while it has to wait.
bool Step(Form1& window, const QString& step) {
  // Null also when the active modal widget is something other than a message box.
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (step == QLatin1String("yes") || step == QLatin1String("no")) {
    if (!box) return false;
    QAbstractButton* b =
        box->button(step == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No);
    if (!b) return false;
    b->click();
    return true;
  }
  // An open message box holds back every step but "yes" and "no".
  if (!window.started() || box) return false;
  if (step == QLatin1String("close")) {
    window.close();
    return true;
  }
  if (step.startsWith(QLatin1String("Command"))) {
    bool ok = false;
    const int n = step.mid(7).toInt(&ok);
    // "Command12" clicks button 12. A number outside 1 to 19 clicks nothing, yet the step counts
    // as done.
    if (ok && n >= 1 && n <= 19) window.command(static_cast<Button>(n))->click();
    return true;
  }
  // A step that is no point name either is dropped, so the script goes on.
  if (const auto p = ParsePointName(window.state().Size, step.toStdString())) {
    BoardView* board = window.board();
    const QPointF at = board->CellCentre(CellIndex(window.state().Size, p->col, p->row));
    QMouseEvent press(QEvent::MouseButtonPress, at, board->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, board->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);
  }
  return true;
}

}  // namespace

void PlayScriptedInput(Form1& window, const QString& script) {
  // Shared with the timer's handler, which needs the queue after this function has returned.
  auto steps = std::make_shared<QStringList>(script.split(QLatin1Char(' '), Qt::SkipEmptyParts));
  // As the window's child, the timer is destroyed with it.
  auto* timer = new QTimer(&window);
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, &window, [&window, steps, timer] {
    if (steps->isEmpty()) {
      timer->stop();
      return;
    }
    const QString step = steps->front();
    if (Step(window, step)) steps->removeFirst();
  });
  timer->start();
}

}  // namespace weiqi
