#include "platform/book_output.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace weiqi {
namespace {

// A PDF page's drawing grid; lines and text stay vectors whatever it is.
constexpr int kPdfResolution = 1200;
// The smallest margin a page gets, even on a printer that prints to the edge.
constexpr double kBookMargin = 15.0;

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Latin letters and digits from DejaVu, Chinese from AR PL UMing: a Song face as books use.
// (Noto CJK maps its radicals and ideographs to shared glyphs, so a PDF's text would read back
// as radicals.)
QFont FontFor(FontRole role, double pixels) {
  QFont font;
  switch (role) {
    case FontRole::Heading:
      font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("AR PL UMing CN")});
      font.setWeight(QFont::Bold);
      break;
    case FontRole::Text:
      font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("AR PL UMing CN")});
      break;
    case FontRole::Number:
      // Narrow digits, so that three fit inside a stone at a readable size.
      font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
      font.setStretch(QFont::SemiCondensed);
      break;
  }
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

bool Fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

QString PageError() { return QCoreApplication::translate("weiqi::BookOutput", "无法生成页面"); }

void DrawPages(const Book& book, const Paper& paper, QPainter& painter, double k,
               const std::function<bool()>& newPage) {
  QtPageCanvas canvas(painter, k);
  for (int page = 0; page < PageCount(book); ++page) {
    if (page > 0 && !newPage()) return;
    DrawPage(book, paper, page, canvas);
  }
}

}  // namespace

QtPageCanvas::QtPageCanvas(QPainter& painter, double pixelsPerMm)
    : painter_(painter), k_(pixelsPerMm) {
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
}

double QtPageCanvas::TextWidth(std::string_view text, FontRole role, double size) {
  const QFontMetricsF metrics(FontFor(role, size * k_), painter_.device());
  return metrics.horizontalAdvance(FromUtf8(text)) / k_;
}

void QtPageCanvas::Line(double x1, double y1, double x2, double y2, double width, Rgb colour) {
  QPen pen(ToQColor(colour), width * k_);
  pen.setCapStyle(Qt::FlatCap);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(x1 * k_, y1 * k_), QPointF(x2 * k_, y2 * k_));
}

void QtPageCanvas::Disc(double cx, double cy, double radius, Rgb fill, double outline,
                        Rgb outlineColour) {
  if (outline > 0)
    painter_.setPen(QPen(ToQColor(outlineColour), outline * k_));
  else
    painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToQColor(fill));
  // The outline lies inside the radius: its middle is half its width in.
  const double r = (radius - outline / 2) * k_;
  painter_.drawEllipse(QPointF(cx * k_, cy * k_), r, r);
  painter_.setBrush(Qt::NoBrush);
}

void QtPageCanvas::Ring(double cx, double cy, double radius, double width, Rgb colour) {
  painter_.setPen(QPen(ToQColor(colour), width * k_));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(QPointF(cx * k_, cy * k_), radius * k_, radius * k_);
}

void QtPageCanvas::Text(double x, double y, std::string_view text, FontRole role, double size,
                        TextAlign align, Rgb colour) {
  const QFont font = FontFor(role, size * k_);
  const QFontMetricsF metrics(font, painter_.device());
  const QString s = FromUtf8(text);
  const double w = metrics.horizontalAdvance(s);
  double left = x * k_;
  if (align == TextAlign::Centre) left -= w / 2;
  if (align == TextAlign::Right) left -= w;
  painter_.setFont(font);
  painter_.setPen(ToQColor(colour));
  // The digits' height, not the font's whole box, is centred, so numbers sit in the middle of
  // their stones.
  painter_.drawText(QPointF(left, y * k_ + metrics.capHeight() / 2), s);
}

Paper PaperOf(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRect(QPageLayout::Millimeter);
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  Paper paper;
  paper.width = full.width();
  paper.height = full.height();
  paper.left = std::max(kBookMargin, paint.left() - full.left());
  paper.top = std::max(kBookMargin, paint.top() - full.top());
  paper.right = std::max(kBookMargin, full.right() - paint.right());
  paper.bottom = std::max(kBookMargin, full.bottom() - paint.bottom());
  return paper;
}

bool PrintBookOn(const Book& book, QPrinter& printer, QString* error) {
  printer.setPageOrientation(QPageLayout::Portrait);
  const Paper paper = PaperOf(printer);
  // Drawn from the paper's corner, the margins being the layout's own.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer))
    return Fail(error, QCoreApplication::translate("weiqi::BookOutput", "无法开始打印"));
  const double k = printer.resolution() / 25.4;
  bool ok = true;
  DrawPages(book, paper, painter, k, [&printer, &ok] { return ok = printer.newPage(); });
  if (!painter.end() || !ok)
    return Fail(error, QCoreApplication::translate("weiqi::BookOutput", "打印机没有接受打印作业"));
  return true;
}

namespace {

// An A4 PDF of pages drawn by `draw`, which starts each page after the first by `newPage`.
bool WritePdf(const QString& path, QString* error,
              const std::function<void(QPainter&, double, const std::function<bool()>&)>& draw) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString());
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(kPdfResolution);
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setCreator(QCoreApplication::translate("weiqi::BookOutput", "围棋"));
    QPainter painter;
    if (!painter.begin(&writer)) return Fail(error, PageError());
    bool ok = true;
    draw(painter, kPdfResolution / 25.4, [&writer, &ok] { return ok = writer.newPage(); });
    if (!painter.end() || !ok) return Fail(error, PageError());
  }
  if (!file.commit()) return Fail(error, file.errorString());
  return true;
}

}  // namespace

bool WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error) {
  return WritePdf(path, error, [&](QPainter& painter, double k, const auto& newPage) {
    QtPageCanvas canvas(painter, k);
    const std::vector<BookletPage> pages = BookletPages(booklet, kA4Paper);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0 && !newPage()) return;
      DrawBookletPage(booklet, pages[i], kA4Paper, canvas);
    }
  });
}

bool WriteBookPdf(const Book& book, const QString& path, QString* error) {
  return WritePdf(path, error, [&](QPainter& painter, double k, const auto& newPage) {
    DrawPages(book, kA4Paper, painter, k, newPage);
  });
}

bool WritePicture(const Figure& figure, int widthPixels, const QString& path, QString* error) {
  if (widthPixels < 1)
    return Fail(error, QCoreApplication::translate("weiqi::BookOutput", "图片宽度须为正数"));
  // Laid out at a book's width, then scaled to the pixels asked for.
  constexpr double kWidth = 180.0;
  const double k = widthPixels / kWidth;
  double heightMm = 0;
  {
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    QtPageCanvas measure(p, k);
    heightMm = PictureHeight(figure, kWidth, measure);
  }
  const int heightPixels = std::max(1, static_cast<int>(std::ceil(heightMm * k)));
  const bool svg = path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return Fail(error, file.errorString());
  if (svg) {
    QBuffer svgText;
    QSvgGenerator generator;
    generator.setOutputDevice(&svgText);
    generator.setSize(QSize(widthPixels, heightPixels));
    generator.setViewBox(QRect(0, 0, widthPixels, heightPixels));
    generator.setTitle(QFileInfo(path).completeBaseName());
    QPainter painter;
    if (!painter.begin(&generator)) return Fail(error, PageError());
    painter.fillRect(QRect(0, 0, widthPixels, heightPixels), Qt::white);
    QtPageCanvas canvas(painter, k);
    DrawPicture(figure, kWidth, canvas);
    if (!painter.end()) return Fail(error, PageError());
    // Qt states the size in millimetres at its own resolution; the picture is as many pixels
    // wide as asked, and says so.
    QByteArray text = svgText.data();
    const qsizetype at = text.indexOf("<svg width=\"");
    const qsizetype end = at < 0 ? -1 : text.indexOf('\n', at);
    if (at >= 0 && end > at)
      text.replace(at, end - at,
                   QStringLiteral("<svg width=\"%1px\" height=\"%2px\"")
                       .arg(widthPixels)
                       .arg(heightPixels)
                       .toLatin1());
    if (file.write(text) != text.size()) return Fail(error, file.errorString());
  } else {
    QImage image(widthPixels, heightPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      QtPageCanvas canvas(painter, k);
      DrawPicture(figure, kWidth, canvas);
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) return Fail(error, writer.errorString());
  }
  if (!file.commit()) return Fail(error, file.errorString());
  return true;
}

}  // namespace weiqi
