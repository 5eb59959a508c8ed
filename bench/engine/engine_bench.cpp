// Time per engine move through the bridge (GNU Go at its default level, the built-in engine),
// the built-in engine's choice alone, and the processor use of a loop waiting for a person.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "engine/engine_loop.h"
#include "game/play.h"
#include "stoneai/builtin_engine.h"
#include "stoneai/position.h"
#include "tests/support/real_games.h"
#include "tests/support/recording_ui.h"
#include "tests/support/started_state.h"

namespace weiqi {
namespace {

// The position after the first `moves` moves of a real game; White to move when odd.
GameState MiddleGame(int moves) {
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  rec.set_recording(false);
  Ui ui = rec.ui();
  const auto record = testing::ReadGame("105471687.qp");
  if (!record) std::abort();
  for (std::size_t k = 0; k < static_cast<std::size_t>(moves) && k < record->moves.size(); ++k)
    PlayStoneAt(g, ui, record->moves[k].first, record->moves[k].second);
  return g;
}

// Points the library at a settings file of its own for one benchmark.
class Settings {
 public:
  explicit Settings(const std::string& conf) {
    QDir(dir_.path()).mkpath(QStringLiteral("weiqi"));
    QFile f(dir_.path() + QStringLiteral("/weiqi/weiqi.conf"));
    if (f.open(QIODevice::WriteOnly)) f.write(conf.c_str());
    setenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit().constData(), 1);
  }

 private:
  QTemporaryDir dir_;
};

// One White move asked through the loop and our library, from the same middle-game position.
void MoveThroughBridge(benchmark::State& state, const std::string& conf) {
  Settings settings(conf);
  const GameState start = MiddleGame(101);  // White to move
  GameState g = start;
  testing::RecordingUi rec;
  rec.set_recording(false);
  testing::SetPlayers(g, Player::Person, Player::Computer);
  EngineLoop loop(g, rec.ui(), QStringLiteral(WEIQI_STONEAI_LIBRARY),
                  [&](const QString& text) { state.SkipWithError(text.toStdString().c_str()); });
  for (auto _ : state) {
    g = start;
    rec.SetEnabled(Button::Command1, true);
    QEventLoop wait;
    QObject::connect(&loop, &EngineLoop::callFinished, &wait, &QEventLoop::quit);
    loop.Start();
    if (loop.CallRunning()) wait.exec();
    QCoreApplication::processEvents();
    if (g.MoveNumber != start.MoveNumber + 1) {
      state.SkipWithError("no move was played");
      break;
    }
  }
}

void BM_GnuGoMoveThroughBridge(benchmark::State& state) {
  MoveThroughBridge(state, "[engine]\ncommand=/usr/games/gnugo --mode gtp\n");
}
BENCHMARK(BM_GnuGoMoveThroughBridge)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuiltinMoveThroughBridge(benchmark::State& state) {
  MoveThroughBridge(state, "[engine]\nbuiltin=true\n");
}
BENCHMARK(BM_BuiltinMoveThroughBridge)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuiltinChoice(benchmark::State& state) {
  const GameState g = MiddleGame(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(stoneai::ChooseBuiltinMove(g));
}
BENCHMARK(BM_BuiltinChoice)
    ->Arg(0)
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

// Processor time over wall time while the loop runs and a person is to move.
void BM_IdleLoopCpu(benchmark::State& state) {
  GameState g = testing::StartedState();
  testing::RecordingUi rec;
  rec.set_recording(false);
  testing::SetPlayers(g, Player::Person, Player::Computer);
  EngineLoop loop(g, rec.ui(), QStringLiteral(WEIQI_STONEAI_LIBRARY), [](const QString&) {});
  loop.Start();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    timespec c0, c1, w0, w1;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    clock_gettime(CLOCK_MONOTONIC, &w0);
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    clock_gettime(CLOCK_MONOTONIC, &w1);
    cpu += (c1.tv_sec - c0.tv_sec) + (c1.tv_nsec - c0.tv_nsec) * 1e-9;
    wall += (w1.tv_sec - w0.tv_sec) + (w1.tv_nsec - w0.tv_nsec) * 1e-9;
  }
  state.counters["cpu_over_wall"] = cpu / wall;
}
BENCHMARK(BM_IdleLoopCpu)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace weiqi

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
