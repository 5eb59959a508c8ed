// Editing a loaded record on the window: the comment written in the panel, saved with the tree.
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/record_panel.h"
#include "platform/game_info_dialog.h"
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

const char kBranching[] = "(;PB[a]RE[B+R];B[pd]C[main](;W[dp]C[first])(;W[dd]C[second];B[pp]))";

TEST_F(RecordEditTest, AVariationIsDeletedOnlyWhenTheUserSaysYes) {
  Open(kBranching);
  QSignalSpy changed(&form->controller(), &GameController::recordChanged);
  RecordPanel* panel = form->recordPanel();
  Click(Button::Command7);
  ASSERT_TRUE(panel->deleteVariationButton()->isVisible());
  Key(form.get(), Qt::Key_Down);  // the second variation, "B: D16"
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    platform.messageAnswers.push_back(answer);
    QTest::mouseClick(panel->deleteVariationButton(), Qt::LeftButton);
  }
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text,
            QStringLiteral("删除变化“B: D16”和它后面的全部着手与注释吗？"));
  EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(changed.count(), 1) << "No leaves the record as it was";
  EXPECT_FALSE(panel->variationList()->isVisible()) << "one child is no variation";
  EXPECT_FALSE(panel->deleteVariationButton()->isVisible());
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_EQ(form->state().RecordLength, 2) << "the line goes on with the one left";
  GameTree saved = Saved();
  for (const char* name : {"GM", "FF", "CA", "AP", "SZ", "KM"})
    saved.SetProperty(GameTree::Root(), name, {});  // the writer's own
  EXPECT_TRUE(saved == *ReadSgfTree("(;PB[a]RE[B+R];B[pd]C[main];W[dp]C[first])"));
}

TEST_F(RecordEditTest, AVariationMadeTheMainLineIsSavedFirst) {
  Open(kBranching);
  RecordPanel* panel = form->recordPanel();
  Click(Button::Command7);
  Key(form.get(), Qt::Key_Down);
  QTest::mouseClick(panel->mainLineButton(), Qt::LeftButton);
  EXPECT_EQ(panel->variationList()->item(0)->text(), QStringLiteral("A: D16"));
  EXPECT_EQ(panel->variationList()->currentRow(), 0) << "the line still follows it";
  Key(form.get(), Qt::Key_Right);
  EXPECT_EQ(panel->comment(), QStringLiteral("second"));
  const GameTree saved = Saved();
  const NodeId first = saved.FirstChild(saved.FirstChild(GameTree::Root()));
  EXPECT_EQ(saved.Comment(first), "second");
  EXPECT_EQ(saved.Comment(saved.NextSibling(first)), "first");
}

TEST_F(RecordEditTest, TheGameInformationIsEditedInItsDialogAndSaved) {
  Open(kBranching);
  RecordPanel* panel = form->recordPanel();
  ASSERT_TRUE(panel->gameInfoButton()->isVisible());
  QTest::mouseClick(panel->gameInfoButton(), Qt::LeftButton);  // cancelled
  ASSERT_EQ(platform.gameInfoShown.size(), 1u);
  GameInfoTexts texts = platform.gameInfoShown[0];
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts[0], (std::pair<std::string, QString>{"PB", QStringLiteral("a")}));
  const QString before = panel->info();

  for (auto& [name, text] : texts) {
    if (name == "PB") text = QStringLiteral("芈昱廷");
    if (name == "KM") text = QStringLiteral("6.5");
    if (name == "RE") text.clear();
    if (name == "EV") text = QStringLiteral(" 电王战 ");
  }
  platform.gameInfoAnswers.push_back(texts);
  QTest::mouseClick(panel->gameInfoButton(), Qt::LeftButton);
  EXPECT_EQ(before, QStringLiteral("黑方：a\n结果：黑中盘胜"));
  EXPECT_EQ(panel->info(), QStringLiteral("黑方：芈昱廷\n贴目：6.5\n赛事：电王战"));
  EXPECT_EQ(form->state().Komi, 6.5f) << "the count's komi";
  const GameTree saved = Saved();
  EXPECT_EQ(saved.Text(GameTree::Root(), "PB"), "芈昱廷");
  EXPECT_EQ(saved.Text(GameTree::Root(), "KM"), "6.5");
  EXPECT_EQ(saved.Text(GameTree::Root(), "EV"), "电王战");
  EXPECT_FALSE(saved.FindProperty(GameTree::Root(), "RE"));

  // No komi: the settings' komi, as for a record without one.
  for (auto& [name, text] : texts)
    if (name == "KM") text.clear();
  platform.gameInfoAnswers.push_back(texts);
  QTest::mouseClick(panel->gameInfoButton(), Qt::LeftButton);
  EXPECT_EQ(form->state().Komi, platform.Komi());
}

TEST(GameInfoDialogTest, ItsFieldsGiveTheTextsTrimmedAndTheKomiMustBeANumber) {
  GameInfoDialog dialog({{"PB", QStringLiteral("a")}, {"KM", QStringLiteral("7.5")}});
  dialog.show();
  ASSERT_NE(dialog.field("KM"), nullptr);
  EXPECT_EQ(dialog.field("RE"), nullptr);
  const struct {
    const char* km;
    bool ok;
  } cases[] = {{"6", true}, {"", true}, {"-0.5", true}, {"七目半", false}, {"2000", false}};
  for (const auto& c : cases) {
    dialog.field("KM")->setText(QString::fromUtf8(c.km));
    EXPECT_EQ(dialog.okButton()->isEnabled(), c.ok) << c.km;
  }
  dialog.field("KM")->setText(QStringLiteral("6.5"));
  dialog.field("PB")->clear();
  QTest::keyClicks(dialog.field("PB"), QStringLiteral(" Lee "));
  EXPECT_EQ(dialog.texts(),
            (GameInfoTexts{{"PB", QStringLiteral("Lee")}, {"KM", QStringLiteral("6.5")}}));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace weiqi::testing
