#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "platform/book_output.h"
#include "platform/engines_dialog.h"
#include "platform/game_info_dialog.h"
#include "platform/ini_text.h"
#include "platform/new_game_dialog.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/settings_file.h"
#include "platform/sound_module.h"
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
  const QString chosen = dialog.selectedFiles().constFirst();
  if (!save) return chosen;
  // Qt reads quotes in a typed name as a list of names ("a" "b"), and saved to one of its
  // pieces: a save takes the name as it was typed.
  const auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  const QString typed = edit ? edit->text().trimmed() : QString();
  if (!typed.contains(QLatin1Char('"'))) return chosen;
  QString path = QFileInfo(typed).isAbsolute() ? typed : dialog.directory().absoluteFilePath(typed);
  if (QFileInfo(path).suffix().isEmpty() && !dialog.defaultSuffix().isEmpty())
    path += QLatin1Char('.') + dialog.defaultSuffix();
  // The dialog asked about another file: this one is asked about here.
  if (path != chosen && QFileInfo::exists(path) &&
      QMessageBox::question(
          parent, setup.title,
          QCoreApplication::translate("weiqi::QtPlatform", "“%1”已存在。要替换它吗？")
              .arg(QFileInfo(path).fileName())) != QMessageBox::Yes)
    return std::nullopt;
  return path;
}

}  // namespace

QtPlatform::QtPlatform(QWidget* parent) : parent_(parent) {}

std::optional<QString> QtPlatform::OpenFileDialog(const FileDialogSetup& setup) {
  return RunDialog(parent_, setup, false);
}

std::optional<QString> QtPlatform::SaveFileDialog(const FileDialogSetup& setup) {
  return RunDialog(parent_, setup, true);
}

std::optional<QString> QtPlatform::FolderDialog(const QString& title,
                                                const QString& initialFolder) {
  const QString folder = QFileDialog::getExistingDirectory(parent_, title, initialFolder);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

Answer QtPlatform::ShowMessage(const QString& text, const QString& title, MessageButtons buttons,
                               MessageIcon icon) {
  QMessageBox box(parent_);
  box.setWindowTitle(title);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
  }
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    default:
      return Answer::Ok;
  }
}

void QtPlatform::PlaySound(const QString& path) {
  if (!QFileInfo(path).isReadable()) return;
  if (playSound_ == nullptr) {
    if (soundMissing_) return;
    // Loaded once and kept for the process: the library stays after `module` goes.
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                    QLatin1String(kSoundModule));
    playSound_ = reinterpret_cast<PlaySoundFunction>(module.resolve(kPlaySoundSymbol));
    if (playSound_ == nullptr) {
      // A program without its sounds plays on in silence, as without a sound device.
      qWarning("%s", qPrintable(module.errorString()));
      soundMissing_ = true;
      return;
    }
  }
  playSound_(parent_, path);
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

PrintOutcome QtPlatform::PrintBook(const Book& book, const QString& documentName) {
  return PrintBookOnDefaultPrinter(book, documentName);
}

bool QtPlatform::WriteBookPdf(const Book& book, const QString& path, QString* error) {
  return weiqi::WriteBookPdf(book, path, error);
}

bool QtPlatform::WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error) {
  return weiqi::WriteBookletPdf(booklet, path, error);
}

bool QtPlatform::WritePicture(const Figure& figure, int width, const QString& path,
                              QString* error) {
  return weiqi::WritePicture(figure, width, path, error);
}

std::optional<PrintChoice> QtPlatform::AskPrint(const PrintChoice& proposed) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(QCoreApplication::translate("weiqi::PrintQuestion", "打印棋谱"));
  auto* form = new QFormLayout(&dialog);
  auto* moves = new QComboBox(&dialog);
  moves->addItem(QCoreApplication::translate("weiqi::PrintQuestion", "每谱 100 手"), 100);
  moves->addItem(QCoreApplication::translate("weiqi::PrintQuestion", "每谱 50 手"), 50);
  moves->addItem(QCoreApplication::translate("weiqi::PrintQuestion", "全局一谱"), 0);
  if (moves->findData(proposed.moves) < 0)
    moves->addItem(
        QCoreApplication::translate("weiqi::PrintQuestion", "每谱 %1 手").arg(proposed.moves),
        proposed.moves);
  moves->setCurrentIndex(moves->findData(proposed.moves));
  form->addRow(QCoreApplication::translate("weiqi::PrintQuestion", "棋谱分谱："), moves);
  auto* picture = new QComboBox(&dialog);
  picture->addItem(QCoreApplication::translate("weiqi::PrintQuestion", "当前局面"), false);
  picture->addItem(QCoreApplication::translate("weiqi::PrintQuestion", "当前一谱"), true);
  picture->setCurrentIndex(proposed.pictureOfFigure ? 1 : 0);
  form->addRow(QCoreApplication::translate("weiqi::PrintQuestion", "导出图片（SVG、PNG）："),
               picture);
  auto* width = new QSpinBox(&dialog);
  width->setRange(100, 10000);
  width->setSingleStep(100);
  width->setSuffix(QCoreApplication::translate("weiqi::PrintQuestion", " 像素"));
  width->setValue(proposed.pictureWidth);
  form->addRow(QCoreApplication::translate("weiqi::PrintQuestion", "图片宽度："), width);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* print = buttons->addButton(
      QCoreApplication::translate("weiqi::PrintQuestion", "打印"), QDialogButtonBox::AcceptRole);
  QPushButton* exportButton = buttons->addButton(
      QCoreApplication::translate("weiqi::PrintQuestion", "导出…"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QCoreApplication::translate("weiqi::PrintQuestion", "取消"),
                     QDialogButtonBox::RejectRole);
  print->setDefault(true);
  form->addRow(buttons);
  PrintChoice choice = proposed;
  QObject::connect(print, &QPushButton::clicked, &dialog,
                   [&choice] { choice.action = PrintChoice::Action::Print; });
  QObject::connect(exportButton, &QPushButton::clicked, &dialog,
                   [&choice] { choice.action = PrintChoice::Action::Export; });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  choice.moves = moves->currentData().toInt();
  choice.pictureOfFigure = picture->currentData().toBool();
  choice.pictureWidth = width->value();
  return choice;
}

PrintSettings QtPlatform::PrintSetup() const {
  const ProgramSettings settings;
  PrintSettings print;
  const QString window =
      settings.value(QStringLiteral("print/window")).toString().trimmed().toLower();
  print.window = window == QLatin1String("true") || window == QLatin1String("1") ||
                 window == QLatin1String("on");
  // "all" for one figure of the whole game; a number of moves else; anything unusable keeps 100.
  const QString moves =
      settings.value(QStringLiteral("print/moves")).toString().trimmed().toLower();
  bool ok = false;
  const int n = moves.toInt(&ok);
  if (moves == QLatin1String("all") || (ok && n == 0))
    print.moves = 0;
  else if (ok && n > 0 && n <= 1000)
    print.moves = n;
  return print;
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
  const QString learn =
      settings.value(QStringLiteral("view/learnbuttons")).toString().trimmed().toLower();
  view.learnButtons = !(learn == QLatin1String("false") || learn == QLatin1String("0") ||
                        learn == QLatin1String("off"));
  const QString graph = settings.value(QStringLiteral("view/graph")).toString().trimmed().toLower();
  view.scoreGraph = !(graph == QLatin1String("false") || graph == QLatin1String("0") ||
                      graph == QLatin1String("off"));
  view.graphLead = graph == QLatin1String("lead");
  view.moverWinRates =
      settings.value(QStringLiteral("analysis/perspective")).toString().trimmed().toLower() ==
      QLatin1String("mover");
  view.ownership = settings.value(QStringLiteral("analysis/ownership"), false).toBool();
  const QString menu =
      settings.value(QStringLiteral("view/menubar")).toString().trimmed().toLower();
  view.menuBar = !(menu == QLatin1String("false") || menu == QLatin1String("0") ||
                   menu == QLatin1String("off"));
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

Platform::EstimateSettings QtPlatform::Estimate() const {
  const ProgramSettings settings;
  const QString weak = settings.value(QStringLiteral("review/weakgroups")).toString().trimmed();
  return {
      settings.value(QStringLiteral("review/estimate")).toString().trimmed() ==
          QLatin1String("move"),
      weak == QLatin1String("true") || weak == QLatin1String("1") || weak == QLatin1String("yes")};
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

bool QtPlatform::NewGameDialogWanted() const {
  const QString value =
      ProgramSettings().value(QStringLiteral("game/dialog")).toString().trimmed().toLower();
  return !(value == QLatin1String("false") || value == QLatin1String("0") ||
           value == QLatin1String("off") || value == QLatin1String("no"));
}

namespace {

// The settings file's text, read as the core reads files: a regular file of a settings file's
// size only. Nothing when it is there but cannot be read; empty when it is not there.
std::optional<QString> SettingsText(const QString& path) {
  if (!QFileInfo::exists(path)) return QString();
  auto bytes = ReadRegularFile(QFile::encodeName(path).toStdString(), 64 * 1024);
  if (!bytes || bytes->size() > 64 * 1024) return std::nullopt;
  return QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

}  // namespace

QString QtPlatform::LastFolder() const {
  // A folder may hold commas, which QSettings reads as a list when unquoted.
  const QVariant value = ProgramSettings().value(QStringLiteral("dialogs/folder"));
  return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                  : value.toString();
}

void QtPlatform::RememberFolder(const QString& folder) {
  const QString path = SettingsFilePath();
  const std::optional<QString> text = SettingsText(path);
  if (!text || !SettingsNote().isEmpty()) return;  // not a file of ours to rewrite
  // Quoted, so that QSettings takes it whole: ';', ',' and '\' are a folder's like any other.
  QString quoted = folder;
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char('"'), QStringLiteral("\\\""));
  const QString updated = WithIniValues(*text, QStringLiteral("dialogs"),
                                        {QStringLiteral("folder=\"") + quoted + QLatin1Char('"')});
  if (updated == *text) return;
  QDir().mkpath(QFileInfo(path).absolutePath());
  ReplaceFileBytes(path, updated.toUtf8(), nullptr);
}

bool QtPlatform::ClassicFileDialogs() const {
  return ProgramSettings().value(QStringLiteral("dialogs/classic"), false).toBool();
}

QString QtPlatform::DocumentsFolder() const {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString QtPlatform::AutosaveFolder() const {
  // Qt 6.4 knows no state location: the XDG base directories say where it is.
  QString state = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
  if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
  return state + QStringLiteral("/weiqi");
}

int QtPlatform::ChooseAutosave(const QStringList& games) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(QCoreApplication::translate("QtPlatform", "围棋"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(
      QCoreApplication::translate("QtPlatform", "这些对局没有保存，要恢复哪一局？"), &dialog));
  auto* list = new QListWidget(&dialog);
  list->addItems(games);
  list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* restore = buttons->addButton(QCoreApplication::translate("QtPlatform", "恢复"),
                                            QDialogButtonBox::AcceptRole);
  QPushButton* remove = buttons->addButton(QCoreApplication::translate("QtPlatform", "全部删除"),
                                           QDialogButtonBox::DestructiveRole);
  layout->addWidget(buttons);
  // Closed without a choice, nothing goes: the next start asks again.
  int chosen = kKeepAutosaves;
  const auto take = [&] {
    chosen = std::max(0, list->currentRow());
    dialog.accept();
  };
  QObject::connect(restore, &QPushButton::clicked, &dialog, take);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, take);
  QObject::connect(remove, &QPushButton::clicked, &dialog, [&] {
    chosen = kRemoveAutosaves;
    dialog.accept();
  });
  dialog.exec();
  return chosen;
}

NewGameSetup QtPlatform::NewGameSettings() const {
  const NewGameSetup fallback = Platform::NewGameSettings();
  const std::optional<QString> text = SettingsText(SettingsFilePath());
  if (!text) return fallback;
  return SetupFromIni(IniGroupLines(*text, QStringLiteral("newgame")), fallback);
}

void QtPlatform::SaveNewGameSettings(const NewGameSetup& setup) {
  // Only the [newgame] lines change: comments, the other groups and how they are written
  // stay as the user left them.
  const QString path = SettingsFilePath();
  const std::optional<QString> text = SettingsText(path);
  if (!text) return;  // not a file of ours to rewrite
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QString updated = WithIniValues(*text, QStringLiteral("newgame"), SetupToIni(setup));
  if (updated != *text) ReplaceFileBytes(path, updated.toUtf8(), nullptr);
}

namespace {

QStringList EngineNames(const std::vector<EngineEntry>& engines) {
  QStringList names;
  for (const EngineEntry& e : engines) names << QString::fromStdString(e.name);
  return names;
}

// GNU Go where Debian installs it, else on the PATH; empty when it is not installed.
std::string GnuGoProgram() {
  const QString games = QStringLiteral("/usr/games/gnugo");
  if (QFileInfo(games).isExecutable()) return games.toStdString();
  return QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("gnugo"))).toStdString();
}

}  // namespace

std::optional<NewGameSetup> QtPlatform::NewGameDialog(const NewGameSetup& initial) {
  weiqi::NewGameDialog dialog(initial, parent_);
  dialog.SetEngines(
      EngineNames(Engines().engines), [this, &dialog]() -> std::optional<QStringList> {
        QWidget* const owner = parent_;
        parent_ = &dialog;  // the engines dialog stands over the new-game dialog
        const auto edited = EnginesDialog(Engines().engines);
        parent_ = owner;
        if (!edited) return std::nullopt;
        QString error;
        if (!SaveEngines(*edited, &error)) {
          ShowMessage(
              QCoreApplication::translate("weiqi::QtPlatform", "无法保存引擎列表：%1").arg(error),
              QCoreApplication::translate("weiqi::QtPlatform", "围棋"), MessageButtons::Ok,
              MessageIcon::Warning);
          return std::nullopt;
        }
        return EngineNames(Engines().engines);
      });
  dialog.SetLevelAsker(levelAsker());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.setup();
}

QString QtPlatform::DefaultEngineCommand() const {
  const std::optional<QString> text = SettingsText(SettingsFilePath());
  if (!text) return {};
  QString command;
  for (const QString& line : IniGroupLines(*text, QStringLiteral("engine")))
    if (line.section(QLatin1Char('='), 0, 0).trimmed().toLower() == QLatin1String("command"))
      command = line.section(QLatin1Char('='), 1).trimmed();
  return command;
}

EngineList QtPlatform::Engines() const {
  const std::optional<QString> text = SettingsText(SettingsFilePath());
  return EffectiveEngineList(text ? text->toStdString() : std::string(), GnuGoProgram());
}

std::optional<std::vector<EngineEntry>> QtPlatform::EnginesDialog(
    const std::vector<EngineEntry>& engines) {
  weiqi::EnginesDialog dialog(engines, engineTrier(), parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.engines();
}

bool QtPlatform::SaveEngines(const std::vector<EngineEntry>& engines, QString* error) {
  // Only the [engines] lines change: comments and the other groups stay as they were.
  const QString path = SettingsFilePath();
  const std::optional<QString> text = SettingsText(path);
  if (!text) {
    if (error)
      *error =
          QCoreApplication::translate("weiqi::QtPlatform", "设置文件“%1”不是可以改写的普通文件")
              .arg(path);
    return false;
  }
  QStringList lines;
  for (const std::string& line : EngineListLines(engines)) lines << QString::fromStdString(line);
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QString updated = WithIniGroup(*text, QStringLiteral("engines"), lines);
  return updated == *text || ReplaceFileBytes(path, updated.toUtf8(), error);
}

std::optional<GameInfoTexts> QtPlatform::GameInfoDialog(const GameInfoTexts& initial) {
  weiqi::GameInfoDialog dialog(initial, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.texts();
}

std::optional<int> QtPlatform::ChooseGameDialog(const QString& path, const QStringList& games) {
  QDialog dialog(parent_);
  dialog.setWindowTitle(QCoreApplication::translate("weiqi::QtPlatform", "选择对局"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label =
      new QLabel(QCoreApplication::translate("weiqi::QtPlatform", "“%1”里有 %2 局棋，打开哪一局？")
                     .arg(QFileInfo(path).fileName())
                     .arg(games.size()),
                 &dialog);
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget(&dialog);
  for (int k = 0; k < games.size(); ++k)
    list->addItem(
        QCoreApplication::translate("weiqi::QtPlatform", "第 %1 局：%2").arg(k + 1).arg(games[k]));
  list->setCurrentRow(0);
  list->setMinimumWidth(480);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
  if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) return std::nullopt;
  return list->currentRow();
}

}  // namespace weiqi
