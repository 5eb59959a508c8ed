#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringList>

namespace weiqi {
namespace {

bool Exists(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.isEmpty() ? "/" : path.constData(), &st) == 0;
}

// How a name reads once decoded; runs of U+FFFD count as one, as decoders differ in how many
// they make of one bad sequence.
QString Reading(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name)
    if (c != QChar::ReplacementCharacter || !out.endsWith(QChar::ReplacementCharacter)) out += c;
  return out;
}

}  // namespace

QByteArray FileNameBytes(const QString& path) {
  const QByteArray direct = QFile::encodeName(path);
  if (Exists(direct) || !path.startsWith(QLatin1Char('/'))) return direct;
  QByteArray at;
  for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const QByteArray next = at + '/' + QFile::encodeName(part);
    if (Exists(next)) {
      at = next;
      continue;
    }
    DIR* dir = ::opendir(at.isEmpty() ? "/" : at.constData());
    if (!dir) return direct;
    const QString wanted = Reading(part);
    QByteArray found;
    int matches = 0;
    while (const dirent* e = ::readdir(dir)) {
      const QByteArray name(e->d_name);
      if (Reading(QString::fromUtf8(name)) == wanted) {
        found = name;
        ++matches;
      }
    }
    ::closedir(dir);
    if (matches != 1) return direct;
    at += '/' + found;
  }
  return at;
}

}  // namespace weiqi
