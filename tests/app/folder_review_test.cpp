// "复盘文件夹…": two tiny records and one that does not load, reviewed by weiqi-tool with
// GNU Go at level 1 in the background while the window stays usable; the list of the records
// done, a click on one opening its review as "装入" would, the failure with its reason, and
// "停止".
#include "app/controller/folder_review.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/folder_review_window.h"
#include "app/menu_table.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi {
namespace {

using testing::FormTest;

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class FolderReviewTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/usr/games/gnugo")));
    in = dir.path() + QStringLiteral("/games");
    out = dir.path() + QStringLiteral("/reviewed");
    QDir().mkpath(in);
    Write(in + QStringLiteral("/a.sgf"), "(;GM[1]SZ[19]KM[7.5];B[pd];W[dp];B[pp];W[dd];B[aa])");
    Write(in + QStringLiteral("/b.sgf"), "(;GM[1]SZ[19]KM[7.5];B[dd];W[pp];B[dp];W[pd])");
    Write(in + QStringLiteral("/c.sgf"), "this is no record");
    form->controller().SetFolderReviewOptions({QStringLiteral("--level"), QStringLiteral("1"),
                                               QStringLiteral("--jobs"), QStringLiteral("2")});
  }
  void Trigger() {
    for (std::size_t i = 0; i < kMenuEntries.size(); ++i)
      if (kMenuEntries[i].command == WindowCommand::ReviewFolder) form->menuAction(i)->trigger();
  }
  QListWidgetItem* ItemOf(const QString& name) {
    QListWidget* list = form->folderReviewWindow()->list();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().contains(name)) return list->item(i);
    return nullptr;
  }

  testing::ConfigDir config{""};
  QTemporaryDir dir;
  QString in, out;
};

TEST_F(FolderReviewTest, AFolderIsReviewedInTheBackgroundAndARecordDoneOpensWithAClick) {
  platform.folderAnswers = {in, out};
  Trigger();
  ASSERT_EQ(platform.folderTitles.size(), 2u);
  ASSERT_NE(form->folderReviewWindow(), nullptr);
  FolderReview* review = form->controller().folderReview();
  ASSERT_NE(review, nullptr);
  EXPECT_TRUE(form->folderReviewWindow()->isVisible());
  // The window is not held meanwhile: a stone is played while the review runs.
  Press(10, 10);
  EXPECT_EQ(form->state().MoveNumber, 1);

  ASSERT_TRUE(QTest::qWaitFor([&] { return !review->Running(); }, 60'000));
  EXPECT_EQ(review->Status(), 1) << review->ProgressText().toStdString();  // one does not load
  EXPECT_EQ(form->folderReviewWindow()->list()->count(), 3);
  EXPECT_TRUE(form->folderReviewWindow()->progress()->text().contains(
      QStringLiteral("复盘了 2 个棋谱（9 个局面）")))
      << form->folderReviewWindow()->progress()->text().toStdString();
  QListWidgetItem* bad = ItemOf(QStringLiteral("c.sgf"));
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(bad->text().contains(QStringLiteral("没有复盘完"))) << bad->text().toStdString();
  EXPECT_EQ(form->folderReviewWindow()->stopButton()->text(), QStringLiteral("关闭"));

  // A click on the failed one opens nothing; on a reviewed one, its review as "装入" would.
  QListWidget* list = form->folderReviewWindow()->list();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(bad).center());
  EXPECT_FALSE(form->state().RecordLoaded);
  QListWidgetItem* a = ItemOf(QStringLiteral("a.sgf"));
  ASSERT_NE(a, nullptr);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(a).center());
  EXPECT_TRUE(form->state().RecordLoaded);
  EXPECT_EQ(form->controller().recordPath(), out + QStringLiteral("/a.sgf"));
  EXPECT_EQ(form->state().RecordLength, 5);
  EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/b.sgf")));

  // Run again: both are found done, nothing is reviewed twice.
  platform.folderAnswers = {in, out};
  Trigger();
  review = form->controller().folderReview();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !review->Running(); }, 60'000));
  ASSERT_NE(ItemOf(QStringLiteral("b.sgf")), nullptr);
  EXPECT_TRUE(ItemOf(QStringLiteral("b.sgf"))->text().contains(QStringLiteral("早已复盘")));
}

TEST_F(FolderReviewTest, ACancelledDialogStartsNothingAndStopEndsTheRun) {
  platform.folderAnswers = {in, std::nullopt};
  Trigger();
  EXPECT_EQ(form->controller().folderReview(), nullptr);
  EXPECT_EQ(form->folderReviewWindow(), nullptr);

  // A whole game, so that the run is stopped in the middle of it.
  ASSERT_TRUE(QFile::copy(QStringLiteral(WEIQI_GNUGO_GAMES_DIR "/l1-s1-japanese-seki.sgf"),
                          in + QStringLiteral("/long.sgf")));
  platform.folderAnswers = {in, out};
  Trigger();
  FolderReview* review = form->controller().folderReview();
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return form->folderReviewWindow()->progress()->text().contains(QStringLiteral("局面"));
      },
      30'000));
  QTest::mouseClick(form->folderReviewWindow()->stopButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !review->Running(); }, 10'000));
  const QString said = form->folderReviewWindow()->progress()->text();
  EXPECT_TRUE(said.startsWith(QStringLiteral("已停止"))) << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("复盘了"))) << said.toStdString();  // the summary
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/long.sgf")));
  // No lock is left behind.
  EXPECT_TRUE(
      QDir(out).entryList({QStringLiteral(".*lock")}, QDir::Files | QDir::Hidden).isEmpty());
  // Whatever was written is whole: every SGF there is a reviewed record.
  for (const QString& name : QDir(out).entryList({QStringLiteral("*.sgf")}, QDir::Files)) {
    QFile f(out + QLatin1Char('/') + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("WQRV")) << name.toStdString();
  }
}

}  // namespace
}  // namespace weiqi
