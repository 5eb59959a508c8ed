/*
 * Turns bytes in a named charset into UTF-8 by way of a QString, and provides one decoder object
 * shared by the program.
 */
#include "platform/qt_text_decoder.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace weiqi {

std::optional<std::string> QtTextDecoder::ToUtf8(std::string_view charset,
                                                 std::string_view bytes) const {
  // A string_view need not end in a zero byte; this copy gives QStringDecoder a terminated name.
  const QByteArray name(charset.data(), static_cast<qsizetype>(charset.size()));
  QStringDecoder decoder(name.constData());
  // A charset name Qt does not know ends here with nothing.
  if (!decoder.isValid()) return std::nullopt;
  const QString text =
      decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  const QByteArray utf8 = text.toUtf8();
  return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

const TextDecoder& ProgramTextDecoder() {
  static const QtTextDecoder decoder;
  return decoder;
}

}  // namespace weiqi
