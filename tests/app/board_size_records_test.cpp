// Records of boards of other sizes in the window: a game of 9 lines is saved as SGF (".qp"
// has only 19), and a record whose size the board does not have is refused, naming the size
// and its place, with the board left as it was.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "record/sgf.h"
#include "tests/app/form_fixture.h"

namespace weiqi::testing {
namespace {

class BoardSizeRecords : public FormTest {
 protected:
  // "重新开始" answered with a game of `size` lines, then moves at two corners.
  void NineByNineGame() {
    NewGameSetup setup;
    setup.size = 9;
    platform.newGameAnswers.push_back(setup);
    Click(Button::Command10);
    ASSERT_EQ(form->state().Size, 9);
    Press(9, 9);
    Press(1, 1);
  }
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(BoardSizeRecords, SavingANineByNineGameAsQpSaysSoAndSavesItAsSgf) {
  NineByNineGame();
  const QString qp = dir.filePath(QStringLiteral("small.qp"));
  const QString sgf = dir.filePath(QStringLiteral("small.sgf"));

  // Declined: nothing is written.
  platform.saveAnswers.push_back(qp);
  platform.messageAnswers.push_back(Answer::No);
  Click(Button::Command6);
  ASSERT_FALSE(platform.saveSetups.empty());
  EXPECT_EQ(platform.saveSetups.back().defaultExtension, QStringLiteral("sgf")) << "SGF proposed";
  ASSERT_EQ(platform.messages.size(), 1u);
  const QString question = platform.messages[0].text;
  EXPECT_TRUE(question.contains(QStringLiteral("9 路")) &&
              question.contains(QStringLiteral("19 路")))
      << question.toStdString();
  EXPECT_TRUE(question.contains(sgf)) << question.toStdString();
  EXPECT_FALSE(QFile::exists(qp));
  EXPECT_FALSE(QFile::exists(sgf));

  // Taken: the SGF beside it, of the game's size, read back at that size.
  platform.saveAnswers.push_back(qp);
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command6);
  EXPECT_FALSE(QFile::exists(qp));
  const QByteArray bytes = ReadAll(sgf);
  EXPECT_TRUE(bytes.contains("SZ[9]")) << bytes.toStdString();
  const auto back = ParseSgf(bytes.toStdString());
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(back->record.size, 9);
  EXPECT_EQ(back->record.moves, (std::vector<std::pair<int16, int16>>{{9, 9}, {1, 1}}));
}

TEST_F(BoardSizeRecords, ARecordOfASizeTheBoardLacksIsRefusedAndTheBoardStays) {
  NineByNineGame();
  const struct {
    const char* text;
    const char* said;  // part of the message: the size as the file gives it, and its place
  } cases[] = {
      {"(;GM[1]SZ[25];B[aa])", "25 路（第 1 行第 10 列）"},
      {"(;SZ[4])", "4 路（第 1 行第 5 列）"},
      {"(;SZ[0])", "0 路（第 1 行第 5 列）"},
      {"(;SZ[19:13];B[aa])", "19×13 路（第 1 行第 5 列）"},
      {"(;SZ[abc])", "SZ[abc] 不是路数（第 1 行第 5 列）"},
      {"(;SZ[9]\nSZ[13])", "又有 SZ[13]）（第 2 行第 3 列）"},
      {"(;AB[aa]SZ[9])", "SZ[9] 在棋子之后才给出（第 1 行第 11 列）"},
      {"(;SZ[9];B[aa];W[jj])", "着手“jj”不在 9 路棋盘上（第 1 行第 16 列）"},
  };
  const GameState before = form->state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString path = dir.filePath(QStringLiteral("bad.sgf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.text);
    f.close();
    platform.messages.clear();
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.contains(QString::fromUtf8(c.said)))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(form->state().Size, 9);
    EXPECT_TRUE(form->state().Board == before.Board);
    EXPECT_EQ(form->state().MoveNumber, before.MoveNumber);
  }
}

}  // namespace
}  // namespace weiqi::testing
