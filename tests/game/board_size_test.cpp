// The board's size: its edge in the tables, cell indices and point names at each size.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/move.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/start_up.h"
#include "record/navigation.h"
#include "scoring/start_up.h"
#include "tests/support/board_diagram.h"

namespace weiqi::testing {
namespace {

// The board table's values as rows of '.' (a point), '#' (edge), '?' (anything else).
std::string EdgeMap(const GameState& g) {
  std::string out;
  for (int row = 0; row < kTableSide; ++row) {
    for (int col = 0; col < kTableSide; ++col)
      out += g.Board(col, row) == kEdge ? '#' : g.Board(col, row) == kEmpty ? '.' : '?';
    out += '\n';
  }
  return out;
}

TEST(BoardSize, AFreshGameIsNineteenWithItsRingAsBefore) {
  GameState g;
  SetGameStartUpValues(g);
  EXPECT_EQ(g.Size, 19);
  for (int i = 0; i < kTableSide; ++i) {
    EXPECT_EQ(g.Board(i, 0), kEdge);
    EXPECT_EQ(g.Board(i, 20), kEdge);
    EXPECT_EQ(g.Board(0, i), kEdge);
    EXPECT_EQ(g.Board(20, i), kEdge);
  }
  for (int row = 1; row <= 19; ++row)
    for (int col = 1; col <= 19; ++col) EXPECT_EQ(g.Board(col, row), kEmpty);
}

TEST(BoardSize, EverythingPastTheSizesOwnEdgeIsEdge) {
  for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size) {
    GameState g;
    SetGameStartUpValues(g);
    SetBoardSize(g, size);
    EXPECT_EQ(g.Size, size);
    std::string expected;
    for (int row = 0; row < kTableSide; ++row) {
      for (int col = 0; col < kTableSide; ++col) expected += OnBoard(size, col, row) ? '.' : '#';
      expected += '\n';
    }
    EXPECT_EQ(EdgeMap(g), expected) << "size " << size;
  }
}

TEST(BoardSize, OnlyFiveToNineteenAreSizes) {
  for (int size : {-1, 0, 1, 4, 20, 21, 52}) EXPECT_FALSE(ValidBoardSize(size)) << size;
  for (int size : {5, 9, 13, 19}) EXPECT_TRUE(ValidBoardSize(size)) << size;
}

TEST(BoardSize, CellIndicesRunRowByRowAtEachSize) {
  for (int size : {5, 9, 13, 19}) {
    int expected = 1;
    for (int row = 1; row <= size; ++row)
      for (int col = 1; col <= size; ++col, ++expected) {
        ASSERT_EQ(CellIndex(size, col, row), expected);
        ASSERT_EQ(ColOfIndex(size, expected), col);
        ASSERT_EQ(RowOfIndex(size, expected), row);
      }
    EXPECT_EQ(expected - 1, PointCount(size));
  }
  EXPECT_EQ(CellIndex(19, 19), 361);
}

TEST(BoardSize, PointNamesCountRowsFromTheSizesOwnBottom) {
  const struct {
    int size, col, row;
    const char* name;
  } cases[] = {
      {9, 1, 9, "A1"},    {9, 9, 1, "J9"},    {9, 5, 5, "E5"}, {13, 4, 10, "D4"},
      {13, 13, 1, "N13"}, {19, 16, 4, "Q16"}, {5, 5, 5, "E1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointName(c.size, c.col, c.row), c.name);
    const auto parsed = ParsePointName(c.size, c.name);
    ASSERT_TRUE(parsed) << c.name;
    EXPECT_EQ(parsed->col, c.col);
    EXPECT_EQ(parsed->row, c.row);
  }
  // Off a board of that size: a column or row past its edge.
  EXPECT_EQ(PointName(9, 10, 1), "");
  EXPECT_FALSE(ParsePointName(9, "K1"));
  EXPECT_FALSE(ParsePointName(9, "A10"));
  EXPECT_FALSE(ParsePointName(13, "O13"));
  EXPECT_TRUE(ParsePointName(19, "T19"));
}

// A game of `size` lines from a diagram, `black` to move, as after start-up.
GameState PositionOf(int size, const std::vector<std::string_view>& rows, bool black = true) {
  GameState g;
  SetStartUpValues(g);
  SetBoard(g, rows, size);
  g.BlackToMove = black;
  return g;
}

// Moves at the edges and corners of the size's own board: a capture, a ko and a suicide, each
// of which the edge decides (a point past it taken for a liberty would change the outcome).
TEST(BoardSizeRules, CapturesKoAndSuicideAtTheSizesOwnEdge) {
  const struct {
    const char* name;
    int size;
    std::vector<std::string_view> before;
    bool black;
    int col, row;
    MoveResult result;
    int captured;
    std::vector<std::string_view> after;
    int koCol, koRow;  // 0, 0: no ban
  } cases[] = {
      {"9: the bottom right corner taken",
       9,
       {"", "", "", "", "", "", "", "", ".......XO"},
       true,
       9,
       8,
       MoveResult::Played,
       1,
       {"", "", "", "", "", "", "", "........X", ".......X."},
       0,
       0},
      {"9: a ko on the right edge",
       9,
       {"", "", "", ".......XO", "......XO.", ".......XO"},
       true,
       9,
       5,
       MoveResult::Played,
       1,
       {"", "", "", ".......XO", "......X.X", ".......XO"},
       8,
       5},
      {"9: no stone in the bottom right corner",
       9,
       {"", "", "", "", "", "", "", "........O", ".......O."},
       true,
       9,
       9,
       MoveResult::Suicide,
       0,
       {"", "", "", "", "", "", "", "........O", ".......O."},
       0,
       0},
      {"9: two stones along the bottom edge",
       9,
       {"", "", "", "", "", "", "", ".....X...", "....XOOX."},
       true,
       7,
       8,
       MoveResult::Played,
       2,
       {"", "", "", "", "", "", "", ".....XX..", "....X..X."},
       0,
       0},
      {"13: the bottom right corner taken",
       13,
       {"", "", "", "", "", "", "", "", "", "", "", "", "...........OX"},
       false,
       13,
       12,
       MoveResult::Played,
       1,
       {"", "", "", "", "", "", "", "", "", "", "", "............O", "...........O."},
       0,
       0},
      {"13: a ko on the bottom edge",
       13,
       {"", "", "", "", "", "", "", "", "", "", "", "....OX", "...OX.X"},
       false,
       6,
       13,
       MoveResult::Played,
       1,
       {"", "", "", "", "", "", "", "", "", "", "", "....OX", "...O.OX"},
       5,
       13},
      {"13: no stone in the top right corner",
       13,
       {"...........XO", "............X"},
       false,
       13,
       1,
       MoveResult::Refused,
       0,
       {"...........XO", "............X"},
       0,
       0},
      {"13: no stone past the edge of the corner",
       13,
       {"...........X.", "............X"},
       false,
       13,
       1,
       MoveResult::Suicide,
       0,
       {"...........X.", "............X"},
       0,
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = PositionOf(c.size, c.before, c.black);
    const bool legal = IsLegalMove(g, static_cast<int16>(c.col), static_cast<int16>(c.row));
    MoveChange change;
    const MoveResult result =
        PlayStoneAt(g, static_cast<int16>(c.col), static_cast<int16>(c.row), &change);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(legal, c.result == MoveResult::Played);
    EXPECT_EQ(BoardText(g), Diagram(c.after, c.size));
    EXPECT_EQ(c.black ? g.CapturedByBlack : g.CapturedByWhite, c.captured);
    for (int row = 1; row <= c.size; ++row)
      for (int col = 1; col <= c.size; ++col)
        EXPECT_EQ(g.KoBan(col, row), col == c.koCol && row == c.koRow ? 1 : 0) << col << "," << row;
    if (c.koCol != 0) {
      EXPECT_FALSE(IsLegalMove(g, static_cast<int16>(c.koCol), static_cast<int16>(c.koRow)))
          << "the ko is not taken back at once";
    }
    for (int i = 0; i < kTableSide; ++i) {
      EXPECT_EQ(g.Board(c.size + 1, i), kEdge);
      EXPECT_EQ(g.Board(i, c.size + 1), kEdge);
    }
  }
}

// The rules of a board of `size` lines written plainly, with the size's own bounds and no
// edge in a table: the yardstick the random games are held to.
class PlainBoard {
 public:
  explicit PlainBoard(int size) : size_(size), points_(static_cast<std::size_t>(size * size)) {}
  int At(int col, int row) const { return points_[Index(col, row)]; }
  // Plays `colour` at (col, row); false (nothing changed) when occupied, banned or suicide.
  bool Play(int colour, int col, int row, int& captured) {
    captured = 0;
    if (At(col, row) != kEmpty || (col == banCol_ && row == banRow_)) return false;
    std::vector<int> before = points_;
    points_[Index(col, row)] = colour;
    const int other = colour == kBlack ? kWhite : kBlack;
    bool surrounded = true;
    for (const auto& [c, r] : Around(col, row)) surrounded = surrounded && At(c, r) == other;
    int banCol = 0, banRow = 0;
    for (const auto& [c, r] : Around(col, row)) {
      if (At(c, r) != other) continue;
      std::vector<std::pair<int, int>> chain;
      if (Liberties(c, r, chain) > 0) continue;
      if (surrounded && chain.size() == 1) banCol = c, banRow = r;
      for (const auto& [cc, rr] : chain) points_[Index(cc, rr)] = kEmpty;
      captured += static_cast<int>(chain.size());
    }
    std::vector<std::pair<int, int>> own;
    if (Liberties(col, row, own) == 0) {
      points_ = before;
      banCol_ = banRow_ = 0;
      return false;
    }
    banCol_ = banCol;
    banRow_ = banRow;
    return true;
  }

 private:
  std::size_t Index(int col, int row) const {
    return static_cast<std::size_t>((row - 1) * size_ + col - 1);
  }
  std::vector<std::pair<int, int>> Around(int col, int row) const {
    std::vector<std::pair<int, int>> out;
    for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
      if (col + dc >= 1 && col + dc <= size_ && row + dr >= 1 && row + dr <= size_)
        out.emplace_back(col + dc, row + dr);
    return out;
  }
  int Liberties(int col, int row, std::vector<std::pair<int, int>>& chain) const {
    const int colour = At(col, row);
    std::vector<bool> seen(points_.size()), liberty(points_.size());
    chain = {{col, row}};
    seen[Index(col, row)] = true;
    int n = 0;
    for (std::size_t i = 0; i < chain.size(); ++i)
      for (const auto& [c, r] : Around(chain[i].first, chain[i].second)) {
        if (At(c, r) == kEmpty && !liberty[Index(c, r)]) {
          liberty[Index(c, r)] = true;
          ++n;
        } else if (At(c, r) == colour && !seen[Index(c, r)]) {
          seen[Index(c, r)] = true;
          chain.emplace_back(c, r);
        }
      }
    return n;
  }
  int size_;
  std::vector<int> points_;
  int banCol_ = 0, banRow_ = 0;
};

std::string PlainText(const PlainBoard& b, int size) {
  std::string out;
  for (int row = 1; row <= size; ++row) {
    for (int col = 1; col <= size; ++col)
      out += b.At(col, row) == kBlack ? 'X' : b.At(col, row) == kWhite ? 'O' : '.';
    out += '\n';
  }
  return out;
}

// Random games from fixed seeds on 9, 13 and 19 lines: every click agrees with the plain rules
// and with the legality query, and the game's own record replayed from the start, and taken
// back move by move, gives the positions it went through.
TEST(BoardSizeRules, RandomGamesAgreeWithThePlainRulesAndWithTheirReplay) {
  for (const int size : {9, 13, 19}) {
    std::mt19937 random(static_cast<unsigned>(size) * 7919u);
    std::uniform_int_distribution<int> point(1, size);
    for (int game = 0; game < 6; ++game) {
      SCOPED_TRACE("size " + std::to_string(size) + " game " + std::to_string(game));
      GameState g;
      SetStartUpValues(g);
      SetBoardSize(g, size);
      PlainBoard plain(size);
      std::vector<std::string> positions{BoardText(g)};
      std::vector<std::pair<int, int>> captures{{0, 0}};
      for (int attempt = 0; attempt < 4 * size * size && g.MoveNumber < size * size; ++attempt) {
        const auto col = static_cast<int16>(point(random));
        const auto row = static_cast<int16>(point(random));
        const bool legal = IsLegalMove(g, col, row);
        int captured = 0;
        const bool plainPlayed = plain.Play(g.BlackToMove ? kBlack : kWhite, col, row, captured);
        const MoveResult result = PlayStoneAt(g, col, row);
        ASSERT_EQ(result == MoveResult::Played, plainPlayed) << col << "," << row << "\n"
                                                             << positions.back();
        ASSERT_EQ(legal, plainPlayed) << col << "," << row;
        ASSERT_EQ(BoardText(g), PlainText(plain, size));
        if (!plainPlayed) continue;
        positions.push_back(BoardText(g));
        captures.emplace_back(g.CapturedByBlack, g.CapturedByWhite);
      }
      ASSERT_GT(g.MoveNumber, size * 2);
      GameState replay;
      SetStartUpValues(replay);
      SetBoardSize(replay, size);
      ReplayFromStart(replay, g.MoveList, g.MoveNumber);
      EXPECT_EQ(BoardText(replay), positions.back());
      EXPECT_EQ(replay.KoBan, g.KoBan);
      EXPECT_EQ(replay.CapturedByBlack, g.CapturedByBlack);
      EXPECT_EQ(replay.CapturedByWhite, g.CapturedByWhite);
      for (int k = g.MoveNumber; k > 0; --k) {
        ASSERT_TRUE(UndoMove(g)) << "move " << k;
        ASSERT_EQ(BoardText(g), positions[static_cast<std::size_t>(k - 1)]) << "move " << k;
        ASSERT_EQ(std::pair(g.CapturedByBlack, g.CapturedByWhite),
                  captures[static_cast<std::size_t>(k - 1)]);
      }
    }
  }
}

}  // namespace
}  // namespace weiqi::testing
