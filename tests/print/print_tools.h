// What the print tests use outside the program: a CUPS scheduler of their own, and poppler's
// tools to look into the PDF files that come out.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <vector>

namespace weiqi::testing {

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

inline ToolRun RunTool(const QString& program, const QStringList& args, int timeoutMs = 120000) {
  QProcess p;
  p.start(program, args);
  ToolRun r;
  if (!p.waitForFinished(timeoutMs)) {
    r.err = p.errorString();
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

// A CUPS scheduler of the test's own (cups_setup.sh): its configuration, spool and socket in
// a fresh temporary folder, a cups-pdf queue "PDF" as its default, and this process's CUPS
// clients (Qt, lpstat, cupsreject) pointed at it alone. It stops when the object goes, or by
// itself once this process has ended; the machine's own scheduler and default printer are
// never touched.
class PrivateCups {
 public:
  enum class State { Ready, Unavailable, Failed };

  // A short path: the socket's name must fit into a socket address.
  PrivateCups() : dir_(QStringLiteral("/tmp/weiqi-cups-XXXXXX")) {
    if (!dir_.isValid()) {
      message = QStringLiteral("no temporary folder: ") + dir_.errorString();
      return;
    }
    const ToolRun setup =
        RunTool(QStringLiteral("/bin/sh"), {Script(), QStringLiteral("start"), dir_.path(),
                                            QString::number(QCoreApplication::applicationPid())});
    message = setup.err;
    if (setup.exitCode == 77) state = State::Unavailable;
    const QStringList lines = setup.out.trimmed().split(QLatin1Char('\n'));
    if (setup.exitCode != 0 || lines.size() < 2) return;
    // Read by libcups on its first use in this process, and passed on to the tools it starts.
    qputenv("CUPS_SERVER", lines[0].toLocal8Bit());
    // No client.conf or lpoptions of the machine's, and none of the user's, whose default
    // printer would win over the scheduler's.
    qputenv("CUPS_SERVERROOT", dir_.path().toLocal8Bit());
    home_ = qgetenv("HOME");
    qputenv("HOME", dir_.path().toLocal8Bit());
    outDir = lines[1];
    state = State::Ready;
  }
  ~PrivateCups() {
    if (state == State::Ready) qputenv("HOME", home_);
    RunTool(QStringLiteral("/bin/sh"), {Script(), QStringLiteral("stop"), dir_.path()});
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  State state = State::Failed;
  QString message;  // why it is not ready
  QString outDir;   // where cups-pdf writes this user's files

 private:
  static QString Script() { return QStringLiteral(WEIQI_PRINT_TEST_DIR "/cups_setup.sh"); }
  QTemporaryDir dir_;
  QByteArray home_;
};

// The complete PDF of a job once cups-pdf has written it: its name carries the job's title,
// and pdfinfo reads it whole.
inline QString AwaitPdf(const QString& folder, const QString& title) {
  for (int i = 0; i < 600; ++i) {
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files)) {
      if (!f.fileName().contains(title)) continue;
      if (RunTool(QStringLiteral("pdfinfo"), {f.filePath()}).exitCode == 0) return f.filePath();
    }
    QThread::msleep(100);
  }
  return {};
}

// The bitmaps of a PDF file as pdfimages lists them.
struct PdfBitmap {
  int width = 0, height = 0;
  int ppi = 0;  // the lower of its two resolutions at the printed size
};

inline std::vector<PdfBitmap> PdfBitmaps(const QString& pdf, bool* ok) {
  const ToolRun run = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  *ok = run.exitCode == 0;
  std::vector<PdfBitmap> out;
  // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio,
  // under two lines of heading.
  const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
    if (f.size() < 14) continue;
    out.push_back({f[3].toInt(), f[4].toInt(), std::min(f[12].toInt(), f[13].toInt())});
  }
  return out;
}

// The first page of a PDF file at `dpi`, or a null image.
inline QImage RasterisePdf(const QString& pdf, int dpi) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString prefix = dir.filePath(QStringLiteral("page"));
  if (RunTool(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
               QStringLiteral("-singlefile"), pdf, prefix})
          .exitCode != 0)
    return {};
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Where a page shows the board's yellow.
inline QRect YellowBox(const QImage& page) {
  QRect box;
  for (int y = 0; y < page.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
    int first = -1, last = -1;
    for (int x = 0; x < page.width(); ++x)
      if (qRed(line[x]) > 200 && qGreen(line[x]) > 200 && qBlue(line[x]) < 80) {
        if (first < 0) first = x;
        last = x;
      }
    if (first >= 0) box |= QRect(first, y, last - first + 1, 1);
  }
  return box;
}

}  // namespace weiqi::testing
