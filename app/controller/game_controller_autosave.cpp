// The controller's autosave: the game handed to the autosave after every change, why it cannot
// be written said below the game's state, and the games that windows which died left offered
// back at start.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/controller/autosaver.h"
#include "app/controller/game_controller.h"
#include "engine/engine_loop.h"
#include "game/quiet_ui.h"
#include "game/texts.h"
#include "record/autosave.h"
#include "record/autosave_files.h"

namespace weiqi {
namespace {

// Nothing to lose: an empty board, no record, no move.
bool NothingToKeep(const GameState& g) {
  if (g.RecordLoaded || g.MoveNumber > 0) return false;
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col)
      if (g.StartBoard(col, row) != kEmpty) return false;
  return true;
}

std::int64_t WallClock() { return QDateTime::currentMSecsSinceEpoch(); }

QString TimeText(std::int64_t ms) {
  const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms);
  return at.date() == QDate::currentDate() ? at.toString(QStringLiteral("HH:mm:ss"))
                                           : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

const std::string* Value(const SavedGame& saved, std::string_view key) {
  for (const auto& [k, v] : saved.extras)
    if (k == key) return &v;
  return nullptr;
}

// A game left behind, rebuilt on a copy: what it holds, or why it does not rebuild.
struct LeftGame {
  OrphanAutosave file;
  SavedGame saved;
  std::int64_t lastChange = 0;  // the window's last change, saved or not
  bool older() const { return lastChange > saved.changedAt && saved.changedAt > 0; }
};

}  // namespace

QString GameController::Note() const {
  QString out = note_;
  if (!engineNote_.isEmpty())
    out += (out.isEmpty() ? QString() : QStringLiteral("\n")) + engineNote_;
  if (!autosave_) return out;
  const std::string problem = autosave_->Problem();
  if (problem.empty()) return out;
  if (!out.isEmpty()) out += QLatin1Char('\n');
  return out + tr("自动保存失败：无法写入 %1（%2）。对局照常进行，每次改动都会再试。")
                   .arg(QFile::decodeName(QByteArray::fromStdString(autosave_->folder())),
                        QString::fromStdString(problem));
}

std::uint64_t GameController::AutosaveBytesWritten() const {
  return autosave_ ? autosave_->BytesWritten() : 0;
}

std::string GameController::FlushAutosave() {
  if (autosaveTimer_->isActive()) {
    autosaveTimer_->stop();
    AutosaveNow();
  }
  return autosave_ ? autosave_->Flush() : std::string();
}

std::string GameController::AutosavePath() const {
  return autosave_ ? autosave_->path() : std::string();
}

void GameController::Autosave() {
  if (autosave_ && !autosaveTimer_->isActive()) autosaveTimer_->start();
}

void GameController::AutosaveClock() {
  const Millis now = Now();
  if (now - clockSaved_ < 1000) return;
  clockSaved_ = now;
  Autosave();
}

void GameController::AutosaveNow() {
  if (!autosave_ || !started_ || closing_) return;
  if (NothingToKeep(g_) && placing_ == 0) {
    autosave_->Erase();
    return;
  }
  clockSaved_ = Now();
  const bool record = g_.RecordLoaded;
  SavedGame saved = SaveGame(g_, record ? &recordLine_ : nullptr, recordTexts_, false);
  saved.extras = WindowExtras();
  saved.changedAt = WallClock();
  // The record's text is made again only when the tree changed: a step formats nothing.
  autosave_->Save(std::move(saved), record ? recordLine_.tree().Revision() : 0, [&] {
    return record ? FormatSgf(recordLine_.tree()) : FormatSgf(g_, &recordTexts_, 0);
  });
}

void GameController::OfferRestore() {
  const QString folder = platform_.AutosaveFolder();
  if (folder.isEmpty()) return;
  const std::string dir = QFile::encodeName(folder).toStdString();
  // What the writer says is shown on the window's thread.
  autosave_ = std::make_unique<Autosaver>(dir, [this] {
    QMetaObject::invokeMethod(
        this, [this] { window_.ShowGame(); }, Qt::QueuedConnection);
  });
  // A record named at start is what the user asked for now; games left behind wait for a
  // start without one.
  if (!openAtStart_.isEmpty()) return;
  std::vector<LeftGame> games;
  QStringList broken;
  for (OrphanAutosave& orphan : OrphanAutosave::FindAll(dir)) {
    const std::optional<std::string> bytes = orphan.Read(kMaxAutosaveBytes);
    auto saved = bytes ? ParseSavedGame(*bytes)
                       : Result<SavedGame, std::string>(Tr("Autosave", "文件无法读取"));
    if (saved) {
      // Offered only when it rebuilds: a broken file is no question for the user.
      GameState trial = g_;
      QuietUi quiet;
      Ui none = quiet.ui();
      auto tried = RestoreGame(*saved, trial, none);
      if (!tried) saved = Result<SavedGame, std::string>(tried.error());
    }
    if (!saved) {
      broken << QString::fromStdString(saved.error());
      orphan.Discard();
      continue;
    }
    const std::int64_t last = orphan.LastChange();
    games.push_back({std::move(orphan), std::move(*saved), last});
  }
  if (!broken.isEmpty()) {
    note_ = tr("上次未保存的对局无法恢复（%1），已删除。").arg(broken.join(tr("；")));
    window_.ShowGame();
  }
  if (games.empty()) return;
  std::size_t chosen = 0;
  if (games.size() == 1) {
    QString question = tr("上次的对局没有保存，要恢复吗？");
    if (games[0].older())
      question += QStringLiteral("\n\n") +
                  tr("注意：能恢复的是 %1 时的对局；窗口最后一次改动在 %2，之后的改动没能保存。")
                      .arg(TimeText(games[0].saved.changedAt), TimeText(games[0].lastChange));
    if (platform_.ShowMessage(question, tr("围棋"), MessageButtons::YesNo, MessageIcon::Question) !=
        Answer::Yes) {
      games[0].file.Discard();
      return;
    }
  } else {
    QStringList texts;
    for (const LeftGame& game : games) {
      const SavedGame& s = game.saved;
      QString what;
      if (s.recordLoaded) {
        const std::string* path = Value(s, "path");
        const QString name = path ? QFileInfo(QString::fromUtf8(QByteArray::fromPercentEncoding(
                                                  QByteArray::fromStdString(*path))))
                                        .fileName()
                                  : QString();
        what =
            tr("棋谱 %1，第 %2 手").arg(name.isEmpty() ? tr("（无名）") : name).arg(s.moves.size());
      } else {
        what = tr("对局，%1 手").arg(s.moves.size());
      }
      QString text = tr("%1　%2").arg(TimeText(s.changedAt), what);
      if (game.older())
        text = tr("%1　（之后的改动没能保存，最后改动在 %2）").arg(text, TimeText(game.lastChange));
      texts << text;
    }
    const int answer = platform_.ChooseAutosave(texts);
    if (answer == kKeepAutosaves) return;  // the locks go with `games`: offered again later
    if (answer == kRemoveAutosaves || answer < 0 ||
        static_cast<std::size_t>(answer) >= games.size()) {
      for (LeftGame& game : games) game.file.Discard();
      return;
    }
    chosen = static_cast<std::size_t>(answer);
  }
  // On disk under this window's name before the old file goes.
  if (Restore(games[chosen].saved)) FlushAutosave();
  games[chosen].file.Discard();
}

}  // namespace weiqi
