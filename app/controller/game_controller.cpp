#include "app/controller/game_controller.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine_loop.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/texts.h"
#include "platform/qt_text_decoder.h"
#include "record/file_access.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/start_up.h"

namespace weiqi {
namespace {

// Open and save dialogs offer every file, our own records, and SGF records.
const char* const kRecordFilter = QT_TRANSLATE_NOOP(
    "weiqi::GameController", "所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf");

// The display follows the clock ten times a second: often enough for the seconds, rare enough
// to cost nothing.
constexpr int kClockInterval = 100;

bool IsSgfName(const QString& path) {
  return path.endsWith(QLatin1String(".sgf"), Qt::CaseInsensitive);
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
  Ui u = window_.ui();
  engine_ = std::make_unique<EngineLoop>(
      g_, u, folder_ + QStringLiteral("/libstoneai1.so"), [this](const QString& text) {
        platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Information);
      });
  // While the computer thinks, the pointer says so.
  connect(engine_.get(), &EngineLoop::callStarted, this, [this] { window_.ShowBusy(); });
  connect(engine_.get(), &EngineLoop::callFinished, this, [this] {
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
    window_.ShowRecordTexts();
    // The computer's move, played after this signal, ends like a handler.
    QMetaObject::invokeMethod(
        this,
        [this] {
          FollowClock();
          window_.ShowGame();
          CheckGameEnd();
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
  u.controls.SetEnabled(Button::Command7, false);
  u.controls.SetEnabled(Button::Command8, false);
  u.controls.SetLabelText(Label::Label5, std::to_string(g_.MoveNumber));
  u.controls.SetLabelText(Label::Label7, "0");
  u.controls.SetLabelText(Label::Label9, "0");
  window_.ShowGame();
  CheckGameEnd();
  if (!openAtStart_.isEmpty())
    QMetaObject::invokeMethod(
        this,
        [this] {
          const QString path = std::exchange(openAtStart_, QString());
          LoadRecordFile(path);
          Changed();
        },
        Qt::QueuedConnection);
}

void GameController::Close() {
  closing_ = true;
  if (analyst_) analyst_->CancelAll();
  if (suggestionWait_) suggestionWait_->quit();
  engine_->Shutdown();
}

int GameController::RecordMovesOnBoard() const {
  if (!g_.RecordLoaded) return 0;
  int k = 0;
  while (k < g_.MoveNumber && k < g_.RecordLength && k < g_.MoveList.Upper() &&
         k < g_.RecordList.Upper() && g_.MoveList.Col(k + 1) == g_.RecordList.Col(k + 1) &&
         g_.MoveList.Row(k + 1) == g_.RecordList.Row(k + 1))
    ++k;
  return k;
}

void GameController::SetDeadStoneAdvisor(std::unique_ptr<DeadStoneAdvisor> advisor) {
  advisor_ = std::move(advisor);
  ++suggestionTicket_;
  suggesting_ = suggestAgain_ = false;
  if (suggestionWait_) suggestionWait_->quit();
}

void GameController::Changed() {
  FollowClock();
  ForgetStaleAnalysis();
  if (estimateSettings_.everyMove && started_ && !closing_ &&
      (!estimateFor_ || !(*estimateFor_ == Snapshot())))
    AskEstimate();
  window_.ShowGame();
  CheckGameEnd();
  engine_->Poke();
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
  const bool asked = work_.Run(
      [advisor = advisor_, position = g_] { return advisor->DeadStones(position); },
      [this, ticket](const std::optional<PointList>& dead) { TakeSuggestion(ticket, dead); });
  if (!asked) {
    suggesting_ = false;  // no suggestion; the user marks by hand
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
  }
}

void GameController::TakeSuggestion(std::uint64_t ticket, const std::optional<PointList>& dead) {
  if (ticket != suggestionTicket_ || !suggesting_) return;
  suggesting_ = false;
  Ui u = window_.ui();
  if (dead && suggestedFor_ == Snapshot() && NoDeadMarks(g_)) MarkSuggestedDead(g_, u.cells, *dead);
  u.feedback.SetTurnPointer(g_.BlackToMove);
  if (suggestionWait_) suggestionWait_->quit();
  // Wanted meanwhile for the game as it is now: by a count waiting, or by the game's end.
  if (suggestAgain_ && (suggestionWait_ || BothPassed(g_))) SuggestDeadStones();
  suggestAgain_ = false;
}

void GameController::WaitForSuggestion() {
  // The advisor gives up at the limit; the margin covers killing its engine.
  const auto deadline = std::chrono::steady_clock::now() + suggestTime_ + std::chrono::seconds(2);
  QEventLoop wait;
  QTimer timer;
  timer.setSingleShot(true);
  connect(&timer, &QTimer::timeout, &wait, &QEventLoop::quit);
  suggestionWait_ = &wait;
  while (suggesting_ && !closing_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    timer.start(left);
    // Painting and answers go on; a press waits until the count has its marks.
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  suggestionWait_ = nullptr;
  if (suggesting_) {
    // Given up: an answer coming later must not mark the board being counted.
    ++markGeneration_;
    suggestAgain_ = false;
  }
}

// An answer the engine may be working out belongs to the game before the change.
void GameController::ReplaceGame(const std::function<void(GameState&, Ui&)>& change) {
  Ui u = window_.ui();
  window_.HoldLabels(true);
  change(g_, u);
  window_.HoldLabels(false);
  engine_->PositionReplaced();
  ++markGeneration_;
  Changed();
}

void GameController::PressPoint(int index, int button) {
  if (engine_->CallOut()) return;  // the computer is thinking about this very position
  Ui u = window_.ui();
  if (button == 2) {
    ToggleDeadGroupAt(g_, u, index);
    ++markGeneration_;  // the user's own marks: an answer asked before must not add to them
  } else {
    PlayMove(g_, u, index, button);
  }
  Changed();
}

void GameController::PlayersChanged() { Changed(); }

void GameController::StartEngine() { engine_->Start(); }

void GameController::StopEngine() {
  window_.ui().controls.SetEnabled(Button::Command1, true);
  Changed();
}

void GameController::OpenRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("装入");
  setup.filter = tr(kRecordFilter);
  setup.selectedFilter = 2;
  const std::optional<QString> path = platform_.OpenFileDialog(setup);
  if (!path || path->isEmpty()) return;
  LoadRecordFile(*path);
  Changed();
}

void GameController::ShowError(const QString& text) {
  platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Warning);
}

bool GameController::LoadRecordFile(const QString& path) {
  // Read through the core, which refuses a FIFO or a device before opening it: the window
  // would hang on it otherwise.
  const std::string name = QFile::encodeName(path).toStdString();
  auto read = ReadRegularFile(name, kMaxRecordFileBytes);
  if (!read) {
    ShowError(tr("无法装入棋谱“%1”：%2").arg(path, QString::fromStdString(read.error().message)));
    return false;
  }
  if (read->size() > kMaxRecordFileBytes) {
    ShowError(tr("“%1”太大，不是棋谱文件。").arg(path));
    return false;
  }
  const std::string_view text(*read);
  const bool sgf = DetectRecordFormat(name, text) == RecordFormat::Sgf;
  QString note;
  RecordFile record;
  std::optional<float> komi;
  SgfTexts texts;
  if (sgf) {
    auto parsed = ParseSgf(text, ProgramTextDecoder());
    if (!parsed) {
      ShowError(
          tr("无法装入棋谱“%1”：%2").arg(path, QString::fromStdString(parsed.error().message)));
      return false;
    }
    record = parsed->record;
    komi = parsed->komi;
    texts = std::move(parsed->texts);
    note = QString::fromStdString(parsed->note);
  } else {
    auto parsed = ParseRecordFile(text);
    if (!parsed) {
      ShowError(tr("无法装入棋谱“%1”：第 %2 行：%3")
                    .arg(path)
                    .arg(parsed.error().line)
                    .arg(QString::fromStdString(parsed.error().message)));
      return false;
    }
    record = *parsed;
  }
  Ui u = window_.ui();
  LoadRecord(g_, u, record);
  clock_.Stop();  // a record is reviewed, not played against the clock
  ShowClocks(Now());
  g_.Komi = komi ? *komi : platform_.Komi();
  engine_->PositionReplaced();
  window_.SetTitle(tr("围棋-") + path);
  recordPath_ = path;
  recordTexts_ = std::move(texts);
  mainLineAgreed_ = false;
  window_.ShowRecordTexts();
  if (!note.isEmpty())
    platform_.ShowMessage(note, tr("围棋"), MessageButtons::Ok, MessageIcon::Information);
  return true;
}

void GameController::ToggleAnalysis() {
  weiqi::ToggleAnalysis(g_, window_.ui().cells);
  Changed();
}

void GameController::TakeBack() { ReplaceGame(&weiqi::TakeBack); }

void GameController::SaveRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = tr("保存");
  setup.filter = tr(kRecordFilter);
  setup.selectedFilter = 2;
  setup.defaultExtension = QStringLiteral("qp");
  // The program's folder, as records always were proposed there; an installed program's
  // folder is not the user's to write, so the home folder stands in for it then.
  const QFileInfo folder(folder_);
  setup.initialFolder = folder.isWritable() ? folder_ : QDir::homePath();
  setup.presetName = QStringLiteral("gorec%1").arg(g_.SaveSerial);
  const std::optional<QString> path = platform_.SaveFileDialog(setup);
  if (!path || path->isEmpty()) return;

  const bool sgf = IsSgfName(*path);
  const bool withTexts = sgf && g_.RecordLoaded;
  if (withTexts && recordTexts_.variations && !mainLineAgreed_) {
    if (platform_.ShowMessage(tr("这个棋谱有变化图，本程序不保存变化图。\n只保存主线吗？"),
                              tr("保存"), MessageButtons::YesNo,
                              MessageIcon::Question) != Answer::Yes)
      return;
    mainLineAgreed_ = true;
  }
  const std::string bytes = sgf ? FormatSgf(g_, withTexts ? &recordTexts_ : nullptr,
                                            static_cast<std::size_t>(RecordMovesOnBoard()))
                                : FormatRecordFile(g_);
  QString problem;
  if (!platform_.SaveFile(*path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          &problem)) {
    ShowError(tr("无法保存棋谱“%1”：%2").arg(*path, problem));
    return;
  }
  ++g_.SaveSerial;
  Changed();
}

void GameController::StepForward() { ReplaceGame(&weiqi::StepForward); }

void GameController::StepBack() { ReplaceGame(&weiqi::StepBack); }

void GameController::ReturnToRecord() { ReplaceGame(&weiqi::ReturnToRecord); }

void GameController::NewGame() {
  Ui u = window_.ui();
  weiqi::NewGame(g_, u);
  g_.Komi = platform_.Komi();
  engine_->PositionReplaced();
  window_.WipeRepeatList();
  recordPath_.clear();
  recordTexts_ = {};
  StartClock();
  Changed();
}

void GameController::PrintRecord() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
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
  window_.HoldLabels(true);  // a rebuild too
  weiqi::ToggleMoveNumbers(g_, u);
  window_.HoldLabels(false);
  Changed();
}

void GameController::Count() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  // The first count of a board nobody has marked starts from the engine's view of the dead,
  // so its result is the one the players expect; the wait is bounded by the limit.
  if (!g_.OverlayShown) {
    SuggestDeadStones();
    WaitForSuggestion();
    if (closing_) return;  // closed while waiting: nothing left to count for
  }
  Ui u = window_.ui();
  if (!BeginCount(g_, u.cells)) {
    Changed();
    return;
  }
  const bool byStones =
      platform_.ShowMessage(FromView(Tr("Count", kCountQuestion)),
                            FromView(Tr("Count", kCountQuestionTitle)), MessageButtons::YesNo,
                            MessageIcon::None) == Answer::Yes;
  const CountTotals totals =
      TallyCount(g_, byStones, LabelNumber(u.controls.LabelText(Label::Label7)),
                 LabelNumber(u.controls.LabelText(Label::Label9)));
  g_.Result = CountResult(totals.black, totals.white, byStones, g_.Komi);
  platform_.ShowMessage(QString::fromStdString(CountMessage(totals, byStones) + "\r\n" +
                                               CountResultLine(g_.Result, g_.Komi)),
                        FromView(Tr("Count", kCountResultTitle)), MessageButtons::Ok,
                        MessageIcon::None);
  Changed();
}

void GameController::StepToRecordStart() {
  if (started_ && window_.ui().controls.IsEnabled(Button::Command8))
    ReplaceGame(&weiqi::StepToRecordStart);
}

void GameController::StepToRecordEnd() {
  if (started_ && window_.ui().controls.IsEnabled(Button::Command7))
    ReplaceGame(&weiqi::StepToRecordEnd);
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
  if (engine_->CallOut() || GameOver(g_) || !PersonToMove(g_, u.controls)) return;
  PassMove(g_, u);
  Changed();
}

void GameController::Resign() {
  ModalHold hold(*this);  // its dialogs must not let the computer move meanwhile
  if (engine_->CallOut() || GameOver(g_) || !PersonToMove(g_, window_.ui().controls)) return;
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

void GameController::StartClock() {
  clock_.Start(platform_.Clock(), g_.BlackToMove != kFalse, Now());
  clockMoves_ = g_.MoveNumber;
  countedSecond_ = -1;
  clockAtEnd_ = false;
}

void GameController::FollowClock() {
  if (!clock_.active()) {
    clockTimer_->stop();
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
  const int second = OvertimeSecondsLeft(clock_.Time(clock_.blackToMove(), now));
  if (second == countedSecond_) return;
  countedSecond_ = second;
  // The last ten seconds of a period are counted aloud, the last three with a tone.
  if (second >= 1 && second <= 10)
    window_.ui().feedback.PlaySoundFile(second <= 3 ? "tone.wav" : "tick.wav");
}

void GameController::ShowClocks(Millis now) {
  if (!clock_.active()) {
    window_.ShowClocks({}, {});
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

void GameController::ShowMarks() {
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

void GameController::Hint() {
  if (!started_ || !analyst_ || hinting_ || GameOver(g_)) return;
  const std::uint64_t ticket = ++analysisTicket_;
  hintFor_ = Snapshot();
  hinting_ = true;
  lineText_.clear();
  window_.ShowHintBusy(true);
  // The board stays playable: the question has its own copy of the game.
  const bool asked = work_.Run(
      [analyst = analyst_, position = g_] { return analyst->Hint(position); },
      [this, ticket](const std::optional<std::vector<HintMove>>& best) { TakeHint(ticket, best); });
  if (!asked) {
    hinting_ = false;
    window_.ShowHintBusy(false);
    return;
  }
  AskEstimate();
}

void GameController::TakeHint(std::uint64_t ticket,
                              const std::optional<std::vector<HintMove>>& best) {
  if (ticket != analysisTicket_) return;
  hinting_ = false;
  window_.ShowHintBusy(false);
  if (!hintFor_ || !(*hintFor_ == Snapshot())) return;  // the game moved on meanwhile
  if (!best) {
    hintText_ = tr("计算机引擎没有给出提示");
  } else {
    std::vector<GameWindow::HintMark> marks;
    QStringList lines;
    for (const HintMove& m : *best) {
      if (marks.size() == 5) break;  // the board shows the few best; more would hide it
      marks.push_back({m.col, m.row, static_cast<int>(marks.size()) + 1});
      lines
          << tr("%1. %2  %3").arg(marks.size()).arg(Text(PointName(m.col, m.row)), Points(m.value));
    }
    hintText_ = best->empty()
                    ? tr("GNU Go 认为已没有值得下的地方")
                    : tr("GNU Go 的提示：") + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
    marks_ = std::move(marks);
    ShowMarks();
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
    if (!weakMarks_.empty()) ShowMarks();
    if (!shownFor_) shownFor_ = Snapshot();
    ShowAnalysisText();
  }
  if (estimateAgain_ && !current) AskEstimate();
  estimateAgain_ = false;
}

void GameController::Review() {
  if (!started_ || !analyst_ || reviewing_) return;
  if (!g_.RecordLoaded) {
    // The game on the board becomes a record to step through, ending where it stands.
    if (g_.MoveNumber == 0) return;
    auto record = ParseRecordFile(FormatRecordFile(g_));
    if (!record) return;
    const float komi = g_.Komi;
    ReplaceGame([&record](GameState& g, Ui& ui) {
      LoadRecord(g, ui, *record);
      weiqi::StepToRecordEnd(g, ui);
    });
    g_.Komi = komi;
    clock_.Stop();
  }
  if (g_.RecordLength == 0) return;
  GameState game = g_;
  game.MoveList = g_.RecordList;
  game.MoveNumber = g_.RecordLength;
  game.BlackToMove = ToFlag((g_.FirstToMove != kFalse) == (g_.RecordLength % 2 == 0));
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
  // The comments join what the record's moves already say; the rest of the record stays.
  std::vector<GameWindow::Mistake> mistakes;
  for (std::size_t k = 0; k < review_.size(); ++k) {
    const std::string comment = ReviewComment(review_[k]);
    if (comment.empty()) continue;
    if (recordTexts_.moves.size() <= k) recordTexts_.moves.resize(k + 1);
    std::vector<SgfProperty>& node = recordTexts_.moves[k];
    auto it = std::find_if(node.begin(), node.end(),
                           [](const SgfProperty& p) { return p.name == "C" && !p.values.empty(); });
    if (it == node.end())
      node.push_back({"C", {comment}});
    else if (it->values.front().find(comment) == std::string::npos)
      it->values.front() += "\n\n" + comment;
    if (review_[k].mistake) {
      const int move = static_cast<int>(k) + 1;
      const std::string played = g_.RecordList.Col(move) == 0
                                     ? Tr("Review", "停一手")
                                     : PointName(g_.RecordList.Col(move), g_.RecordList.Row(move));
      mistakes.push_back({move, tr("第 %1 手 %2：%3").arg(move).arg(Text(played), Text(comment))});
    }
  }
  window_.ShowMistakes(mistakes);
  window_.ShowRecordTexts();
}

void GameController::GoToMove(int move) {
  if (!started_ || !g_.RecordLoaded || move < 0 || move > g_.RecordLength) return;
  ReplaceGame([move](GameState& g, Ui& ui) {
    weiqi::StepToRecordStart(g, ui);
    while (g.RecordPosition < move) {
      const int16 before = g.RecordPosition;
      weiqi::StepForward(g, ui);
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
  ShowMarks();
  shownFor_ = Snapshot();
  ShowAnalysisText();
}

}  // namespace weiqi
