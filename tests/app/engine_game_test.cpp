// The computer playing itself on the window, through our engine library and GNU Go.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/control_names.h"
#include "engine/engine_loop.h"
#include "tests/app/form_fixture.h"
#include "tests/support/board_diagram.h"

namespace weiqi::testing {
namespace {

constexpr const char* kGnuGo = "/usr/games/gnugo";

class EngineGameTest : public FormTest {
 protected:
  void SetUp() override {
    if (!QFileInfo(QString::fromLatin1(kGnuGo)).isExecutable())
      GTEST_SKIP() << "GNU Go is not installed (the set-up command installs it)";
    ASSERT_TRUE(config.isValid());
    QDir().mkpath(config.filePath(QStringLiteral("weiqi")));
    QFile conf(config.filePath(QStringLiteral("weiqi/weiqi.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("[engine]\ncommand=/usr/games/gnugo --mode gtp --level 1\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    FormTest::SetUp();
  }
  void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

  // Lets the window handle events until `done` or the time runs out.
  template <class F>
  bool WaitFor(F done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QTest::qWait(20);
    return done();
  }

  QTemporaryDir config;
};

TEST_F(EngineGameTest, ComputerAgainstComputerPlaysLegalMovesThatSaveAndReplay) {
  form->combo(true)->setCurrentIndex(kComputerItem);
  form->combo(false)->setCurrentIndex(kComputerItem);
  Click(Button::Command1);
  EXPECT_FALSE(form->command(Button::Command1)->isEnabled());
  ASSERT_TRUE(WaitFor([&] { return form->state().MoveNumber >= 40 || !platform.messages.empty(); },
                      120'000))
      << "the engine made " << form->state().MoveNumber << " moves";
  Click(Button::Command2);
  ASSERT_TRUE(WaitFor([&] { return !form->engine()->CallRunning(); }, 60'000));
  QTest::qWait(50);  // a late answer, if any, is dropped

  const GameState& g = form->state();
  ASSERT_GE(g.MoveNumber, 40)
      << (platform.messages.empty() ? QString() : platform.messages[0].text).toStdString();
  EXPECT_EQ(g.MoveList.Upper(), g.MoveNumber);
  EXPECT_EQ(Text(5), std::to_string(g.MoveNumber));
  const std::string position = BoardText(g);
  const int moves = g.MoveNumber;

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("computer.qp"));
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  form->combo(true)->setCurrentIndex(kPersonItem);
  form->combo(false)->setCurrentIndex(kPersonItem);
  Click(Button::Command10);
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  for (int i = 0; i < moves; ++i) Click(Button::Command7);
  EXPECT_EQ(form->state().MoveNumber, moves);  // every recorded move was legal
  EXPECT_EQ(BoardText(form->state()), position);
}

}  // namespace
}  // namespace weiqi::testing
