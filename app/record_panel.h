// The panel between the board and the right-hand column: the loaded record's game information
// (players, komi, result, date, event, ...), the comment of the move reached, which can be
// written there, and the variations that go on from it.
#pragma once

#include <QFrame>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/layout.h"
#include "record/game_tree.h"
#include "record/position_edit.h"
#include "record/sgf.h"

class QComboBox;
class QAction;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace weiqi {

class ScoreGraph;
class TreeView;

// Its place in window units: right of the strip where a printed record's repeat list goes,
// up to the caption labels, as high as the board. Width 0 when the window leaves no room.
Place RecordPanelPlace(const WindowLayout& layout, int cellSize);

class RecordPanel final : public QFrame {
  Q_OBJECT

 public:
  explicit RecordPanel(QWidget* parent);

  // The game information of `texts`, one line per item, "黑方：芈昱廷 P9段"; empty for none.
  static QString InfoText(const SgfTexts& texts);

  // A variation at the node reached: its first node and how the list names it.
  struct Variation {
    NodeId node;
    QString name;
    bool operator==(const Variation&) const = default;
  };
  // "A: Q16" for child `index` of its parent, by the letter the board marks it with and its
  // move ("停一手" for a pass, "—" for a node without a move).
  static QString VariationName(const GameTree& tree, NodeId child, std::size_t index);

  // A comment whole up to kShownCommentBytes of UTF-8; a longer one cut there (or at `bytes`),
  // on a character, with a note, since laying out one long line takes the window's thread for
  // minutes. The box shows such a comment's first screen and a little more, twice as much each
  // time it is scrolled to its end.
  static constexpr qsizetype kShownCommentBytes = 64 * 1024;
  static QString ShownComment(const QString& comment, qsizetype bytes = kShownCommentBytes);
  // How much of a comment the box wants to be given, in bytes of UTF-8: enough to tell whether
  // it shows whole, and all it shows.
  qsizetype shownCommentBytes() const { return std::max(shownBytes_, kShownCommentBytes); }

  // Shows `info`, `comment` and the variations, `current` the one the line follows (-1 for
  // none); the panel hides when all are empty.
  void Show(const QString& info, const QString& comment,
            const std::vector<Variation>& variations = {}, int current = -1);
  // The comment shown is that of `node` and can be written in the box; kNoNode (the default)
  // keeps it read-only. A comment cut for showing stays read-only, so that no edit cuts it.
  void EditCommentOf(NodeId node);
  QString info() const;
  QString comment() const;
  QPlainTextEdit* commentBox() const { return comment_; }
  QListWidget* variationList() const { return variations_; }
  // The record's tree, under the comment; the window gives it the line and the node reached
  // before Show.
  TreeView* treeView() const { return tree_; }
  // Above the tree, a collection's games to switch between: `games` one line each, `current`
  // the one shown; hidden for fewer than two.
  void ShowGames(const QStringList& games, int current);
  QComboBox* gameBox() const { return games_; }
  // Black's win rate through the line, under the tree; shown while it has values to draw.
  ScoreGraph* scoreGraph() const { return graph_; }
  // Beside the variations: "设为主线" and "删除变化" for the one the line follows.
  QPushButton* mainLineButton() const { return mainLine_; }
  QPushButton* deleteVariationButton() const { return deleteVariation_; }
  // "棋局信息…", shown while the record's game information can be edited, beside "编辑".
  void AllowGameInfoEdit(bool allowed);
  // The edit mode's tool row, at the panel's top, and the action that begins and ends it,
  // on a button beside "棋局信息…". Given once.
  void SetEditTools(QWidget* row, QAction* editMode);
  // The tool row shows, and the panel with it, while the edit mode lasts.
  void ShowEditing(bool editing);
  // The annotations of the move and the position reached, "好棋 · 均势"; empty for none.
  static QString AnnotationText(MoveAnnotation move, PositionAnnotation position);
  void ShowAnnotation(const QString& text);
  QString annotation() const;
  QPushButton* gameInfoButton() const { return gameInfo_; }

  // The engine's part under the comment: its hint and estimate, a review's progress with its
  // "取消", and the mistakes it found, one a line.
  void ShowAnalysis(const QString& text);
  void ShowProgress(int done, int total);  // total 0 hides it
  // Each mistake's move number goes with its line; `noResults` of them are positions the
  // review has no result for, said in the caption.
  void ShowMistakes(const std::vector<std::pair<int, QString>>& mistakes, int noResults = 0);
  QString analysis() const;
  QProgressBar* progressBar() const { return progress_; }
  QPushButton* cancelButton() const { return cancel_; }
  QListWidget* mistakesList() const { return mistakes_; }
  QPushButton* bookletButton() const { return booklet_; }
  QString mistakesCaption() const;

 signals:
  // A variation of the list was clicked.
  void VariationChosen(NodeId node);
  // Another game of the collection was chosen above the tree.
  void GameChosen(int game);
  // The user changed the comment of `node` in the box: with every keystroke.
  void CommentEdited(NodeId node, const QString& text);
  // The box was scrolled to the end of a comment cut short, and shows more of it once Show
  // gives it more than it was given (at least shownCommentBytes()).
  void moreCommentWanted();
  // "设为主线" and "删除变化", for the variation the line follows.
  void MakeMainLinePressed(NodeId node);
  void DeleteVariationPressed(NodeId node);
  void GameInfoPressed();
  // The review's "取消", and a mistake of the list, by its move number.
  void cancelPressed();
  void mistakeChosen(int move);
  // "复盘小册子…": the review as a booklet.
  void bookletPressed();

 private:
  bool HasContent() const;
  void UpdateCommentEditing();
  // Esc in the comment box gives the keys back to the window.
  bool eventFilter(QObject* watched, QEvent* event) override;

  QLabel* info_;
  QPlainTextEdit* comment_;
  QString commentShown_;  // what comment_ holds, compared cheaply
  bool commentCut_ = false;
  QString commentGiven_;      // the comment Show was given, while it is cut for showing
  qsizetype shownBytes_ = 0;  // of a comment cut for showing; 0 for one shown whole
  void ShowMoreComment(qsizetype bytes);
  // A little more than the box shows at once, in bytes of UTF-8.
  qsizetype FirstScreensBytes() const;
  NodeId commentNode_ = kNoNode;  // whose comment the box edits
  bool settingComment_ = false;   // the box is given its text, not typed into
  QLabel* analysis_;
  QWidget* progressRow_;
  QProgressBar* progress_;
  QPushButton* cancel_;
  QLabel* mistakesCaption_;
  QListWidget* mistakes_;
  QPushButton* booklet_;
  QListWidget* variations_;
  std::vector<Variation> shown_;
  std::pair<int, int> variationsSizes_;  // the panel's height and the list's font height its
                                         // height was set for
  TreeView* tree_;
  QComboBox* games_;
  ScoreGraph* graph_;
  int currentVariation_ = -1;
  QWidget* variationButtons_;
  QPushButton* mainLine_;
  QPushButton* deleteVariation_;
  QWidget* gameInfoRow_;
  QPushButton* gameInfo_;
  QWidget* editRow_ = nullptr;
  bool editing_ = false;
  QLabel* annotation_;
};

}  // namespace weiqi
