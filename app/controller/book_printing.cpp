#include "app/controller/book_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace weiqi {
namespace {

std::string KomiText(float komi) {
  std::string text = std::to_string(komi);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::optional<BookSource> BookOfGame(const GameState& g, int recordMovesOnBoard,
                                     const SgfTexts& texts) {
  BookSource source;
  source.move = g.MoveNumber;
  if (g.RecordLoaded && recordMovesOnBoard == g.MoveNumber) {
    source.line = LineOfRecord(g);
    source.info = InfoOfRecord(texts.root);
  } else {
    if (g.MoveNumber <= 0) return std::nullopt;
    source.line = LineOfRecord(g);
    source.line.moves.clear();
    for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
      source.line.moves.push_back({g.MoveList.Col(k), g.MoveList.Row(k)});
    // A game played on from a record keeps the record's players and event, not its result.
    if (g.RecordLoaded) {
      source.info = InfoOfRecord(texts.root);
      source.info.result.clear();
    }
  }
  if (source.info.komi.empty()) source.info.komi = KomiText(g.Komi);
  return source;
}

BookPrintResult PrintAsBook(Platform& platform, const BookSource& source,
                            const PrintSettings& settings, const QString& recordPath) {
  PrintChoice proposed;
  proposed.moves = settings.moves;
  const std::optional<PrintChoice> choice = platform.AskPrint(proposed);
  if (!choice) return BookPrintResult::Cancelled;

  const QString title = QCoreApplication::translate("weiqi::BookPrinting", "打印棋谱");
  const QFileInfo record(recordPath);
  const QString name = recordPath.isEmpty()
                           ? QCoreApplication::translate("weiqi::BookPrinting", "棋谱")
                           : record.completeBaseName();
  const Book book = MakeBook(source.line, source.info, choice->moves);
  FileDialogSetup setup;
  setup.initialFolder = recordPath.isEmpty() ? QString() : record.absolutePath();
  setup.presetName = name + QStringLiteral(".pdf");
  setup.defaultExtension = QStringLiteral("pdf");
  auto failed = [&](const QString& path, const QString& error) {
    platform.ShowMessage(QCoreApplication::translate("weiqi::BookPrinting", "无法保存文件 %1：%2")
                             .arg(QDir::toNativeSeparators(path), error),
                         title, MessageButtons::Ok, MessageIcon::Warning);
    return BookPrintResult::Failed;
  };

  if (choice->action == PrintChoice::Action::Print) {
    const PrintOutcome outcome = platform.PrintBook(book, name);
    if (outcome.kind == PrintOutcome::Kind::Printed) return BookPrintResult::Printed;
    if (outcome.kind == PrintOutcome::Kind::Failed) {
      platform.ShowMessage(
          QCoreApplication::translate("weiqi::BookPrinting", "打印失败：%1").arg(outcome.error),
          title, MessageButtons::Ok, MessageIcon::Warning);
      return BookPrintResult::Failed;
    }
    if (platform.ShowMessage(
            QCoreApplication::translate(
                "weiqi::BookPrinting",
                "没有安装打印机，或没有设定默认打印机。是否把棋谱保存为 PDF 文件？"),
            title, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
      return BookPrintResult::Cancelled;
    setup.title = QCoreApplication::translate("weiqi::BookPrinting", "保存为 PDF 文件");
    setup.filter = QCoreApplication::translate("weiqi::BookPrinting", "PDF 文件(*.pdf)|*.pdf");
    const std::optional<QString> path = platform.SaveFileDialog(setup);
    if (!path) return BookPrintResult::Cancelled;
    QString error;
    if (!platform.WriteBookPdf(book, *path, &error)) return failed(*path, error);
    return BookPrintResult::SavedAsPdf;
  }

  setup.title = QCoreApplication::translate("weiqi::BookPrinting", "导出棋谱");
  setup.filter = QCoreApplication::translate(
      "weiqi::BookPrinting", "PDF 文件(*.pdf)|*.pdf|SVG 图片(*.svg)|*.svg|PNG 图片(*.png)|*.png");
  const std::optional<QString> path = platform.SaveFileDialog(setup);
  if (!path) return BookPrintResult::Cancelled;
  const QString suffix = QFileInfo(*path).suffix().toLower();
  QString error;
  if (suffix == QLatin1String("pdf")) {
    if (!platform.WriteBookPdf(book, *path, &error)) return failed(*path, error);
    return BookPrintResult::Exported;
  }
  if (suffix != QLatin1String("svg") && suffix != QLatin1String("png"))
    return failed(*path, QCoreApplication::translate("weiqi::BookPrinting",
                                                     "文件名须以 .pdf、.svg 或 .png 结尾"));
  // The position on the board, or the figure of the book that holds its last move.
  Figure picture = PositionFigure(source.line, source.move);
  if (choice->pictureOfFigure && source.move > 0) {
    GameLine upTo = source.line;
    if (static_cast<int>(upTo.moves.size()) > source.move)
      upTo.moves.resize(static_cast<std::size_t>(source.move));
    picture = SplitFigures(upTo, choice->moves).back();
  }
  if (!platform.WritePicture(picture, choice->pictureWidth, *path, &error))
    return failed(*path, error);
  return BookPrintResult::Exported;
}

}  // namespace weiqi
