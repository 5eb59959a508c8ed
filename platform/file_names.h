// A file's name as the system has it, from the name a dialog gives back. A dialog's answer is a
// QString: bytes that are not UTF-8 (GBK names from Windows archives) come back as U+FFFD and
// QFile::encodeName cannot give them back, so the name is looked up by how it reads.
#pragma once

#include <QByteArray>
#include <QString>

namespace weiqi {

// The bytes of the file `path` names: QFile::encodeName(path) when that exists; else, for
// each part of the path that does not, the one entry of its folder that reads as that part
// (decoded as UTF-8, undecodable bytes as U+FFFD). When none or several read so, the
// encoded name as it stands, which the caller then fails to open: never another file.
QByteArray FileNameBytes(const QString& path);

}  // namespace weiqi
