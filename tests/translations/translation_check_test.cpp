// Every translatable text of the sources has its English translation, and every Chinese text
// of the sources is translatable: lupdate is run over the sources into a copy of
// translations/weiqi_en.ts, and the copy is read. A failure names each text with its source
// line; scripts/update-translations.sh brings the texts into the kept file, where their
// translations are written.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>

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
        m.where = sources.relativeFilePath(QDir::cleanPath(
                      folder.absoluteFilePath(a.value(QLatin1String("filename")).toString()))) +
                  QLatin1Char(':') + a.value(QLatin1String("line")).toString();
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

// The kept translation brought up to date with the sources, in a copy, once for all tests.
class Translations : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static QTemporaryDir dir;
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
    messages_ = ReadTs(copy);
  }
  static inline std::vector<Message> messages_;
};

TEST_F(Translations, EveryTextOfTheSourcesHasItsEnglishTranslation) {
  // The texts of the window, the core and weiqi-tool: far more than this when lupdate saw them.
  ASSERT_GT(messages_.size(), 100u);
  std::string problems;
  int count = 0;
  for (const Message& m : messages_) {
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
  if (count > 0)
    ADD_FAILURE() << count << " texts without their English translation:\n"
                  << problems
                  << "Run scripts/update-translations.sh, then write the translations of these "
                     "texts into translations/weiqi_en.ts.";
}

// The string literals of a C++ source holding Chinese, with their lines; comments skipped,
// the escapes \n, \t, \" and \\ undone and \r dropped, as the .ts copy reads it.
std::vector<std::pair<int, QString>> ChineseLiterals(const QString& text) {
  static const QRegularExpression han(
      QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
  std::vector<std::pair<int, QString>> out;
  int line = 1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    if (c == QLatin1Char('\n')) {
      ++line;
    } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
      while (i < text.size() && text[i] != QLatin1Char('\n')) ++i;
      --i;
    } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
      for (i += 2;
           i + 1 < text.size() && !(text[i] == QLatin1Char('*') && text[i + 1] == QLatin1Char('/'));
           ++i)
        if (text[i] == QLatin1Char('\n')) ++line;
      ++i;
    } else if (c == QLatin1Char('\'')) {
      for (++i; i < text.size() && text[i] != QLatin1Char('\''); ++i)
        if (text[i] == QLatin1Char('\\')) ++i;
    } else if (c == QLatin1Char('"')) {
      const int at = line;
      QString literal;
      // Literals one after the other, white space between them, are one text.
      for (;;) {
        for (++i; i < text.size() && text[i] != QLatin1Char('"'); ++i) {
          if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar e = text[++i];
            if (e == QLatin1Char('n'))
              literal += QLatin1Char('\n');
            else if (e == QLatin1Char('t'))
              literal += QLatin1Char('\t');
            else if (e != QLatin1Char('r'))
              literal += e;
          } else {
            literal += text[i];
          }
        }
        qsizetype j = i + 1;
        int lines = 0;
        while (j < text.size() && text[j].isSpace()) lines += text[j++] == QLatin1Char('\n');
        if (j >= text.size() || text[j] != QLatin1Char('"')) break;
        i = j;
        line += lines;
      }
      if (literal.contains(han)) out.emplace_back(at, literal);
    }
  }
  return out;
}

// A Chinese text written as a plain literal never reaches the translation: each must be a
// text lupdate found, that is, stand inside tr(), Tr() and their kin.
TEST_F(Translations, EveryChineseTextOfTheSourcesIsMarkedForTranslation) {
  ASSERT_GT(messages_.size(), 100u);
  const QDir sources(QStringLiteral(WEIQI_SOURCE_DIR));
  std::string problems;
  int files = 0, literals = 0;
  for (const char* folder : {"app", "cli", "engine", "game", "platform", "print", "record",
                             "scoring", "stoneai", "view"}) {
    QDirIterator it(sources.filePath(QString::fromLatin1(folder)),
                    {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      ++files;
      for (const auto& [line, literal] : ChineseLiterals(QString::fromUtf8(file.readAll()))) {
        ++literals;
        const bool found = std::any_of(messages_.begin(), messages_.end(), [&](const Message& m) {
          return m.type != QLatin1String("vanished") && m.type != QLatin1String("obsolete") &&
                 m.source == literal;
        });
        if (!found)
          problems += QStringLiteral("%1:%2: \"%3\"\n")
                          .arg(sources.relativeFilePath(path))
                          .arg(line)
                          .arg(literal)
                          .toStdString();
      }
    }
  }
  EXPECT_GT(files, 20);
  EXPECT_GT(literals, 100);
  if (!problems.empty())
    ADD_FAILURE() << "Chinese texts outside tr(), QT_TR_NOOP, QT_TRANSLATE_NOOP, "
                     "QCoreApplication::translate, Tr() or TrNoop() (game/texts.h): mark them, "
                     "then run scripts/update-translations.sh.\n"
                  << problems;
}

}  // namespace
