#include "app/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/board_coordinates.h"
#include "app/control_names.h"
#include "app/edit_tools.h"
#include "app/hint_layer.h"
#include "app/record_panel.h"
#include "game/game_end.h"
#include "game/point_names.h"
#include "platform/print_flow.h"
#include "print/printed_record.h"
#include "scoring/start_up.h"
#include "view/board_view.h"
#include "view/cell_view.h"
#include "view/picture_files.h"

namespace weiqi {
namespace {

// The record printing needs from the window: hiding the cells and printing what it shows.
class WindowPrintHost final : public PrintHost {
 public:
  WindowPrintHost(Form1& form, Platform& platform) : form_(form), platform_(platform) {}
  void SetCellsVisible(bool visible) override {
    form_.SetRecordPanelShown(visible);
    if (form_.board()) form_.board()->setVisible(visible);
    // The printed board draws its own; the page shows the window's surface alone.
    form_.coordinates()->setVisible(visible && form_.layout().zoomed &&
                                    form_.coordinates()->isEnabled());
  }
  void PrintWindow() override {
    PrintOrOfferPdf(platform_, form_.Page(), form_.controller().recordPath());
  }
  int16 BoardOrigin() const override { return static_cast<int16>(form_.layout().BoardOrigin); }

 private:
  Form1& form_;
  Platform& platform_;
};

}  // namespace

Form1::Form1(Platform& platform, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      folder_(QCoreApplication::applicationDirPath()),
      view_(platform.View()),
      icons_(std::make_unique<PictureFiles>()) {
  CreateControls();
  CreateMenus();
  cells_ = std::make_unique<CellView>([this](int col, int row) { return cell(col, row); }, folder_,
                                      [this] { return BoardSize(); });
  printHost_ = std::make_unique<WindowPrintHost>(*this, platform_);
  controller_ =
      std::make_unique<GameController>(platform_, static_cast<GameWindow&>(*this), folder_);
  editTools_ = new EditTools(*controller_, this);
  AddEditMenu();
}

Form1::~Form1() = default;

Ui Form1::ui() { return Ui{*cells_, *this, *this}; }

QString Form1::PointText(int col, int row) const {
  const QString name = QString::fromStdString(PointName(state().Size, col, row));
  switch (state().Board(col, row)) {
    case 1:
      return tr("%1 黑").arg(name);
    case 2:
      return tr("%1 白").arg(name);
    default:
      return tr("%1 空").arg(name);
  }
}

void Form1::MoveCursor(int dcol, int drow) {
  cursor_.first = std::clamp(cursor_.first + dcol, 1, BoardSize());
  cursor_.second = std::clamp(cursor_.second + drow, 1, BoardSize());
  ShowCursor();
}

// The cursor shows while the board has the keys; a screen reader hears the point it is on.
void Form1::ShowCursor() {
  if (!board_) return;
  const bool focused = board_->hasFocus();
  board_->SetKeyCursor(focused ? CellIndex(BoardSize(), cursor_.first, cursor_.second) : 0);
  const QString name = PointText(cursor_.first, cursor_.second);
  if (board_->accessibleName() != name) board_->setAccessibleName(name);
}

bool Form1::Pic_KeyDown(int key) {
  switch (key) {
    case Qt::Key_Left:
      MoveCursor(-1, 0);
      return true;
    case Qt::Key_Right:
      MoveCursor(1, 0);
      return true;
    case Qt::Key_Up:
      MoveCursor(0, -1);
      return true;
    case Qt::Key_Down:
      MoveCursor(0, 1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Pic_MouseDown(CellIndex(BoardSize(), cursor_.first, cursor_.second), Qt::LeftButton);
      return true;
    case Qt::Key_Escape:
      boardWanted_ = false;
      board_->clearFocus();
      return true;
    default:
      return false;
  }
}

void Form1::Pic_Wheel(int delta) {
  // A notch is 120; a touchpad sends smaller pieces, stepped once they make up a notch.
  wheelDelta_ += delta;
  while (std::abs(wheelDelta_) >= 120) {
    const bool forward = wheelDelta_ < 0;
    wheelDelta_ += forward ? 120 : -120;
    QPushButton* b = command(forward ? Button::Command7 : Button::Command8);
    if (b->isEnabled()) b->click();
  }
}

void Form1::Announce(const QString& text) {
  if (text.isEmpty()) return;
  announcement_ = text;
  Announcer->setAccessibleName(text);
  // Screen readers speak an alert from any window; the name's change is there for those that
  // follow the status line instead.
  QAccessibleEvent alert(Announcer, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
  emit announced(text);
}

void Form1::AnnounceGame() {
  if (!started_) return;
  const GameState& g = state();
  QStringList said;
  const int captures = g.CapturedByBlack + g.CapturedByWhite;
  // A printed sheet's replay leaves the move list behind the move number.
  if (g.MoveNumber != announcedMove_ && announcedMove_ >= 0 && g.MoveNumber > 0 &&
      g.MoveNumber <= g.MoveList.Upper()) {
    const int col = g.MoveList.Col(g.MoveNumber), row = g.MoveList.Row(g.MoveNumber);
    const bool blackMoved = OnBoard(g.Size, col, row) && g.Board(col, row) == 1;
    if (OnBoard(g.Size, col, row))
      said << (blackMoved ? tr("黑 %1") : tr("白 %1"))
                  .arg(QString::fromStdString(PointName(g.Size, col, row)));
    if (captures > announcedCaptures_ && g.MoveNumber > announcedMove_)
      said << tr("提 %n 子", nullptr, captures - announcedCaptures_);
  }
  const QString stateLine = controller_->StateLine();
  if (stateLine != announcedState_) said << stateLine;
  announcedMove_ = g.MoveNumber;
  announcedCaptures_ = captures;
  announcedState_ = stateLine;
  Announce(said.join(tr("，")));
}

void Form1::Load() {
  setWindowTitle(tr("围棋"));
  // Without a window manager nothing honours the maximized state: size to the screen first.
  if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
  showMaximized();
}

bool Form1::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Activate();
  // A display without a window manager may never activate the window: start up once it is
  // shown all the same.
  if (e->type() == QEvent::Show && !started_)
    QMetaObject::invokeMethod(this, &Form1::Activate, Qt::QueuedConnection);
  return QWidget::event(e);
}

void Form1::Activate() {
  if (started_) return;
  started_ = true;
  StartUp();
}

QRect Form1::ToPixels(const Place& p) const {
  const int left = UnitsToPixels(p.left);
  const int top = UnitsToPixels(p.top);
  return QRect(left, top + MenuTop(), UnitsToPixels(p.left + p.width) - left,
               UnitsToPixels(p.top + p.height) - top);
}

PrintedPage Form1::Page() {
  ShowCounters();  // the page shows the counters the printing replay has reached
  // The client area under the menu bar: the menus are no part of the page.
  const QPoint top(0, MenuTop());
  return {size() - QSize(0, top.y()), [this, top](QPainter& painter) {
            surface_->DrawShapes(painter);
            // Each control as a picture at twice the device's resolution (print filters may
            // still scale the page a little), on the window's colour. Drawn as lines and
            // text, the styles' translucent shades would make a print filter turn the whole
            // page, board and all, into one bitmap.
            const QTransform device = painter.deviceTransform();
            const double scale = std::max(2 * std::hypot(device.m11(), device.m12()), 1.0);
            const QColor face = surface_->palette().color(surface_->backgroundRole());
            for (QObject* child : children()) {
              auto* w = qobject_cast<QWidget*>(child);
              if (!w || w == surface_ || w == menuBar_ || w == Announcer || !w->isVisible() ||
                  w->size().isEmpty())
                continue;
              QImage picture((QSizeF(w->size()) * scale).toSize(), QImage::Format_RGB32);
              picture.setDevicePixelRatio(scale);
              picture.fill(face);
              w->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
              painter.drawImage(QRectF(w->pos() - top, QSizeF(w->size())), picture);
            }
          }};
}

void Form1::StartUp() {
  // The outer size now; if maximizing has not taken effect yet, the screen's available size.
  QSize outer = frameGeometry().size();
  if (windowState() & Qt::WindowMaximized)
    if (QScreen* screen = QGuiApplication::primaryScreen())
      outer = outer.expandedTo(screen->availableSize());
  ApplyLayout(outer);
  surface_->lower();
  CreateCells(layout_);
  hintLayer_ = new HintLayer(this, [this](int col, int row) {
    const BoardCell* c = cell(col, row);
    return c ? c->geometry() : QRect();
  });

  menuBar_->raise();  // over the layers that cover the window
  // Written from the game, as every later change of who plays.
  SetPlayerChoice(true, PlayerOf(state(), true));
  SetPlayerChoice(false, PlayerOf(state(), false));
  controller_->Start();
}

void Form1::OpenAtStart(const QString& path, const QByteArray& bytes) {
  controller_->OpenAtStart(path, bytes);
}

BoardCell* Form1::cell(int col, int row) const {
  if (!OnBoard(BoardSize(), col, row) || !board_) return nullptr;
  return board_->cell(CellIndex(BoardSize(), col, row));
}

QLabel* Form1::label(int n) const {
  switch (n) {
    case 1:
      return Label1;
    case 2:
      return Label2;
    case 4:
      return Label4;
    case 5:
      return Label5;
    case 6:
      return Label6;
    case 7:
      return Label7;
    case 8:
      return Label8;
    case 9:
      return Label9;
    case 10:
      return Label10;
    default:
      return nullptr;
  }
}

// --- Controls ---

// The core writes a label as its counter changes, many times in a rebuild; the widgets show
// the game's counters once, when the game is shown or the window printed.
void Form1::SetLabelText(Label, std::string_view) { countersShown_ = false; }
void Form1::SetLabelNumber(Label, int) { countersShown_ = false; }

void Form1::ShowCounters() {
  if (countersShown_) return;
  countersShown_ = true;
  const GameState& g = state();
  Label5->setText(QString::number(g.MoveNumber));
  Label7->setText(QString::number(g.CapturedByBlack));
  Label9->setText(QString::number(g.CapturedByWhite));
  // A screen reader hears what a number counts, not the number alone.
  Label5->setAccessibleName(tr("手数 %1").arg(g.MoveNumber));
  Label7->setAccessibleName(tr("黑方提子 %1").arg(g.CapturedByBlack));
  Label9->setAccessibleName(tr("白方提子 %1").arg(g.CapturedByWhite));
}

void Form1::SetEnabled(Button b, bool enabled) { command(b)->setEnabled(enabled); }

void Form1::SetCaption(std::string_view caption) {
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

// --- Feedback ---

void Form1::PlaySoundFile(std::string_view fileName) {
  platform_.PlaySound(folder_ + QLatin1Char('/') +
                      QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
}

// A rebuild turns the side over once per replayed move: the pointer follows once the handler
// is done, so the icon is looked up once. Its file is looked at each time, so a replaced icon
// shows at the next move; a missing or unreadable icon gives the arrow.
void Form1::SetTurnPointer(bool blackToMove) {
  pointerBlack_ = blackToMove;
  if (pointerQueued_) return;
  pointerQueued_ = true;
  QMetaObject::invokeMethod(this, &Form1::ShowTurnPointer, Qt::QueuedConnection);
}

void Form1::ShowTurnPointer() {
  pointerQueued_ = false;
  ShowStateLabel();
  // The busy pointer stays while the computer thinks or works out the dead stones.
  if (controller_->Busy()) return;
  const QImage icon =
      icons_->Load(folder_ + (pointerBlack_ ? QStringLiteral("/b.ico") : QStringLiteral("/w.ico")));
  if (icon.isNull()) {
    pointerIcon_ = 0;
    setCursor(Qt::ArrowCursor);
    return;
  }
  if (icon.cacheKey() == pointerIcon_ && cursor().shape() == Qt::BitmapCursor) return;
  pointerIcon_ = icon.cacheKey();
  // The turn changes at every move: each side's pointer is made once while its icon stays.
  auto& [key, made] = pointers_[pointerBlack_ ? 0 : 1];
  if (key != icon.cacheKey()) {
    made = QCursor(QPixmap::fromImage(icon), icon.width() / 2, icon.height() / 2);
    key = icon.cacheKey();
  }
  setCursor(made);
}

// --- GameWindow ---

void Form1::ShowGame() {
  // A game of another size takes the board's place with cells of its own, before the cells
  // get their pixels once, for what the handler left them showing.
  if (started_ && layout_.boardSize != BoardSize()) FitBoardSize();
  cells_->HandlerEnded();
  ShowCounters();
  ShowRecordLength();
  ShowRecordTexts();
  ShowStateLabel();
  ShowCursor();
  AnnounceGame();
}

void Form1::ShowBusy() { setCursor(Qt::BusyCursor); }

void Form1::SetTitle(const QString& title) { setWindowTitle(title); }

void Form1::WipeSheet() {
  // Every pixel the sheet covered, in the window's own background colour: a board that has
  // moved or grown since, or a repeat list wider than a few columns, leaves nothing behind.
  surface_->Clear(surface_->palette().color(surface_->backgroundRole()));
}

void Form1::ShowClocks(const QString& black, const QString& white) {
  for (auto [label, text] : {std::pair{BlackClock, &black}, std::pair{WhiteClock, &white}}) {
    if (label->text() != *text) {
      label->setText(*text);
      label->setAccessibleName(
          (label == BlackClock ? tr("黑方用时 %1") : tr("白方用时 %1")).arg(*text));
    }
    label->setVisible(!text->isEmpty());
  }
}

void Form1::ShowLiveAnalysis(const LiveView& view, bool blackToMove) {
  if (auto* layer = static_cast<HintLayer*>(hintLayer_))
    layer->SetLive(view, blackToMove, view_.moverWinRates);
}

const LiveView& Form1::liveAnalysis() const {
  static const LiveView none;
  return hintLayer_ ? static_cast<HintLayer*>(hintLayer_)->live() : none;
}

QStringList Form1::CandidateText(const LiveCandidate& c) const {
  return hintLayer_ ? static_cast<HintLayer*>(hintLayer_)->CandidateText(c) : QStringList();
}

void Form1::ShowResearching(bool on) {
  QPushButton* b = command(Button::Command19);
  b->setCheckable(true);
  b->setChecked(on);
}

void Form1::AnnounceSeconds(bool black, int seconds) {
  Announce(
      (black ? tr("黑方还剩 %n 秒", nullptr, seconds) : tr("白方还剩 %n 秒", nullptr, seconds)));
}

void Form1::ShowHints(const std::vector<HintMark>& marks) {
  hintMarks_ = marks;
  if (auto* layer = static_cast<HintLayer*>(hintLayer_)) layer->SetMarks(marks);
}

void Form1::ShowAnalysis(const QString& text) {
  if (panel_ || !text.isEmpty()) Panel().ShowAnalysis(text);
  ShowRecordTexts();
}

void Form1::ShowHintBusy(bool busy) {
  // Only the button says so: the board stays the player's.
  command(Button::Command17)->setCursor(busy ? Qt::BusyCursor : Qt::ArrowCursor);
}

void Form1::ShowReviewProgress(int done, int total) {
  if (panel_ || total > 0) Panel().ShowProgress(done, total);
  command(Button::Command18)->setEnabled(total == 0);
  ShowRecordTexts();
}

void Form1::ShowMistakes(const std::vector<Mistake>& mistakes) {
  ++recordRevision_;  // the review wrote its win rates into the record
  std::vector<std::pair<int, QString>> lines;
  int noResults = 0;
  for (const Mistake& m : mistakes) {
    lines.emplace_back(m.move, m.text);
    noResults += m.noResult;
  }
  if (panel_ || !lines.empty()) Panel().ShowMistakes(lines, noResults);
  ShowRecordTexts();
}

Surface& Form1::sheet() { return *surface_; }

PrintHost& Form1::printHost() { return *printHost_; }

void Form1::SetPlayerChoice(bool black, Player player) {
  (black ? Combo1 : Combo2)->setCurrentIndex(ComboItemOf(player));
}

void Form1::ShowRecordLength() {
  const GameState& g = state();
  RecordLabel->setText(g.RecordLoaded ? tr("棋谱 %n 手", nullptr, g.RecordLength) : QString());
}

// Label10 follows the game; a settings file passed over stays said below it for the whole run.
void Form1::ShowStateLabel() {
  if (!started_) return;
  QString text = controller_->StateLine();
  for (const QString& note : {platform_.SettingsNote(), controller_->Note()})
    if (!note.isEmpty()) text += QLatin1Char('\n') + note;
  stateText_ = text;
  FitStateLabel();
}

// Notes run longer than the room below the game's state: what fits is shown, the rest is cut
// at "…" and the whole text is its tooltip and what a click on it shows.
void Form1::FitStateLabel() {
  // Steps alternate between a few texts: whether one fits is remembered for the label's size.
  const QSize size = Label10->size();
  if (fitSize_ != size || fitFont_ != Label10->font()) {
    fitSize_ = size;
    fitFont_ = Label10->font();
    fitting_.clear();
  }
  const QFontMetrics metrics(Label10->font());
  const QRect box(0, 0, std::max(Label10->width(), 1), std::numeric_limits<int>::max() / 2);
  const auto fits = [&](const QString& t) {
    return metrics.boundingRect(box, Qt::TextWordWrap, t).height() <= Label10->height();
  };
  bool whole = Label10->width() <= 0;
  if (!whole) {
    const auto known = std::find(fitting_.begin(), fitting_.end(), stateText_);
    whole = known != fitting_.end();
    if (!whole && fits(stateText_)) {
      whole = true;
      if (fitting_.size() >= 4) fitting_.erase(fitting_.begin());
      fitting_.push_back(stateText_);
    }
  }
  if (whole) {
    if (Label10->text() != stateText_) Label10->setText(stateText_);
    if (!Label10->toolTip().isEmpty()) Label10->setToolTip(QString());
    return;
  }
  const QString more = QStringLiteral("…");
  qsizetype lo = 0, hi = stateText_.size();  // the longest start that fits with "…"
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (fits(stateText_.left(mid) + more))
      lo = mid;
    else
      hi = mid - 1;
  }
  Label10->setText(stateText_.left(lo) + more);
  Label10->setToolTip(stateText_);
}

// --- Handlers: the controller does what each control means ---

void Form1::Pic_MouseDown(int index, Qt::MouseButton button) {
  if (panel_) panel_->commentBox()->clearFocus();  // the keys step through the record again
  controller_->PressPoint(index, button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4);
}

void Form1::Pic_MouseMove(int index) {
  // A candidate of the live analysis under the pointer shows its variation.
  if (auto* layer = static_cast<HintLayer*>(hintLayer_); layer && !layer->live().candidates.empty())
    layer->SetHover(index >= 1 ? ColOfIndex(BoardSize(), index) : 0,
                    index >= 1 ? RowOfIndex(BoardSize(), index) : 0);
  if (controller_->ComputerThinking()) return;  // the busy pointer stays while it thinks
  SetTurnPointer(state().BlackToMove);
}

void Form1::Form1_MouseMove(double x, double y) {
  if (controller_->ComputerThinking()) return;
  // Another size than 19 is placed in pixels, within the 19×19 board's square.
  const double origin = layout_.boardSize == kDefaultBoardSize
                            ? static_cast<int16>(layout_.BoardOrigin)
                            : layout_.boardPixels / PixelsPerUnit();
  const double edge = origin + layout_.boardSize * kCellSize * layout_.Zoom;
  if (origin <= x && x < edge && origin < y && y < edge) {
    SetTurnPointer(state().BlackToMove);
  } else {
    setCursor(Qt::ArrowCursor);
    if (auto* layer = static_cast<HintLayer*>(hintLayer_)) layer->SetHover(0, 0);
  }
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Label10 && e->type() == QEvent::MouseButtonRelease &&
      Label10->text() != stateText_) {
    platform_.ShowMessage(stateText_, tr("围棋"), MessageButtons::Ok, MessageIcon::Information);
    return true;
  }
  if (watched == board_ || watched == surface_) {
    switch (e->type()) {
      case QEvent::ShortcutOverride: {
        // The board's own keys win over the record's while it has the focus.
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        if (k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier)
          if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
              key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter ||
              key == Qt::Key_Space || key == Qt::Key_Escape) {
            e->accept();
            return true;
          }
        break;
      }
      case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && Pic_KeyDown(k->key()))
          return true;
        break;
      }
      case QEvent::FocusIn:
        if (watched != board_) break;
        // The window hands its first focus to the board when it is activated: the arrows
        // step through a record until Tab or F6 gives them to the board.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason)
          boardWanted_ = true;
        if (!boardWanted_) {
          board_->clearFocus();
          return true;
        }
        ShowCursor();
        break;
      case QEvent::FocusOut:
        if (watched == board_) ShowCursor();
        break;
      case QEvent::Wheel:
        Pic_Wheel(static_cast<QWheelEvent*>(e)->angleDelta().y());
        return true;
      default:
        break;
    }
  }
  if ((watched == Combo1 || watched == Combo2) &&
      (e->type() == QEvent::Wheel || e->type() == QEvent::KeyPress))
    return true;
  if (watched == surface_ && e->type() == QEvent::MouseMove) {
    const auto* me = static_cast<QMouseEvent*>(e);
    Form1_MouseMove(me->position().x() / PixelsPerUnit(), me->position().y() / PixelsPerUnit());
  }
  return QWidget::eventFilter(watched, e);
}

void Form1::Command1_Click() { controller_->StartEngine(); }
void Form1::Command2_Click() { controller_->StopEngine(); }
void Form1::Command3_Click() { controller_->OpenRecord(); }
void Form1::Command4_Click() { controller_->ToggleAnalysis(); }
void Form1::Command5_Click() { controller_->TakeBack(); }
void Form1::Command6_Click() { controller_->SaveRecord(); }
void Form1::Command7_Click() { controller_->StepForward(); }
void Form1::Command8_Click() { controller_->StepBack(); }
void Form1::Command9_Click() { controller_->ReturnToRecord(); }
void Form1::Command10_Click() { controller_->NewGame(); }
void Form1::Command11_Click() { controller_->PrintRecord(); }
void Form1::Command12_Click() { controller_->ToggleMoveNumbers(); }
void Form1::Command13_Click() { controller_->Count(); }
void Form1::Command14_Click() { controller_->OpenWebPage(); }
void Form1::Command15_Click() { controller_->Pass(); }
void Form1::Command16_Click() { controller_->Resign(); }
void Form1::Command17_Click() { controller_->Hint(); }
void Form1::Command18_Click() { controller_->Review(); }
void Form1::Command19_Click() { controller_->Research(); }
void Form1::Form1_KeyHome() { controller_->StepToRecordStart(); }
void Form1::Form1_KeyEnd() { controller_->StepToRecordEnd(); }
void Form1::Form1_KeyDown() { controller_->ChooseVariation(1); }
void Form1::Form1_KeyUp() { controller_->ChooseVariation(-1); }

int Form1::BoardSize() const { return controller_ ? state().Size : kDefaultBoardSize; }

void Form1::FitBoardSize() {
  // The window keeps its size and its controls their places: only the cells and the
  // coordinates follow the board.
  layout_ = ComputeLayout(laidOut_.width() / PixelsPerUnit(),
                          (laidOut_.height() - MenuTop()) / PixelsPerUnit(), view_, PixelsPerUnit(),
                          BoardSize());
  PlaceCells(layout_);
  if (auto* layer = static_cast<HintLayer*>(hintLayer_)) layer->SetBoardSize(layout_.boardSize);
  // The cursor stays on the board.
  MoveCursor(0, 0);
  WipeSheet();
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The layout follows the window, with the formulas of start-up. A printed sheet, drawn for
  // the old layout, would show around the board's new place.
  if (started_) {
    ApplyLayout(frameGeometry().size());
    WipeSheet();
  }
}

void Form1::closeEvent(QCloseEvent* e) {
  if (controller_) controller_->Close();
  QWidget::closeEvent(e);
}

}  // namespace weiqi
