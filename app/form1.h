// The main window: the board of 361 cells on the left, labels, drop-downs and sixteen
// buttons on the right. It builds the controls, forwards their events to its GameController,
// which owns the game, and shows what the core does through the Controls and Feedback
// interfaces; the cells paint through a CellView.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/game_controller.h"
#include "app/layout.h"
#include "app/menu_table.h"
#include "game/game_state.h"
#include "game/ports.h"
#include "platform/platform.h"
#include "record/analysis_values.h"
#include "record/sgf.h"
#include "view/board_view.h"

namespace weiqi {

class BoardCoordinates;
class Canvas;
class CellView;
class EditTools;
class EngineLoop;
class FolderReviewWindow;
class PictureFiles;
class RecordPanel;

class Form1 final : public QWidget, public Controls, public Feedback, private GameWindow {
  Q_OBJECT

 public:
  // `platform` answers every dialog and plays every sound; it must outlive the window.
  explicit Form1(Platform& platform, QWidget* parent = nullptr);
  ~Form1() override;

  // The window's caption and its maximized show.
  void Load();
  // Start-up, the first time the window becomes active; later calls do nothing.
  void Activate();
  bool started() const { return started_; }

  GameController& controller() { return *controller_; }
  const GameController& controller() const { return *controller_; }
  GameState& state() { return controller_->game(); }
  const GameState& state() const { return controller_->game(); }
  // `Pic(index)`, the cell at (col, row); nullptr before start-up.
  BoardCell* cell(int col, int row) const;
  // The widget that shows the cells and takes their presses.
  BoardView* board() const { return board_; }
  Canvas* surface() const { return surface_; }
  // The client area as it now looks, with the sheet and the controls drawn again at the
  // resolution of whatever device the page is drawn on.
  PrintedPage Page();
  QPushButton* command(Button b) const { return commands_[static_cast<std::size_t>(b)]; }
  QComboBox* combo(bool black) const { return black ? Combo1 : Combo2; }
  QLabel* label(int n) const;
  // "棋谱 N 手" while a record is loaded.
  QLabel* recordLabel() const { return RecordLabel; }
  // The players' clocks, shown while the game has a time control.
  QLabel* clockLabel(bool black) const { return black ? BlackClock : WhiteClock; }
  BoardCoordinates* coordinates() const { return coordinates_; }
  // The layout the window was last placed by.
  const WindowLayout& layout() const { return layout_; }
  EngineLoop* engine() const { return controller_->engine(); }
  // The program's folder: data files, the engine library and the default save folder.
  QString programFolder() const { return folder_; }
  // What the label below the game's state says, whole: the label shows what fits of it, the
  // rest behind "…", its tooltip and a click on it.
  const QString& stateText() const { return stateText_; }
  // Made on the first call if nothing has needed it yet.
  RecordPanel* recordPanel() const { return &const_cast<Form1*>(this)->Panel(); }
  const SgfTexts& recordTexts() const { return controller_->recordTexts(); }
  // The edit mode's actions, for the record panel's tool row and the menus.
  EditTools* editTools() const { return editTools_; }
  // The window of "复盘文件夹…", once it was asked for; null before.
  FolderReviewWindow* folderReviewWindow() const { return folderReviewWindow_; }

  // A record named on the command line: loaded as "装入" would once start-up has run.
  // As GameController::OpenAtStart.
  void OpenAtStart(const QString& path, const QByteArray& bytes = {});
  // The panel shows the loaded record's game information and the comment of the move
  // reached; `shown` false hides it whatever it holds (while the window is printed).
  void ShowRecordTexts() override;
  void ShowLiveAnalysis(const LiveView& view, bool blackToMove) override;
  void ShowResearching(bool on) override;
  // The score graph of the line followed, from what its nodes keep.
  void ShowScoreGraph();
  void SetRecordPanelShown(bool shown);

  // Controls
  void SetLabelText(Label label, std::string_view text) override;
  void SetLabelNumber(Label label, int number) override;
  void SetEnabled(Button button, bool enabled) override;
  void SetCaption(std::string_view caption) override;

  // Feedback
  void PlaySoundFile(std::string_view fileName) override;
  void SetTurnPointer(bool blackToMove) override;

  // The handlers, by control and event.
  void Pic_MouseDown(int index, Qt::MouseButton button);
  void Pic_MouseMove(int index);
  void Form1_MouseMove(double x, double y);  // window units in the client area
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();
  void Command11_Click();
  void Command12_Click();
  void Command13_Click();
  void Command14_Click();
  void Form1_KeyHome();  // to the start of the loaded record
  void Form1_KeyEnd();   // to its end
  void Form1_KeyDown();  // the next variation at the node reached
  void Form1_KeyUp();    // the previous one
  void Command15_Click();
  void Command16_Click();
  void Command17_Click();
  void Command18_Click();
  void Command19_Click();
  // Keys on the board while it has the keyboard focus: the arrows move its cursor, Enter or
  // Space plays there, Esc gives the keys back to the record. False for any other key.
  bool Pic_KeyDown(int key);
  // The wheel over the board: down steps forward through the record, up back; `delta` in
  // eighths of a degree, as Qt gives it.
  void Pic_Wheel(int delta);
  void RunCommand(WindowCommand command);
  // The menu's "复盘文件夹…": the folders asked, the review shown in its own small window.
  void MenuReviewFolder_Click();

  // The menu bar (hidden with "[view] menubar=false") and the action of each row of
  // kMenuEntries, in its order.
  QMenuBar* menuBar() const { return menuBar_; }
  QAction* menuAction(std::size_t entry) const { return actions_[entry]; }
  // The point the keyboard cursor is on, (col, row).
  std::pair<int, int> boardCursor() const { return cursor_; }
  // "D4 黑", "D4 空": the point and what stands on it, as the board tells a screen reader.
  QString PointText(int col, int row) const;
  // The last thing said to assistive technology: a move, a capture, whose turn, the game's end.
  QString lastAnnouncement() const { return announcement_; }

  // The hint marks over the board, for tests: (col, row, number).
  const std::vector<HintMark>& hintMarks() const { return hintMarks_; }
  // The live analysis over the board, and the three lines a candidate shows.
  const LiveView& liveAnalysis() const;
  QStringList CandidateText(const LiveCandidate& c) const;

 signals:
  // Each thing said to assistive technology, as it is said.
  void announced(const QString& text);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void StartUp();
  void CreateControls();
  void CreateMenus();
  void AddEditMenu();
  // The menu bar's height while it shows: everything else stands below it.
  int MenuTop() const;
  void MoveCursor(int dcol, int drow);
  void ShowCursor();
  // The lines of the game's board, and the window laid out anew for them.
  int BoardSize() const;
  void FitBoardSize();
  QSize laidOut_;  // the outer size the layout was last computed for
  // Tells assistive technology what changed in the game since it was last told.
  void AnnounceGame();
  void Announce(const QString& text);
  // Lays the window out for its present size: controls, board origin, cells and coordinates.
  void ApplyLayout(QSize outer);
  void PlaceControls(const WindowLayout& layout);
  void PlaceCells(const WindowLayout& layout);
  void CreateCells(const WindowLayout& layout);
  // The coordinates around a zoomed board while it is shown, under the board.
  void ShowCoordinates();
  void ShowRecordLength();
  // The record panel, made when first needed, and its place in the window.
  RecordPanel& Panel();
  QRect PanelPlace(const WindowLayout& layout) const;
  void PlacePanel(const WindowLayout& layout);
  void FitCaptions(const std::vector<QWidget*>& controls);
  QRect ToPixels(const Place& p) const;
  void ShowTurnPointer();
  void ShowStateLabel();
  void FitStateLabel();
  // Label5, Label7 and Label9 from the game's counters, when the core has written them.
  void ShowCounters();

  // GameWindow
  Ui ui() override;
  void ShowGame() override;
  void ShowBusy() override;
  void SetTitle(const QString& title) override;
  void WipeSheet() override;
  void ShowClocks(const QString& black, const QString& white) override;
  void AnnounceSeconds(bool black, int seconds) override;
  void ShowHints(const std::vector<HintMark>& marks) override;
  void ShowAnalysis(const QString& text) override;
  void ShowHintBusy(bool busy) override;
  void ShowReviewProgress(int done, int total) override;
  void ShowMistakes(const std::vector<Mistake>& mistakes) override;
  Surface& sheet() override;
  PrintHost& printHost() override;
  void SetPlayerChoice(bool black, Player player) override;

  Platform& platform_;
  QString folder_;
  QString stateText_;
  std::vector<QString> fitting_;  // texts known to fit the state label at fitSize_, fitFont_
  QSize fitSize_;
  QFont fitFont_;
  bool started_ = false;
  ViewSettings view_;
  WindowLayout layout_{};
  RecordPanel* panel_ = nullptr;
  bool panelShown_ = true;
  // The score graph's values, read again when the key changes.
  struct GraphKey {
    std::uint64_t stamp = 0;
    NodeId end = kNoNode;
    int moves = -1;
    std::uint64_t revision = 0;
    bool operator==(const GraphKey&) const = default;
  };
  GraphKey graphKey_;
  LineAnalysis graphValues_;
  // What the graph was last handed besides the move shown: unchanged, a step hands it nothing.
  bool graphShown_ = false;
  bool graphLead_ = false;
  std::vector<int> graphMistakes_;
  std::uint64_t recordRevision_ = 0;

  Canvas* surface_ = nullptr;                // the window's own drawing surface, under the cells
  BoardCoordinates* coordinates_ = nullptr;  // over the surface, around the cells
  BoardView* board_ = nullptr;               // the cells, 1..361; no design-time cell shown
  std::unique_ptr<CellView> cells_;
  bool countersShown_ = false;           // Label5, Label7 and Label9 show the game's counters
  std::unique_ptr<PictureFiles> icons_;  // the pointer icons
  qint64 pointerIcon_ = 0;               // cache key of the icon the pointer shows, 0 for none
  bool pointerBlack_ = true;             // the side whose icon the pointer is to show
  std::array<std::pair<qint64, QCursor>, 2> pointers_{};  // Black's and White's, by icon key
  bool pointerQueued_ = false;
  std::unique_ptr<PrintHost> printHost_;
  std::unique_ptr<GameController> controller_;
  EditTools* editTools_ = nullptr;
  FolderReviewWindow* folderReviewWindow_ = nullptr;

  // The controls under their names, captions and meanings in app/control_names.h.
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* RecordLabel = nullptr;             // "棋谱 N 手": the length of the loaded record
  QLabel* BlackClock = nullptr;              // Black's clock: "9:58", "读秒 2/3 · 18"
  QLabel* WhiteClock = nullptr;              // White's clock
  QComboBox* Combo1 = nullptr;               // who plays Black: "人" or "计算机"
  QComboBox* Combo2 = nullptr;               // who plays White
  std::array<QPushButton*, 20> commands_{};  // Command1..Command19
  QWidget* hintLayer_ = nullptr;             // over the cells: the hint marks
  std::vector<HintMark> hintMarks_;
  QMenuBar* menuBar_ = nullptr;
  std::array<QAction*, kMenuEntries.size()> actions_{};
  std::pair<int, int> cursor_{10, 10};
  bool boardWanted_ = false;    // Tab or F6 gave the board the keys, Esc has not taken them back
  int wheelDelta_ = 0;          // eighths of a degree not yet stepped
  QLabel* Announcer = nullptr;  // what is said to assistive technology, as its name
  QString announcement_;
  int announcedMove_ = -1;     // the move number last announced
  int announcedCaptures_ = 0;  // both sides' captures then
  QString announcedState_;     // the state line then
};

}  // namespace weiqi
