// A real game through the whole chain: the loop, our library, GNU Go at a low level.
#include <unistd.h>

#include <QTest>
#include <gtest/gtest.h>

#include "engine/engine_loop.h"
#include "game/play.h"
#include "scoring/start_up.h"
#include "tests/engine/config_dir.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi {
namespace {

constexpr const char* kGnuGo = "/usr/games/gnugo";

TEST(GnuGoGame, FortyMovesComputerAgainstComputerAreLegalAndRecorded) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  testing::ConfigDir config(std::string("[engine]\ncommand=") + kGnuGo +
                            " --mode gtp --level 1\ntimeout=60\n");
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  testing::RecordingUi rec;
  rec.set_recording(false);
  rec.SetPlayers(kComputer, kComputer);
  std::vector<std::string> messages;
  EngineLoop loop(g, rec.ui(), QStringLiteral(WEIQI_STONEAI_LIBRARY),
                  [&](const QString& text) { messages.push_back(text.toStdString()); });
  loop.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.MoveNumber >= 40 || !loop.running(); }, 300'000));
  rec.SetEnabled(Button::Command1, true);  // "停止"
  loop.Poke();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.CallRunning(); }, 120'000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_EQ(g.MoveNumber, 40);

  // Replaying the record move by move: each one legal, and the same board at the end.
  GameState replay;
  ASSERT_TRUE(SetStartUpValues(replay));
  testing::RecordingUi quiet;
  quiet.set_recording(false);
  Ui ui = quiet.ui();
  for (int k = 1; k <= 40; ++k) {
    const int16 col = g.MoveList.Col(k), row = g.MoveList.Row(k);
    SCOPED_TRACE("move " + std::to_string(k));
    ASSERT_TRUE(IsLegalMove(replay, col, row));
    ASSERT_EQ(PlayStoneAt(replay, ui, col, row), MoveResult::Played);
  }
  EXPECT_EQ(testing::BoardText(replay), testing::BoardText(g));
}

}  // namespace
}  // namespace weiqi
