#include "platform/printing.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include "platform/book_output.h"

namespace weiqi {
namespace {

// The page as large as `area` allows with its proportions kept, centred.
void DrawPage(QPainter& painter, const PrintedPage& page, const QRect& area) {
  const QSizeF size = QSizeF(page.size).scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
  painter.save();
  painter.translate(area.x() + (area.width() - size.width()) / 2,
                    area.y() + (area.height() - size.height()) / 2);
  painter.scale(size.width() / page.size.width(), size.height() / page.size.height());
  painter.setClipRect(QRect(QPoint(0, 0), page.size));
  page.draw(painter);
  painter.restore();
}

PrintOutcome Failure(const QString& printer, const QString& reason) {
  PrintOutcome out;
  out.kind = PrintOutcome::Kind::Failed;
  out.printerName = printer;
  out.error = reason;
  return out;
}

// Qt's CUPS backend hands the finished job to the scheduler in QPainter::end() and drops the
// answer, so a queue that refuses jobs would look printed. libcups keeps the status of the
// last request of this thread; when Qt has loaded libcups, that request was the job's.
// Empty when the job went through or nothing can be told.
QString CupsRefusal() {
  void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!cups) return {};
  using StatusFn = int (*)();
  using TextFn = const char* (*)();
  const auto status = reinterpret_cast<StatusFn>(dlsym(cups, "cupsLastError"));
  const auto text = reinterpret_cast<TextFn>(dlsym(cups, "cupsLastErrorString"));
  QString refusal;
  // IPP status codes from 0x0400 on are errors.
  if (status && status() >= 0x0400)
    refusal = text && text() ? QString::fromLocal8Bit(text())
                             : QCoreApplication::translate("weiqi::Printing", "CUPS 拒绝了作业");
  dlclose(cups);
  return refusal;
}

PrintOutcome NoPrinter() {
  PrintOutcome out;
  out.kind = PrintOutcome::Kind::NoPrinter;
  return out;
}

PrintOutcome Unavailable(const QString& name) {
  return Failure(name,
                 QCoreApplication::translate("weiqi::Printing", "打印机“%1”不可用").arg(name));
}

// A job handed over: printed only when the printer took it (`taken`) and CUPS did not refuse it.
PrintOutcome JobOutcome(const QString& name, bool taken) {
  if (!taken)
    return Failure(
        name,
        QCoreApplication::translate("weiqi::Printing", "打印机“%1”没有接受打印作业").arg(name));
  if (const QString refusal = CupsRefusal(); !refusal.isEmpty())
    return Failure(name,
                   QCoreApplication::translate("weiqi::Printing", "打印机“%1”没有接受打印作业：%2")
                       .arg(name, refusal));
  PrintOutcome out;
  out.kind = PrintOutcome::Kind::Printed;
  out.printerName = name;
  return out;
}

}  // namespace

PrintedPage PrintedPage::FromImage(const QImage& image) {
  // No smoothing: a sheet drawn in one-pixel strokes blurs when interpolated.
  return {image.size(), [image](QPainter& p) { p.drawImage(QPointF(0, 0), image); }};
}

QImage PrintedPage::ToImage(double scale) const {
  if (isNull()) return {};
  QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.scale(scale, scale);
  draw(p);
  return image;
}

PrintOutcome PrintOnDefaultPrinter(const PrintedPage& page, const QString& documentName) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return NoPrinter();
  const QString name = info.printerName();
  if (page.isNull())
    return Failure(name, QCoreApplication::translate("weiqi::Printing", "没有可打印的页面"));

  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return Unavailable(name);
  printer.setDocName(documentName);
  // The window is wider than tall.
  printer.setPageOrientation(QPageLayout::Landscape);

  QPainter painter;
  if (!painter.begin(&printer))
    return Failure(
        name,
        QCoreApplication::translate("weiqi::Printing", "无法在打印机“%1”上开始打印").arg(name));
  DrawPage(painter, page, painter.viewport());
  return JobOutcome(name, painter.end() && printer.printerState() != QPrinter::Error);
}

PrintOutcome PrintBookOnDefaultPrinter(const Book& book, const QString& documentName) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return NoPrinter();
  const QString name = info.printerName();
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return Unavailable(name);
  printer.setDocName(documentName);
  QString error;
  return JobOutcome(
      name, PrintBookOn(book, printer, &error) && printer.printerState() != QPrinter::Error);
}

bool WritePageAsPdf(const PrintedPage& page, const QString& path, QString* error) {
  auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  if (page.isNull())
    return fail(QCoreApplication::translate("weiqi::Printing", "没有可保存的页面"));

  // Written aside and moved into place only when complete, so a failure never leaves a
  // truncated file where an older one stood.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    // The sheet is drawn as lines and text; this is only the grid they are placed on.
    writer.setResolution(600);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator(QCoreApplication::translate("weiqi::Printing", "围棋"));
    QPainter painter;
    if (!painter.begin(&writer))
      return fail(QCoreApplication::translate("weiqi::Printing", "无法生成 PDF 页面"));
    DrawPage(painter, page, painter.viewport());
    if (!painter.end())
      return fail(QCoreApplication::translate("weiqi::Printing", "无法生成 PDF 页面"));
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

}  // namespace weiqi
