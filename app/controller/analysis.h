// What the engine tells a player who wants to learn: its best moves for the side to move,
// its score estimate, and a review of the whole game. Asked on worker threads; each answer
// is the engine library's, through its optional exports.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/controller/dead_stones.h"
#include "game/game_state.h"

namespace weiqi {

struct HintMove {
  int16 col = 0, row = 0;  // 1..19
  float value = 0;         // the engine's own value of the move
  bool operator==(const HintMove&) const = default;
};

struct ScoreView {
  float score = 0;  // Black's lead, negative when White leads
  float low = 0, high = 0;
  PointList weak;  // stones of groups in danger, when asked for
};

struct MoveReview {
  enum class Status { Pending, Done, NoResult } status = Status::Pending;
  bool mistake = false;
  float loss = 0;
  std::vector<HintMove> best;                 // in the position before the move
  std::vector<std::pair<int16, int16>> line;  // for a mistake; (0, 0) a pass
  // By an engine that analyses: `loss` in percent of win rate; Black's win rate (percent)
  // and lead after the move, kept in the record as SBKV and SBKS.
  bool byWinRate = false;
  std::optional<float> winRate, scoreLead, pointsLoss;
};

// The text a reviewed move adds to its comment: "GNU Go 更喜欢 R14（+6.2）" (by win rate
// "更好的是 R14（胜率少 12.5%，少 3.2 目）"), "没有结果", or empty; points named on a board of
// `size` lines.
std::string ReviewComment(const MoveReview& review, int size);

// One candidate of a live analysis, as the engine reports it for the side to move.
struct LiveCandidate {
  int16 col = 0, row = 0;  // (0, 0) a pass
  int visits = 0;
  float winRate = 0;  // 0..1
  std::optional<float> scoreLead;
  std::vector<std::pair<int16, int16>> pv;  // from this move; (0, 0) a pass
  bool operator==(const LiveCandidate&) const = default;
};
struct LiveView {
  std::vector<LiveCandidate> candidates;  // best first
  std::vector<float> ownership;           // empty, or 361 for the side to move, row 1 first
  bool operator==(const LiveView&) const = default;
};
enum class LiveEnd { Cancelled, Unable, Failed };

class GameAnalyst {
 public:
  virtual ~GameAnalyst() = default;
  // For the game on the board, with a copy of it; nothing when no engine told. `engine`: the
  // command line of the engine to ask, empty for the settings' one.
  virtual std::optional<std::vector<HintMove>> Hint(const GameState& g,
                                                    const std::string& engine) = 0;
  virtual std::optional<ScoreView> Estimate(const GameState& g, bool weakGroups) = 0;
  // The moves 1..MoveNumber of g, reviewed; `progress` (done, total) from the workers.
  virtual std::optional<std::vector<MoveReview>> Review(
      const GameState& g, const std::function<void(int, int)>& progress) = 0;
  // Why the last hint, estimate or review that gave nothing failed, for the user; empty
  // when not told.
  virtual std::string Problem() const { return {}; }
  // From any thread: the review out, if any, ends as soon as its engines are stopped.
  virtual void CancelReview() {}
  // Analyses g's position by `engine` (as Hint takes it) until *cancel is nonzero (read
  // atomically), `each` told every update on the library's thread; Unable at once for an
  // engine that cannot (GNU Go).
  virtual LiveEnd Analyze(const GameState& g, const std::string& engine, bool ownership,
                          const std::function<void(const LiveView&)>& each, std::int32_t* cancel) {
    (void)g, (void)engine, (void)ownership, (void)each, (void)cancel;
    return LiveEnd::Unable;
  }
  // From any thread: every question out ends (the window closes).
  virtual void CancelAll() { CancelReview(); }
};

// Through the engine library at `libraryPath`; each hint or estimate may take `limit`.
std::unique_ptr<GameAnalyst> MakeLibraryAnalyst(QString libraryPath,
                                                std::chrono::milliseconds limit);

}  // namespace weiqi
