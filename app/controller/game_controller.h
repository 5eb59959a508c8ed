// The game behind the window: it owns the GameState, the engine loop and the dead-stone
// question, and does what each control means. It has no widgets: the window builds the
// controls, forwards their events here and shows what the controller tells it through
// GameWindow; dialogs and message boxes go through the platform layer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/analysis.h"
#include "app/controller/dead_stones.h"
#include "app/controller/folder_review.h"
#include "app/controller/live_analysis.h"
#include "engine/background_work.h"
#include "engine/engine_library.h"
#include "game/clock.h"
#include "game/game_state.h"
#include "game/ports.h"
#include "platform/platform.h"
#include "print/printed_record.h"
#include "record/open_record.h"
#include "record/position_edit.h"
#include "record/record_line.h"
#include "record/record_marks.h"
#include "record/sgf.h"
#include "scoring/scratch.h"

class QEventLoop;
class QTimer;

namespace weiqi {

class Autosaver;
class EngineHold;
class EngineLoop;
class OrphanAutosave;
struct SavedGame;

// What the controller needs of the window that shows the game.
class GameWindow {
 public:
  virtual ~GameWindow() = default;
  // The cells, labels, buttons, sound and pointer, as the core writes them.
  virtual Ui ui() = 0;
  // After a handler or an engine answer: the cells get their pixels once, for what they were
  // left showing, and the labels (from the game's counters) and the record panel follow the
  // game.
  virtual void ShowGame() = 0;
  // The record panel alone, after the computer's move.
  virtual void ShowRecordTexts() = 0;
  // The busy pointer, while the computer thinks or works out the dead stones; the turn
  // pointer (Feedback::SetTurnPointer) gives the stone back.
  virtual void ShowBusy() = 0;
  virtual void SetTitle(const QString& title) = 0;
  // Wipes all a printed record left on the window's surface, repeat list and board alike.
  virtual void WipeSheet() = 0;
  // The last seconds of the side to move's period, each as it is counted with a tick.
  virtual void AnnounceSeconds(bool black, int seconds) {
    (void)black;
    (void)seconds;
  }
  // The two clocks, under each player's row; empty texts hide them (no time control).
  virtual void ShowClocks(const QString& black, const QString& white) {
    (void)black;
    (void)white;
  }
  // The engine's hint: numbered marks on the board (1 = best), number 0 a light mark on a
  // stone of a group in danger; empty takes them away.
  struct HintMark {
    int16 col, row;
    int number;
    bool operator==(const HintMark&) const = default;
  };
  virtual void ShowHints(const std::vector<HintMark>& marks) { (void)marks; }
  // The live analysis of the position shown ("研究"): its candidates and ownership, for the
  // side to move (`blackToMove`); empty for none. `on`: whether "研究" is on.
  virtual void ShowLiveAnalysis(const LiveView& view, bool blackToMove) {
    (void)view, (void)blackToMove;
  }
  virtual void ShowResearching(bool on) { (void)on; }
  // The engine's view in the panel beside the board: a hint's values, a score estimate, a
  // reviewed move's better line; empty for none.
  virtual void ShowAnalysis(const QString& text) { (void)text; }
  // The busy pointer on the hint button alone, while the engine thinks about a hint.
  virtual void ShowHintBusy(bool busy) { (void)busy; }
  // A review's progress: `done` of `total` positions; total 0 when none is running.
  virtual void ShowReviewProgress(int done, int total) {
    (void)done;
    (void)total;
  }
  // The mistakes a review found, and the positions it has no result for, by move number, each
  // with its text; a click on one goes to that move (GameController::GoToMove).
  struct Mistake {
    int move;
    QString text;
    bool noResult = false;
  };
  virtual void ShowMistakes(const std::vector<Mistake>& mistakes) { (void)mistakes; }
  // The window's own drawing surface, under the cells, where the printed record is drawn.
  virtual Surface& sheet() = 0;
  // Hiding the cells and printing what the window shows.
  virtual PrintHost& printHost() = 0;
  // Combo1 (black) or Combo2 shows `item` (kPerson, kComputer), as a choice made in it would.
  virtual void SetPlayerChoice(bool black, int item) = 0;
};

// Where the open and save dialogs start: the folder last used while it exists, else the
// user's documents folder (or home). `programFirst` ("[dialogs] classic=true") puts the
// program's folder before the documents, when the user can write there, as first designed.
QString FirstDialogFolder(const QString& last, const QString& program, const QString& documents,
                          bool programFirst = false);

class GameController final : public QObject {
  Q_OBJECT

 public:
  // `platform` answers every dialog; `folder` is the program's folder (data files, the engine
  // library, the default save folder). Both `platform` and `window` must outlive this.
  GameController(Platform& platform, GameWindow& window, QString folder, QObject* parent = nullptr);
  ~GameController() override;

  GameState& game() { return g_; }
  const GameState& game() const { return g_; }
  EngineLoop* engine() const { return engine_.get(); }
  // The file of the loaded record, for the printed page's name; empty when none.
  const QString& recordPath() const { return recordPath_; }
  // What the loaded SGF record holds besides its moves.
  const SgfTexts& recordTexts() const { return recordTexts_; }
  // The loaded record's whole tree and the line the review follows.
  const RecordLine& recordLine() const { return recordLine_; }
  // A collection's games, one line each (players, result, date, first comment), and the one
  // on the board; empty for a record of one game.
  QStringList GameSummaries() const;
  std::size_t CurrentGame() const { return game_; }
  // Shows game `k` of the collection, the game left kept as it stands (with the moves played
  // on it) for saving.
  void SwitchGame(std::size_t k);
  // True while the board shows the loaded record's line at its record position.
  bool OnRecordLine() const;
  // How many of the moves on the board, from the first, are the loaded record's own.
  int RecordMovesOnBoard() const;

  // Start-up, once the window has its cells and its players: the start values of the game,
  // then the record named at start, if any.
  void Start();
  bool started() const { return started_; }
  // A record named on the command line: loaded as "装入" would once start-up has run.
  // `bytes` (when given) is the file name as the system has it: a name that is not UTF-8 (GBK
  // from an old archive) opens by its bytes, while `path` is how it is shown.
  void OpenAtStart(const QString& path, const QByteArray& bytes = {}) {
    openAtStart_ = path;
    openAtStartBytes_ = bytes;
  }
  // The window closes: nothing waits and the computer makes no further call. A normal end:
  // the autosave of the game goes.
  void Close();

  // Waits until the autosave is on disk (tests, benchmarks); the reason of a failed write.
  std::string FlushAutosave();
  // The file the game is autosaved to; empty when it is not.
  std::string AutosavePath() const;
  // Why the last game could not be restored, why the autosave cannot be written now, and why
  // an engine failed, for the state label; empty when nothing is to say.
  QString Note() const;
  // Bytes the autosave has written (benchmarks).
  std::uint64_t AutosaveBytesWritten() const;

  // True while the computer thinks about the position on the board: presses on the board are
  // ignored and the pointer stays busy.
  bool ComputerThinking() const;
  // True while the pointer is to stay busy: the computer thinks or the dead stones are worked
  // out.
  bool Busy() const { return ComputerThinking() || suggesting_; }

  // What the controls mean, by what they do.
  void PressPoint(int index, int button);  // 1 left: play; 2 right: mark dead; 4 middle
  void PlayersChanged();                   // Combo1 or Combo2
  void StartEngine();                      // Command1 "开始"
  void StopEngine();                       // Command2 "停止"
  void OpenRecord();                       // Command3 "装入"
  void ToggleAnalysis();                   // Command4 "分析"
  void TakeBack();                         // Command5 "悔棋"
  void SaveRecord();                       // Command6 "保存"
  void StepForward();                      // Command7 "下一步"
  void StepBack();                         // Command8 "上一步"
  void ReturnToRecord();                   // Command9 "回归棋谱"
  void NewGame();                          // Command10 "重新开始": the new-game dialog
  void PrintRecord();                      // Command11 "打印棋谱"
  void ToggleMoveNumbers();                // Command12 "显示步数"
  void Count();                            // Command13 "数子数目"
  void OpenWebPage();                      // Command14 "官网"
  void Pass();                             // Command15 "停一手"
  void Resign();                           // Command16 "认输"
  void StepToRecordStart();                // Home
  void StepToRecordEnd();                  // End
  // Down (+1) and Up (-1): the next or previous variation at the node reached.
  void ChooseVariation(int step);
  // A variation of the list: the line goes on with `child` of the node reached, one step.
  void GoToVariation(NodeId child);
  // A node of the tree view: the review follows the line through it, the board at its move.
  void GoToNode(NodeId node);

  // The comment box: the comment of `node`, one of the nodes shown at the record position
  // reached, becomes `text` (empty removes it). Called with every keystroke.
  void SetComment(NodeId node, const QString& text);
  // Beside the variations at the node reached, for `child` of it: "设为主线" makes the line
  // through it the main line (the first child at every branch); "删除变化" asks, then takes it
  // and all after it out of the record.
  void MakeMainLine(NodeId child);
  void DeleteVariation(NodeId child);
  // "棋局信息…": the game information dialog, its answer written to the record's root; KM
  // gives the game its komi as a loaded record's KM does.
  void EditGameInfo();
  // Every edit of the loaded record (its comments, variations, game information) ends here;
  // it tells whoever keeps the record (recordChanged), as often as every keystroke of a
  // comment, and the game is autosaved as after every handler.
  void RecordChanged();

  // The edit mode ("编辑", Ctrl+E): a left press on the board edits the record at the node
  // reached with the tool chosen, in place of a move, and the computer makes no move while it
  // lasts. A game on the board that is not a loaded record becomes one, where it stands; a
  // board that left the record's line goes onto the line its moves made.
  void SetEditMode(bool on);
  bool EditMode() const { return editHold_ != nullptr; }
  void SetEditTool(EditTool tool) { editTool_ = tool; }
  EditTool editTool() const { return editTool_; }
  // Each edit of the edit mode (stones, marks, labels, annotations, a variation pasted), and a
  // variation deleted or made the main line, undone and done again, the board going to the
  // node it was made at.
  void UndoEdit();
  void RedoEdit();
  bool CanUndoEdit() const { return edits_.CanUndo(); }
  bool CanRedoEdit() const { return edits_.CanRedo(); }
  // "复制变化": the move reached and all that follows it; "粘贴变化": that as a new variation
  // at the node reached, which the line then follows.
  void CopyVariation();
  void PasteVariation();
  bool CanPasteVariation() const { return copied_.has_value(); }
  // The annotation of the move reached (TE, BM, IT, DO) and of the position (GB, GW, DM, UC);
  // the one it has, chosen again, is taken off.
  void SetMoveAnnotation(MoveAnnotation a);
  void SetPositionAnnotation(PositionAnnotation a);
  MoveAnnotation MoveAnnotationHere() const;
  PositionAnnotation PositionAnnotationHere() const;

 signals:
  // The loaded record was edited (RecordChanged).
  void recordChanged();
  // The edit mode began or ended.
  void editModeChanged(bool on);

 public:
  // Starts the game the players set up, at once: handicap stones on the star points (or
  // placed by the person, or where the engine chooses them), the players in the drop-downs,
  // the engine's strength, and the computer's first move if it is to move.
  void StartGame(const NewGameSetup& setup);
  // What the label beside the move number says: whose turn it is, how the game ended, or how
  // many handicap stones are still to be placed.
  QString StateLine() const;
  // Handicap stones the person is still to place, one press on the board each.
  int HandicapToPlace() const { return placing_; }
  void Hint();      // Command17 "提示"
  void Review();    // Command18 "复盘"
  void Research();  // Command19 "研究": the live analysis on and off
  bool Researching() const { return researching_; }
  void CancelReview();  // the review's "取消"
  // "复盘文件夹…": a folder of records and a folder for the reviewed ones asked, and their
  // review by weiqi-tool started in the background; the one still running, if any, is not
  // replaced. Null when a dialog was cancelled.
  FolderReview* ReviewFolder();
  FolderReview* folderReview() const { return folderReview_.get(); }
  // A reviewed record of the folder's review opened, as "装入" opens a file.
  void OpenReviewedRecord(const QString& path);
  // Further options of the folder's review by weiqi-tool (tests: "--level 1").
  void SetFolderReviewOptions(QStringList options) { folderOptions_ = std::move(options); }
  // The panel's "复盘小册子…": the last review, of the record loaded, saved as a booklet.
  void ReviewBooklet();
  // To move `move` of the loaded record, its comment shown, and a reviewed mistake's better
  // line on the board.
  void GoToMove(int move);

  // Replaces who gives hints, estimates and reviews (tests); null for nobody.
  void SetAnalyst(std::unique_ptr<GameAnalyst> analyst);
  // True while the engine works out a hint, an estimate or a review.
  bool HintOut() const { return hinting_; }
  bool EstimateOut() const { return estimating_; }
  bool Reviewing() const { return reviewing_; }
  // The last review, entry k for move k + 1 of the record.
  const std::vector<MoveReview>& review() const { return review_; }

  // Replaces who tells the dead stones before a count (tests); null for nobody. A question
  // still out with the one before is forgotten.
  void SetDeadStoneAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor);
  // True while the advisor works out the dead stones.
  bool SuggestionOut() const { return suggesting_; }

  // The game clock, started by a new game with the settings' time control.
  const GameClock& clock() const { return clock_; }
  // Replaces the monotonic time source, in milliseconds (tests); the clock's timer still
  // fires on real time, so tests call ClockTick() themselves.
  void SetTimeSource(std::function<Millis()> now) { now_ = std::move(now); }
  // What the clock's timer does: the clocks shown, the last seconds counted aloud, a side
  // whose time has run out losing.
  void ClockTick();

 private:
  // The line goes on with `child` of the branch at the position reached, the board following.
  void ChooseVariationHere(NodeId child);
  class ModalHold;
  // The clock of a new game starts as its first move is awaited.
  void StartClock(const TimeControl& tc);
  // After every handler and engine answer: the clock charges the moves made since, gives back
  // those taken back, and stops with the game.
  void FollowClock();
  void ShowClocks(Millis now);
  Millis Now() const;

  void TakeHint(std::uint64_t ticket, const std::optional<std::vector<HintMove>>& best);
  void AskEstimate();
  void TakeEstimate(std::uint64_t ticket, const std::optional<ScoreView>& estimate);
  void TakeReview(std::uint64_t ticket, const std::optional<std::vector<MoveReview>>& result);
  // The hint and the estimate shown go when the game moves on.
  void ForgetStaleAnalysis();
  void ShowAnalysisText();
  // The hint's or the better line's marks, and the groups in danger, over the board.
  void ShowEngineMarks();

  // After every handler and engine answer: the window shows the game, the two passes that end
  // it bring the suggested dead stones once, and the engine loop looks at it.
  void Changed();
  void CheckGameEnd();
  // The record's marks at the node reached, the last ones taken off.
  void ShowMarks();
  void ReplaceGame(const std::function<void(GameState&, Ui&)>& change);
  // The record to save as SGF: the tree, the board's own moves after it left the line as a
  // variation there, the game's komi and result in the root.
  GameTree TreeToSave() const;
  // Adds the board's own moves after it left the record's line to `tree`, as a variation
  // there (following the children that already play them); returns the node of the last.
  NodeId AddOwnMoves(GameTree& tree) const;
  // The edits of the edit mode: `edit` changes the record (and the board) at the node reached,
  // answering whether it changed anything; the record before it is kept for undo.
  bool EditReady() const;
  void Edit(const std::function<bool(GameState&, Ui&)>& edit);
  void StepEdits(bool back);
  // The game on the board as a loaded record, standing at its last move.
  void MakeRecordOfGame();
  // A board that left the loaded record's line goes onto the line its own moves made there.
  void GoOntoOwnLine();
  // After every change: moves played during a review become a variation of the record, to be
  // chosen there after "回归棋谱" and saved with it.
  void KeepOwnMoves();
  // True when a move played now goes into the record and the review stays: the board is on the
  // line at a node that goes on, or on a line that moves played earlier made.
  bool MoveGoesIntoRecord() const;
  // After such a move, the person's or the computer's: it becomes the child of the node it was
  // played at (the child that plays it, if there is one) and the review follows it.
  void FollowPlayedMove();
  // "悔棋" on a line that moves played during the review made: back one move (to the person's
  // turn against the computer), and at the branch point onto the line followed before.
  void TakeBackPlayedMove();
  bool LoadRecordFile(const QString& path, const QByteArray& bytes = {});
  // The game of `opened` onto the board for review, as loading a file puts it.
  void ShowOpenedGame(OpenedRecord opened);
  // After every change: the game goes to its autosave, off the window's thread, once for the
  // changes of a short while (steps held down would each format the whole record).
  void Autosave();
  void AutosaveNow();
  // At start: the games windows that are gone left unsaved, offered back.
  void OfferRestore();
  // While a clock runs, its time goes to the autosave once a second.
  void AutosaveClock();
  bool Restore(const SavedGame& saved);
  // What the window adds to the game's autosave: players, setup, clock, the record's name.
  std::vector<std::pair<std::string, std::string>> WindowExtras() const;
  void TakeWindowExtras(const SavedGame& saved);
  // True for a child of the node the board shows on the record's line, during review: the
  // variations the panel lists.
  bool IsVariationHere(NodeId child) const;
  void ShowError(const QString& text);
  QString DialogFolder() const;
  // The empty board of a new game, komi and players set, before any stone.
  void ClearForNewGame(float komi);
  void BeginGame(const NewGameSetup& setup, const std::vector<std::pair<int16, int16>>& handicap);
  // Each computer side's engine by its name in the engine list; a name the list lacks is
  // said below the game's state, and the default engine plays that side.
  void ChooseEngines(const NewGameSetup& setup);
  // The record names a computer side whose name was not typed as its engine calls itself,
  // once the engine, tried in the background, has said it.
  void NameEngines(const NewGameSetup& setup);
  // Tries the engine of a command line (empty: the settings' one), on whatever thread.
  EngineTrial TryEngine(const QString& command);
  // What the engine of a command line (empty: the settings' one) says of itself, tried in the
  // background once for the program's run; `then` is not called when it could not be tried.
  struct KnownEngine {
    QString name, version;
    bool listsLevel = false;
  };
  void KnowEngine(const std::string& command, std::function<void(const KnownEngine&)> then);
  // Whether the list's engine `engine` (empty: the default one) lists `level`, for the
  // new-game dialog.
  void AskListsLevel(const QString& engine, std::function<void(bool)> answer);
  // The engine of the command line `engine` (empty: the settings' engine, a side's without
  // one from the list) by the name it gives, else its list name; empty for GNU Go, whose
  // known name and words stay.
  QString HintEngineName(const std::string& engine = {}) const;
  // The hint's text: its best moves, or that nothing is worth playing.
  QString HintText(bool nothing, const QStringList& lines) const;
  // The engine a hint and the live analysis ask: the side to move's from the engine list, as
  // the new game chose it, else the settings' (empty).
  const std::string& SideEngine() const { return engineCommands_[g_.BlackToMove ? 0 : 1]; }
  // What the engine loop or a question could not do, below the game's state.
  void EngineFailed(const QString& text);
  void PlaceHandicapStone(int index);
  // Asks the advisor in the background; its answer marks the board only if the game is still
  // where it was and nobody has marked or unmarked a stone meanwhile.
  void SuggestDeadStones();
  // The count by the game's known rules, after BeginCount drew its squares.
  void CountByRules();
  // The rules a restored game was played by, from its record's RU.
  GameRules RulesOfRestored() const;
  // The stones the engine held in seki with its last suggestion, while the board is the one
  // it was asked about; empty otherwise.
  PointList SuggestedSeki() const;
  void TakeSuggestion(std::uint64_t ticket, const std::optional<EngineStatuses>& statuses);
  // Waits for the question out, handling events but no input, no longer than the limit.
  void WaitForSuggestion();
  struct Asked {
    BoardTable<int16> board;
    int16 moveNumber;
    bool blackToMove;
    std::uint64_t generation;
    bool operator==(const Asked&) const = default;
  };
  Asked Snapshot() const { return {g_.Board, g_.MoveNumber, g_.BlackToMove, markGeneration_}; }

  Platform& platform_;
  GameWindow& window_;
  QString folder_;
  GameState g_;
  ScoringScratch scoring_;     // the walks of the analysis and the count
  bool squaresShown_ = false;  // their squares are over the board
  bool started_ = false;
  bool closing_ = false;
  QString openAtStart_;
  QByteArray openAtStartBytes_;
  // The record's line when it was last reviewed: the booklet is of that record only.
  std::vector<std::pair<int16, int16>> reviewedLine_;
  QString recordPath_;
  SgfTexts recordTexts_;
  // A collection's games as read, the one on the board as it was when shown; empty for one.
  std::vector<GameTree> games_;
  std::vector<TextPosition> gameOrigins_;
  mutable QStringList gameSummaries_;  // a line for each of games_, as they were read
  std::size_t game_ = 0;
  RecordLine recordLine_;
  // Where moves played during the review left the line it followed: that line's last node and
  // the record position they were played from. "回归棋谱" goes back there.
  struct Departure {
    NodeId leaf;
    int16 position;
  };
  std::optional<Departure> departure_;
  bool engineIntoRecord_ = false;  // the computer's move now coming goes into the record
  std::vector<PointMark> marksShown_;
  CommonPrefixFollower agreement_;  // of the move list and the record's list
  bool mainLineAgreed_ = false;     // the user agreed to save a record's main line only
  std::unique_ptr<EngineLoop> engine_;
  std::string engineCommands_[2];  // Black's and White's engines, as the loop was told them
  std::string hintEngine_;         // the engine of the hint out or shown
  EngineLibrary probeLibrary_;     // for trying engines; loaded at the first trial
  std::map<std::string, KnownEngine> knownEngines_;  // by command line
  std::map<std::string, std::vector<std::function<void(const KnownEngine&)>>> enginesAsked_;

  std::shared_ptr<DeadStoneAdvisor> advisor_;  // shared with the worker asking it
  BackgroundWork work_{this};
  std::chrono::milliseconds suggestTime_;
  bool suggesting_ = false;             // a question is out with the advisor
  bool suggestAgain_ = false;           // wanted for another position while one was out
  std::uint64_t suggestionTicket_ = 0;  // of the question out; older answers are dropped
  std::uint64_t markGeneration_ = 0;    // a change of the game or of the dead marks
  Asked suggestedFor_{};
  PointList suggestedSeki_;  // with the board it was suggested for
  BoardTable<int16> suggestedBoard_;
  QEventLoop* suggestionWait_ = nullptr;
  bool endSeen_ = false;  // the two passes that ended the game have had their suggestion

  std::shared_ptr<GameAnalyst> analyst_;  // shared with the workers asking it
  bool hinting_ = false, estimating_ = false, reviewing_ = false;
  bool estimateAgain_ = false;        // wanted for another position while one was out
  std::uint64_t analysisTicket_ = 0;  // of the hint and estimate out; older answers are dropped
  std::uint64_t reviewTicket_ = 0;
  std::optional<Asked> hintFor_, estimateFor_;  // the positions asked about
  std::optional<Asked> shownFor_;               // the position the marks and texts are of
  QString hintText_, estimateText_, lineText_;
  std::vector<GameWindow::HintMark> marks_, weakMarks_;  // shown over the board
  std::vector<MoveReview> review_;
  Platform::EstimateSettings estimateSettings_;
  bool researching_ = false;
  bool liveOwnership_ = false;
  // What the live analysis last showed of a node of the record: kept there as SBKV and SBKS,
  // as Sabaki keeps it, once the analysis moves on (while the tree's shape stays).
  struct LiveNote {
    NodeId node = kNoNode;
    std::uint64_t stamp = 0;
    float winRate = 0;
    std::optional<float> scoreLead;
  };
  std::optional<LiveNote> liveNote_;
  void KeepLiveNote();
  // The record's node an estimate was asked for, and the tree's shape then: GNU Go's answer
  // is kept there as Black's lead (SBKS), for the score graph.
  std::optional<std::pair<NodeId, std::uint64_t>> estimateNode_;
  void KeepEstimate(float lead);
  std::unique_ptr<LiveAnalysis> live_;
  struct ReviewProgress {
    std::atomic<int> done = 0, total = 0;
  };
  std::shared_ptr<ReviewProgress> progress_;
  QTimer* progressTimer_;

  GameClock clock_;
  std::function<Millis()> now_;
  QTimer* clockTimer_;
  int clockMoves_ = 0;       // the moves the clock has charged
  int clockBase_ = 0;        // the moves on the board as the clock started
  int countedSecond_ = -1;   // the last second of a period counted aloud
  bool clockAtEnd_ = false;  // paused because the game is over

  std::unique_ptr<EngineHold> editHold_;  // while the edit mode lasts
  EditTool editTool_ = EditTool::Black;
  EditHistory edits_;
  std::optional<GameTree> copied_;  // the variation "复制变化" copied

  std::unique_ptr<Autosaver> autosave_;
  QStringList folderOptions_;
  std::unique_ptr<FolderReview> folderReview_;
  QTimer* autosaveTimer_ = nullptr;
  Millis clockSaved_ = 0;  // when the clock's time went to the autosave last
  QString note_;
  QString engineNote_;  // why an engine failed, until a new game

  std::optional<NewGameSetup> setup_;  // how the game on the board was set up, if by the dialog
  // The players the drop-downs were given by the last new game (start-up: two persons).
  std::pair<int, int> playersSet_{kPerson, kPerson};
  int placing_ = 0;                    // handicap stones the person is still to place
  std::uint64_t placementTicket_ = 0;  // of the engine's handicap placement asked for
};

}  // namespace weiqi
