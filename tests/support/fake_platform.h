// A scripted desktop for widget tests: dialogs and message boxes answer from queues the test
// fills, and every call is recorded.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "print/book.h"
#include "print/review_booklet.h"

namespace weiqi::testing {

class FakePlatform final : public Platform {
 public:
  struct Message {
    QString text, title;
    MessageButtons buttons;
  };

  std::optional<QString> OpenFileDialog(const FileDialogSetup& setup) override {
    openSetups.push_back(setup);
    return Next(openAnswers);
  }
  std::optional<QString> SaveFileDialog(const FileDialogSetup& setup) override {
    saveSetups.push_back(setup);
    return Next(saveAnswers);
  }
  Answer ShowMessage(const QString& text, const QString& title, MessageButtons buttons,
                     MessageIcon) override {
    messages.push_back({text, title, buttons});
    if (messageAnswers.empty()) return buttons == MessageButtons::YesNo ? Answer::Yes : Answer::Ok;
    const Answer a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
  }
  void PlaySound(const QString& path) override { sounds.push_back(path); }
  bool OpenUrl(const QString& address) override {
    urls.push_back(address);
    return true;
  }
  // Pages are kept as pictures at the window's own resolution.
  PrintOutcome PrintPage(const PrintedPage& page, const QString& documentName) override {
    printed.push_back(page.ToImage());
    printedNames.push_back(documentName);
    return printOutcome;
  }
  bool WritePdf(const PrintedPage& page, const QString& path, QString* error) override {
    pdfs.push_back({page.ToImage(), path});
    if (!pdfSucceeds && error) *error = QStringLiteral("磁盘已满");
    return pdfSucceeds;
  }
  // Saves for real, so tests see what a full disk or a bad folder does.
  bool SaveFile(const QString& path, const QByteArray& bytes, QString* error) override {
    saves.push_back(path);
    return ReplaceFileBytes(path, bytes, error);
  }
  QString WebAddress() const override { return webAddress; }
  QString SettingsFilePath() const override {
    return QStringLiteral("/home/u/.config/weiqi/weiqi.conf");
  }
  QString SettingsNote() const override { return settingsNote; }
  QString LastFolder() const override { return lastFolder; }
  void RememberFolder(const QString& folder) override { lastFolder = folder; }
  QString DocumentsFolder() const override { return documentsFolder; }
  bool ClassicFileDialogs() const override { return classicDialogs; }
  QString AutosaveFolder() const override { return autosaveFolder; }
  // The list of games left behind answers from autosaveChoices, else restores the newest.
  int ChooseAutosave(const QStringList& games) override {
    autosaveLists.push_back(games);
    if (autosaveChoices.empty()) return 0;
    const int a = autosaveChoices.front();
    autosaveChoices.pop_front();
    return a;
  }
  ViewSettings View() const override { return view; }
  PrintSettings PrintSetup() const override { return printSettings; }
  std::optional<PrintChoice> AskPrint(const PrintChoice& proposed) override {
    printQuestions.push_back(proposed);
    if (printChoices.empty()) return std::nullopt;
    const std::optional<PrintChoice> a = printChoices.front();
    printChoices.pop_front();
    return a;
  }
  // Books and pictures are kept as they were handed over.
  PrintOutcome PrintBook(const Book& book, const QString& documentName) override {
    books.push_back(book);
    printedNames.push_back(documentName);
    return printOutcome;
  }
  bool WriteBookPdf(const Book& book, const QString& path, QString* error) override {
    bookPdfs.push_back({book, path});
    if (!pdfSucceeds && error) *error = QStringLiteral("磁盘已满");
    return pdfSucceeds;
  }
  bool WriteBookletPdf(const Booklet& booklet, const QString& path, QString* error) override {
    booklets.push_back({booklet, path});
    if (!pdfSucceeds && error) *error = QStringLiteral("磁盘已满");
    return pdfSucceeds;
  }
  bool WritePicture(const Figure& figure, int width, const QString& path, QString* error) override {
    pictures.push_back({figure, width, path});
    if (!pdfSucceeds && error) *error = QStringLiteral("磁盘已满");
    return pdfSucceeds;
  }
  std::chrono::milliseconds SuggestTime() const override { return suggestTime; }
  bool NewGameDialogWanted() const override { return newGameDialog; }
  NewGameSetup NewGameSettings() const override {
    return remembered ? *remembered : Platform::NewGameSettings();
  }
  void SaveNewGameSettings(const NewGameSetup& setup) override { remembered = setup; }
  // The dialog answers from newGameAnswers, else OK with what it showed.
  std::optional<NewGameSetup> NewGameDialog(const NewGameSetup& initial) override {
    dialogsShown.push_back(initial);
    if (newGameAnswers.empty()) return initial;
    const std::optional<NewGameSetup> a = newGameAnswers.front();
    newGameAnswers.pop_front();
    return a;
  }
  EngineList Engines() const override { return {engines, {}}; }
  QString DefaultEngineCommand() const override { return defaultEngine; }
  EstimateSettings Estimate() const override { return estimate; }
  // The game information dialog answers from gameInfoAnswers, else it is cancelled.
  std::optional<GameInfoTexts> GameInfoDialog(const GameInfoTexts& initial) override {
    gameInfoShown.push_back(initial);
    if (gameInfoAnswers.empty()) return std::nullopt;
    const std::optional<GameInfoTexts> a = gameInfoAnswers.front();
    gameInfoAnswers.pop_front();
    return a;
  }
  // A collection's game is chosen from gameAnswers, else the first.
  std::optional<int> ChooseGameDialog(const QString& path, const QStringList& games) override {
    (void)path;
    gamesShown.push_back(games);
    if (gameAnswers.empty()) return 0;
    const std::optional<int> a = gameAnswers.front();
    gameAnswers.pop_front();
    return a;
  }

  std::optional<QString> FolderDialog(const QString& title, const QString& initialFolder) override {
    (void)initialFolder;
    folderTitles.push_back(title);
    return Next(folderAnswers);
  }

  // Scripted answers.
  // std::nullopt stands for a cancelled dialog.
  std::deque<std::optional<QString>> openAnswers, saveAnswers, folderAnswers;
  std::vector<QString> folderTitles;
  std::deque<Answer> messageAnswers;
  PrintOutcome printOutcome;
  bool pdfSucceeds = true;  // and pictures
  PrintSettings printSettings;
  std::deque<std::optional<PrintChoice>> printChoices;  // empty: the question is cancelled
  QString webAddress;
  QString settingsNote;
  QString lastFolder, documentsFolder;  // the folder remembered is kept here
  bool classicDialogs = false;
  QString autosaveFolder;           // empty: the game is not autosaved
  std::deque<int> autosaveChoices;  // an index, kRemoveAutosaves or kKeepAutosaves
  // Without the menu bar the window stands where its layout puts it, as designed; the tests
  // of the menus turn it on.
  ViewSettings view{.menuBar = false};
  std::chrono::milliseconds suggestTime{10'000};
  bool newGameDialog = true;
  std::optional<NewGameSetup> remembered;
  std::deque<std::optional<NewGameSetup>> newGameAnswers;    // std::nullopt: cancelled
  EstimateSettings estimate;                                 // when the score estimate is shown
  std::deque<std::optional<GameInfoTexts>> gameInfoAnswers;  // std::nullopt: cancelled
  std::deque<std::optional<int>> gameAnswers;                // std::nullopt: cancelled
  std::vector<EngineEntry> engines;                          // the engine list
  QString defaultEngine;  // the settings' [engine] command as the platform reads it

  // What happened.
  std::vector<FileDialogSetup> openSetups, saveSetups;
  std::vector<Message> messages;
  std::vector<QString> sounds, urls, printedNames, saves;
  std::vector<QImage> printed;
  std::vector<NewGameSetup> dialogsShown;
  std::vector<GameInfoTexts> gameInfoShown;  // what each game information dialog showed
  std::vector<QStringList> gamesShown;       // each collection's list of games
  std::vector<QStringList> autosaveLists;    // each list of games left behind shown
  std::vector<std::pair<QImage, QString>> pdfs;
  std::vector<PrintChoice> printQuestions;  // what each print question proposed
  std::vector<Book> books;
  std::vector<std::pair<Book, QString>> bookPdfs;
  std::vector<std::pair<Booklet, QString>> booklets;
  struct Picture {
    Figure figure;
    int width;
    QString path;
  };
  std::vector<Picture> pictures;

 private:
  static std::optional<QString> Next(std::deque<std::optional<QString>>& q) {
    std::optional<QString> a;
    if (!q.empty()) {
      a.swap(q.front());
      q.pop_front();
    }
    return a;
  }
};

}  // namespace weiqi::testing
