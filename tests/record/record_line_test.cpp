// The line a review follows through the record's tree: what each record position stands
// for, stepping with moves out of turn and setup, choosing a variation, and the record's marks
// drawn and taken off.
#include "record/record_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/record_marks.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "scoring/start_up.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

using testing::RecordingUi;

RecordLine Line(std::string_view sgf) {
  auto tree = ReadSgfTree(sgf);
  EXPECT_TRUE(tree) << tree.error().message;
  return RecordLine(tree ? std::move(*tree) : GameTree());
}

GameState Fresh() {
  GameState g;
  SetStartUpValues(g);
  return g;
}

TEST(RecordLine, APositionShowsItsMoveAndTheNodesWithoutAMoveAfterIt) {
  const RecordLine line = Line("(;C[root];C[intro](;B[aa]C[one];C[more](;W[bb])(;W[cc]))(;B[dd]))");
  EXPECT_EQ(line.MoveCount(), 2);
  EXPECT_EQ(line.CommentAt(0), "root\n\nintro");
  EXPECT_EQ(line.CommentAt(1), "one\n\nmore");
  EXPECT_EQ(line.CommentAt(2), "");
  EXPECT_EQ(line.tree().ChildCount(line.NodeAt(0)), 2u) << "the variations after the intro";
  EXPECT_EQ(line.tree().ChildCount(line.NodeAt(1)), 2u);
  EXPECT_EQ(line.tree().Move(line.NextAt(1)), (TreeMove{kWhite, 2, 2}));
  EXPECT_EQ(line.NextAt(2), kNoNode);
  EXPECT_TRUE(line.Plain());
  EXPECT_FALSE(Line("(;B[aa];B[bb])").Plain()) << "out of turn";
  EXPECT_FALSE(Line("(;B[aa];AB[bb];W[cc])").Plain()) << "setup after the first move";
}

TEST(RecordLine, StepsChoosesAndStepsBackWithEachMovesOwnColour) {
  RecordLine line = Line("(;B[aa](;B[bb];AW[ss];W[cc])(;W[dd]))");
  GameState g = Fresh();
  RecordingUi ui;
  Ui u = ui.ui();
  LoadRecordLine(g, u, line);
  StepForwardOnLine(g, u, line);
  // The second variation, chosen at move 1, is what the board's record goes on with.
  ChooseVariation(g, line, line.tree().Children(line.NodeAt(1))[1]);
  EXPECT_EQ(g.RecordLength, 2);
  StepForwardOnLine(g, u, line);
  EXPECT_EQ(g.Board(4, 4), kWhite);
  ChooseVariation(g, line, line.tree().Children(line.tree().Root())[0]);
  StepToLineStart(g, u, line);
  StepToLineEnd(g, u, line);
  EXPECT_EQ(g.MoveNumber, 3);
  EXPECT_EQ(g.Board(2, 2), kBlack);
  EXPECT_EQ(g.Board(19, 19), kWhite);
  EXPECT_EQ(g.Board(3, 3), kWhite);
  StepBackOnLine(g, u, line);
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.Board(3, 3), kEmpty);
  EXPECT_EQ(g.Board(19, 19), kWhite);
  EXPECT_EQ(g.Board(2, 2), kBlack);
  EXPECT_FALSE(g.BlackToMove);

  GameState replayed = Fresh();
  ReplayLine(replayed, u, line.tree(), line.NodeAt(2));
  EXPECT_EQ(replayed.Board, g.Board);
}

TEST(RecordMarks, AreDrawnAtTheirNodeAndTakenOffAfterIt) {
  RecordLine line =
      Line("(;B[aa]TR[bb]CR[cc]SQ[dd]MA[ee:ef]LB[aa:1][ff:xy\\]z](;W[bb])(;W[tt])(;W[cc];B[dd]))");
  GameState g = Fresh();
  RecordingUi ui;
  Ui u = ui.ui();
  LoadRecordLine(g, u, line);
  StepForwardOnLine(g, u, line);
  const auto marks = RecordMarksAt(line, 1);
  ui.Take();
  ShowRecordMarks(g, ui, {}, marks);
  EXPECT_EQ(ui.Take(), (std::vector<std::string>{
                           "PaintStone black 1,1",
                           "MarkLastMove black 1,1",
                           "DrawCellLabel 1 on black 1,1",
                           "PaintEmptyCell 6,6",
                           "DrawCellLabel xy]z 6,6",
                           "PaintEmptyCell 2,2",
                           "DrawCellLabel next aside A 2,2",
                           "PaintEmptyCell 3,3",
                           "DrawCellLabel next aside C 3,3",
                           "DrawCellMark triangle 2,2",
                           "DrawCellMark circle 3,3",
                           "PaintEmptyCell 4,4",
                           "DrawCellMark square 4,4",
                           "PaintEmptyCell 5,5",
                           "DrawCellMark cross 5,5",
                           "PaintEmptyCell 5,6",
                           "DrawCellMark cross 5,6",
                       }))
      << "a pass has no point to mark; the labels first, the letters of the next moves aside "
         "where the record marks their points";

  StepForwardOnLine(g, u, line);
  EXPECT_TRUE(RecordMarksAt(line, 2).empty());
  ui.Take();
  ShowRecordMarks(g, ui, marks, {});
  const std::vector<std::string> cleared = ui.Take();
  EXPECT_EQ(cleared.front(), "PaintStone white 2,2");
  EXPECT_EQ(cleared.size(), 8u) << "each marked cell once, as the game shows it";
}

TEST(RecordMarks, SeveralOnOnePointEachTakeAPlaceOfTheirOwn) {
  // aa: a label alone; bb: a triangle and a label; cc: a label and the next move's letter;
  // dd: the next move's letter alone.
  RecordLine line = Line("(;LB[aa:A][bb:B][cc:1]TR[bb](;B[cc])(;B[dd]))");
  GameState g = Fresh();
  RecordingUi ui;
  Ui u = ui.ui();
  LoadRecordLine(g, u, line);
  ui.Take();
  ShowRecordMarks(g, ui, {}, RecordMarksAt(line, 0));
  EXPECT_EQ(ui.Take(), (std::vector<std::string>{
                           "PaintEmptyCell 1,1",
                           "DrawCellLabel A 1,1",
                           "PaintEmptyCell 2,2",
                           "DrawCellLabel aside B 2,2",
                           "PaintEmptyCell 3,3",
                           "DrawCellLabel 1 3,3",
                           "DrawCellLabel next aside A 3,3",
                           "PaintEmptyCell 4,4",
                           "DrawCellLabel next B 4,4",
                           "DrawCellMark triangle 2,2",
                       }));
}

}  // namespace
}  // namespace weiqi
