#include "app/controller/game_autosave.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "app/controller/autosaver.h"
#include "app/controller/game_controller.h"
#include "game/texts.h"
#include "record/autosave.h"
#include "record/autosave_files.h"

namespace weiqi {
namespace {

// How long a change waits for its autosave at most: all a crash can lose, and what a held key's
// steps share.
constexpr int kAutosaveDelay = 100;

// Nothing to lose: an empty board, no record, no move.
bool NothingToKeep(const GameState& g) {
  if (g.RecordLoaded || g.MoveNumber > 0) return false;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col)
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

GameAutosave::GameAutosave(QObject* owner, ControllerHost& host, const GameState& g,
                           GameWindow& window, Platform& platform, const RecordLine& line,
                           const SgfTexts& texts, const ClockKeeper& clock,
                           const HandicapPlacement& handicap, Hooks hooks)
    : owner_(owner),
      host_(host),
      g_(g),
      window_(window),
      platform_(platform),
      line_(line),
      texts_(texts),
      clock_(clock),
      handicap_(handicap),
      hooks_(std::move(hooks)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kAutosaveDelay);
  QObject::connect(&timer_, &QTimer::timeout, [this] { SaveNow(); });
}

GameAutosave::~GameAutosave() = default;

QString GameAutosave::Problem() const {
  if (!writer_) return {};
  const std::string problem = writer_->Problem();
  if (problem.empty()) return {};
  return GameController::tr("自动保存失败：无法写入 %1（%2）。对局照常进行，每次改动都会再试。")
      .arg(QFile::decodeName(QByteArray::fromStdString(writer_->folder())),
           QString::fromStdString(problem));
}

std::uint64_t GameAutosave::BytesWritten() const { return writer_ ? writer_->BytesWritten() : 0; }

std::string GameAutosave::Flush() {
  if (timer_.isActive()) {
    timer_.stop();
    SaveNow();
  }
  return writer_ ? writer_->Flush() : std::string();
}

std::string GameAutosave::path() const { return writer_ ? writer_->path() : std::string(); }

void GameAutosave::Close() {
  timer_.stop();
  if (writer_) writer_->Remove();
}

void GameAutosave::Schedule() {
  if (writer_ && !timer_.isActive()) timer_.start();
}

void GameAutosave::ScheduleClock() {
  const Millis now = clock_.Now();
  if (now - clockSaved_ < 1000) return;
  clockSaved_ = now;
  Schedule();
}

void GameAutosave::SaveNow() {
  if (!writer_ || !host_.Started() || host_.Closing()) return;
  if (NothingToKeep(g_) && handicap_.ToPlace() == 0) {
    writer_->Erase();
    return;
  }
  clockSaved_ = clock_.Now();
  const bool record = g_.RecordLoaded;
  SavedGame saved = SaveGame(g_, record ? &line_ : nullptr, texts_, false);
  saved.extras = hooks_.extras();
  saved.changedAt = WallClock();
  // The record's text is made again only when the tree changed: a step formats nothing.
  // A collection's other games change only with the tree shown, so its revision tells both.
  writer_->Save(std::move(saved), record ? line_.tree().Revision() : 0, [&] {
    if (!record) return FormatSgf(g_, &texts_, 0);
    return hooks_.otherGames ? FormatSgf(line_.tree()) + hooks_.otherGames()
                             : FormatSgf(line_.tree());
  });
}

void GameAutosave::OfferRestore(bool recordNamed) {
  const QString folder = platform_.AutosaveFolder();
  if (folder.isEmpty()) return;
  const std::string dir = QFile::encodeName(folder).toStdString();
  // What the writer says is shown on the window's thread.
  writer_ = std::make_unique<Autosaver>(dir, [this] {
    QMetaObject::invokeMethod(
        owner_, [this] { window_.ShowGame(); }, Qt::QueuedConnection);
  });
  // A record named at start is what the user asked for now; games left behind wait for a
  // start without one.
  if (recordNamed) return;
  // Windows that died before their game could be saved even once: said, since nothing of
  // them can be offered.
  QStringList notes;
  if (const std::vector<std::int64_t> lost = OrphanAutosave::RemoveUnsaved(dir); !lost.empty()) {
    QStringList times;
    for (const std::int64_t t : lost) times << TimeText(t);
    notes << GameController::tr(
                 "上次有 %n 个窗口的对局一次也没能自动保存，无法恢复（最后改动在 %1）。", nullptr,
                 static_cast<int>(lost.size()))
                 .arg(times.join(GameController::tr("、")));
  }
  std::vector<LeftGame> games;
  QStringList broken;
  for (OrphanAutosave& orphan : OrphanAutosave::FindAll(dir)) {
    const std::optional<std::string> bytes = orphan.Read(kMaxAutosaveBytes);
    auto saved = bytes ? ParseSavedGame(*bytes)
                       : Result<SavedGame, std::string>(Tr("Autosave", "文件无法读取"));
    if (saved) {
      // Offered only when it rebuilds: a broken file is no question for the user.
      GameState trial = g_;
      auto tried = RestoreGame(*saved, trial);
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
  if (!broken.isEmpty())
    notes << GameController::tr("上次未保存的对局无法恢复（%1），已删除。")
                 .arg(broken.join(GameController::tr("；")));
  if (!notes.isEmpty()) {
    restoreNote_ = notes.join(QLatin1Char(' '));
    window_.ShowGame();
  }
  if (games.empty()) return;
  std::size_t chosen = 0;
  if (games.size() == 1) {
    QString question = GameController::tr("上次的对局没有保存，要恢复吗？");
    if (games[0].older())
      question += QStringLiteral("\n\n") +
                  GameController::tr(
                      "注意：能恢复的是 %1 时的对局；窗口最后一次改动在 %2，之后的改动没能保存。")
                      .arg(TimeText(games[0].saved.changedAt), TimeText(games[0].lastChange));
    if (platform_.ShowMessage(question, GameController::tr("围棋"), MessageButtons::YesNo,
                              MessageIcon::Question) != Answer::Yes) {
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
        what = GameController::tr("棋谱 %1，第 %2 手")
                   .arg(name.isEmpty() ? GameController::tr("（无名）") : name)
                   .arg(s.moves.size());
      } else {
        what = GameController::tr("对局，%n 手", nullptr, static_cast<int>(s.moves.size()));
      }
      QString text = GameController::tr("%1　%2").arg(TimeText(s.changedAt), what);
      if (game.older())
        text = GameController::tr("%1　（之后的改动没能保存，最后改动在 %2）")
                   .arg(text, TimeText(game.lastChange));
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
  if (hooks_.restore(games[chosen].saved)) Flush();
  games[chosen].file.Discard();
}

}  // namespace weiqi
