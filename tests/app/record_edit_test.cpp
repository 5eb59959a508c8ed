// Editing a loaded record on the window: the comment written in the panel, saved with the tree.
#include <QFile>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/record_panel.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

class RecordEditTest : public FormTest {
 protected:
  void Open(const QByteArray& sgf) {
    platform.openAnswers.push_back(Write(dir, "in.sgf", sgf));
    Click(Button::Command3);
    ASSERT_TRUE(form->state().RecordLoaded);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  // The record as "保存" writes it, read back.
  GameTree Saved() {
    const QString out = dir.filePath(QStringLiteral("out.sgf"));
    platform.saveAnswers.push_back(out);
    Click(Button::Command6);
    QFile f(out);
    f.open(QIODevice::ReadOnly);
    auto tree = ReadSgfTree(f.readAll().toStdString());
    EXPECT_TRUE(tree);
    return tree ? std::move(*tree) : GameTree();
  }
  void Key(QWidget* to, Qt::Key k) {
    QTest::keyClick(to, k);
    QCoreApplication::processEvents();
  }
  // Chinese comes as an input method commits it.
  void Type(QWidget* to, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(to, &commit);
  }
  QPlainTextEdit* Box() const { return form->recordPanel()->commentBox(); }

  QTemporaryDir dir;
};

TEST_F(RecordEditTest, TheCommentIsWrittenInThePanelAndSavedIntoItsNode) {
  Open("(;C[root];B[pd]C[one];W[dp];B[pp]C[three];C[END])");
  QSignalSpy changed(&form->controller(), &GameController::recordChanged);
  Click(Button::Command7);
  ASSERT_EQ(form->recordPanel()->comment(), QStringLiteral("one"));
  ASSERT_FALSE(Box()->isReadOnly());

  // A click puts the caret in; the arrow keys then move it instead of stepping.
  QTest::mouseClick(Box()->viewport(), Qt::LeftButton);
  ASSERT_TRUE(Box()->hasFocus());
  Key(Box(), Qt::Key_End);
  Type(Box(), QStringLiteral("，好棋"));
  Key(Box(), Qt::Key_Right);
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_GT(changed.count(), 0);
  // Esc gives the keys back to the record.
  Key(Box(), Qt::Key_Escape);
  EXPECT_FALSE(Box()->hasFocus());
  Key(form.get(), Qt::Key_Right);
  EXPECT_EQ(form->state().MoveNumber, 2);

  // A move without a comment gets one.
  EXPECT_EQ(Box()->toPlainText(), QString());
  QTest::mouseClick(Box()->viewport(), Qt::LeftButton);
  QTest::keyClicks(Box(), QStringLiteral("a ] and \\"));
  Key(Box(), Qt::Key_Escape);
  // Two comments shown together are the two nodes' own: not written over as one.
  Key(form.get(), Qt::Key_Right);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("three\n\nEND"));
  EXPECT_TRUE(Box()->isReadOnly());
  Key(form.get(), Qt::Key_Left);
  Key(form.get(), Qt::Key_Left);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("one，好棋")) << "kept in the tree";

  const GameTree saved = Saved();
  const NodeId one = saved.FirstChild(GameTree::Root());
  EXPECT_EQ(saved.Comment(GameTree::Root()), "root");
  EXPECT_EQ(saved.Comment(one), "one，好棋");
  EXPECT_EQ(saved.Comment(saved.FirstChild(one)), "a ] and \\");
  EXPECT_EQ(saved.NodeCount(), 5u);

  // Emptied, the comment goes.
  QTest::mouseClick(Box()->viewport(), Qt::LeftButton);
  Box()->selectAll();
  Key(Box(), Qt::Key_Delete);
  EXPECT_FALSE(Saved().FindProperty(one, "C"));
}

TEST_F(RecordEditTest, ACommentTooLongToShowWholeIsNotEditedThere) {
  const QByteArray huge(RecordPanel::kShownCommentBytes + 10, 'x');
  Open("(;GM[1];B[pd]C[" + huge + "];W[dp]C[short])");
  Click(Button::Command7);
  EXPECT_TRUE(Box()->isReadOnly());
  QTest::mouseClick(Box()->viewport(), Qt::LeftButton);
  QTest::keyClicks(Box(), QStringLiteral("y"));
  Click(Button::Command7);
  EXPECT_FALSE(Box()->isReadOnly()) << "the next one is short";
  const GameTree saved = Saved();
  EXPECT_TRUE(saved.Comment(saved.FirstChild(GameTree::Root())) == huge.toStdString());
}

}  // namespace
}  // namespace weiqi::testing
