// The record's tree beside the board: its layout, a click going to a node, the view following
// the steps; moves played during a review going into the record while the review stays, with
// the computer too; and "悔棋" on lines with moves out of turn or stones set up after the start.
#include "app/tree_view.h"

#include <QFile>
#include <QListWidget>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <atomic>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_names.h"
#include "app/record_panel.h"
#include "engine/engine_loop.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

// The layout as rows of text: X a black move, O a white one, + a node without a move.
std::vector<std::string> Grid(const GameTree& tree, const TreeLayout& layout) {
  std::vector<std::string> rows;
  for (int r = 0; r < layout.Rows(); ++r) {
    std::string row;
    // A row's nodes lie next to each other in memory, so two pointers bound it.
    for (const NodeId* n = layout.RowBegin(r); n != layout.RowEnd(r); ++n) {
      const auto column = static_cast<std::size_t>(layout.At(*n).column);
      // Columns skipped within a row are filled with dots, while nothing is added after its last
      // node. In ".OO" the line in column 0 ended a row earlier, and the two columns to its right
      // go on.
      if (row.size() <= column) row.resize(column + 1, '.');
      const TreeMove& m = tree.Move(*n);
      row[column] = !m.IsMove() ? '+' : m.colour == kBlack ? 'X' : 'O';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(TreeLayout, MovesGoDownAndEachVariationToTheFirstColumnFreeForItAndItsJoin) {
  const struct {
    const char* name;
    const char* sgf;
    std::vector<std::string> grid;
    // Defaults to true because most cases have a variation; the single line overrides it.
    bool branches = true;
  } cases[] = {
      {"one line", "(;;B[aa];W[bb];B[cc])", {"+", "X", "O", "X"}, false},
      {"a variation beside the line", "(;;B[aa](;W[bb];B[cc])(;W[dd]))", {"+", "X", "OO", "X"}},
      // The later variation meets the earlier one's column at row 3 and moves right there.
      {"a variation around one deeper",
       "(;;B[aa](;W[bb](;B[cc];W[dd])(;B[ee];W[ff]))(;W[gg];B[hh];W[ii]))",
       {"+", "X", "OO", "XXX", "OOO"}},
      // The root's variation starts in the row of the first move, right of it, and keeps
      // clear of the column the deeper one took.
      {"a variation of the root",
       "(;(;B[aa];W[ab](;B[ac])(;B[ad];W[ae]))(;B[ba];W[bb];B[bc];W[bd]))",
       {"+", "XX", "OO", "XXX", ".OO"}},
      {"setup and comments", "(;AB[aa];C[x];W[bb](;B[cc])(;AW[dd]))", {"+", "+", "O", "X+"}},
  };
  for (const auto& c : cases) {
    const auto tree = ReadSgfTree(c.sgf);
    ASSERT_TRUE(tree) << c.name;
    // The layout is compared with the tree it was built from, so Grid must be given the two as a
    // pair.
    const TreeLayout layout(*tree);
    EXPECT_EQ(Grid(*tree, layout), c.grid) << c.name;
    EXPECT_EQ(layout.Branches(), c.branches) << c.name;
  }
}

// The sizes rule out a layout that recurses once per level, which could run out of stack on the
// deep tree, and one that searches all earlier columns for each sibling would be slow on the wide
// one.
TEST(TreeLayout, ATreeNested100000DeepAndANodeWith10000VariationsAreLaidOut) {
  GameTree deep;
  NodeId n = GameTree::Root();
  for (int i = 0; i < 100'000; ++i) n = deep.AddChild(n);
  const TreeLayout line(deep);
  // The root has a row of its own, so 100,000 descendants make 100,001 rows, and the last node is
  // at row 100,000.
  EXPECT_EQ(line.Rows(), 100'001);
  EXPECT_EQ(line.Columns(), 1);
  EXPECT_EQ(line.NodeAt(100'000, 0), n);

  GameTree wide;
  for (int i = 0; i < 10'000; ++i) wide.AddChild(GameTree::Root());
  const TreeLayout fan(wide);
  EXPECT_EQ(fan.Rows(), 2);
  EXPECT_EQ(fan.Columns(), 10'000);
  EXPECT_EQ(fan.NodeAt(1, 9'999), wide.Children(GameTree::Root()).back());
  // Columns count from 0, so 10,000 is one past the last variation and must give kNoNode.
  EXPECT_EQ(fan.NodeAt(1, 10'000), kNoNode);
}

class TreeViewTest : public FormTest {
 protected:
  void Load(const std::string& sgf) {
    // The counter gives each load its own file name, r0.sgf, then r1.sgf, so a test can load
    // several records in turn.
    const QString path = dir.filePath(QStringLiteral("r%1.sgf").arg(loads++));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sgf.data(), static_cast<qint64>(sgf.size()));
    f.close();
    // The answer is queued before the click, because opening the record asks for a path at once.
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    // A failed assertion here returns from Load alone, and the test goes on after it.
    ASSERT_TRUE(form->state().RecordLoaded);
  }
  void Key(Qt::Key k) {
    // Key presses depend on the window having the focus, which it may have lost to another since
    // the last key.
    if (!form->isActiveWindow()) {
      form->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QTest::keyClick(form.get(), k);
    // Lets updates that were posted and not run directly finish before the test looks at the view.
    QCoreApplication::processEvents();
  }
  // The view and the tree are fetched anew on each call, so they match the record loaded last.
  TreeView* view() const { return form->recordPanel()->treeView(); }
  const GameTree& tree() const { return form->controller().recordLine().tree(); }
  // The child of `n` that plays at (col, row).
  NodeId ChildAt(NodeId n, int col, int row) const {
    // Compares the point and not the colour, and takes the first match. Callers that care about
    // the colour check it themselves.
    for (const NodeId c : tree().Children(n))
      if (tree().Move(c).col == col && tree().Move(c).row == row) return c;
    return kNoNode;
  }
  // The node's whole rectangle must be inside the viewport; one cut off at the edge does not
  // count.
  bool InSight(NodeId n) const { return view()->viewport()->rect().contains(view()->NodeRect(n)); }

  QTemporaryDir dir;
  int loads = 0;
};

TEST_F(TreeViewTest, AClickOnANodeGoesThere) {
  Load("(;C[root];B[pd]C[main](;W[dp]C[first];B[pp])(;W[dd]C[second];B[pp]C[deeper]))");
  ASSERT_TRUE(view()->isVisible());
  EXPECT_EQ(view()->current(), GameTree::Root());
  const NodeId first = tree().FirstChild(GameTree::Root());
  // The SGF point dd is column 4, row 4, the second answer to move 1. The first is dp, at column
  // 4, row 16.
  const NodeId second = ChildAt(first, 4, 4);
  ASSERT_NE(second, kNoNode);
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view()->NodeRect(second).center());
  // A reference to the live game, so later checks see each step. The copies made further down are
  // what keep a position for comparison.
  const GameState& g = form->state();
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.Board(4, 4), kWhite);
  EXPECT_TRUE(g.Reviewing);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("second"));
  EXPECT_EQ(view()->current(), second);
  const GameState clicked = g;
  // From the start, Right reaches move 1, Up picks the first variation there and Right enters it.
  // Left, Down and Right then lead to the clicked one, so both ways can be compared by the whole
  // game state.
  Key(Qt::Key_Home);
  Key(Qt::Key_Right);
  Key(Qt::Key_Up);
  Key(Qt::Key_Right);
  EXPECT_EQ(g.Board(4, 16), kWhite) << "the first variation";
  Key(Qt::Key_Left);
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  EXPECT_EQ(g, clicked) << "the click leaves the game as the keys do";
  Key(Qt::Key_Right);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("deeper")) << "the line goes on there";

  // Back up the tree, to the root.
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    view()->NodeRect(GameTree::Root()).center());
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("root"));
  const GameState before = g;
  // Two pixels in from the bottom right corner is far from the nodes of such a small tree.
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(view()->viewport()->width() - 2, view()->viewport()->height() - 2));
  EXPECT_EQ(g, before) << "a click beside the nodes does nothing";
}

// What a widget shows on the screen, the window's pixels where it stands.
QImage OnScreen(QWidget* w) {
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  return w->screen()
      ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The same widget painted whole, as a window shown anew would show it.
QImage PaintedWhole(QWidget* w) {
  return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels a widget's paint events covered.
class PaintedArea final : public QObject {
 public:
  explicit PaintedArea(QWidget* w) { w->installEventFilter(this); }
  qint64 TakePixels() { return std::exchange(pixels_, 0); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
        pixels_ += qint64{r.width()} * r.height();
    return false;
  }

 private:
  qint64 pixels_ = 0;
};

TEST_F(TreeViewTest, AStepRepaintsTheRingsAndWhatScrollsInWhileTheScreenShowsAllAsAWholePaint) {
  // 80 moves, each with a sibling beside it (a leaf of the same colour in the middle rows).
  std::string sgf = "(;GM[1]";
  for (int k = 0; k < 80; ++k) {
    const int col = k / 2 % 19, row = k / 2 / 19;
    const char colour = k % 2 ? 'W' : 'B';
    sgf += std::string("(;") + colour + "[" + static_cast<char>('a' + col) +
           static_cast<char>(k % 2 ? 's' - row : 'a' + row) + "]";
  }
  sgf += ";B[jj])";
  for (int k = 79; k >= 0; --k)
    sgf += std::string("(;") + (k % 2 ? 'W' : 'B') + "[" + static_cast<char>('a' + k % 19) +
           (k / 19 % 2 ? 'h' : 'j') + "])" + (k > 0 ? ")" : "");
  sgf += ")";
  Load(sgf);
  ASSERT_EQ(tree().NodeCount(), 162u);
  ASSERT_TRUE(view()->isVisible());
  QListWidget* list = form->recordPanel()->variationList();
  PaintedArea painted(view()->viewport());
  const qint64 ring = qint64{view()->CellSize() + 4} * (view()->CellSize() + 4);
  int scrolls = 0, steps = 0;
  const auto check = [&](const char* what, int step) {
    SCOPED_TRACE(::testing::Message() << what << " " << step);
    EXPECT_TRUE(InSight(view()->current()));
    EXPECT_EQ(OnScreen(view()->viewport()), PaintedWhole(view()->viewport()));
    if (list->isVisible()) {
      EXPECT_EQ(OnScreen(list->viewport()), PaintedWhole(list->viewport()));
    }
  };
  Key(Qt::Key_Right);  // the list of variations shows, and the panel is laid out anew
  ASSERT_TRUE(list->isVisible());
  check("forward", 1);
  for (int k = 2; k <= 70; ++k) {
    const int before = view()->verticalScrollBar()->value();
    painted.TakePixels();
    Key(Qt::Key_Right);
    const qint64 pixels = painted.TakePixels();
    if (view()->verticalScrollBar()->value() != before) {
      ++scrolls;
    } else {
      ++steps;
      EXPECT_LE(pixels, 2 * ring) << "step " << k << ": only the two rings are painted";
    }
    check("forward", k);
  }
  EXPECT_GT(scrolls, 0);
  EXPECT_GT(steps, 5 * scrolls) << "stepping on scrolls once in many steps";
  for (int k = 1; k <= 10; ++k) {
    Key(Qt::Key_Left);
    check("back", k);
  }
  Key(Qt::Key_Down);  // the sibling: another line is drawn stronger
  check("the sibling chosen", 0);
  Key(Qt::Key_Right);
  check("into the sibling", 0);
  EXPECT_EQ(view()->layout().At(view()->current()).column, 1);
  EXPECT_EQ(list->count(), 0) << "a leaf has no variations";
}

TEST_F(TreeViewTest, TheViewFollowsTheStepsAndTheVariationChosen) {
  // 152 moves without a capture: Black fills the top four rows, White the bottom four; a
  // variation at move 1.
  std::string rest;
  for (int k = 1; k < 152; ++k) {
    // Each colour's stones are counted by k / 2 and fill rows of 19. For k = 40 Black plays column
    // 1, row 1, counted from 0, which is bb; for k = 3 White plays bs, in the bottom row. With
    // B[aa] as k = 0, each side has 76 stones, four full rows.
    const int col = k / 2 % 19, row = k / 2 / 19;
    rest += k % 2 ? ";W[" : ";B[";
    rest += static_cast<char>('a' + col);
    rest += static_cast<char>(k % 2 ? 's' - row : 'a' + row);
    rest += ']';
  }
  Load("(;GM[1];B[aa](" + rest + ")(;W[jj]))");
  ASSERT_TRUE(view()->isVisible());
  // If the line fitted into the viewport, the checks on scrolling would prove nothing.
  ASSERT_LT(view()->viewport()->height(), 152 * view()->CellSize()) << "the line is longer";
  Key(Qt::Key_End);
  ASSERT_EQ(form->state().MoveNumber, 152);
  EXPECT_EQ(view()->current(), form->controller().recordLine().nodes().back());
  EXPECT_TRUE(InSight(view()->current()));
  EXPECT_GT(view()->verticalScrollBar()->value(), 0);
  Key(Qt::Key_Home);
  EXPECT_EQ(view()->current(), GameTree::Root());
  EXPECT_TRUE(InSight(GameTree::Root()));
  // Right goes to move 1, where the record branches; Down chooses the second variation and the
  // next Right plays it at jj, which is (10, 10).
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  EXPECT_EQ(form->state().Board(10, 10), kWhite);
  const NodeId variation = ChildAt(tree().FirstChild(GameTree::Root()), 10, 10);
  EXPECT_EQ(view()->current(), variation);
  EXPECT_EQ(view()->layout().At(variation).column, 1);
  EXPECT_TRUE(InSight(variation));
}

TEST_F(TreeViewTest, AMovePlayedAtABranchBecomesAVariationAndTheReviewStays) {
  Load("(;GM[1];B[pd]C[one];W[dp]C[two];B[pp]C[three];W[dd])");
  const GameState& g = form->state();
  Click(Button::Command7);
  Click(Button::Command7);
  Press(10, 10);  // Black's own move instead of the record's Q4
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled()) << "still reviewing";
  EXPECT_EQ(g.RecordPosition, 3);
  // The root, the record's four moves and the new one make 6: the record's own continuation stays
  // in the tree.
  EXPECT_EQ(tree().NodeCount(), 6u);
  const NodeId own = form->controller().recordLine().NodeAt(3);
  EXPECT_EQ(tree().Move(own), (TreeMove{kBlack, 10, 10}));
  EXPECT_EQ(view()->current(), own);
  EXPECT_EQ(view()->layout().At(own).column, 1) << "beside the main line";
  Press(11, 11);
  EXPECT_EQ(g.RecordPosition, 4);
  EXPECT_TRUE(g.Reviewing);

  // Stepping goes on in the new variation.
  Click(Button::Command8);
  EXPECT_EQ(g.MoveNumber, 3);
  EXPECT_EQ(g.Board(11, 11), kEmpty);
  Click(Button::Command7);
  EXPECT_EQ(g.Board(11, 11), kWhite);

  // "回归棋谱": back to the branch point on the line the review followed, which goes on.
  Click(Button::Command9);
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.RecordPosition, 2);
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  EXPECT_TRUE(g.Reviewing);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("two"));
  ASSERT_EQ(form->recordPanel()->variationList()->count(), 2);
  // Row 0 is the record's own move 3, so the next step follows the record although the played
  // variation is still listed beside it.
  EXPECT_EQ(form->recordPanel()->variationList()->currentRow(), 0);
  Click(Button::Command7);
  EXPECT_EQ(g.Board(16, 16), kBlack);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("three"));

  // The record's own next move played by hand just follows it.
  Click(Button::Command8);
  Press(16, 16);
  // Still 7 nodes, the 6 from before and the move at (11, 11): a move equal to an existing child
  // is followed and not added again.
  EXPECT_EQ(tree().NodeCount(), 7u);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("three"));
  Click(Button::Command9);
  EXPECT_EQ(g.MoveNumber, 3) << "no variation left the line: nothing to return to";
}

TEST_F(TreeViewTest, TakingBackThePlayedMovesReturnsToTheRecordAtTheBranchPoint) {
  Load("(;GM[1];B[pd];W[dp];B[pp];W[dd])");
  const GameState& g = form->state();
  Click(Button::Command7);
  Press(10, 10);
  Press(11, 11);
  // One take-back per move here, since both sides are played by hand; with the computer playing,
  // one takes back two.
  Click(Button::Command5);
  EXPECT_EQ(g.MoveNumber, 2);
  EXPECT_EQ(g.Board(11, 11), kEmpty);
  Click(Button::Command5);
  EXPECT_EQ(g.MoveNumber, 1);
  EXPECT_EQ(g.Board(10, 10), kEmpty);
  // A copy, so the two clicks that follow can be shown to leave the whole state as it was.
  const GameState atBranch = g;
  Click(Button::Command5);
  Click(Button::Command9);
  EXPECT_EQ(g, atBranch) << "reviewing the record again: both change nothing";
  // The root, four record moves and two played ones. Taking back moves the game and removes no
  // nodes.
  EXPECT_EQ(tree().NodeCount(), 7u) << "the moves stay a variation";
  Click(Button::Command7);
  EXPECT_EQ(g.Board(4, 16), kWhite) << "the record's move 2";
}

// The window with a scripted GTP engine named in its settings.
class ComputerVariationTest : public TreeViewTest {
 protected:
  // The script and the settings must be written before FormTest::SetUp starts the window that
  // reads them. The temporary stream closes at the end of its statement, so the script is complete
  // on disk by then.
  void SetUp() override {
    const std::string script = dir.filePath(QStringLiteral("script")).toStdString();
    std::ofstream(script) << "genmove C3\n";
    config.emplace("[engine]\ntimeout=20\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                   script + "\n");
    FormTest::SetUp();
  }
  // Optional because its text needs the path of the script, which is put together in SetUp.
  std::optional<ConfigDir> config;
};

TEST_F(ComputerVariationTest, TheComputerContinuesTheVariationPlayedAgainstIt) {
  Load("(;GM[1];B[pd];W[dp];B[pp];W[dd])");
  form->combo(false)->setCurrentIndex(kComputerItem);
  Click(Button::Command1);
  Press(10, 10);  // at the start, instead of Q16
  const GameState& g = form->state();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return g.MoveNumber >= 2 && !form->engine()->CallRunning(); }, 20'000))
      << (platform.messages.empty() ? std::string() : platform.messages[0].text.toStdString());
  QCoreApplication::processEvents();
  EXPECT_EQ(g.Board(3, 17), kWhite);
  EXPECT_TRUE(g.Reviewing);
  EXPECT_EQ(g.RecordPosition, 2);
  const NodeId own = ChildAt(GameTree::Root(), 10, 10);
  ASSERT_NE(own, kNoNode);
  EXPECT_EQ(tree().Move(ChildAt(own, 3, 17)).colour, kWhite);
  EXPECT_EQ(view()->current(), ChildAt(own, 3, 17));
  Click(Button::Command5);  // the person's move goes with the computer's
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_EQ(form->controller().recordLine().NextAt(0), tree().FirstChild(GameTree::Root()));
}

// The computer's move ends as a person's does, through the one path after every change: the
// record keeps it, the record's marks at the node it reaches show, and the estimate wanted at
// every move is asked for the position after it.
class ComputerMoveTest : public ComputerVariationTest {
 protected:
  // Tells which positions the estimate was asked for, by their move numbers.
  class EstimateWatch final : public GameAnalyst {
   public:
    explicit EstimateWatch(std::shared_ptr<std::atomic<int>> asked) : asked_(std::move(asked)) {}
    std::optional<std::vector<HintMove>> Hint(const GameState&, const std::string&) override {
      return {};
    }
    std::optional<ScoreView> Estimate(const GameState& g, bool) override {
      asked_->store(g.MoveNumber);
      return ScoreView{};
    }
    std::optional<std::vector<MoveReview>> Review(const GameState&,
                                                  const std::function<void(int, int)>&) override {
      return std::nullopt;
    }

   private:
    std::shared_ptr<std::atomic<int>> asked_;
  };

  void SetUp() override {
    platform.estimate.everyMove = true;
    ComputerVariationTest::SetUp();
    form->controller().SetAnalyst(std::make_unique<EstimateWatch>(estimated));
  }
  // White is the computer from the record's move 1 on; returns once it has answered.
  void ComputerPlaysWhite() {
    Click(Button::Command7);
    form->combo(false)->setCurrentIndex(kComputerItem);
    Click(Button::Command1);
    const GameState& g = form->state();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.MoveNumber >= 2 && !form->engine()->CallRunning(); },
                                20'000))
        << (platform.messages.empty() ? std::string() : platform.messages[0].text.toStdString());
    QCoreApplication::processEvents();  // the move's own end, queued after the answer
    ASSERT_EQ(g.Board(3, 17), kWhite);
  }
  std::shared_ptr<std::atomic<int>> estimated = std::make_shared<std::atomic<int>>(-1);
};

TEST_F(ComputerMoveTest, AMoveAfterTheRecordsEndIsKeptInTheRecordAtOnce) {
  Load("(;GM[1];B[pd])");
  ComputerPlaysWhite();
  const NodeId first = tree().FirstChild(GameTree::Root());
  EXPECT_NE(ChildAt(first, 3, 17), kNoNode) << "the tree shows the computer's move";
  EXPECT_EQ(tree().NodeCount(), 3u);
  EXPECT_TRUE(QTest::qWaitFor([&] { return estimated->load() == 2; }, 10'000))
      << "the last estimate asked was of move " << estimated->load();
}

TEST_F(ComputerMoveTest, AMoveIntoTheRecordShowsTheMarksOfTheNodeItReaches) {
  Load("(;GM[1];B[pd];W[cq]TR[pd]LB[dd:A])");
  ComputerPlaysWhite();
  EXPECT_EQ(form->state().RecordPosition, 2);
  const QImage marked = form->cell(16, 4)->image(), labelled = form->cell(4, 4)->image();
  // Stepped to, the node shows its marks as they are meant to look.
  Click(Button::Command2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->engine()->CallRunning(); }, 20'000));
  form->combo(false)->setCurrentIndex(kPersonItem);
  Click(Button::Command8);
  EXPECT_FALSE(form->cell(16, 4)->image() == marked) << "move 1 has no triangle";
  Click(Button::Command7);
  EXPECT_TRUE(form->cell(16, 4)->image() == marked) << "the triangle on Q16";
  EXPECT_TRUE(form->cell(4, 4)->image() == labelled) << "the label on D16";
}

TEST_F(TreeViewTest, TakeBackUndoesExactlyTheLastMoveWhateverItsColour) {
  const struct {
    const char* name;
    const char* sgf;
    int steps;  // "下一步" before the own moves
    std::vector<std::pair<int, int>> own;
    // After one "悔棋": points with their stones, the side to move and the move number.
    std::vector<std::tuple<int, int, int16>> stones;
    bool blackToMove;
    int moves;
  } cases[] = {
      {"after a line with two black moves in a row",
       "(;B[aa];B[bb];W[cc])",
       3,
       {{10, 10}, {11, 11}},
       {{2, 2, kBlack}, {3, 3, kWhite}, {10, 10, kBlack}, {11, 11, kEmpty}},
       false,
       4},
      {"after a line with stones set up after its first move",
       "(;B[aa];AW[ss]AB[sa];W[cc])",
       2,
       {{10, 10}, {11, 11}},
       {{19, 19, kWhite}, {19, 1, kBlack}, {3, 3, kWhite}, {10, 10, kBlack}, {11, 11, kEmpty}},
       false,
       3},
      {"in a variation played off a line out of turn",
       "(;B[aa];B[bb];W[cc];B[dd])",
       2,
       {{10, 10}, {11, 11}},
       {{2, 2, kBlack}, {10, 10, kWhite}, {11, 11, kEmpty}, {3, 3, kEmpty}},
       true,
       3},
  };
  for (const auto& c : cases) {
    Load(c.sgf);
    for (int i = 0; i < c.steps; ++i) Click(Button::Command7);
    for (const auto& [col, row] : c.own) Press(col, row);
    const GameState& g = form->state();
    ASSERT_EQ(g.MoveNumber, c.steps + static_cast<int>(c.own.size())) << c.name;
    Click(Button::Command5);
    for (const auto& [col, row, stone] : c.stones)
      EXPECT_EQ(g.Board(col, row), stone) << c.name << " at " << col << "," << row;
    EXPECT_EQ(g.BlackToMove, c.blackToMove) << c.name;
    EXPECT_EQ(g.MoveNumber, c.moves) << c.name;
    EXPECT_EQ(Text(5), std::to_string(c.moves)) << c.name;
  }
}

}  // namespace
}  // namespace weiqi::testing
