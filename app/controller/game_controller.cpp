/*
 * Turns presses, buttons and dialog answers into changes of one GameState, and leaves the lasting
 * work to parts that hold references to it: engine turn, clock, handicap, record, dead stones,
 * analysis, printing, autosave. A handler typically checks that the board is free, changes the
 * state, lets the record follow the move, and ends in Changed(), which brings record, clock,
 * window and autosave into step and then pokes the engine loop. Answers that arrive later are told
 * that the position was replaced, or compare a value kept from when they were asked. Start() has
 * to run before a game's end is looked for; Close() sets a flag that work still waiting looks at.
 */
#include "app/controller/game_controller.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "game/game_end.h"
#include "game/handicap.h"
#include "game/play.h"
#include "game/show.h"
#include "game/start_up.h"
#include "game/texts.h"
#include "platform/file_names.h"
#include "record/autosave.h"
#include "record/clock_texts.h"
#include "record/game_info.h"
#include "record/navigation.h"
#include "record/new_game.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/seki.h"
#include "scoring/start_up.h"

namespace weiqi {
namespace {

// A string_view need not end in a zero byte, so the length goes along with the pointer; the bytes
// are read as UTF-8.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString FirstDialogFolder(const QString& last, const QString& program, const QString& documents,
                          bool programFirst) {
  // The remembered folder may have been deleted or be on a drive that is gone; isDir() then fails
  // and the next choice is tried.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  // An installed program's folder is not the user's to write.
  if (programFirst && QFileInfo(program).isDir() && QFileInfo(program).isWritable()) return program;
  // The condition is the whole `&&` expression: an empty documents path or one that is no folder
  // gives the home folder, so the result is not empty for want of a setting.
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// Members are built in the order the header declares them, whatever the order here, so a part may
// be handed references to the parts declared before it. The clock's callbacks name record_ and
// autosave_, which are built after it: they may run only once construction is over, not from
// ClockKeeper's constructor. `folder` is moved from at once, hence folder_ everywhere below.
GameController::GameController(Platform& platform, GameWindow& window, QString folder,
                               QObject* parent)
    : QObject(parent),
      platform_(platform),
      window_(window),
      folder_(std::move(folder)),
      engines_(this, g_, window, platform, folder_ + QStringLiteral("/libstoneai1.so")),
      clock_(g_, window,
             {[this] {
                // Two empty strings stand for no recorded times. The search is limited to the
                // moves on the board that are the record's own, so moves tried out beyond it do
                // not count.
                return g_.RecordLoaded && RecordTellsTimes()
                           ? RecordedClocks(record_.line(), RecordMovesOnBoard())
                           : std::pair<std::string, std::string>{};
              },
              [this] {
                engines_.loop()
                    .PositionReplaced();  // an answer still coming is for a game that is over
                Changed();
              },
              [this] { autosave_.ScheduleClock(); }}),
      handicap_(g_, window, engines_.loop()),
      record_(
          *this, g_, window, platform, engines_.loop(), clock_, watch_, folder_,
          {[this] {
             setup_.reset();
             handicap_.Reset();
           },
           [this](bool on) { emit editModeChanged(on); }, [this] { return setup_.has_value(); }}),
      dead_(this, g_, window, watch_,
            MakeGtpDeadStoneAdvisor(folder_ + QStringLiteral("/libstoneai1.so"),
                                    platform.SuggestTime()),
            platform.SuggestTime(), [this] { Changed(); }),
      analysis_(this, *this, g_, window, platform, watch_, record_, engines_,
                folder_ + QStringLiteral("/libstoneai1.so")),
      printing_(*this, g_, window, platform, engines_.loop(), clock_, record_),
      autosave_(this, *this, g_, window, platform, record_.line(), record_.texts(), clock_,
                handicap_,
                {[this] { return WindowExtras(); },
                 [this](const SavedGame& saved) { return Restore(saved); },
                 [this]() -> const std::string& { return record_.OtherGamesSgf(); }}) {
  EngineLoop& engine = engines_.loop();
  // The computer is told its time and answers within it.
  engine.SetClock([this] { return clock_.EngineTimeLeft(); });
  // The signal comes before the move is on the board, so the work is in two halves: what must be
  // known of the position before the move is taken here, and the rest is queued for EngineMoved().
  connect(&engine, &EngineLoop::callFinished, this, [this] {
    window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
    window_.ShowRecordTexts();
    // Asked now because the answer depends on where the board stands against the record, and the
    // coming move changes that. EngineMoved() uses it up.
    engineIntoRecord_ = record_.MoveGoesIntoRecord();
    // The computer's move, played after this signal, ends as a handler's does.
    QMetaObject::invokeMethod(
        this, [this] { EngineMoved(); }, Qt::QueuedConnection);
  });
}

// Members are destroyed in reverse order of declaration, so the parts go while the game, the
// position watch and the scratch data declared above them still exist.
GameController::~GameController() = default;

// Stones still to be placed count as not free too: passing, resigning and opening a reviewed
// record wait until the handicap is complete.
bool GameController::BoardFree() const {
  return !engines_.loop().CallOut() && handicap_.ToPlace() == 0;
}

void GameController::Autosave() { autosave_.Schedule(); }

// The exchange reads the flag and clears it in one step, so a note taken for one computer move
// cannot make a later one follow the record.
void GameController::EngineMoved() {
  if (std::exchange(engineIntoRecord_, false)) record_.FollowPlayedMove();
  Changed();
}

// Up to three reasons, one per line: the restore, the engine, the autosave. A line break is added
// only between two texts that are there, so a missing one leaves no blank line.
QString GameController::Note() const {
  QString out = autosave_.restoreNote();
  if (!engines_.note().isEmpty())
    out += (out.isEmpty() ? QString() : QStringLiteral("\n")) + engines_.note();
  const QString problem = autosave_.Problem();
  if (problem.isEmpty()) return out;
  if (!out.isEmpty()) out += QLatin1Char('\n');
  return out + problem;
}

bool GameController::ComputerThinking() const { return engines_.loop().CallOut(); }

void GameController::Start() {
  started_ = true;
  // When the start values cannot be set, start-up ends here: no game left behind is offered and no
  // named record is loaded, although started_ is already true.
  if (!SetStartUpValues(g_)) return;
  g_.Komi = platform_.Komi();
  Ui u = window_.ui();
  u.feedback.SetTurnPointer(g_.BlackToMove);
  SetReviewing(g_, u.controls, false);
  ShowCounters(g_, u.controls);
  window_.ShowGame();
  CheckGameEnd();
  // Comes before the named record is loaded, and is told of it, because the load below is only
  // queued and the board does not show that record yet.
  autosave_.OfferRestore(!openAtStart_.isEmpty());
  if (!openAtStart_.isEmpty())
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Both members are emptied as they are used, so the name given at start is loaded once.
          // The load runs when the event loop next turns, after Start() has returned.
          const QString path = std::exchange(openAtStart_, QString());
          record_.Load(path, std::exchange(openAtStartBytes_, QByteArray()));
          Changed();
        },
        Qt::QueuedConnection);
}

void GameController::Close() {
  // Set before the parts are closed: a count waiting for the dead stones and a handicap answer
  // from the engine test it and give up instead of working on a closing window.
  closing_ = true;
  engines_.Close();
  analysis_.Close();
  autosave_.Close();
  dead_.Close();
  engines_.loop().Shutdown();
}

// The order matters. The record takes in the moves first, since the clock may show times by the
// record's moves on the board; the window is drawn once marks and analysis have followed; the
// engine loop is poked last, when all the rest agrees with the new position. A handler that
// changes g_ and skips this leaves the window and the autosave behind.
void GameController::Changed() {
  record_.FollowMoves();
  clock_.Follow();
  record_.KeepOwnMoves();
  record_.ShowMarks(squaresShown_);
  analysis_.Follow();
  window_.ShowGame();
  CheckGameEnd();
  Autosave();
  engines_.loop().Poke();
}

void GameController::CheckGameEnd() {
  // Changes made before start-up has run are not taken for the end of a game.
  if (started_) dead_.FollowGameEnd();
}

// Both notices come before Changed(): an engine answer or a suggestion asked about the old
// position must be out of date before anything acts on the new one.
void GameController::ReplaceGame(const std::function<void(GameState&, Ui&)>& change) {
  Ui u = window_.ui();
  change(g_, u);
  engines_.loop().PositionReplaced();
  watch_.Bump();
  Changed();
}

// The checks go from strongest to weakest: a thinking computer blocks every press, a handicap
// placement takes them all, then the edit mode, and only then is a press a move or a dead mark.
void GameController::PressPoint(int index, int button) {
  if (engines_.loop().CallOut()) return;  // the computer is thinking about this very position
  if (handicap_.ToPlace() > 0) {
    // BeginGame() held back the clock and the computer's first move while stones were to be
    // placed; when Place() answers true and the game has a setup, both start here. For buttons
    // other than the left nothing is placed, but the press is still used up.
    if (button == 1 && handicap_.Place(index) && setup_) {
      clock_.Start(setup_->clock);
      if (setup_->black.computer || setup_->white.computer) engines_.loop().Start();
    }
    Changed();
    return;
  }
  if (EditMode()) {
    // Other buttons do nothing in the edit mode, so a right press there marks no dead stones.
    if (button == 1) record_.EditAt(index);
    return;
  }
  Ui u = window_.ui();
  if (button == 2) {
    ToggleDeadGroupAt(g_, u, index);
    watch_.Bump();  // the user's own marks: an answer asked before must not add to them
  } else {
    // Asked before the move is played, since playing it alters the position the answer is about.
    const bool intoRecord = record_.MoveGoesIntoRecord();
    PlayMove(g_, u, index, button);
    if (intoRecord) record_.FollowPlayedMove();
  }
  Changed();
}

void GameController::PlayerChosen(bool black, Player player) {
  SetPlayer(g_, black, player);
  ShowPlayers();
  Changed();
}

void GameController::ShowPlayers() {
  window_.SetPlayerChoice(true, PlayerOf(g_, true));
  window_.SetPlayerChoice(false, PlayerOf(g_, false));
}

void GameController::StartEngine() {
  // "开始" tries again: what failed before is said again if it fails again.
  if (!engines_.note().isEmpty()) engines_.Failed({});
  engines_.loop().Start();
}

void GameController::StopEngine() {
  SetEngineRunning(g_, window_.ui().controls, false);
  Changed();
}

void GameController::ShowError(const QString& text) {
  platform_.ShowMessage(text, tr("围棋"), MessageButtons::Ok, MessageIcon::Warning);
}

void GameController::ToggleAnalysis() {
  // The qualifier is needed: inside the class the bare name finds this method, not the free
  // function. The flag goes in as the state before and comes back as the state after, and Count()
  // shares it, so each knows of squares the other drew.
  squaresShown_ = weiqi::ToggleAnalysis(g_, scoring_, window_.ui().cells, squaresShown_);
  Changed();
}

// Does not go through Changed(), so a keystroke in a comment does not redraw the board or poke the
// engine.
void GameController::RecordChanged() {
  emit recordChanged();
  Autosave();
}

// Leaves the game without setup, rules or running clock, and does not call Changed(): the caller
// fills in what it knows and calls it afterwards. Whatever is set before this call, such as rules
// or the record's texts, is lost.
void GameController::ClearForNewGame(float komi, int size) {
  Ui u = window_.ui();
  SetBoardSize(g_, size);
  weiqi::NewGame(g_, u);
  g_.Komi = komi;
  g_.Rules = GameRules::Unknown;  // the immediate new game: the count asks
  engines_.loop().PositionReplaced();
  window_.WipeSheet();
  record_.Clear();
  setup_.reset();
  handicap_.Reset();  // a placement still being worked out belongs to no game now
  clock_.Stop();
}

void GameController::NewGame() {
  if (!platform_.NewGameDialogWanted()) {
    ClearForNewGame(platform_.Komi(), platform_.NewGameSettings().size);
    clock_.Start(platform_.NewGameSettings().clock);  // the time control last chosen
    Changed();
    return;
  }
  // Declared outside the block so that the hold ends before StartGame() runs, which starts the
  // clock and the engine itself. A cancelled dialog returns from inside, releasing the hold and
  // leaving the game as it was.
  std::optional<NewGameSetup> chosen;
  {
    QuestionHold hold(clock_,
                      engines_.loop());  // its dialog must not let the computer move meanwhile
    NewGameSetup initial = platform_.NewGameSettings();
    // Who plays is what the settings remember, unless a choice in the drop-downs changed it
    // since the last new game: then the game's.
    const std::pair playing{PlayerOf(g_, true), PlayerOf(g_, false)};
    // If the last game was set up as person against computer, playersSet_ is {Person, Computer}.
    // With White since switched to a person, the pair differs and the dialog opens with two
    // persons; with nothing switched, the remembered settings stand.
    if (playing.first != playersSet_.first || playing.second != playersSet_.second) {
      initial.black.computer = playing.first == Player::Computer;
      initial.white.computer = playing.second == Player::Computer;
    }
    chosen = platform_.NewGameDialog(initial);
    if (!chosen) return;
    platform_.SaveNewGameSettings(*chosen);
  }
  StartGame(*chosen);
}

// Three ways lead to BeginGame(): points chosen by the engine, which arrive later; fixed points
// worked out here; or an empty list, for an even game or for stones a person will place. A
// handicap below 2 places nothing.
void GameController::StartGame(const NewGameSetup& setup) {
  engines_.loop().SetLevel(true, setup.black.computer ? setup.black.level : 0);
  engines_.loop().SetLevel(false, setup.white.computer ? setup.white.level : 0);
  engines_.ChooseEngines(setup);
  if (setup.handicap >= 2 && setup.freePlacement && setup.black.computer) {
    // The engine chooses; the game on the board stays until it has.
    handicap_.AskEngine(
        setup.handicap, setup.size, static_cast<float>(setup.komi()),
        [this, setup](const auto& points, const QString& why) {
          // The answer can come long after the question, when the window is already closing.
          if (closing_) return;
          // No points means the engine failed: the game on the board goes on untouched, since
          // nothing has been cleared yet.
          if (points.empty()) {
            ShowError(tr("计算机没有给出让子的位置（%1），没有开始新对局。").arg(why));
            return;
          }
          BeginGame(setup, points);
        });
    return;
  }
  std::vector<std::pair<int16, int16>> stones;
  if (setup.handicap >= 2 && !setup.freePlacement)
    stones = HandicapPoints(setup.size, setup.handicap);
  BeginGame(setup, stones);
  if (setup.handicap >= 2 && setup.freePlacement) {
    // Has to follow BeginGame(), which resets the placement on its way. With a handicap of 4, the
    // game begins with an empty board and a stopped clock, then 4 stones are asked for; the window
    // is drawn again because the count left was still 0 when BeginGame() drew it.
    handicap_.Begin(setup.handicap);  // the person places them, Black to move meanwhile
    window_.ShowGame();
  }
}

// `setup` must not refer to setup_ itself: ClearForNewGame() resets that before the copy below is
// made.
void GameController::BeginGame(const NewGameSetup& setup,
                               const std::vector<std::pair<int16, int16>>& handicap) {
  ClearForNewGame(static_cast<float>(setup.komi()), setup.size);
  g_.Rules = setup.rules;
  setup_ = setup;
  Ui u = window_.ui();
  // Kept so that the next NewGame() can tell whether a drop-down was changed since.
  playersSet_ = {setup.black.computer ? Player::Computer : Player::Person,
                 setup.white.computer ? Player::Computer : Player::Person};
  for (const bool black : {true, false}) {
    const PlayerSetup& side = black ? setup.black : setup.white;
    // Index 0 is Black and 1 is White. A person is given level 0, whatever level the dialog left
    // on that side.
    g_.Players[black ? 0 : 1] = {black ? playersSet_.first : playersSet_.second,
                                 side.computer ? side.level : 0, side.name.toStdString(),
                                 side.engine.toStdString()};
  }
  ShowPlayers();
  PlaceHandicapStones(g_, u, handicap);
  // Who played goes into the record; the writer adds the komi, the stones and the result.
  record_.texts().root =
      GameInfoProperties({PlayerName(setup.black).toStdString(),
                          PlayerName(setup.white).toStdString(),
                          {},
                          {},
                          setup.handicap,
                          QDate::currentDate().toString(Qt::ISODate).toStdString(),
                          SgfRulesValue(setup.rules)});
  // The names may come after another game has begun, so the value of handicap_.game() is kept now
  // and compared then; a late name is dropped instead of going into the wrong record. It replaces
  // the values of a PB or PW already in the root and adds none.
  engines_.NameEngines(setup, [this, game = handicap_.game()](bool black, const QString& name) {
    if (game != handicap_.game()) return;
    for (SgfProperty& p : record_.texts().root)
      if (p.name == (black ? "PB" : "PW")) p.values = {name.toStdString()};
    window_.ShowRecordTexts();
    Autosave();
  });
  // True only when a person places the stones. If the computer has Black, its points are already
  // in `handicap`, and clock and engine can start at once.
  const bool placing = setup.handicap >= 2 && setup.freePlacement && !setup.black.computer;
  if (!placing) clock_.Start(setup.clock);
  // No hidden "开始": the computer plays its side from the first move.
  if (!placing && (setup.black.computer || setup.white.computer)) engines_.loop().Start();
  Changed();
}

QString GameController::StateLine() const {
  // While stones are missing, this takes the place of whose turn it is.
  if (handicap_.ToPlace() > 0) return tr("请在棋盘上放置让子：还有 %1 子").arg(handicap_.ToPlace());
  return QString::fromStdString(StateText(g_));
}

void GameController::ToggleMoveNumbers() {
  Ui u = window_.ui();
  weiqi::ToggleMoveNumbers(g_, u);
  Changed();
}

void GameController::Count() {
  QuestionHold hold(clock_,
                    engines_.loop());  // its dialogs must not let the computer move meanwhile
  // At the game's end the first count of a board nobody has marked starts from the engine's
  // view of the dead, so its result is the one the players expect; the wait is bounded by the
  // limit and Esc gives it up. Before the end the engine may think for a minute about it: the
  // count is of the marks the players made, at once.
  if (!squaresShown_ && BothPassed(g_)) {
    dead_.Ask();
    dead_.Wait();
    if (closing_) return;  // closed while waiting: nothing left to count for
  }
  Ui u = window_.ui();
  squaresShown_ = BeginCount(g_, scoring_, u.cells, squaresShown_);
  // No squares over the board after the call means there is nothing to count now: the squares are
  // gone or were not drawn, and no question is asked.
  if (!squaresShown_) {
    Changed();
    return;
  }
  // Known rules have their own question and tally; only a game with unknown rules is asked whether
  // to count by stones.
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
  // Stored before the message is shown, because the message's last line is made from it.
  g_.Result = CountResult(totals.black, totals.white, byStones, g_.Komi);
  platform_.ShowMessage(QString::fromStdString(CountMessage(totals, byStones) + "\r\n" +
                                               CountResultLine(g_.Result, g_.Komi)),
                        FromView(Tr("Count", kCountResultTitle)), MessageButtons::Ok,
                        MessageIcon::None);
  Changed();
}

// Fills g_.Result as the other way of counting does, and leaves Changed() to Count().
void GameController::CountByRules() {
  // Seki and dame show before the question, so that a wrong dead mark can still be put right.
  Ui u = window_.ui();
  SekiAndDame seki = FindSekiAndDame(g_, dead_.Seki());
  ShowSekiAndDame(g_, seki, u.cells);
  // Answering no counts by the other rules: in a Chinese game Yes tallies by Chinese rules and No
  // by Japanese; in a Japanese game No means Chinese. Only this tally is affected, g_.Rules stays.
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

void GameController::OpenWebPage() {
  QuestionHold hold(clock_,
                    engines_.loop());  // its dialogs must not let the computer move meanwhile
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
  // Refused without a message, so that the person cannot pass for the computer, during its
  // thinking, or in a finished game.
  if (!BoardFree() || GameOver(g_) || !PersonToMove(g_)) return;
  // Read before PassMove(), as for a stone: a pass is a move the record can follow.
  const bool intoRecord = record_.MoveGoesIntoRecord();
  PassMove(g_, u);
  if (intoRecord) record_.FollowPlayedMove();
  Changed();
}

void GameController::Resign() {
  // Taken before the checks, so that the side named in the question is still the one to move when
  // the answer comes.
  QuestionHold hold(clock_,
                    engines_.loop());  // its dialogs must not let the computer move meanwhile
  if (!BoardFree() || GameOver(g_) || !PersonToMove(g_)) return;
  if (platform_.ShowMessage(g_.BlackToMove ? tr("黑棋认输吗？") : tr("白棋认输吗？"), tr("认输"),
                            MessageButtons::YesNo, MessageIcon::Question) != Answer::Yes)
    return;
  weiqi::Resign(g_);
  Changed();
}

FolderReview* GameController::ReviewFolder() {
  if (!started_) return nullptr;
  // A second request during a running review gets that review back and asks nothing.
  if (folderReview_ && folderReview_->Running()) return folderReview_.get();
  std::optional<QString> input, output;
  {
    QuestionHold hold(clock_,
                      engines_.loop());  // its dialogs must not let the computer move meanwhile
    input = platform_.FolderDialog(tr("复盘哪个文件夹里的棋谱"), record_.DialogFolder());
    if (!input || input->isEmpty()) return nullptr;
    output = platform_.FolderDialog(tr("复盘后的棋谱放在哪个文件夹"), *input);
    if (!output || output->isEmpty()) return nullptr;
  }
  // Assigning alone would build the new review while the old one still exists. Pointers handed out
  // earlier by folderReview() or this method end here.
  folderReview_.reset();  // the one before, over, with its list
  folderReview_ = std::make_unique<FolderReview>(folder_ + QStringLiteral("/weiqi-tool"), *input,
                                                 *output, folderOptions_);
  return folderReview_.get();
}

void GameController::OpenReviewedRecord(const QString& path) {
  if (!started_ || !BoardFree()) return;
  record_.Load(path, FileNameBytes(path));
  Changed();
}

void GameController::GoToMove(int move) {
  // Move 0 is the start of the record. With a length of 120, 0 to 120 are accepted and 121 is
  // ignored.
  if (!started_ || !g_.RecordLoaded || move < 0 || move > g_.RecordLength) return;
  record_.GoToMove(move);
  // Comes second because the better line is shown from the move the board has just been taken to.
  analysis_.ShowBetterLine(move);
}

// The answer is kept with the tree's revision, so repeated calls for an unchanged tree cost one
// comparison. timesRevision_ starts empty, which makes the first call search.
bool GameController::RecordTellsTimes() const {
  const GameTree& tree = record_.line().tree();
  if (timesRevision_ == tree.Revision()) return recordTellsTimes_;
  timesRevision_ = tree.Revision();
  recordTellsTimes_ = false;
  std::vector<NodeId> stack{GameTree::Root()};
  // An explicit stack instead of recursion, since a record's main line nests one node deep for
  // each move. Variations are searched as well, in no order that matters, and the first BL or WL
  // ends the search.
  while (!stack.empty() && !recordTellsTimes_) {
    const NodeId n = stack.back();
    stack.pop_back();
    recordTellsTimes_ = tree.FindProperty(n, "BL") || tree.FindProperty(n, "WL");
    for (NodeId c = tree.FirstChild(n); c != kNoNode; c = tree.NextSibling(c)) stack.push_back(c);
  }
  return recordTellsTimes_;
}

// The counterpart of TakeWindowExtras(): the keys and forms written here are the ones read there,
// so change both together. Players are two digits, Black first: "0 1" is a person against the
// computer.
SavedExtras GameController::WindowExtras() const {
  SavedExtras out;
  record_.AddExtras(out);
  out.emplace_back("players", std::to_string(PlayerOf(g_, true) == Player::Computer ? 1 : 0) + ' ' +
                                  std::to_string(PlayerOf(g_, false) == Player::Computer ? 1 : 0));
  // The setup is several lines joined by line breaks, so it is encoded into one value; reading
  // decodes it and splits at the same breaks.
  if (setup_) out.emplace_back("setup", Encoded(SetupToIni(*setup_).join(QLatin1Char('\n'))));
  handicap_.AddExtras(out);
  if (g_.EngineRunning) out.emplace_back("engine", "1");
  clock_.AddExtras(out);
  return out;
}

// On success the record is taken over first, because the rules are read from it; then the extras;
// then answers to older questions are made void, and Changed() shows it all.
bool GameController::Restore(const SavedGame& saved) {
  Ui u = window_.ui();
  auto restored = RestoreGame(saved, g_, u);
  if (!restored) {
    autosave_.SetRestoreNote(tr("上次未保存的对局无法恢复（%1），已删除。")
                                 .arg(QString::fromStdString(restored.error())));
    window_.ShowGame();
    return false;
  }
  record_.TakeRestored(std::move(restored->line), std::move(restored->texts), saved);
  g_.Rules = record_.RulesOfRestored();
  TakeWindowExtras(saved);
  engines_.loop().PositionReplaced();
  watch_.Bump();
  window_.ShowRecordTexts();
  Changed();
  // Until here the flag only says that the engine was running when the game was saved; this sets
  // it going, once the board, the levels and the clock are back.
  if (g_.EngineRunning) engines_.loop().Start();
  return true;
}

void GameController::TakeWindowExtras(const SavedGame& saved) {
  window_.SetTitle(g_.RecordLoaded ? tr("围棋-") + record_.path() : tr("围棋"));
  setup_.reset();
  // What holds for a saved game without a setup: two persons, as at start-up.
  playersSet_ = {Player::Person, Player::Person};
  if (const std::string* setup = Extra(saved, "setup")) {
    setup_ = SetupFromIni(Decoded(*setup).split(QLatin1Char('\n')), platform_.NewGameSettings());
    playersSet_ = {setup_->black.computer ? Player::Computer : Player::Person,
                   setup_->white.computer ? Player::Computer : Player::Person};
    engines_.loop().SetLevel(true, setup_->black.computer ? setup_->black.level : 0);
    engines_.loop().SetLevel(false, setup_->white.computer ? setup_->white.level : 0);
  }
  std::vector<long long> players(2);
  // Kept apart from the setup because a drop-down can be changed during the game. Text that is not
  // two numbers from 0 to 1 is passed over and the drop-downs are not rewritten here.
  if (const std::string* p = Extra(saved, "players"); p && Numbers(*p, 0, 1, players)) {
    SetPlayer(g_, true, players[0] ? Player::Computer : Player::Person);
    SetPlayer(g_, false, players[1] ? Player::Computer : Player::Person);
    ShowPlayers();
  }
  handicap_.TakeExtras(saved);
  const std::string* engine = Extra(saved, "engine");
  // The key is written only for a running engine, so its absence means stopped.
  g_.EngineRunning = engine && *engine == "1";
  window_.ui().controls.SetEnabled(Button::Command1, !g_.EngineRunning);
  clock_.TakeExtras(saved);
}

}  // namespace weiqi
