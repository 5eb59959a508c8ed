#include "cli/diagram.h"

#include <QGuiApplication>
#include <QString>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <memory>
#include <ostream>

#include "cli/tool.h"
#include "game/texts.h"
#include "platform/book_output.h"
#include "print/book.h"

namespace weiqi::tool {
namespace {

constexpr int kDefaultMoves = 100;
constexpr int kDefaultWidth = 1000;

int Usage(std::ostream& err, const std::string& what) {
  err << Arg(Tr("Tool", "weiqi-tool：%1\n（weiqi-tool --help 说明用法）\n"), {what});
  return 2;
}

bool ParseCount(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<QGuiApplication> Painting() {
  if (QCoreApplication::instance()) return nullptr;
  // Qt takes the arguments it knows out of these: they are set again for every application.
  static int argc = 0;
  static char name[] = "weiqi-tool", option[] = "-platform", platform[] = "offscreen";
  static char* argv[4];
  argc = 3;
  argv[0] = name;
  argv[1] = option;
  argv[2] = platform;
  argv[3] = nullptr;
  // Qt's own remarks (no runtime folder, and the like) are not the tool's to print.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fputs(qPrintable(text + '\n'), stderr);
  });
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  // Qt sets the C library's locale from the environment; the tool's output keeps "C".
  std::setlocale(LC_ALL, "C");
  return app;
}

int DiagramCommand(const std::vector<std::string>& args, std::ostream& err) {
  std::string file, output;
  int moves = kDefaultMoves, at = -1, width = kDefaultWidth;
  bool movesGiven = false, widthGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "-o" && hasValue) {
      output = args[++i];
    } else if (a == "--moves" && hasValue) {
      movesGiven = true;
      const std::string& v = args[++i];
      if (v == "all")
        moves = 0;
      else if (!ParseCount(v, moves) || moves == 0)
        return Usage(err, Arg(Tr("Tool", "--moves 需要正整数或 all，而不是“%1”"), {v}));
    } else if (a == "--at" && hasValue) {
      if (!ParseCount(args[++i], at))
        return Usage(err, Arg(Tr("Tool", "--at 需要手数，而不是“%1”"), {args[i]}));
    } else if (a == "--width" && hasValue) {
      widthGiven = true;
      if (!ParseCount(args[++i], width) || width < 16 || width > 20000)
        return Usage(err,
                     Arg(Tr("Tool", "--width 需要 16 到 20000 的像素数，而不是“%1”"), {args[i]}));
    } else if (file.empty() && !a.starts_with("-")) {
      file = a;
    } else {
      return Usage(err, Arg(Tr("Tool", "diagram 不认识参数“%1”"), {a}));
    }
  }
  if (file.empty() || output.empty())
    return Usage(err, Tr("Tool", "diagram 需要一个棋谱文件和 -o 输出文件"));
  const bool pdf = EndsWith(output, ".pdf");
  if (!pdf && !EndsWith(output, ".svg") && !EndsWith(output, ".png"))
    return Usage(err, Arg(Tr("Tool", "输出文件“%1”须以 .pdf、.svg 或 .png 结尾"), {output}));
  if (pdf && widthGiven)
    return Usage(err, Tr("Tool", "--width 只用于 SVG 和 PNG 图片；PDF 的页面是 A4"));

  auto loaded = ReadRecord(file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  GameLine line = LineOfRecord(loaded->record);
  if (at > static_cast<int>(line.moves.size()))
    return Usage(
        err, Arg(TrN("Tool", "--at %1 超出了棋谱：这个棋谱只有 %n 手", nullptr, line.moves.size()),
                 {std::to_string(at)}));
  if (at >= 0) line.moves.resize(static_cast<std::size_t>(at));

  const auto app = Painting();
  QString error;
  bool ok = false;
  const QString target = QString::fromLocal8Bit(output.c_str());
  if (pdf) {
    ok = WriteBookPdf(MakeBook(line, InfoOfRecord(loaded->texts.root), moves), target, &error);
  } else if (movesGiven) {
    // The figure that holds the last move asked for.
    ok = WritePicture(SplitFigures(line, moves).back(), width, target, &error);
  } else {
    ok = WritePicture(PositionFigure(line, static_cast<int>(line.moves.size())), width, target,
                      &error);
  }
  if (!ok) {
    err << Arg(Tr("Tool", "%1：%2\n"), {output, error.toStdString()});
    return 1;
  }
  return 0;
}

}  // namespace weiqi::tool
