// Where the open and save dialogs start, and the name they propose: the folder last used, the
// program's folder when the user can write there, else the documents folder; a loaded record
// under its own name and format.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/controller/game_controller.h"
#include "platform/platform.h"
#include "tests/app/form_fixture.h"
#include "tests/support/tiny_tmpfs.h"

namespace weiqi::testing {
namespace {

TEST(FirstDialogFolder, LastUsedThenTheDocumentsOrAsDesignedAWritableProgramFolder) {
  TinyTmpfs readOnly;
  if (!readOnly.mounted() || !readOnly.MakeReadOnly()) GTEST_SKIP() << readOnly.skipReason;
  QTemporaryDir writable, documents;
  const QString ro = QString::fromStdString(readOnly.path()), rw = writable.path(),
                docs = documents.path(), gone = rw + QStringLiteral("/gone");
  const struct {
    const char* name;
    bool classic;
    QString last, program, documents, expected;
  } cases[] = {
      {"the folder last used", false, docs, rw, docs, docs},
      {"the documents the first time", false, {}, rw, docs, docs},
      {"a last folder that is gone", false, gone, rw, docs, docs},
      {"no documents folder", false, {}, rw, gone, QDir::homePath()},
      {"classic: the folder last used", true, docs, rw, docs, docs},
      {"classic: a writable program folder the first time", true, {}, rw, docs, rw},
      {"classic: a last folder that is gone", true, gone, rw, docs, rw},
      {"classic: a read-only program folder", true, {}, ro, docs, docs},
      {"classic: no documents folder either", true, {}, ro, gone, QDir::homePath()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirstDialogFolder(c.last, c.program, c.documents, c.classic), c.expected) << c.name;
}

using DialogTest = FormTest;

TEST_F(DialogTest, BothDialogsOpenWhereTheLastRecordWasSavedOrOpened) {
  QTemporaryDir saved, opened;
  platform.documentsFolder = saved.path();
  Press(4, 4);
  platform.saveAnswers.push_back(saved.filePath(QStringLiteral("game.qp")));
  Click(Button::Command6);
  EXPECT_EQ(platform.lastFolder, saved.path());

  QFile::copy(saved.filePath(QStringLiteral("game.qp")), opened.filePath(QStringLiteral("g.qp")));
  platform.openAnswers.push_back(opened.filePath(QStringLiteral("g.qp")));
  Click(Button::Command3);
  ASSERT_EQ(platform.openSetups.size(), 1u);
  EXPECT_EQ(platform.openSetups[0].initialFolder, saved.path());
  EXPECT_EQ(platform.lastFolder, opened.path());

  platform.saveAnswers.push_back(std::nullopt);
  Click(Button::Command6);
  ASSERT_EQ(platform.saveSetups.size(), 2u);
  EXPECT_EQ(platform.saveSetups[1].initialFolder, opened.path());
}

TEST_F(DialogTest, ALoadedRecordIsProposedUnderItsOwnNameAndFormat) {
  QTemporaryDir dir;
  const QString sgf = dir.filePath(QStringLiteral("名局.sgf"));
  {
    QFile f(sgf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("(;GM[1]FF[4]SZ[19];B[pd];W[dp])\n");
  }
  platform.openAnswers.push_back(sgf);
  Click(Button::Command3);
  platform.saveAnswers.push_back(std::nullopt);
  Click(Button::Command6);
  ASSERT_EQ(platform.saveSetups.size(), 1u);
  EXPECT_EQ(platform.saveSetups[0].presetName, QStringLiteral("名局.sgf"));
  EXPECT_EQ(platform.saveSetups[0].selectedFilter, 1);
  EXPECT_EQ(platform.saveSetups[0].defaultExtension, QStringLiteral("sgf"));

  // A new game is numbered again, a cancelled save having used up no number.
  Click(Button::Command10);
  platform.saveAnswers.push_back(std::nullopt);
  Click(Button::Command6);
  ASSERT_EQ(platform.saveSetups.size(), 2u);
  EXPECT_EQ(platform.saveSetups[1].presetName, QStringLiteral("gorec1"));
  EXPECT_EQ(platform.saveSetups[1].selectedFilter, 1);
  EXPECT_EQ(platform.saveSetups[1].defaultExtension, QStringLiteral("sgf"));
}

TEST_F(DialogTest, TheFirstDialogsStartInTheDocumentsWithSgfFirstOrAsDesignedWithTheSetting) {
  QTemporaryDir documents;
  platform.documentsFolder = documents.path();
  for (const bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic" : "default");
    platform.classicDialogs = classic;
    platform.openSetups.clear();
    platform.saveSetups.clear();
    platform.openAnswers.push_back(std::nullopt);
    Click(Button::Command3);
    platform.saveAnswers.push_back(std::nullopt);
    Click(Button::Command6);
    ASSERT_EQ(platform.openSetups.size(), 1u);
    ASSERT_EQ(platform.saveSetups.size(), 1u);
    for (const FileDialogSetup* s : {&platform.openSetups[0], &platform.saveSetups[0]}) {
      const QString first = s->filter.section(QLatin1Char('|'), 0, 0);
      const QString selected = s->filter.section(QLatin1Char('|'), 2 * (s->selectedFilter - 1),
                                                 2 * (s->selectedFilter - 1));
      if (classic) {
        EXPECT_EQ(s->initialFolder, form->programFolder());
        EXPECT_EQ(first, QStringLiteral("所有文件(*.*)"));
        EXPECT_EQ(selected, QStringLiteral("棋谱(*.qp)"));
      } else {
        EXPECT_EQ(s->initialFolder, documents.path());
        EXPECT_EQ(first, QStringLiteral("SGF 棋谱(*.sgf)"));
        EXPECT_EQ(selected, first);
      }
    }
  }
}

TEST(RememberedFolder, SurvivesInTheSettingsFileWithTheUsersOwnLines) {
  QTemporaryDir config;
  const QByteArray old = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  QDir(config.path()).mkpath(QStringLiteral("weiqi"));
  const QString conf = config.filePath(QStringLiteral("weiqi/weiqi.conf"));
  {
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; my engine\n[engine]\ncommand=/usr/games/gnugo --mode gtp\n");
  }
  QtPlatform platform;
  const QString folder = QStringLiteral("/home/u/棋谱; a, \"b\" \\c");
  platform.RememberFolder(folder);
  EXPECT_EQ(QtPlatform().LastFolder(), folder);
  QFile f(conf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(
      f.readAll().startsWith("; my engine\n[engine]\ncommand=/usr/games/gnugo --mode gtp\n"));
  qputenv("XDG_CONFIG_HOME", old);
}

}  // namespace
}  // namespace weiqi::testing
