// The game behind the window: it owns the GameState and composes the parts that follow it
// (the engine's turn, the clock, handicap placement, the record being studied, the dead-stone
// question, the engine's analysis, printing, the autosave), does what each control means, and
// keeps the one path every change of the game ends in. It has no widgets: the window builds
// the controls, forwards their events here and shows what the controller tells it through
// GameWindow; dialogs and message boxes go through the platform layer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/controller/analysis.h"
#include "app/controller/clock_keeper.h"
#include "app/controller/controller_host.h"
#include "app/controller/dead_stone_question.h"
#include "app/controller/dead_stones.h"
#include "app/controller/engine_analysis.h"
#include "app/controller/engine_turn.h"
#include "app/controller/folder_review.h"
#include "app/controller/game_autosave.h"
#include "app/controller/game_window.h"
#include "app/controller/handicap_placement.h"
#include "app/controller/live_analysis.h"
#include "app/controller/record_printing.h"
#include "app/controller/saved_extras.h"
#include "app/controller/studied_record.h"
#include "engine/engine_loop.h"
#include "game/clock.h"
#include "game/game_state.h"
#include "game/ports.h"
#include "platform/platform.h"
#include "record/open_record.h"
#include "record/position_edit.h"
#include "record/record_line.h"
#include "record/sgf.h"
#include "scoring/scratch.h"

namespace weiqi {

// Where the open and save dialogs start: the folder last used while it exists, else the
// user's documents folder (or home). `programFirst` ("[dialogs] classic=true") puts the
// program's folder before the documents, when the user can write there, as first designed.
QString FirstDialogFolder(const QString& last, const QString& program, const QString& documents,
                          bool programFirst = false);

class GameController final : public QObject, private ControllerHost {
  Q_OBJECT

 public:
  // `platform` answers every dialog; `folder` is the program's folder (data files, the engine
  // library, the default save folder). Both `platform` and `window` must outlive this.
  GameController(Platform& platform, GameWindow& window, QString folder, QObject* parent = nullptr);
  ~GameController() override;

  GameState& game() { return g_; }
  const GameState& game() const { return g_; }
  EngineLoop* engine() const { return &engines_.loop(); }
  // The file of the loaded record, for the printed page's name; empty when none.
  const QString& recordPath() const { return record_.path(); }
  // What the loaded SGF record holds besides its moves.
  const SgfTexts& recordTexts() const { return record_.texts(); }
  // The loaded record's whole tree and the line the review follows.
  const RecordLine& recordLine() const { return record_.line(); }
  // A collection's games, one line each (players, result, date, first comment), and the one
  // on the board; empty for a record of one game.
  QStringList GameSummaries() const { return record_.GameSummaries(); }
  std::size_t CurrentGame() const { return record_.CurrentGame(); }
  // Shows game `k` of the collection, the game left kept as it stands (with the moves played
  // on it) for saving.
  void SwitchGame(std::size_t k) { record_.SwitchGame(k); }
  // True while the board shows the loaded record's line at its record position.
  bool OnRecordLine() const { return record_.OnRecordLine(); }
  // How many of the moves on the board, from the first, are the loaded record's own.
  int RecordMovesOnBoard() const { return record_.RecordMovesOnBoard(); }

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
  std::string FlushAutosave() { return autosave_.Flush(); }
  // The file the game is autosaved to; empty when it is not.
  std::string AutosavePath() const { return autosave_.path(); }
  // Why the last game could not be restored, why the autosave cannot be written now, and why
  // an engine failed, for the state label; empty when nothing is to say.
  QString Note() const;
  // Bytes the autosave has written (benchmarks).
  std::uint64_t AutosaveBytesWritten() const { return autosave_.BytesWritten(); }

  // True while the computer thinks about the position on the board: presses on the board are
  // ignored and the pointer stays busy.
  bool ComputerThinking() const;
  // True while the pointer is to stay busy: the computer thinks or the dead stones are worked
  // out.
  bool Busy() const { return ComputerThinking() || dead_.Out(); }

  // What the controls mean, by what they do.
  void PressPoint(int index, int button);  // 1 left: play; 2 right: mark dead; 4 middle
  // A choice in Combo1 (`black`) or Combo2: who plays that side.
  void PlayerChosen(bool black, Player player);
  void StartEngine();                                  // Command1 "开始"
  void StopEngine();                                   // Command2 "停止"
  void OpenRecord() { record_.Open(); }                // Command3 "装入"
  void ToggleAnalysis();                               // Command4 "分析"
  void TakeBack() { record_.TakeBack(); }              // Command5 "悔棋"
  void SaveRecord() { record_.Save(); }                // Command6 "保存"
  void StepForward() { record_.StepForward(); }        // Command7 "下一步"
  void StepBack() { record_.StepBack(); }              // Command8 "上一步"
  void ReturnToRecord() { record_.ReturnToRecord(); }  // Command9 "回归棋谱"
  void NewGame();                            // Command10 "重新开始": the new-game dialog
  void PrintRecord() { printing_.Print(); }  // Command11 "打印棋谱"
  void ToggleMoveNumbers();                  // Command12 "显示步数"
  void Count();                              // Command13 "数子数目"
  void OpenWebPage();                        // Command14 "官网"
  void Pass();                               // Command15 "停一手"
  void Resign();                             // Command16 "认输"
  void StepToRecordStart() { record_.StepToRecordStart(); }  // Home
  void StepToRecordEnd() { record_.StepToRecordEnd(); }      // End
  // Down (+1) and Up (-1): the next or previous variation at the node reached.
  void ChooseVariation(int step) { record_.ChooseVariation(step); }
  // A variation of the list: the line goes on with `child` of the node reached, one step.
  void GoToVariation(NodeId child) { record_.GoToVariation(child); }
  // A node of the tree view: the review follows the line through it, the board at its move.
  void GoToNode(NodeId node) { record_.GoToNode(node); }

  // The comment box: the comment of `node`, one of the nodes shown at the record position
  // reached, becomes `text` (empty removes it). Called with every keystroke.
  void SetComment(NodeId node, const QString& text) { record_.SetComment(node, text); }
  // Beside the variations at the node reached, for `child` of it: "设为主线" makes the line
  // through it the main line (the first child at every branch); "删除变化" asks, then takes it
  // and all after it out of the record.
  void MakeMainLine(NodeId child) { record_.MakeMainLine(child); }
  void DeleteVariation(NodeId child) { record_.DeleteVariation(child); }
  // "棋局信息…": the game information dialog, its answer written to the record's root; KM
  // gives the game its komi as a loaded record's KM does.
  void EditGameInfo() { record_.EditGameInfo(); }
  // Every edit of the loaded record (its comments, variations, game information) ends here;
  // it tells whoever keeps the record (recordChanged), as often as every keystroke of a
  // comment, and the game is autosaved as after every handler.
  void RecordChanged() override;

  // The edit mode ("编辑", Ctrl+E): a left press on the board edits the record at the node
  // reached with the tool chosen, in place of a move, and the computer makes no move while it
  // lasts. A game on the board that is not a loaded record becomes one, where it stands; a
  // board that left the record's line goes onto the line its moves made.
  void SetEditMode(bool on) { record_.SetEditMode(on); }
  bool EditMode() const { return record_.EditMode(); }
  void SetEditTool(EditTool tool) { record_.SetEditTool(tool); }
  EditTool editTool() const { return record_.editTool(); }
  // Each edit of the edit mode (stones, marks, labels, annotations, a variation pasted), and a
  // variation deleted or made the main line, undone and done again, the board going to the
  // node it was made at.
  void UndoEdit() { record_.UndoEdit(); }
  void RedoEdit() { record_.RedoEdit(); }
  bool CanUndoEdit() const { return record_.CanUndoEdit(); }
  bool CanRedoEdit() const { return record_.CanRedoEdit(); }
  // "复制变化": the move reached and all that follows it; "粘贴变化": that as a new variation
  // at the node reached, which the line then follows.
  void CopyVariation() { record_.CopyVariation(); }
  void PasteVariation() { record_.PasteVariation(); }
  bool CanPasteVariation() const { return record_.CanPasteVariation(); }
  // The annotation of the move reached (TE, BM, IT, DO) and of the position (GB, GW, DM, UC);
  // the one it has, chosen again, is taken off.
  void SetMoveAnnotation(MoveAnnotation a) { record_.SetMoveAnnotation(a); }
  void SetPositionAnnotation(PositionAnnotation a) { record_.SetPositionAnnotation(a); }
  MoveAnnotation MoveAnnotationHere() const { return record_.MoveAnnotationHere(); }
  PositionAnnotation PositionAnnotationHere() const { return record_.PositionAnnotationHere(); }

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
  int HandicapToPlace() const { return handicap_.ToPlace(); }
  void Hint() { analysis_.Hint(); }          // Command17 "提示"
  void Review() { analysis_.Review(); }      // Command18 "复盘"
  void Research() { analysis_.Research(); }  // Command19 "研究": the live analysis on and off
  bool Researching() const { return analysis_.Researching(); }
  void CancelReview() { analysis_.CancelReview(); }  // the review's "取消"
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
  void ReviewBooklet() { analysis_.ReviewBooklet(); }
  // To move `move` of the loaded record, its comment shown, and a reviewed mistake's better
  // line on the board.
  void GoToMove(int move);

  // Replaces who gives hints, estimates and reviews (tests); null for nobody.
  void SetAnalyst(std::unique_ptr<GameAnalyst> analyst) {
    analysis_.SetAnalyst(std::move(analyst));
  }
  // True while the engine works out a hint, an estimate or a review.
  bool HintOut() const { return analysis_.HintOut(); }
  bool EstimateOut() const { return analysis_.EstimateOut(); }
  bool Reviewing() const { return analysis_.Reviewing(); }
  // The last review, entry k for move k + 1 of the record.
  const std::vector<MoveReview>& review() const { return analysis_.review(); }

  // Replaces who tells the dead stones before a count (tests); null for nobody. A question
  // still out with the one before is forgotten.
  void SetDeadStoneAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor) {
    dead_.SetAdvisor(std::move(advisor));
  }
  // True while the advisor works out the dead stones.
  bool SuggestionOut() const { return dead_.Out(); }

  // The game clock, started by a new game with the settings' time control.
  const GameClock& clock() const { return clock_.clock(); }
  // Replaces the monotonic time source, in milliseconds (tests); the clock's timer still
  // fires on real time, so tests call ClockTick() themselves.
  void SetTimeSource(std::function<Millis()> now) { clock_.SetTimeSource(std::move(now)); }
  // What the clock's timer does: the clocks shown, the last seconds counted aloud, a side
  // whose time has run out losing.
  void ClockTick() { clock_.Tick(); }

 private:
  // ControllerHost: the one path after every change, and what the parts ask of the controller.
  void Changed() override;
  void ReplaceGame(const std::function<void(GameState&, Ui&)>& change) override;
  void Autosave() override;
  bool Started() const override { return started_; }
  bool Closing() const override { return closing_; }
  bool BoardFree() const override;

  // After every change: the two passes that end a started game bring the suggested dead
  // stones once.
  void CheckGameEnd();
  // The computer's move (or none, when its answer came too late) was played: the record
  // follows a move played into it, then the change goes the way of every other.
  void EngineMoved();
  bool Restore(const SavedGame& saved);
  // What the window adds to the game's autosave: players, setup, clock, the record's name.
  SavedExtras WindowExtras() const;
  // Whether any node of the loaded record tells a side's time left (BL, WL), worked out once
  // for each revision of its tree: most records tell none, and the clocks' search back through
  // the line for one would make every step cost the line's length.
  bool RecordTellsTimes() const;
  mutable std::optional<std::uint64_t> timesRevision_;
  mutable bool recordTellsTimes_ = false;
  void TakeWindowExtras(const SavedGame& saved);
  // Combo1 and Combo2 written from who plays each side.
  void ShowPlayers();
  void ShowError(const QString& text);
  // The empty board of a new game, komi and players set, before any stone.
  void ClearForNewGame(float komi, int size);
  void BeginGame(const NewGameSetup& setup, const std::vector<std::pair<int16, int16>>& handicap);
  // The count by the game's known rules, after BeginCount drew its squares.
  void CountByRules();

  Platform& platform_;
  GameWindow& window_;
  QString folder_;
  GameState g_;
  PositionWatch watch_{g_};
  ScoringScratch scoring_;     // the walks of the analysis and the count
  bool squaresShown_ = false;  // their squares are over the board
  bool started_ = false;
  bool closing_ = false;
  QString openAtStart_;
  QByteArray openAtStartBytes_;
  bool engineIntoRecord_ = false;      // the computer's move now coming goes into the record
  std::optional<NewGameSetup> setup_;  // how the game on the board was set up, if by the dialog
  // The players the drop-downs were given by the last new game (start-up: two persons).
  std::pair<Player, Player> playersSet_{Player::Person, Player::Person};
  QStringList folderOptions_;
  std::unique_ptr<FolderReview> folderReview_;

  // The parts, each after those it uses.
  EngineTurn engines_;
  ClockKeeper clock_;
  HandicapPlacement handicap_;
  StudiedRecord record_;
  DeadStoneQuestion dead_;
  EngineAnalysis analysis_;
  RecordPrinting printing_;
  GameAutosave autosave_;
};

}  // namespace weiqi
