// The book's figures: which stones a figure shows, which carry numbers, and the notes of the
// moves played where the figure already shows a stone.
#include "print/figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/point_names.h"
#include "tests/support/board_diagram.h"

namespace weiqi {
namespace {

constexpr BoardPoint kPass{0, 0};

GameLine Line(std::vector<BoardPoint> moves, const std::vector<std::string_view>& start = {}) {
  GameState g;
  testing::SetBoard(g, start);
  GameLine line;
  line.start = g.Board;
  line.moves = std::move(moves);
  return line;
}

// A figure as text: its caption, then its stones in board order ("X D4 12", "O C3" without a
// number, "O C3 A" with a letter, "*" on the marked last move), then its notes.
std::string Listing(const Figure& f) {
  std::string out = FigureCaption(f) + "\n";
  for (const FigureStone& s : f.stones) {
    out += s.colour == Colour::Black ? "X " : "O ";
    out += PointName(s.at.col, s.at.row);
    if (s.number != 0) out += " " + std::to_string(s.number);
    if (s.letter != 0) out += std::string(" ") + s.letter;
    if (s.last) out += " *";
    out += "\n";
  }
  for (const FigureNote& n : f.notes) out += "note " + NoteText(n) + "\n";
  return out;
}

std::vector<std::string> Listings(const std::vector<Figure>& figures) {
  std::vector<std::string> out;
  for (const Figure& f : figures) out.push_back(Listing(f));
  return out;
}

// Black takes White's corner stone at A19 with 3; Black fills the point with 7.
GameLine CornerCapture() {
  return Line({{2, 1}, {1, 1}, {1, 2}, {5, 5}, {10, 10}, {7, 7}, {1, 1}});
}

// A ko at C18 (Black's side) and B18 (White's side), White's stone standing on B18 at the
// start: 1 takes it, 4 takes back, 7 takes again, 10 takes back, with threats between.
GameLine KoFight() {
  return Line(
      {{3, 2}, {10, 10}, {10, 11}, {2, 2}, {15, 15}, {15, 16}, {3, 2}, {5, 15}, {5, 16}, {2, 2}},
      {".XO.",  //
       "XO.O",  //
       ".XO."});
}

TEST(SplitFigures, ShowEachFiguresStartWithoutNumbersAndItsOwnMovesNumbered) {
  struct Case {
    const char* name;
    GameLine line;
    int moves;
    std::vector<std::string> figures;
  };
  const std::vector<Case> cases = {
      {"a capture and the point filled again inside one figure",
       CornerCapture(),
       0,
       {"第 1 谱（1–7）\nO A19 2\nX B19 1\nX A18 3\nO E15 4\nO G13 6\nX K10 5\n"
        "note 7 = 2\n"}},
      {"the captured stone gone at the next figure's start, the point numbered there",
       CornerCapture(),
       4,
       {"第 1 谱（1–4）\nO A19 2\nX B19 1\nX A18 3\nO E15 4 *\n",
        "第 2 谱（5–7）\nX A19 7 *\nX B19\nX A18\nO E15\nO G13 6\nX K10 5\n"}},
      {"a ko fought inside one figure: each retake on the stone the figure shows",
       KoFight(),
       0,
       {"第 1 谱（1–10）\nX B19\nO C19\nX A18\nO B18 A\nX C18 1\nO D18\nX B17\nO C17\n"
        "O K10 2\nX K9 3\nO E5 8\nX P5 5\nX E4 9\nO P4 6\n"
        "note 劫：4、10 = A\nnote 劫：7 = 1\n"}},
      {"a ko across a figure boundary: the retake lands on an unnumbered stone",
       KoFight(),
       5,
       {"第 1 谱（1–5）\nX B19\nO C19\nX A18\nO B18 A\nX C18 1\nO D18\nX B17\nO C17\n"
        "O K10 2\nX K9 3\nX P5 5 *\nnote 劫：4 = A\n",
        "第 2 谱（6–10）\nX B19\nO C19\nX A18\nO B18 A\nX C18 7\nO D18\nX B17\nO C17\n"
        "O K10\nX K9\nO E5 8\nX P5\nX E4 9\nO P4 6\nnote 劫：10 = A\n"}},
      {"a pass keeps its number in the notes; the figure ends on it without a mark",
       Line({{4, 4}, kPass, {16, 16}, kPass}),
       0,
       {"第 1 谱（1–4）\nX D16 1\nX Q4 3\nnote 2 停一手\nnote 4 停一手\n"}},
      {"a move on an occupied point ends the line before it",
       Line({{4, 4}, {16, 16}, {4, 4}, {5, 5}}),
       2,
       {"第 1 谱（1–2）\nX D16 1\nO Q4 2 *\n"}},
      {"no moves: the start position alone", Line({}, {"X"}), 100, {"第 1 谱\nX A19\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Listings(SplitFigures(c.line, c.moves)), c.figures);
  }
}

TEST(SplitFigures, CutsALongGameIntoFiguresOfTheGivenLengthWithTheirCaptions) {
  // 250 moves without a capture: Black fills the board from the top, White from the bottom.
  std::vector<BoardPoint> moves;
  for (int k = 0; k < 250; ++k) {
    const int i = k / 2;
    const int16 col = static_cast<int16>(i % 19 + 1), row = static_cast<int16>(i / 19 + 1);
    moves.push_back({col, k % 2 == 0 ? row : static_cast<int16>(20 - row)});
  }
  const std::vector<Figure> figures = SplitFigures(Line(moves), 100);
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(FigureCaption(figures[0]), "第 1 谱（1–100）");
  EXPECT_EQ(FigureCaption(figures[1]), "第 2 谱（101–200）");
  EXPECT_EQ(FigureCaption(figures[2]), "第 3 谱（201–250）");
  for (const Figure& f : figures) {
    int numbered = 0;
    for (const FigureStone& s : f.stones) {
      EXPECT_TRUE(s.number == 0 || (s.number >= f.first && s.number <= f.last)) << s.number;
      numbered += s.number != 0;
    }
    EXPECT_EQ(numbered, f.last - f.first + 1);
    EXPECT_EQ(f.stones.size(), static_cast<std::size_t>(f.last));
  }
}

TEST(PositionFigure, ShowsThePositionAfterTheMoveWithTheLastStoneMarked) {
  const Figure f = PositionFigure(CornerCapture(), 3);
  EXPECT_EQ(Listing(f), "第 1 谱（1–3）\nX B19\nX A18 *\n");
  EXPECT_EQ(Listing(PositionFigure(CornerCapture(), 1000)),
            "第 1 谱（1–7）\nX A19 *\nX B19\nX A18\nO E15\nO G13\nX K10\n");
}

TEST(NoteText, WritesTheRepeatsAsBooksDo) {
  const FigureStone numbered{{3, 3}, Colour::White, 45, 0, false};
  const FigureStone lettered{{3, 3}, Colour::Black, 0, 'B', false};
  struct Case {
    FigureNote note;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{FigureNote::Kind::Repeat, {{52, Colour::Black}}, numbered, false}, "52 = 45"},
      {{FigureNote::Kind::Repeat, {{52, Colour::Black}, {60, Colour::White}}, numbered, false},
       "52、60 = 45"},
      {{FigureNote::Kind::Repeat,
        {{101, Colour::White}},
        {{3, 3}, Colour::Black, 92, 0, false},
        true},
       "劫：101 = 92"},
      {{FigureNote::Kind::Repeat, {{118, Colour::White}}, lettered, false}, "118 = B"},
      {{FigureNote::Kind::Pass, {{88, Colour::Black}}, {}, false}, "88 停一手"},
  };
  for (const Case& c : cases) EXPECT_EQ(NoteText(c.note), c.text);
}

}  // namespace
}  // namespace weiqi
