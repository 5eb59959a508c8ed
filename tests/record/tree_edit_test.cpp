// The user's edits of a loaded record: comments, variations deleted or made the main line, and
// the game information, on the tree, the line the review follows and the board.
#include "record/tree_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "record/game_info.h"
#include "record/record_line.h"
#include "record/sgf.h"
#include "scoring/start_up.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

using testing::RecordingUi;

GameTree Tree(std::string_view sgf) {
  auto tree = ReadSgfTree(sgf);
  EXPECT_TRUE(tree) << tree.error().message;
  return tree ? std::move(*tree) : GameTree();
}

// The node that plays (col, row): one in each fixture.
NodeId Playing(const GameTree& t, int col, int row) {
  std::vector<NodeId> stack{GameTree::Root()};
  while (!stack.empty()) {
    const NodeId n = stack.back();
    stack.pop_back();
    if (t.Move(n).IsMove() && t.Move(n).col == col && t.Move(n).row == row) return n;
    for (const NodeId c : t.Children(n)) stack.push_back(c);
  }
  return kNoNode;
}

TEST(TreeEdit, TheCommentWrittenIsThatOfTheNodeShowingOne) {
  const RecordLine line(Tree("(;C[root];B[aa]C[one];C[more];W[bb];C[setup]AB[cc];B[dd];AW[ee])"));
  const std::vector<NodeId>& n = line.nodes();
  EXPECT_EQ(line.CommentNodeAt(0), n[0]);
  EXPECT_EQ(line.CommentNodeAt(1), kNoNode) << "two comments shown as one stay apart";
  EXPECT_EQ(line.CommentNodeAt(2), n[4]) << "the one with a comment";
  EXPECT_EQ(line.CommentNodeAt(3), n[5]) << "the move's own when none has one";
}

TEST(TreeEdit, ACommentTypedIntoAgainAndAgainDoesNotGrowTheBuffer) {
  GameTree t = Tree("(;B[aa]C[start];W[bb])");
  const NodeId w = t.FirstChild(GameTree::Root());
  std::string typed;
  for (int i = 0; i < 200; ++i) {
    typed += "棋";
    t.SetComment(w, typed);
  }
  t.SetComment(GameTree::Root(), "again");
  EXPECT_EQ(t.Comment(w), typed);
  EXPECT_EQ(t.Comment(GameTree::Root()), "again");
  EXPECT_LT(t.Buffer().size(), 3 * typed.size());
  EXPECT_TRUE(t == Tree("(;B[aa]C[again];W[bb]C[" + typed + "])"));
}

struct EditCase {
  const char* name;
  const char* sgf;
  int position;  // where the board stands on the main line
  std::function<void(GameState&, Ui&, RecordLine&)> edit;
  const char* after;
  int positionAfter;
};

TEST(TreeEdit, EachEditChangesTheTreeTheLineAndTheBoardAsTheUserMeant) {
  const auto deleting = [](int col, int row) {
    return [col, row](GameState& g, Ui& u, RecordLine& line) {
      DeleteVariation(g, u, line, Playing(line.tree(), col, row));
    };
  };
  const EditCase cases[] = {
      {"a comment written", "(;B[aa];W[bb])", 1,
       [](GameState&, Ui&, RecordLine& line) { line.tree().SetComment(line.NodeAt(1), "好 ] \\"); },
       "(;B[aa]C[好 \\] \\\\];W[bb])", 1},
      {"a comment emptied", "(;B[aa]C[x]TR[aa];W[bb])", 1,
       [](GameState&, Ui&, RecordLine& line) { line.tree().SetComment(line.NodeAt(1), ""); },
       "(;B[aa]TR[aa];W[bb])", 1},
      {"a variation made the main line, with its parent",
       "(;B[aa](;W[bb])(;W[cc](;B[dd])(;B[ee])))", 0,
       [](GameState&, Ui&, RecordLine& line) {
         line.tree().MakeMainLine(Playing(line.tree(), 5, 5));
       },
       "(;B[aa](;W[cc](;B[ee])(;B[dd]))(;W[bb]))", 0},
      {"a variation beside the line deleted", "(;B[aa](;W[bb];B[dd])(;W[cc]))", 2, deleting(3, 3),
       "(;B[aa];W[bb];B[dd])", 2},
      {"the variation after the board deleted", "(;B[aa](;W[bb];B[dd])(;W[cc]))", 1, deleting(2, 2),
       "(;B[aa];W[cc])", 1},
      {"the variation the board stands in deleted", "(;B[aa](;W[bb];B[dd];W[ee])(;W[cc]))", 3,
       deleting(2, 2), "(;B[aa];W[cc])", 1},
      {"the last move the board stands on deleted", "(;B[aa];W[bb];B[dd])", 3, deleting(4, 4),
       "(;B[aa];W[bb])", 2},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    RecordLine line(Tree(c.sgf));
    GameState g;
    SetStartUpValues(g);
    RecordingUi ui;
    Ui u = ui.ui();
    ReplayLineTo(g, u, line, c.position);
    ASSERT_EQ(g.RecordPosition, c.position);
    c.edit(g, u, line);
    EXPECT_TRUE(line.tree() == Tree(c.after)) << FormatSgf(line.tree());
    EXPECT_EQ(g.RecordPosition, c.positionAfter);
    EXPECT_EQ(g.MoveNumber, c.positionAfter);
    // The board and its record are those of the line as it now runs.
    GameState fresh;
    SetStartUpValues(fresh);
    ReplayLineTo(fresh, u, line, c.positionAfter);
    EXPECT_EQ(g.Board, fresh.Board);
    EXPECT_EQ(g.RecordLength, line.MoveCount());
    for (int k = 1; k <= g.RecordLength; ++k) {
      EXPECT_EQ(g.RecordList.Col(k), fresh.RecordList.Col(k)) << k;
      EXPECT_EQ(g.RecordList.Row(k), fresh.RecordList.Row(k)) << k;
    }
  }
}

TEST(TreeEdit, GameInformationIsWrittenToTheRootAndShownFromIt) {
  GameTree t = Tree("(;PW[old]C[c];B[aa])");
  SgfTexts texts{{{"PW", {"old"}}, {"C", {"c"}}}, {}, false};
  SetGameInfo(t, texts, "PB", "芈昱廷 ]");
  SetGameInfo(t, texts, "PW", "");
  SetGameInfo(t, texts, "KM", "6.5");
  EXPECT_TRUE(t == Tree("(;C[c]PB[芈昱廷 \\]]KM[6.5];B[aa])")) << FormatSgf(t);
  EXPECT_EQ(PropertyText(texts.root, "PB"), "芈昱廷 ]");
  EXPECT_EQ(PropertyText(texts.root, "PW"), "");
  EXPECT_EQ(PropertyText(texts.root, "KM"), "6.5");
  SetGameInfo(t, texts, "KM", "7");
  EXPECT_EQ(PropertyText(texts.root, "KM"), "7");
  EXPECT_EQ(texts.root.size(), 3u);
}

TEST(TreeEdit, KomiIsANumberOfAtMostAThousandPoints) {
  const struct {
    const char* km;
    std::optional<float> komi;
  } cases[] = {{"6.5", 6.5f},
               {"-3", -3.f},
               {"0", 0.f},
               {"1000", 1000.f},
               {"1000.5", {}},
               {"", {}},
               {"7目", {}},
               {"abc", {}},
               {"nan", {}},
               {"inf", {}},
               {"0.500000", 0.5f},
               {"361", 361.f},
               // Fox's hundredths: of stones (quarters) or of points.
               {"375", 7.5f},
               {"650", 6.5f},
               {"-375", -7.5f},
               {"325", 6.5f}};
  for (const auto& c : cases) EXPECT_EQ(KomiValue(c.km), c.komi) << c.km;
}

}  // namespace
}  // namespace weiqi
