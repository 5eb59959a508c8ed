#include "app/controller/saved_extras.h"

#include <QByteArray>
#include <QStringList>

namespace weiqi {

const std::string* Extra(const SavedGame& saved, std::string_view key) {
  for (const auto& [k, v] : saved.extras)
    if (k == key) return &v;
  return nullptr;
}

bool Numbers(const std::string& value, long long lo, long long hi, std::vector<long long>& out) {
  const QStringList words = QString::fromStdString(value).split(QLatin1Char(' '));
  if (static_cast<std::size_t>(words.size()) != out.size()) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool ok = false;
    out[i] = words[static_cast<qsizetype>(i)].toLongLong(&ok);
    if (!ok || out[i] < lo || out[i] > hi) return false;
  }
  return true;
}

std::string Encoded(const QString& text) { return text.toUtf8().toPercentEncoding().toStdString(); }

QString Decoded(const std::string& value) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(value)));
}

}  // namespace weiqi
