// The engine's view of the game beside the board: the hint ("提示") and the score estimate,
// asked in the background and shown while the game is still where they were asked; the review
// of the record ("复盘"), its comments and better lines written into the record; the live
// analysis ("研究"), its values kept in the record's nodes as Sabaki keeps them.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/controller/analysis.h"
#include "app/controller/controller_host.h"
#include "app/controller/engine_turn.h"
#include "app/controller/game_window.h"
#include "app/controller/live_analysis.h"
#include "app/controller/studied_record.h"
#include "engine/background_work.h"
#include "platform/platform.h"

namespace weiqi {

class EngineAnalysis {
 public:
  // The engine library at `libraryPath` analyses; answers come back on `owner`'s thread.
  EngineAnalysis(QObject* owner, ControllerHost& host, GameState& g, GameWindow& window,
                 Platform& platform, PositionWatch& watch, StudiedRecord& record,
                 EngineTurn& engines, const QString& libraryPath);
  ~EngineAnalysis();
  EngineAnalysis(const EngineAnalysis&) = delete;
  EngineAnalysis& operator=(const EngineAnalysis&) = delete;

  // Replaces who gives hints, estimates and reviews (tests); null for nobody.
  void SetAnalyst(std::unique_ptr<GameAnalyst> analyst);
  // After every change: the hint and the estimate shown go when the game moved on; the live
  // analysis follows the position, and so does the estimate when it is wanted at every move.
  void Follow();
  // The window closes: nothing more is asked or shown.
  void Close();

  void Hint();          // "提示"
  void Review();        // "复盘"
  void Research();      // "研究": the live analysis on and off
  void CancelReview();  // the review's "取消"
  // The panel's "复盘小册子…": the last review, of the record loaded, saved as a booklet.
  void ReviewBooklet();
  // After the board went to move `move` of the record: a reviewed mistake's better line on it.
  void ShowBetterLine(int move);

  bool Researching() const { return researching_; }
  // True while the engine works out a hint, an estimate or a review.
  bool HintOut() const { return hinting_; }
  bool EstimateOut() const { return estimating_; }
  bool Reviewing() const { return reviewing_; }
  // The last review, entry k for move k + 1 of the record.
  const std::vector<MoveReview>& review() const { return review_; }

 private:
  void TakeHint(std::uint64_t ticket, const std::optional<std::vector<HintMove>>& best);
  void AskEstimate();
  void TakeEstimate(const std::optional<ScoreView>& estimate);
  void TakeReview(std::uint64_t ticket, const std::optional<std::vector<MoveReview>>& result);
  // The hint and the estimate shown go when the game moves on.
  void ForgetStaleAnalysis();
  void ShowAnalysisText();
  // The hint's or the better line's marks, and the groups in danger, over the board.
  void ShowEngineMarks();
  // The hint's text: its best moves, or that nothing is worth playing.
  QString HintText(bool nothing, const QStringList& lines) const;
  void KeepLiveNote();

  ControllerHost& host_;
  GameState& g_;
  GameWindow& window_;
  Platform& platform_;
  PositionWatch& watch_;
  StudiedRecord& record_;
  EngineTurn& engines_;
  std::shared_ptr<GameAnalyst> analyst_;  // shared with the workers asking it
  BackgroundWork work_;
  bool hinting_ = false, estimating_ = false, reviewing_ = false;
  bool estimateAgain_ = false;        // wanted for another position while one was out
  std::uint64_t analysisTicket_ = 0;  // of the hint and estimate out; older answers are dropped
  std::uint64_t reviewTicket_ = 0;
  std::optional<AskedPosition> hintFor_, estimateFor_;  // the positions asked about
  std::optional<AskedPosition> shownFor_;               // the position the marks and texts are of
  QString hintText_, estimateText_, lineText_;
  std::vector<GameWindow::HintMark> marks_, weakMarks_;  // shown over the board
  std::vector<MoveReview> review_;
  // The record's line when it was last reviewed: the booklet is of that record only.
  std::vector<std::pair<int16, int16>> reviewedLine_;
  Platform::EstimateSettings estimateSettings_;
  bool researching_ = false;
  bool liveOwnership_ = false;
  // What the live analysis last showed of a node of the record: kept there as SBKV and SBKS,
  // as Sabaki keeps it, once the analysis moves on (while the tree's shape stays).
  struct LiveNote {
    NodeId node = kNoNode;
    std::uint64_t stamp = 0;
    float winRate = 0;
    std::optional<float> scoreLead;
  };
  std::optional<LiveNote> liveNote_;
  // The record's node an estimate was asked for, and the tree's shape then: GNU Go's answer
  // is kept there as Black's lead (SBKS), for the score graph.
  std::optional<std::pair<NodeId, std::uint64_t>> estimateNode_;
  void KeepEstimate(float lead);
  std::string hintEngine_;  // the engine of the hint out or shown
  std::unique_ptr<LiveAnalysis> live_;
  struct ReviewProgress {
    std::atomic<int> done = 0, total = 0;
  };
  std::shared_ptr<ReviewProgress> progress_;
  QTimer progressTimer_;
};

}  // namespace weiqi
