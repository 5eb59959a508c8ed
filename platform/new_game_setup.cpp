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
  return QCoreApplication::translate("weiqi::NewGameSetup", "GNU Go 3.8 (级别 %1)")
      .arg(player.level);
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
  }
  lines << QStringLiteral("handicap=") + QString::number(setup.handicap);
  lines << QStringLiteral("free=") +
               (setup.freePlacement ? QStringLiteral("true") : QStringLiteral("false"));
  lines << QStringLiteral("komi=") + QString::number(setup.komi());
  return lines;
}

NewGameSetup SetupFromIni(const QStringList& lines, const NewGameSetup& fallback) {
  NewGameSetup setup = fallback;
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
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
    }
    if (key == QLatin1String("handicap")) {
      const int handicap = value.toInt(&ok);
      if (ok && (handicap == 0 || (handicap >= 2 && handicap <= 9))) setup.handicap = handicap;
    }
    if (key == QLatin1String("free"))
      setup.freePlacement = value.toLower() == QLatin1String("true");
    if (key == QLatin1String("komi")) {
      const double komi = value.toDouble(&ok);
      const long halves = std::lround(komi * 2);
      if (ok && std::abs(komi * 2 - static_cast<double>(halves)) < 1e-9 &&
          std::labs(halves) <= kKomiHalvesLimit)
        setup.komiHalves = static_cast<int>(halves);
    }
  }
  return setup;
}

}  // namespace weiqi
