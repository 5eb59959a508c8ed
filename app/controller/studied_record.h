// The record being studied: the loaded record's tree and the line the review follows through
// it, a collection's other games, the moves played on the board kept in the record as a
// variation, the edits of the edit mode with their undo, the game information, and the record
// opened from and saved to its file.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/controller/clock_keeper.h"
#include "app/controller/controller_host.h"
#include "app/controller/game_window.h"
#include "engine/engine_loop.h"
#include "platform/platform.h"
#include "record/autosave.h"
#include "record/open_record.h"
#include "record/position_edit.h"
#include "record/record_line.h"
#include "record/record_marks.h"
#include "record/sgf.h"

namespace weiqi {

class StudiedRecord {
 public:
  struct Hooks {
    // A record was put on the board: the game on it before, with its setup, is gone.
    std::function<void()> opened;
    // The edit mode began or ended.
    std::function<void(bool on)> editModeChanged;
    // The game on the board was set up by the new-game dialog: its game information is the
    // record's.
    std::function<bool()> setUp;
  };
  // `folder` is the program's folder, where the open and save dialogs may start.
  StudiedRecord(ControllerHost& host, GameState& g, GameWindow& window, Platform& platform,
                EngineLoop& engine, ClockKeeper& clock, PositionWatch& watch, QString folder,
                Hooks hooks);
  StudiedRecord(const StudiedRecord&) = delete;
  StudiedRecord& operator=(const StudiedRecord&) = delete;

  // The file of the loaded record, for the printed page's name; empty when none.
  const QString& path() const { return recordPath_; }
  // What the loaded SGF record holds besides its moves; a game set up in the window, its
  // game information.
  const SgfTexts& texts() const { return recordTexts_; }
  SgfTexts& texts() { return recordTexts_; }
  // The loaded record's whole tree and the line the review follows.
  const RecordLine& line() const { return recordLine_; }
  RecordLine& line() { return recordLine_; }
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
  // Where the open and save dialogs start.
  QString DialogFolder() const;

  // First after every change: what the board's moves share with the record's, followed once.
  void FollowMoves();
  // After every change: moves played during a review become a variation of the record, to be
  // chosen there after "回归棋谱" and saved with it.
  void KeepOwnMoves();
  // After every change: the record's marks at the node reached, the last ones taken off; none
  // while the count's squares (`squaresShown`) are over the board.
  void ShowMarks(bool squaresShown);

  void Open();               // "装入"
  void Save();               // "保存"
  void TakeBack();           // "悔棋"
  void StepForward();        // "下一步"
  void StepBack();           // "上一步"
  void ReturnToRecord();     // "回归棋谱"
  void StepToRecordStart();  // Home
  void StepToRecordEnd();    // End
  // Opens the record file at `path`; `bytes` (when given) is the name as the system has it.
  // False, the user told why, when it could not be opened.
  bool Load(const QString& path, const QByteArray& bytes = {});

  // True when a move played now goes into the record and the review stays: the board is on
  // the line at a node that goes on, or on a line that moves played earlier made.
  bool MoveGoesIntoRecord() const;
  // After such a move, the person's or the computer's: it becomes the child of the node it
  // was played at (the child that plays it, if there is one) and the review follows it.
  void FollowPlayedMove();

  void ChooseVariation(int step);
  void GoToVariation(NodeId child);
  void GoToNode(NodeId node);
  // To move `move` of the loaded record.
  void GoToMove(int move);
  void SetComment(NodeId node, const QString& text);
  void MakeMainLine(NodeId child);
  void DeleteVariation(NodeId child);
  void EditGameInfo();

  void SetEditMode(bool on);
  bool EditMode() const { return editHold_ != nullptr; }
  void SetEditTool(EditTool tool) { editTool_ = tool; }
  EditTool editTool() const { return editTool_; }
  // A left press on board point `index` in the edit mode: the tool chosen edits the record.
  void EditAt(int index);
  void UndoEdit() { StepEdits(true); }
  void RedoEdit() { StepEdits(false); }
  bool CanUndoEdit() const { return edits_.CanUndo(); }
  bool CanRedoEdit() const { return edits_.CanRedo(); }
  void CopyVariation();
  void PasteVariation();
  bool CanPasteVariation() const { return copied_.has_value(); }
  void SetMoveAnnotation(MoveAnnotation a);
  void SetPositionAnnotation(PositionAnnotation a);
  MoveAnnotation MoveAnnotationHere() const;
  PositionAnnotation PositionAnnotationHere() const;

  // A new game: no record, no edits, no edit mode.
  void Clear();
  // The game on the board becomes a record to review, ending where it stands; false when it
  // has no move or does not read back.
  bool MakeRecordForReview();
  // A game restored from its autosave: its line and texts, and the record's name from
  // `saved`'s extras.
  void TakeRestored(RecordLine line, SgfTexts texts, const SavedGame& saved);
  void AddExtras(SavedExtras& out) const;
  // A collection's other games, in their order, as SGF: what its autosave keeps after the
  // game on the board; empty for a record of one game. Formatted again only when they change.
  const std::string& OtherGamesSgf() const;
  // The rules a restored game was played by, from its record's RU.
  GameRules RulesOfRestored() const;

 private:
  // The line goes on with `child` of the branch at the position reached, the board following.
  void ChooseVariationHere(NodeId child);
  // "悔棋" on a line that moves played during the review made: back one move (to the
  // person's turn against the computer), and at the branch point onto the line followed
  // before.
  void TakeBackPlayedMove();
  // The game of `opened` onto the board for review, as loading a file puts it.
  void ShowOpenedGame(OpenedRecord opened);
  // The record to save as SGF: the tree, the board's own moves after it left the line as a
  // variation there, the game's komi and result in the root.
  GameTree TreeToSave() const;
  // Adds the board's own moves after it left the record's line to `tree`, as a variation
  // there (following the children that already play them); returns the node of the last.
  NodeId AddOwnMoves(GameTree& tree) const;
  // True for a child of the node the board shows on the record's line, during review: the
  // variations the panel lists.
  bool IsVariationHere(NodeId child) const;
  // The edits of the edit mode: `edit` changes the record (and the board) at the node
  // reached, answering whether it changed anything; the record before it is kept for undo.
  bool EditReady() const;
  void Edit(const std::function<bool(GameState&, Ui&)>& edit);
  void StepEdits(bool back);
  // The game on the board as a loaded record, standing at its last move.
  void MakeRecordOfGame();
  // A board that left the loaded record's line goes onto the line its own moves made there.
  void GoOntoOwnLine();
  void ShowError(const QString& text);

  ControllerHost& host_;
  GameState& g_;
  GameWindow& window_;
  Platform& platform_;
  EngineLoop& engine_;
  ClockKeeper& clock_;
  PositionWatch& watch_;
  QString folder_;
  Hooks hooks_;

  QString recordPath_;
  SgfTexts recordTexts_;
  // A collection's games as read, the one on the board as it was when shown; empty for one.
  std::vector<GameTree> games_;
  std::vector<TextPosition> gameOrigins_;
  mutable QStringList gameSummaries_;              // a line for each of games_, as they were read
  mutable std::optional<std::string> otherGames_;  // OtherGamesSgf(), while games_ stays
  std::size_t game_ = 0;
  RecordLine recordLine_;
  // Where moves played during the review left the line it followed: that line's last node and
  // the record position they were played from. "回归棋谱" goes back there.
  struct Departure {
    NodeId leaf;
    int16 position;
  };
  std::optional<Departure> departure_;
  std::vector<PointMark> marksShown_;
  CommonPrefixFollower agreement_;  // of the move list and the record's list
  bool mainLineAgreed_ = false;     // the user agreed to save a record's main line only

  std::unique_ptr<EngineHold> editHold_;  // while the edit mode lasts
  EditTool editTool_ = EditTool::Black;
  EditHistory edits_;
  std::optional<GameTree> copied_;  // the variation "复制变化" copied
};

}  // namespace weiqi
