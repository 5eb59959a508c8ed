// The line a review follows through the record's tree: what each record position stands
// for, stepping with moves out of turn and setup, choosing a variation, and the record's marks
// drawn and taken off.
#include "record/record_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/record_marks.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "scoring/start_up.h"
#include "tests/support/board_diagram.h"
#include "tests/support/files.h"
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
  ReplayLine(replayed, line.tree(), line.NodeAt(2));
  EXPECT_EQ(replayed.Board, g.Board);
}

TEST(RecordLine, AVariationThatBeginsBySettingUpShowsItWhenChosenAndLeftWhenLeft) {
  RecordLine line = Line("(;B[aa];W[bb](;B[cc];W[dd])(;AE[aa]AW[ee]C[if];B[aa];W[ff]))");
  GameState g = Fresh();
  RecordingUi ui;
  Ui u = ui.ui();
  LoadRecordLine(g, u, line);
  StepForwardOnLine(g, u, line);
  StepForwardOnLine(g, u, line);
  const NodeId setup = line.tree().Children(line.NodeAt(2))[1];
  EXPECT_TRUE(ChooseVariationOnBoard(g, u, line, setup));
  EXPECT_EQ(line.NodeAt(2), setup);
  EXPECT_EQ(line.BranchAt(2), line.tree().Parent(setup)) << "its sibling stays on offer";
  EXPECT_EQ(line.ChosenAt(2), setup);
  EXPECT_EQ(g.RecordPosition, 2);
  EXPECT_EQ(g.Board(1, 1), kEmpty);
  EXPECT_EQ(g.Board(5, 5), kWhite);
  StepForwardOnLine(g, u, line);
  EXPECT_EQ(g.Board(1, 1), kBlack) << "played where the setup cleared";
  StepForwardOnLine(g, u, line);
  EXPECT_EQ(g.RecordPosition, 4);
  StepBackOnLine(g, u, line);
  StepBackOnLine(g, u, line);
  EXPECT_EQ(g.Board(5, 5), kWhite);
  EXPECT_EQ(g.Board(1, 1), kEmpty);
  EXPECT_TRUE(ChooseVariationOnBoard(g, u, line, line.tree().Children(line.BranchAt(2))[0]));
  EXPECT_EQ(g.Board(1, 1), kBlack) << "the stone the other variation cleared is back";
  EXPECT_EQ(g.Board(5, 5), kEmpty);
  EXPECT_FALSE(ChooseVariationOnBoard(g, u, line, line.tree().Children(line.BranchAt(2))[0]));
}

// A commented review record whose variations begin by setting stones up (AB, AW, AE, setup in
// a move's own node, one beside the whole game at the root), every line of it chosen and
// stepped as the window does, forward and back, against the line replayed from the start.
TEST(RecordLine, EveryLineOfAReviewRecordStepsAsItsReplay) {
  const std::string bytes =
      testing::ReadFileBytes(std::string(WEIQI_TEST_DATA_DIR) + "/records/review-setup.sgf");
  auto read = ReadSgfTree(bytes);
  ASSERT_TRUE(read) << read.error().message;
  const GameTree tree = *read;
  const std::vector<NodeId> leaves = tree.Leaves();
  ASSERT_GT(leaves.size(), 20u);
  RecordingUi ui;
  Ui u = ui.ui();
  for (std::size_t l = 0; l < leaves.size(); ++l) {
    const std::vector<NodeId> path = tree.PathTo(leaves[l]);
    RecordLine line(tree);
    GameState g = Fresh();
    LoadRecordLine(g, u, line);
    std::vector<std::string> seen;  // the board at each position on the way
    auto check = [&](const char* what) {
      GameState replayed = Fresh();
      ReplayLine(replayed, tree, line.NodeAt(g.RecordPosition));
      ASSERT_EQ(testing::BoardText(g), testing::BoardText(replayed))
          << "line " << l + 1 << ", " << what << " at position " << g.RecordPosition;
    };
    for (;;) {
      // Into the variation the path takes at every branch of the position, as ↓ would.
      for (bool chose = true; chose;) {
        chose = false;
        for (const NodeId n : line.NodesAt(g.RecordPosition)) {
          const auto on = std::find(path.begin(), path.end(), n);
          if (on == path.end() || on + 1 == path.end() || tree.ChildCount(n) < 2) continue;
          if (line.tree().FirstChild(n) == *(on + 1) &&
              line.ChosenAt(g.RecordPosition) == *(on + 1))
            continue;
          const auto shown = line.NodesAt(g.RecordPosition);
          if (std::find(shown.begin(), shown.end(), *(on + 1)) != shown.end()) continue;
          if (line.NextAt(g.RecordPosition) == *(on + 1)) continue;
          ChooseVariationOnBoard(g, u, line, *(on + 1));
          chose = true;
          break;
        }
      }
      check("chosen");
      seen.push_back(testing::BoardText(g));
      const int before = g.RecordPosition;
      StepForwardOnLine(g, u, line);
      if (g.RecordPosition == before) break;
      check("stepped forward");
    }
    EXPECT_EQ(line.nodes().back(), leaves[l]) << "line " << l + 1 << " followed to its end";
    while (g.RecordPosition > 0) {
      StepBackOnLine(g, u, line);
      check("stepped back");
      EXPECT_EQ(testing::BoardText(g), seen[static_cast<std::size_t>(g.RecordPosition)]);
    }
  }
}

// A click on any node of the tree, in no order, shows the board its line replayed gives.
TEST(RecordLine, GoingToAnyNodeOfAReviewRecordShowsItsSetup) {
  auto read = ReadSgfTree(
      testing::ReadFileBytes(std::string(WEIQI_TEST_DATA_DIR) + "/records/review-setup.sgf"));
  ASSERT_TRUE(read);
  RecordLine line(*read);
  const GameTree& tree = line.tree();
  RecordingUi ui;
  Ui u = ui.ui();
  GameState g = Fresh();
  LoadRecordLine(g, u, line);
  std::vector<NodeId> order;
  for (NodeId n = 0; n < tree.NodeCount(); ++n) order.push_back((n * 7919) % tree.NodeCount());
  for (const NodeId n : order) {
    GoToNodeOnLine(g, u, line, n);
    GameState replayed = Fresh();
    ReplayLine(replayed, tree, line.NodeAt(g.RecordPosition));
    ASSERT_EQ(testing::BoardText(g), testing::BoardText(replayed)) << "node " << n;
  }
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
