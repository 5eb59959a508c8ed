#include "app/controller/studied_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "app/controller/game_controller.h"
#include "app/controller/saved_extras.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/show.h"
#include "platform/file_names.h"
#include "platform/qt_text_decoder.h"
#include "record/game_info.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/tree_edit.h"
#include "scoring/count.h"

namespace weiqi {
namespace {

// Open and save dialogs offer every file, our own records, SGF records and the servers' own
// (read only); SGF, the format every Go program reads, first.
const char* const kRecordFilter =
    QT_TRANSLATE_NOOP("weiqi::GameController",
                      "SGF 棋谱(*.sgf)|*.sgf|棋谱(*.qp)|*.qp|"
                      "Tygem 与 WBaduk 棋谱(*.gib *.ngf)|*.gib *.ngf|所有文件(*.*)|*.*");
// "[dialogs] classic=true": the filters as first designed, our own records selected.
const char* const kClassicRecordFilter = QT_TRANSLATE_NOOP(
    "weiqi::GameController", "所有文件(*.*)|*.*|棋谱(*.qp)|*.qp|SGF 棋谱(*.sgf)|*.sgf");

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

StudiedRecord::StudiedRecord(ControllerHost& host, GameState& g, GameWindow& window,
                             Platform& platform, EngineLoop& engine, ClockKeeper& clock,
                             PositionWatch& watch, QString folder, Hooks hooks)
    : host_(host),
      g_(g),
      window_(window),
      platform_(platform),
      engine_(engine),
      clock_(clock),
      watch_(watch),
      folder_(std::move(folder)),
      hooks_(std::move(hooks)) {}

void StudiedRecord::FollowMoves() {
  // Asked several times after each change: followed once, from what changed.
  agreement_.Follow(g_.MoveList, g_.RecordList);
}

bool StudiedRecord::OnRecordLine() const {
  return g_.RecordLoaded && g_.MoveNumber == g_.RecordPosition &&
         RecordMovesOnBoard() == g_.MoveNumber;
}

int StudiedRecord::RecordMovesOnBoard() const {
  if (!g_.RecordLoaded) return 0;
  const int agree = agreement_.Count(g_.MoveList, g_.RecordList);
  return std::min({static_cast<int>(g_.MoveNumber), static_cast<int>(g_.RecordLength), agree});
}

QStringList StudiedRecord::GameSummaries() const {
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

void StudiedRecord::SwitchGame(std::size_t k) {
  if (!host_.Started() || k >= games_.size() || k == game_ || !host_.BoardFree()) return;
  auto sgf = MainLineRecord(games_[k], gameOrigins_[k]);
  if (!sgf) {
    // Not a game this board shows (another size, another game): the board stays as it is.
    ShowError(GameController::tr("无法装入棋谱“%1”：第 %2 局：%3")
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
  host_.Changed();
  host_.Autosave();
}

QString StudiedRecord::DialogFolder() const {
  return FirstDialogFolder(platform_.LastFolder(), folder_, platform_.DocumentsFolder(),
                           platform_.ClassicFileDialogs());
}

void StudiedRecord::Open() {
  QuestionHold hold(clock_, engine_);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = GameController::tr("装入");
  const bool classic = platform_.ClassicFileDialogs();
  setup.filter = GameController::tr(classic ? kClassicRecordFilter : kRecordFilter);
  setup.selectedFilter = classic ? 2 : 1;
  setup.initialFolder = DialogFolder();
  const std::optional<QString> path = platform_.OpenFileDialog(setup);
  if (!path || path->isEmpty()) return;
  if (Load(*path, FileNameBytes(*path))) platform_.RememberFolder(QFileInfo(*path).absolutePath());
  host_.Changed();
}

void StudiedRecord::ShowError(const QString& text) {
  platform_.ShowMessage(text, GameController::tr("围棋"), MessageButtons::Ok, MessageIcon::Warning);
}

bool StudiedRecord::Load(const QString& path, const QByteArray& bytes) {
  // Read through the core, which refuses a FIFO or a device before opening it: the window
  // would hang on it otherwise.
  auto opened = OpenRecordFile((bytes.isEmpty() ? QFile::encodeName(path) : bytes).toStdString(),
                               ProgramTextDecoder());
  if (!opened) {
    const OpenFailure& e = opened.error();
    const QString why = QString::fromStdString(e.message);
    if (e.kind == OpenFailure::Kind::TooLarge)
      ShowError(GameController::tr("“%1”太大，不是棋谱文件。").arg(path));
    else if (e.kind == OpenFailure::Kind::Unparsable && e.format == RecordFormat::Qp)
      ShowError(
          GameController::tr("无法装入棋谱“%1”：第 %2 行：%3").arg(path).arg(e.line).arg(why));
    else
      ShowError(GameController::tr("无法装入棋谱“%1”：%2").arg(path, why));
    return false;
  }
  if (opened->games.size() > 1) {
    // A collection: which game, asked as the file opens.
    QStringList games;
    for (const GameTree& game : opened->games) games << FromView(GameSummary(game));
    std::optional<int> chosen;
    {
      QuestionHold hold(clock_, engine_);  // its dialog must not let the computer move meanwhile
      chosen = platform_.ChooseGameDialog(path, games);
    }
    if (!chosen || *chosen < 0 || *chosen >= games.size()) return false;
    if (*chosen != 0) {
      opened = ChooseGame(std::move(*opened), static_cast<std::size_t>(*chosen));
      if (!opened) {
        ShowError(GameController::tr("无法装入棋谱“%1”：%2")
                      .arg(path, QString::fromStdString(opened.error().message)));
        return false;
      }
    }
  }
  recordPath_ = path;
  gameSummaries_.clear();
  ShowOpenedGame(std::move(*opened));
  return true;
}

void StudiedRecord::ShowOpenedGame(OpenedRecord opened) {
  const std::optional<float> komi = opened.komi;
  games_ = std::move(opened.games);
  otherGames_.reset();
  gameOrigins_ = std::move(opened.origins);
  game_ = opened.game;
  recordLine_ = RecordLine(std::move(opened.tree));
  departure_.reset();
  edits_.Clear();  // the edits were another record's
  Ui u = window_.ui();
  LoadRecordLine(g_, u, recordLine_);
  clock_.Stop();  // a record is reviewed, not played against the clock
  g_.Komi = komi ? *komi : platform_.Komi();
  g_.Rules = RulesFromSgf(recordLine_.tree().Text(GameTree::Root(), "RU"));
  hooks_.opened();
  engine_.PositionReplaced();
  window_.SetTitle(GameController::tr("围棋-") + recordPath_);
  recordTexts_ = std::move(opened.texts);
  mainLineAgreed_ = false;
  window_.ShowRecordTexts();
}

void StudiedRecord::Save() {
  QuestionHold hold(clock_, engine_);  // its dialogs must not let the computer move meanwhile
  FileDialogSetup setup;
  setup.title = GameController::tr("保存");
  const bool classic = platform_.ClassicFileDialogs();
  setup.filter = GameController::tr(classic ? kClassicRecordFilter : kRecordFilter);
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
  // A ".qp" file has one board size: a game of another is proposed as SGF.
  if (!RecordFileHoldsSize(g_.Size)) {
    setup.selectedFilter = sgfFilter;
    setup.defaultExtension = QStringLiteral("sgf");
    if (!IsSgfName(setup.presetName) && setup.presetName.contains(QLatin1Char('.')))
      setup.presetName = QFileInfo(setup.presetName).completeBaseName() + QStringLiteral(".sgf");
  }
  std::optional<QString> path = platform_.SaveFileDialog(setup);
  if (!path || path->isEmpty()) return;
  if (!IsSgfName(*path) && !IsServerRecordName(*path) && !RecordFileHoldsSize(g_.Size)) {
    const QFileInfo chosen(*path);
    const QString asSgf = chosen.dir().filePath(chosen.completeBaseName() + QStringLiteral(".sgf"));
    if (platform_.ShowMessage(
            GameController::tr("这盘棋是 %1 路棋盘，.qp 棋谱只能保存 %2 路棋盘。\n"
                               "改为保存 SGF 棋谱“%3”吗？")
                .arg(g_.Size)
                .arg(kDefaultBoardSize)
                .arg(asSgf),
            GameController::tr("保存"), MessageButtons::YesNo,
            MessageIcon::Question) != Answer::Yes)
      return;
    path = asSgf;
  }
  if (IsServerRecordName(*path)) {
    ShowError(
        GameController::tr("无法保存棋谱“%1”：本程序只读 Tygem（.gib）和 WBaduk（.ngf）的棋谱，"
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
            GameController::tr(
                "这个棋谱还有盘上这一路之外的变化或着手，.qp 棋谱只能保存盘上这一路。\n"
                "只保存盘上这一路吗？"),
            GameController::tr("保存"), MessageButtons::YesNo,
            MessageIcon::Question) != Answer::Yes)
      return;
    mainLineAgreed_ = true;
  }
  // A game set up in the window carries its game information as the record's root
  // properties; one against the clock its time control and each move's time left.
  SgfTexts timed = hooks_.setUp() && !g_.RecordLoaded ? recordTexts_ : SgfTexts{};
  if (sgf && !g_.RecordLoaded) clock_.AddToRecord(timed);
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
    ShowError(GameController::tr("无法保存棋谱“%1”：%2").arg(*path, problem));
    return;
  }
  platform_.RememberFolder(QFileInfo(*path).absolutePath());
  ++g_.SaveSerial;
  host_.Changed();
}

void StudiedRecord::TakeBack() {
  if (departure_ && g_.Reviewing && OnRecordLine()) return TakeBackPlayedMove();
  host_.ReplaceGame([this](GameState& g, Ui& u) { TakeBackOnLine(g, u, recordLine_); });
}

void StudiedRecord::TakeBackPlayedMove() {
  const Departure d = *departure_;
  // Stepped back before the branch point: the board is in review there already.
  if (g_.MoveNumber <= d.position) return;
  host_.ReplaceGame([this, d](GameState& g, Ui& u) {
    StepBackOnLine(g, u, recordLine_);
    // Against the computer the person's own move goes too, as "悔棋" does off the record.
    if ((PlayerOf(g, true) == Player::Person) != (PlayerOf(g, false) == Player::Person))
      while (g.MoveNumber > d.position && !PersonToMove(g)) {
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

void StudiedRecord::StepForward() {
  host_.ReplaceGame([this](GameState& g, Ui& u) { StepForwardOnLine(g, u, recordLine_); });
}

void StudiedRecord::StepBack() {
  host_.ReplaceGame([this](GameState& g, Ui& u) { StepBackOnLine(g, u, recordLine_); });
}

void StudiedRecord::ReturnToRecord() {
  if (departure_) {
    // Back to the branch point on the line the review followed before moves were played.
    const Departure d = *std::exchange(departure_, std::nullopt);
    host_.ReplaceGame([this, d](GameState& g, Ui& u) {
      const bool kept = InTree(recordLine_.tree(), d.leaf);  // else the lines share d.position
      recordLine_.Follow(
          kept ? d.leaf : recordLine_.NodeAt(std::min<int>(d.position, recordLine_.MoveCount())));
      ReplayLineTo(g, u, recordLine_, d.position);
      g.BranchPosition = d.position;
    });
    return;
  }
  host_.ReplaceGame([this](GameState& g, Ui& u) { ReturnToLine(g, u, recordLine_); });
}

void StudiedRecord::StepToRecordStart() {
  if (host_.Started() && g_.Reviewing)
    host_.ReplaceGame([this](GameState& g, Ui& u) { StepToLineStart(g, u, recordLine_); });
}

void StudiedRecord::StepToRecordEnd() {
  if (host_.Started() && g_.Reviewing)
    host_.ReplaceGame([this](GameState& g, Ui& u) { StepToLineEnd(g, u, recordLine_); });
}

bool StudiedRecord::MoveGoesIntoRecord() const {
  if (!host_.Started() || !g_.Reviewing || !OnRecordLine()) return false;
  const GameTree& tree = recordLine_.tree();
  // A root that holds the first move has no place for another first move beside it.
  if (g_.RecordPosition == 0 && tree.Move(GameTree::Root()).IsMove()) return false;
  return departure_ || tree.FirstChild(recordLine_.NodeAt(g_.RecordPosition)) != kNoNode;
}

void StudiedRecord::FollowPlayedMove() {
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

void StudiedRecord::GoToNode(NodeId node) {
  if (!host_.Started() || !g_.RecordLoaded || !host_.BoardFree()) return;
  if (!InTree(recordLine_.tree(), node)) return;
  host_.ReplaceGame([this, node](GameState& g, Ui& u) { GoToNodeOnLine(g, u, recordLine_, node); });
}

void StudiedRecord::ChooseVariation(int step) {
  if (!host_.Started() || !OnRecordLine() || !g_.Reviewing) return;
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

void StudiedRecord::ChooseVariationHere(NodeId child) {
  Ui u = window_.ui();
  if (!ChooseVariationOnBoard(g_, u, recordLine_, child)) return host_.Changed();
  // The variation sets other stones up: the board was rebuilt.
  engine_.PositionReplaced();
  watch_.Bump();
  host_.Changed();
}

void StudiedRecord::GoToVariation(NodeId child) {
  if (!host_.Started() || !OnRecordLine() || !g_.Reviewing) return;
  if (recordLine_.tree().Parent(child) != recordLine_.BranchAt(g_.RecordPosition)) return;
  // A variation that begins by setting stones up shows them; one that begins with a move
  // plays it.
  const bool setup = !recordLine_.tree().Move(child).IsMove();
  ChooseVariationHere(child);
  if (!setup) StepForward();
}

void StudiedRecord::SetComment(NodeId node, const QString& text) {
  if (!host_.Started() || !OnRecordLine()) return;
  const auto shown = recordLine_.NodesAt(g_.RecordPosition);
  if (std::find(shown.begin(), shown.end(), node) == shown.end()) return;
  const QByteArray utf8 = text.toUtf8();
  const std::string_view value(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  if (recordLine_.tree().Comment(node) == value) return;
  recordLine_.tree().SetComment(node, value);
  host_.RecordChanged();
}

bool StudiedRecord::IsVariationHere(NodeId child) const {
  return host_.Started() && g_.Reviewing && OnRecordLine() && child != GameTree::Root() &&
         recordLine_.tree().Parent(child) == recordLine_.BranchAt(g_.RecordPosition);
}

void StudiedRecord::MakeMainLine(NodeId child) {
  if (!IsVariationHere(child)) return;
  GameTree& tree = recordLine_.tree();
  const std::vector<NodeId> path = tree.PathTo(child);
  if (std::all_of(path.begin(), path.end(), [&](NodeId n) { return tree.ChildIndex(n) == 0; }))
    return;
  edits_.Done({tree, recordLine_.NodeAt(g_.RecordPosition), g_.RecordPosition});
  tree.MakeMainLine(child);
  host_.Changed();  // the letters of the variations on the board and in the list follow
  host_.RecordChanged();
}

void StudiedRecord::DeleteVariation(NodeId child) {
  if (!IsVariationHere(child)) return;
  {
    QuestionHold hold(clock_, engine_);  // its question must not let the computer move meanwhile
    const std::size_t index = recordLine_.tree().ChildIndex(child);
    const TreeMove& m = recordLine_.tree().Move(child);
    const QString letter = index < 26 ? QString(QChar(static_cast<char16_t>(u'A' + index)))
                                      : QString::number(index + 1);
    const QString move = !m.IsMove()            ? QString()
                         : IsPass(m.col, m.row) ? GameController::tr("停一手")
                                                : FromView(PointName(g_.Size, m.col, m.row));
    const QString name = move.isEmpty() ? letter : letter + QStringLiteral(": ") + move;
    if (platform_.ShowMessage(
            GameController::tr("删除变化“%1”和它后面的全部着手与注释吗？").arg(name),
            GameController::tr("删除变化"), MessageButtons::YesNo,
            MessageIcon::Question) != Answer::Yes)
      return;
  }
  edits_.Done({recordLine_.tree(), recordLine_.NodeAt(g_.RecordPosition), g_.RecordPosition});
  host_.ReplaceGame(
      [this, child](GameState& g, Ui& u) { weiqi::DeleteVariation(g, u, recordLine_, child); });
  host_.RecordChanged();
}

void StudiedRecord::EditGameInfo() {
  if (!host_.Started() || !g_.RecordLoaded) return;
  std::optional<GameInfoTexts> chosen;
  GameInfoTexts initial;
  GameTree& tree = recordLine_.tree();
  for (const std::string_view name : kEditedGameInfo)
    initial.emplace_back(std::string(name), FromView(tree.Text(GameTree::Root(), name)));
  {
    QuestionHold hold(clock_, engine_);  // its dialog must not let the computer move meanwhile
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
  host_.Changed();
  host_.RecordChanged();
}

void StudiedRecord::KeepOwnMoves() {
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

GameTree StudiedRecord::TreeToSave() const {
  GameTree tree = recordLine_.tree();
  AddOwnMoves(tree);
  // Komi and a decided result are the game's own; a record's RE stands while the game on the
  // board has none.
  tree.SetProperty(GameTree::Root(), "KM", {FormatPoints(g_.Komi)});
  const std::string re = SgfResultValue(g_.Result);
  if (!re.empty()) tree.SetProperty(GameTree::Root(), "RE", {re});
  return tree;
}

NodeId StudiedRecord::AddOwnMoves(GameTree& tree) const {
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

void StudiedRecord::ShowMarks(bool squaresShown) {
  std::vector<PointMark> now;
  if (OnRecordLine() && !squaresShown) now = RecordMarksAt(recordLine_, g_.RecordPosition);
  // A rebuild may have painted the cells afresh: the marks are drawn again each time.
  if (now.empty() && marksShown_.empty()) return;
  Ui u = window_.ui();
  ShowRecordMarks(g_, u.cells, marksShown_, now);
  marksShown_ = std::move(now);
}

GameRules StudiedRecord::RulesOfRestored() const {
  for (const SgfProperty& p : recordTexts_.root)
    if (p.name == "RU" && !p.values.empty()) return RulesFromSgf(p.values.front());
  if (g_.RecordLoaded) return RulesFromSgf(recordLine_.tree().Text(GameTree::Root(), "RU"));
  return GameRules::Unknown;
}

void StudiedRecord::EditAt(int index) {
  const auto col = static_cast<int16>(ColOfIndex(g_.Size, index)),
             row = static_cast<int16>(RowOfIndex(g_.Size, index));
  Edit([this, col, row](GameState& g, Ui& u) {
    return EditPoint(g, u, recordLine_, editTool_, col, row);
  });
}

void StudiedRecord::GoToMove(int move) {
  host_.ReplaceGame([this, move](GameState& g, Ui& ui) {
    StepToLineStart(g, ui, recordLine_);
    while (g.RecordPosition < move) {
      const int16 before = g.RecordPosition;
      StepForwardOnLine(g, ui, recordLine_);
      if (g.RecordPosition == before) break;
    }
  });
}

void StudiedRecord::Clear() {
  recordPath_.clear();
  recordTexts_ = {};
  recordLine_ = RecordLine();
  games_.clear();
  otherGames_.reset();
  edits_.Clear();
  if (editHold_) {  // a new game is played, not edited
    editHold_.reset();
    hooks_.editModeChanged(false);
  }
  departure_.reset();
}

bool StudiedRecord::MakeRecordForReview() {
  if (g_.MoveNumber == 0) return false;
  // As a ".qp" record where it holds the game's size, else as SGF: the same line either way.
  auto opened = RecordFileHoldsSize(g_.Size)
                    ? ParseRecordText("game.qp", FormatRecordFile(g_), ProgramTextDecoder())
                    : ParseRecordText("game.sgf", FormatSgf(g_), ProgramTextDecoder());
  if (!opened) return false;
  const float komi = g_.Komi;
  recordLine_ = RecordLine(std::move(opened->tree));
  games_.clear();
  otherGames_.reset();
  departure_.reset();
  recordTexts_ = {};
  host_.ReplaceGame([this](GameState& g, Ui& ui) {
    LoadRecordLine(g, ui, recordLine_);
    StepToLineEnd(g, ui, recordLine_);
  });
  g_.Komi = komi;
  clock_.Stop();
  return true;
}

void StudiedRecord::TakeRestored(RecordLine line, SgfTexts texts, const SavedGame& saved) {
  recordLine_ = std::move(line);
  recordTexts_ = std::move(texts);
  games_.clear();
  otherGames_.reset();
  mainLineAgreed_ = false;
  marksShown_.clear();
  recordPath_.clear();
  if (const std::string* path = Extra(saved, "path"); path && g_.RecordLoaded)
    recordPath_ = Decoded(*path);
  // A collection's other games follow the game on the board in the autosave, in their order.
  std::vector<long long> at(2);
  const std::string* collection = Extra(saved, "collection");
  if (!g_.RecordLoaded || !collection || !Numbers(*collection, 0, kMaxSgfMoves, at) || at[1] < 2 ||
      at[0] >= at[1])
    return;
  auto all = ReadSgfCollection(saved.sgf);
  if (!all || static_cast<long long>(all->games.size()) != at[1]) return;  // the game alone
  std::vector<GameTree> games;
  for (std::size_t k = 1; k < all->games.size(); ++k) games.push_back(std::move(all->games[k]));
  game_ = static_cast<std::size_t>(at[0]);
  games.insert(games.begin() + static_cast<std::ptrdiff_t>(game_), recordLine_.tree());
  games_ = std::move(games);
  gameOrigins_.assign(games_.size(), TextPosition{});
  gameSummaries_.clear();
}

void StudiedRecord::AddExtras(SavedExtras& out) const {
  if (g_.RecordLoaded) out.emplace_back("path", Encoded(recordPath_));
  // The game on the board is the autosave's first; the others follow it (OtherGamesSgf).
  if (g_.RecordLoaded && games_.size() > 1)
    out.emplace_back("collection", std::to_string(game_) + " " + std::to_string(games_.size()));
}

const std::string& StudiedRecord::OtherGamesSgf() const {
  if (!otherGames_ || games_.size() < 2) {
    otherGames_.emplace();
    if (games_.size() > 1)
      for (std::size_t k = 0; k < games_.size(); ++k)
        if (k != game_) *otherGames_ += FormatSgf(games_[k]);
  }
  return *otherGames_;
}

}  // namespace weiqi
