#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSoundEffect>
#include <QUrl>
#include <cmath>

#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/settings_file.h"
#include "record/file_access.h"

namespace weiqi {
namespace {

// "所有文件(*.*)|*.*|棋谱(*.qp)|*.qp" -> Qt's name filters. "*.*" means every file, as it
// did where these filters come from; on Linux that is "*".
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const QString pattern = parts[i + 1];
    const QString qtPattern = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    // "棋谱(*.qp)" already names its pattern, the way Qt reads a filter.
    const QString named = QLatin1Char('(') + pattern + QLatin1Char(')');
    if (description.endsWith(named))
      description.chop(named.size());
    else
      description += QLatin1Char(' ');
    out << description + QLatin1Char('(') + qtPattern + QLatin1Char(')');
  }
  return out;
}

std::optional<QString> RunDialog(QWidget* parent, const FileDialogSetup& setup, bool save) {
  QFileDialog dialog(parent, setup.title);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = NameFilters(setup.filter);
  dialog.setNameFilters(filters);
  if (setup.selectedFilter >= 1 && setup.selectedFilter <= filters.size())
    dialog.selectNameFilter(filters[setup.selectedFilter - 1]);
  if (!setup.defaultExtension.isEmpty()) dialog.setDefaultSuffix(setup.defaultExtension);
  // A name typed without extension takes the chosen kind's: "*.sgf" saves SGF.
  if (save && !setup.defaultExtension.isEmpty()) {
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &setup](const QString& f) {
          const qsizetype open = f.lastIndexOf(QStringLiteral("(*."));
          const QString ext = open < 0 ? QString() : f.mid(open + 3).chopped(1);
          const bool single =
              !ext.isEmpty() && !ext.contains(QLatin1Char('*')) && !ext.contains(QLatin1Char(' '));
          dialog.setDefaultSuffix(single ? ext : setup.defaultExtension);
        });
  }
  if (!setup.initialFolder.isEmpty()) dialog.setDirectory(setup.initialFolder);
  if (!setup.presetName.isEmpty()) dialog.selectFile(setup.presetName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QtPlatform::QtPlatform(QWidget* parent) : parent_(parent) {}

std::optional<QString> QtPlatform::OpenFileDialog(const FileDialogSetup& setup) {
  return RunDialog(parent_, setup, false);
}

std::optional<QString> QtPlatform::SaveFileDialog(const FileDialogSetup& setup) {
  return RunDialog(parent_, setup, true);
}

Answer QtPlatform::ShowMessage(const QString& text, const QString& title, MessageButtons buttons,
                               MessageIcon icon) {
  QMessageBox box(parent_);
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::Ok;
  }
}

void QtPlatform::PlaySound(const QString& path) {
  if (!QFileInfo(path).isReadable()) return;
  // One effect for all cues: giving it a new source stops the sound still playing.
  if (sound_ == nullptr) sound_ = new QSoundEffect(parent_);
  sound_->stop();
  sound_->setSource(QUrl::fromLocalFile(path));
  sound_->play();
}

bool QtPlatform::OpenUrl(const QString& address) {
  if (!IsWebAddress(address)) return false;
  return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

PrintOutcome QtPlatform::PrintPage(const PrintedPage& page, const QString& documentName) {
  return PrintOnDefaultPrinter(page, documentName);
}

bool QtPlatform::WritePdf(const PrintedPage& page, const QString& path, QString* error) {
  return WritePageAsPdf(page, path, error);
}

bool QtPlatform::SaveFile(const QString& path, const QByteArray& bytes, QString* error) {
  return ReplaceFileBytes(path, bytes, error);
}

QString QtPlatform::WebAddress() const {
  // An unquoted comma makes QSettings read a list: an address may hold commas.
  const QVariant value = ProgramSettings().value(QStringLiteral("web/address"));
  const QString address = value.typeId() == QMetaType::QStringList
                              ? value.toStringList().join(QLatin1Char(','))
                              : value.toString();
  return address.trimmed();
}

ViewSettings QtPlatform::View() const {
  const ProgramSettings settings;
  ViewSettings view;
  // "zoom=1" is a zoom of one: cells of 510 window units. "auto" (or nothing) fills the square.
  const QString zoom = settings.value(QStringLiteral("view/zoom")).toString().trimmed().toLower();
  view.zoom = !(zoom == QLatin1String("1") || zoom == QLatin1String("1.0") ||
                zoom == QLatin1String("false") || zoom == QLatin1String("off"));
  const QString coordinates =
      settings.value(QStringLiteral("view/coordinates")).toString().trimmed().toLower();
  view.coordinates = !(coordinates == QLatin1String("false") || coordinates == QLatin1String("0") ||
                       coordinates == QLatin1String("off"));
  // "recordpanel=false" keeps the space between the board and the columns empty.
  view.recordPanel = settings.value(QStringLiteral("window/recordpanel"), true).toBool();
  return view;
}

QString QtPlatform::SettingsFilePath() const { return SettingsPath(); }

QString QtPlatform::SettingsNote() const { return weiqi::SettingsNote(); }

float QtPlatform::Komi() const {
  bool ok = false;
  const float komi = ProgramSettings().value(QStringLiteral("game/komi")).toString().toFloat(&ok);
  // Anything but a plain number of a sensible size leaves the usual komi.
  return ok && std::isfinite(komi) && std::fabs(komi) <= 1000 ? komi : 7.5f;
}

std::chrono::milliseconds QtPlatform::SuggestTime() const {
  bool ok = false;
  const double seconds =
      ProgramSettings().value(QStringLiteral("game/suggesttime")).toString().toDouble(&ok);
  // A day is more than anybody waits; anything else unusable leaves the usual limit.
  if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > 86400)
    return std::chrono::seconds(10);
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

}  // namespace weiqi
