#include "app/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QDir>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "app/board_coordinates.h"
#include "app/record_panel.h"
#include "engine/engine_loop.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/texts.h"
#include "platform/print_flow.h"
#include "platform/qt_text_decoder.h"
#include "print/printed_record.h"
#include "record/file_access.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/sgf.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/start_up.h"
#include "view/canvas.h"
#include "view/cell_view.h"
#include "view/picture_files.h"

namespace weiqi {
namespace {

// Open and save dialogs offer every file, our own records, and SGF records.
const char* const kRecordFilter =
    QT_TRANSLATE_NOOP("weiqi::Form1", "所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf");

bool IsSgfName(const QString& path) {
  return path.endsWith(QLatin1String(".sgf"), Qt::CaseInsensitive);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The record printing needs from the window: hiding the cells and printing what it shows.
class WindowPrintHost final : public PrintHost {
 public:
  WindowPrintHost(Form1& form, Platform& platform, QString recordPath)
      : form_(form), platform_(platform), recordPath_(std::move(recordPath)) {}
  void SetCellsVisible(bool visible) override {
    form_.SetRecordPanelShown(visible);
    for (int col = 1; col <= kBoardSize; ++col)
      for (int row = 1; row <= kBoardSize; ++row) form_.cell(col, row)->setVisible(visible);
    // The printed board draws its own; the page shows the window's surface alone.
    form_.coordinates()->setVisible(visible && form_.layout().zoomed &&
                                    form_.coordinates()->isEnabled());
  }
  void PrintWindow() override { PrintOrOfferPdf(platform_, form_.Page(), recordPath_); }

 private:
  Form1& form_;
  Platform& platform_;
  QString recordPath_;
};

}  // namespace

// How a worker finds the window again: cut when the window goes, under the lock the worker
// holds while it posts its answer.
struct Form1::SuggestionLink {
  std::mutex mutex;
  Form1* form = nullptr;
};

Form1::Form1(Platform& platform, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      folder_(QCoreApplication::applicationDirPath()),
      view_(platform.View()),
      icons_(std::make_unique<PictureFiles>()),
      advisor_(MakeGtpDeadStoneAdvisor(platform.SuggestTime())),
      suggestionLink_(std::make_shared<SuggestionLink>()),
      suggestTime_(platform.SuggestTime()) {
  suggestionLink_->form = this;
  CreateControls();
  CreateShortcuts();
  cells_ = std::make_unique<CellView>([this](int col, int row) { return cell(col, row); }, folder_);
  engine_ = std::make_unique<EngineLoop>(
      g_, *cells_, *this, *this, folder_ + QStringLiteral("/libstoneai1.so"),
      [this](const QString& text) {
        platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok,
                              MessageIcon::Information);
      });
  // While the computer thinks, the pointer says so.
  connect(engine_.get(), &EngineLoop::callStarted, this, [this] { setCursor(Qt::BusyCursor); });
  connect(engine_.get(), &EngineLoop::callFinished, this, [this] {
    SetTurnPointer(g_.BlackToMove);
    ShowRecordTexts();
    // The computer's move, painted after this signal, ends like a handler.
    QMetaObject::invokeMethod(this, [this] { cells_->HandlerEnded(); }, Qt::QueuedConnection);
  });
}

Form1::~Form1() {
  std::lock_guard lock(suggestionLink_->mutex);
  suggestionLink_->form = nullptr;
}

void Form1::SetDeadStoneAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor) {
  advisor_ = std::move(advisor);
  ++suggestionTicket_;
  suggesting_ = suggestAgain_ = false;
  if (suggestionWait_) suggestionWait_->quit();
}

Ui Form1::ui() { return Ui{*cells_, *this, *this}; }

void Form1::CreateControls() {
  surface_ = new Canvas(this);
  surface_->KeepShapes(true);  // printed again at the printer's resolution
  surface_->setMouseTracking(true);
  surface_->installEventFilter(this);
  setMouseTracking(true);
  coordinates_ = new BoardCoordinates(this);
  coordinates_->setEnabled(view_.coordinates);
  coordinates_->hide();

  auto makeLabel = [this](const char* text) {
    auto* l = new QLabel(tr(text), this);
    l->setCursor(Qt::ArrowCursor);  // the stone pointer is for the board only
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
  };
  Label1 = makeLabel(QT_TR_NOOP("黑棋："));
  Label6 = makeLabel(QT_TR_NOOP("提子："));
  Label2 = makeLabel(QT_TR_NOOP("白棋："));
  Label8 = makeLabel(QT_TR_NOOP("提子："));
  Label4 = makeLabel(QT_TR_NOOP("手数："));
  Label7 = makeLabel("");
  Label9 = makeLabel("");
  Label5 = makeLabel("");
  Label10 = makeLabel("");
  // Results and notes run longer than the numbers beside them, English ones most.
  Label10->setWordWrap(true);
  Label10->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  RecordLabel = makeLabel("");
  panel_ = new RecordPanel(this);
  for (QComboBox** combo : {&Combo1, &Combo2}) {
    *combo = new QComboBox(this);
    (*combo)->addItems({tr("人"), tr("计算机")});
    (*combo)->setCursor(Qt::ArrowCursor);
    (*combo)->setCurrentIndex(-1);
    // A player changes only by a choice in the list: the drop-downs take no keyboard focus
    // (arrow keys meant for the board would change them) and ignore keys and the wheel; the
    // open list still takes its keys.
    (*combo)->setFocusPolicy(Qt::NoFocus);
    (*combo)->installEventFilter(this);
    connect(*combo, &QComboBox::activated, *combo, [c = *combo] { c->clearFocus(); });
    connect(*combo, &QComboBox::currentIndexChanged, this, [this] { AfterHandler(); });
  }

  struct Caption {
    Button button;
    const char* text;
    void (Form1::*handler)();
  };
  // One row a button, its caption and meaning side by side.
  // clang-format off
  const Caption captions[] = {
      {Button::Command1, QT_TR_NOOP("开始"), &Form1::Command1_Click},       // start the engine loop
      {Button::Command2, QT_TR_NOOP("停止"), &Form1::Command2_Click},       // stop it
      {Button::Command3, QT_TR_NOOP("装入"), &Form1::Command3_Click},       // load a record
      {Button::Command4, QT_TR_NOOP("分析"), &Form1::Command4_Click},       // analysis squares
      {Button::Command5, QT_TR_NOOP("悔棋"), &Form1::Command5_Click},       // take back
      {Button::Command6, QT_TR_NOOP("保存"), &Form1::Command6_Click},       // save
      {Button::Command7, QT_TR_NOOP("下一步"), &Form1::Command7_Click},     // next record move
      {Button::Command8, QT_TR_NOOP("上一步"), &Form1::Command8_Click},     // previous record move
      {Button::Command9, QT_TR_NOOP("回归棋谱"), &Form1::Command9_Click},   // return to the record
      {Button::Command10, QT_TR_NOOP("重新开始"), &Form1::Command10_Click}, // new game
      {Button::Command11, QT_TR_NOOP("打印棋谱"), &Form1::Command11_Click}, // print the record
      {Button::Command12, QT_TR_NOOP("显示步数"), &Form1::Command12_Click}, // move numbers on and off
      {Button::Command13, QT_TR_NOOP("数子数目"), &Form1::Command13_Click}, // count
      {Button::Command14, QT_TR_NOOP("官网"), &Form1::Command14_Click},     // the web page
      {Button::Command15, QT_TR_NOOP("停一手"), &Form1::Command15_Click},   // the side to move passes
      {Button::Command16, QT_TR_NOOP("认输"), &Form1::Command16_Click},     // the side to move resigns
  };
  // clang-format on
  for (const Caption& c : captions) {
    auto* b = new QPushButton(tr(c.text), this);
    b->setObjectName(QStringLiteral("Command%1").arg(static_cast<int>(c.button)));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    commands_[static_cast<std::size_t>(c.button)] = b;
    connect(b, &QPushButton::clicked, this, c.handler);
  }
}

void Form1::CreateShortcuts() {
  // Each key does what its button does, and nothing while the button is disabled.
  const std::pair<QKeySequence, Button> keys[] = {
      {QKeySequence(Qt::Key_Right), Button::Command7},         // "下一步"
      {QKeySequence(Qt::Key_Left), Button::Command8},          // "上一步"
      {QKeySequence(Qt::CTRL | Qt::Key_Z), Button::Command5},  // "悔棋"
      {QKeySequence(Qt::CTRL | Qt::Key_S), Button::Command6},  // "保存"
      {QKeySequence(Qt::CTRL | Qt::Key_O), Button::Command3},  // "装入"
      {QKeySequence(Qt::CTRL | Qt::Key_N), Button::Command10}, // "重新开始"
      {QKeySequence(Qt::CTRL | Qt::Key_P), Button::Command11}, // "打印棋谱"
  };
  for (const auto& [key, button] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this, b = button] {
      if (started_ && command(b)->isEnabled()) command(b)->click();
    });
  }
  auto* home = new QShortcut(QKeySequence(Qt::Key_Home), this);
  connect(home, &QShortcut::activated, this, &Form1::Form1_KeyHome);
  auto* end = new QShortcut(QKeySequence(Qt::Key_End), this);
  connect(end, &QShortcut::activated, this, &Form1::Form1_KeyEnd);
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
  return QRect(left, top, UnitsToPixels(p.left + p.width) - left,
               UnitsToPixels(p.top + p.height) - top);
}

PrintedPage Form1::Page() {
  return {size(), [this](QPainter& painter) {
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
              if (!w || w == surface_ || !w->isVisible() || w->size().isEmpty()) continue;
              QImage picture((QSizeF(w->size()) * scale).toSize(), QImage::Format_RGB32);
              picture.setDevicePixelRatio(scale);
              picture.fill(face);
              w->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
              painter.drawImage(QRectF(w->pos(), QSizeF(w->size())), picture);
            }
          }};
}

void Form1::StartUp() {
  g_.CellSize = kCellSize;
  // The outer size now; if maximizing has not taken effect yet, the screen's available size.
  QSize outer = frameGeometry().size();
  if (windowState() & Qt::WindowMaximized)
    if (QScreen* screen = QGuiApplication::primaryScreen())
      outer = outer.expandedTo(screen->availableSize());
  ApplyLayout(outer);
  surface_->lower();
  CreateCells(layout_);

  Combo1->setCurrentIndex(kPerson);
  Combo2->setCurrentIndex(kPerson);
  if (!SetStartUpValues(g_)) return;
  g_.Komi = platform_.Komi();
  SetTurnPointer(g_.BlackToMove);
  SetEnabled(Button::Command7, false);
  SetEnabled(Button::Command8, false);
  SetLabelText(Label::Label5, std::to_string(g_.MoveNumber));
  SetLabelText(Label::Label7, "0");
  SetLabelText(Label::Label9, "0");
  ShowGameState();
  if (!openAtStart_.isEmpty())
    QMetaObject::invokeMethod(
        this,
        [this] {
          const QString path = std::exchange(openAtStart_, QString());
          LoadRecordFile(path);
          AfterHandler();
        },
        Qt::QueuedConnection);
}

void Form1::OpenAtStart(const QString& path) { openAtStart_ = path; }

int Form1::RecordMovesOnBoard() const {
  if (!g_.RecordLoaded) return 0;
  int k = 0;
  while (k < g_.MoveNumber && k < g_.RecordLength && k < g_.MoveList.Upper() &&
         k < g_.RecordList.Upper() && g_.MoveList.Col(k + 1) == g_.RecordList.Col(k + 1) &&
         g_.MoveList.Row(k + 1) == g_.RecordList.Row(k + 1))
    ++k;
  return k;
}

void Form1::ShowRecordTexts() {
  if (!started_) return;
  if (!view_.recordPanel || !panelShown_ || !g_.RecordLoaded || panel_->width() <= 0) {
    panel_->hide();
    return;
  }
  const QString info = RecordPanel::InfoText(recordTexts_);
  QString comment;
  if (g_.MoveNumber <= RecordMovesOnBoard()) {
    const std::string c = NodeComment(recordTexts_, g_.MoveNumber);
    comment = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
    comment.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  panel_->Show(info, comment);
}

void Form1::SetRecordPanelShown(bool shown) {
  panelShown_ = shown;
  ShowRecordTexts();
}

void Form1::ApplyLayout(QSize outer) {
  layout_ = ComputeLayout(outer.width() / PixelsPerUnit(), outer.height() / PixelsPerUnit(), view_,
                          PixelsPerUnit());
  PlaceControls(layout_);
  g_.BoardOrigin = static_cast<int16>(layout_.BoardOrigin);
  surface_->setGeometry(rect());
  PlaceCells(layout_);
}

void Form1::PlaceControls(const WindowLayout& layout) {
  const std::pair<int, QLabel*> labels[] = {{1, Label1}, {6, Label6}, {2, Label2}, {8, Label8},
                                            {4, Label4}, {7, Label7}, {9, Label9}, {5, Label5},
                                            {10, Label10}};
  std::vector<QWidget*> controls;
  for (const auto& [n, l] : labels) {
    l->setGeometry(ToPixels(layout.label(n)));
    controls.push_back(l);
  }
  RecordLabel->setGeometry(ToPixels(layout.recordLabel()));
  controls.push_back(RecordLabel);
  for (bool black : {true, false}) {
    QComboBox* c = combo(black);
    const QRect r = ToPixels(layout.combo(black));
    c->setGeometry(r.x(), r.y(), r.width(), r.height() > 0 ? r.height() : c->sizeHint().height());
    controls.push_back(c);
  }
  for (int b = 1; b <= 16; ++b) {
    QPushButton* button = commands_[static_cast<std::size_t>(b)];
    button->setGeometry(ToPixels(layout.button(static_cast<Button>(b))));
    controls.push_back(button);
  }
  // The column's text grows with the window; without the zoom it keeps the toolkit's font.
  for (QWidget* w : controls) {
    QFont f = QApplication::font(w);
    if (layout.fontSize > 0) f.setPixelSize(std::max(UnitsToPixels(layout.fontSize), 1));
    w->setFont(f);
  }
  // Beside a zoomed board the free space is the layout's; beside the designed one the panel
  // keeps clear of the strip the printed repeat list uses.
  panel_->setGeometry(
      ToPixels(layout.zoomed ? layout.infoPanel : RecordPanelPlace(layout, kCellSize)));
}

void Form1::PlaceCells(const WindowLayout& layout) {
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) {
      Pic* pic = cell(col, row);
      if (!pic) continue;
      if (layout.zoomed) {
        const Place p = layout.cellInPixels(col, row);
        pic->setGeometry(p.left, p.top, p.width, p.height);
        pic->SetScale(layout.cellPixels, g_.CellSize);
      } else {
        pic->setGeometry(ToPixels(layout.cell(col, row, g_.CellSize)));
        pic->SetScale(0, 1);
      }
    }
  if (layout.zoomed) {
    const int side = 19 * layout.cellPixels + 2 * layout.marginPixels;
    coordinates_->setGeometry(0, 0, side, side);
    coordinates_->SetBoard(layout.boardPixels, layout.cellPixels, layout.marginPixels);
  }
  coordinates_->setVisible(layout.zoomed && view_.coordinates && cell(1, 1) &&
                           !cell(1, 1)->isHidden());
  coordinates_->stackUnder(cell(1, 1) ? static_cast<QWidget*>(cell(1, 1)) : Label1);
}

void Form1::CreateCells(const WindowLayout& layout) {
  const QImage texture(folder_ + QStringLiteral("/qp.bmp"));
  for (int col = 1; col <= kBoardSize; ++col) {
    for (int row = 1; row <= kBoardSize; ++row) {
      const int index = col + kBoardSize * (row - 1);
      Pic* pic = new Pic(index, this);
      connect(pic, &Pic::pressed, this, &Form1::Pic_MouseDown);
      connect(pic, &Pic::moved, this, &Form1::Pic_MouseMove);
      pics_[static_cast<std::size_t>(index)] = pic;
      pic->show();
    }
  }
  PlaceCells(layout);
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      PaintStartUpCell(*cell(col, row), texture, static_cast<int16>(col), static_cast<int16>(row));
}

Pic* Form1::cell(int col, int row) const {
  if (!OnBoard(col, row)) return nullptr;
  return pics_[static_cast<std::size_t>(CellIndex(col, row))];
}

QLabel* Form1::label(int n) const {
  switch (n) {
    case 1: return Label1;
    case 2: return Label2;
    case 4: return Label4;
    case 5: return Label5;
    case 6: return Label6;
    case 7: return Label7;
    case 8: return Label8;
    case 9: return Label9;
    case 10: return Label10;
    default: return nullptr;
  }
}

// --- Controls ---

std::string Form1::LabelText(Label l) const {
  if (const auto& held = heldLabels_[static_cast<std::size_t>(l)]) return *held;
  const QLabel* w = l == Label::Label5 ? Label5 : l == Label::Label7 ? Label7 : Label9;
  return w->text().toStdString();
}

void Form1::SetLabelText(Label l, std::string_view text) {
  if (holdLabels_) {
    heldLabels_[static_cast<std::size_t>(l)] = std::string(text);
    return;
  }
  QLabel* w = l == Label::Label5 ? Label5 : l == Label::Label7 ? Label7 : Label9;
  w->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void Form1::ShowHeldLabels() {
  holdLabels_ = false;
  for (const Label l : {Label::Label5, Label::Label7, Label::Label9})
    if (auto held = std::exchange(heldLabels_[static_cast<std::size_t>(l)], std::nullopt))
      SetLabelText(l, *held);
}

bool Form1::IsEnabled(Button b) const { return command(b)->isEnabled(); }

void Form1::SetEnabled(Button b, bool enabled) { command(b)->setEnabled(enabled); }

int Form1::PlayerChoice(bool black) const { return combo(black)->currentIndex(); }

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
  ShowGameState();
  // The busy pointer stays while the computer thinks or works out the dead stones.
  if (engine_->CallOut() || suggesting_) return;
  const QImage icon =
      icons_->Load(folder_ + (pointerBlack_ ? QStringLiteral("/b.ico") : QStringLiteral("/w.ico")));
  if (icon.isNull()) {
    pointerIcon_ = 0;
    setCursor(Qt::ArrowCursor);
    return;
  }
  if (icon.cacheKey() == pointerIcon_ && cursor().shape() == Qt::BitmapCursor) return;
  pointerIcon_ = icon.cacheKey();
  setCursor(QCursor(QPixmap::fromImage(icon), icon.width() / 2, icon.height() / 2));
}

// --- Handlers ---

void Form1::AfterHandler() {
  // The cells get their pixels once, for what the handler left them showing.
  cells_->HandlerEnded();
  ShowRecordLength();
  ShowRecordTexts();
  ShowGameState();
  if (engine_) engine_->Poke();
}

void Form1::ShowRecordLength() {
  RecordLabel->setText(g_.RecordLoaded ? tr("棋谱 %1 手").arg(g_.RecordLength) : QString());
}

// Label10 follows the game; the two passes that end it bring the suggested dead stones once.
void Form1::ShowGameState() {
  if (!started_) return;
  // A settings file passed over stays said below the game's state for the whole run.
  const QString state = QString::fromStdString(StateText(g_));
  const QString note = platform_.SettingsNote();
  Label10->setText(note.isEmpty() ? state : state + QLatin1Char('\n') + note);
  if (!BothPassed(g_)) {
    endSeen_ = false;
    return;
  }
  if (endSeen_) return;
  endSeen_ = true;
  QMetaObject::invokeMethod(this, &Form1::SuggestDeadStones, Qt::QueuedConnection);
}

void Form1::SuggestDeadStones() {
  if (!advisor_ || !NoDeadMarks(g_)) return;
  if (suggesting_) {
    // The advisor answers one question at a time: this one follows the one out.
    if (!(suggestedFor_ == Snapshot())) suggestAgain_ = true;
    return;
  }
  const std::uint64_t ticket = ++suggestionTicket_;
  suggestedFor_ = Snapshot();
  suggesting_ = true;
  suggestAgain_ = false;
  setCursor(Qt::BusyCursor);
  try {
    // GNU Go may think for minutes: the window goes on while it does, with the question's own
    // copy of the game.
    std::thread([advisor = advisor_, position = g_, link = suggestionLink_, ticket] {
      std::optional<PointList> dead = advisor->DeadStones(position);
      std::lock_guard lock(link->mutex);
      if (Form1* form = link->form)
        QMetaObject::invokeMethod(
            form, [form, ticket, dead = std::move(dead)] { form->TakeSuggestion(ticket, dead); },
            Qt::QueuedConnection);
    }).detach();
  } catch (const std::system_error&) {
    suggesting_ = false;  // no suggestion; the user marks by hand
    SetTurnPointer(g_.BlackToMove);
  }
}

void Form1::TakeSuggestion(std::uint64_t ticket, const std::optional<PointList>& dead) {
  if (ticket != suggestionTicket_ || !suggesting_) return;
  suggesting_ = false;
  if (dead && suggestedFor_ == Snapshot() && NoDeadMarks(g_)) MarkSuggestedDead(g_, *cells_, *dead);
  SetTurnPointer(g_.BlackToMove);
  if (suggestionWait_) suggestionWait_->quit();
  // Wanted meanwhile for the game as it is now: by a count waiting, or by the game's end.
  if (suggestAgain_ && (suggestionWait_ || BothPassed(g_))) SuggestDeadStones();
  suggestAgain_ = false;
}

void Form1::WaitForSuggestion() {
  // The advisor gives up at the limit; the margin covers killing its engine.
  const auto deadline = std::chrono::steady_clock::now() + suggestTime_ + std::chrono::seconds(2);
  QEventLoop wait;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
  suggestionWait_ = &wait;
  while (suggesting_ && !closing_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    timer.start(left);
    // Painting and answers go on; a press waits until the count has its marks.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  suggestionWait_ = nullptr;
  if (suggesting_) {
    // Given up: an answer coming later must not mark the board being counted.
    ++markGeneration_;
    suggestAgain_ = false;
  }
}

// An answer the engine may be working out belongs to the game before the change.
void Form1::ReplaceGame(void (*change)(GameState&, Ui&)) {
  Ui u = ui();
  // A rebuild sets the labels at every replayed move; the widgets show the last texts only.
  holdLabels_ = true;
  change(g_, u);
  ShowHeldLabels();
  engine_->PositionReplaced();
  ++markGeneration_;
  AfterHandler();
}

void Form1::Pic_MouseDown(int index, Qt::MouseButton button) {
  if (engine_->CallOut()) return;  // the computer is thinking about this very position
  const int number = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
  Ui u = ui();
  if (number == 2) {
    ToggleDeadGroupAt(g_, u, index);
    ++markGeneration_;  // the user's own marks: an answer asked before must not add to them
  } else
    PlayMove(g_, u, index, number);
  AfterHandler();
}

void Form1::Pic_MouseMove(int) {
  if (engine_->CallOut()) return;  // the busy pointer stays while the computer thinks
  SetTurnPointer(g_.BlackToMove);
}

void Form1::Form1_MouseMove(double x, double y) {
  if (engine_->CallOut()) return;
  const double edge = g_.BoardOrigin + kBoardSize * g_.CellSize * layout_.Zoom;
  if (g_.BoardOrigin <= x && x < edge && g_.BoardOrigin < y && y < edge)
    SetTurnPointer(g_.BlackToMove);
  else
    setCursor(Qt::ArrowCursor);
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
  if ((watched == Combo1 || watched == Combo2) &&
      (e->type() == QEvent::Wheel || e->type() == QEvent::KeyPress))
    return true;
  if (watched == surface_ && e->type() == QEvent::MouseMove) {
    const auto* me = static_cast<QMouseEvent*>(e);
    Form1_MouseMove(me->position().x() / PixelsPerUnit(), me->position().y() / PixelsPerUnit());
  }
  return QWidget::eventFilter(watched, e);
}

void Form1::Command1_Click() { engine_->Start(); }

void Form1::Command2_Click() {
  SetEnabled(Button::Command1, true);
  AfterHandler();
}

void Form1::Command3_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("装入");
  setup.filter = tr(kRecordFilter);
  setup.selectedFilter = 2;
  const std::optional<QString> path = platform_.OpenFileDialog(setup);
  if (!path || path->isEmpty()) return;
  LoadRecordFile(*path);
  AfterHandler();
}

void Form1::ShowError(const QString& text) {
  platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Warning);
}

bool Form1::LoadRecordFile(const QString& path) {
  // Read through the core, which refuses a FIFO or a device before opening it: the window
  // would hang on it otherwise.
  const std::string name = QFile::encodeName(path).toStdString();
  auto read = ReadRegularFile(name, kMaxRecordFileBytes);
  if (!read) {
    ShowError(tr("无法装入棋谱“%1”：%2").arg(path, QString::fromStdString(read.error().message)));
    return false;
  }
  if (read->size() > kMaxRecordFileBytes) {
    ShowError(tr("“%1”太大，不是棋谱文件。").arg(path));
    return false;
  }
  const std::string_view text(*read);
  const bool sgf = DetectRecordFormat(name, text) == RecordFormat::Sgf;
  QString note;
  RecordFile record;
  std::optional<float> komi;
  SgfTexts texts;
  if (sgf) {
    auto parsed = ParseSgf(text, ProgramTextDecoder());
    if (!parsed) {
      ShowError(
          tr("无法装入棋谱“%1”：%2").arg(path, QString::fromStdString(parsed.error().message)));
      return false;
    }
    record = parsed->record;
    komi = parsed->komi;
    texts = std::move(parsed->texts);
    note = QString::fromStdString(parsed->note);
  } else {
    auto parsed = ParseRecordFile(text);
    if (!parsed) {
      ShowError(tr("无法装入棋谱“%1”：第 %2 行：%3")
                    .arg(path)
                    .arg(parsed.error().line)
                    .arg(QString::fromStdString(parsed.error().message)));
      return false;
    }
    record = *parsed;
  }
  Ui u = ui();
  LoadRecord(g_, u, record);
  g_.Komi = komi ? *komi : platform_.Komi();
  engine_->PositionReplaced();
  setWindowTitle(tr("围棋-") + path);
  recordPath_ = path;
  recordTexts_ = std::move(texts);
  mainLineAgreed_ = false;
  ShowRecordTexts();
  if (!note.isEmpty())
    platform_.ShowMessage(note, tr("围棋"), MessageButtons::Ok, MessageIcon::Information);
  return true;
}

void Form1::Command4_Click() {
  ToggleAnalysis(g_, *cells_);
  AfterHandler();
}

void Form1::Command5_Click() { ReplaceGame(TakeBack); }

void Form1::Command6_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("保存");
  setup.filter = tr(kRecordFilter);
  setup.selectedFilter = 2;
  setup.defaultExtension = QStringLiteral("qp");
  // The program's folder, as records always were proposed there; an installed program's
  // folder is not the user's to write, so the home folder stands in for it then.
  const QFileInfo folder(folder_);
  setup.initialFolder = folder.isWritable() ? folder_ : QDir::homePath();
  setup.presetName = QStringLiteral("gorec%1").arg(g_.SaveSerial);
  const std::optional<QString> path = platform_.SaveFileDialog(setup);
  if (!path || path->isEmpty()) return;

  const bool sgf = IsSgfName(*path);
  const bool withTexts = sgf && g_.RecordLoaded;
  if (withTexts && recordTexts_.variations && !mainLineAgreed_) {
    if (platform_.ShowMessage(
            tr("这个棋谱有变化图，本程序不保存变化图。\n只保存主线吗？"),
            tr("保存"), MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
      return;
    mainLineAgreed_ = true;
  }
  const std::string bytes =
      sgf ? FormatSgf(g_, withTexts ? &recordTexts_ : nullptr,
                      static_cast<std::size_t>(RecordMovesOnBoard()))
          : FormatRecordFile(g_);
  QString problem;
  if (!platform_.SaveFile(*path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          &problem)) {
    ShowError(tr("无法保存棋谱“%1”：%2").arg(*path, problem));
    return;
  }
  ++g_.SaveSerial;
  AfterHandler();
}

void Form1::Command7_Click() { ReplaceGame(StepForward); }

void Form1::Command8_Click() { ReplaceGame(StepBack); }

void Form1::Command9_Click() { ReplaceGame(ReturnToRecord); }

void Form1::Command10_Click() {
  Ui u = ui();
  NewGame(g_, u);
  g_.Komi = platform_.Komi();
  engine_->PositionReplaced();
  // Wipe the strip right of the board, where a printed record's repeat list stays, in the
  // window's own background colour.
  const QColor face = surface_->palette().color(surface_->backgroundRole());
  const Rgb colour{static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                   static_cast<std::uint8_t>(face.blue())};
  surface_->FillRect(g_.BoardOrigin + kBoardSize * g_.CellSize + 1, g_.BoardOrigin,
                     g_.BoardOrigin + 22 * g_.CellSize, g_.BoardOrigin + kBoardSize * g_.CellSize,
                     colour);
  recordPath_.clear();
  recordTexts_ = {};
  AfterHandler();
}

void Form1::Command11_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  if (!g_.RecordLoaded) return;
  Ui u = ui();
  WindowPrintHost host(*this, platform_, recordPath_);
  // The printed board is no game to play on: the computer stops, whatever the buttons say.
  engine_->End();
  engine_->PositionReplaced();
  PrintRecord(g_, u, *surface_, host);
  AfterHandler();
}

void Form1::Command12_Click() {
  Ui u = ui();
  holdLabels_ = true;  // a rebuild too
  ToggleMoveNumbers(g_, u);
  ShowHeldLabels();
  AfterHandler();
}

void Form1::Command13_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  // The first count of a board nobody has marked starts from the engine's view of the dead,
  // so its result is the one the players expect; the wait is bounded by the limit.
  if (!g_.OverlayShown) {
    SuggestDeadStones();
    WaitForSuggestion();
    if (closing_) return;  // closed while waiting: nothing left to count for
  }
  if (!BeginCount(g_, *cells_)) {
    AfterHandler();
    return;
  }
  const bool byStones =
      platform_.ShowMessage(FromView(Tr("Count", kCountQuestion)),
                            FromView(Tr("Count", kCountQuestionTitle)), MessageButtons::YesNo,
                            MessageIcon::None) == Answer::Yes;
  const CountTotals totals = TallyCount(g_, byStones, LabelNumber(LabelText(Label::Label7)),
                                        LabelNumber(LabelText(Label::Label9)));
  g_.Result = CountResult(totals.black, totals.white, byStones, g_.Komi);
  platform_.ShowMessage(QString::fromStdString(CountMessage(totals, byStones) + "\r\n" +
                                               CountResultLine(g_.Result, g_.Komi)),
                        FromView(Tr("Count", kCountResultTitle)), MessageButtons::Ok,
                        MessageIcon::None);
  AfterHandler();
}

void Form1::Form1_KeyHome() {
  if (started_ && IsEnabled(Button::Command8)) ReplaceGame(StepToRecordStart);
}

void Form1::Form1_KeyEnd() {
  if (started_ && IsEnabled(Button::Command7)) ReplaceGame(StepToRecordEnd);
}

void Form1::Command14_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  const QString address = platform_.WebAddress();
  if (address.isEmpty()) {
    platform_.ShowMessage(
        tr("尚未设置官网地址。\n请在设置文件“%1”的 [web] 段中写入 address=网址。")
            .arg(platform_.SettingsFilePath()),
        tr("官网"), MessageButtons::Ok, MessageIcon::Information);
    return;
  }
  // Only a web address is opened: the setting must not start programs or open local files.
  if (!IsWebAddress(address)) {
    platform_.ShowMessage(tr("官网地址“%1”不是 http 或 https 网址，不予打开。").arg(address),
                          tr("官网"), MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  if (!platform_.OpenUrl(address))
    platform_.ShowMessage(tr("无法打开网址“%1”。").arg(address), tr("官网"),
                          MessageButtons::Ok, MessageIcon::Warning);
}

void Form1::Command15_Click() {
  if (engine_->CallOut() || GameOver(g_) || !PersonToMove(g_, *this)) return;
  Ui u = ui();
  PassMove(g_, u);
  AfterHandler();
}

void Form1::Command16_Click() {
  EngineHold hold(*engine_);  // its dialogs must not let the computer move meanwhile
  if (engine_->CallOut() || GameOver(g_) || !PersonToMove(g_, *this)) return;
  if (platform_.ShowMessage(g_.BlackToMove ? tr("黑棋认输吗？") : tr("白棋认输吗？"), tr("认输"),
                            MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
    return;
  Resign(g_);
  AfterHandler();
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The layout follows the window, with the formulas of start-up.
  if (started_) ApplyLayout(frameGeometry().size());
}

void Form1::closeEvent(QCloseEvent* e) {
  closing_ = true;
  if (suggestionWait_) suggestionWait_->quit();
  if (engine_) engine_->Shutdown();
  QWidget::closeEvent(e);
}

}  // namespace weiqi
