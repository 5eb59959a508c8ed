// Every translatable text of the sources has its English translation: lupdate is run over the
// sources into a copy of translations/weiqi_en.ts, and the copy is read. A failure names each
// text with its source line; scripts/update-translations.sh brings the texts into the kept
// file, where their translations are written.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct Message {
  QString context, source, translation, type, where;
};

// The messages of a .ts file; a message's place in the sources is given relative to them.
std::vector<Message> ReadTs(const QString& path) {
  const QDir folder = QFileInfo(path).absoluteDir();
  const QDir sources(QStringLiteral(WEIQI_SOURCE_DIR));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  std::vector<Message> out;
  QString context;
  Message m;
  while (!xml.atEnd()) {
    if (!xml.readNext() || !xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == QLatin1String("name")) {
      context = xml.readElementText();
    } else if (name == QLatin1String("message")) {
      m = Message{context, {}, {}, {}, {}};
    } else if (name == QLatin1String("location")) {
      const auto a = xml.attributes();
      if (m.where.isEmpty())
        m.where = sources.relativeFilePath(QDir::cleanPath(folder.absoluteFilePath(
                      a.value(QLatin1String("filename")).toString()))) +
                  QLatin1Char(':') +
                  a.value(QLatin1String("line")).toString();
    } else if (name == QLatin1String("source")) {
      m.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (name == QLatin1String("translation")) {
      m.type = xml.attributes().value(QLatin1String("type")).toString();
      m.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      out.push_back(m);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return out;
}

QSet<QString> Placeholders(const QString& text) {
  static const QRegularExpression marker(QStringLiteral("%[1-9]"));
  QSet<QString> out;
  for (const auto& match : marker.globalMatch(text)) out.insert(match.captured());
  return out;
}

TEST(Translations, EveryTextOfTheSourcesHasItsEnglishTranslation) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString copy = dir.filePath(QStringLiteral("weiqi_en.ts"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(WEIQI_SOURCE_DIR "/translations/weiqi_en.ts"), copy));
  QProcess lupdate;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LUPDATE"), QStringLiteral(WEIQI_LUPDATE));
  lupdate.setProcessEnvironment(env);
  lupdate.start(QStringLiteral("bash"),
                {QStringLiteral(WEIQI_SOURCE_DIR "/scripts/update-translations.sh"), copy});
  ASSERT_TRUE(lupdate.waitForFinished(60000));
  ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

  const std::vector<Message> messages = ReadTs(copy);
  // The texts of the window, the core and weiqi-tool: far more than this when lupdate saw them.
  ASSERT_GT(messages.size(), 100u);
  std::string problems;
  int count = 0;
  for (const Message& m : messages) {
    if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) continue;
    QString problem;
    if (m.translation.isEmpty())
      problem = QStringLiteral("no English translation");
    else if (m.type == QLatin1String("unfinished"))
      problem = QStringLiteral("translation marked unfinished");
    else if (Placeholders(m.source) != Placeholders(m.translation))
      problem = QStringLiteral("the translation's %1 .. %9 differ from the text's");
    if (problem.isEmpty()) continue;
    ++count;
    problems += QStringLiteral("%1: [%2] \"%3\": %4\n")
                    .arg(m.where, m.context, m.source, problem)
                    .toStdString();
  }
  EXPECT_EQ(count, 0) << problems
                      << "Run scripts/update-translations.sh, then write the translations of "
                         "these texts into translations/weiqi_en.ts.\n";
}

}  // namespace
