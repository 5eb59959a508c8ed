// A real game through the whole chain: the loop, our library, GNU Go at a low level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/engine_loop.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/start_up.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/sgf.h"
#include "scoring/start_up.h"
#include "stoneai/gtp_process.h"
#include "stoneai/session.h"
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
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  std::vector<std::string> messages;
  EngineLoop loop(g, rec.ui(), QStringLiteral(WEIQI_STONEAI_LIBRARY),
                  [&](const QString& text) { messages.push_back(text.toStdString()); });
  loop.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return g.MoveNumber >= 40 || !loop.running(); }, 300'000));
  SetEngineRunning(g, rec, false);  // "停止"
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

// A 9 x 9 game of GNU Go against itself through the loop and our library, to two passes:
// GNU Go is told the board's size, every move it gives lies on that board and is legal, and
// the record replays to the same position.
TEST(GnuGoGame, ANineByNineGameIsPlayedToTwoPasses) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  testing::ConfigDir config(std::string("[engine]\ncommand=") + kGnuGo +
                            " --mode gtp --level 1\ntimeout=60\n");
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  SetBoardSize(g, 9);
  testing::RecordingUi rec;
  rec.set_recording(false);
  testing::SetPlayers(g, Player::Computer, Player::Computer);
  std::vector<std::string> messages;
  EngineLoop loop(g, rec.ui(), QStringLiteral(WEIQI_STONEAI_LIBRARY),
                  [&](const QString& text) { messages.push_back(text.toStdString()); });
  loop.Start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return GameOver(g) || !loop.running(); }, 300'000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !loop.CallRunning(); }, 120'000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.empty()) << messages.front();
  ASSERT_TRUE(GameOver(g));
  ASSERT_GE(g.MoveNumber, 20) << "a game, not two passes at once";
  const int n = g.MoveNumber;
  EXPECT_TRUE(IsPass(g.MoveList.Col(n), g.MoveList.Row(n)));
  EXPECT_TRUE(IsPass(g.MoveList.Col(n - 1), g.MoveList.Row(n - 1)));

  GameState replay;
  ASSERT_TRUE(SetStartUpValues(replay));
  SetBoardSize(replay, 9);
  for (int k = 1; k <= n; ++k) {
    const int16 col = g.MoveList.Col(k), row = g.MoveList.Row(k);
    SCOPED_TRACE("move " + std::to_string(k));
    if (IsPass(col, row)) {
      PassMove(replay);
      continue;
    }
    ASSERT_TRUE(OnBoard(9, col, row));
    ASSERT_TRUE(IsLegalMove(replay, col, row));
    ASSERT_EQ(PlayStoneAt(replay, col, row), MoveResult::Played);
  }
  EXPECT_EQ(testing::BoardText(replay), testing::BoardText(g));
  EXPECT_EQ(replay.Size, 9);
}

// The dead stones suggested before a count are GNU Go's own: the final position of a real
// game, set up stone by stone through the library's client, gets the same answer as GNU Go
// gives for the record it read itself.
TEST(GnuGoGame, SuggestedDeadStonesAreGnuGosOwn) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  testing::ConfigDir config(std::string("[engine]\ncommand=") + kGnuGo + " --mode gtp\n");
  const std::string path = std::string(WEIQI_GAMES_DIR) + "/105926187.sgf";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto sgf = ParseSgf(text.str());
  ASSERT_TRUE(sgf) << sgf.error().message;
  ASSERT_TRUE(sgf->note.empty()) << sgf->note;

  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  testing::RecordingUi quiet;
  quiet.set_recording(false);
  Ui ui = quiet.ui();
  LoadRecord(g, ui, sgf->record);
  ReplayFromStart(g, ui, g.RecordList, g.RecordLength);
  ASSERT_EQ(g.MoveNumber, g.RecordLength);

  stoneai::StoneAi ai;
  const auto ours = ai.DeadStones(g.Board.data(), g.BlackToMove);
  ASSERT_TRUE(ours);

  stoneai::GtpProcess gnugo;
  std::string error;
  ASSERT_TRUE(gnugo.Start({kGnuGo, "--mode", "gtp"}, &error)) << error;
  const auto timeout = std::chrono::seconds(60);
  ASSERT_EQ(gnugo.Send("loadsgf " + path, timeout).status, stoneai::GtpReply::Status::Success);
  const stoneai::GtpReply reply = gnugo.Send("final_status_list dead", timeout);
  ASSERT_EQ(reply.status, stoneai::GtpReply::Status::Success);
  std::vector<stoneai::Point> theirs;
  std::istringstream words(reply.text);
  for (std::string w; words >> w;) theirs.push_back(*stoneai::ParseVertex(w, 19));

  auto sorted = [](std::vector<stoneai::Point> v) {
    std::sort(v.begin(), v.end(),
              [](auto a, auto b) { return std::pair(a.row, a.col) < std::pair(b.row, b.col); });
    return v;
  };
  EXPECT_FALSE(theirs.empty()) << "the game has dead stones to find";
  EXPECT_TRUE(sorted(*ours) == sorted(theirs));
}

// With the dead stones GNU Go tells the seki and the dame: the final position of a game of
// its own that kept the corner seki (Black's and White's group, one eye each, sharing C19).
TEST(GnuGoGame, TellsTheSekiAndTheDameBesideTheDeadStones) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  testing::ConfigDir config(std::string("[engine]\ncommand=") + kGnuGo + " --mode gtp\n");
  const std::string path = std::string(WEIQI_GAMES_DIR) + "/../gnugo-games/l1-s1-japanese-seki.sgf";
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const auto sgf = ParseSgf(text.str());
  ASSERT_TRUE(sgf) << sgf.error().message;
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  testing::RecordingUi quiet;
  quiet.set_recording(false);
  Ui ui = quiet.ui();
  LoadRecord(g, ui, sgf->record);
  ReplayFromStart(g, ui, g.RecordList, g.RecordLength);

  stoneai::StoneAi ai;
  std::vector<stoneai::Point> seki, dame;
  const auto dead =
      ai.DeadStones(g.Board.data(), g.BlackToMove, std::nullopt, 6.5f, {}, &seki, &dame);
  ASSERT_TRUE(dead);
  for (const stoneai::Point p : {stoneai::Point{2, 1}, stoneai::Point{4, 1}, stoneai::Point{1, 2}})
    EXPECT_NE(std::find(seki.begin(), seki.end(), p), seki.end()) << p.col << "," << p.row;
  EXPECT_NE(std::find(dame.begin(), dame.end(), stoneai::Point{3, 1}), dame.end())
      << "the shared liberty C19";
}

}  // namespace
}  // namespace weiqi
