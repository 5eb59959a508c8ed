/*
 * Decides what becomes of a sheet the user asked to print. The outcome of Platform::PrintPage
 * picks the path: success and failure end there, while a missing printer leads on to a question, a
 * save dialog and Platform::WritePdf. Dialogs and messages go through Platform, so the flow itself
 * holds no widget code.
 */
#include "platform/print_flow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace weiqi {

PrintFlowResult PrintOrOfferPdf(Platform& platform, const PrintedPage& page,
                                const QString& recordPath) {
  const QString title = QCoreApplication::translate("weiqi::PrintFlow", "打印棋谱");
  const QFileInfo record(recordPath);
  // Only the last suffix goes: "a.b.sgf" gives "a.b". The name serves as the print job's title and
  // again as the proposed PDF name.
  const QString name = recordPath.isEmpty()
                           ? QCoreApplication::translate("weiqi::PrintFlow", "棋谱")
                           : record.completeBaseName();

  const PrintOutcome outcome = platform.PrintPage(page, name);
  switch (outcome.kind) {
    case PrintOutcome::Kind::Printed:
      return PrintFlowResult::Printed;
    case PrintOutcome::Kind::Failed:
      platform.ShowMessage(
          QCoreApplication::translate("weiqi::PrintFlow", "打印失败：%1").arg(outcome.error), title,
          MessageButtons::Ok, MessageIcon::Warning);
      return PrintFlowResult::Failed;
    case PrintOutcome::Kind::NoPrinter:
      break;
  }

  // NoPrinter alone gets here. No and a dismissed box both count as declining.
  if (platform.ShowMessage(
          QCoreApplication::translate(
              "weiqi::PrintFlow",
              "没有安装打印机，或没有设定默认打印机。是否把棋谱页面保存为 PDF 文件？"),
          title, MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
    return PrintFlowResult::NotPrinted;

  FileDialogSetup setup;
  setup.title = QCoreApplication::translate("weiqi::PrintFlow", "保存为 PDF 文件");
  setup.filter = QCoreApplication::translate("weiqi::PrintFlow", "PDF 文件(*.pdf)|*.pdf");
  setup.defaultExtension = QStringLiteral("pdf");
  // Without a record path the folder stays empty: absolutePath() of an empty path would not name
  // the record's folder.
  setup.initialFolder = recordPath.isEmpty() ? QString() : record.absolutePath();
  setup.presetName = name + QStringLiteral(".pdf");
  const std::optional<QString> path = platform.SaveFileDialog(setup);
  if (!path) return PrintFlowResult::NotPrinted;

  QString error;
  if (!platform.WritePdf(page, *path, &error)) {
    platform.ShowMessage(QCoreApplication::translate("weiqi::PrintFlow", "无法保存 PDF 文件 %1：%2")
                             .arg(QDir::toNativeSeparators(*path), error),
                         title, MessageButtons::Ok, MessageIcon::Warning);
    return PrintFlowResult::Failed;
  }
  return PrintFlowResult::SavedAsPdf;
}

}  // namespace weiqi
