// Real games played move by move through mouse presses on the window's cells.
#include <QFile>
#include <QStringList>

#include "tests/app/form_fixture.h"
#include "tests/support/board_diagram.h"

namespace weiqi::testing {
namespace {

struct Game {
  QList<QPair<int, int>> moves;
  bool blackFirst = true;
  std::string expected;  // 19 board lines, "captures B W", "moves N"
};

// The .qp move lines are simple enough to read here: line 21 the first mover, then
// "col,row" lines.
Game ReadGame(const QString& name) {
  Game game;
  QFile qp(QStringLiteral(WEIQI_GAMES_DIR "/") + name + QStringLiteral(".qp"));
  QFile expected(QStringLiteral(WEIQI_GAMES_DIR "/") + name + QStringLiteral(".expected"));
  if (!qp.open(QIODevice::ReadOnly) || !expected.open(QIODevice::ReadOnly)) return game;
  const QStringList lines = QString::fromLatin1(qp.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  game.blackFirst = lines.value(20) == QStringLiteral("1");
  for (qsizetype i = 21; i < lines.size(); ++i) {
    const QStringList v = lines[i].split(QLatin1Char(','));
    game.moves.append({v.value(0).toInt(), v.value(1).toInt()});
  }
  game.expected = expected.readAll().toStdString();
  return game;
}

class WholeGameTest : public FormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WholeGameTest, PressesReachTheRecordedPosition) {
  const Game game = ReadGame(QString::fromUtf8(GetParam()));
  ASSERT_FALSE(game.moves.isEmpty());
  ASSERT_TRUE(game.blackFirst);  // an empty board and Black first, as a new game starts
  for (const auto& [col, row] : game.moves) Press(col, row);
  const GameState& g = form->state();
  const std::string result = BoardText(g) + "captures " + Text(7) + " " + Text(9) + "\n" +
                             "moves " + std::to_string(g.MoveNumber) + "\n";
  EXPECT_EQ(result, game.expected);
  EXPECT_EQ(Text(5), std::to_string(game.moves.size()));
  EXPECT_EQ(platform.sounds.size(), static_cast<std::size_t>(game.moves.size()));
}

// A 9-dan game with many captures, and a title-match game.
INSTANTIATE_TEST_SUITE_P(RealGames, WholeGameTest,
                         ::testing::Values("75893006", "M-80-1"));

}  // namespace
}  // namespace weiqi::testing
