#include "app/controller/game_controller.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "app/controller/autosaver.h"
#include "app/controller/book_printing.h"
#include "app/controller/review_booklet.h"
#include "engine/engine_loop.h"
#include "game/game_end.h"
#include "game/handicap.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/quiet_ui.h"
#include "game/texts.h"
#include "platform/file_names.h"
#include "platform/qt_text_decoder.h"
#include "record/analysis_values.h"
#include "record/autosave.h"
#include "record/autosave_files.h"
#include "record/clock_texts.h"
#include "record/game_info.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/new_game.h"
#include "record/open_record.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/record_line.h"
#include "record/record_marks.h"
#include "record/tree_edit.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/seki.h"
#include "scoring/start_up.h"

namespace weiqi {
namespace {

// How long trying an engine may take, starting it included: a big network loads for a while.
constexpr std::int32_t kEngineTrialMs = 15'000;

// Open and save dialogs offer every file, our own records, SGF records and the servers' own
// (read only); SGF, the format every Go program reads, first.
const char* const kRecordFilter =
    QT_TRANSLATE_NOOP("weiqi::GameController",
                      "SGF 棋谱(*.sgf)|*.sgf|棋谱(*.qp)|*.qp|"
                      "Tygem 与 WBaduk 棋谱(*.gib *.ngf)|*.gib *.ngf|所有文件(*.*)|*.*");
// "[dialogs] classic=true": the filters as first designed, our own records selected.
const char* const kClassicRecordFilter = QT_TRANSLATE_NOOP(
    "weiqi::GameController", "所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf");

// The display follows the clock ten times a second: often enough for the seconds, rare enough
// to cost nothing.
constexpr int kClockInterval = 100;
// How long a change waits for its autosave at most: all a crash can lose, and what a held key's
// steps share.
constexpr int kAutosaveDelay = 100;

// The loaded record's moves, as the review's booklet tells its record by them.
std::vector<std::pair<int16, int16>> RecordMoves(const GameState& g) {
  std::vector<std::pair<int16, int16>> moves;
  for (int k = 1; k <= g.RecordLength && k <= g.RecordList.Upper(); ++k)
    moves.emplace_back(g.RecordList.Col(k), g.RecordList.Row(k));
  return moves;
}

bool IsSgfName(const QString& path) {
  return path.endsWith(QLatin1String(".sgf"), Qt::CaseInsensitive);
}

// Tygem's and WBaduk's records, which the program reads but does not write.
bool IsServerRecordName(const QString& path) {
  return path.endsWith(QLatin1String(".gib"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".ngf"), Qt::CaseInsensitive);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// True when `n` is reached from the root: a deleted subtree keeps its nodes, unlinked.
bool InTree(const GameTree& tree, NodeId n) {
  for (NodeId parent = tree.Parent(n); parent != kNoNode; n = parent, parent = tree.Parent(n)) {
    NodeId c = tree.FirstChild(parent);
    while (c != kNoNode && c != n) c = tree.NextSibling(c);
    if (c == kNoNode) return false;
  }
  return n == GameTree::Root();
}

}  // namespace

// A question open on the screen: the computer makes no move and the clock stands still.
class GameController::ModalHold {
 public:
  explicit ModalHold(GameController& c) : c_(c), engine_(*c.engine_) { c_.clock_.Pause(c_.Now()); }
  ~ModalHold() { c_.clock_.Resume(c_.Now()); }
  ModalHold(const ModalHold&) = delete;
  ModalHold& operator=(const ModalHold&) = delete;

 private:
  GameController& c_;
  EngineHold engine_;
};

GameController::GameController(Platform& platform, GameWindow& window, QString folder,
                               QObject* parent)
    : QObject(parent),
      platform_(platform),
      window_(window),
      folder_(std::move(folder)),
      advisor_(MakeGtpDeadStoneAdvisor(folder_ + QStringLiteral("/libstoneai1.so"),
                                       platform.SuggestTime())),
      suggestTime_(platform.SuggestTime()),
      analyst_(MakeLibraryAnalyst(folder_ + QStringLiteral("/libstoneai1.so"),
                                  std::chrono::seconds(60))),
      estimateSettings_(platform.Estimate()),
      progress_(std::make_shared<ReviewProgress>()),
      progressTimer_(new QTimer(this)),
      clockTimer_(new QTimer(this)) {
  // A review's workers count what they have done; the window reads it a few times a second.
  progressTimer_->setInterval(100);
  connect(progressTimer_, &QTimer::timeout, this, [this] {
    window_.ShowReviewProgress(progress_->done, std::max(1, progress_->total.load()));
  });
  clockTimer_->setInterval(kClockInterval);
  connect(clockTimer_, &QTimer::timeout, this, &GameController::ClockTick);
  liveOwnership_ = platform.View().ownership;
  live_ = std::make_unique<LiveAnalysis>(
      [this](const LiveView& view) {
        const bool black = g_.BlackToMove;
        window_.ShowLiveAnalysis(view, black);
        if (view.candidates.empty() || !OnRecordLine()) return;
        const LiveCandidate& best = view.candidates.front();
        LiveNote note{recordLine_.NodeAt(g_.RecordPosition), recordLine_.tree().Stamp(),
                      100 * (black ? best.winRate : 1 - best.winRate), std::nullopt};
        if (best.scoreLead) note.scoreLead = black ? *best.scoreLead : -*best.scoreLead;
        liveNote_ = note;
      },
      // GNU Go analyses nothing live: its hint, as "提示" gives it, for each position.
      [this] {
        if (researching_ && !hinting_) Hint();
      },
      [this] {
        if (researching_) {
          lineText_ = tr("计算机引擎不能研究这个局面");
          ShowAnalysisText();
        }
      });
  autosaveTimer_ = new QTimer(this);
  autosaveTimer_->setSingleShot(true);
  autosaveTimer_->setInterval(kAutosaveDelay);
  connect(autosaveTimer_, &QTimer::timeout, this, &GameController::AutosaveNow);
  Ui u = window_.ui();
  engine_ = std::make_unique<EngineLoop>(
      g_, u, folder_ + QStringLiteral("/libstoneai1.so"), [this](const QString& text) {
        EngineFailed(text);
        platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Information);
      });
  platform_.SetEngineTrier([this](const QString& command) { return TryEngine(command); });
  platform_.SetLevelAsker([this](const QString& engine, std::function<void(bool)> answer) {
    AskListsLevel(engine, std::move(answer));
  });
  // The computer is told its time and answers within it.
  engine_->SetClock([this]() -> std::optional<EngineTime> {
    if (!clock_.active() || clock_.paused()) return std::nullopt;
    return EngineTimeOf(clock_.control(), clock_.Time(clock_.blackToMove(), Now()));
  });
  // While the computer thinks, the pointer says so.
  connect(engine_.get(), &EngineLoop::callStarted, this, [this] { window_.ShowBusy(); });
  connect(engine_.get(), &EngineLoop::callFinished, this, [this] {
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
    window_.ShowRecordTexts();
    engineIntoRecord_ = MoveGoesIntoRecord();
    // The computer's move, played after this signal, ends like a handler.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (std::exchange(engineIntoRecord_, false)) FollowPlayedMove();
          FollowClock();
          window_.ShowGame();
          CheckGameEnd();
          Autosave();
        },
        Qt::QueuedConnection);
  });
}

GameController::~GameController() = default;

bool GameController::ComputerThinking() const { return engine_->CallOut(); }

void GameController::Start() {
  started_ = true;
  if (!SetStartUpValues(g_)) return;
  g_.Komi = platform_.Komi();
  Ui u = window_.ui();
  u.feedback.SetTurnPointer(g_.BlackToMove);
  SetReviewing(g_, u.controls, false);
  ShowCounters(g_, u.controls);
  window_.ShowGame();
  CheckGameEnd();
  OfferRestore();
  if (!openAtStart_.isEmpty())
    QMetaObject::invokeMethod(
        this,
        [this] {
          const QString path = std::exchange(openAtStart_, QString());
          LoadRecordFile(path, std::exchange(openAtStartBytes_, QByteArray()));
          Changed();
        },
        Qt::QueuedConnection);
}

void GameController::Close() {
  closing_ = true;
  live_->Stop();
  autosaveTimer_->stop();
  if (autosave_) autosave_->Remove();
  if (analyst_) analyst_->CancelAll();
  if (suggestionWait_) suggestionWait_->quit();
  engine_->Shutdown();
}

int GameController::RecordMovesOnBoard() const {
  if (!g_.RecordLoaded) return 0;
  const int agree = agreement_.Count(g_.MoveList, g_.RecordList);
  return std::min({static_cast<int>(g_.MoveNumber), static_cast<int>(g_.RecordLength), agree});
}

void GameController::SetDeadStoneAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor) {
  advisor_ = std::move(advisor);
  ++suggestionTicket_;
  suggesting_ = suggestAgain_ = false;
  if (suggestionWait_) suggestionWait_->quit();
}

void GameController::Changed() {
  // Asked several times below: followed once, from what changed.
  agreement_.Follow(g_.MoveList, g_.RecordList);
  FollowClock();
  KeepOwnMoves();
  ShowMarks();
  ForgetStaleAnalysis();
  if (researching_ && started_ && !closing_) {
    KeepLiveNote();
    live_->Follow(analyst_, g_, liveOwnership_, SideEngine());
  }
  if (estimateSettings_.everyMove && started_ && !closing_ &&
      (!estimateFor_ || !(*estimateFor_ == Snapshot())))
    AskEstimate();
  window_.ShowGame();
  CheckGameEnd();
  Autosave();
  engine_->Poke();
}

void GameController::ShowMarks() {
  std::vector<PointMark> now;
  if (OnRecordLine() && !squaresShown_) now = RecordMarksAt(recordLine_, g_.RecordPosition);
  // A rebuild may have painted the cells afresh: the marks are drawn again each time.
  if (now.empty() && marksShown_.empty()) return;
  Ui u = window_.ui();
  ShowRecordMarks(g_, u.cells, marksShown_, now);
  marksShown_ = std::move(now);
}

void GameController::CheckGameEnd() {
  if (!started_) return;
  if (!BothPassed(g_)) {
    endSeen_ = false;
    return;
  }
  if (endSeen_) return;
  endSeen_ = true;
  QMetaObject::invokeMethod(this, &GameController::SuggestDeadStones, Qt::QueuedConnection);
}

void GameController::SuggestDeadStones() {
  if (!advisor_ || !NoDeadMarks(g_)) return;
  if (suggesting_) {
    // The advisor answers one question at a time: this one follows the one out.
    if (!(suggestedFor_ == Snapshot())) suggestAgain_ = true;
    return;
  }
  const std::uint64_t ticket = ++suggestionTicket_;
  suggestedFor_ = Snapshot();
  suggesting_ = true;
  suggestAgain_ = false;
  window_.ShowBusy();
  // GNU Go may think for minutes: the window goes on while it does, with the question's own
  // copy of the game.
  const bool asked =
      work_.Run([advisor = advisor_, position = g_] { return advisor->Statuses(position); },
                [this, ticket](const std::optional<EngineStatuses>& statuses) {
                  TakeSuggestion(ticket, statuses);
                });
  if (!asked) {
    suggesting_ = false;  // no suggestion; the user marks by hand
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
  }
}

void GameController::TakeSuggestion(std::uint64_t ticket,
                                    const std::optional<EngineStatuses>& statuses) {
  if (ticket != suggestionTicket_ || !suggesting_) return;
  suggesting_ = false;
  Ui u = window_.ui();
  if (statuses && suggestedFor_ == Snapshot() && NoDeadMarks(g_)) {
    // The seki goes with the board it was told for; the count finds the rest itself.
    suggestedSeki_ = statuses->seki;
    suggestedBoard_ = g_.Board;
    MarkSuggestedDead(g_, u.cells, statuses->dead);
  }
  u.feedback.SetTurnPointer(g_.BlackToMove);
  if (suggestionWait_) suggestionWait_->quit();
  // Wanted meanwhile for the game as it is now: by a count waiting, or by the game's end.
  if (suggestAgain_ && (suggestionWait_ || BothPassed(g_))) SuggestDeadStones();
  suggestAgain_ = false;
}

namespace {

// While the count waits for the dead stones: presses, keys and shortcuts are dropped, as the
// board they meant is about to be counted, except Esc, which gives the wait up.
class WaitInput final : public QObject {
 public:
  explicit WaitInput(std::function<void()> cancel) : cancel_(std::move(cancel)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~WaitInput() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) cancel_();
        return true;
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

 private:
  std::function<void()> cancel_;
};

}  // namespace

void GameController::WaitForSuggestion() {
  // The advisor gives up at the limit; the margin covers killing its engine.
  const auto deadline = std::chrono::steady_clock::now() + suggestTime_ + std::chrono::seconds(2);
  QEventLoop wait;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
  suggestionWait_ = &wait;
  bool cancelled = false;
  const WaitInput input([&] {
    if (cancelled) return;
    cancelled = true;
    if (advisor_) advisor_->Cancel();
    wait.quit();
  });
  while (suggesting_ && !closing_ && !cancelled) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    window_.ShowBusy();  // until the answer comes, or Esc
    timer.start(left);
    // Painting and answers go on.
    wait.exec();
  }
  suggestionWait_ = nullptr;
  if (suggesting_) {
    // Given up: an answer coming later must not mark the board being counted.
    ++markGeneration_;
    suggestAgain_ = false;
  }
  window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
}

// An answer the engine may be working out belongs to the game before the change.
void GameController::ReplaceGame(const std::function<void(GameState&, Ui&)>& change) {
  Ui u = window_.ui();
  change(g_, u);
  engine_->PositionReplaced();
  ++markGeneration_;
  Changed();
}

void GameController::PressPoint(int index, int button) {
  if (engine_->CallOut()) return;  // the computer is thinking about this very position
  if (placing_ > 0) {
    if (button == 1) PlaceHandicapStone(index);
    Changed();
    return;
  }
  if (EditMode()) {
    if (button != 1) return;
    const auto col = static_cast<int16>(ColOfIndex(index)),
               row = static_cast<int16>(RowOfIndex(index));
    Edit([this, col, row](GameState& g, Ui& u) {
      return EditPoint(g, u, recordLine_, editTool_, col, row);
    });
    return;
  }
  Ui u = window_.ui();
  if (button == 2) {
    ToggleDeadGroupAt(g_, u, index);
    ++markGeneration_;  // the user's own marks: an answer asked before must not add to them
  } else {
    const bool intoRecord = MoveGoesIntoRecord();
    PlayMove(g_, u, index, button);
    if (intoRecord) FollowPlayedMove();
  }
  Changed();
}

void GameController::PlayersChanged() { Changed(); }

void GameController::StartEngine() {
  // "开始" tries again: what failed before is said again if it fails again.
  if (!engineNote_.isEmpty()) EngineFailed({});
  engine_->Start();
}

void GameController::StopEngine() {
  SetEngineRunning(g_, window_.ui().controls, false);
  Changed();
}

void GameController::OpenRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("装入");
  const bool classic = platform_.ClassicFileDialogs();
  setup.filter = tr(classic ? kClassicRecordFilter : kRecordFilter);
  setup.selectedFilter = classic ? 2 : 1;
  setup.initialFolder = DialogFolder();
  const std::optional<QString> path = platform_.OpenFileDialog(setup);
  if (!path || path->isEmpty()) return;
  if (LoadRecordFile(*path, FileNameBytes(*path)))
    platform_.RememberFolder(QFileInfo(*path).absolutePath());
  Changed();
}

void GameController::ShowError(const QString& text) {
  platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Warning);
}

bool GameController::LoadRecordFile(const QString& path, const QByteArray& bytes) {
  // Read through the core, which refuses a FIFO or a device before opening it: the window
  // would hang on it otherwise.
  auto opened = OpenRecordFile((bytes.isEmpty() ? QFile::encodeName(path) : bytes).toStdString(),
                               ProgramTextDecoder());
  if (!opened) {
    const OpenFailure& e = opened.error();
    const QString why = QString::fromStdString(e.message);
    if (e.kind == OpenFailure::Kind::TooLarge)
      ShowError(tr("“%1”太大，不是棋谱文件。").arg(path));
    else if (e.kind == OpenFailure::Kind::Unparsable && e.format == RecordFormat::Qp)
      ShowError(tr("无法装入棋谱“%1”：第 %2 行：%3").arg(path).arg(e.line).arg(why));
    else
      ShowError(tr("无法装入棋谱“%1”：%2").arg(path, why));
    return false;
  }
  if (opened->games.size() > 1) {
    // A collection: which game, asked as the file opens.
    QStringList games;
    for (const GameTree& game : opened->games) games << FromView(GameSummary(game));
    std::optional<int> chosen;
    {
      ModalHold hold(*this);  // its dialog must not let the computer move meanwhile
      chosen = platform_.ChooseGameDialog(path, games);
    }
    if (!chosen || *chosen < 0 || *chosen >= games.size()) return false;
    if (*chosen != 0) {
      opened = ChooseGame(std::move(*opened), static_cast<std::size_t>(*chosen));
      if (!opened) {
        ShowError(
            tr("无法装入棋谱“%1”：%2").arg(path, QString::fromStdString(opened.error().message)));
        return false;
      }
    }
  }
  recordPath_ = path;
  gameSummaries_.clear();
  ShowOpenedGame(std::move(*opened));
  return true;
}

void GameController::ShowOpenedGame(OpenedRecord opened) {
  const std::optional<float> komi = opened.komi;
  games_ = std::move(opened.games);
  gameOrigins_ = std::move(opened.origins);
  game_ = opened.game;
  recordLine_ = RecordLine(std::move(opened.tree));
  departure_.reset();
  edits_.Clear();  // the edits were another record's
  Ui u = window_.ui();
  LoadRecordLine(g_, u, recordLine_);
  clock_.Stop();  // a record is reviewed, not played against the clock
  ShowClocks(Now());
  g_.Komi = komi ? *komi : platform_.Komi();
  g_.Rules = RulesFromSgf(recordLine_.tree().Text(GameTree::Root(), "RU"));
  setup_.reset();
  placing_ = 0;
  ++placementTicket_;
  engine_->PositionReplaced();
  window_.SetTitle(tr("围棋-") + recordPath_);
  recordTexts_ = std::move(opened.texts);
  mainLineAgreed_ = false;
  window_.ShowRecordTexts();
}

QStringList GameController::GameSummaries() const {
  if (games_.empty()) return {};
  // The others' lines are made once, as the file opens; the one shown follows its edits.
  if (static_cast<std::size_t>(gameSummaries_.size()) != games_.size()) {
    gameSummaries_.clear();
    for (const GameTree& game : games_) gameSummaries_ << FromView(GameSummary(game));
  }
  QStringList out = gameSummaries_;
  out[static_cast<qsizetype>(game_)] = FromView(GameSummary(recordLine_.tree()));
  return out;
}

void GameController::SwitchGame(std::size_t k) {
  if (!started_ || k >= games_.size() || k == game_ || engine_->CallOut() || placing_ > 0) return;
  auto sgf = MainLineRecord(games_[k], gameOrigins_[k]);
  if (!sgf) {
    // Not a game this board shows (another size, another game): the board stays as it is.
    ShowError(tr("无法装入棋谱“%1”：第 %2 局：%3")
                  .arg(recordPath_)
                  .arg(k + 1)
                  .arg(QString::fromStdString(sgf.error().message)));
    return;
  }
  games_[game_] = TreeToSave();  // kept as it stands, the moves played on it included
  if (static_cast<std::size_t>(gameSummaries_.size()) == games_.size())
    gameSummaries_[static_cast<qsizetype>(game_)] = FromView(GameSummary(games_[game_]));
  OpenedRecord opened;
  TakeSgfRecord(opened, std::move(*sgf));
  opened.games = std::move(games_);
  opened.origins = std::move(gameOrigins_);
  opened.game = k;
  ShowOpenedGame(std::move(opened));
  Changed();
  Autosave();
}

QString FirstDialogFolder(const QString& last, const QString& program, const QString& documents,
                          bool programFirst) {
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  // An installed program's folder is not the user's to write.
  if (programFirst && QFileInfo(program).isDir() && QFileInfo(program).isWritable()) return program;
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString GameController::DialogFolder() const {
  return FirstDialogFolder(platform_.LastFolder(), folder_, platform_.DocumentsFolder(),
                           platform_.ClassicFileDialogs());
}

void GameController::ToggleAnalysis() {
  squaresShown_ = weiqi::ToggleAnalysis(g_, scoring_, window_.ui().cells, squaresShown_);
  Changed();
}

void GameController::TakeBack() {
  if (departure_ && g_.Reviewing && OnRecordLine()) return TakeBackPlayedMove();
  ReplaceGame([this](GameState& g, Ui& u) { TakeBackOnLine(g, u, recordLine_); });
}

void GameController::TakeBackPlayedMove() {
  const Departure d = *departure_;
  // Stepped back before the branch point: the board is in review there already.
  if (g_.MoveNumber <= d.position) return;
  ReplaceGame([this, d](GameState& g, Ui& u) {
    StepBackOnLine(g, u, recordLine_);
    // Against the computer the person's own move goes too, as "悔棋" does off the record.
    if ((u.controls.PlayerChoice(true) == kPerson) != (u.controls.PlayerChoice(false) == kPerson))
      while (g.MoveNumber > d.position && !PersonToMove(g, u.controls)) {
        const int16 before = g.MoveNumber;
        StepBackOnLine(g, u, recordLine_);
        if (g.MoveNumber >= before) break;
      }
    if (g.MoveNumber != d.position) return;
    // Back at the branch point: the record goes on as it did before the moves were played.
    if (InTree(recordLine_.tree(), d.leaf)) ChooseVariationOnBoard(g, u, recordLine_, d.leaf);
    departure_.reset();
  });
}

void GameController::SaveRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("保存");
  const bool classic = platform_.ClassicFileDialogs();
  setup.filter = tr(classic ? kClassicRecordFilter : kRecordFilter);
  const int sgfFilter = classic ? 3 : 1;
  setup.selectedFilter = classic ? 2 : sgfFilter;
  setup.defaultExtension = classic ? QStringLiteral("qp") : QStringLiteral("sgf");
  setup.initialFolder = DialogFolder();
  setup.presetName = QStringLiteral("gorec%1").arg(g_.SaveSerial);
  // A loaded record is proposed under its own name, in its own format.
  if (g_.RecordLoaded && !recordPath_.isEmpty()) {
    setup.presetName = QFileInfo(recordPath_).fileName();
    if (IsSgfName(recordPath_)) {
      setup.selectedFilter = sgfFilter;
      setup.defaultExtension = QStringLiteral("sgf");
    } else if (IsServerRecordName(recordPath_)) {
      // Read only: a Tygem or WBaduk record is saved as SGF, beside it by default.
      setup.presetName = QFileInfo(recordPath_).completeBaseName() + QStringLiteral(".sgf");
      setup.selectedFilter = sgfFilter;
      setup.defaultExtension = QStringLiteral("sgf");
    } else {
      setup.selectedFilter = 2;
      setup.defaultExtension = QStringLiteral("qp");
    }
  }
  const std::optional<QString> path = platform_.SaveFileDialog(setup);
  if (!path || path->isEmpty()) return;
  if (IsServerRecordName(*path)) {
    ShowError(tr("无法保存棋谱“%1”：本程序只读 Tygem（.gib）和 WBaduk（.ngf）的棋谱，"
                 "请保存为 .sgf 或 .qp。")
                  .arg(*path));
    return;
  }

  const bool sgf = IsSgfName(*path);
  // A ".qp" file holds the game on the board only: asked once when the record holds more.
  if (!sgf && g_.RecordLoaded && !mainLineAgreed_ &&
      (games_.size() > 1 ||
       recordLine_.tree().NodeCount() >
           recordLine_.tree().PathTo(recordLine_.NodeAt(RecordMovesOnBoard())).size())) {
    if (platform_.ShowMessage(
            tr("这个棋谱还有盘上这一路之外的变化或着手，.qp 棋谱只能保存盘上这一路。\n"
               "只保存盘上这一路吗？"),
            tr("保存"), MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
      return;
    mainLineAgreed_ = true;
  }
  // A game set up in the window carries its game information as the record's root
  // properties; one against the clock its time control and each move's time left.
  SgfTexts timed = setup_ && !g_.RecordLoaded ? recordTexts_ : SgfTexts{};
  if (sgf && !g_.RecordLoaded && clock_.control().enabled())
    AddClockProperties(timed, clock_.control(), clock_.history(),
                       static_cast<std::size_t>(clockBase_));
  // As SGF, a loaded record is saved whole, the moves after the position reached included.
  std::string bytes = !sgf              ? FormatRecordFile(g_)
                      : g_.RecordLoaded ? FormatSgf(TreeToSave())
                                        : FormatSgf(g_, &timed, timed.moves.size());
  // A collection is saved whole: its other games as they stand, in their order.
  if (sgf && g_.RecordLoaded && games_.size() > 1) {
    std::string all;
    for (std::size_t k = 0; k < games_.size(); ++k)
      all += k == game_ ? bytes : FormatSgf(games_[k]);
    bytes = std::move(all);
  }
  QString problem;
  if (!platform_.SaveFile(*path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          &problem)) {
    ShowError(tr("无法保存棋谱“%1”：%2").arg(*path, problem));
    return;
  }
  platform_.RememberFolder(QFileInfo(*path).absolutePath());
  ++g_.SaveSerial;
  Changed();
}

void GameController::StepForward() {
  ReplaceGame([this](GameState& g, Ui& u) { StepForwardOnLine(g, u, recordLine_); });
}

void GameController::StepBack() {
  ReplaceGame([this](GameState& g, Ui& u) { StepBackOnLine(g, u, recordLine_); });
}

void GameController::ReturnToRecord() {
  if (departure_) {
    // Back to the branch point on the line the review followed before moves were played.
    const Departure d = *std::exchange(departure_, std::nullopt);
    ReplaceGame([this, d](GameState& g, Ui& u) {
      const bool kept = InTree(recordLine_.tree(), d.leaf);  // else the lines share d.position
      recordLine_.Follow(
          kept ? d.leaf : recordLine_.NodeAt(std::min<int>(d.position, recordLine_.MoveCount())));
      ReplayLineTo(g, u, recordLine_, d.position);
      g.BranchPosition = d.position;
    });
    return;
  }
  ReplaceGame([this](GameState& g, Ui& u) { ReturnToLine(g, u, recordLine_); });
}

bool GameController::MoveGoesIntoRecord() const {
  if (!started_ || !g_.Reviewing || !OnRecordLine()) return false;
  const GameTree& tree = recordLine_.tree();
  // A root that holds the first move has no place for another first move beside it.
  if (g_.RecordPosition == 0 && tree.Move(GameTree::Root()).IsMove()) return false;
  return departure_ || tree.FirstChild(recordLine_.NodeAt(g_.RecordPosition)) != kNoNode;
}

void GameController::FollowPlayedMove() {
  const int16 k = g_.RecordPosition;
  if (!g_.RecordLoaded || g_.MoveNumber != k + 1 || g_.MoveList.Upper() < k + 1) return;
  // The turn has passed on: the move is the other side's.
  const TreeMove move{g_.BlackToMove ? kWhite : kBlack, g_.MoveList.Col(k + 1),
                      g_.MoveList.Row(k + 1)};
  GameTree& tree = recordLine_.tree();
  const NodeId child = tree.AddMove(recordLine_.NodeAt(k), move);
  if (child != recordLine_.NextAt(k)) {
    if (!departure_)
      departure_ = Departure{recordLine_.nodes().back(), k};
    else if (k < departure_->position)
      departure_->position = k;  // before the branch point: the lines are one up to here
  }
  weiqi::ChooseVariation(g_, recordLine_, child);
  g_.RecordPosition = static_cast<int16>(k + 1);
  if (departure_) g_.BranchPosition = departure_->position;
  SetReviewing(g_, window_.ui().controls, true);
}

void GameController::GoToNode(NodeId node) {
  if (!started_ || !g_.RecordLoaded || engine_->CallOut() || placing_ > 0) return;
  if (!InTree(recordLine_.tree(), node)) return;
  ReplaceGame([this, node](GameState& g, Ui& u) { GoToNodeOnLine(g, u, recordLine_, node); });
}

bool GameController::OnRecordLine() const {
  return g_.RecordLoaded && g_.MoveNumber == g_.RecordPosition &&
         RecordMovesOnBoard() == g_.MoveNumber;
}

void GameController::ChooseVariation(int step) {
  if (!started_ || !OnRecordLine() || !g_.Reviewing) return;
  const NodeId at = recordLine_.BranchAt(g_.RecordPosition);
  const std::vector<NodeId> children = recordLine_.tree().Children(at);
  if (children.size() < 2) return;
  const NodeId next = recordLine_.ChosenAt(g_.RecordPosition);
  const auto here = std::find(children.begin(), children.end(), next) - children.begin();
  const auto to =
      std::clamp<std::ptrdiff_t>(here + step, 0, static_cast<std::ptrdiff_t>(children.size()) - 1);
  if (to == here) return;
  ChooseVariationHere(children[static_cast<std::size_t>(to)]);
}

void GameController::ChooseVariationHere(NodeId child) {
  Ui u = window_.ui();
  if (!ChooseVariationOnBoard(g_, u, recordLine_, child)) return Changed();
  // The variation sets other stones up: the board was rebuilt.
  engine_->PositionReplaced();
  ++markGeneration_;
  Changed();
}

void GameController::GoToVariation(NodeId child) {
  if (!started_ || !OnRecordLine() || !g_.Reviewing) return;
  if (recordLine_.tree().Parent(child) != recordLine_.BranchAt(g_.RecordPosition)) return;
  // A variation that begins by setting stones up shows them; one that begins with a move
  // plays it.
  const bool setup = !recordLine_.tree().Move(child).IsMove();
  ChooseVariationHere(child);
  if (!setup) StepForward();
}

void GameController::SetComment(NodeId node, const QString& text) {
  if (!started_ || !OnRecordLine()) return;
  const auto shown = recordLine_.NodesAt(g_.RecordPosition);
  if (std::find(shown.begin(), shown.end(), node) == shown.end()) return;
  const QByteArray utf8 = text.toUtf8();
  const std::string_view value(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  if (recordLine_.tree().Comment(node) == value) return;
  recordLine_.tree().SetComment(node, value);
  RecordChanged();
}

bool GameController::IsVariationHere(NodeId child) const {
  return started_ && g_.Reviewing && OnRecordLine() && child != GameTree::Root() &&
         recordLine_.tree().Parent(child) == recordLine_.BranchAt(g_.RecordPosition);
}

void GameController::MakeMainLine(NodeId child) {
  if (!IsVariationHere(child)) return;
  GameTree& tree = recordLine_.tree();
  const std::vector<NodeId> path = tree.PathTo(child);
  if (std::all_of(path.begin(), path.end(), [&](NodeId n) { return tree.ChildIndex(n) == 0; }))
    return;
  edits_.Done({tree, recordLine_.NodeAt(g_.RecordPosition), g_.RecordPosition});
  tree.MakeMainLine(child);
  Changed();  // the letters of the variations on the board and in the list follow
  RecordChanged();
}

void GameController::DeleteVariation(NodeId child) {
  if (!IsVariationHere(child)) return;
  {
    ModalHold hold(*this);  // its question must not let the computer move meanwhile
    const std::size_t index = recordLine_.tree().ChildIndex(child);
    const TreeMove& m = recordLine_.tree().Move(child);
    const QString letter = index < 26 ? QString(QChar(static_cast<char16_t>(u'A' + index)))
                                      : QString::number(index + 1);
    const QString move = !m.IsMove()            ? QString()
                         : IsPass(m.col, m.row) ? tr("停一手")
                                                : FromView(PointName(m.col, m.row));
    const QString name = move.isEmpty() ? letter : letter + QStringLiteral(": ") + move;
    if (platform_.ShowMessage(tr("删除变化“%1”和它后面的全部着手与注释吗？").arg(name),
                              tr("删除变化"), MessageButtons::YesNo,
                              MessageIcon::Question) != Answer::Yes)
      return;
  }
  edits_.Done({recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition), g_.RecordPosition});
  ReplaceGame(
      [this, child](GameState& g, Ui& u) { weiqi::DeleteVariation(g, u, recordLine_, child); });
  RecordChanged();
}

void GameController::EditGameInfo() {
  if (!started_ || !g_.RecordLoaded) return;
  std::optional<GameInfoTexts> chosen;
  GameInfoTexts initial;
  GameTree& tree = recordLine_.tree();
  for (const std::string_view name : kEditedGameInfo)
    initial.emplace_back(std::string(name), FromView(tree.Text(GameTree::Root(), name)));
  {
    ModalHold hold(*this);  // its dialog must not let the computer move meanwhile
    chosen = platform_.GameInfoDialog(initial);
  }
  if (!chosen) return;
  bool changed = false;
  for (const auto& [name, text] : *chosen) {
    const auto before = std::find_if(initial.begin(), initial.end(),
                                     [&](const auto& field) { return field.first == name; });
    const QString value = text.trimmed();
    if (before == initial.end() || before->second == value) continue;  // only what it edits
    const QByteArray utf8 = value.toUtf8();
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    SetGameInfo(tree, recordTexts_, name, bytes);
    if (name == "KM") g_.Komi = KomiValue(bytes).value_or(platform_.Komi());
    if (name == "RU") g_.Rules = RulesFromSgf(bytes);
    changed = true;
  }
  if (!changed) return;
  window_.ShowRecordTexts();
  Changed();
  RecordChanged();
}

void GameController::RecordChanged() {
  emit recordChanged();
  Autosave();
}

bool GameController::EditReady() const {
  return started_ && g_.RecordLoaded && OnRecordLine() && !engine_->CallOut() && placing_ == 0;
}

void GameController::GoOntoOwnLine() {
  if (!g_.RecordLoaded || OnRecordLine()) return;
  // The board's own moves are the record's already: the line goes through them.
  const NodeId last = AddOwnMoves(recordLine_.tree());
  departure_.reset();
  ReplaceGame([this, last](GameState& g, Ui& u) {
    recordLine_.Follow(last);
    ReplayLineTo(g, u, recordLine_, MovesTo(recordLine_.tree(), last));
  });
}

void GameController::Edit(const std::function<bool(GameState&, Ui&)>& edit) {
  // A move (a pass) made in the mode at the line's end left it: the line follows the board.
  if (EditMode() && started_ && !engine_->CallOut() && placing_ == 0) GoOntoOwnLine();
  if (!EditReady()) return;
  EditHistory::State before{recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition),
                            g_.RecordPosition};
  bool changed = false;
  ReplaceGame([&](GameState& g, Ui& u) { changed = edit(g, u); });
  if (!changed) return;
  edits_.Done(std::move(before));
  window_.ShowRecordTexts();
  RecordChanged();
}

void GameController::StepEdits(bool back) {
  if (!started_ || !g_.RecordLoaded || engine_->CallOut() || placing_ > 0) return;
  const int onLine = RecordMovesOnBoard();
  EditHistory::State state{recordLine_.tree(), recordLine_.NodeAt(onLine), onLine};
  if (!(back ? edits_.Undo(state) : edits_.Redo(state))) return;
  departure_.reset();
  ReplaceGame([this, &state](GameState& g, Ui& u) {
    const int k = state.position;
    recordLine_.tree() = std::move(state.tree);
    recordLine_.Follow(state.node);
    ReplayLineTo(g, u, recordLine_, k);
  });
  window_.ShowRecordTexts();
  RecordChanged();
}

void GameController::UndoEdit() { StepEdits(true); }

void GameController::RedoEdit() { StepEdits(false); }

void GameController::MakeRecordOfGame() {
  // As "保存" writes it: a game set up in the window keeps its players and the rest.
  SgfTexts texts = setup_ ? recordTexts_ : SgfTexts{};
  auto opened =
      ParseRecordText("game.sgf", FormatSgf(g_, &texts, texts.moves.size()), ProgramTextDecoder());
  if (!opened) return;
  const float komi = g_.Komi;
  recordLine_ = RecordLine(std::move(opened->tree));
  games_.clear();
  recordTexts_ = std::move(opened->texts);
  departure_.reset();
  mainLineAgreed_ = false;
  ReplaceGame([this](GameState& g, Ui& ui) {
    LoadRecordLine(g, ui, recordLine_);
    StepToLineEnd(g, ui, recordLine_);
  });
  g_.Komi = komi;
  clock_.Stop();
  ShowClocks(Now());
}

void GameController::SetEditMode(bool on) {
  if (!started_ || on == EditMode()) return;
  if (!on) {
    editHold_.reset();
    emit editModeChanged(false);
    window_.ShowRecordTexts();
    Changed();
    return;
  }
  if (engine_->CallOut() || placing_ > 0) return;
  if (!g_.RecordLoaded) {
    MakeRecordOfGame();
    if (!g_.RecordLoaded) return;
  } else {
    GoOntoOwnLine();
  }
  editHold_ = std::make_unique<EngineHold>(*engine_);
  emit editModeChanged(true);
  window_.ShowRecordTexts();
  Changed();
}

void GameController::CopyVariation() {
  if (!started_ || !g_.RecordLoaded || !OnRecordLine()) return;
  const NodeId n = MoveNodeAt(recordLine_, g_.RecordPosition);
  if (n != kNoNode) copied_ = weiqi::CopyVariation(recordLine_.tree(), n);
}

void GameController::PasteVariation() {
  if (!copied_) return;
  Edit([this](GameState& g, Ui&) {
    const NodeId at = recordLine_.NodeAt(g.RecordPosition);
    weiqi::ChooseVariation(g, recordLine_, weiqi::PasteVariation(recordLine_.tree(), at, *copied_));
    return true;
  });
}

void GameController::SetMoveAnnotation(MoveAnnotation a) {
  Edit([this, a](GameState& g, Ui&) {
    const NodeId n = MoveNodeAt(recordLine_, g.RecordPosition);
    if (n == kNoNode) return false;
    GameTree& tree = recordLine_.tree();
    const MoveAnnotation now = MoveAnnotationOf(tree, n);
    weiqi::SetMoveAnnotation(tree, n, now == a ? MoveAnnotation::None : a);
    return now != MoveAnnotation::None || a != MoveAnnotation::None;
  });
}

void GameController::SetPositionAnnotation(PositionAnnotation a) {
  Edit([this, a](GameState& g, Ui&) {
    const NodeId n = recordLine_.NodeAt(g.RecordPosition);
    GameTree& tree = recordLine_.tree();
    const PositionAnnotation now = PositionAnnotationOf(tree, n);
    weiqi::SetPositionAnnotation(tree, n, now == a ? PositionAnnotation::None : a);
    return now != PositionAnnotation::None || a != PositionAnnotation::None;
  });
}

MoveAnnotation GameController::MoveAnnotationHere() const {
  if (!g_.RecordLoaded || !OnRecordLine()) return MoveAnnotation::None;
  const NodeId n = MoveNodeAt(recordLine_, g_.RecordPosition);
  return n == kNoNode ? MoveAnnotation::None : MoveAnnotationOf(recordLine_.tree(), n);
}

PositionAnnotation GameController::PositionAnnotationHere() const {
  if (!g_.RecordLoaded || !OnRecordLine()) return PositionAnnotation::None;
  return PositionAnnotationOf(recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition));
}

void GameController::KeepOwnMoves() {
  if (!g_.RecordLoaded || RecordMovesOnBoard() >= g_.MoveNumber) return;
  GameTree& tree = recordLine_.tree();
  // A root that plays move 1 itself leaves no place for another move 1: its move goes to a node
  // of its own, and the line runs through it as before.
  if (RecordMovesOnBoard() == 0 && tree.Move(GameTree::Root()).IsMove()) {
    const NodeId end = recordLine_.nodes().back();
    tree.SplitMove(GameTree::Root());
    recordLine_.Follow(end);
  }
  AddOwnMoves(tree);
}

GameTree GameController::TreeToSave() const {
  GameTree tree = recordLine_.tree();
  AddOwnMoves(tree);
  // Komi and a decided result are the game's own; a record's RE stands while the game on the
  // board has none.
  tree.SetProperty(GameTree::Root(), "KM", {FormatPoints(g_.Komi)});
  const std::string re = SgfResultValue(g_.Result);
  if (!re.empty()) tree.SetProperty(GameTree::Root(), "RE", {re});
  return tree;
}

NodeId GameController::AddOwnMoves(GameTree& tree) const {
  // The board's own moves after it left the line, by turns after the line's last move there.
  const int onLine = RecordMovesOnBoard();
  NodeId at = recordLine_.NodeAt(onLine);
  int16 colour = kBlack;
  if (onLine > 0) {
    colour = recordLine_.tree().Move(recordLine_.NodesAt(onLine).front()).colour == kBlack ? kWhite
                                                                                           : kBlack;
  } else {
    colour = g_.FirstToMove ? kBlack : kWhite;
  }
  for (int k = onLine + 1; k <= g_.MoveNumber && k <= g_.MoveList.Upper(); ++k) {
    at = tree.AddMove(at, {colour, g_.MoveList.Col(k), g_.MoveList.Row(k)});
    colour = colour == kBlack ? kWhite : kBlack;
  }
  return at;
}

void GameController::ClearForNewGame(float komi) {
  Ui u = window_.ui();
  weiqi::NewGame(g_, u);
  g_.Komi = komi;
  g_.Rules = GameRules::Unknown;  // the immediate new game: the count asks
  engine_->PositionReplaced();
  window_.WipeSheet();
  recordPath_.clear();
  recordTexts_ = {};
  recordLine_ = RecordLine();
  games_.clear();
  edits_.Clear();
  if (editHold_) {  // a new game is played, not edited
    editHold_.reset();
    emit editModeChanged(false);
  }
  departure_.reset();
  setup_.reset();
  placing_ = 0;
  ++placementTicket_;  // a placement still being worked out belongs to no game now
  clock_.Stop();
  ShowClocks(Now());
}

void GameController::NewGame() {
  if (!platform_.NewGameDialogWanted()) {
    ClearForNewGame(platform_.Komi());
    StartClock(platform_.NewGameSettings().clock);  // the time control last chosen
    Changed();
    return;
  }
  std::optional<NewGameSetup> chosen;
  {
    ModalHold hold(*this);  // its dialog must not let the computer move meanwhile
    NewGameSetup initial = platform_.NewGameSettings();
    // Who plays is what the settings remember, unless the drop-downs were changed since the
    // last new game: then what they show.
    const Controls& controls = window_.ui().controls;
    const std::pair<int, int> shown{controls.PlayerChoice(true), controls.PlayerChoice(false)};
    if (shown != playersSet_) {
      initial.black.computer = shown.first == kComputer;
      initial.white.computer = shown.second == kComputer;
    }
    chosen = platform_.NewGameDialog(initial);
    if (!chosen) return;
    platform_.SaveNewGameSettings(*chosen);
  }
  StartGame(*chosen);
}

void GameController::EngineFailed(const QString& text) {
  engineNote_ = text;
  window_.ShowGame();
}

void GameController::ChooseEngines(const NewGameSetup& setup) {
  engineNote_.clear();
  const EngineList list = platform_.Engines();
  QStringList missing;
  for (const bool black : {true, false}) {
    const PlayerSetup& player = black ? setup.black : setup.white;
    std::string command;
    if (player.computer && !player.engine.isEmpty()) {
      if (const EngineEntry* e = FindEngine(list.engines, player.engine.toStdString()))
        command = e->command;
      else
        missing << player.engine;
    }
    engineCommands_[black ? 0 : 1] = command;
    engine_->SetEngine(black, command);
  }
  if (!missing.isEmpty())
    engineNote_ = tr("引擎列表中没有“%1”，改用默认引擎").arg(missing.join(tr("”“")));
}

EngineTrial GameController::TryEngine(const QString& command) {
  EngineTrial trial;
  QString error;
  if (!probeLibrary_.Load(folder_ + QStringLiteral("/libstoneai1.so"), &error)) {
    trial.why = error;
    return trial;
  }
  xb::XbProbeFunction* probe = probeLibrary_.probe();
  if (!probe) {
    trial.why = tr("引擎库不能试用引擎");
    return trial;
  }
  auto answer = std::make_unique<xb::EngineProbe>();
  trial.ok = probe(command.toUtf8().constData(), kEngineTrialMs, answer.get()) == 0;
  trial.why = QString::fromUtf8(answer->reason);
  trial.name = QString::fromUtf8(answer->name);
  trial.version = QString::fromUtf8(answer->version);
  trial.commands = QString::fromUtf8(answer->commands).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return trial;
}

void GameController::KnowEngine(const std::string& command,
                                std::function<void(const KnownEngine&)> then) {
  if (const auto known = knownEngines_.find(command); known != knownEngines_.end()) {
    then(known->second);
    return;
  }
  auto& waiting = enginesAsked_[command];
  waiting.push_back(std::move(then));
  if (waiting.size() > 1) return;  // the trial out answers them all
  if (!probeLibrary_.Load(folder_ + QStringLiteral("/libstoneai1.so"), nullptr) ||
      !probeLibrary_.probe()) {
    enginesAsked_.erase(command);
    return;
  }
  const bool asked = work_.Run(
      [probe = probeLibrary_.probe(), command] {
        auto answer = std::make_shared<xb::EngineProbe>();
        if (probe(command.c_str(), kEngineTrialMs, answer.get()) != 0) answer.reset();
        return answer;
      },
      [this, command](const std::shared_ptr<xb::EngineProbe>& answer) {
        const auto waiting = std::move(enginesAsked_[command]);
        enginesAsked_.erase(command);
        if (!answer || closing_) return;
        KnownEngine engine{QString::fromUtf8(answer->name), QString::fromUtf8(answer->version),
                           QString::fromUtf8(answer->commands)
                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                               .contains(QStringLiteral("level"))};
        const KnownEngine& kept = knownEngines_[command] = std::move(engine);
        for (const auto& then : waiting) then(kept);
      });
  if (!asked) enginesAsked_.erase(command);
}

void GameController::AskListsLevel(const QString& engine, std::function<void(bool)> answer) {
  std::string command;
  if (!engine.isEmpty()) {
    const EngineList list = platform_.Engines();
    const EngineEntry* e = FindEngine(list.engines, engine.toStdString());
    if (!e) return;  // the game says so when it starts
    command = e->command;
  }
  KnowEngine(command, [answer = std::move(answer)](const KnownEngine& e) { answer(e.listsLevel); });
}

void GameController::NameEngines(const NewGameSetup& setup) {
  const std::uint64_t game = placementTicket_;
  for (const bool black : {true, false}) {
    const PlayerSetup& player = black ? setup.black : setup.white;
    // GNU Go as the default engine keeps its known name without one more process of it.
    if (!player.computer || !player.name.trimmed().isEmpty() ||
        (engineCommands_[black ? 0 : 1].empty() && HintEngineName().isEmpty()))
      continue;
    KnowEngine(engineCommands_[black ? 0 : 1], [this, game, black,
                                                level = player.level](const KnownEngine& engine) {
      if (game != placementTicket_ || closing_ || engine.name.isEmpty()) return;
      const QString name = EnginePlayerName(engine.name, engine.version, level, engine.listsLevel);
      for (SgfProperty& p : recordTexts_.root)
        if (p.name == (black ? "PB" : "PW")) p.values = {name.toStdString()};
      window_.ShowRecordTexts();
      Autosave();
    });
  }
}

void GameController::StartGame(const NewGameSetup& setup) {
  engine_->SetLevel(true, setup.black.computer ? setup.black.level : 0);
  engine_->SetLevel(false, setup.white.computer ? setup.white.level : 0);
  ChooseEngines(setup);
  if (setup.handicap >= 2 && setup.freePlacement && setup.black.computer) {
    // The engine chooses; the game on the board stays until it has.
    const std::uint64_t ticket = ++placementTicket_;
    window_.ShowBusy();
    const float komi = g_.Komi;
    g_.Komi = static_cast<float>(setup.komi());  // the placement is asked with the new komi
    engine_->AskHandicap(
        setup.handicap, [this, ticket, setup](const auto& points, const QString& why) {
          if (ticket != placementTicket_ || closing_) return;
          window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
          if (points.empty()) {
            ShowError(tr("计算机没有给出让子的位置（%1），没有开始新对局。").arg(why));
            return;
          }
          BeginGame(setup, points);
        });
    g_.Komi = komi;
    return;
  }
  std::vector<std::pair<int16, int16>> stones;
  if (setup.handicap >= 2 && !setup.freePlacement) stones = HandicapPoints(setup.handicap);
  BeginGame(setup, stones);
  if (setup.handicap >= 2 && setup.freePlacement) {
    placing_ = setup.handicap;  // the person places them, Black to move meanwhile
    window_.ShowGame();
  }
}

void GameController::BeginGame(const NewGameSetup& setup,
                               const std::vector<std::pair<int16, int16>>& handicap) {
  ClearForNewGame(static_cast<float>(setup.komi()));
  g_.Rules = setup.rules;
  setup_ = setup;
  Ui u = window_.ui();
  playersSet_ = {setup.black.computer ? kComputer : kPerson,
                 setup.white.computer ? kComputer : kPerson};
  window_.SetPlayerChoice(true, playersSet_.first);
  window_.SetPlayerChoice(false, playersSet_.second);
  PlaceHandicapStones(g_, u, handicap);
  // Who played goes into the record; the writer adds the komi, the stones and the result.
  recordTexts_.root = GameInfoProperties({PlayerName(setup.black).toStdString(),
                                          PlayerName(setup.white).toStdString(),
                                          {},
                                          {},
                                          setup.handicap,
                                          QDate::currentDate().toString(Qt::ISODate).toStdString(),
                                          SgfRulesValue(setup.rules)});
  NameEngines(setup);
  const bool placing = setup.handicap >= 2 && setup.freePlacement && !setup.black.computer;
  if (!placing) StartClock(setup.clock);
  // No hidden "开始": the computer plays its side from the first move.
  if (!placing && (setup.black.computer || setup.white.computer)) engine_->Start();
  Changed();
}

void GameController::PlaceHandicapStone(int index) {
  const int16 col = static_cast<int16>(ColOfIndex(index)),
              row = static_cast<int16>(RowOfIndex(index));
  if (!OnBoard(col, row) || g_.Board(col, row) != kEmpty) return;
  Ui u = window_.ui();
  g_.Board(col, row) = kBlack;
  g_.StartBoard(col, row) = kBlack;
  u.cells.PaintStone(Colour::Black, col, row);
  if (--placing_ > 0) return;
  g_.BlackToMove = false;
  g_.FirstToMove = false;
  u.feedback.SetTurnPointer(false);
  if (setup_) StartClock(setup_->clock);
  if (setup_ && (setup_->black.computer || setup_->white.computer)) engine_->Start();
}

QString GameController::StateLine() const {
  if (placing_ > 0) return tr("请在棋盘上放置让子：还有 %1 子").arg(placing_);
  return QString::fromStdString(StateText(g_));
}

void GameController::PrintRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  const PrintSettings settings = platform_.PrintSetup();
  if (!settings.window) {
    // The book leaves the board and the game as they are.
    if (const auto source = BookOfGame(g_, RecordMovesOnBoard(), recordTexts_))
      PrintAsBook(platform_, *source, settings, recordPath_);
    return;
  }
  if (!g_.RecordLoaded) return;
  Ui u = window_.ui();
  // The printed board is no game to play on: the computer stops, whatever the buttons say.
  engine_->End();
  engine_->PositionReplaced();
  weiqi::PrintRecord(g_, u, window_.sheet(), window_.printHost());
  Changed();
}

void GameController::ToggleMoveNumbers() {
  Ui u = window_.ui();
  weiqi::ToggleMoveNumbers(g_, u);
  Changed();
}

void GameController::Count() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  // At the game's end the first count of a board nobody has marked starts from the engine's
  // view of the dead, so its result is the one the players expect; the wait is bounded by the
  // limit and Esc gives it up. Before the end the engine may think for a minute about it: the
  // count is of the marks the players made, at once.
  if (!squaresShown_ && BothPassed(g_)) {
    SuggestDeadStones();
    WaitForSuggestion();
    if (closing_) return;  // closed while waiting: nothing left to count for
  }
  Ui u = window_.ui();
  squaresShown_ = BeginCount(g_, scoring_, u.cells, squaresShown_);
  if (!squaresShown_) {
    Changed();
    return;
  }
  if (g_.Rules != GameRules::Unknown) {
    CountByRules();
    Changed();
    return;
  }
  const bool byStones =
      platform_.ShowMessage(FromView(Tr("Count", kCountQuestion)),
                            FromView(Tr("Count", kCountQuestionTitle)), MessageButtons::YesNo,
                            MessageIcon::None) == Answer::Yes;
  const CountTotals totals = TallyCount(g_, byStones, g_.CapturedByBlack, g_.CapturedByWhite);
  g_.Result = CountResult(totals.black, totals.white, byStones, g_.Komi);
  platform_.ShowMessage(QString::fromStdString(CountMessage(totals, byStones) + "\r\n" +
                                               CountResultLine(g_.Result, g_.Komi)),
                        FromView(Tr("Count", kCountResultTitle)), MessageButtons::Ok,
                        MessageIcon::None);
  Changed();
}

void GameController::CountByRules() {
  // Seki and dame show before the question, so that a wrong dead mark can still be put right.
  Ui u = window_.ui();
  SekiAndDame seki = FindSekiAndDame(g_, SuggestedSeki());
  ShowSekiAndDame(g_, seki, u.cells);
  const GameRules other =
      g_.Rules == GameRules::Japanese ? GameRules::Chinese : GameRules::Japanese;
  const GameRules rules =
      platform_.ShowMessage(FromView(RulesCountQuestion(g_.Rules)),
                            FromView(Tr("Count", kCountQuestionTitle)), MessageButtons::YesNo,
                            MessageIcon::None) == Answer::Yes
          ? g_.Rules
          : other;
  const CountTotals totals = TallyByRules(g_, seki, rules, g_.CapturedByBlack, g_.CapturedByWhite);
  g_.Result = CountResult(totals.black, totals.white, false, g_.Komi);
  platform_.ShowMessage(QString::fromStdString(RulesCountMessage(totals, seki, rules) + "\r\n" +
                                               CountResultLine(g_.Result, g_.Komi)),
                        FromView(Tr("Count", kCountResultTitle)), MessageButtons::Ok,
                        MessageIcon::None);
}

PointList GameController::SuggestedSeki() const {
  return suggestedBoard_ == g_.Board ? suggestedSeki_ : PointList{};
}

GameRules GameController::RulesOfRestored() const {
  for (const SgfProperty& p : recordTexts_.root)
    if (p.name == "RU" && !p.values.empty()) return RulesFromSgf(p.values.front());
  if (g_.RecordLoaded) return RulesFromSgf(recordLine_.tree().Text(GameTree::Root(), "RU"));
  return GameRules::Unknown;
}

void GameController::StepToRecordStart() {
  if (started_ && g_.Reviewing)
    ReplaceGame([this](GameState& g, Ui& u) { StepToLineStart(g, u, recordLine_); });
}

void GameController::StepToRecordEnd() {
  if (started_ && g_.Reviewing)
    ReplaceGame([this](GameState& g, Ui& u) { StepToLineEnd(g, u, recordLine_); });
}

void GameController::OpenWebPage() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  const QString address = platform_.WebAddress();
  if (address.isEmpty()) {
    platform_.ShowMessage(tr("尚未设置官网地址。\n请在设置文件“%1”的 [web] 段中写入 address=网址。")
                              .arg(platform_.SettingsFilePath()),
                          tr("官网"), MessageButtons::Ok, MessageIcon::Information);
    return;
  }
  // Only a web address is opened: the setting must not start programs or open local files.
  if (!IsWebAddress(address)) {
    platform_.ShowMessage(tr("官网地址“%1”不是 http 或 https 网址，不予打开。").arg(address),
                          tr("官网"), MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  if (!platform_.OpenUrl(address))
    platform_.ShowMessage(tr("无法打开网址“%1”。").arg(address), tr("官网"), MessageButtons::Ok,
                          MessageIcon::Warning);
}

void GameController::Pass() {
  Ui u = window_.ui();
  if (placing_ > 0 || engine_->CallOut() || GameOver(g_) || !PersonToMove(g_, u.controls)) return;
  const bool intoRecord = MoveGoesIntoRecord();
  PassMove(g_, u);
  if (intoRecord) FollowPlayedMove();
  Changed();
}

void GameController::Resign() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  if (placing_ > 0 || engine_->CallOut() || GameOver(g_) ||
      !PersonToMove(g_, window_.ui().controls))
    return;
  if (platform_.ShowMessage(g_.BlackToMove ? tr("黑棋认输吗？") : tr("白棋认输吗？"), tr("认输"),
                            MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
    return;
  weiqi::Resign(g_);
  Changed();
}

Millis GameController::Now() const {
  if (now_) return now_();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void GameController::StartClock(const TimeControl& tc) {
  clock_.Start(tc, g_.BlackToMove, Now());
  clockMoves_ = clockBase_ = g_.MoveNumber;
  countedSecond_ = -1;
  clockAtEnd_ = false;
}

void GameController::FollowClock() {
  if (!clock_.active()) {
    clockTimer_->stop();
    ShowClocks(Now());  // a loaded record's own times follow the steps
    return;
  }
  const Millis now = Now();
  if (g_.MoveNumber < clockMoves_) {
    clock_.TakeBack(clockMoves_ - g_.MoveNumber, now);
  } else {
    for (; clockMoves_ < g_.MoveNumber; ++clockMoves_) {
      const bool black = clock_.blackToMove();
      if (!clock_.Moved(now)) {
        // The move came after the flag fell, between two looks at the clock.
        if (!GameOver(g_)) LoseOnTime(g_, black);
        break;
      }
    }
  }
  clockMoves_ = g_.MoveNumber;
  // The clocks stand as the game ended, and run again when a take-back opens it.
  if (GameOver(g_) != clockAtEnd_) {
    clockAtEnd_ = !clockAtEnd_;
    clockAtEnd_ ? clock_.Pause(now) : clock_.Resume(now);
  }
  if (clockAtEnd_)
    clockTimer_->stop();
  else if (!clockTimer_->isActive())
    clockTimer_->start();
  ShowClocks(now);
}

void GameController::ClockTick() {
  if (!clock_.active() || clock_.paused() || GameOver(g_)) return;
  const Millis now = Now();
  if (clock_.Check(now)) {
    LoseOnTime(g_, clock_.blackToMove());
    engine_->PositionReplaced();  // an answer still coming is for a game that is over
    Changed();
    return;
  }
  ShowClocks(now);
  AutosaveClock();
  const int second = OvertimeSecondsLeft(clock_.Time(clock_.blackToMove(), now));
  if (second == countedSecond_) return;
  countedSecond_ = second;
  // The last ten seconds of a period are counted aloud, the last three with a tone.
  if (second >= 1 && second <= 10) {
    window_.ui().feedback.PlaySoundFile(second <= 3 ? "tone.wav" : "tick.wav");
    window_.AnnounceSeconds(clock_.blackToMove(), second);
  }
}

void GameController::ShowClocks(Millis now) {
  if (!clock_.active()) {
    const auto [black, white] = g_.RecordLoaded ? RecordedClocks(recordLine_, RecordMovesOnBoard())
                                                : std::pair<std::string, std::string>{};
    window_.ShowClocks(QString::fromStdString(black), QString::fromStdString(white));
    return;
  }
  window_.ShowClocks(QString::fromStdString(ClockText(clock_.control(), clock_.Time(true, now))),
                     QString::fromStdString(ClockText(clock_.control(), clock_.Time(false, now))));
}

}  // namespace weiqi

namespace weiqi {

namespace {

QString Text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString Points(float v) { return QString::number(static_cast<double>(v), 'f', 1); }

// "黑领先约 3.5 目（-24 … +32）"
QString EstimateLine(const ScoreView& e) {
  const auto bound = [](float v) {
    return (v > 0 ? QStringLiteral("+") : QString()) + QString::number(std::lround(v));
  };
  // The range as the leader's lead, as the score is.
  const bool white = e.score < 0;
  const QString range = white ? bound(-e.high) + QStringLiteral(" … ") + bound(-e.low)
                              : bound(e.low) + QStringLiteral(" … ") + bound(e.high);
  if (e.score > 0) return GameController::tr("黑领先约 %1 目（%2）").arg(Points(e.score), range);
  if (white) return GameController::tr("白领先约 %1 目（%2）").arg(Points(-e.score), range);
  return GameController::tr("双方相当（%1）").arg(range);
}

}  // namespace

void GameController::SetAnalyst(std::unique_ptr<GameAnalyst> analyst) {
  live_->Stop();
  analyst_ = std::move(analyst);
  ++analysisTicket_;
  ++reviewTicket_;
  hinting_ = estimating_ = reviewing_ = false;
  progressTimer_->stop();
}

void GameController::ForgetStaleAnalysis() {
  if (!shownFor_ || *shownFor_ == Snapshot()) return;
  shownFor_.reset();
  hintText_.clear();
  estimateText_.clear();
  lineText_.clear();
  marks_.clear();
  weakMarks_.clear();
  window_.ShowHints({});
  ShowAnalysisText();
}

void GameController::ShowEngineMarks() {
  std::vector<GameWindow::HintMark> all = weakMarks_;
  all.insert(all.end(), marks_.begin(), marks_.end());
  window_.ShowHints(all);
}

void GameController::ShowAnalysisText() {
  QStringList parts;
  for (const QString& t : {lineText_, hintText_, estimateText_})
    if (!t.isEmpty()) parts << t;
  window_.ShowAnalysis(parts.join(QLatin1Char('\n')));
}

void GameController::KeepLiveNote() {
  const std::optional<LiveNote> note = std::exchange(liveNote_, std::nullopt);
  if (!note || !g_.RecordLoaded || recordLine_.tree().Stamp() != note->stamp) return;
  GameTree& tree = recordLine_.tree();
  bool changed = false;
  const auto keep = [&](std::string_view name, float v) {
    const std::string text = SabakiNumber(v);
    if (tree.Text(note->node, name) == text) return;
    tree.SetProperty(note->node, name, {text});
    changed = true;
  };
  keep("SBKV", note->winRate);
  if (note->scoreLead) keep("SBKS", *note->scoreLead);
  if (!changed) return;
  RecordChanged();
  window_.ShowRecordTexts();  // the score graph draws it
}

void GameController::KeepEstimate(float lead) {
  const auto at = std::exchange(estimateNode_, std::nullopt);
  if (!at || !g_.RecordLoaded || recordLine_.tree().Stamp() != at->second) return;
  GameTree& tree = recordLine_.tree();
  // A lead the record has (an analysing engine's, another program's) stands.
  if (tree.FindProperty(at->first, "SBKS")) return;
  tree.SetProperty(at->first, "SBKS", {SabakiNumber(lead)});
  RecordChanged();
  window_.ShowRecordTexts();  // the score graph draws it
}

void GameController::Research() {
  if (!started_ || !analyst_) return;
  researching_ = !researching_;
  window_.ShowResearching(researching_);
  if (researching_) {
    live_->Follow(analyst_, g_, liveOwnership_, SideEngine());
    return;
  }
  live_->Stop();  // shows nothing more at once; the engine ends its analysis within 50 ms
  KeepLiveNote();
  ++analysisTicket_;  // a hint out for the research is dropped
  hinting_ = false;
  window_.ShowHintBusy(false);
  shownFor_.reset();
  marks_.clear();
  hintText_.clear();
  lineText_.clear();
  ShowEngineMarks();
  ShowAnalysisText();
}

void GameController::Hint() {
  if (!started_ || !analyst_ || hinting_ || GameOver(g_)) return;
  const std::uint64_t ticket = ++analysisTicket_;
  hintFor_ = Snapshot();
  hinting_ = true;
  hintEngine_ = SideEngine();
  lineText_.clear();
  window_.ShowHintBusy(true);
  // The board stays playable: the question has its own copy of the game.
  const bool asked = work_.Run(
      [analyst = analyst_, position = g_, engine = hintEngine_] {
        return analyst->Hint(position, engine);
      },
      [this, ticket](const std::optional<std::vector<HintMove>>& best) { TakeHint(ticket, best); });
  if (!asked) {
    hinting_ = false;
    window_.ShowHintBusy(false);
    return;
  }
  AskEstimate();
}

QString GameController::HintEngineName(const std::string& engine) const {
  const QString command = engine.empty() ? platform_.DefaultEngineCommand().trimmed()
                                         : QString::fromStdString(engine).trimmed();
  const QStringList argv = QProcess::splitCommand(command);
  if (argv.isEmpty() || QFileInfo(argv.front()).fileName() == QLatin1String("gnugo")) return {};
  if (const auto known = knownEngines_.find(engine); known != knownEngines_.end())
    if (!known->second.name.trimmed().isEmpty()) return known->second.name.trimmed();
  for (const EngineEntry& e : platform_.Engines().engines)
    if (QString::fromStdString(e.command).trimmed() == command)
      return QString::fromStdString(e.name);
  return tr("默认引擎");
}

QString GameController::HintText(bool nothing, const QStringList& lines) const {
  const QString engine = HintEngineName(hintEngine_);
  const QString best = QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
  if (engine.isEmpty())
    return nothing ? tr("GNU Go 认为已没有值得下的地方") : tr("GNU Go 的提示：") + best;
  return nothing ? tr("%1 认为已没有值得下的地方").arg(engine)
                 : tr("%1 的提示：").arg(engine) + best;
}

void GameController::TakeHint(std::uint64_t ticket,
                              const std::optional<std::vector<HintMove>>& best) {
  if (ticket != analysisTicket_) return;
  hinting_ = false;
  window_.ShowHintBusy(false);
  if (!hintFor_ || !(*hintFor_ == Snapshot())) return;  // the game moved on meanwhile
  if (!best) {
    const QString why = QString::fromStdString(analyst_->Problem());
    hintText_ =
        why.isEmpty() ? tr("计算机引擎没有给出提示") : tr("计算机引擎没有给出提示：%1").arg(why);
    EngineFailed(hintText_);
  } else {
    std::vector<GameWindow::HintMark> marks;
    QStringList lines;
    for (const HintMove& m : *best) {
      if (marks.size() == 5) break;  // the board shows the few best; more would hide it
      marks.push_back({m.col, m.row, static_cast<int>(marks.size()) + 1});
      lines
          << tr("%1. %2  %3").arg(marks.size()).arg(Text(PointName(m.col, m.row)), Points(m.value));
    }
    hintText_ = HintText(best->empty(), lines);
    if (!HintEngineName(hintEngine_).isEmpty() && !knownEngines_.count(hintEngine_))
      // Named by its list name until it has said its own.
      KnowEngine(hintEngine_, [this, ticket, nothing = best->empty(), lines](const KnownEngine&) {
        if (ticket != analysisTicket_ || hintText_.isEmpty() || hinting_) return;
        hintText_ = HintText(nothing, lines);
        ShowAnalysisText();
      });
    marks_ = std::move(marks);
    ShowEngineMarks();
  }
  shownFor_ = Snapshot();
  ShowAnalysisText();
}

void GameController::AskEstimate() {
  if (!started_ || !analyst_ || closing_) return;
  if (estimating_) {
    estimateAgain_ = true;  // one question at a time: this one follows the one out
    return;
  }
  const std::uint64_t ticket = analysisTicket_;
  estimateFor_ = Snapshot();
  estimateNode_.reset();
  if (g_.RecordLoaded && OnRecordLine())
    estimateNode_ = {recordLine_.NodeAt(g_.RecordPosition), recordLine_.tree().Stamp()};
  estimating_ = true;
  estimateAgain_ = false;
  const bool weak = estimateSettings_.weakGroups;
  const bool asked = work_.Run(
      [analyst = analyst_, position = g_, weak] { return analyst->Estimate(position, weak); },
      [this, ticket](const std::optional<ScoreView>& e) { TakeEstimate(ticket, e); });
  if (!asked) estimating_ = false;
}

void GameController::TakeEstimate(std::uint64_t ticket, const std::optional<ScoreView>& e) {
  (void)ticket;
  estimating_ = false;
  const bool current = estimateFor_ && *estimateFor_ == Snapshot();
  if (current && e) {
    estimateText_ = EstimateLine(*e);
    weakMarks_.clear();
    for (const auto& [col, row] : e->weak) weakMarks_.push_back({col, row, 0});
    if (!weakMarks_.empty()) ShowEngineMarks();
    if (!shownFor_) shownFor_ = Snapshot();
    ShowAnalysisText();
    KeepEstimate(e->score);
  }
  if (estimateAgain_ && !current) AskEstimate();
  estimateAgain_ = false;
}

void GameController::Review() {
  if (!started_ || !analyst_ || reviewing_) return;
  if (!g_.RecordLoaded) {
    // The game on the board becomes a record to step through, ending where it stands.
    if (g_.MoveNumber == 0) return;
    auto opened = ParseRecordText("game.qp", FormatRecordFile(g_), ProgramTextDecoder());
    if (!opened) return;
    const float komi = g_.Komi;
    recordLine_ = RecordLine(std::move(opened->tree));
    games_.clear();
    departure_.reset();
    recordTexts_ = {};
    ReplaceGame([this](GameState& g, Ui& ui) {
      LoadRecordLine(g, ui, recordLine_);
      StepToLineEnd(g, ui, recordLine_);
    });
    g_.Komi = komi;
    clock_.Stop();
  }
  if (g_.RecordLength == 0) return;
  GameState game = g_;
  game.MoveList = g_.RecordList;
  game.MoveNumber = g_.RecordLength;
  game.BlackToMove = g_.FirstToMove == (g_.RecordLength % 2 == 0);
  const std::uint64_t ticket = ++reviewTicket_;
  reviewing_ = true;
  progress_ = std::make_shared<ReviewProgress>();
  progress_->total = g_.RecordLength;
  window_.ShowReviewProgress(0, g_.RecordLength);
  progressTimer_->start();
  const bool asked = work_.Run(
      [analyst = analyst_, game, progress = progress_] {
        return analyst->Review(game, [progress](int done, int total) {
          progress->done = done;
          progress->total = total;
        });
      },
      [this, ticket](const std::optional<std::vector<MoveReview>>& r) { TakeReview(ticket, r); });
  if (!asked) {
    reviewing_ = false;
    progressTimer_->stop();
    window_.ShowReviewProgress(0, 0);
  }
}

void GameController::ReviewBooklet() {
  if (review_.empty() || !g_.RecordLoaded || RecordMoves(g_) != reviewedLine_) return;
  SaveReviewBooklet(platform_, BookletGameOf(g_, recordLine_, review_), recordPath_);
}

FolderReview* GameController::ReviewFolder() {
  if (!started_) return nullptr;
  if (folderReview_ && folderReview_->Running()) return folderReview_.get();
  std::optional<QString> input, output;
  {
    ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
    input = platform_.FolderDialog(tr("复盘哪个文件夹里的棋谱"), DialogFolder());
    if (!input || input->isEmpty()) return nullptr;
    output = platform_.FolderDialog(tr("复盘后的棋谱放在哪个文件夹"), *input);
    if (!output || output->isEmpty()) return nullptr;
  }
  folderReview_.reset();  // the one before, over, with its list
  folderReview_ = std::make_unique<FolderReview>(folder_ + QStringLiteral("/weiqi-tool"), *input,
                                                 *output, folderOptions_);
  return folderReview_.get();
}

void GameController::OpenReviewedRecord(const QString& path) {
  if (!started_ || engine_->CallOut() || placing_ > 0) return;
  LoadRecordFile(path, FileNameBytes(path));
  Changed();
}

void GameController::CancelReview() {
  if (reviewing_ && analyst_) analyst_->CancelReview();
}

void GameController::TakeReview(std::uint64_t ticket,
                                const std::optional<std::vector<MoveReview>>& result) {
  if (ticket != reviewTicket_) return;
  reviewing_ = false;
  progressTimer_->stop();
  window_.ShowReviewProgress(0, 0);
  if (!result) {
    if (!closing_)
      platform_.ShowMessage(tr("复盘没有结果：找不到 GNU Go，或它没有回答。"), tr("复盘"),
                            MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  review_ = *result;
  reviewedLine_ = RecordMoves(g_);
  // The comments join what the record's moves already say, and each mistake's better line
  // becomes a variation beside it; nothing else of the record changes.
  GameTree& tree = recordLine_.tree();
  std::vector<GameWindow::Mistake> mistakes;
  const int moves = std::min<int>(static_cast<int>(review_.size()), recordLine_.MoveCount());
  for (int move = 1; move <= moves; ++move) {
    const MoveReview& r = review_[static_cast<std::size_t>(move - 1)];
    const NodeId node = recordLine_.NodesAt(move).front();
    // The win rate and lead after the move, where Sabaki keeps them.
    if (r.winRate) tree.SetProperty(node, "SBKV", {SabakiNumber(*r.winRate)});
    if (r.scoreLead) tree.SetProperty(node, "SBKS", {SabakiNumber(*r.scoreLead)});
    const std::string comment = ReviewComment(r);
    if (comment.empty()) continue;
    const std::string before = tree.Comment(node);
    if (before.find(comment) == std::string::npos)
      tree.SetComment(node, before.empty() ? comment : before + "\n\n" + comment);
    if (r.status == MoveReview::Status::NoResult) {
      mistakes.push_back({move, tr("第 %1 手：%2").arg(move).arg(Text(comment)), true});
      continue;
    }
    if (!r.mistake) continue;
    if (!r.line.empty()) {
      std::vector<TreeMove> line;
      int16 colour = tree.Move(node).colour;
      for (const auto& [col, row] : r.line) {
        line.push_back({colour, col, row});
        colour = colour == kBlack ? kWhite : kBlack;
      }
      tree.AddVariation(recordLine_.NodeAt(move - 1), line);
    }
    const std::string played = g_.RecordList.Col(move) == 0
                                   ? Tr("Review", "停一手")
                                   : PointName(g_.RecordList.Col(move), g_.RecordList.Row(move));
    mistakes.push_back({move, tr("第 %1 手 %2：%3").arg(move).arg(Text(played), Text(comment))});
  }
  // The line's own nodes stay; it is taken again for the variations beside it.
  recordLine_.Follow(recordLine_.nodes().back());
  window_.ShowMistakes(mistakes);
  window_.ShowRecordTexts();
  Autosave();
}

void GameController::GoToMove(int move) {
  if (!started_ || !g_.RecordLoaded || move < 0 || move > g_.RecordLength) return;
  ReplaceGame([this, move](GameState& g, Ui& ui) {
    StepToLineStart(g, ui, recordLine_);
    while (g.RecordPosition < move) {
      const int16 before = g.RecordPosition;
      StepForwardOnLine(g, ui, recordLine_);
      if (g.RecordPosition == before) break;
    }
  });
  if (move < 1 || static_cast<std::size_t>(move) > review_.size()) return;
  const MoveReview& r = review_[static_cast<std::size_t>(move - 1)];
  if (!r.mistake || r.line.empty()) return;
  // The better line, numbered from the better move, over the board as it was played.
  std::vector<GameWindow::HintMark> marks;
  QStringList names;
  for (const auto& [col, row] : r.line) {
    names << (col == 0 ? Text(Tr("Review", "停一手")) : Text(PointName(col, row)));
    if (col != 0) marks.push_back({col, row, static_cast<int>(names.size())});
  }
  lineText_ = tr("更好的下法：%1").arg(names.join(QLatin1Char(' ')));
  hintText_.clear();
  estimateText_.clear();
  marks_ = std::move(marks);
  weakMarks_.clear();
  ShowEngineMarks();
  shownFor_ = Snapshot();
  ShowAnalysisText();
}

}  // namespace weiqi

namespace weiqi {
namespace {

QString Decoded(const std::string& value) {
  return QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray::fromStdString(value)));
}

std::string Encoded(const QString& text) { return text.toUtf8().toPercentEncoding().toStdString(); }

std::string SideTimeText(const SideTime& t) {
  return std::to_string(t.mainLeft) + ' ' + (t.overtime ? '1' : '0') + ' ' +
         std::to_string(t.periodsLeft) + ' ' + std::to_string(t.periodLeft) + ' ' +
         std::to_string(t.stonesLeft) + ' ' + (t.flagged ? '1' : '0');
}

// Whole numbers within [lo, hi], as many as `out` has room for; false for anything else.
bool Numbers(const std::string& value, long long lo, long long hi, std::vector<long long>& out) {
  const QStringList words = QString::fromStdString(value).split(QLatin1Char(' '));
  if (static_cast<std::size_t>(words.size()) != out.size()) return false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    bool ok = false;
    out[i] = words[static_cast<qsizetype>(i)].toLongLong(&ok);
    if (!ok || out[i] < lo || out[i] > hi) return false;
  }
  return true;
}

std::optional<SideTime> ReadSideTime(const std::string& value) {
  std::vector<long long> v(6);
  if (!Numbers(value, 0, 100LL * 3600 * 1000, v) || v[1] > 1 || v[5] > 1) return std::nullopt;
  SideTime t;
  t.mainLeft = v[0];
  t.overtime = v[1] != 0;
  t.periodsLeft = static_cast<int>(v[2]);
  t.periodLeft = v[3];
  t.stonesLeft = static_cast<int>(v[4]);
  t.flagged = v[5] != 0;
  return t;
}

const std::string* Extra(const SavedGame& saved, std::string_view key) {
  for (const auto& [k, v] : saved.extras)
    if (k == key) return &v;
  return nullptr;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> GameController::WindowExtras() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (g_.RecordLoaded) out.emplace_back("path", Encoded(recordPath_));
  Controls& controls = window_.ui().controls;
  out.emplace_back("players",
                   std::to_string(controls.PlayerChoice(true) == kComputer ? 1 : 0) + ' ' +
                       std::to_string(controls.PlayerChoice(false) == kComputer ? 1 : 0));
  if (setup_) out.emplace_back("setup", Encoded(SetupToIni(*setup_).join(QLatin1Char('\n'))));
  if (placing_ > 0) out.emplace_back("placing", std::to_string(placing_));
  if (g_.EngineRunning) out.emplace_back("engine", "1");
  if (clock_.active()) {
    const TimeControl& tc = clock_.control();
    out.emplace_back("clock", std::to_string(static_cast<int>(tc.kind)) + ' ' +
                                  std::to_string(tc.main) + ' ' + std::to_string(tc.periods) + ' ' +
                                  std::to_string(tc.period) + ' ' + std::to_string(tc.stones));
    const Millis now = Now();
    out.emplace_back("clock-black", SideTimeText(clock_.Time(true, now)));
    out.emplace_back("clock-white", SideTimeText(clock_.Time(false, now)));
    out.emplace_back("clock-turn", clock_.blackToMove() ? "B" : "W");
  }
  return out;
}

bool GameController::Restore(const SavedGame& saved) {
  Ui u = window_.ui();
  auto restored = RestoreGame(saved, g_, u);
  if (!restored) {
    note_ = tr("上次未保存的对局无法恢复（%1），已删除。")
                .arg(QString::fromStdString(restored.error()));
    window_.ShowGame();
    return false;
  }
  recordLine_ = std::move(restored->line);
  recordTexts_ = std::move(restored->texts);
  games_.clear();  // the game left behind, without the collection it may have come from
  g_.Rules = RulesOfRestored();
  mainLineAgreed_ = false;
  marksShown_.clear();
  TakeWindowExtras(saved);
  engine_->PositionReplaced();
  ++markGeneration_;
  window_.ShowRecordTexts();
  Changed();
  if (g_.EngineRunning) engine_->Start();
  return true;
}

void GameController::TakeWindowExtras(const SavedGame& saved) {
  recordPath_.clear();
  if (const std::string* path = Extra(saved, "path"); path && g_.RecordLoaded)
    recordPath_ = Decoded(*path);
  window_.SetTitle(g_.RecordLoaded ? tr("围棋-") + recordPath_ : tr("围棋"));
  setup_.reset();
  playersSet_ = {kPerson, kPerson};
  if (const std::string* setup = Extra(saved, "setup")) {
    setup_ = SetupFromIni(Decoded(*setup).split(QLatin1Char('\n')), platform_.NewGameSettings());
    playersSet_ = {setup_->black.computer ? kComputer : kPerson,
                   setup_->white.computer ? kComputer : kPerson};
    engine_->SetLevel(true, setup_->black.computer ? setup_->black.level : 0);
    engine_->SetLevel(false, setup_->white.computer ? setup_->white.level : 0);
  }
  std::vector<long long> players(2);
  if (const std::string* p = Extra(saved, "players"); p && Numbers(*p, 0, 1, players)) {
    window_.SetPlayerChoice(true, players[0] ? kComputer : kPerson);
    window_.SetPlayerChoice(false, players[1] ? kComputer : kPerson);
  }
  std::vector<long long> placing(1);
  if (const std::string* p = Extra(saved, "placing"); p && Numbers(*p, 1, 9, placing))
    placing_ = static_cast<int>(placing[0]);
  else
    placing_ = 0;
  ++placementTicket_;
  const std::string* engine = Extra(saved, "engine");
  g_.EngineRunning = engine && *engine == "1";
  window_.ui().controls.SetEnabled(Button::Command1, !g_.EngineRunning);
  clock_.Stop();
  std::vector<long long> tc(5);
  const std::string* clock = Extra(saved, "clock");
  const std::string* black = Extra(saved, "clock-black");
  const std::string* white = Extra(saved, "clock-white");
  const std::string* turn = Extra(saved, "clock-turn");
  if (clock && black && white && turn && Numbers(*clock, 0, 100LL * 3600 * 1000, tc) &&
      tc[0] >= 1 && tc[0] <= 2) {
    const std::optional<SideTime> b = ReadSideTime(*black), wt = ReadSideTime(*white);
    if (b && wt && (*turn == "B" || *turn == "W")) {
      TimeControl control;
      control.kind = static_cast<TimeControl::Kind>(tc[0]);
      control.main = tc[1];
      control.periods = static_cast<int>(tc[2]);
      control.period = tc[3];
      control.stones = static_cast<int>(tc[4]);
      clock_.Continue(control, *b, *wt, *turn == "B", Now());
    }
  }
  clockMoves_ = clockBase_ = g_.MoveNumber;
  countedSecond_ = -1;
  clockAtEnd_ = false;
}

}  // namespace weiqi
