#include "app/controller/engine_analysis.h"

#include <algorithm>
#include <cmath>

#include "app/controller/game_controller.h"
#include "app/controller/review_booklet.h"
#include "game/game_end.h"
#include "game/point_names.h"
#include "game/show.h"
#include "game/texts.h"
#include "record/analysis_values.h"
#include "record/navigation.h"

namespace weiqi {
namespace {

// The loaded record's moves, as the review's booklet tells its record by them.
std::vector<std::pair<int16, int16>> RecordMoves(const GameState& g) {
  std::vector<std::pair<int16, int16>> moves;
  for (int k = 1; k <= g.RecordLength && k <= g.RecordList.Upper(); ++k)
    moves.emplace_back(g.RecordList.Col(k), g.RecordList.Row(k));
  return moves;
}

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

EngineAnalysis::EngineAnalysis(QObject* owner, ControllerHost& host, GameState& g,
                               GameWindow& window, Platform& platform, PositionWatch& watch,
                               StudiedRecord& record, EngineTurn& engines,
                               const QString& libraryPath)
    : host_(host),
      g_(g),
      window_(window),
      platform_(platform),
      watch_(watch),
      record_(record),
      engines_(engines),
      analyst_(MakeLibraryAnalyst(libraryPath, std::chrono::seconds(60))),
      work_(owner),
      estimateSettings_(platform.Estimate()),
      liveOwnership_(platform.View().ownership),
      progress_(std::make_shared<ReviewProgress>()) {
  // A review's workers count what they have done; the window reads it a few times a second.
  progressTimer_.setInterval(100);
  QObject::connect(&progressTimer_, &QTimer::timeout, [this] {
    window_.ShowReviewProgress(progress_->done, std::max(1, progress_->total.load()));
  });
  live_ = std::make_unique<LiveAnalysis>(
      [this](const LiveView& view) {
        const bool black = g_.BlackToMove;
        window_.ShowLiveAnalysis(view, black);
        if (view.candidates.empty() || !record_.OnRecordLine()) return;
        const LiveCandidate& best = view.candidates.front();
        const RecordLine& line = record_.line();
        LiveNote note{line.NodeAt(g_.RecordPosition), line.tree().Stamp(),
                      100 * (black ? best.winRate : 1 - best.winRate), std::nullopt};
        if (best.scoreLead) note.scoreLead = black ? *best.scoreLead : -*best.scoreLead;
        liveNote_ = note;
      },
      // GNU Go analyses nothing live: its hint, as "提示" gives it, for each position.
      [this] {
        if (researching_ && !hinting_) Hint();
      },
      [this] {
        if (!researching_) return;
        const QString why = analyst_ ? QString::fromStdString(analyst_->Problem()) : QString();
        lineText_ = why.isEmpty() ? GameController::tr("计算机引擎不能研究这个局面")
                                  : GameController::tr("计算机引擎不能研究这个局面：%1").arg(why);
        engines_.Failed(lineText_);
        ShowAnalysisText();
      });
}

EngineAnalysis::~EngineAnalysis() = default;

void EngineAnalysis::SetAnalyst(std::unique_ptr<GameAnalyst> analyst) {
  live_->Stop();
  analyst_ = std::move(analyst);
  ++analysisTicket_;
  ++reviewTicket_;
  hinting_ = estimating_ = reviewing_ = false;
  progressTimer_.stop();
}

void EngineAnalysis::Follow() {
  ForgetStaleAnalysis();
  if (researching_ && host_.Started() && !host_.Closing()) {
    KeepLiveNote();
    live_->Follow(analyst_, g_, liveOwnership_, engines_.SideEngine(g_.BlackToMove));
  }
  if (estimateSettings_.everyMove && host_.Started() && !host_.Closing() &&
      (!estimateFor_ || !(*estimateFor_ == watch_.Now())))
    AskEstimate();
}

void EngineAnalysis::Close() {
  live_->Stop();
  if (analyst_) analyst_->CancelAll();
}

void EngineAnalysis::ForgetStaleAnalysis() {
  if (!shownFor_ || *shownFor_ == watch_.Now()) return;
  shownFor_.reset();
  hintText_.clear();
  estimateText_.clear();
  lineText_.clear();
  marks_.clear();
  weakMarks_.clear();
  window_.ShowHints({});
  ShowAnalysisText();
}

void EngineAnalysis::ShowEngineMarks() {
  std::vector<GameWindow::HintMark> all = weakMarks_;
  all.insert(all.end(), marks_.begin(), marks_.end());
  window_.ShowHints(all);
}

void EngineAnalysis::ShowAnalysisText() {
  QStringList parts;
  for (const QString& t : {lineText_, hintText_, estimateText_})
    if (!t.isEmpty()) parts << t;
  window_.ShowAnalysis(parts.join(QLatin1Char('\n')));
}

void EngineAnalysis::KeepLiveNote() {
  const std::optional<LiveNote> note = std::exchange(liveNote_, std::nullopt);
  if (!note || !g_.RecordLoaded || record_.line().tree().Stamp() != note->stamp) return;
  GameTree& tree = record_.line().tree();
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
  host_.RecordChanged();
  window_.ShowRecordTexts();  // the score graph draws it
}

void EngineAnalysis::KeepEstimate(float lead) {
  const auto at = std::exchange(estimateNode_, std::nullopt);
  if (!at || !g_.RecordLoaded || record_.line().tree().Stamp() != at->second) return;
  GameTree& tree = record_.line().tree();
  // A lead the record has (an analysing engine's, another program's) stands.
  if (tree.FindProperty(at->first, "SBKS")) return;
  tree.SetProperty(at->first, "SBKS", {SabakiNumber(lead)});
  host_.RecordChanged();
  window_.ShowRecordTexts();  // the score graph draws it
}

void EngineAnalysis::Research() {
  if (!host_.Started() || !analyst_) return;
  researching_ = !researching_;
  window_.ShowResearching(researching_);
  if (researching_) {
    live_->Follow(analyst_, g_, liveOwnership_, engines_.SideEngine(g_.BlackToMove));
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

void EngineAnalysis::Hint() {
  if (!host_.Started() || !analyst_ || hinting_ || GameOver(g_)) return;
  const std::uint64_t ticket = ++analysisTicket_;
  hintFor_ = watch_.Now();
  hinting_ = true;
  hintEngine_ = engines_.SideEngine(g_.BlackToMove);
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

QString EngineAnalysis::HintText(bool nothing, const QStringList& lines) const {
  const QString engine = engines_.HintEngineName(hintEngine_);
  const QString best = QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
  if (engine.isEmpty())
    return nothing ? GameController::tr("GNU Go 认为已没有值得下的地方")
                   : GameController::tr("GNU Go 的提示：") + best;
  return nothing ? GameController::tr("%1 认为已没有值得下的地方").arg(engine)
                 : GameController::tr("%1 的提示：").arg(engine) + best;
}

void EngineAnalysis::TakeHint(std::uint64_t ticket,
                              const std::optional<std::vector<HintMove>>& best) {
  if (ticket != analysisTicket_) return;
  hinting_ = false;
  window_.ShowHintBusy(false);
  if (!hintFor_ || !(*hintFor_ == watch_.Now())) return;  // the game moved on meanwhile
  if (!best) {
    const QString why = QString::fromStdString(analyst_->Problem());
    hintText_ = why.isEmpty() ? GameController::tr("计算机引擎没有给出提示")
                              : GameController::tr("计算机引擎没有给出提示：%1").arg(why);
    engines_.Failed(hintText_);
  } else {
    std::vector<GameWindow::HintMark> marks;
    QStringList lines;
    for (const HintMove& m : *best) {
      if (marks.size() == 5) break;  // the board shows the few best; more would hide it
      marks.push_back({m.col, m.row, static_cast<int>(marks.size()) + 1});
      lines << GameController::tr("%1. %2  %3")
                   .arg(marks.size())
                   .arg(Text(PointName(g_.Size, m.col, m.row)), Points(m.value));
    }
    hintText_ = HintText(best->empty(), lines);
    if (!engines_.HintEngineName(hintEngine_).isEmpty() && !engines_.Knows(hintEngine_))
      // Named by its list name until it has said its own.
      engines_.KnowEngine(hintEngine_, [this, ticket, nothing = best->empty(),
                                        lines](const EngineTurn::KnownEngine&) {
        if (ticket != analysisTicket_ || hintText_.isEmpty() || hinting_) return;
        hintText_ = HintText(nothing, lines);
        ShowAnalysisText();
      });
    marks_ = std::move(marks);
    ShowEngineMarks();
  }
  shownFor_ = watch_.Now();
  ShowAnalysisText();
}

void EngineAnalysis::AskEstimate() {
  if (!host_.Started() || !analyst_ || host_.Closing()) return;
  if (estimating_) {
    estimateAgain_ = true;  // one question at a time: this one follows the one out
    return;
  }
  estimateFor_ = watch_.Now();
  estimateNode_.reset();
  if (g_.RecordLoaded && record_.OnRecordLine())
    estimateNode_ = {record_.line().NodeAt(g_.RecordPosition), record_.line().tree().Stamp()};
  estimating_ = true;
  estimateAgain_ = false;
  const bool weak = estimateSettings_.weakGroups;
  const bool asked = work_.Run(
      [analyst = analyst_, position = g_, weak] { return analyst->Estimate(position, weak); },
      [this](const std::optional<ScoreView>& e) { TakeEstimate(e); });
  if (!asked) estimating_ = false;
}

void EngineAnalysis::TakeEstimate(const std::optional<ScoreView>& e) {
  estimating_ = false;
  const bool current = estimateFor_ && *estimateFor_ == watch_.Now();
  if (current && e) {
    estimateText_ = EstimateLine(*e);
    weakMarks_.clear();
    for (const auto& [col, row] : e->weak) weakMarks_.push_back({col, row, 0});
    if (!weakMarks_.empty()) ShowEngineMarks();
    if (!shownFor_) shownFor_ = watch_.Now();
    ShowAnalysisText();
    KeepEstimate(e->score);
  } else if (current && estimateSettings_.everyMove && analyst_) {
    // Asked for at every move, a failing estimate says why; beside a hint, whose engine may
    // estimate nothing, it stays silent.
    const QString why = QString::fromStdString(analyst_->Problem());
    engines_.Failed(why.isEmpty() ? GameController::tr("计算机引擎没有给出形势估计")
                                  : GameController::tr("计算机引擎没有给出形势估计：%1").arg(why));
  }
  if (estimateAgain_ && !current) AskEstimate();
  estimateAgain_ = false;
}

void EngineAnalysis::Review() {
  if (!host_.Started() || !analyst_ || reviewing_) return;
  // The game on the board becomes a record to step through, ending where it stands.
  if (!g_.RecordLoaded && !record_.MakeRecordForReview()) return;
  if (g_.RecordLength == 0) return;
  // The whole line, each move by its own colour, as the engine is handed it.
  GameState game = g_;
  ReplayLineTo(game, record_.line(), g_.RecordLength);
  const std::uint64_t ticket = ++reviewTicket_;
  reviewing_ = true;
  progress_ = std::make_shared<ReviewProgress>();
  progress_->total = g_.RecordLength;
  window_.ShowReviewProgress(0, g_.RecordLength);
  progressTimer_.start();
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
    progressTimer_.stop();
    window_.ShowReviewProgress(0, 0);
  }
}

void EngineAnalysis::ReviewBooklet() {
  if (review_.empty() || !g_.RecordLoaded || RecordMoves(g_) != reviewedLine_) return;
  SaveReviewBooklet(platform_, BookletGameOf(g_, record_.line(), review_), record_.path());
}

void EngineAnalysis::CancelReview() {
  if (reviewing_ && analyst_) analyst_->CancelReview();
}

void EngineAnalysis::TakeReview(std::uint64_t ticket,
                                const std::optional<std::vector<MoveReview>>& result) {
  if (ticket != reviewTicket_) return;
  reviewing_ = false;
  progressTimer_.stop();
  window_.ShowReviewProgress(0, 0);
  if (!result) {
    if (host_.Closing()) return;
    const QString why = analyst_ ? QString::fromStdString(analyst_->Problem()) : QString();
    if (!why.isEmpty()) engines_.Failed(GameController::tr("复盘没有结果：%1").arg(why));
    platform_.ShowMessage(why.isEmpty()
                              ? GameController::tr("复盘没有结果：找不到 GNU Go，或它没有回答。")
                              : GameController::tr("复盘没有结果：%1").arg(why),
                          GameController::tr("复盘"), MessageButtons::Ok, MessageIcon::Warning);
    return;
  }
  review_ = *result;
  reviewedLine_ = RecordMoves(g_);
  // The comments join what the record's moves already say, and each mistake's better line
  // becomes a variation beside it; nothing else of the record changes.
  GameTree& tree = record_.line().tree();
  std::vector<GameWindow::Mistake> mistakes;
  const int moves = std::min<int>(static_cast<int>(review_.size()), record_.line().MoveCount());
  for (int move = 1; move <= moves; ++move) {
    const MoveReview& r = review_[static_cast<std::size_t>(move - 1)];
    const NodeId node = record_.line().NodesAt(move).front();
    // The win rate and lead after the move, where Sabaki keeps them.
    if (r.winRate) tree.SetProperty(node, "SBKV", {SabakiNumber(*r.winRate)});
    if (r.scoreLead) tree.SetProperty(node, "SBKS", {SabakiNumber(*r.scoreLead)});
    const std::string comment = ReviewComment(r, g_.Size);
    if (comment.empty()) continue;
    const std::string before = tree.Comment(node);
    if (before.find(comment) == std::string::npos)
      tree.SetComment(node, before.empty() ? comment : before + "\n\n" + comment);
    if (r.status == MoveReview::Status::NoResult) {
      mistakes.push_back(
          {move, GameController::tr("第 %1 手：%2").arg(move).arg(Text(comment)), true});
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
      tree.AddVariation(record_.line().NodeAt(move - 1), line);
    }
    const std::string played =
        g_.RecordList.Col(move) == 0
            ? Tr("Review", "停一手")
            : PointName(g_.Size, g_.RecordList.Col(move), g_.RecordList.Row(move));
    mistakes.push_back(
        {move, GameController::tr("第 %1 手 %2：%3").arg(move).arg(Text(played), Text(comment))});
  }
  // The line's own nodes stay; it is taken again for the variations beside it.
  record_.line().Follow(record_.line().nodes().back());
  window_.ShowMistakes(mistakes);
  window_.ShowRecordTexts();
  // The better lines are variations now: their letters on the board follow.
  host_.Changed();
  host_.RecordChanged();
}

void EngineAnalysis::ShowBetterLine(int move) {
  if (move < 1 || static_cast<std::size_t>(move) > review_.size()) return;
  const MoveReview& r = review_[static_cast<std::size_t>(move - 1)];
  if (!r.mistake || r.line.empty()) return;
  // The better line, numbered from the better move, over the board as it was played.
  std::vector<GameWindow::HintMark> marks;
  QStringList names;
  for (const auto& [col, row] : r.line) {
    names << (col == 0 ? Text(Tr("Review", "停一手")) : Text(PointName(g_.Size, col, row)));
    if (col != 0) marks.push_back({col, row, static_cast<int>(names.size())});
  }
  lineText_ = GameController::tr("更好的下法：%1").arg(names.join(QLatin1Char(' ')));
  hintText_.clear();
  estimateText_.clear();
  marks_ = std::move(marks);
  weakMarks_.clear();
  ShowEngineMarks();
  shownFor_ = watch_.Now();
  ShowAnalysisText();
}

}  // namespace weiqi
