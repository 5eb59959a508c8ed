// The record's texts, tree and score graph in the panel beside the board.
#include <utility>

#include "app/edit_tools.h"
#include "app/form1.h"
#include "app/record_panel.h"
#include "app/score_graph.h"
#include "app/tree_view.h"

namespace weiqi {

// Brings the panel in line with the game. It works out what the current position has to show and
// hands it to the panel's parts, so it can be run again after a change of record, position or
// setting. Before start-up is done it does nothing.
void Form1::ShowRecordTexts() {
  if (!started_) return;
  // Comes before the early returns, so the edit tools follow the game even while the panel is
  // hidden or was not made.
  editTools_->Follow();
  const GameState& g = state();
  // The panel is hidden rather than deleted, and its contents are left as they were; the next run
  // that gets past this test fills them in again.
  if (!view_.recordPanel || !panelShown_ || PanelPlace(layout_).width() <= 0) {
    if (panel_) panel_->hide();
    return;
  }
  if (!g.RecordLoaded && !panel_) return;  // nothing to show, nor anything shown to take back
  // The first use of Panel() here makes the panel if need be, which is why the lines below may use
  // panel_ directly.
  Panel().AllowGameInfoEdit(g.RecordLoaded);
  if (!g.RecordLoaded) {
    panel_->treeView()->Show(nullptr, kNoNode);
    panel_->ShowGames({}, -1);
    panel_->scoreGraph()->Show({}, {}, 0);
    // The graph was just emptied. Were this left true, loading a record with an unchanged key
    // would take the short way in ShowScoreGraph and move the mark on an empty graph.
    graphShown_ = false;
    panel_->EditCommentOf(kNoNode);
    panel_->ShowEditing(false);
    panel_->ShowAnnotation({});
    panel_->Show({}, {});  // the engine's part may still have something to say
    return;
  }
  const SgfTexts& texts = controller_->recordTexts();
  const QString info = RecordPanel::InfoText(texts);
  QString comment;
  std::vector<RecordPanel::Variation> variations;
  // Stays -1 when no listed variation is the one the line goes on with, and also away from the
  // record's line, where comment and variations stay empty too.
  int current = -1;
  NodeId commentNode = kNoNode;
  if (controller_->OnRecordLine()) {
    const RecordLine& line = controller_->recordLine();
    commentNode = line.CommentNodeAt(g.RecordPosition);
    // No more of a huge comment is read than the box shows (escapes take at most two bytes).
    const std::string c =
        line.CommentAt(g.RecordPosition, 4 * static_cast<std::size_t>(Panel().shownCommentBytes()));
    comment = QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
    // The pair goes first: "a\r\nb" becomes one line break, while replacing the lone "\r" first
    // would make two of it.
    comment.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const NodeId at = line.BranchAt(g.RecordPosition);
    // A single continuation is no choice, so variations are listed from two children up.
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
  // The tree is shown even when the game has left the record's line, then with no node as the
  // current one.
  panel_->treeView()->Show(&line,
                           controller_->OnRecordLine() ? line.NodeAt(g.RecordPosition) : kNoNode);
  panel_->ShowGames(controller_->GameSummaries(), static_cast<int>(controller_->CurrentGame()));
  ShowScoreGraph();
  panel_->EditCommentOf(commentNode);
  panel_->ShowEditing(controller_->EditMode());
  panel_->ShowAnnotation(RecordPanel::AnnotationText(controller_->MoveAnnotationHere(),
                                                     controller_->PositionAnnotationHere()));
  panel_->Show(info, comment, variations, current);
}

// Draws the graph anew only if something it shows has changed; a mere step through the record
// moves the current mark. It needs panel_ to exist, which ShowRecordTexts sees to by calling
// Panel() first.
void Form1::ShowScoreGraph() {
  const RecordLine& line = controller_->recordLine();
  const GameState& g = state();
  if (!view_.scoreGraph) return;
  // Read again only when the line, its tree's shape or the record's texts changed.
  const GraphKey key{line.tree().Stamp(), line.nodes().empty() ? kNoNode : line.nodes().back(),
                     line.MoveCount(), recordRevision_};
  // Must be worked out before graphKey_ is overwritten below, or a changed line would look the
  // same and its new values would not be drawn.
  bool same = graphShown_ && key == graphKey_ && graphLead_ == view_.graphLead;
  if (key != graphKey_) {
    graphKey_ = key;
    graphValues_ = AnalysisOfLine(line);
  }
  std::vector<int> mistakes;
  const auto& review = controller_->review();
  // The review counts from 0 and moves from 1: a mistake at review[4] is marked at move 5.
  for (std::size_t k = 0; k < review.size(); ++k)
    if (review[k].mistake) mistakes.push_back(static_cast<int>(k) + 1);
  same = same && mistakes == graphMistakes_;
  // Off the record's line the mark goes to position 0, the start.
  const int current = controller_->OnRecordLine() ? g.RecordPosition : 0;
  if (same) {
    panel_->scoreGraph()->ShowCurrent(current);
    return;
  }
  graphShown_ = true;
  graphLead_ = view_.graphLead;
  // Copied before the list is moved into Show below; the next call compares against this copy.
  graphMistakes_ = mistakes;
  panel_->scoreGraph()->Show(graphValues_, std::move(mistakes), current, view_.graphLead);
}

// Returns the panel, making and connecting it on the first call. The early return keeps the
// connections from being made twice, which would run each handler twice for one press.
RecordPanel& Form1::Panel() {
  if (panel_) return *panel_;
  // Made when first needed: most games never show it, and a window starts quicker without.
  panel_ = new RecordPanel(this);
  panel_->hide();
  panel_->stackUnder(Combo1);  // where it stood among the controls made with the window
  // PlacePanel does nothing while panel_ is null, so it can run only after the assignment above.
  PlacePanel(layout_);
  panel_->SetEditTools(editTools_->MakeToolRow(panel_), editTools_->editMode());
  connect(panel_, &RecordPanel::cancelPressed, this, [this] { controller_->CancelReview(); });
  // Running the whole update again reads the comment anew, with the limit taken from what
  // shownCommentBytes() says by then.
  connect(panel_, &RecordPanel::moreCommentWanted, this, [this] { ShowRecordTexts(); });
  connect(panel_, &RecordPanel::bookletPressed, this, [this] { controller_->ReviewBooklet(); });
  connect(panel_, &RecordPanel::mistakeChosen, this,
          [this](int move) { controller_->GoToMove(move); });
  connect(panel_, &RecordPanel::VariationChosen, this,
          [this](NodeId node) { controller_->GoToVariation(node); });
  connect(panel_->treeView(), &TreeView::NodeChosen, this,
          [this](NodeId node) { controller_->GoToNode(node); });
  connect(panel_->scoreGraph(), &ScoreGraph::PositionChosen, this,
          [this](int position) { controller_->GoToMove(position); });
  // The count is part of GraphKey, so an edit that leaves the tree's stamp and the line alone
  // still makes ShowScoreGraph read the values again. Counting from here on is early enough, as
  // the graph is first read after the panel is made.
  connect(controller_.get(), &GameController::recordChanged, this, [this] { ++recordRevision_; });
  connect(panel_, &RecordPanel::CommentEdited, this,
          [this](NodeId node, const QString& text) { controller_->SetComment(node, text); });
  connect(panel_, &RecordPanel::MakeMainLinePressed, this,
          [this](NodeId node) { controller_->MakeMainLine(node); });
  connect(panel_, &RecordPanel::DeleteVariationPressed, this,
          [this](NodeId node) { controller_->DeleteVariation(node); });
  connect(panel_, &RecordPanel::GameInfoPressed, this, [this] { controller_->EditGameInfo(); });
  connect(panel_, &RecordPanel::GameChosen, this,
          [this](int game) { controller_->SwitchGame(static_cast<std::size_t>(game)); });
  // A comment written or taken out changes the tree view's marks, not its layout.
  connect(controller_.get(), &GameController::recordChanged, panel_->treeView()->viewport(),
          qOverload<>(&QWidget::update));
  return *panel_;
}

}  // namespace weiqi
