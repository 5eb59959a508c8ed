// The edit mode of the record being studied: its edits, their undo and redo, and the
// annotations of the node reached.
#include <utility>

#include "app/controller/game_controller.h"
#include "app/controller/studied_record.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/show.h"
#include "platform/qt_text_decoder.h"
#include "record/navigation.h"
#include "record/tree_edit.h"

namespace weiqi {

bool StudiedRecord::EditReady() const {
  return host_.Started() && g_.RecordLoaded && OnRecordLine() && host_.BoardFree();
}

void StudiedRecord::GoOntoOwnLine() {
  if (!g_.RecordLoaded || OnRecordLine()) return;
  // The board's own moves are the record's already: the line goes through them.
  const NodeId last = AddOwnMoves(recordLine_.tree());
  departure_.reset();
  host_.ReplaceGame([this, last](GameState& g, Ui& u) {
    recordLine_.Follow(last);
    ReplayLineTo(g, u, recordLine_, MovesTo(recordLine_.tree(), last));
  });
}

void StudiedRecord::Edit(const std::function<bool(GameState&, Ui&)>& edit) {
  // A move (a pass) made in the mode at the line's end left it: the line follows the board.
  if (EditMode() && host_.Started() && host_.BoardFree()) GoOntoOwnLine();
  if (!EditReady()) return;
  EditHistory::State before{recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition),
                            g_.RecordPosition};
  bool changed = false;
  host_.ReplaceGame([&](GameState& g, Ui& u) { changed = edit(g, u); });
  if (!changed) return;
  edits_.Done(std::move(before));
  window_.ShowRecordTexts();
  host_.RecordChanged();
}

void StudiedRecord::StepEdits(bool back) {
  if (!host_.Started() || !g_.RecordLoaded || !host_.BoardFree()) return;
  const int onLine = RecordMovesOnBoard();
  EditHistory::State state{recordLine_.tree(), recordLine_.NodeAt(onLine), onLine};
  if (!(back ? edits_.Undo(state) : edits_.Redo(state))) return;
  departure_.reset();
  host_.ReplaceGame([this, &state](GameState& g, Ui& u) {
    const int k = state.position;
    recordLine_.tree() = std::move(state.tree);
    recordLine_.Follow(state.node);
    ReplayLineTo(g, u, recordLine_, k);
  });
  window_.ShowRecordTexts();
  host_.RecordChanged();
}

void StudiedRecord::MakeRecordOfGame() {
  // As "保存" writes it: a game set up in the window keeps its players and the rest.
  SgfTexts texts = hooks_.setUp() ? recordTexts_ : SgfTexts{};
  auto opened =
      ParseRecordText("game.sgf", FormatSgf(g_, &texts, texts.moves.size()), ProgramTextDecoder());
  if (!opened) return;
  const float komi = g_.Komi;
  recordLine_ = RecordLine(std::move(opened->tree));
  games_.clear();
  otherGames_.reset();
  recordTexts_ = std::move(opened->texts);
  departure_.reset();
  mainLineAgreed_ = false;
  host_.ReplaceGame([this](GameState& g, Ui& ui) {
    LoadRecordLine(g, ui, recordLine_);
    StepToLineEnd(g, ui, recordLine_);
  });
  g_.Komi = komi;
  clock_.Stop();
}

void StudiedRecord::SetEditMode(bool on) {
  if (!host_.Started() || on == EditMode()) return;
  if (!on) {
    editHold_.reset();
    hooks_.editModeChanged(false);
    window_.ShowRecordTexts();
    host_.Changed();
    return;
  }
  if (!host_.BoardFree()) return;
  if (!g_.RecordLoaded) {
    MakeRecordOfGame();
    if (!g_.RecordLoaded) return;
  } else {
    GoOntoOwnLine();
  }
  editHold_ = std::make_unique<EngineHold>(engine_);
  hooks_.editModeChanged(true);
  window_.ShowRecordTexts();
  host_.Changed();
}

void StudiedRecord::CopyVariation() {
  if (!host_.Started() || !g_.RecordLoaded || !OnRecordLine()) return;
  const NodeId n = MoveNodeAt(recordLine_, g_.RecordPosition);
  if (n != kNoNode) copied_ = weiqi::CopyVariation(recordLine_.tree(), n);
}

void StudiedRecord::PasteVariation() {
  if (!copied_) return;
  Edit([this](GameState& g, Ui&) {
    const NodeId at = recordLine_.NodeAt(g.RecordPosition);
    weiqi::ChooseVariation(g, recordLine_, weiqi::PasteVariation(recordLine_.tree(), at, *copied_));
    return true;
  });
}

void StudiedRecord::SetMoveAnnotation(MoveAnnotation a) {
  Edit([this, a](GameState& g, Ui&) {
    const NodeId n = MoveNodeAt(recordLine_, g.RecordPosition);
    if (n == kNoNode) return false;
    GameTree& tree = recordLine_.tree();
    const MoveAnnotation now = MoveAnnotationOf(tree, n);
    weiqi::SetMoveAnnotation(tree, n, now == a ? MoveAnnotation::None : a);
    return now != MoveAnnotation::None || a != MoveAnnotation::None;
  });
}

void StudiedRecord::SetPositionAnnotation(PositionAnnotation a) {
  Edit([this, a](GameState& g, Ui&) {
    const NodeId n = recordLine_.NodeAt(g.RecordPosition);
    GameTree& tree = recordLine_.tree();
    const PositionAnnotation now = PositionAnnotationOf(tree, n);
    weiqi::SetPositionAnnotation(tree, n, now == a ? PositionAnnotation::None : a);
    return now != PositionAnnotation::None || a != PositionAnnotation::None;
  });
}

MoveAnnotation StudiedRecord::MoveAnnotationHere() const {
  if (!g_.RecordLoaded || !OnRecordLine()) return MoveAnnotation::None;
  const NodeId n = MoveNodeAt(recordLine_, g_.RecordPosition);
  return n == kNoNode ? MoveAnnotation::None : MoveAnnotationOf(recordLine_.tree(), n);
}

PositionAnnotation StudiedRecord::PositionAnnotationHere() const {
  if (!g_.RecordLoaded || !OnRecordLine()) return PositionAnnotation::None;
  return PositionAnnotationOf(recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition));
}

}  // namespace weiqi
