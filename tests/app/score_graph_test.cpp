// The score graph beside the record's tree: Black's win rate of every analysed move as the
// record keeps it (SBKV), read with no engine running, written by a review of our own
// analysing engine through the engine library; a click going to a move; nothing shown (and the
// panel as before) for a record without win rates or with the graph turned off.
#include "app/score_graph.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/record_panel.h"
#include "app/tree_view.h"
#include "record/analysis_values.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

class ScoreGraphTest : public FormTest {
 protected:
  void Load(const std::string& sgf) {
    const QString path = dir.filePath(QStringLiteral("r%1.sgf").arg(loads++));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(sgf.data(), static_cast<qint64>(sgf.size()));
    f.close();
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    ASSERT_TRUE(form->state().RecordLoaded);
  }
  ScoreGraph* graph() const { return form->recordPanel()->scoreGraph(); }
  const RecordLine& line() const { return form->controller().recordLine(); }
  // The SBKV of position k's nodes, as the record holds it.
  std::optional<float> Sbkv(int k) const {
    std::optional<float> v;
    for (const NodeId n : line().NodesAt(k))
      if (const std::string text = line().tree().Text(n, "SBKV"); !text.empty())
        v = ReadSabakiNumber(text);
    return v;
  }
  // The graph's points are the record's values: position k at its x, its win rate's height.
  void ExpectPointsOfTheRecord() {
    const QRectF plot = QRectF(graph()->rect()).adjusted(3, 3, -3, -3);
    for (int k = 0; k <= line().MoveCount(); ++k) {
      SCOPED_TRACE(k);
      const std::optional<float> v = Sbkv(k);
      ASSERT_EQ(graph()->values().winRate.at(static_cast<std::size_t>(k)), v);
      const auto point = graph()->PointOf(k);
      ASSERT_EQ(point.has_value(), v.has_value());
      if (!v) continue;
      EXPECT_NEAR(point->y(), plot.bottom() - *v / 100 * plot.height(), 1e-3);
      EXPECT_EQ(graph()->PositionAt(point->x()), k);
    }
  }

  QTemporaryDir dir;
  int loads = 0;
};

TEST_F(ScoreGraphTest, ARecordsWinRatesAreDrawnWithNoEngineAndAClickGoesToTheMove) {
  Load(
      "(;GM[1]FF[4]SZ[19];B[dp]SBKV[52.5]SBKS[1];W[pd]SBKV[50.25];B[pp]C[x]SBKV[61];"
      "W[dd];B[as]SBKV[12.5]SBKS[-9.5])");
  ASSERT_TRUE(graph()->isVisible());
  ASSERT_TRUE(graph()->HasValues());
  ExpectPointsOfTheRecord();
  EXPECT_EQ(graph()->values().scoreLead[5], -9.5f);
  EXPECT_EQ(graph()->values().winRate[4], std::nullopt) << "a move nobody analysed";
  EXPECT_EQ(graph()->current(), 0);

  const QPointF third = *graph()->PointOf(3);
  QTest::mouseClick(graph(), Qt::LeftButton, Qt::NoModifier, third.toPoint());
  EXPECT_EQ(form->state().RecordPosition, 3);
  EXPECT_EQ(graph()->current(), 3) << "the move shown is marked";
  EXPECT_EQ(form->recordPanel()->comment(), QStringLiteral("x"));
}

// A line of more moves than the graph has pixels draws, of each column of pixels, its first,
// highest, lowest and last points: the same pixels, at a cost of the width, not the game.
TEST_F(ScoreGraphTest, ALongLineIsDrawnByItsExtremesInEachColumnOfPixels) {
  std::string sgf = "(;GM[1]FF[4]SZ[19]";
  for (int k = 0; k < 3000; ++k) {
    sgf += k % 2 ? ";W[" : ";B[";
    sgf += {static_cast<char>('a' + k % 19), static_cast<char>('a' + k / 19 % 19), ']'};
    sgf += "SBKV[" + SabakiNumber(k == 1234 ? 99 : 50 + 30 * std::sin(k * 1.7)) + "]";
  }
  Load(sgf + ")");
  ASSERT_TRUE(graph()->isVisible());
  const QPolygonF line = graph()->Line();
  const double ratio = graph()->devicePixelRatioF();
  std::map<int, std::vector<QPointF>> columns;
  ASSERT_EQ(graph()->values().winRate.size(), 3001u);
  for (int k = 0; k <= 3000; ++k)
    if (const auto point = graph()->PointOf(k))
      columns[static_cast<int>(std::floor(point->x() * ratio))].push_back(*point);
  ASSERT_LT(columns.size(), 3000u) << "more moves than pixels";
  EXPECT_LE(static_cast<std::size_t>(line.size()), 4 * columns.size());
  for (const auto& [at, points] : columns) {
    SCOPED_TRACE(at);
    const auto [top, bottom] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    for (const QPointF& must : {points.front(), *top, *bottom, points.back()})
      EXPECT_TRUE(line.contains(must)) << must.x() << " " << must.y();
  }
  EXPECT_TRUE(line.contains(*graph()->PointOf(1234))) << "a single spike stays";
  for (int k = 1; k < line.size(); ++k) EXPECT_GE(line[k].x(), line[k - 1].x()) << k;

  // Fewer moves than pixels: every point, in order.
  Load("(;GM[1]FF[4]SZ[19];B[dp]SBKV[52.5];W[pd]SBKV[50.25];B[pp]SBKV[61];W[dd];B[as]SBKV[12.5])");
  QPolygonF all;
  for (int k = 0; k <= 5; ++k)
    if (const auto point = graph()->PointOf(k)) all << *point;
  EXPECT_EQ(graph()->Line(), all);
}

TEST_F(ScoreGraphTest, NothingToDrawOrTheGraphTurnedOffLeavesThePanelAsItWas) {
  Load("(;GM[1]FF[4]SZ[19];B[dp]C[a];W[pd];B[pp])");
  EXPECT_FALSE(graph()->isVisible());
  EXPECT_FALSE(graph()->HasValues());
  const QRect tree = form->recordPanel()->treeView()->geometry();

  platform.view.scoreGraph = false;
  Start(QSize(1920, 1080));  // the setting is read as the window starts
  Load("(;GM[1]FF[4]SZ[19];B[dp]C[a]SBKV[40];W[pd]SBKV[45];B[pp]SBKV[50])");
  EXPECT_FALSE(graph()->isVisible());
  EXPECT_EQ(form->recordPanel()->treeView()->geometry(), tree);
}

// GNU Go's score estimate after every step ([review] estimate=move), through the engine
// library: each position's lead kept as its SBKS and drawn, as a record's leads without win
// rates are; a lead the record had stands.
TEST_F(ScoreGraphTest, GnuGosEveryMoveEstimatesAreKeptAsLeadsAndDrawn) {
  platform.estimate = {true, false};
  Start(QSize(1920, 1080));  // the setting is read as the window starts
  Load("(;GM[1]FF[4]SZ[19]KM[6.5];B[pd];W[dp];B[pq];W[dd]SBKS[-42];B[qk])");
  auto waitForEstimate = [&] {
    return QTest::qWaitFor([&] { return !form->controller().EstimateOut(); }, 30'000);
  };
  ASSERT_TRUE(waitForEstimate());
  for (int k = 1; k <= 5; ++k) {
    Click(Button::Command7);  // "下一步"
    ASSERT_TRUE(waitForEstimate());
  }
  ASSERT_TRUE(graph()->isVisible());
  ASSERT_TRUE(graph()->HasValues());
  EXPECT_TRUE(graph()->DrawsLead()) << "the estimates are leads, with no win rate";
  const QRectF plot = QRectF(graph()->rect()).adjusted(3, 3, -3, -3);
  for (int k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    const std::string text = line().tree().Text(line().NodeAt(k), "SBKS");
    ASSERT_FALSE(text.empty()) << "every position shown was estimated";
    const std::optional<float> lead = ReadSabakiNumber(text);
    ASSERT_TRUE(lead);
    EXPECT_EQ(graph()->values().scoreLead.at(static_cast<std::size_t>(k)), lead);
    const auto point = graph()->PointOf(k);
    ASSERT_TRUE(point);
    EXPECT_EQ(graph()->PositionAt(point->x()), k);
    EXPECT_GE(point->y(), plot.top() - 1e-3);
    EXPECT_LE(point->y(), plot.bottom() + 1e-3);
  }
  EXPECT_EQ(line().tree().Text(line().NodeAt(0), "SBKS"), "-6.5") << "GNU Go: the komi, W+6.5";
  EXPECT_EQ(line().tree().Text(line().NodeAt(4), "SBKS"), "-42") << "the record's own lead";
  EXPECT_NE(line().tree().Text(line().NodeAt(5), "SBKS"), "-42");
  // The panel shows the same estimate as the node keeps for the position reached.
  const float shown = *ReadSabakiNumber(line().tree().Text(line().NodeAt(5), "SBKS"));
  const QString side = shown >= 0 ? QStringLiteral("黑领先约 ") : QStringLiteral("白领先约 ");
  EXPECT_TRUE(
      form->recordPanel()->analysis().contains(side + QString::number(std::abs(shown), 'f', 1)))
      << form->recordPanel()->analysis().toStdString() << " / " << shown;
}

// The window's own review ("复盘") by our analysing engine, through the engine library.
TEST_F(ScoreGraphTest, AReviewByAnAnalysingEngineKeepsSbkvOnEveryMoveAndTheGraphDrawsIt) {
  ConfigDir config(std::string("[engine]\ncommand=") + WEIQI_ANALYSIS_ENGINE +
                   " kata\n[review]\nvisits=30\njobs=3\n");
  // Our engine's one mistake: Black's third move on the first line (A1).
  Load("(;GM[1]FF[4]SZ[19];B[dp];W[pd];B[pp];W[dd];B[as];W[cj];B[qj];W[jd])");
  EXPECT_FALSE(graph()->isVisible());
  Click(Button::Command18);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().Reviewing(); }, 30'000));
  const auto& review = form->controller().review();
  ASSERT_EQ(review.size(), 8u);
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(review[static_cast<std::size_t>(k - 1)].status, MoveReview::Status::Done);
    ASSERT_TRUE(Sbkv(k).has_value()) << "every analysed move keeps its win rate";
    EXPECT_EQ(review[static_cast<std::size_t>(k - 1)].mistake, k == 5);
    EXPECT_NEAR(*Sbkv(k), *review[static_cast<std::size_t>(k - 1)].winRate, 0.005);
  }
  ASSERT_TRUE(graph()->isVisible());
  ExpectPointsOfTheRecord();

  // Kept by the save, and read back by the reader with no engine.
  const QString saved = dir.filePath(QStringLiteral("saved.sgf"));
  platform.saveAnswers.push_back(saved);
  Click(Button::Command6);  // "保存"
  QFile f(saved);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  auto back =
      ReadSgfTree(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  ASSERT_TRUE(back);
  int kept = 0;
  for (NodeId n = back->FirstChild(GameTree::Root()); n != kNoNode; n = back->FirstChild(n))
    kept += !back->Text(n, "SBKV").empty() && !back->Text(n, "SBKS").empty();
  EXPECT_EQ(kept, 8);
}

}  // namespace
}  // namespace weiqi::testing
