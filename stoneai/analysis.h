// What GNU Go tells about a position besides its move: the best moves with their values
// (`top_moves_*`, `all_move_values`), a score estimate (`estimate_score`) and the groups in
// danger (`dragon_status`). Only commands known to be safe are sent: `move_influence` brings
// GNU Go down, and `final_status_list` may take a minute in the middle of a game.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "stoneai/game_commands.h"
#include "stoneai/gtp.h"
#include "stoneai/gtp_process.h"

namespace weiqi::stoneai {

// The game before its move `k` (0-based): its first k moves, with the side to move then.
EngineGame GameBefore(const EngineGame& game, std::size_t k);

// Whether Black is to move before move `k` (0-based); after the last, the game's own.
bool BlackToMoveBefore(const EngineGame& game, std::size_t k);

struct MoveValue {
  Point move;
  double value = 0;  // GNU Go's own value of the move, roughly in points
  bool operator==(const MoveValue&) const = default;
};

// "Q10 75.02 F16 74.04" or one "vertex value" per line, best first as the engine gives them.
// Nothing when a word is neither a vertex nor a number where one is due. Vertices are of a
// board of `size` lines, here and in the other replies below.
std::optional<std::vector<MoveValue>> ParseMoveValues(std::string_view text, int size);

// Black's lead: positive when Black leads, with the range GNU Go gives around it.
struct ScoreEstimate {
  double score = 0;
  double low = 0, high = 0;  // low <= high
  bool operator==(const ScoreEstimate&) const = default;
};

// "W+7.5 (upper bound: 3.1, lower: 11.2)", "B+0.5 (…)" or "0 (…)"; GNU Go writes its
// bounds as White's lead.
std::optional<ScoreEstimate> ParseScoreEstimate(std::string_view text);

enum class DragonStatus { Alive, Critical, Dead, Unknown };

struct Dragon {
  Point at;  // one stone of it, as the engine names the dragon
  DragonStatus status = DragonStatus::Unknown;
  bool operator==(const Dragon&) const = default;
};

// One "D16: alive" line per dragon; "critical" lines carry attack and defence points after
// the status, which are passed over. Lines of any other status read as Unknown.
std::optional<std::vector<Dragon>> ParseDragons(std::string_view text, int size);

// The points of a reply that is a list of vertices ("D4 D5 E4").
std::optional<std::vector<Point>> ParseVertices(std::string_view text, int size);

struct FinalStatuses {
  std::vector<Point> dead, seki, dame;
  bool operator==(const FinalStatuses&) const = default;
};

// The analysis commands of KataGo's and Leela Zero's GTP extensions, as the engine lists them.
enum class AnalyzeDialect { None, Kata, Lz };

// One candidate of an analysis line, as the engine reports it: every value is from the side
// to move's point of view (the engines' default).
struct Candidate {
  std::optional<Point> move;  // nothing for a pass
  long long visits = 0;
  double winRate = 0;               // 0..1: kata-analyze's float, lz-analyze's 1/10000 scaled
  std::optional<double> scoreLead;  // kata-analyze's scoreLead (else scoreMean), in points
  int order = 0;
  std::vector<std::optional<Point>> pv;  // the principal variation from this move, passes empty
  bool operator==(const Candidate&) const = default;
};

// One line of kata-analyze or lz-analyze output: "info move Q16 visits 120 winrate 0.53 ...
// pv Q16 D4 info move ...", then for kata-analyze with `ownership true` "ownership" and one
// float in [-1, 1] a point of the board of `size` lines, its top left first, row by row. Keys a
// candidate does not need are passed over, in any order, as the documents ask. Candidates best
// first (by `order`).
struct AnalysisUpdate {
  std::vector<Candidate> candidates;
  std::vector<float> ownership;  // empty, or size * size values for the side to move, top row first
  bool operator==(const AnalysisUpdate&) const = default;
};
// Nothing when the line is no analysis line (a candidate without move, visits or winrate, a
// number that is no number, an ownership of the wrong length).
std::optional<AnalysisUpdate> ParseAnalysisLine(std::string_view line, AnalyzeDialect dialect,
                                                int size);

// How long one position is analysed: until the candidates' visits reach `visits`, or for
// `seconds` when that is above 0.
struct AnalysisBudget {
  long long visits = 400;
  double seconds = 0;
  bool ownership = false;  // kata-analyze's `ownership true`
  int intervalCentis = 10;
  std::function<bool()> stopNow;  // asked now and then: true ends the analysis at once
};

// Asks one engine about positions of one game. Each question hands the game up to the position
// over afresh (the first also asks which commands the engine knows) and shares one deadline
// with the setting up; a failed one gives nothing, with the reason in problem(), and the
// channel is then in no known state (the caller restarts the engine).
class Analyst {
 public:
  // level > 0: GNU Go's level is set to it before each question.
  Analyst(GtpChannel& channel, int level) : channel_(channel), level_(level) {}

  // The best moves for the side to move before move `moves` (after that many), best first.
  std::optional<std::vector<MoveValue>> TopMoves(const EngineGame& game, std::size_t moves,
                                                 Clock::time_point deadline);
  // The values of every move the engine considered in the last TopMoves' position. Sent only
  // right after TopMoves: without the genmove that runs before, GNU Go leaves the reply open.
  std::optional<std::vector<MoveValue>> AllMoveValues(Clock::time_point deadline);
  std::optional<ScoreEstimate> Estimate(const EngineGame& game, std::size_t moves,
                                        Clock::time_point deadline);
  // The stones of every dragon that is critical or dead, each dragon's stones together.
  std::optional<std::vector<std::vector<Point>>> WeakGroups(const EngineGame& game,
                                                            std::size_t moves,
                                                            Clock::time_point deadline);
  // What the engine holds of the stones at the end of the game (`final_status_list` dead,
  // seki and dame), for a count. Mid-game GNU Go may take a minute over it.
  std::optional<FinalStatuses> FinalStatus(const EngineGame& game, Clock::time_point deadline);
  // Plays `first` for the side to move (after the last question's position) and lets the
  // engine continue for `more` moves; the moves as played, passes as (0, 0), ending at the
  // engine's resignation or a failure.
  std::vector<Point> Continue(bool black, Point first, int more, Clock::time_point deadline);
  // Analyses the position before move `moves` by kata-analyze or lz-analyze until `budget` is
  // spent, with `each` (when given) told every update as it comes; the last update. Nothing
  // for an engine that lists neither command (problem() says so) or that fails.
  std::optional<AnalysisUpdate> Analyze(
      const EngineGame& game, std::size_t moves, const AnalysisBudget& budget,
      Clock::time_point deadline, const std::function<bool(const AnalysisUpdate&)>& each = {});
  // Which analysis command the engine lists; None until a first question has set up.
  AnalyzeDialect dialect() const;
  // The same, asking the engine which commands it knows where no question did yet; nothing
  // when it does not answer.
  std::optional<AnalyzeDialect> Commands(Clock::time_point deadline);

  const std::string& problem() const { return problem_; }

 private:
  bool SetUp(const EngineGame& game, std::size_t moves, Clock::time_point deadline);
  bool Ask(const std::string& command, Clock::time_point deadline, std::string* text);

  GtpChannel& channel_;
  int level_;
  int size_ = kDefaultBoardSize;  // of the game the last question set up
  std::optional<EngineCommands> known_;
  std::string problem_;
};

// The command line of the engine that analyses: the [engine] command of the settings when one
// is set, else GNU Go where it is installed; empty when there is none.
std::vector<std::string> AnalysisEngineCommand();

}  // namespace weiqi::stoneai
