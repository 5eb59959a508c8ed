#include "scoring/dead_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play.h"
#include "tests/scoring/scoring_fixture.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(ToggleDeadGroup, TurnsTheWholeChainToTheOppositeOfTheClickedStone) {
  struct Case {
    const char* name;
    std::vector<std::string_view> before;
    int16 col, row;
    std::vector<std::string_view> after;
    Lines painted;
  };
  const Case cases[] = {
      {"a lone stone gets its mark",
       {"", ".X"},
       2,
       2,
       {"", ".x"},
       {"PaintDeadStone black marked 2,2"}},
      {"a marked lone stone loses it",
       {"", ".o"},
       2,
       2,
       {"", ".O"},
       {"PaintDeadStone white unmarked 2,2"}},
      {"an unmarked stone of a partly marked chain marks it all",
       {"xX.", ".xX"},
       2,
       1,
       {"xx.", ".xx"},
       {"PaintDeadStone black marked 2,1", "PaintDeadStone black marked 1,1",
        "PaintDeadStone black marked 2,2", "PaintDeadStone black marked 3,2"}},
      {"a marked stone of a partly marked chain clears it all",
       {"xX.", ".xX"},
       1,
       1,
       {"XX.", ".XX"},
       {"PaintDeadStone black unmarked 1,1", "PaintDeadStone black unmarked 2,1",
        "PaintDeadStone black unmarked 2,2", "PaintDeadStone black unmarked 3,2"}},
      {"chains touching only diagonally are separate",
       {"X.", ".X", "O"},
       2,
       2,
       {"X.", ".x", "O"},
       {"PaintDeadStone black marked 2,2"}},
      {"stones of the other colour around are left alone",
       {"OXO", ".O"},
       2,
       1,
       {"OxO", ".O"},
       {"PaintDeadStone black marked 2,1"}},
      {"an empty point does nothing", {"x.", ".X"}, 2, 1, {"x.", ".X"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    SetPosition(g, c.before);
    RecordingUi ui;
    ToggleDeadGroup(g, ui, c.col, c.row);
    EXPECT_EQ(PositionText(g), Diagram(c.after));
    EXPECT_EQ(ui.Take(), c.painted);
  }
}

TEST(ToggleDeadGroup, MarksAChainDownTheLastColumnFromAnyOfItsStones) {
  for (int16 row = 1; row <= 5; ++row) {
    SCOPED_TRACE(row);
    GameState g = StartedState();
    SetPosition(g, {"..................X", "..................X", "..................X",
                    "..................X", "..................X", "..................O",
                    ".................X"});
    RecordingUi ui;
    ToggleDeadGroup(g, ui, 19, row);
    EXPECT_EQ(PositionText(g),
              Diagram({"..................x", "..................x", "..................x",
                       "..................x", "..................x", "..................O",
                       ".................X"}));
    EXPECT_EQ(ui.Take().size(), 5u) << "each stone repainted once";
  }
}

TEST(ToggleDeadGroup, ACapturedMarkedStoneLosesItsMark) {
  GameState g = StartedState();
  SetPosition(g, {"xO", "", "", "", "", "", "", "", "", ".........x"});
  g.BlackToMove = false;
  RecordingUi ui;
  Ui port = ui.ui();
  ASSERT_EQ(PlayStoneAt(g, port, 1, 2), MoveResult::Played);  // White takes the corner stone
  EXPECT_EQ(g.DeadMark(1, 1), 0);
  ASSERT_EQ(PlayStoneAt(g, port, 5, 5), MoveResult::Played);
  ASSERT_EQ(PlayStoneAt(g, port, 1, 1), MoveResult::Played);  // White fills the point
  EXPECT_EQ(PositionText(g), Diagram({"OO", "O", "", "", "....X", "", "", "", "", ".........x"}));
}

TEST(ToggleDeadGroupAt, ARightClickMarksOnlyWhenAPersonPlaysTheSideToMove) {
  struct Case {
    const char* name;
    Player blackPlayer, whitePlayer;
    bool blackToMove;
    bool marks;
  };
  const Case cases[] = {
      {"person to move", Player::Person, Player::Computer, true, true},
      {"computer to move", Player::Computer, Player::Person, true, false},
      {"white computer to move", Player::Person, Player::Computer, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState g = StartedState();
    SetPosition(g, {"", "", "..O"});
    g.BlackToMove = c.blackToMove;
    RecordingUi ui;
    SetPlayers(g, c.blackPlayer, c.whitePlayer);
    Ui port = ui.ui();
    ToggleDeadGroupAt(g, port, CellIndex(3, 3));
    EXPECT_EQ(PositionText(g), Diagram({"", "", c.marks ? "..o" : "..O"}));
    EXPECT_EQ(ui.Take(), c.marks ? Lines{"PaintDeadStone white marked 3,3"} : Lines{});
  }
}

}  // namespace
}  // namespace weiqi::testing
