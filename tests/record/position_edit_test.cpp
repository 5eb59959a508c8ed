// Editing a record as Go editors do: stones set up and taken away, marks and labels, the
// annotations, a variation copied and pasted; each edit undone and redone, saved as SGF and
// read back.
#include "record/position_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record/record_line.h"
#include "record/sgf.h"
#include "scoring/start_up.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

using testing::RecordingUi;

GameTree Tree(std::string_view sgf) {
  auto tree = ReadSgfTree(sgf);
  EXPECT_TRUE(tree) << sgf << ": " << tree.error().message;
  return tree ? std::move(*tree) : GameTree();
}

// The stones on the board, row by row: "B[aa] W[bb]".
std::string Stones(const GameState& g) {
  std::string out;
  for (int16 row = 1; row <= 19; ++row)
    for (int16 col = 1; col <= 19; ++col) {
      const int16 v = g.Board(col, row);
      if (v == kEmpty) continue;
      if (!out.empty()) out += ' ';
      out += v == kBlack ? "B[" : "W[";
      out += static_cast<char>('a' + col - 1);
      out += static_cast<char>('a' + row - 1);
      out += ']';
    }
  return out;
}

struct Press {
  EditTool tool;
  const char* point;  // "xy"
};

struct EditCase {
  const char* name;
  const char* sgf;
  int position;  // where the board stands on the main line
  std::vector<Press> presses;
  const char* after;   // the record after the presses
  const char* stones;  // the board after them
};

TEST(PositionEdit, EachEditIsDoneUndoneRedoneAndSavedAsTheUserMeant) {
  using T = EditTool;
  const EditCase cases[] = {
      {"stones on an empty board go to the root",
       "(;)",
       0,
       {{T::Black, "dd"}, {T::White, "pp"}, {T::Black, "dp"}},
       "(;AB[dd][dp]AW[pp])",
       "B[dd] B[dp] W[pp]"},
      {"a stone pressed again with its colour goes",
       "(;AB[dd][pd])",
       0,
       {{T::Black, "dd"}},
       "(;AB[pd])",
       "B[pd]"},
      {"the other colour replaces a stone",
       "(;AB[dd])",
       0,
       {{T::White, "dd"}},
       "(;AW[dd])",
       "W[dd]"},
      {"a rectangle loses the one point taken away",
       "(;AB[aa:ab])",
       0,
       {{T::Erase, "aa"}},
       "(;AB[ab])",
       "B[ab]"},
      {"taking away a stone a move put down writes AE in a setup node after the move",
       "(;B[dd];W[pp])",
       1,
       {{T::Erase, "dd"}},
       "(;B[dd](;W[pp])(;AE[dd]))",
       ""},
      {"a second stone at the same position joins that setup node",
       "(;B[dd])",
       1,
       {{T::White, "qq"}, {T::White, "qd"}},
       "(;B[dd];AW[qq][qd])",
       "B[dd] W[qd] W[qq]"},
      {"a stone set up and taken away again leaves no setup",
       "(;B[dd];AW[qq])",
       1,
       {{T::White, "qq"}},
       "(;B[dd];)",
       "B[dd]"},
      {"a stone the move put down, taken away and put back, is not written twice",
       "(;B[dd];AE[dd])",
       1,
       {{T::Black, "dd"}},
       "(;B[dd];)",
       "B[dd]"},
      {"at the start of a root that plays the first move, the move goes to a node of its own",
       "(;PB[黑]B[dd];W[pp])",
       0,
       {{T::Black, "qq"}},
       "(;PB[黑]AB[qq];B[dd];W[pp])",
       "B[qq]"},
      {"taking away from an empty point changes nothing",
       "(;B[dd])",
       1,
       {{T::Erase, "ee"}},
       "(;B[dd])",
       "B[dd]"},
      {"marks of every kind at the move reached",
       "(;B[dd];W[pp])",
       1,
       {{T::Triangle, "dd"}, {T::Square, "ee"}, {T::Circle, "ff"}, {T::Cross, "gg"}},
       "(;B[dd]TR[dd]SQ[ee]CR[ff]MA[gg];W[pp])",
       "B[dd]"},
      {"a mark pressed again goes, another replaces it",
       "(;TR[aa][bb])",
       0,
       {{T::Triangle, "aa"}, {T::Circle, "bb"}},
       "(;CR[bb])",
       ""},
      {"letters and numbers come in order, each the first free one",
       "(;LB[bb:B])",
       0,
       {{T::Letter, "aa"}, {T::Letter, "cc"}, {T::Number, "dd"}, {T::Number, "ee"}},
       "(;LB[bb:B][aa:A][cc:C][dd:1][ee:2])",
       ""},
      {"a label pressed again with its tool goes, a mark takes its place",
       "(;LB[aa:A][bb:1])",
       0,
       {{T::Letter, "aa"}, {T::Triangle, "bb"}},
       "(;TR[bb])",
       ""},
      {"a mark of the move shown is taken off from the setup node after it",
       "(;B[dd]TR[ee];AW[ff])",
       1,
       {{T::Triangle, "ee"}},
       "(;B[dd];AW[ff])",
       "B[dd] W[ff]"},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordLine line(Tree(c.sgf));
    GameState g;
    SetStartUpValues(g);
    RecordingUi ui;
    Ui u = ui.ui();
    ReplayLineTo(g, u, line, c.position);
    EditHistory history;
    for (const Press& p : c.presses) {
      EditHistory::State before{line.tree(), line.NodeAt(g.RecordPosition), g.RecordPosition};
      const auto point = ParseSgfPoint(p.point);
      ASSERT_TRUE(point);
      if (EditPoint(g, u, line, p.tool, point->first, point->second))
        history.Done(std::move(before));
      EXPECT_EQ(g.RecordPosition, c.position) << "the board stays where it stood";
    }
    EXPECT_TRUE(line.tree() == Tree(c.after)) << FormatSgf(line.tree());
    EXPECT_EQ(Stones(g), c.stones);

    // Saved and read back, the record is the same (the writer adds its own root properties).
    const std::string saved = FormatSgf(line.tree());
    EXPECT_EQ(FormatSgf(Tree(saved)), saved);
    EXPECT_TRUE(line.tree() == Tree(c.after)) << saved;

    // Undone to the start and redone to the end, through every edit.
    const GameTree done = line.tree();
    EditHistory::State now{line.tree(), line.NodeAt(g.RecordPosition), g.RecordPosition};
    while (history.Undo(now)) {
    }
    EXPECT_TRUE(now.tree == Tree(c.sgf)) << FormatSgf(now.tree);
    EXPECT_EQ(now.position, c.position);
    while (history.Redo(now)) {
    }
    EXPECT_TRUE(now.tree == done) << FormatSgf(now.tree);
    RecordLine redone(now.tree);
    redone.Follow(now.node);
    GameState shown;
    SetStartUpValues(shown);
    ReplayLineTo(shown, u, redone, now.position);
    EXPECT_EQ(Stones(shown), c.stones) << "the redone record rebuilds the same board";
  }
}

TEST(PositionEdit, StepsThroughASetupNodeShowItForwardAndBack) {
  RecordLine line(Tree("(;B[dd];W[pp];B[dp])"));
  GameState g;
  SetStartUpValues(g);
  RecordingUi ui;
  Ui u = ui.ui();
  ReplayLineTo(g, u, line, 1);
  ASSERT_TRUE(EditPoint(g, u, line, EditTool::White, 3, 3));
  EXPECT_EQ(line.tree().ChildCount(GameTree::Root()), 2u)
      << "the setup is a variation of its own after the move";
  EXPECT_EQ(line.MoveCount(), 1) << "the line follows it";
  StepBackOnLine(g, u, line);
  EXPECT_EQ(Stones(g), "");
  StepForwardOnLine(g, u, line);
  EXPECT_EQ(Stones(g), "W[cc] B[dd]");
}

TEST(PositionEdit, AnnotationsAreOneOfEachKindAndKeepTheirValueAsWritten) {
  GameTree t = Tree("(;B[dd]TE[2]GB[1])");
  const NodeId n = GameTree::Root();
  EXPECT_EQ(MoveAnnotationOf(t, n), MoveAnnotation::Good);
  EXPECT_EQ(PositionAnnotationOf(t, n), PositionAnnotation::GoodForBlack);
  SetMoveAnnotation(t, n, MoveAnnotation::Good);
  EXPECT_TRUE(t == Tree("(;B[dd]TE[2]GB[1])")) << "a very good move stays very good";
  SetMoveAnnotation(t, n, MoveAnnotation::Doubtful);
  SetPositionAnnotation(t, n, PositionAnnotation::Unclear);
  EXPECT_TRUE(t == Tree("(;B[dd]DO[]UC[1])")) << FormatSgf(t);
  SetMoveAnnotation(t, n, MoveAnnotation::Interesting);
  SetPositionAnnotation(t, n, PositionAnnotation::Even);
  EXPECT_TRUE(t == Tree("(;B[dd]IT[]DM[1])")) << FormatSgf(t);
  SetMoveAnnotation(t, n, MoveAnnotation::Bad);
  SetPositionAnnotation(t, n, PositionAnnotation::GoodForWhite);
  EXPECT_EQ(MoveAnnotationOf(t, n), MoveAnnotation::Bad);
  EXPECT_EQ(PositionAnnotationOf(t, n), PositionAnnotation::GoodForWhite);
  SetMoveAnnotation(t, n, MoveAnnotation::None);
  SetPositionAnnotation(t, n, PositionAnnotation::None);
  EXPECT_TRUE(t == Tree("(;B[dd])")) << FormatSgf(t);
  EXPECT_EQ(FormatSgf(Tree(FormatSgf(t))), FormatSgf(t));
}

TEST(PositionEdit, AVariationCopiedIsPastedWholeAsANewChild) {
  GameTree t = Tree("(;B[dd];W[pp]C[here](;B[dp]TR[dp])(;B[pd];W[qq]))");
  const NodeId w = t.FirstChild(GameTree::Root());
  const GameTree piece = CopyVariation(t, w);
  EXPECT_TRUE(piece == Tree("(;W[pp]C[here](;B[dp]TR[dp])(;B[pd];W[qq]))"));
  const NodeId pasted = PasteVariation(t, GameTree::Root(), piece);
  EXPECT_EQ(t.Parent(pasted), GameTree::Root());
  EXPECT_EQ(t.ChildIndex(pasted), 1u);
  EXPECT_TRUE(t == Tree("(;B[dd](;W[pp]C[here](;B[dp]TR[dp])(;B[pd];W[qq]))"
                        "(;W[pp]C[here](;B[dp]TR[dp])(;B[pd];W[qq])))"))
      << FormatSgf(t);
  EXPECT_EQ(t.Move(pasted), (TreeMove{kWhite, 16, 16}));
}

TEST(PositionEdit, TheHistoryOfABigRecordKeepsWhatItsBudgetHolds) {
  GameTree big;
  NodeId at = GameTree::Root();
  for (int k = 0; k < 20000; ++k)
    at = big.AddMove(at, {k % 2 == 0 ? kBlack : kWhite, static_cast<int16>(k % 19 + 1),
                          static_cast<int16>(k / 19 % 19 + 1)});
  const std::size_t size = EditHistory::Size({big, at, 0});
  ASSERT_GT(size, EditHistory::kBudget / 100);
  EditHistory h;
  for (int i = 0; i < 150; ++i) h.Done({big, at, 0});
  std::size_t kept = 0;
  EditHistory::State now{big, at, 0};
  while (h.Undo(now)) ++kept;
  EXPECT_GE(kept, 1u);
  EXPECT_LE(kept * size, EditHistory::kBudget);
  EXPECT_GT((kept + 2) * size, EditHistory::kBudget) << "not fewer than the budget holds";
}

TEST(PositionEdit, TheHistoryKeepsItsLimitAndANewEditForgetsTheRedo) {
  EditHistory h;
  for (std::size_t i = 0; i <= EditHistory::kLimit; ++i) h.Done({GameTree(), GameTree::Root(), 0});
  std::size_t undone = 0;
  EditHistory::State now;
  while (h.Undo(now)) ++undone;
  EXPECT_EQ(undone, EditHistory::kLimit);
  ASSERT_TRUE(h.CanRedo());
  h.Done({GameTree(), GameTree::Root(), 0});
  EXPECT_FALSE(h.CanRedo());
}

}  // namespace
}  // namespace weiqi
