// The star points and the handicap places of every board size, held to GNU Go's own answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "game/handicap.h"

namespace weiqi {
namespace {

constexpr const char* kGnuGo = "/usr/games/gnugo";
using Points = std::set<std::pair<int, int>>;

// GNU Go's answers to `commands`, one GTP session, its standard output whole.
std::string AskGnuGo(const std::string& commands) {
  const std::string shell = "printf '" + commands + "quit\\n' | " + kGnuGo + " --mode gtp 2>&1";
  std::string out;
  if (FILE* p = ::popen(shell.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// "C3" on a board of `size` lines as (col, row), row 1 at the top.
std::pair<int, int> Vertex(const std::string& v, int size) {
  int col = v[0] - 'A' + 1;
  if (v[0] > 'I') --col;
  return {col, size + 1 - std::stoi(v.substr(1))};
}

Points StarPointsOf(int size) {
  Points points;
  for (int col = 1; col <= size; ++col)
    for (int row = 1; row <= size; ++row)
      if (IsStarPoint(size, col, row)) points.insert({col, row});
  return points;
}

TEST(BoardMarks, StarPointsOfTheUsualSizes) {
  const Points nine{{3, 3}, {7, 3}, {5, 5}, {3, 7}, {7, 7}};
  const Points thirteen{{4, 4}, {10, 4}, {7, 7}, {4, 10}, {10, 10}};
  Points nineteen;
  for (int c : {4, 10, 16})
    for (int r : {4, 10, 16}) nineteen.insert({c, r});
  EXPECT_EQ(StarPointsOf(9), nine);
  EXPECT_EQ(StarPointsOf(13), thirteen);
  EXPECT_EQ(StarPointsOf(19), nineteen);
  EXPECT_FALSE(IsStarPoint(9, 0, 3));
  EXPECT_FALSE(IsStarPoint(9, 3, 10));
}

TEST(BoardMarks, StarPointsAreThoseGnuGoShowsAtEverySize) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  for (int size = 5; size <= kBoardSize; ++size) {
    SCOPED_TRACE("size " + std::to_string(size));
    std::istringstream board(
        AskGnuGo("boardsize " + std::to_string(size) + "\\nclear_board\\nshowboard\\n"));
    // Rows of showboard: the row number, then a character a point.
    Points shown;
    std::string line;
    while (std::getline(board, line)) {
      std::istringstream words(line);
      int number = 0;
      if (!(words >> number) || number < 1 || number > size) continue;
      std::string point;
      for (int col = 1; col <= size && words >> point; ++col)
        if (point == "+") shown.insert({col, size + 1 - number});
    }
    if (size == 13) {
      // GNU Go also marks the middles of the sides there; the usual 13×13 board does not.
      for (const auto& side : {std::pair{7, 4}, {4, 7}, {10, 7}, {7, 10}})
        EXPECT_EQ(shown.erase(side), 1u);
    }
    EXPECT_EQ(StarPointsOf(size), shown);
  }
}

TEST(BoardMarks, HandicapPointsAreGnuGosFixedHandicapAtEverySizeAndCount) {
  if (::access(kGnuGo, X_OK) != 0) GTEST_SKIP() << "GNU Go is not installed";
  for (int size = 5; size <= kBoardSize; ++size) {
    std::string commands;
    for (int stones = kMinHandicap; stones <= kMaxHandicap; ++stones)
      commands += "boardsize " + std::to_string(size) + "\\nclear_board\\nfixed_handicap " +
                  std::to_string(stones) + "\\n";
    std::istringstream answers(AskGnuGo(commands));
    std::string line;
    for (int stones = kMinHandicap; stones <= kMaxHandicap; ++stones) {
      SCOPED_TRACE("size " + std::to_string(size) + ", " + std::to_string(stones) + " stones");
      // boardsize and clear_board answer "=", then an empty line each.
      for (int skip = 0; skip < 4; ++skip) std::getline(answers, line);
      ASSERT_TRUE(std::getline(answers, line));
      Points gnugo;
      if (line.rfind("= ", 0) == 0) {
        std::istringstream vertices(line.substr(2));
        std::string v;
        while (vertices >> v) gnugo.insert(Vertex(v, size));
      } else {
        EXPECT_EQ(line, "? invalid handicap");
      }
      std::getline(answers, line);
      const auto ours = HandicapPoints(size, stones);
      EXPECT_EQ(static_cast<int>(ours.size()), stones <= MaxHandicap(size) ? stones : 0);
      EXPECT_EQ(Points(ours.begin(), ours.end()), gnugo);
    }
  }
}

TEST(BoardMarks, HandicapStonesGoOntoTheCornersFirst) {
  using P = std::vector<std::pair<int16, int16>>;
  EXPECT_EQ(HandicapPoints(9, 2), (P{{7, 3}, {3, 7}}));
  EXPECT_EQ(HandicapPoints(9, 5), (P{{7, 3}, {3, 7}, {3, 3}, {7, 7}, {5, 5}}));
  EXPECT_EQ(HandicapPoints(13, 3), (P{{10, 4}, {4, 10}, {4, 4}}));
  EXPECT_EQ(HandicapPoints(4), (P{{16, 4}, {4, 16}, {4, 4}, {16, 16}}));
  EXPECT_TRUE(HandicapPoints(8, 5).empty());
  EXPECT_TRUE(HandicapPoints(6, 2).empty());
}

}  // namespace
}  // namespace weiqi
