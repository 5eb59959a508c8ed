// The built-in engine: what it prefers on small positions, and whole games against a random
// player through the library's own entry, where every move must be legal and no move may
// fill one of its own eyes.
#include "stoneai/builtin_engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/play.h"
#include "scoring/analysis.h"
#include "stoneai/position.h"
#include "stoneai/session.h"
#include "tests/engine/config_dir.h"
#include "tests/support/board_diagram.h"
#include "tests/support/recording_ui.h"

namespace weiqi::stoneai {
namespace {

std::vector<std::string_view> FullBoardExcept(std::vector<std::string>& storage) {
  storage.assign(19, std::string(19, 'X'));
  storage[0][0] = storage[0][2] = '.';  // two one-point eyes in the corner
  return {storage.begin(), storage.end()};
}

TEST(BuiltinEngine, PrefersCapturesThenRescuesThenNeverItsOwnEyes) {
  std::vector<std::string> full;
  struct Case {
    const char* name;
    std::vector<std::string_view> board;
    bool black;
    std::optional<Point> move;
  } cases[] = {
      {"the bigger of two captures",
       {"OOX", "X.", "", "", "", "", "", "", ".........X", "........XOX"},
       true,
       Point{2, 2}},
      {"a capture for White too",
       {"XXO", "O.", "", "", "", "", "", "", ".........O", "........OXO"},
       false,
       Point{2, 2}},
      {"its chain in atari runs out",
       {"", "", "", "", "", "", "", "", ".........O", "........OXXO", ".........OO"},
       true,
       Point{11, 9}},
      {"only its own eyes are left: a pass", FullBoardExcept(full), true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = FreshState();
    testing::SetBoard(g, c.board);
    g.BlackToMove = c.black;
    EXPECT_EQ(ChooseBuiltinMove(g), c.move);
  }
}

TEST(BuiltinEngine, OpensOnAnEmptyBoardAwayFromTheEdge) {
  GameState g = FreshState();
  const std::optional<Point> move = ChooseBuiltinMove(g);
  ASSERT_TRUE(move.has_value());
  EXPECT_GE(move->col, 3);
  EXPECT_LE(move->col, 17);
  EXPECT_GE(move->row, 3);
  EXPECT_LE(move->row, 17);
}

// The shared analysis gives what the full one gives, on the position itself and on positions
// one move on, captures included, from a random game's opening to its crowded end.
TEST(CandidateAnalysis, EstimatesAsTheFullAnalysis) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> point(1, kBoardSize);
  GameState g = FreshState();
  int compared = 0;
  for (int turn = 0; turn < 700; ++turn) {
    const bool black = g.BlackToMove;
    PlaySide(g, black, {point(random), point(random)});
    if (turn % 100 != 99) continue;
    CandidateAnalysis shared(g);
    GameState full = g;
    ScoringScratch scratch;
    AnalysePosition(full, scratch);
    ASSERT_EQ(shared.Estimate(g), full.TerritoryEstimate) << "turn " << turn;
    for (int row = 1; row <= kBoardSize; row += 3)
      for (int col = 1 + turn % 3; col <= kBoardSize; col += 3) {
        GameState after = g;
        if (!PlaySide(after, black, {col, row})) continue;
        full = after;
        AnalysePosition(full, scratch);
        ASSERT_EQ(shared.Estimate(after), full.TerritoryEstimate)
            << "turn " << turn << " move " << col << "," << row << "\n"
            << testing::BoardText(after);
        ++compared;
      }
  }
  EXPECT_GT(compared, 100);
}

// One game against a player that picks any legal point that is not its own eye.
struct GameLog {
  int engineMoves = 0, passes = 0;
};

void PlayAgainstRandom(unsigned seed, bool engineBlack, GameLog& log) {
  testing::RecordingUi rec;
  rec.set_recording(false);
  Ui ui = rec.ui();
  GameState g = FreshState();
  StoneAi ai;
  std::mt19937 random(seed);
  int passesInARow = 0;
  for (int turn = 0; turn < 260 && passesInARow < 2; ++turn) {
    const bool black = g.BlackToMove;
    const int16 colour = black ? kBlack : kWhite;
    std::optional<Point> move;
    if (black == engineBlack) {
      const EngineAnswer answer = ai.Move(g.Board.data(), black);
      ASSERT_NE(answer.kind, EngineAnswer::Kind::NoMove);
      if (answer.kind == EngineAnswer::Kind::Move) {
        move = answer.move;
        SCOPED_TRACE("engine move " + std::to_string(move->col) + "," + std::to_string(move->row) +
                     " at turn " + std::to_string(turn) + "\n" + testing::BoardText(g));
        ASSERT_TRUE(IsLegalMove(g, static_cast<int16>(move->col), static_cast<int16>(move->row)));
        ASSERT_FALSE(IsOwnEye(g, *move, colour));
        ++log.engineMoves;
      } else {
        ++log.passes;
      }
    } else {
      std::vector<Point> choices;
      for (int row = 1; row <= kBoardSize; ++row)
        for (int col = 1; col <= kBoardSize; ++col)
          if (!IsOwnEye(g, {col, row}, colour) &&
              IsLegalMove(g, static_cast<int16>(col), static_cast<int16>(row)))
            choices.push_back({col, row});
      if (!choices.empty())
        move = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    }
    if (move) {
      ASSERT_EQ(PlayStoneAt(g, ui, static_cast<int16>(move->col), static_cast<int16>(move->row)),
                MoveResult::Played);
      passesInARow = 0;
    } else {
      // A pass: the turn changes and a ko ban lapses.
      g.KoBan.FillPoints(0);
      g.BlackToMove = !g.BlackToMove;
      ++passesInARow;
    }
  }
}

// Ten games, the engine Black in the odd ones; each its own test, so that they run side by side.
class TenGamesAgainstARandomPlayer : public ::testing::TestWithParam<unsigned> {};

TEST_P(TenGamesAgainstARandomPlayer, StayLegal) {
  testing::ConfigDir config("[engine]\nbuiltin=true\n");
  const unsigned seed = GetParam();
  GameLog log;
  PlayAgainstRandom(seed, seed % 2 == 1, log);
  if (HasFatalFailure()) return;
  EXPECT_GT(log.engineMoves, 40);
  RecordProperty("engine_moves", log.engineMoves);
}

INSTANTIATE_TEST_SUITE_P(BuiltinEngine, TenGamesAgainstARandomPlayer, ::testing::Range(1u, 11u),
                         [](const auto& param) { return "seed_" + std::to_string(param.param); });

}  // namespace
}  // namespace weiqi::stoneai
