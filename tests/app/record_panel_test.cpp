// The loaded record's texts on the window: game information and comments beside the board,
// saving them again, and a record named on the command line.
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

#include "app/record_panel.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

const QString kFox = QStringLiteral(
    WEIQI_GAMES_DIR "/DeepZenGo-Fox_Go_Server_2018.03.24_VS_DeepZenGo_010001073_.sgf");

QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

using RecordPanelTest = FormTest;

TEST_F(RecordPanelTest, ShowsTheGameInformationAndEachMovesCommentWhileStepping) {
  RecordPanel* panel = form->recordPanel();
  EXPECT_FALSE(panel->isVisible()) << "nothing is shown without a record";
  platform.openAnswers.push_back(kFox);
  Click(Button::Command3);
  ASSERT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->info(), QStringLiteral("黑方：芈昱廷 P9段\n白方：DeepZenGo 9段\n贴目：650\n"
                                          "让子：0\n结果：B+R\n日期：2018-03-24\n"
                                          "棋局：电王战DeepZenGo引退赛第一局\n规则：Japanese"));
  EXPECT_EQ(panel->comment(), QString()) << "the root has no comment";

  // Between the board's printed strip and the caption labels, as high as the board.
  const QRect board(form->cell(1, 1)->geometry().topLeft(),
                    form->cell(19, 19)->geometry().bottomRight());
  EXPECT_GT(panel->geometry().left(), board.right());
  EXPECT_LT(panel->geometry().right(), form->label(1)->geometry().left());
  EXPECT_EQ(panel->geometry().top(), board.top());
  const QRect placed = panel->geometry();

  Click(Button::Command7);
  EXPECT_EQ(panel->comment(), QStringLiteral("电王战DeepZenGo引退赛第一局"));
  Click(Button::Command7);
  EXPECT_EQ(panel->comment(), QString());
  Click(Button::Command8);
  EXPECT_EQ(panel->comment(), QStringLiteral("电王战DeepZenGo引退赛第一局"));
  Click(Button::Command8);
  EXPECT_EQ(panel->comment(), QString());
  EXPECT_EQ(panel->geometry(), placed) << "nothing moves";

  // A move of one's own leaves the record: its comments no longer apply there.
  Click(Button::Command7);
  Press(10, 10);
  EXPECT_EQ(panel->comment(), QString());
  EXPECT_TRUE(panel->isVisible());

  Click(Button::Command10);
  EXPECT_FALSE(panel->isVisible()) << "a new game has no record";
}

TEST_F(RecordPanelTest, ARecordWithoutTextsShowsNothing) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(Write(dir, "a.sgf", "(;B[pd];W[dp])"));
  Click(Button::Command3);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled());
  EXPECT_FALSE(form->recordPanel()->isVisible());
  Click(Button::Command7);
  EXPECT_FALSE(form->recordPanel()->isVisible());
}

TEST_F(RecordPanelTest, SavedAsSgfTheRecordKeepsItsTextsUpToTheBranch) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(
      Write(dir, "in.sgf", "(;CA[GB2312]PB[\xBA\xDA]RE[W+R]XX[x]C[start];B[pd]C[one]TR[aa];"
                           "W[dp]C[two];B[pp]C[three])"));
  Click(Button::Command3);
  for (int i = 0; i < 2; ++i) Click(Button::Command7);
  Press(4, 4);  // branches off after move 2
  const QString out = dir.filePath(QStringLiteral("out.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  EXPECT_TRUE(platform.messages.empty()) << "no variations, nothing asked";
  const QByteArray saved = Read(out);
  EXPECT_TRUE(saved.contains("CA[UTF-8]"));
  EXPECT_TRUE(saved.contains("PB[黑]RE[W+R]XX[x]C[start]")) << saved.constData();
  EXPECT_TRUE(saved.contains(";B[pd]C[one]TR[aa]"));
  EXPECT_TRUE(saved.contains(";W[dp]C[two]"));
  EXPECT_TRUE(saved.contains(";B[dd]"));
  EXPECT_FALSE(saved.contains("three"));

  // As ".qp" the format stays as it is and nothing is asked.
  const QString qp = dir.filePath(QStringLiteral("out.qp"));
  platform.saveAnswers.push_back(qp);
  Click(Button::Command6);
  EXPECT_TRUE(Read(qp).endsWith("1\r\n16,4\r\n4,16\r\n4,4\r\n"));
}

TEST_F(RecordPanelTest, ARecordWithVariationsAsksOnceBeforeSavingTheMainLine) {
  QTemporaryDir dir;
  platform.openAnswers.push_back(
      Write(dir, "v.sgf", "(;PB[a];B[pd]C[main](;W[dp])(;W[dd]C[side]))"));
  Click(Button::Command3);
  for (int i = 0; i < 2; ++i) Click(Button::Command7);
  const QString out = dir.filePath(QStringLiteral("out.sgf"));

  platform.saveAnswers.push_back(out);
  platform.messageAnswers.push_back(Answer::No);
  Click(Button::Command6);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("主线")));
  EXPECT_FALSE(QFile::exists(out)) << "declined: nothing saved";
  EXPECT_EQ(form->state().SaveSerial, 1);

  platform.saveAnswers.push_back(out);
  platform.messageAnswers.push_back(Answer::Yes);
  Click(Button::Command6);
  EXPECT_EQ(platform.messages.size(), 2u);
  const QByteArray saved = Read(out);
  EXPECT_TRUE(saved.contains(";B[pd]C[main]"));
  EXPECT_TRUE(saved.contains(";W[dp]"));
  EXPECT_FALSE(saved.contains("side"));

  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  EXPECT_EQ(platform.messages.size(), 2u) << "asked once";
}

TEST_F(RecordPanelTest, ARecordSavedWithItsTextsStillLoadsInGnuGo) {
  const QString gnugo = QStringLiteral("/usr/games/gnugo");
  if (!QFile::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  platform.openAnswers.push_back(kFox);
  Click(Button::Command3);
  while (form->state().RecordPosition < form->state().RecordLength) Click(Button::Command7);
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("黑中盘胜"));
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("fox.sgf"));
  platform.saveAnswers.push_back(out);
  Click(Button::Command6);
  ASSERT_TRUE(Read(out).contains("C[> 一天清淑 3段"));

  QProcess go;
  go.setWorkingDirectory(dir.path());
  go.start(gnugo, {QStringLiteral("--mode"), QStringLiteral("gtp")});
  ASSERT_TRUE(go.waitForStarted());
  go.write("loadsgf fox.sgf\nquit\n");
  go.closeWriteChannel();
  ASSERT_TRUE(go.waitForFinished(10000));
  // loadsgf answers the colour to move next: White, after Black's last move.
  EXPECT_TRUE(go.readAllStandardOutput().startsWith("= white")) << "GNU Go loads the record";
}

// "weiqi FILE": the window loads the record once it has started, as "装入" would.
class OpenAtStartTest : public ::testing::Test {
 protected:
  void Start(const QString& path) {
    form = std::make_unique<Form1>(platform);
    form->OpenAtStart(path);
    form->resize(1920, 1080);
    form->show();
    form->Activate();
    QCoreApplication::processEvents();
  }
  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

TEST_F(OpenAtStartTest, AGoodRecordLoadsWithItsCaptionAndTexts) {
  Start(kFox);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("围棋-") + kFox);
  EXPECT_TRUE(form->state().RecordLoaded);
  EXPECT_TRUE(form->command(Button::Command7)->isEnabled());
  EXPECT_TRUE(form->recordPanel()->isVisible());
  EXPECT_TRUE(platform.openSetups.empty()) << "no dialog";
}

TEST_F(OpenAtStartTest, ABadRecordIsRefusedWithTheLoadMessage) {
  QTemporaryDir dir;
  const QString path = Write(dir, "bad.sgf", "(;B[pd]\n;W[zz])");
  Start(path);
  EXPECT_FALSE(form->state().RecordLoaded);
  EXPECT_FALSE(form->windowTitle().contains(path));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text,
      QStringLiteral("无法装入棋谱“%1”：SGF 格式有误：着手“zz”不在 19 路棋盘上（第 2 行第 3 列）")
          .arg(path));
}

}  // namespace
}  // namespace weiqi::testing

namespace weiqi::testing {
namespace {

struct SettingsCase {
  const char* name;
  std::string conf;
  bool zoom, coordinates, recordPanel;
};

// Qt finds the settings folder once a process, so each row runs as a test of its own.
class WindowSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(WindowSettings, TheSettingsFileSaysHowTheWindowIsShown) {
  const SettingsCase& c = GetParam();
  const ConfigDir config(c.conf);
  const ViewSettings view = QtPlatform().View();
  EXPECT_EQ(view.zoom, c.zoom);
  EXPECT_EQ(view.coordinates, c.coordinates);
  EXPECT_EQ(view.recordPanel, c.recordPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Conf, WindowSettings,
    ::testing::Values(SettingsCase{"none", "", true, true, true},
                      SettingsCase{"designed_board", "[view]\nzoom=1\ncoordinates=false\n", false,
                                   false, true},
                      SettingsCase{"no_panel", "[window]\nrecordpanel=false\n", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenAtStartTest, TheSettingLeavesTheSpaceBesideTheBoardEmpty) {
  platform.view.recordPanel = false;
  Start(kFox);
  EXPECT_TRUE(form->state().RecordLoaded);
  QTest::mouseClick(form->command(Button::Command7), Qt::LeftButton);
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_FALSE(form->recordPanel()->isVisible());
}

}  // namespace
}  // namespace weiqi::testing
