// Handing the printed sheet to the printer, with a PDF file as the way out when no printer
// is installed.
#pragma once

#include <QString>

#include "platform/platform.h"

namespace weiqi {

enum class PrintFlowResult {
  Printed,     // on the default printer
  SavedAsPdf,  // no printer; the user saved the page as a PDF file
  NotPrinted,  // no printer; the user declined or cancelled the save dialog
  Failed,      // printing or writing the PDF failed; the user was told why
};

// Prints `page` on the default printer. Without one, asks whether to save the page as PDF
// and proposes the record's name with ".pdf" in the record's folder; failures are reported
// in a message box. `recordPath` is the loaded record's file, empty when unknown.
PrintFlowResult PrintOrOfferPdf(Platform& platform, const PrintedPage& page,
                                const QString& recordPath);

}  // namespace weiqi
