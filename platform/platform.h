// The thin layer over the desktop: file dialogs, message boxes, sound, the web page and the
// printer. The window talks to the desktop only through this interface, so tests answer
// every modal dialog themselves.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/clock.h"
#include "platform/engine_trial.h"
#include "platform/new_game_setup.h"
#include "platform/sound_module.h"
#include "platform/view_settings.h"
#include "record/engine_list.h"

class QPainter;
class QWidget;

namespace weiqi {

struct Book;
struct Booklet;
struct Figure;

// An http or https address with a host, read strictly: the only kind of address the program
// opens, so a setting cannot start programs or open local files.
bool IsWebAddress(const QString& address);

// Replaces the file at `path` with `bytes` completely, or leaves it as it was and gives the
// system's reason in `error`: how the program saves.
bool ReplaceFileBytes(const QString& path, const QByteArray& bytes, QString* error);

// The settings of the open and save dialogs. Filters alternate description and pattern,
// separated by '|' ("所有文件(*.*)|*.*|棋谱(*.qp)|*.qp"); selectedFilter counts from 1.
struct FileDialogSetup {
  QString title;
  QString filter;
  int selectedFilter = 1;
  QString defaultExtension;  // without the dot; empty for none
  QString initialFolder;     // empty for the dialog's own choice
  QString presetName;        // file name proposed in the name field
};

enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };
inline constexpr int kRemoveAutosaves = -1;
inline constexpr int kKeepAutosaves = -2;

// What became of a page handed to the printer.
struct PrintOutcome {
  enum class Kind { Printed, NoPrinter, Failed } kind = Kind::Printed;
  QString printerName;  // the printer used, when printed
  QString error;        // the reason, when failed
};

// One page as the window shows it: its size in the window's logical pixels and how to draw
// it with a painter whose coordinates are those pixels, at whatever resolution the painter's
// device has, so a printer gets lines and text rather than a copy of the screen.
struct PrintedPage {
  QSize size;
  std::function<void(QPainter&)> draw;

  bool isNull() const { return size.isEmpty() || !draw; }
  // A page that is a picture already.
  static PrintedPage FromImage(const QImage& image);
  // The page at `scale` device pixels per logical pixel, on white.
  QImage ToImage(double scale = 1) const;
};

// How "打印棋谱" prints, from the settings.
struct PrintSettings {
  // [print] window=true: the window's own sheet as one landscape page, as first designed.
  bool window = false;
  // [print] moves: moves per figure of the book; 0 ("all") for the whole game in one.
  int moves = 100;
};

// The answer to the print question.
struct PrintChoice {
  enum class Action { Print, Export } action = Action::Print;
  int moves = 100;  // per figure; 0 for the whole game in one
  // What an exported SVG or PNG shows: the position on the board, or the figure that holds
  // its last move.
  bool pictureOfFigure = false;
  int pictureWidth = 1000;  // pixels
  bool operator==(const PrintChoice&) const = default;
};

// The game information the dialog edits: root properties by their SGF names (PB, KM, ...),
// each with its text; an empty text removes the property.
using GameInfoTexts = std::vector<std::pair<std::string, QString>>;

class Platform {
 public:
  virtual ~Platform() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> OpenFileDialog(const FileDialogSetup& setup) = 0;
  // Asks before replacing an existing file, as save dialogs do.
  virtual std::optional<QString> SaveFileDialog(const FileDialogSetup& setup) = 0;
  virtual Answer ShowMessage(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) = 0;
  // Plays a .wav file without waiting; a missing or unreadable file is silent. A new sound
  // cuts off one still playing.
  virtual void PlaySound(const QString& path) = 0;
  // Opens an http or https address in the default browser; false if it could not.
  virtual bool OpenUrl(const QString& address) = 0;
  // Prints the page on the default printer, landscape, scaled to the printable area with
  // its proportions kept.
  virtual PrintOutcome PrintPage(const PrintedPage& page, const QString& documentName) = 0;
  // Writes the page as a one-page landscape PDF file; false with the reason on failure.
  virtual bool WritePdf(const PrintedPage& page, const QString& path, QString* error) = 0;
  // Replaces the file at `path` with `bytes` completely, or leaves it as it was and gives the
  // system's reason ("磁盘空间不足") in `error`.
  virtual bool SaveFile(const QString& path, const QByteArray& bytes, QString* error) = 0;
  // The web page's address from the program's settings; empty while none is set.
  virtual QString WebAddress() const = 0;
  // Where the settings file lies, to tell the user.
  virtual QString SettingsFilePath() const = 0;
  // Why the settings file was passed over (a FIFO, a device, a huge file); empty when it was
  // read or there is none.
  virtual QString SettingsNote() const { return {}; }
  // The folder the open and save dialogs were last used in ([dialogs] folder); empty when
  // none is remembered.
  virtual QString LastFolder() const { return {}; }
  // Remembers the folder of a record just opened or saved through a dialog.
  virtual void RememberFolder(const QString& folder) { (void)folder; }
  // The user's documents folder; empty for the home folder.
  virtual QString DocumentsFolder() const { return {}; }
  // "[dialogs] classic=true": the dialogs start in the program's folder with ".qp" selected.
  virtual bool ClassicFileDialogs() const { return false; }
  // Where the game in progress is autosaved ($XDG_STATE_HOME/weiqi); empty: nowhere.
  virtual QString AutosaveFolder() const { return {}; }
  // The games that windows which died left unsaved, the newest first, one text each (when,
  // what it holds): the index of the one to restore, kRemoveAutosaves to remove them all, or
  // kKeepAutosaves (the dialog closed) to ask again at the next start.
  virtual int ChooseAutosave(const QStringList& games) {
    (void)games;
    return 0;
  }
  // How the board is shown.
  virtual ViewSettings View() const { return {}; }
  // How the record is printed ([print] window, [print] moves).
  virtual PrintSettings PrintSetup() const { return {}; }
  // The print question, `proposed` preset: moves per figure, print or export, the picture's
  // content and width. Nothing when the user cancelled.
  virtual std::optional<PrintChoice> AskPrint(const PrintChoice& proposed) {
    (void)proposed;
    return std::nullopt;
  }
  // Prints every page of the book on the default printer, laid out for its paper.
  virtual PrintOutcome PrintBook(const Book& book, const QString& documentName) {
    (void)book;
    (void)documentName;
    PrintOutcome none;
    none.kind = PrintOutcome::Kind::NoPrinter;
    return none;
  }
  // Writes the book's pages as an A4 PDF file; false with the reason on failure.
  virtual bool WriteBookPdf(const Book& book, const QString& path, QString* error) {
    (void)book;
    (void)path;
    if (error) error->clear();
    return false;
  }
  // Writes the review booklet as an A4 PDF file; false with the reason on failure.
  virtual bool WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error) {
    (void)booklet;
    (void)path;
    if (error) error->clear();
    return false;
  }
  // Writes `figure` as an SVG or PNG picture (by the path's extension), `width` pixels wide.
  virtual bool WritePicture(const Figure& figure, int width, const QString& path, QString* error) {
    (void)figure;
    (void)width;
    (void)path;
    if (error) error->clear();
    return false;
  }
  // The komi of a new game from the settings ([game] komi); 7.5 when none is set.
  virtual float Komi() const { return 7.5f; }
  // How long the engine may work out the dead stones it suggests ([game] suggesttime, in
  // seconds); 10 seconds when none is set.
  virtual std::chrono::milliseconds SuggestTime() const { return std::chrono::seconds(10); }
  // Whether "重新开始" asks how the new game is set up ([game] dialog=false: it does not).
  virtual bool NewGameDialogWanted() const { return true; }
  // The new-game choices the settings remember ([newgame]); the komi of Komi() until one is.
  virtual NewGameSetup NewGameSettings() const;
  virtual void SaveNewGameSettings(const NewGameSetup&) {}
  // The new-game dialog, showing `initial`: the choice, or nothing when it was cancelled.
  virtual std::optional<NewGameSetup> NewGameDialog(const NewGameSetup& initial) { return initial; }
  // The engine list the computer chooses from ([engines]; GNU Go as "gnugo" when it lists
  // none and GNU Go is installed), with notes on the lines passed over.
  virtual EngineList Engines() const { return {}; }
  // The settings' own engine's command line ([engine] command); empty for the library's
  // choice, GNU Go.
  virtual QString DefaultEngineCommand() const { return {}; }
  // The engines dialog, showing `engines`: the list after the player's changes, or nothing
  // when it was cancelled. Trying an engine goes through the trier of SetEngineTrier.
  virtual std::optional<std::vector<EngineEntry>> EnginesDialog(
      const std::vector<EngineEntry>& engines) {
    (void)engines;
    return std::nullopt;
  }
  // Writes the list as the settings' [engines] group, the rest of the file left as it was;
  // false with why when it could not.
  virtual bool SaveEngines(const std::vector<EngineEntry>& engines, QString* error) {
    (void)engines;
    if (error) error->clear();
    return false;
  }
  // How the dialogs try an engine: set by the controller, which holds the engine library.
  void SetEngineTrier(EngineTrier trier) { trier_ = std::move(trier); }
  const EngineTrier& engineTrier() const { return trier_; }
  // How the new-game dialog learns which engines take a level: set by the controller too.
  void SetLevelAsker(LevelAsker asker) { levelAsker_ = std::move(asker); }
  const LevelAsker& levelAsker() const { return levelAsker_; }
  // When the engine's score estimate is shown ([review] estimate=move: after every move; else
  // only with a hint) and whether it marks the groups in danger ([review] weakgroups).
  struct EstimateSettings {
    bool everyMove = false;
    bool weakGroups = false;
  };
  virtual EstimateSettings Estimate() const { return {}; }
  // The game information dialog, showing `initial`: the texts when accepted, nothing when
  // cancelled.
  virtual std::optional<GameInfoTexts> GameInfoDialog(const GameInfoTexts& initial) {
    (void)initial;
    return std::nullopt;
  }
  // Which game of the collection in file `path` to open, from `games`, one line each: its
  // index, nothing when cancelled.
  virtual std::optional<int> ChooseGameDialog(const QString& path, const QStringList& games) {
    (void)path;
    return games.isEmpty() ? std::nullopt : std::optional<int>(0);
  }
  // A folder chosen, starting in `initialFolder` (empty for the dialog's own choice); nothing
  // when cancelled.
  virtual std::optional<QString> FolderDialog(const QString& title, const QString& initialFolder) {
    (void)title, (void)initialFolder;
    return std::nullopt;
  }

 private:
  EngineTrier trier_;
  LevelAsker levelAsker_;
};

// The real desktop, over Qt. `parent` owns the dialogs.
class QtPlatform final : public Platform {
 public:
  explicit QtPlatform(QWidget* parent = nullptr);
  // The window that owns the dialogs and message boxes.
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<QString> OpenFileDialog(const FileDialogSetup& setup) override;
  std::optional<QString> SaveFileDialog(const FileDialogSetup& setup) override;
  Answer ShowMessage(const QString& text, const QString& title, MessageButtons buttons,
                     MessageIcon icon) override;
  void PlaySound(const QString& path) override;
  bool OpenUrl(const QString& address) override;
  PrintOutcome PrintPage(const PrintedPage& page, const QString& documentName) override;
  bool WritePdf(const PrintedPage& page, const QString& path, QString* error) override;
  bool SaveFile(const QString& path, const QByteArray& bytes, QString* error) override;
  QString WebAddress() const override;
  QString SettingsFilePath() const override;
  QString SettingsNote() const override;
  QString LastFolder() const override;
  void RememberFolder(const QString& folder) override;
  QString DocumentsFolder() const override;
  bool ClassicFileDialogs() const override;
  QString AutosaveFolder() const override;
  int ChooseAutosave(const QStringList& games) override;
  ViewSettings View() const override;
  PrintSettings PrintSetup() const override;
  std::optional<PrintChoice> AskPrint(const PrintChoice& proposed) override;
  PrintOutcome PrintBook(const Book& book, const QString& documentName) override;
  bool WriteBookPdf(const Book& book, const QString& path, QString* error) override;
  bool WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error) override;
  bool WritePicture(const Figure& figure, int width, const QString& path, QString* error) override;
  float Komi() const override;
  std::chrono::milliseconds SuggestTime() const override;
  bool NewGameDialogWanted() const override;
  NewGameSetup NewGameSettings() const override;
  void SaveNewGameSettings(const NewGameSetup& setup) override;
  std::optional<NewGameSetup> NewGameDialog(const NewGameSetup& initial) override;
  QString DefaultEngineCommand() const override;
  EngineList Engines() const override;
  std::optional<std::vector<EngineEntry>> EnginesDialog(
      const std::vector<EngineEntry>& engines) override;
  bool SaveEngines(const std::vector<EngineEntry>& engines, QString* error) override;
  EstimateSettings Estimate() const override;
  std::optional<GameInfoTexts> GameInfoDialog(const GameInfoTexts& initial) override;
  std::optional<int> ChooseGameDialog(const QString& path, const QStringList& games) override;
  std::optional<QString> FolderDialog(const QString& title, const QString& initialFolder) override;

 private:
  QWidget* parent_;
  PlaySoundFunction playSound_ = nullptr;  // the sounds' library's, once the first sound loaded it
  bool soundMissing_ = false;              // it could not be loaded: no sounds
};

}  // namespace weiqi
