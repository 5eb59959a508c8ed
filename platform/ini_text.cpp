#include "platform/ini_text.h"

#include <optional>

namespace weiqi {
namespace {

// The group a line opens, lower-cased; empty when it opens none.
QString GroupOf(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return {};
  return t.mid(1, t.size() - 2).trimmed().toLower();
}

QString KeyOf(const QString& line) {
  const QString t = line.trimmed();
  if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) return {};
  const qsizetype eq = t.indexOf(QLatin1Char('='));
  return eq < 0 ? QString() : t.left(eq).trimmed().toLower();
}

}  // namespace

QStringList IniGroupLines(const QString& text, const QString& group) {
  QStringList out;
  bool inside = false;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString opened = GroupOf(line);
    if (!opened.isEmpty()) {
      inside = opened == group.toLower();
      continue;
    }
    if (inside && !KeyOf(line).isEmpty()) out << line.trimmed();
  }
  return out;
}

QString WithIniValues(const QString& text, const QString& group, const QStringList& lines) {
  QStringList pending = lines;
  auto takeLine = [&](const QString& key) -> std::optional<QString> {
    for (qsizetype i = 0; i < pending.size(); ++i)
      if (KeyOf(pending[i]) == key) return pending.takeAt(i);
    return std::nullopt;
  };
  QStringList out;
  QStringList in = text.split(QLatin1Char('\n'));
  if (!in.isEmpty() && in.back().isEmpty()) in.removeLast();
  bool inside = false, seen = false;
  // The group's new keys go after its last key, before the blank lines that end it.
  qsizetype groupEnd = -1;
  for (const QString& line : in) {
    const QString opened = GroupOf(line);
    if (!opened.isEmpty()) {
      inside = opened == group.toLower();
      if (inside) {
        seen = true;
        groupEnd = out.size() + 1;
      }
      out << line;
      continue;
    }
    const QString key = KeyOf(line);
    if (inside && !key.isEmpty()) {
      const std::optional<QString> replacement = takeLine(key);
      out << (replacement ? *replacement : line);
      groupEnd = out.size();
      continue;
    }
    out << line;
  }
  if (!seen) {
    if (!out.isEmpty() && !out.back().trimmed().isEmpty()) out << QString();
    out << QLatin1Char('[') + group + QLatin1Char(']');
    groupEnd = out.size();
  }
  for (const QString& line : pending) out.insert(groupEnd++, line);
  return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString WithIniGroup(const QString& text, const QString& group, const QStringList& lines) {
  QStringList out;
  bool inside = false;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString opened = GroupOf(line);
    if (!opened.isEmpty()) inside = opened == group.toLower();
    if (!(inside && !KeyOf(line).isEmpty())) out << line;
  }
  while (!out.isEmpty() && out.back().isEmpty()) out.removeLast();
  return WithIniValues(out.join(QLatin1Char('\n')) + QLatin1Char('\n'), group, lines);
}

}  // namespace weiqi
