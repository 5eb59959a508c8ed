// Printing a page image through Qt Print Support, and writing it as PDF.
#pragma once

#include "platform/platform.h"

namespace weiqi {

// The implementations behind QtPlatform::PrintPage and QtPlatform::WritePdf.
PrintOutcome PrintImageOnDefaultPrinter(const QImage& page, const QString& documentName);
bool WriteImageAsPdf(const QImage& page, const QString& path, QString* error);

}  // namespace weiqi
