// The book's pages and pictures drawn with Qt: on a printer, into a PDF file, an SVG file or a
// PNG image. Everything is drawn as lines, paths and text in real fonts, never as a bitmap,
// except in the PNG itself.
#pragma once

#include <QString>

#include "print/book.h"
#include "print/review_booklet.h"

class QPainter;
class QPrinter;

namespace weiqi {

// A PageCanvas over a painter whose device has `pixelsPerMm` device pixels to a millimetre.
class QtPageCanvas final : public PageCanvas {
 public:
  QtPageCanvas(QPainter& painter, double pixelsPerMm);
  double TextWidth(std::string_view text, FontRole role, double size) override;
  void Line(double x1, double y1, double x2, double y2, double width, Rgb colour) override;
  void Disc(double cx, double cy, double radius, Rgb fill, double outline,
            Rgb outlineColour) override;
  void Ring(double cx, double cy, double radius, double width, Rgb colour) override;
  void Text(double x, double y, std::string_view text, FontRole role, double size, TextAlign align,
            Rgb colour) override;

 private:
  QPainter& painter_;
  double k_;
};

// The paper of a printer as the pages are laid out on it: its size, and margins no smaller
// than the printer can print nor than a book's.
Paper PaperOf(const QPrinter& printer);

// Every page of `book` on `printer`, which is set up and not yet begun. False with the reason
// when the printer would not start or finish.
bool PrintBookOn(const Book& book, QPrinter& printer, QString* error);

// The pages as an A4 PDF file, replacing `path` only once it is complete.
bool WriteBookPdf(const Book& book, const QString& path, QString* error);

// The review booklet as an A4 PDF file, replacing `path` only once it is complete.
bool WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error);

// `figure` as a picture `widthPixels` wide, as SVG or PNG by the file's extension.
bool WritePicture(const Figure& figure, int widthPixels, const QString& path, QString* error);

}  // namespace weiqi
