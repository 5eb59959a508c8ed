// What trying an engine found, as the engines dialog shows it: the engine started, asked its
// `name`, `version` and `list_commands`, and ended; or why it could not be.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace weiqi {

struct EngineTrial {
  bool ok = false;
  QString name, version;
  QStringList commands;
  QString why;  // when not ok: not found, not executable, its exit status, no answer in time, …
};

// Tries the engine of a command line; may take a few seconds.
using EngineTrier = std::function<EngineTrial(const QString& command)>;

// Whether the engine the list names `engine` (empty: the default engine) lists `level`. The
// answer comes later, on the asker's thread, or at once when it is known already; never when
// the engine could not tell.
using LevelAsker = std::function<void(const QString& engine, std::function<void(bool)> answer)>;

}  // namespace weiqi
