#include "app/controller/engine_turn.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <utility>

#include "app/controller/game_controller.h"
#include "platform/new_game_setup.h"
#include "record/engine_list.h"

namespace weiqi {
namespace {

// How long trying an engine may take, starting it included: a big network loads for a while.
constexpr std::int32_t kEngineTrialMs = 15'000;

}  // namespace

EngineTurn::EngineTurn(QObject* owner, GameState& g, GameWindow& window, Platform& platform,
                       QString libraryPath)
    : window_(window),
      platform_(platform),
      libraryPath_(std::move(libraryPath)),
      work_(owner),
      loop_(std::make_unique<EngineLoop>(g, window.ui(), libraryPath_, [this](const QString& text) {
        Failed(text);
        platform_.ShowMessage(text, GameController::tr("围棋"), MessageButtons::Ok,
                              MessageIcon::Information);
      })) {
  platform_.SetEngineTrier([this](const QString& command) { return TryEngine(command); });
  platform_.SetLevelAsker([this](const QString& engine, std::function<void(bool)> answer) {
    AskListsLevel(engine, std::move(answer));
  });
  // While the computer thinks, the pointer says so.
  QObject::connect(loop_.get(), &EngineLoop::callStarted, owner, [this] { window_.ShowBusy(); });
}

EngineTurn::~EngineTurn() = default;

void EngineTurn::Failed(const QString& text) {
  note_ = text;
  window_.ShowGame();
}

void EngineTurn::ChooseEngines(const NewGameSetup& setup) {
  note_.clear();
  const EngineList list = platform_.Engines();
  QStringList missing;
  for (const bool black : {true, false}) {
    const PlayerSetup& player = black ? setup.black : setup.white;
    std::string command;
    if (player.computer && !player.engine.isEmpty()) {
      if (const EngineEntry* e = FindEngine(list.engines, player.engine.toStdString()))
        command = e->command;
      else
        missing << player.engine;
    }
    commands_[black ? 0 : 1] = command;
    loop_->SetEngine(black, command);
  }
  if (!missing.isEmpty())
    note_ = GameController::tr("引擎列表中没有“%1”，改用默认引擎")
                .arg(missing.join(GameController::tr("”“")));
}

EngineTrial EngineTurn::TryEngine(const QString& command) {
  EngineTrial trial;
  QString error;
  if (!probeLibrary_.Load(libraryPath_, &error)) {
    trial.why = error;
    return trial;
  }
  xb::XbProbeFunction* probe = probeLibrary_.probe();
  if (!probe) {
    trial.why = GameController::tr("引擎库不能试用引擎");
    return trial;
  }
  auto answer = std::make_unique<xb::EngineProbe>();
  trial.ok = probe(command.toUtf8().constData(), kEngineTrialMs, answer.get()) == 0;
  trial.why = QString::fromUtf8(answer->reason);
  trial.name = QString::fromUtf8(answer->name);
  trial.version = QString::fromUtf8(answer->version);
  trial.commands = QString::fromUtf8(answer->commands).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return trial;
}

void EngineTurn::KnowEngine(const std::string& command,
                            std::function<void(const KnownEngine&)> then) {
  if (const auto known = known_.find(command); known != known_.end()) {
    then(known->second);
    return;
  }
  auto& waiting = asked_[command];
  waiting.push_back(std::move(then));
  if (waiting.size() > 1) return;  // the trial out answers them all
  if (!probeLibrary_.Load(libraryPath_, nullptr) || !probeLibrary_.probe()) {
    asked_.erase(command);
    return;
  }
  const bool asked = work_.Run(
      [probe = probeLibrary_.probe(), command] {
        auto answer = std::make_shared<xb::EngineProbe>();
        if (probe(command.c_str(), kEngineTrialMs, answer.get()) != 0) answer.reset();
        return answer;
      },
      [this, command](const std::shared_ptr<xb::EngineProbe>& answer) {
        const auto answered = std::move(asked_[command]);
        asked_.erase(command);
        if (!answer || closing_) return;
        KnownEngine engine{QString::fromUtf8(answer->name), QString::fromUtf8(answer->version),
                           QString::fromUtf8(answer->commands)
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                               .contains(QStringLiteral("level"))};
        const KnownEngine& kept = known_[command] = std::move(engine);
        for (const auto& each : answered) each(kept);
      });
  if (!asked) asked_.erase(command);
}

void EngineTurn::AskListsLevel(const QString& engine, std::function<void(bool)> answer) {
  std::string command;
  if (!engine.isEmpty()) {
    const EngineList list = platform_.Engines();
    const EngineEntry* e = FindEngine(list.engines, engine.toStdString());
    if (!e) return;  // the game says so when it starts
    command = e->command;
  }
  KnowEngine(command, [answer = std::move(answer)](const KnownEngine& e) { answer(e.listsLevel); });
}

void EngineTurn::NameEngines(const NewGameSetup& setup,
                             std::function<void(bool black, const QString& name)> named) {
  for (const bool black : {true, false}) {
    const PlayerSetup& player = black ? setup.black : setup.white;
    // GNU Go as the default engine keeps its known name without one more process of it.
    if (!player.computer || !player.name.trimmed().isEmpty() ||
        (commands_[black ? 0 : 1].empty() && HintEngineName().isEmpty()))
      continue;
    KnowEngine(commands_[black ? 0 : 1], [this, named, black,
                                          level = player.level](const KnownEngine& engine) {
      if (closing_ || engine.name.isEmpty()) return;
      named(black, EnginePlayerName(engine.name, engine.version, level, engine.listsLevel));
    });
  }
}

QString EngineTurn::HintEngineName(const std::string& engine) const {
  const QString command = engine.empty() ? platform_.DefaultEngineCommand().trimmed()
                                         : QString::fromStdString(engine).trimmed();
  const QStringList argv = QProcess::splitCommand(command);
  if (argv.isEmpty() || QFileInfo(argv.front()).fileName() == QLatin1String("gnugo")) return {};
  if (const auto known = known_.find(engine); known != known_.end())
    if (!known->second.name.trimmed().isEmpty()) return known->second.name.trimmed();
  for (const EngineEntry& e : platform_.Engines().engines)
    if (QString::fromStdString(e.command).trimmed() == command)
      return QString::fromStdString(e.name);
  return GameController::tr("默认引擎");
}

}  // namespace weiqi
