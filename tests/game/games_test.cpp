// The real games replayed through the click's move, and random play checked against the
// legality query.
#include <gtest/gtest.h>

#include <random>

#include "game/play.h"
#include "record/record_file.h"
#include "tests/game/fixture.h"

namespace weiqi::testing {
namespace {

class RealGame : public ::testing::TestWithParam<GameFiles> {};

TEST_P(RealGame, ReplaysToTheExpectedPositionAndCaptures) {
  const GameFiles& files = GetParam();
  const auto record = ParseRecordFile(ReadFileBytes(files.qp));
  ASSERT_TRUE(record) << "line " << record.error().line << ": " << record.error().message;
  const ExpectedResult expected = ReadExpected(files.expected);

  GameState g = GameFrom();
  RecordingUi ui;
  ui.set_recording(false);
  Ui u = ui.ui();
  EXPECT_EQ(PlayRecord(g, u, *record), "") << "moves refused";
  EXPECT_EQ(BoardDifferences(expected.board, BoardText(g)), "");
  EXPECT_EQ(ui.LabelText(Label::Label7), std::to_string(expected.blackCaptures));
  EXPECT_EQ(ui.LabelText(Label::Label9), std::to_string(expected.whiteCaptures));
  EXPECT_EQ(g.MoveNumber, expected.moves);
}

INSTANTIATE_TEST_SUITE_P(Games, RealGame, ::testing::ValuesIn(RealGames()), GameTestName);

// Whether every neighbour of (col, row) is a stone of the side not to move or off the board:
// the capture step marks such a stone as a possible ko, even one that is lifted again.
bool AmongOpponents(const GameState& g, int16 col, int16 row) {
  const int16 opponent = g.BlackToMove ? kWhite : kBlack;
  for (const auto& [dc, dr] : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
    const int16 v = g.Board(col + dc, row + dr);
    if (v != opponent && v != kEdge) return false;
  }
  return true;
}

// Random clicks from a fixed seed: the query agrees with the move, a refused click changes
// nothing, and a suicide changes nothing but the ko state.
TEST(RandomPlay, LegalityQueryAgreesWithPlaying) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  for (int game = 0; game < 20; ++game) {
    GameState g = GameFrom();
    RecordingUi ui;
    ui.set_recording(false);
    Ui u = ui.ui();
    int played = 0;
    for (int attempt = 0; attempt < 1500 && played < 400; ++attempt) {
      const auto col = static_cast<int16>(point(random));
      const auto row = static_cast<int16>(point(random));
      const bool legal = IsLegalMove(g, col, row);
      const GameState before = g;
      const std::string labels = ui.LabelText(Label::Label7) + "/" + ui.LabelText(Label::Label9);
      const MoveResult result = PlayStoneAt(g, u, col, row);
      ASSERT_EQ(result == MoveResult::Played, legal)
          << "game " << game << " move " << before.MoveNumber + 1 << " at " << col << "," << row
          << "\n"
          << BoardText(before);
      if (result == MoveResult::Played) {
        ++played;
        continue;
      }
      GameState expected = before;
      if (result == MoveResult::Suicide) {
        expected.KoBan.FillPoints(0);
        expected.KoCaptured = AmongOpponents(before, col, row);
      }
      ASSERT_EQ(g, expected) << "game " << game << " refused move at " << col << "," << row;
      ASSERT_EQ(ui.LabelText(Label::Label7) + "/" + ui.LabelText(Label::Label9), labels);
    }
    EXPECT_GT(played, 100);
  }
}

}  // namespace
}  // namespace weiqi::testing
