// The record as a tree: every node and property of the first game read, written back whole,
// edited through the tree's own operations, and a line of it played on the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/tool.h"
#include "game/play.h"
#include "game/quiet_ui.h"
#include "platform/qt_text_decoder.h"
#include "record/game_tree.h"
#include "record/record_line.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "tests/support/real_games.h"

namespace weiqi {
namespace {

using testing::ReadFileBytes;

// A failure is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with an empty tree, and its own checks fail instead of the
// program crashing on a missing result.
GameTree Read(std::string_view bytes) {
  auto tree = ReadSgfTree(bytes, ProgramTextDecoder());
  EXPECT_TRUE(tree) << tree.error().message;
  return tree ? std::move(*tree) : GameTree();
}

// The tree without the root properties the writer makes its own.
GameTree WithoutWriterRoot(GameTree t) {
  // An empty list of values removes the property. The tree is taken by value, so the caller's own
  // keeps its header.
  for (const char* name : {"GM", "FF", "CA", "AP", "SZ"}) t.SetProperty(GameTree::Root(), name, {});
  return t;
}

// Every node as "depth: NAME[v][v]NAME[v]", depth-first, the first child first.
std::string Outline(const GameTree& t) {
  std::string out;
  // An explicit stack in place of recursion, so the depth of the tree does not use up the call
  // stack.
  std::vector<NodeId> stack{GameTree::Root()};
  while (!stack.empty()) {
    const NodeId n = stack.back();
    stack.pop_back();
    out += std::to_string(t.Depth(n)) + ":";
    for (std::size_t i = 0; i < t.PropertyCount(n); ++i) {
      out += t.PropertyName(n, i);
      // Values are printed raw, with their backslashes, so the outline also shows whether escapes
      // were kept.
      for (std::size_t v = 0; v < t.ValueCount(n, i); ++v)
        out += "[" + std::string(t.Value(n, i, v)) + "]";
    }
    out += "\n";
    // Kept in a variable so that both iterators below belong to the same list. The children go on
    // in reverse order, which leaves the first child on top and next to be taken.
    const auto children = t.Children(n);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return out;
}

struct TreeCase {
  const char* name;
  const char* sgf;
  const char* outline;  // of the tree as read
  // The number of leaves, not of branch points: the row with three levels of variations ends at
  // cc, dd, ee and ff, which makes 4.
  std::size_t lines;
};

// No row has GM, FF, CA, AP or SZ in its root. The test compares the tree as read with one
// stripped of these, so a row that had them would fail. Spaces between tokens and text after the
// last bracket are dropped, but spaces inside a value stay, as in C[ x ].
const TreeCase kTrees[] = {
    {"SetupMidLine", "(;B[aa];AB[cc]AW[dd][ee:ff];W[bb])",
     "0:B[aa]\n1:AB[cc]AW[dd][ee:ff]\n2:W[bb]\n", 1},
    {"OutOfTurnMoves", "(;B[aa];B[bb];W[cc];W[dd])", "0:B[aa]\n1:B[bb]\n2:W[cc]\n3:W[dd]\n", 1},
    {"CommentOnlyLastNode", "(;B[aa];W[bb];C[Total of 2 moves\nEND])",
     "0:B[aa]\n1:W[bb]\n2:C[Total of 2 moves\nEND]\n", 1},
    {"LongAndUnknownProperties", "(;MULTIGOGM[1]XX[1][2]YY[];B[aa]ZZ[q]LB[aa:A][bb:B])",
     "0:MULTIGOGM[1]XX[1][2]YY[]\n1:B[aa]ZZ[q]LB[aa:A][bb:B]\n", 1},
    {"ThreeLevelsOfVariations", "(;C[r](;B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))(;B[ff]))",
     "0:C[r]\n1:B[aa]\n2:W[bb]\n3:B[cc]\n3:B[dd]\n2:W[ee]\n1:B[ff]\n", 4},
    {"EscapesKeptAsWritten", "(;C[a\\]b\\\\]GN[x\\\ny];B[aa])",
     "0:C[a\\]b\\\\]GN[x\\\ny]\n1:B[aa]\n", 1},
    {"OldStyleNamesAreTheirCapitals", "(;AddBlack[aa]Comment[x];White[bb])",
     "0:AB[aa]C[x]\n1:W[bb]\n", 1},
    {"SpacesBetweenEverything", "  ( ; B [aa] \n ( ;W[bb] ) \r\n ( ; W[cc] C[ x ] ) ) tail",
     "0:B[aa]\n1:W[bb]\n1:W[cc]C[ x ]\n", 2},
};

class SgfTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(SgfTree, IsReadNodeForNodeAndWrittenBackEqual) {
  const TreeCase& c = GetParam();
  const GameTree tree = Read(c.sgf);
  EXPECT_EQ(Outline(tree), c.outline);
  EXPECT_EQ(tree.LineCount(), c.lines);
  const std::string written = FormatSgf(tree);
  const GameTree again = Read(written);
  // The outline comes before the comparison of whole trees because its failure shows which node
  // differs.
  EXPECT_EQ(Outline(WithoutWriterRoot(again)), c.outline) << written;
  EXPECT_TRUE(WithoutWriterRoot(again) == tree) << written;
  EXPECT_EQ(FormatSgf(again), written) << "written once, the text stays as it is";
}

INSTANTIATE_TEST_SUITE_P(Table, SgfTree, ::testing::ValuesIn(kTrees),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SgfTreeGames, PublishedAndGeneratedRecordsAreWrittenBackAsTheSameTrees) {
  auto files = testing::GameFilesWith(".sgf");
  // The generated file joins the published ones, so it goes through the same round trip.
  files.push_back(std::filesystem::path(WEIQI_TEST_DATA_DIR) / "generated-tree.sgf");
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const GameTree tree = Read(ReadFileBytes(path));
    const GameTree again = Read(FormatSgf(tree));
    // Both sides are stripped here, unlike in the table test, since a real file may bring its own
    // header properties with other values.
    EXPECT_TRUE(WithoutWriterRoot(again) == WithoutWriterRoot(tree));
  }
  const GameTree generated =
      Read(ReadFileBytes(std::filesystem::path(WEIQI_TEST_DATA_DIR) / "generated-tree.sgf"));
  EXPECT_GT(generated.NodeCount(), 5000u);
  EXPECT_GT(generated.LineCount(), 350u);
  // The root has depth 0, so the main line goes 300 nodes below it.
  EXPECT_EQ(generated.Depth(generated.LineEnd(GameTree::Root())), 300u) << "the main line";
}

TEST(SgfTreeLimits, DeepNestingAndManyVariationsAreReadWithoutRecursion) {
  std::string deep;
  const std::size_t levels = 100000;
  // Each level opens a bracket and adds one node, so there are as many nodes as levels and the
  // last one lies at levels - 1. A reader or writer that called itself for each level would need
  // 100000 frames.
  for (std::size_t k = 0; k < levels; ++k) deep += k % 2 ? "(;W[bb]" : "(;B[aa]";
  deep += std::string(levels, ')');
  const GameTree nested = Read(deep);
  EXPECT_EQ(nested.NodeCount(), levels);
  EXPECT_EQ(nested.Depth(nested.LineEnd(GameTree::Root())), levels - 1);
  EXPECT_TRUE(WithoutWriterRoot(Read(FormatSgf(nested))) == nested);

  std::string wide = "(;C[root]";
  // Even rounds add two nodes and odd rounds one: 5000 * 2 + 5000 + the root = 15001. Only two
  // different first moves occur, so the count of 10000 children also shows that equal variations
  // are not merged on reading.
  for (int k = 0; k < 10000; ++k) wide += k % 2 ? "(;B[aa])" : "(;B[bb];W[cc])";
  wide += ")";
  const GameTree many = Read(wide);
  EXPECT_EQ(many.ChildCount(GameTree::Root()), 10000u);
  EXPECT_EQ(many.LineCount(), 10000u);
  EXPECT_EQ(many.NodeCount(), 15001u);
  EXPECT_TRUE(WithoutWriterRoot(Read(FormatSgf(many))) == many);
}

// What other Go programs write and their readers take, read to the tree it means: each row's
// file and the same tree as FF[4] writes it.
TEST(SgfTreeLeniency, EachIsReadToTheTreeItMeans) {
  const struct {
    const char* name;
    const char* sgf;
    const char* tree;
  } cases[] = {
      {"RootWithoutItsSemicolon", "(GM[1]FF[3]SZ[19]PB[Sai];B[pd];W[dp])",
       "(;GM[1]FF[3]SZ[19]PB[Sai];B[pd];W[dp])"},
      {"VariationsWithoutTheirSemicolon", "(;B[pd](W[dp];B[pp])(W[dd]))",
       "(;B[pd](;W[dp];B[pp])(;W[dd]))"},
      {"LongAndLowerCaseNames",
       "(;FF[3]GaMe[1]SiZe[19]PlayerBlack[Sai]AddBlack[dd]Comment[hi];White[pd];Black[pp])",
       "(;FF[3]GM[1]SZ[19]PB[Sai]AB[dd]C[hi];W[pd];B[pp])"},
      {"NamesAllLowerCaseAreSkipped", "(;GM[1]foo[bar];B[pd])", "(;GM[1];B[pd])"},
      {"NodesAfterAVariationGoOnFromItsBranchPoint",
       "(;B[aa](;W[bb])(;W[cc]);W[dd];B[ee](;W[ff]);W[gg])",
       "(;B[aa](;W[bb])(;W[cc])(;W[dd];B[ee](;W[ff])(;W[gg])))"},
      {"TtIsAPass", "(;B[pd];W[tt];B[])", "(;B[pd];W[tt];B[])"},
      {"TerritoryKept", "(;B[pd];W[];B[]TB[aa][bb]TW[ss])", "(;B[pd];W[];B[]TB[aa][bb]TW[ss])"},
  };
  // In the row with nodes after variations, W[dd] follows two closed variations of B[aa] and so
  // becomes a third one. In the same way W[gg] becomes a sibling of W[ff], not its child.
  for (const auto& c : cases) {
    // Read without a decoder; the rows are plain ASCII.
    const auto r = ReadSgfTree(c.sgf);
    ASSERT_TRUE(r) << c.name << ": " << r.error().message;
    EXPECT_TRUE(*r == Read(c.tree)) << c.name << ": " << FormatSgf(*r);
    const auto again = ReadSgfTree(FormatSgf(*r));
    ASSERT_TRUE(again) << c.name;
    EXPECT_EQ(FormatSgf(*again), FormatSgf(*r)) << c.name << ": written back as read";
  }
  const GameTree passes = Read("(;B[pd];W[tt];B[])");
  // Points count from 1, so 0, 0 is free to mean a pass. On this board tt would be column 20, just
  // off the edge.
  EXPECT_EQ(passes.Move(passes.FirstChild(GameTree::Root())), (TreeMove{kWhite, 0, 0}));
}

TEST(SgfCollections, EveryGameIsReadWithItsOwnTextAndPlacesItsErrorsInTheFile) {
  // The third game lacks its semicolon and uses a long property name, and the words after it
  // belong to no game.
  const std::string text =
      "(;GM[1]C[one];B[pd])\n(;C[two](;B[dd])(;B[dp]))  (SZ[13]AddBlack[aa]PL[X];W[bb])\nnot read";
  const auto r = ReadSgfCollection(text);
  ASSERT_TRUE(r) << r.error().message;
  ASSERT_EQ(r->games.size(), 3u);
  EXPECT_TRUE(r->games[0] == Read("(;GM[1]C[one];B[pd])"));
  EXPECT_TRUE(r->games[1] == Read("(;C[two](;B[dd])(;B[dp]))"));
  EXPECT_TRUE(r->games[2] == Read("(;SZ[13]AB[aa]PL[X];W[bb])"));
  EXPECT_EQ(r->games[2].Size(), 13);
  EXPECT_EQ(r->games[0].Size(), 19);
  // Each tree holds only its own part of the file, so a place inside it says nothing about the
  // file. The origin kept beside it makes up for that.
  EXPECT_EQ(r->games[1].Buffer(), "(;C[two](;B[dd])(;B[dp]))") << "no copy of the others";
  EXPECT_EQ(r->origins[2].line, 2u);
  // The second game takes up columns 1 to 25 and two spaces follow, so the third opens at 28.
  EXPECT_EQ(r->origins[2].column, 28u);
  // The third game names no player: refused where its PL stands in the file.
  const auto third = MainLineRecord(r->games[2], r->origins[2]);
  ASSERT_FALSE(third);
  EXPECT_EQ(third.error().line, 2u);
  EXPECT_EQ(third.error().column, 49u);
  EXPECT_TRUE(MainLineRecord(r->games[1], r->origins[1]));

  const auto broken = ReadSgfCollection("(;B[pd])\n\n(;B[dd]\n;W[zz])");
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().message, "SGF 格式有误：着手“zz”不在 19 路棋盘上（第 4 行第 3 列）");
  EXPECT_TRUE(ReadSgfTree("(;B[pd])\n\n(;B[dd]\n;W[zz])")) << "the first game alone reads";
  // A bracket in the trailing text that opens no game is neither a second game nor an error.
  const auto one = ReadSgfCollection("(;B[pd]) trailing (text");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->games.size(), 1u);
}

TEST(SgfTreeErrors, NameTheLineAndColumnAnywhereInTheTree) {
  // A bad value is placed at its opening bracket, a stray character at itself, and a file that
  // ends early one past its last character: 15 characters give column 16.
  const struct {
    const char* sgf;
    const char* message;
  } cases[] = {
      {"(;B[aa]\n(;W[bb])\n(;W[zz]))", "SGF 格式有误：着手“zz”不在 19 路棋盘上（第 3 行第 4 列）"},
      {"(;B[aa](;W[bb];AB[aa:zz]))",
       "SGF 格式有误：AB 的点“aa:zz”不在 19 路棋盘上（第 1 行第 18 列）"},
      {"(;B[aa](;W[bb]B[cc]))", "SGF 格式有误：一个节点里有两手棋（第 1 行第 16 列）"},
      {"(;B[aa](;W[bb])", "SGF 格式有误：文件在棋局结束的“)”之前就完了（第 1 行第 16 列）"},
      {"(;B[aa](;W[bb])x)", "SGF 格式有误：意外的字符“x”（第 1 行第 16 列）"},
  };
  for (const auto& c : cases) {
    const auto r = ReadSgfTree(c.sgf);
    ASSERT_FALSE(r) << c.sgf;
    EXPECT_EQ(r.error().message, c.message) << c.sgf;
  }
  // Setup on a stone and a move onto one are the record's: read, and played as far as they go.
  const GameTree odd = Read("(;B[aa];AW[aa];W[bb](;B[bb])(;B[cc]))");
  GameState g = tool::StartUpState();
  // The first leaf is B[bb], on the point White has just taken. The setup before it turned the
  // stone on aa white without counting as a move, so the number stops at 2.
  ReplayLine(g, odd, odd.Leaves()[0]);
  EXPECT_EQ(g.Board(1, 1), kWhite);
  EXPECT_EQ(g.Board(2, 2), kWhite) << "the move onto a stone stops the line";
  EXPECT_EQ(g.MoveNumber, 2);
}

TEST(SgfTreeLines, TheGameKeepsWhoPlayedEachMoveOfALine) {
  // Black plays twice in a row and a PL node stands before the last move, so the colours cannot be
  // worked out from the move numbers. The PL node adds no entry.
  RecordLine line(Read("(;B[pd];B[dd];W[dp];PL[W];W[pp])"));
  GameState g = tool::StartUpState();
  QuietUi ui;
  Ui view = ui.ui();
  LoadRecordLine(g, view, line);
  StepToLineEnd(g, view, line);
  ASSERT_EQ(g.MoveNumber, 4);
  EXPECT_EQ(g.BlackMoved, (std::vector<bool>{true, true, false, false}));
  EXPECT_TRUE(g.BlackToMove);
  // A move stepped back is forgotten with its colour; one played after it has its own.
  StepBackOnLine(g, view, line);
  ASSERT_EQ(g.MoveNumber, 3);
  EXPECT_EQ(g.BlackMoved, (std::vector<bool>{true, true, false}));
  // The side to move is set by hand, so the new fourth move is White's whatever stepping back
  // left.
  g.BlackToMove = false;
  ASSERT_EQ(PlayStoneAt(g, view, 10, 10), MoveResult::Played);
  EXPECT_EQ(g.BlackMoved, (std::vector<bool>{true, true, false, false}));
  // Moves are numbered from 1 here, while the vector starts at 0: move 2 is its entry 1.
  EXPECT_FALSE(BlackPlayed(g, 4));
  EXPECT_TRUE(BlackPlayed(g, 2));
  // A stone without liberty is no move: nothing is kept for it.
  GameState s = tool::StartUpState();
  // Black takes 2, 1 and 1, 2, the two neighbours of the corner, while White plays far away.
  // White's stone at 1, 1 then has no liberty and captures nothing.
  for (const auto& [col, row] : {std::pair<int16, int16>{2, 1}, {10, 10}, {1, 2}})
    ASSERT_EQ(PlayStoneAt(s, view, col, row), MoveResult::Played);
  ASSERT_EQ(PlayStoneAt(s, view, 1, 1), MoveResult::Suicide);
  EXPECT_EQ(s.MoveNumber, 3);
  EXPECT_EQ(s.BlackMoved, (std::vector<bool>{true, false, true}));
}

TEST(SgfTreeLines, ALineReplaysAsTheSameMovesInARecordDo) {
  const GameTree tree =
      Read(ReadFileBytes(std::filesystem::path(WEIQI_TEST_DATA_DIR) / "generated-tree.sgf"));
  const std::vector<NodeId> leaves = tree.Leaves();
  // The first two, a middle and the last leaf stand for the whole tree. The list needs at least
  // two leaves for index 1.
  for (const std::size_t k :
       {std::size_t{0}, std::size_t{1}, leaves.size() / 2, leaves.size() - 1}) {
    SCOPED_TRACE(k);
    const RecordFile record = LineRecord(tree, leaves[k]);
    // Depth counts the nodes below the root, each of which must hold a move for this to fit; a
    // move in the root itself adds one.
    EXPECT_EQ(record.moves.size(), tree.Depth(leaves[k]) + (tree.Move(0).IsMove() ? 1 : 0));
    GameState byLine = tool::StartUpState(), byRecord = tool::StartUpState();
    // One game is played straight from the tree, the other from the flat record made of the same
    // line, and both must end in the same position.
    ReplayLine(byLine, tree, leaves[k]);
    tool::Replay(byRecord, record);
    EXPECT_EQ(byLine.Board, byRecord.Board);
    EXPECT_EQ(byLine.MoveNumber, byRecord.MoveNumber);
    EXPECT_EQ(tool::PositionListing(byLine), tool::PositionListing(byRecord));
  }
}

TEST(SgfTreeEditing, VariationsCommentsDeletionAndTheMainLine) {
  GameTree t = Read("(;PB[x];B[pd];W[dp])");
  const NodeId b1 = t.FirstChild(GameTree::Root());
  const TreeMove moves[] = {{kWhite, 4, 4}, {kBlack, 16, 16}};
  const NodeId end = t.AddVariation(b1, moves);
  // Existing nodes are walked along before new ones are made, so repeating the moves adds nothing
  // and returns the same last node.
  EXPECT_EQ(t.AddVariation(b1, moves), end) << "the same moves follow the variation";
  EXPECT_EQ(t.AddMove(b1, {kWhite, 4, 16}), t.FirstChild(b1)) << "the main line's move";
  // The comment is given and returned as plain text. The escapes for "]" and the backslash appear
  // only in the written file.
  t.SetComment(end, "a ] and a \\");
  EXPECT_EQ(t.Comment(end), "a ] and a \\");
  EXPECT_EQ(t.LineCount(), 2u);
  // The version is taken from the program, so a new release does not break the expected text.
  // SZ[19] is written although the source has no SZ.
  const std::string header =
      "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[19]\nPB[x]\n;B[pd]";
  EXPECT_EQ(FormatSgf(t), header + "\n(;W[dp])\n(;W[dd]\n;B[pp]C[a \\] and a \\\\]))\n");
  // Any node of the variation will do: the last one is passed, and the branch above it moves to
  // the front.
  t.MakeMainLine(end);
  EXPECT_EQ(FormatSgf(t), header + "\n(;W[dd]\n;B[pp]C[a \\] and a \\\\])\n(;W[dp]))\n");
  t.Delete(t.FirstChild(b1));
  // The deleted child is now W[dd], and B[pp] goes with it: five nodes become three. With one
  // child left, the brackets go too.
  EXPECT_EQ(t.NodeCount(), 3u);
  EXPECT_EQ(FormatSgf(t), header + ";W[dp])\n");
  t.SetComment(b1, "");
  // The move is read from the property, so replacing the value of B moves the stone from pd to aa.
  t.SetProperty(b1, "B", {"aa"});
  EXPECT_EQ(t.Move(b1), (TreeMove{kBlack, 1, 1}));
}

TEST(SgfTreeEditing, AMoveSplitIntoANodeOfItsOwnLeavesRoomForAVariationBeforeIt) {
  GameTree t = Read("(;PB[x]B[pd]C[c];W[dp](;B[pp])(;B[dd]))");
  // Taken before the split on purpose: the id still names W[dp] afterwards, though its parent has
  // changed.
  const NodeId w = t.FirstChild(GameTree::Root());
  // Only the move goes to the new node; PB and the comment stay in the root. The old children hang
  // below the new node, which makes the four nodes five.
  const NodeId b = t.SplitMove(GameTree::Root());
  EXPECT_FALSE(t.Move(GameTree::Root()).IsMove());
  EXPECT_EQ(t.Move(b), (TreeMove{kBlack, 16, 4}));
  EXPECT_EQ(t.Children(GameTree::Root()), std::vector<NodeId>{b});
  EXPECT_EQ(t.Parent(w), b);
  EXPECT_EQ(t.NodeCount(), 5u);
  // The root no longer holds a move, so another first move can stand beside B[pd] as its sibling.
  t.AddMove(GameTree::Root(), {kBlack, 4, 4});
  const std::string header =
      "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) + "]SZ[19]\nPB[x]C[c]";
  EXPECT_EQ(FormatSgf(t), header + "\n(;B[pd];W[dp]\n(;B[pp])\n(;B[dd]))\n(;B[dd]))\n");
}

}  // namespace
}  // namespace weiqi
