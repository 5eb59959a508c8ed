// Printing a page through Qt Print Support, and writing it as PDF, each drawn at the
// device's own resolution.
#pragma once

#include "platform/platform.h"

namespace weiqi {

// The implementations behind QtPlatform::PrintPage and QtPlatform::WritePdf.
PrintOutcome PrintOnDefaultPrinter(const PrintedPage& page, const QString& documentName);
// The book's pages on the default printer, portrait, laid out for its paper.
PrintOutcome PrintBookOnDefaultPrinter(const Book& book, const QString& documentName);
bool WritePageAsPdf(const PrintedPage& page, const QString& path, QString* error);

}  // namespace weiqi
