// Real games played move by move through mouse presses on the window's cells.
#include "tests/app/form_fixture.h"
#include "tests/support/board_diagram.h"
#include "tests/support/real_games.h"

namespace weiqi::testing {
namespace {

class WholeGameTest : public FormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeGameTest, PressesReachTheRecordedPosition) {
  const std::string name = GetParam();
  const auto game = ReadGame(name + ".qp");
  ASSERT_TRUE(game);
  ASSERT_FALSE(game->moves.empty());
  // An empty board and Black first, as a new game starts.
  ASSERT_EQ(game->start, BoardTable<int16>{});
  ASSERT_EQ(game->firstMover, Colour::Black);
  for (const auto& [col, row] : game->moves) Press(col, row);
  const GameState& g = form->state();
  // The .expected file: 19 board lines, "captures B W", "moves N".
  const std::string result = BoardText(g) + "captures " + Text(7) + " " + Text(9) + "\n" +
                             "moves " + std::to_string(g.MoveNumber) + "\n";
  EXPECT_EQ(result, ReadFileBytes(GamePath(name + ".expected")));
  EXPECT_EQ(Text(5), std::to_string(game->moves.size()));
  EXPECT_EQ(platform.sounds.size(), game->moves.size());
}

// A 9-dan game with many captures, and a title-match game.
INSTANTIATE_TEST_SUITE_P(RealGames, WholeGameTest, ::testing::Values("75893006", "M-80-1"));

}  // namespace
}  // namespace weiqi::testing
