// Hints and the review on the window: the best moves as numbered marks while the board stays
// playable, the review's progress and its "取消", the mistakes listed and written into the
// record's comments, a click on one going there with the better line shown; and the review
// through the real engine library against a scripted engine that crashes on one position.
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <future>
#include <string>
#include <vector>

#include "app/record_panel.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"
#include "tests/support/files.h"
#include "tests/support/processes.h"

namespace weiqi {
namespace {

using testing::FormTest;
using Marks = std::vector<GameWindow::HintMark>;

// Answers from a script; a hint or a review waits at its gate when the test holds it.
class ScriptedAnalyst final : public GameAnalyst {
 public:
  // Runs off the window's thread: a test can hold the call at the gate and still press stones. The
  // answer ignores the position, so whatever `hints` holds when the gate opens is returned.
  std::optional<std::vector<HintMove>> Hint(const GameState&, const std::string&) override {
    if (holdHint) hintGate.wait();
    return hints;
  }
  std::optional<ScoreView> Estimate(const GameState&, bool) override { return estimate; }
  std::optional<std::vector<MoveReview>> Review(
      const GameState& g, const std::function<void(int, int)>& progress) override {
    // Stored before progress is reported, and atomic because the test reads it from its own
    // thread.
    reviewedMoves = g.MoveNumber;
    progress(1, g.MoveNumber);
    if (holdReview) {
      std::unique_lock lock(mutex);
      // The predicate makes the order harmless: a cancel that arrives before this wait has already
      // set the flag, so the wait returns at once instead of missing the wake-up. A cancelled
      // review still returns `reviews`, which is empty unless the test filled it.
      wake.wait(lock, [&] { return cancelled; });
    }
    return reviews;
  }
  void CancelReview() override {
    std::lock_guard lock(mutex);
    // Set under the mutex that the waiting review holds while it checks the flag, so the change
    // can't slip between its check and its sleep. Nothing resets it: after one cancel, a later
    // held review on this object would not wait.
    cancelled = true;
    wake.notify_all();
  }

  std::vector<HintMove> hints = {{16, 4, 10.5f}, {4, 16, 9.5f}};
  // Lead, low end and high end, positive for Black. When White leads, the window shows the range
  // from White's side, negated with its ends swapped: -24.3 to 32.1 for Black reads "-32 … +24".
  ScoreView estimate{-3.9f, -24.3f, 32.1f, {}};
  std::vector<MoveReview> reviews;
  bool holdHint = false, holdReview = false;
  // Must hold a valid future before `holdHint` is set, since waiting on a default-made one is
  // undefined.
  std::shared_future<void> hintGate;
  std::mutex mutex;
  std::condition_variable wake;
  bool cancelled = false;
  std::atomic<int> reviewedMoves = 0;
};

class ReviewWindowTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    auto owned = std::make_unique<ScriptedAnalyst>();
    // The controller takes ownership below. The raw pointer is kept so that a test can change the
    // script later, and is good for as long as the controller keeps this analyst.
    analyst = owned.get();
    form->controller().SetAnalyst(std::move(owned));
  }
  void WaitForAnalysis() {
    // Waits for both answers, because a hint and an estimate may be out together. A timeout here
    // fails the test but returns from this helper alone; the caller carries on.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form->controller().HintOut() && !form->controller().EstimateOut(); },
        10'000));
  }
  QString Analysis() const { return form->recordPanel()->analysis(); }

  ScriptedAnalyst* analyst = nullptr;
};

TEST_F(ReviewWindowTest, AHintMarksTheBestMovesUntilTheNextMove) {
  Press(4, 4);
  Click(Button::Command17);
  WaitForAnalysis();
  // Marks are numbered in the order of the hints. Rows count from the top and column letters skip
  // I, so column 16, row 4 reads Q16 (20 - 4 = 16).
  EXPECT_EQ(form->hintMarks(), (Marks{{16, 4, 1}, {4, 16, 2}}));
  EXPECT_TRUE(Analysis().contains(QStringLiteral("1. Q16  10.5"))) << Analysis().toStdString();
  EXPECT_TRUE(Analysis().contains(QStringLiteral("白领先约 3.9 目（-32 … +24）")))
      << Analysis().toStdString();
  EXPECT_TRUE(form->recordPanel()->isVisible());

  Press(16, 4);
  EXPECT_EQ(form->hintMarks(), Marks{});
  EXPECT_EQ(Analysis(), QString());
}

TEST_F(ReviewWindowTest, WithTheSettingTheEstimateFollowsEveryMoveAndMarksWeakGroups) {
  platform.estimate = {true, true};
  Start(QSize(1920, 1080));  // the setting is read as the window starts
  // The new window has its own controller, so the analyst installed by SetUp does not serve it and
  // `analyst` must be pointed at a new one.
  auto owned = std::make_unique<ScriptedAnalyst>();
  analyst = owned.get();
  form->controller().SetAnalyst(std::move(owned));
  // Scripted before the press, because the move itself sets off the estimate. The point in the
  // last member comes back as a mark numbered 0, which tells a weak stone from a ranked hint.
  analyst->estimate = {2.5f, 1.0f, 4.0f, {{4, 4}}};
  Press(4, 4);
  WaitForAnalysis();
  EXPECT_TRUE(Analysis().contains(QStringLiteral("黑领先约 2.5 目（+1 … +4）")))
      << Analysis().toStdString();
  EXPECT_EQ(form->hintMarks(), (Marks{{4, 4, 0}}));
  analyst->estimate = {-0.5f, -1.0f, 0.0f, {}};
  Press(16, 16);
  WaitForAnalysis();
  EXPECT_TRUE(Analysis().contains(QStringLiteral("白领先约 0.5 目"))) << Analysis().toStdString();
  EXPECT_EQ(form->hintMarks(), Marks{});
}

TEST_F(ReviewWindowTest, TheBoardStaysPlayableWhileTheEngineThinksAndALateHintIsDropped) {
  std::promise<void> open;
  // The gate is in place before the flag and the click, so the hint can't run past it.
  analyst->hintGate = open.get_future().share();
  analyst->holdHint = true;
  Click(Button::Command17);
  EXPECT_TRUE(form->controller().HintOut());
  EXPECT_EQ(form->command(Button::Command17)->cursor().shape(), Qt::BusyCursor);
  Press(10, 10);
  EXPECT_EQ(form->state().Board(10, 10), kBlack) << "the board takes the move meanwhile";
  open.set_value();
  WaitForAnalysis();
  EXPECT_EQ(form->hintMarks(), Marks{}) << "the hint was for the position before the move";
  EXPECT_EQ(form->command(Button::Command17)->cursor().shape(), Qt::ArrowCursor);
}

// Builds a finished review of a bad move: (`col`, `row`) is the better move, `line` the
// continuation starting with it, and a {0, 0} in `line` is a pass.
MoveReview Mistake(int16 col, int16 row, float loss, std::vector<std::pair<int16, int16>> line) {
  MoveReview r;
  r.status = MoveReview::Status::Done;
  r.mistake = true;
  r.loss = loss;
  r.best = {{col, row, 10}};
  r.line = std::move(line);
  return r;
}

TEST_F(ReviewWindowTest, TheReviewListsTheMistakesWritesTheCommentsAndAClickGoesThere) {
  for (auto [col, row] : {std::pair{4, 4}, {16, 16}, {10, 10}, {16, 4}}) Press(col, row);
  MoveReview fine;
  fine.status = MoveReview::Status::Done;
  MoveReview none;
  none.status = MoveReview::Status::NoResult;
  // Entry i reviews move i + 1, so the mistake is move 2 and the missing result move 3. The fine
  // moves 1 and 4 get no row in the list.
  analyst->reviews = {fine, Mistake(16, 4, 8.5f, {{16, 4}, {17, 3}, {0, 0}}), none, fine};
  Click(Button::Command18);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().Reviewing(); }, 10'000));
  EXPECT_EQ(analyst->reviewedMoves, 4);
  // The game on the board became a record to step through, still at its end.
  EXPECT_TRUE(form->state().RecordLoaded);
  EXPECT_EQ(form->state().MoveNumber, 4);

  QListWidget* list = form->recordPanel()->mistakesList();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("第 2 手 Q4：GNU Go 更喜欢 Q16（+8.5）"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("第 3 手：没有结果"));
  EXPECT_EQ(form->recordPanel()->mistakesCaption(), QStringLiteral("1 个局面没有结果；失着："));
  // Item rectangles are in viewport coordinates and the viewport receives the mouse, so the click
  // goes there and not to the list itself.
  const QRect row = list->visualItemRect(list->item(0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_EQ(Text(5), "2");
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("GNU Go 更喜欢 Q16（+8.5）"));
  // The better line is numbered in playing order; its closing pass has no point to mark and
  // appears in the text alone.
  EXPECT_EQ(form->hintMarks(), (Marks{{16, 4, 1}, {17, 3, 2}}));
  EXPECT_TRUE(Analysis().contains(QStringLiteral("Q16 R17 停一手"))) << Analysis().toStdString();

  // Saved, the record keeps its moves and carries the comments and the better line as a
  // variation beside the mistake.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("reviewed.sgf"));
  // The answer is queued before the click, which asks the platform for a path.
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  auto back = ParseSgf(testing::ReadFileBytes(path.toStdString()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->record.moves.size(), 4u);
  EXPECT_EQ(NodeComment(back->texts, 2), "GNU Go 更喜欢 Q16（+8.5）");
  EXPECT_EQ(NodeComment(back->texts, 3), "没有结果");
  EXPECT_TRUE(back->texts.variations);
  const GameTree& tree = form->controller().recordLine().tree();
  const NodeId first = tree.FirstChild(GameTree::Root());
  ASSERT_EQ(tree.ChildCount(first), 2u) << "move 2 and the better line beside it";
  // Child 0 of move 1 is the move played, child 1 the better line. That line replaces move 2, so
  // it starts with White and the colours alternate: White Q16, Black R17, White pass.
  const NodeId better = tree.Children(first)[1];
  EXPECT_EQ(tree.Move(better), (TreeMove{kWhite, 16, 4}));
  EXPECT_EQ(tree.Move(tree.FirstChild(better)), (TreeMove{kBlack, 17, 3}));
  EXPECT_EQ(tree.Move(tree.FirstChild(tree.FirstChild(better))), (TreeMove{kWhite, 0, 0}));
}

TEST_F(ReviewWindowTest, TheReviewedGameIsOfferedAsTheBookletWeiqiToolWrites) {
  for (auto [col, row] : {std::pair{4, 4}, {16, 16}, {10, 10}}) Press(col, row);
  MoveReview fine;
  fine.status = MoveReview::Status::Done;
  MoveReview none;
  none.status = MoveReview::Status::NoResult;
  analyst->reviews = {fine, Mistake(16, 4, 8.5f, {{16, 4}, {17, 3}}), none};
  Click(Button::Command18);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().Reviewing(); }, 10'000));
  QPushButton* booklet = form->recordPanel()->bookletButton();
  ASSERT_TRUE(booklet->isVisible());
  platform.saveAnswers.push_back(QStringLiteral("/nowhere/booklet.pdf"));
  QTest::mouseClick(booklet, Qt::LeftButton);
  ASSERT_EQ(platform.booklets.size(), 1u);
  EXPECT_EQ(platform.booklets[0].second, QStringLiteral("/nowhere/booklet.pdf"));
  const Booklet& b = platform.booklets[0].first;
  ASSERT_EQ(b.games.size(), 1u);
  const ReviewedGame& game = b.games[0];
  EXPECT_EQ(game.line.moves.size(), 3u);
  // One entry per move: 0 for a fine move, the loss for a mistake, and no value where the engine
  // gave no result, so a gap is not taken for a perfect move.
  EXPECT_EQ(game.loss, (std::vector<std::optional<double>>{0.0, 8.5, std::nullopt}));
  ASSERT_EQ(game.mistakes.size(), 1u);
  // Move number, colour, point played, better point, loss and better line. Both points are needed:
  // White played (16, 16) where (16, 4) was preferred.
  EXPECT_EQ(game.mistakes[0],
            (ReviewedMistake{2, Colour::White, {16, 16}, {16, 4}, 8.5, {{16, 4}, {17, 3}}}));
  // A failed write is said.
  platform.pdfSucceeds = false;
  platform.saveAnswers.push_back(QStringLiteral("/nowhere/full.pdf"));
  // Counted beforehand, so that the check concerns the message from this write and not earlier
  // ones.
  const std::size_t messages = platform.messages.size();
  QTest::mouseClick(booklet, Qt::LeftButton);
  ASSERT_EQ(platform.messages.size(), messages + 1);
  EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("磁盘已满")));
}

TEST_F(ReviewWindowTest, TheProgressBarShowsAndCancelEndsTheReview) {
  Press(4, 4);
  Press(16, 16);
  // Keeps the review waiting after its single progress call, 1 of 2, so the bar can be seen and
  // the cancel button is what ends the review.
  analyst->holdReview = true;
  Click(Button::Command18);
  QProgressBar* bar = form->recordPanel()->progressBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->value() == 1; }, 5'000));
  EXPECT_EQ(bar->maximum(), 2);
  EXPECT_FALSE(form->command(Button::Command18)->isEnabled());
  QTest::mouseClick(form->recordPanel()->cancelButton(), Qt::LeftButton);
  // The button reaches CancelReview, which wakes the held call; the review counts as over once
  // that call has returned, and the button that starts one is enabled again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().Reviewing(); }, 5'000));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(form->command(Button::Command18)->isEnabled());
}

TEST(ReviewThroughTheLibrary, ACrashedEngineMarksItsMoveAndTheRestIsReviewed) {
  QTemporaryDir dir;
  const std::string pids = dir.filePath("pids").toStdString();
  // Written before the window is made. The engine command carries the crash position and the file
  // where process ids are noted; two jobs let the review use more than one engine.
  testing::ConfigDir config("[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) +
                            " review crash=1 pids=" + pids + "\n[review]\njobs=2\n");
  testing::FakePlatform platform;
  Form1 form(platform);
  form.controller().SetDeadStoneAdvisor(nullptr);
  form.resize(1600, 900);
  form.show();
  form.Activate();
  auto press = [&](int col, int row) {
    QTest::mouseClick(form.board(), Qt::LeftButton, Qt::NoModifier,
                      form.board()->CellCentre(CellIndex(col, row)).toPoint());
  };
  // Q16, K10 (worth 2 to the scripted engine: 8.5 lost), C3, R3 (worth nothing it names).
  for (auto [col, row] : {std::pair{16, 4}, {10, 10}, {3, 17}, {17, 17}}) press(col, row);
  QTest::mouseClick(form.command(Button::Command18), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.controller().Reviewing(); }, 30'000));
  const auto& review = form.controller().review();
  ASSERT_EQ(review.size(), 4u);
  // Entry 1 is move 2. Its crash costs that move its result, while the entries before and after it
  // are still judged.
  EXPECT_EQ(review[1].status, MoveReview::Status::NoResult) << "the engine crashed there";
  EXPECT_EQ(form.controller().recordLine().CommentAt(2), "没有结果");
  EXPECT_EQ(review[0].status, MoveReview::Status::Done);
  EXPECT_FALSE(review[0].mistake);
  EXPECT_TRUE(review[3].mistake);
  EXPECT_FLOAT_EQ(review[3].loss, 6.5f);
  EXPECT_EQ(form.controller().recordLine().CommentAt(4), "GNU Go 更喜欢 Q16（+6.5）");
  const auto started = testing::PidsIn(pids);
  EXPECT_GE(started.size(), 2u);
  // The window still exists here, so the engines must have ended with the review and not with the
  // window's destruction.
  for (pid_t p : started) EXPECT_FALSE(testing::Alive(p)) << p;
}

}  // namespace
}  // namespace weiqi
