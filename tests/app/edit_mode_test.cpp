// The window's edit mode, pressed as a person would: Ctrl+E, the tool row's buttons, presses on
// the board, Ctrl+Z and Ctrl+Shift+Z, the annotations, a variation copied and pasted; what it
// made saved as SGF. Outside the mode the window is as it was.
#include <QAction>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/control_names.h"
#include "app/edit_tools.h"
#include "app/record_panel.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

class EditModeTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->activateWindow();  // the keys' shortcuts act in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void Open(const QByteArray& sgf) {
    const QString path = dir.filePath(QStringLiteral("in.sgf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sgf);
    f.close();
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    ASSERT_TRUE(form->state().RecordLoaded);
  }
  // The record as "保存" writes it.
  std::string Saved() {
    const QString out = dir.filePath(QStringLiteral("out.sgf"));
    platform.saveAnswers.push_back(out);
    Click(Button::Command6);
    QFile f(out);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll().toStdString();
  }
  // The button of the panel that shows `action`, pressed.
  void Use(QAction* action) {
    QToolButton* shown = nullptr;
    for (QToolButton* b : form->recordPanel()->findChildren<QToolButton*>())
      if (b->defaultAction() == action && b->isVisible()) shown = b;
    ASSERT_NE(shown, nullptr) << action->text().toStdString();
    QTest::mouseClick(shown, Qt::LeftButton);
  }
  void Keys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTest::keyClick(form.get(), key, mods);
    QCoreApplication::processEvents();
  }
  EditTools& tools() { return *form->editTools(); }
  int16 At(int col, int row) const { return form->state().Board(col, row); }

  QTemporaryDir dir;
};

TEST_F(EditModeTest, AnEmptyBoardIsSetUpMarkedUndoneRedoneAndSaved) {
  ASSERT_FALSE(form->recordPanel()->isVisible()) << "the window starts as it always did";
  Keys(Qt::Key_E);
  ASSERT_TRUE(form->controller().EditMode());
  ASSERT_TRUE(form->recordPanel()->isVisible()) << "the tool row shows in the panel";
  ASSERT_TRUE(form->state().RecordLoaded) << "the game on the board became a record to edit";

  Use(tools().tool(EditTool::Black));
  Press(4, 4);
  Press(16, 16);
  Use(tools().tool(EditTool::White));
  Press(16, 4);
  Press(4, 4);  // the black stone becomes white
  EXPECT_EQ(At(4, 4), kWhite);
  EXPECT_EQ(At(16, 16), kBlack);
  EXPECT_EQ(form->state().MoveNumber, 0) << "no move was played";
  Use(tools().tool(EditTool::Triangle));
  Press(16, 16);
  Use(tools().tool(EditTool::Letter));
  Press(10, 10);
  Press(11, 10);
  Use(tools().tool(EditTool::Erase));
  Press(16, 4);
  EXPECT_EQ(At(16, 4), kEmpty);

  Keys(Qt::Key_Z);  // the stone taken away is back
  EXPECT_EQ(At(16, 4), kWhite);
  Keys(Qt::Key_Z);  // the letter B goes
  Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  Keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(At(16, 4), kEmpty) << "done again";
  Use(tools().undo());
  Use(tools().positionAnnotation(PositionAnnotation::GoodForWhite));
  EXPECT_FALSE(tools().redo()->isEnabled()) << "a new edit forgets what could be done again";
  EXPECT_EQ(form->recordPanel()->annotation(), QStringLiteral("白棋好"));

  const std::string saved = Saved();
  auto tree = ReadSgfTree(saved);
  ASSERT_TRUE(tree);
  const NodeId root = GameTree::Root();
  const auto values = [&](const char* name) {
    std::string out;
    if (const auto i = tree->FindProperty(root, name))
      for (std::size_t v = 0; v < tree->ValueCount(root, *i); ++v)
        out += "[" + std::string(tree->Value(root, *i, v)) + "]";
    return out;
  };
  EXPECT_EQ(values("AB"), "[pp]") << saved;
  EXPECT_EQ(values("AW"), "[pd][dd]") << saved;
  EXPECT_EQ(values("TR"), "[pp]");
  EXPECT_EQ(values("LB"), "[jj:A][kj:B]");
  EXPECT_EQ(values("GW"), "[1]");

  // Out of the mode, a press plays and Ctrl+Z takes the move back, as before.
  Keys(Qt::Key_E);
  ASSERT_FALSE(form->controller().EditMode());
  Press(10, 16);
  EXPECT_EQ(form->state().MoveNumber, 1);
  Keys(Qt::Key_Z);
  EXPECT_EQ(form->state().MoveNumber, 0);
  EXPECT_EQ(At(16, 16), kBlack) << "the set-up stones stay";
}

TEST_F(EditModeTest, StonesAtAMoveGoToASetupNodeAfterItAndTheToolsHideOutOfTheMode) {
  Open("(;KM[6.5];B[pd]TE[1];W[dp];B[pp])");
  Click(Button::Command7);
  EXPECT_EQ(form->recordPanel()->annotation(), QStringLiteral("好棋")) << "shown when stepped to";
  EXPECT_FALSE(tools().tool(EditTool::Black)->isEnabled());
  for (QToolButton* b : form->recordPanel()->findChildren<QToolButton*>())
    EXPECT_TRUE(b->defaultAction() == tools().editMode() || !b->isVisible())
        << "only \"编辑\" shows out of the mode: " << b->text().toStdString();
  Use(tools().editMode());
  ASSERT_TRUE(form->controller().EditMode());
  Use(tools().tool(EditTool::White));
  Press(3, 3);
  Use(tools().moveAnnotation(MoveAnnotation::Doubtful));
  EXPECT_EQ(form->recordPanel()->annotation(), QStringLiteral("疑问手"));
  EXPECT_EQ(At(3, 3), kWhite);
  EXPECT_EQ(form->state().MoveNumber, 1);
  // A pass at the line's end leaves it; the next edit goes on the line the pass made.
  Keys(Qt::Key_End, Qt::NoModifier);
  Click(Button::Command15);
  const int16 afterPass = form->state().MoveNumber;
  Use(tools().tool(EditTool::Cross));
  Press(10, 10);
  EXPECT_EQ(form->state().MoveNumber, afterPass);
  EXPECT_EQ(form->controller().recordLine().MoveCount(), afterPass);
  Keys(Qt::Key_Z);
  Keys(Qt::Key_Home, Qt::NoModifier);
  Keys(Qt::Key_Right, Qt::NoModifier);
  Use(tools().tool(EditTool::White));
  // The computer makes no move while the mode lasts.
  form->combo(false)->setCurrentIndex(kComputerItem);
  QTest::qWait(50);
  EXPECT_EQ(form->state().MoveNumber, 1);
  form->combo(false)->setCurrentIndex(kPersonItem);

  // Copied at move 1 and pasted at the start: the move and all after it, a variation there.
  Use(tools().copyVariation());
  Keys(Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(form->state().MoveNumber, 0);
  Use(tools().pasteVariation());
  EXPECT_EQ(Saved(), "(;GM[1]FF[4]CA[UTF-8]AP[Weiqi:" + std::string(ProgramVersion()) +
                         "]SZ[19]\nKM[6.5]\n"
                         "(;B[pd]DO[]\n(;W[dp];B[pp])\n(;AW[cc]\n;W[]))\n"
                         "(;B[pd]DO[]\n(;W[dp];B[pp])\n(;AW[cc]\n;W[])))\n");
}

// Sabaki's own parser (@sabaki/sgf, a peer's, installed apart with npm) reads what the edit
// tools made: run where WEIQI_SABAKI_NODE_PATH names the node_modules folder that holds it.
TEST_F(EditModeTest, APositionSetUpAndMarkedIsReadBySabakisParserWithEveryProperty) {
  const QString modules = qEnvironmentVariable("WEIQI_SABAKI_NODE_PATH");
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (modules.isEmpty() || node.isEmpty())
    GTEST_SKIP() << "no node, or WEIQI_SABAKI_NODE_PATH unset";
  Keys(Qt::Key_E);
  Use(tools().tool(EditTool::Black));
  Press(4, 4);
  Press(16, 16);
  Use(tools().tool(EditTool::White));
  Press(16, 4);
  Use(tools().tool(EditTool::Triangle));
  Press(16, 16);
  Use(tools().tool(EditTool::Square));
  Press(16, 4);
  Use(tools().tool(EditTool::Circle));
  Press(4, 4);
  Use(tools().tool(EditTool::Cross));
  Press(10, 10);
  Use(tools().tool(EditTool::Letter));
  Press(3, 10);
  Use(tools().tool(EditTool::Number));
  Press(5, 10);
  Use(tools().positionAnnotation(PositionAnnotation::Unclear));
  Keys(Qt::Key_E);
  Press(17, 6);  // a move, then its annotation, a mark and setup after it
  Keys(Qt::Key_E);
  Use(tools().moveAnnotation(MoveAnnotation::Interesting));
  Use(tools().tool(EditTool::Triangle));
  Press(17, 6);
  Use(tools().tool(EditTool::Erase));
  Press(4, 4);
  Use(tools().tool(EditTool::White));
  Press(17, 7);
  Use(tools().positionAnnotation(PositionAnnotation::Even));
  Saved();
  QFile expected(dir.filePath(QStringLiteral("expected.json")));
  ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
  expected.write(R"({
  "": {"AB": ["dd", "pp"], "AW": ["pd"], "TR": ["pp"], "SQ": ["pd"], "CR": ["dd"],
       "MA": ["jj"], "LB": ["cj:A", "ej:1"], "UC": ["1"]},
  "0": {"B": ["qf"], "IT": [""], "TR": ["qf"]},
  "0.0": {"AE": ["dd"], "AW": ["qg"], "DM": ["1"]}
})");
  expected.close();
  QProcess check;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("NODE_PATH"), modules);
  check.setProcessEnvironment(env);
  check.start(node, {QStringLiteral(WEIQI_SABAKI_CHECK), dir.filePath(QStringLiteral("out.sgf")),
                     expected.fileName()});
  ASSERT_TRUE(check.waitForFinished(30000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}

}  // namespace
}  // namespace weiqi::testing
