#include "app/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/board_coordinates.h"
#include "app/control_names.h"
#include "app/hint_layer.h"
#include "app/record_panel.h"
#include "app/tree_view.h"
#include "game/game_end.h"
#include "game/texts.h"
#include "platform/print_flow.h"
#include "print/printed_record.h"
#include "scoring/start_up.h"
#include "view/board_view.h"
#include "view/canvas.h"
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
  CreateShortcuts();
  cells_ = std::make_unique<CellView>([this](int col, int row) { return cell(col, row); }, folder_);
  printHost_ = std::make_unique<WindowPrintHost>(*this, platform_);
  controller_ =
      std::make_unique<GameController>(platform_, static_cast<GameWindow&>(*this), folder_);
}

Form1::~Form1() = default;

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
    (*combo)->addItems({tr("人"), tr("计算机")});
    (*combo)->setCursor(Qt::ArrowCursor);
    (*combo)->setCurrentIndex(-1);
    // A player changes only by a choice in the list: the drop-downs take no keyboard focus
    // (arrow keys meant for the board would change them) and ignore keys and the wheel; the
    // open list still takes its keys.
    (*combo)->setFocusPolicy(Qt::NoFocus);
    (*combo)->installEventFilter(this);
    connect(*combo, &QComboBox::activated, *combo, [c = *combo] { c->clearFocus(); });
    connect(*combo, &QComboBox::currentIndexChanged, this,
            [this] { controller_->PlayersChanged(); });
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

void Form1::CreateShortcuts() {
  // Each key does what its button does, and nothing while the button is disabled.
  const std::pair<QKeySequence, Button> keys[] = {
      {QKeySequence(Qt::Key_Right), Button::Command7},          // "下一步"
      {QKeySequence(Qt::Key_Left), Button::Command8},           // "上一步"
      {QKeySequence(Qt::CTRL | Qt::Key_Z), Button::Command5},   // "悔棋"
      {QKeySequence(Qt::CTRL | Qt::Key_S), Button::Command6},   // "保存"
      {QKeySequence(Qt::CTRL | Qt::Key_O), Button::Command3},   // "装入"
      {QKeySequence(Qt::CTRL | Qt::Key_N), Button::Command10},  // "重新开始"
      {QKeySequence(Qt::CTRL | Qt::Key_P), Button::Command11},  // "打印棋谱"
      {QKeySequence(Qt::CTRL | Qt::Key_H), Button::Command17},  // "提示"
      {QKeySequence(Qt::CTRL | Qt::Key_R), Button::Command18},  // "复盘"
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
  auto* down = new QShortcut(QKeySequence(Qt::Key_Down), this);
  connect(down, &QShortcut::activated, this, &Form1::Form1_KeyDown);
  auto* up = new QShortcut(QKeySequence(Qt::Key_Up), this);
  connect(up, &QShortcut::activated, this, &Form1::Form1_KeyUp);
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
  ShowCounters();  // the page shows the counters the printing replay has reached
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

  Combo1->setCurrentIndex(kPerson);
  Combo2->setCurrentIndex(kPerson);
  controller_->Start();
}

void Form1::OpenAtStart(const QString& path, const QByteArray& bytes) {
  controller_->OpenAtStart(path, bytes);
}

void Form1::ShowRecordTexts() {
  if (!started_) return;
  const GameState& g = state();
  if (!view_.recordPanel || !panelShown_ || PanelPlace(layout_).width() <= 0) {
    if (panel_) panel_->hide();
    return;
  }
  if (!g.RecordLoaded && !panel_) return;  // nothing to show, nor anything shown to take back
  Panel().AllowGameInfoEdit(g.RecordLoaded);
  if (!g.RecordLoaded) {
    panel_->treeView()->Show(nullptr, kNoNode);
    panel_->EditCommentOf(kNoNode);
    panel_->Show({}, {});  // the engine's part may still have something to say
    return;
  }
  const SgfTexts& texts = controller_->recordTexts();
  const QString info = RecordPanel::InfoText(texts);
  QString comment;
  std::vector<RecordPanel::Variation> variations;
  int current = -1;
  NodeId commentNode = kNoNode;
  if (controller_->OnRecordLine()) {
    const RecordLine& line = controller_->recordLine();
    commentNode = line.CommentNodeAt(g.RecordPosition);
    const std::string c = line.CommentAt(g.RecordPosition);
    comment = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
    comment.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const NodeId at = line.BranchAt(g.RecordPosition);
    if (line.tree().ChildCount(at) > 1) {
      const NodeId next = line.ChosenAt(g.RecordPosition);
      for (const NodeId child : line.tree().Children(at)) {
        if (child == next) current = static_cast<int>(variations.size());
        variations.push_back(
            {child, RecordPanel::VariationName(line.tree(), child, variations.size())});
      }
    }
  }
  const RecordLine& line = controller_->recordLine();
  panel_->treeView()->Show(&line,
                           controller_->OnRecordLine() ? line.NodeAt(g.RecordPosition) : kNoNode);
  panel_->EditCommentOf(commentNode);
  panel_->Show(info, comment, variations, current);
}

RecordPanel& Form1::Panel() {
  if (panel_) return *panel_;
  // Made when first needed: most games never show it, and a window starts quicker without.
  panel_ = new RecordPanel(this);
  panel_->hide();
  panel_->stackUnder(Combo1);  // where it stood among the controls made with the window
  PlacePanel(layout_);
  connect(panel_, &RecordPanel::cancelPressed, this, [this] { controller_->CancelReview(); });
  connect(panel_, &RecordPanel::bookletPressed, this, [this] { controller_->ReviewBooklet(); });
  connect(panel_, &RecordPanel::mistakeChosen, this,
          [this](int move) { controller_->GoToMove(move); });
  connect(panel_, &RecordPanel::VariationChosen, this,
          [this](NodeId node) { controller_->GoToVariation(node); });
  connect(panel_->treeView(), &TreeView::NodeChosen, this,
          [this](NodeId node) { controller_->GoToNode(node); });
  connect(panel_, &RecordPanel::CommentEdited, this,
          [this](NodeId node, const QString& text) { controller_->SetComment(node, text); });
  connect(panel_, &RecordPanel::MakeMainLinePressed, this,
          [this](NodeId node) { controller_->MakeMainLine(node); });
  connect(panel_, &RecordPanel::DeleteVariationPressed, this,
          [this](NodeId node) { controller_->DeleteVariation(node); });
  connect(panel_, &RecordPanel::GameInfoPressed, this, [this] { controller_->EditGameInfo(); });
  // A comment written or taken out changes the tree view's marks, not its layout.
  connect(controller_.get(), &GameController::recordChanged, panel_->treeView()->viewport(),
          qOverload<>(&QWidget::update));
  return *panel_;
}

QRect Form1::PanelPlace(const WindowLayout& layout) const {
  // Beside a zoomed board the free space is the layout's; beside the designed one the panel
  // keeps clear of the strip the printed repeat list uses.
  return ToPixels(layout.zoomed ? layout.infoPanel : RecordPanelPlace(layout, kCellSize));
}

void Form1::PlacePanel(const WindowLayout& layout) {
  if (panel_) panel_->setGeometry(PanelPlace(layout));
}

void Form1::SetRecordPanelShown(bool shown) {
  panelShown_ = shown;
  ShowRecordTexts();
}

void Form1::ApplyLayout(QSize outer) {
  layout_ = ComputeLayout(outer.width() / PixelsPerUnit(), outer.height() / PixelsPerUnit(), view_,
                          PixelsPerUnit());
  PlaceControls(layout_);
  surface_->setGeometry(rect());
  PlaceCells(layout_);
  if (hintLayer_) hintLayer_->setGeometry(rect());
}

void Form1::PlaceControls(const WindowLayout& layout) {
  const std::pair<int, QLabel*> labels[] = {{1, Label1}, {6, Label6}, {2, Label2},
                                            {8, Label8}, {4, Label4}, {7, Label7},
                                            {9, Label9}, {5, Label5}, {10, Label10}};
  std::vector<QWidget*> controls;
  for (const auto& [n, l] : labels) {
    l->setGeometry(ToPixels(layout.label(n)));
    controls.push_back(l);
  }
  RecordLabel->setGeometry(ToPixels(layout.recordLabel()));
  controls.push_back(RecordLabel);
  for (bool black : {true, false}) {
    clockLabel(black)->setGeometry(ToPixels(layout.clock(black)));
    controls.push_back(clockLabel(black));
  }
  for (bool black : {true, false}) {
    QComboBox* c = combo(black);
    const QRect r = ToPixels(layout.combo(black));
    c->setGeometry(r.x(), r.y(), r.width(), r.height() > 0 ? r.height() : c->sizeHint().height());
    controls.push_back(c);
  }
  for (int b = 1; b <= 18; ++b) {
    QPushButton* button = commands_[static_cast<std::size_t>(b)];
    button->setGeometry(ToPixels(layout.button(static_cast<Button>(b))));
    controls.push_back(button);
  }
  for (Button b : {Button::Command17, Button::Command18})
    command(b)->setVisible(view_.learnButtons);
  // The column's text grows with the window; without the zoom it keeps the toolkit's font.
  for (QWidget* w : controls) {
    QFont f = QApplication::font(w);
    if (layout.fontSize > 0) f.setPixelSize(std::max(UnitsToPixels(layout.fontSize), 1));
    if (w->font() != f) w->setFont(f);  // setting the font it has costs a relayout all the same
  }
  PlacePanel(layout);
}

void Form1::PlaceCells(const WindowLayout& layout) {
  if (board_) {
    for (int col = 1; col <= kBoardSize; ++col)
      for (int row = 1; row <= kBoardSize; ++row) {
        const int index = CellIndex(col, row);
        if (layout.zoomed) {
          const Place p = layout.cellInPixels(col, row);
          board_->PlaceCell(index, QRect(p.left, p.top, p.width, p.height));
          board_->cell(index)->SetScale(layout.cellPixels, kCellSize);
        } else {
          board_->PlaceCell(index, ToPixels(layout.cell(col, row, kCellSize)));
          board_->cell(index)->SetScale(0, 1);
        }
      }
    board_->FitToCells();
  }
  if (layout.zoomed) {
    const int side = 19 * layout.cellPixels + 2 * layout.marginPixels;
    coordinates_->setGeometry(0, 0, side, side);
    coordinates_->SetBoard(layout.boardPixels, layout.cellPixels, layout.marginPixels);
  }
  ShowCoordinates();
}

void Form1::ShowCoordinates() {
  coordinates_->setVisible(layout_.zoomed && view_.coordinates && board_ && !board_->isHidden());
  coordinates_->stackUnder(board_ ? static_cast<QWidget*>(board_) : Label1);
}

void Form1::CreateCells(const WindowLayout& layout) {
  const QImage texture = cells_->Texture();
  board_ = new BoardView(this);
  connect(board_, &BoardView::pressed, this, &Form1::Pic_MouseDown);
  connect(board_, &BoardView::moved, this, &Form1::Pic_MouseMove);
  PlaceCells(layout);
  board_->show();
  ShowCoordinates();
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row)
      PaintStartUpCell(*cell(col, row), texture, static_cast<int16>(col), static_cast<int16>(row));
}

BoardCell* Form1::cell(int col, int row) const {
  if (!OnBoard(col, row) || !board_) return nullptr;
  return board_->cell(CellIndex(col, row));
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
}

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
  // The cells get their pixels once, for what the handler left them showing.
  cells_->HandlerEnded();
  ShowCounters();
  ShowRecordLength();
  ShowRecordTexts();
  ShowStateLabel();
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
    if (label->text() != *text) label->setText(*text);
    label->setVisible(!text->isEmpty());
  }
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

void Form1::SetPlayerChoice(bool black, int item) {
  (black ? Combo1 : Combo2)->setCurrentIndex(item);
}

void Form1::ShowRecordLength() {
  const GameState& g = state();
  RecordLabel->setText(g.RecordLoaded ? tr("棋谱 %1 手").arg(g.RecordLength) : QString());
}

// Label10 follows the game; a settings file passed over stays said below it for the whole run.
void Form1::ShowStateLabel() {
  if (!started_) return;
  QString text = controller_->StateLine();
  for (const QString& note : {platform_.SettingsNote(), controller_->Note()})
    if (!note.isEmpty()) text += QLatin1Char('\n') + note;
  Label10->setText(text);
}

// --- Handlers: the controller does what each control means ---

void Form1::Pic_MouseDown(int index, Qt::MouseButton button) {
  if (panel_) panel_->commentBox()->clearFocus();  // the keys step through the record again
  controller_->PressPoint(index, button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4);
}

void Form1::Pic_MouseMove(int) {
  if (controller_->ComputerThinking()) return;  // the busy pointer stays while it thinks
  SetTurnPointer(state().BlackToMove);
}

void Form1::Form1_MouseMove(double x, double y) {
  if (controller_->ComputerThinking()) return;
  const double origin = static_cast<int16>(layout_.BoardOrigin);
  const double edge = origin + kBoardSize * kCellSize * layout_.Zoom;
  if (origin <= x && x < edge && origin < y && y < edge)
    SetTurnPointer(state().BlackToMove);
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
void Form1::Form1_KeyHome() { controller_->StepToRecordStart(); }
void Form1::Form1_KeyEnd() { controller_->StepToRecordEnd(); }
void Form1::Form1_KeyDown() { controller_->ChooseVariation(1); }
void Form1::Form1_KeyUp() { controller_->ChooseVariation(-1); }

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
