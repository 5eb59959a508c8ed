// The board's size: its edge in the tables, cell indices and point names at each size.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "game/point_names.h"
#include "game/start_up.h"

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

}  // namespace
}  // namespace weiqi::testing
