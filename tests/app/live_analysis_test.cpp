// The live analysis ("研究") on the real window with our own analysing engine through the
// engine library: the candidates drawn with the win rate, lead and visits the engine's lines
// give, following every step, stopped at once when turned off; with an engine that cannot
// analyse, the hint as "提示" gives it.
#include "app/controller/live_analysis.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <string>

#include "app/record_panel.h"
#include "app/score_graph.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

class LiveAnalysisTest : public FormTest {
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
  // Waits for candidates whose best is at (col, row).
  bool BestAt(int col, int row) {
    return QTest::qWaitFor(
        [&] {
          const LiveView& v = form->liveAnalysis();
          return !v.candidates.empty() && v.candidates[0].col == col && v.candidates[0].row == row;
        },
        10'000);
  }
  QTemporaryDir dir;
  int loads = 0;
};

double WinRate(double lead) { return 1 / (1 + std::exp(-lead / 10)); }

TEST_F(LiveAnalysisTest, TheEnginesCandidatesFollowEveryStepAndStopWhenTurnedOff) {
  ConfigDir config(std::string("[engine]\ncommand=") + WEIQI_ANALYSIS_ENGINE + " kata\n");
  // Black D4, White Q16, then Black on the first line (A1): by our engine's rule Black leads
  // by 1, 0 and -10 after them, and the side to move's best (C17, worth 1 to it) adds 1.
  Load("(;GM[1]FF[4]SZ[19];B[dp];W[pd];B[as])");
  Click(Button::Command19);
  EXPECT_TRUE(form->command(Button::Command19)->isChecked());
  ASSERT_TRUE(BestAt(3, 3));  // C17
  const auto wins = [&](double black) {
    return QTest::qWaitFor(
        [&] {
          const LiveView& v = form->liveAnalysis();
          return !v.candidates.empty() && std::abs(v.candidates[0].winRate - black) < 1e-5;
        },
        10'000);
  };
  ASSERT_TRUE(wins(WinRate(1)));
  const LiveCandidate best = form->liveAnalysis().candidates[0];
  EXPECT_EQ(form->CandidateText(best).mid(0, 2),
            (QStringList{QStringLiteral("52.5"), QStringLiteral("+1.0")}));
  EXPECT_GT(best.visits, 0);
  ASSERT_GE(best.pv.size(), 2u);
  EXPECT_EQ(best.pv[0], (std::pair<int16, int16>{3, 3}));
  EXPECT_EQ(form->liveAnalysis().candidates.size(), 5u);

  // Every step: the position's own analysis, shown for Black.
  Click(Button::Command7);
  ASSERT_TRUE(wins(WinRate(0))) << "White to move after D4: even";
  Click(Button::Command7);
  Click(Button::Command7);
  ASSERT_TRUE(wins(WinRate(11))) << "White to move after A1, 11 ahead with its best";
  EXPECT_EQ(form->CandidateText(form->liveAnalysis().candidates[0]).mid(0, 2),
            (QStringList{QStringLiteral("25.0"), QStringLiteral("-11.0")}));

  // Off: nothing more at once, and nothing comes later.
  Click(Button::Command19);
  EXPECT_FALSE(form->command(Button::Command19)->isChecked());
  EXPECT_TRUE(form->liveAnalysis().candidates.empty());
  QTest::qWait(3 * LiveAnalysis::kShowEveryMs);
  EXPECT_TRUE(form->liveAnalysis().candidates.empty());

  // What it showed stays in the record as Sabaki keeps it, Black's, and the graph draws it.
  const RecordLine& line = form->controller().recordLine();
  EXPECT_EQ(line.tree().Text(line.NodeAt(0), "SBKV"), "52.5");
  EXPECT_EQ(line.tree().Text(line.NodeAt(0), "SBKS"), "1");
  EXPECT_EQ(line.tree().Text(line.NodeAt(3), "SBKV"), "24.97");
  EXPECT_EQ(line.tree().Text(line.NodeAt(3), "SBKS"), "-11");
  EXPECT_TRUE(form->recordPanel()->scoreGraph()->isVisible());
  EXPECT_EQ(form->recordPanel()->scoreGraph()->values().winRate[3], 24.97f);
}

TEST_F(LiveAnalysisTest, WithGnuGoItIsTheHintOfEachPosition) {
  if (!QFile::exists(QStringLiteral("/usr/games/gnugo"))) GTEST_SKIP() << "no GNU Go";
  ConfigDir config("[engine]\ncommand=/usr/games/gnugo --mode gtp --level 1\n");
  Load("(;GM[1]FF[4]SZ[19];B[dp];W[pd];B[pp])");
  Click(Button::Command19);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->hintMarks().empty(); }, 20'000));
  EXPECT_TRUE(form->liveAnalysis().candidates.empty());
  const auto first = form->hintMarks();
  Click(Button::Command7);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !form->hintMarks().empty() && form->hintMarks() != first; }, 20'000))
      << "the next position's hint";
  Click(Button::Command19);
  EXPECT_TRUE(form->hintMarks().empty());
}

}  // namespace
}  // namespace weiqi::testing
