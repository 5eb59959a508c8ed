#include "scoring/seki.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scoring/count.h"
#include "tests/scoring/scoring_fixture.h"

namespace weiqi::testing {
namespace {

// Every position: the shape in columns 1..9 of the first rows, inside White's area, which
// White's wall in column 10 closes; Black's wall in column 11 and Black's area (152 points)
// right of it. Outside the shape White owns columns 1..9.
std::vector<std::string> Framed(const std::vector<std::string>& shape) {
  std::vector<std::string> rows;
  for (std::size_t r = 0; r < 19; ++r) {
    std::string left = r < shape.size() ? shape[r] : std::string();
    left.resize(9, '.');
    rows.push_back(left + "OX........");
  }
  return rows;
}

std::vector<std::string_view> Views(const std::vector<std::string>& rows) {
  return {rows.begin(), rows.end()};
}

// 'S' a seki's shared point, 'E' its eye, 's' a stone in seki, 'D' a dame, '.' the rest.
std::string KindsText(const SekiAndDame& found) {
  std::string out;
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
      switch (found.points(col, row)) {
        case CountPoint::Plain:
          out += '.';
          break;
        case CountPoint::SekiStone:
          out += 's';
          break;
        case CountPoint::SekiShared:
          out += 'S';
          break;
        case CountPoint::SekiEye:
          out += 'E';
          break;
        case CountPoint::Dame:
          out += 'D';
          break;
      }
    }
    out += '\n';
  }
  return out;
}

struct SekiCase {
  const char* name;
  std::vector<std::string> shape;  // 'x' and 'o': marked dead
  std::vector<std::string_view> kinds;
  int sekiChains, damePoints;
  CountTotals chinese, japanese;  // counted by hand
};

// The totals by hand, Black's first: White's stones and area left of Black's wall, Black's wall (19
// stones) and area (152) right of it.
const SekiCase kSekiCases[] = {
    {"two groups sharing two liberties: no territory in the seki, its stones count by area",
     {".OO.XO", "XXXXXO", "OOOOOO"},
     {"SssSs", "sssss"},
     2,
     0,
     // Black: the 6 seki stones, 19 + 152; White: 29 stones, 153 points; the 2 liberties nobody's.
     {6 + 19 + 152, 29 + 153},
     {152, 153}},
    {"one eye each and one shared liberty: each eye its own by area, nobody's as territory",
     {".O.X.XO", "OOOXXXO", "XXXXOOO", "OOOOO"},
     {"EsSsEs", "ssssss", "ssss"},
     2,
     0,
     {9 + 1 + 19 + 152, 33 + 145 + 1},
     {152, 145}},
    {"a seki with a dame on its outside: the dame is filled before the seki is judged",
     {".OO.X.O", "XXXXXOO", "OOOOOO"},
     {"SssSsD", "sssss"},
     2,
     1,
     {6 + 19 + 152, 30 + 151},
     {152, 151}},
    // Black's group (A18, A17, …) and White's (B19 … F19) share A19, and each has a ko: C17,
    // which only Black surrounds, where White would take the Black stone C18, and E18, which
    // only White surrounds, where Black would take E17. Whoever takes one ko, the other takes
    // the other, and the first to take cannot go on: a double ko seki. The ko points are each
    // side's eye, and the stones in atari live by the seki too.
    {"a double ko seki: the ko points are eyes, the stones in atari in seki too",
     {".OOOOOXO", "XOXO.OXO", "XX.XOXXO", "XXXXXXXO", "OOOOOOOO"},
     {"Sssssss", "ssssEss", "ssEssss", "sssssss"},
     4,
     0,
     // Black: 16 stones and the eye C17, 19 + 152; White: 19 + 12 + 9 stones, 131 points and
     // the eye E18; A19 nobody's.
     {16 + 1 + 19 + 152, 19 + 12 + 9 + 131 + 1},
     {152, 131}},
    {"looks like a seki but White has an eye more and can fill: Black is dead, no seki",
     {".OO.xO", "OOO.xO", "xxxxxO", "OOOOOO"},
     {},
     0,
     0,
     // White: 33 stones, 150 empty points and 7 dead stones (twice as territory).
     {19 + 152, 33 + 150 + 7},
     {152, 150 + 2 * 7}},
    {"the same shape unmarked: the shared points are dame, as White could fill them",
     {".OO.XO", "OOO.XO", "XXXXXO", "OOOOOO"},
     {"...D", "...D"},
     0,
     2,
     {7 + 19 + 152, 33 + 148},
     {152, 148}},
};

TEST(Seki, FoundAndCountedByEitherRules) {
  for (const SekiCase& c : kSekiCases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    const std::vector<std::string> rows = Framed(c.shape);
    SetPosition(g, Views(rows));
    RecordingUi ui;
    ScoringScratch s;
    ASSERT_TRUE(BeginCount(g, s, ui, false));
    const SekiAndDame found = FindSekiAndDame(g);
    EXPECT_EQ(KindsText(found), Diagram(c.kinds));
    EXPECT_EQ(found.sekiChains, c.sekiChains);
    EXPECT_EQ(found.damePoints, c.damePoints);
    EXPECT_EQ(TallyByRules(g, found, GameRules::Chinese, 0, 0), c.chinese);
    EXPECT_EQ(TallyByRules(g, found, GameRules::Japanese, 0, 0), c.japanese);
    if (c.sekiChains == 0 && c.damePoints == 0) {
      // Without seki and dame the count by the rules is the count by stones or by points.
      EXPECT_EQ(TallyByRules(g, found, GameRules::Chinese, 3, 5), TallyCount(g, true, 3, 5));
      EXPECT_EQ(TallyByRules(g, found, GameRules::Japanese, 3, 5), TallyCount(g, false, 3, 5));
    }
  }
}

TEST(Seki, PointsBehindDeadStonesBelongToTheColourAroundThem) {
  // The corner point touches only the two dead Black stones: no live chain radiates into
  // it, so the estimate leaves it, and the dead stones, to nobody.
  GameState g = StartedState();
  const std::vector<std::string> rows = Framed({".xO", "xO", "O"});
  SetPosition(g, Views(rows));
  RecordingUi ui;
  ScoringScratch s;
  ASSERT_TRUE(BeginCount(g, s, ui, false));
  const SekiAndDame found = FindSekiAndDame(g);
  EXPECT_EQ(g.TerritoryEstimate(1, 1), 0);
  // White: 22 stones, 165 points the estimate gives it, and the corner with the dead stones.
  const CountTotals chinese = TallyByRules(g, found, GameRules::Chinese, 0, 0);
  const CountTotals japanese = TallyByRules(g, found, GameRules::Japanese, 0, 0);
  EXPECT_EQ(chinese, (CountTotals{19 + 152, 22 + 165 + 1 + 2}));
  EXPECT_EQ(japanese, (CountTotals{152, 165 + 1 + 2 * 2}));
  const CountTotals byStones = TallyCount(g, true, 0, 0);
  EXPECT_EQ(chinese.white - byStones.white, 3);
}

TEST(RulesFromSgf, ReadsTheUsualNamesOfAreaAndTerritoryCounting) {
  EXPECT_EQ(RulesFromSgf("Chinese"), GameRules::Chinese);
  EXPECT_EQ(RulesFromSgf("CN"), GameRules::Chinese);
  EXPECT_EQ(RulesFromSgf("AGA"), GameRules::Chinese);
  EXPECT_EQ(RulesFromSgf(" japanese "), GameRules::Japanese);
  EXPECT_EQ(RulesFromSgf("Korean"), GameRules::Japanese);
  EXPECT_EQ(RulesFromSgf("Ing"), GameRules::Chinese);
  EXPECT_EQ(RulesFromSgf(""), GameRules::Unknown);
  EXPECT_EQ(RulesFromSgf("Whatever"), GameRules::Unknown);
  EXPECT_EQ(SgfRulesValue(GameRules::Japanese), "Japanese");
  EXPECT_EQ(SgfRulesValue(GameRules::Unknown), "");
}

}  // namespace
}  // namespace weiqi::testing

namespace weiqi::testing {
namespace {

TEST(ShowSekiAndDame, RingsTheSekisPointsAndCrossesTheDameWithoutTheirSquares) {
  GameState g = StartedState();
  const std::vector<std::string> rows = Framed({".OO.X.O", "XXXXXOO", "OOOOOO"});
  SetPosition(g, Views(rows));
  RecordingUi ui;
  ScoringScratch s;
  ASSERT_TRUE(BeginCount(g, s, ui, false));
  ui.Take();
  ShowSekiAndDame(g, FindSekiAndDame(g), ui);
  // Column by column: the shared A19, D19 and the dame F19.
  EXPECT_EQ(ui.Take(), (std::vector<std::string>{"PaintEmptyCell 1,1", "DrawCellMark circle 1,1",
                                                 "PaintEmptyCell 4,1", "DrawCellMark circle 4,1",
                                                 "PaintEmptyCell 6,1", "DrawCellMark cross 6,1"}));
}

}  // namespace
}  // namespace weiqi::testing
