// One group of an INI text read and rewritten line by line, everything else left as it was:
// comments, the other groups and the way their values are written, which the engine library
// reads with its own parser.
#pragma once

#include <QString>
#include <QStringList>

namespace weiqi {

// The "key=value" lines of [group] (the group's name compared without case), trimmed, in order;
// comments and blank lines left out.
QStringList IniGroupLines(const QString& text, const QString& group);

// `text` with the keys of `lines` ("key=value") set in [group]: a key that is there has its
// line replaced, the others are added at the end of the group, which is added at the end of
// the text when it is missing.
QString WithIniValues(const QString& text, const QString& group, const QStringList& lines);

// `text` with the keys of [group] replaced by `lines` as a whole: a key not among them is gone.
// Comments and blank lines stay; the group is added at the end when it is missing.
QString WithIniGroup(const QString& text, const QString& group, const QStringList& lines);

}  // namespace weiqi
