#include "platform/new_game_setup.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

namespace weiqi {
namespace {

QString LoginName() {
  for (const char* variable : {"USER", "LOGNAME"}) {
    const QString name = qEnvironmentVariable(variable).trimmed();
    if (!name.isEmpty()) return name;
  }
  return QCoreApplication::translate("weiqi::NewGameSetup", "棋手");
}

// Names and values live on one line of the file.
QString OneLine(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  return text.trimmed();
}

}  // namespace

QString DefaultPlayerName(const PlayerSetup& player) {
  if (!player.computer) return LoginName();
  if (!player.engine.isEmpty()) return EnginePlayerName(player.engine, {}, player.level, true);
  return QCoreApplication::translate("weiqi::NewGameSetup", "GNU Go 3.8 (级别 %1)")
      .arg(player.level);
}

QString EnginePlayerName(const QString& name, const QString& version, int level, bool levelTold) {
  const QString title = OneLine(
      version.isEmpty() || name.contains(version) ? name : name + QLatin1Char(' ') + version);
  if (!levelTold) return title;
  return QCoreApplication::translate("weiqi::NewGameSetup", "%1 (级别 %2)").arg(title).arg(level);
}

QString PlayerName(const PlayerSetup& player) {
  const QString typed = OneLine(player.name);
  return typed.isEmpty() ? DefaultPlayerName(player) : typed;
}

QStringList SetupToIni(const NewGameSetup& setup) {
  QStringList lines;
  for (const auto& [side, player] : {std::pair{QStringLiteral("black"), &setup.black},
                                     std::pair{QStringLiteral("white"), &setup.white}}) {
    lines << side + QStringLiteral("=") +
                 (player->computer ? QStringLiteral("computer") : QStringLiteral("person"));
    lines << side + QStringLiteral("level=") + QString::number(player->level);
    lines << side + QStringLiteral("name=") + OneLine(player->name);
    lines << side + QStringLiteral("engine=") + OneLine(player->engine);
  }
  lines << QStringLiteral("size=") + QString::number(setup.size);
  lines << QStringLiteral("handicap=") + QString::number(setup.handicap);
  lines << QStringLiteral("free=") +
               (setup.freePlacement ? QStringLiteral("true") : QStringLiteral("false"));
  lines << QStringLiteral("komi=") + QString::number(setup.komi());
  lines << QStringLiteral("rules=") + (setup.rules == GameRules::Japanese
                                           ? QStringLiteral("japanese")
                                           : QStringLiteral("chinese"));
  const TimeControl& tc = setup.clock;
  lines << QStringLiteral("clock=") +
               (tc.kind == TimeControl::Kind::ByoYomi    ? QStringLiteral("byoyomi")
                : tc.kind == TimeControl::Kind::Canadian ? QStringLiteral("canadian")
                                                         : QStringLiteral("none"));
  if (tc.enabled()) {
    lines << QStringLiteral("clockmain=") + QString::number(tc.main / 60'000.0);
    lines << QStringLiteral("clockperiod=") + QString::number(tc.period / 1000.0);
    lines << QStringLiteral("clockperiods=") + QString::number(tc.periods);
    lines << QStringLiteral("clockstones=") + QString::number(tc.stones);
  }
  return lines;
}

namespace {

// Calls `use` with each "key=value" line's key (lower case) and value, both trimmed.
template <class Use>
void ForEachValue(const QStringList& lines, Use use) {
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    use(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
  }
}

// The time control of the [newgame] lines: clock=none|byoyomi|canadian, clockmain (minutes),
// clockperiod (seconds of a period or a Canadian block), clockperiods, clockstones. Anything
// out of range is no clock rather than one that loses at once.
TimeControl ClockFromIni(const QStringList& lines, const TimeControl& fallback) {
  QString kind;
  double main = -1, period = -1, periods = -1, stones = -1;
  ForEachValue(lines, [&](const QString& key, const QString& value) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (key == QLatin1String("clock")) kind = value.toLower();
    if (!ok || !std::isfinite(number) || number < 0) return;
    if (key == QLatin1String("clockmain")) main = number;
    if (key == QLatin1String("clockperiod")) period = number;
    if (key == QLatin1String("clockperiods")) periods = number;
    if (key == QLatin1String("clockstones")) stones = number;
  });
  if (kind.isEmpty()) return fallback;
  TimeControl tc;
  if (main < 0 || main > kMaxMainMinutes || period < 0 || period > kMaxBlockMinutes * 60) return {};
  tc.main = static_cast<Millis>(std::lround(main * 60'000));
  tc.period = static_cast<Millis>(std::lround(period * 1000));
  if (kind == QLatin1String("byoyomi") && periods >= 0 && periods <= kMaxPeriods) {
    tc.kind = TimeControl::Kind::ByoYomi;
    tc.periods = static_cast<int>(periods);
  } else if (kind == QLatin1String("canadian") && stones >= 1 && stones <= kMaxBlockStones) {
    tc.kind = TimeControl::Kind::Canadian;
    tc.stones = static_cast<int>(stones);
  } else {
    return {};
  }
  return TimeToFlag(tc, StartTime(tc)) > 0 ? tc : TimeControl{};
}

}  // namespace

NewGameSetup SetupFromIni(const QStringList& lines, const NewGameSetup& fallback) {
  NewGameSetup setup = fallback;
  setup.clock = ClockFromIni(lines, fallback.clock);
  ForEachValue(lines, [&](const QString& key, const QString& value) {
    bool ok = false;
    for (const auto& [side, player] : {std::pair{QStringLiteral("black"), &setup.black},
                                       std::pair{QStringLiteral("white"), &setup.white}}) {
      if (key == side && (value == QLatin1String("computer") || value == QLatin1String("person")))
        player->computer = value == QLatin1String("computer");
      if (key == side + QStringLiteral("level")) {
        const int level = value.toInt(&ok);
        if (ok && level >= kMinLevel && level <= kMaxLevel) player->level = level;
      }
      if (key == side + QStringLiteral("name")) player->name = value;
      if (key == side + QStringLiteral("engine")) player->engine = value;
    }
    if (key == QLatin1String("size")) {
      const int size = value.toInt(&ok);
      if (ok && ValidBoardSize(size)) setup.size = size;
    }
    if (key == QLatin1String("handicap")) {
      const int handicap = value.toInt(&ok);
      if (ok && (handicap == 0 || (handicap >= kMinHandicap && handicap <= kMaxHandicap)))
        setup.handicap = handicap;
    }
    if (key == QLatin1String("rules") && value.toLower() == QLatin1String("japanese"))
      setup.rules = GameRules::Japanese;
    if (key == QLatin1String("rules") && value.toLower() == QLatin1String("chinese"))
      setup.rules = GameRules::Chinese;
    if (key == QLatin1String("free"))
      setup.freePlacement = value.toLower() == QLatin1String("true");
    if (key == QLatin1String("komi")) {
      const double komi = value.toDouble(&ok);
      const long halves = std::lround(komi * 2);
      if (ok && std::abs(komi * 2 - static_cast<double>(halves)) < 1e-9 &&
          std::labs(halves) <= kKomiHalvesLimit)
        setup.komiHalves = static_cast<int>(halves);
    }
  });
  // No more stones than the board takes, whichever line came first.
  if (setup.handicap > MaxHandicap(setup.size)) setup.handicap = MaxHandicap(setup.size);
  if (setup.handicap < kMinHandicap) setup.handicap = 0;
  return setup;
}

}  // namespace weiqi
