// The window's own costs: start-up to a painted board, a click with its painting, and the
// rebuilds of take-back and the move-number switch on a long game. Offscreen platform.
#include <QApplication>
#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>

#include "app/form1.h"
#include "platform/platform.h"
#include "view/canvas.h"

namespace weiqi {
namespace {

class SilentPlatform final : public Platform {
 public:
  std::optional<QString> OpenFileDialog(const FileDialogSetup&) override { return std::nullopt; }
  std::optional<QString> SaveFileDialog(const FileDialogSetup&) override { return std::nullopt; }
  Answer ShowMessage(const QString&, const QString&, MessageButtons, MessageIcon) override {
    return Answer::Ok;
  }
  void PlaySound(const QString&) override {}
  bool OpenUrl(const QString&) override { return false; }
  PrintOutcome PrintPage(const QImage&, const QString&) override { return {}; }
  bool WritePdf(const QImage&, const QString&, QString*) override { return false; }
  bool SaveFile(const QString&, const QByteArray&, QString*) override { return false; }
  QString WebAddress() const override { return {}; }
  QString SettingsFilePath() const override { return {}; }
};

// 315 moves of a real game.
QList<QPair<int, int>> LongGame() {
  QFile qp(QStringLiteral(WEIQI_GAMES_DIR
                          "/DeepZenGo-Fox_Go_Server_2017.03.05_DeepZenGo_vs_48584524_.qp"));
  QList<QPair<int, int>> moves;
  if (!qp.open(QIODevice::ReadOnly)) return moves;
  const QStringList lines = QString::fromLatin1(qp.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  for (qsizetype i = 21; i < lines.size(); ++i) {
    const QStringList v = lines[i].split(QLatin1Char(','));
    moves.append({v.value(0).toInt(), v.value(1).toInt()});
  }
  return moves;
}

struct StartedForm {
  SilentPlatform platform;
  Form1 form{platform};
  StartedForm() {
    form.resize(1920, 1080);
    form.show();
    form.Activate();
  }
  void Play(const QList<QPair<int, int>>& moves, qsizetype count) {
    for (qsizetype i = 0; i < count && i < moves.size(); ++i)
      form.Pic_MouseDown(CellIndex(moves[i].first, moves[i].second), Qt::LeftButton);
  }
};

void BM_StartUpToPaintedBoard(benchmark::State& state) {
  for (auto _ : state) {
    StartedForm f;
    benchmark::DoNotOptimize(f.form.cell(19, 19));
  }
}
BENCHMARK(BM_StartUpToPaintedBoard)->Unit(benchmark::kMillisecond);

// One click on a crowded middle-game position (150 moves), painted.
void BM_ClickWithPainting(benchmark::State& state) {
  StartedForm f;
  const auto moves = LongGame();
  f.Play(moves, 150);
  const GameState before = f.form.state();
  const int index = CellIndex(moves[150].first, moves[150].second);
  for (auto _ : state) {
    state.PauseTiming();
    f.form.state() = before;
    state.ResumeTiming();
    f.form.Pic_MouseDown(index, Qt::LeftButton);
  }
}
BENCHMARK(BM_ClickWithPainting)->Unit(benchmark::kMicrosecond);

// "悔棋" after 300 moves: the whole rebuild with painting.
void BM_TakeBackAfter300Moves(benchmark::State& state) {
  StartedForm f;
  f.Play(LongGame(), 300);
  const GameState before = f.form.state();
  for (auto _ : state) {
    state.PauseTiming();
    f.form.state() = before;
    state.ResumeTiming();
    f.form.Command5_Click();
  }
}
BENCHMARK(BM_TakeBackAfter300Moves)->Unit(benchmark::kMillisecond);

// "显示步数" after 300 moves: every stone drawn again with its number.
void BM_MoveNumbersAfter300Moves(benchmark::State& state) {
  StartedForm f;
  f.Play(LongGame(), 300);
  for (auto _ : state) f.form.Command12_Click();
}
BENCHMARK(BM_MoveNumbersAfter300Moves)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace weiqi
