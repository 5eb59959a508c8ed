// The one call between the board and an engine library: `xb`, exported with C linkage.
// Shared by the bridge, the engine library we ship and the test fakes, so all three agree on
// every byte of the descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace weiqi::xb {

// One dimension of the descriptor, as OLE Automation lays out SAFEARRAYBOUND.
struct ArrayBound {
  std::uint32_t cElements;
  std::int32_t lLbound;
};

// A two-dimensional array descriptor laid out like the OLE Automation SAFEARRAY, so engines
// written against that layout read it unchanged.
struct ArrayDescriptor {
  std::uint16_t cDims;       // 2
  std::uint16_t fFeatures;   // kFeatures
  std::uint32_t cbElements;  // 2: 16-bit elements
  std::uint32_t cLocks;      // 0
  void* pvData;              // 441 int16 values, column index fastest
  ArrayBound rgsabound[2];   // {21, 0} twice
};

static_assert(offsetof(ArrayDescriptor, cDims) == 0);
static_assert(offsetof(ArrayDescriptor, fFeatures) == 2);
static_assert(offsetof(ArrayDescriptor, cbElements) == 4);
static_assert(offsetof(ArrayDescriptor, cLocks) == 8);
static_assert(offsetof(ArrayDescriptor, pvData) == (sizeof(void*) == 8 ? 16 : 12));
static_assert(sizeof(ArrayBound) == 8);

// FADF_STATIC | FADF_FIXEDSIZE: the engine must neither free nor resize the table.
inline constexpr std::uint16_t kFeatures = 0x0002 | 0x0010;
inline constexpr std::uint32_t kTableSide = 21;
inline constexpr int kTableCells = 21 * 21;

// What an engine answers through the two out-values (column, row): a point 1..19 is its move,
// (0, 0) a pass, and (-1, -1) that it could give no move at all.
inline constexpr std::int32_t kNoMove = -1;

// Results of `xb`. Only our own library gives them a meaning; the board reads the result only
// to tell a resignation from a pass.
inline constexpr std::int32_t kResultMove = 0;
inline constexpr std::int32_t kResultNoMove = 1;
inline constexpr std::int32_t kResultResigned = 2;

// side: -1 when Black is to move, 0 when White is (only the low 16 bits count).
// board: the address of a pointer to the descriptor of the 21x21 board table.
// out1, out2: the answer, column then row; left as they were by the previous call.
// value1, value2: two 16-bit values the engine may keep between calls (GameState::EngineMemory1
// and 2); saved with records.
using XbFunction = std::int32_t(std::int32_t side, ArrayDescriptor** board, std::int32_t* out1,
                                std::int32_t* out2, std::int16_t* value1, std::int16_t* value2);

// The side to move as `xb`'s side and GameInfo::blackToMove carry it.
constexpr std::int16_t SideValue(bool blackToMove) { return blackToMove ? -1 : 0; }

inline constexpr const char* kExportName = "xb";

// Optional second export: why the last call gave no move, copied as UTF-8 into buffer (size
// bytes, NUL-terminated, cut to fit); returns the reason's full length, 0 when there is none.
using XbReasonFunction = std::int32_t(char* buffer, std::int32_t size);
inline constexpr const char* kReasonExportName = "xb_reason";

// Optional: ends at once the engine a call of `xb` is waiting for, from any thread; that call
// then gives no move, and the next call starts a fresh engine.
using XbStopFunction = void();
inline constexpr const char* kStopExportName = "xb_stop";

// Optional: gives the library the window's translations, so that its reasons speak the
// window's language. `translate` copies the translation of `source` (UTF-8) in `context` into
// buffer (size bytes, NUL-terminated, cut to fit) and returns its full length, or 0 when it
// has none. Called once, before the first call of `xb`.
using XbTranslateFunction = std::int32_t(const char* context, const char* source, char* buffer,
                                         std::int32_t size);
using XbTranslatorFunction = void(XbTranslateFunction* translate);
inline constexpr const char* kTranslatorExportName = "xb_translator";

// Optional third export: the whole game rather than a bare board, so that the engine can be
// told the komi, the handicap, its strength and the moves in the order they were played (its
// ko state and captures then agree with ours). A library without it is called through `xb`.

// One move of the game: colour 1 black, 2 white; (0, 0) a pass.
struct GameMove {
  std::int16_t colour;
  std::int16_t col, row;
  std::int16_t unused;
};

inline constexpr std::int32_t kRequestMove = 0;      // the move of the side to move
inline constexpr std::int32_t kRequestHandicap = 1;  // where to put `handicap` free stones
inline constexpr int kMaxHandicap = 9;

// What the caller knows of the game. `size` is sizeof(GameInfo) as the caller compiled it:
// a library reads no field past it, so later fields can be added at the end.
struct GameInfo {
  std::uint32_t size;
  std::int32_t request;
  std::int32_t komiHalves;    // the komi in half points (7.5 is 15); may be negative
  std::int32_t level;         // the engine's strength 1..10; 0 leaves it as the engine has it
  std::int32_t handicap;      // kRequestHandicap: stones wanted; else black start stones given
                              // as handicap (0 for none)
  const std::int16_t* start;  // 441 cells, column fastest: the position before the first move
  const GameMove* moves;      // the moves in the order they were played
  std::int32_t moveCount;
  std::int16_t blackToMove;  // -1 when Black is to move after them, 0 when White is
  std::int16_t unused;
  // The clock, for GTP's time_settings and time_left; read only where `size` covers them.
  // timeMain < 0: the game has no clock.
  std::int32_t timeMain;     // seconds of main time
  std::int32_t timePeriod;   // seconds of a byo-yomi period or of a Canadian block
  std::int32_t timeStones;   // stones within a period: 1 for byo-yomi, N for Canadian, 0 none
  std::int32_t timeLeft;     // the side to move's seconds: of its main time, else its period
  std::int32_t stonesLeft;   // 0 in main time, else stones still to play within the period
  std::int32_t moveLimitMs;  // the answer must come within this; 0 leaves the library's limit
  // The rules the game is counted by, told to the engine where it has a way (read only where
  // `size` covers it): kRulesUnknown, kRulesChinese or kRulesJapanese.
  std::int32_t rules;
  // The engine to ask, read only where `size` covers these: a command line (UTF-8, split as
  // the settings' [engine] command is), or null or empty for the settings' own engine.
  const char* engine;
  // The board's lines a side, 5..19, read only where `size` covers it (else 19); the tables
  // keep their 21 x 21 layout with the board in its top left corner.
  std::int32_t boardSize;
};
inline constexpr std::int32_t kRulesUnknown = 0, kRulesChinese = 1, kRulesJapanese = 2;

// The size of the board a board table holds, for the calls that get the table alone (`xb`,
// `xb_dead`, `xb_status`): the ring of edge values (3) closes a board of N lines at column
// N + 1 of its first row. A table without such an edge there is taken as 19 x 19, as the
// callers before other sizes hand it.
inline int BoardSizeOfTable(const std::int16_t* cells) {
  constexpr int kEdgeValue = 3, kMinSize = 5, kMaxSize = 19;
  for (int col = kMinSize + 1; col <= kMaxSize; ++col)
    if (cells[col + static_cast<int>(kTableSide)] == kEdgeValue) return col - 1;
  return kMaxSize;
}

// The library's answer. `col`, `row` as `xb` gives them through its out-values; `stones` the
// points of a handicap placement (stoneCount of them).
struct GameAnswer {
  std::int32_t col, row;
  std::int32_t stoneCount;
  struct {
    std::int16_t col, row;
  } stones[kMaxHandicap];
};

// Returns kResultMove, kResultNoMove (why by `xb_reason`) or kResultResigned.
using XbGameFunction = std::int32_t(const GameInfo* game, GameAnswer* answer);
inline constexpr const char* kGameExportName = "xb_game";

// Optional fourth export: the stones the engine holds dead in a position, for a count.
// board: the 441 values of the board table, as `xb` gets them through its descriptor.
// blackToMove: nonzero when Black is to move. komi: told to the engine with the position.
// limitMs: how long the whole question may take, starting the engine included; an engine
// still thinking then is stopped. cancel: null, or a flag the library reads (atomically)
// while it waits; once it is nonzero the question is given up as at the limit.
// points: room for `capacity` (column, row) pairs, 1..19 each.
// Returns how many dead stones the engine named (only the first `capacity` are written), or
// -1 when no engine could tell in time. Questions are answered one at a time, by an engine
// process of their own that stays for the next question.
using XbDeadFunction = std::int32_t(const std::int16_t* board, std::int32_t blackToMove,
                                    double komi, std::int32_t limitMs, std::int32_t* cancel,
                                    std::int16_t* points, std::int32_t capacity);
inline constexpr const char* kDeadExportName = "xb_dead";

// Optional: what the engine holds of every point for a count at the end of a game: the dead
// stones, the stones in seki and the dame (`final_status_list dead`, `seki` and `dame`), in
// one question. Arguments as `xb_dead`'s; `status` has room for the 441 cells of the board
// table, column fastest, and gets kPointAlive or one of the others on every playing point.
// Returns the number of dead stones, or -1 when no engine could tell in time (an engine
// that cannot list seki or dame still tells the dead stones).
using XbStatusFunction = std::int32_t(const std::int16_t* board, std::int32_t blackToMove,
                                      double komi, std::int32_t limitMs, std::int32_t* cancel,
                                      std::int16_t* status);
inline constexpr const char* kStatusExportName = "xb_status";
inline constexpr std::int16_t kPointAlive = 0, kPointDead = 1, kPointSeki = 2, kPointDame = 3;

// Optional exports for learning from the engine: its best moves, its score estimate and a
// review of the whole game. Each takes the game as `xb_game` does (the position after all of
// its moves), a time limit for the question (engines started included) and a cancel flag
// read atomically while it waits: once it is nonzero the question is given up. The engine
// runs in processes of their own, killed and reaped before the call returns.

// A point with the engine's value for a move there.
struct MoveValue {
  std::int16_t col, row;  // 1..19
  float value;
};

// The best moves for the side to move, best first, into `moves` (room for `capacity`).
// Returns how many the engine named (only the first `capacity` are written), or -1 when no
// engine could tell (why by `xb_reason`).
using XbHintFunction = std::int32_t(const GameInfo* game, std::int32_t limitMs,
                                    std::int32_t* cancel, MoveValue* moves, std::int32_t capacity);
inline constexpr const char* kHintExportName = "xb_hint";

// The score estimate: Black's lead (negative when White leads) with its range, and, when
// `weak` is not null, the stones of groups the engine holds critical or dead.
struct ScoreEstimate {
  float score, low, high;
  std::int32_t weakCount;  // stones named; only the first `weakCapacity` are written
};
// weak: room for `weakCapacity` (column, row) pairs. Returns 0, or -1 when no engine told.
using XbEstimateFunction = std::int32_t(const GameInfo* game, std::int32_t limitMs,
                                        std::int32_t* cancel, ScoreEstimate* estimate,
                                        std::int16_t* weak, std::int32_t weakCapacity);
inline constexpr const char* kEstimateExportName = "xb_estimate";

// One move of a review: the engine's view of the position before it.
inline constexpr int kMaxReviewLine = 12;
inline constexpr int kMaxReviewBest = 10;
struct ReviewedMove {
  std::int32_t status;   // kReviewPending (not reached: cancelled), kReviewDone, kReviewNoResult
  std::int32_t mistake;  // nonzero: not among the best and losing more than the threshold
  float loss;            // the best move's value less the played one's
  std::int32_t bestCount;
  MoveValue best[kMaxReviewBest];  // best first
  std::int32_t lineLength;         // for a mistake: the better move, then the engine's
  struct {
    std::int16_t col, row;  // (0, 0) a pass
  } line[kMaxReviewLine];
  // By an engine that analyses (kReviewByWinRate): `best` holds win rates in percent for the
  // side to move, `loss` is winRateLoss; Black's win rate (percent) and lead after the move
  // where the flags say they are known, and what the move cost its player in points.
  std::int32_t flags;
  float winRate, scoreLead, pointsLoss;
};
inline constexpr std::int32_t kReviewByWinRate = 1;
inline constexpr std::int32_t kReviewHasWinRate = 2;
inline constexpr std::int32_t kReviewHasScoreLead = 4;
inline constexpr std::int32_t kReviewHasPointsLoss = 8;
inline constexpr std::int32_t kReviewPending = 0;
inline constexpr std::int32_t kReviewDone = 1;
inline constexpr std::int32_t kReviewNoResult = 2;

// Called from the library's workers, one call at a time, after each position.
using XbReviewProgress = void(void* context, std::int32_t done, std::int32_t total);

// Reviews every move of `game` with the [review] settings (engine processes at once, level,
// threshold, line length, the limit of one position); `reviews` has room for
// game->moveCount entries, entry k for move k + 1. Returns the number of moves, or -1 when no
// engine could be started at all (why by `xb_reason`). A position whose engine fails, hangs
// or crashes is kReviewNoResult and the others go on.
using XbReviewFunction = std::int32_t(const GameInfo* game, XbReviewProgress* progress,
                                      void* context, std::int32_t* cancel, ReviewedMove* reviews);
inline constexpr const char* kReviewExportName = "xb_review";

// Optional: live analysis by an engine that lists kata-analyze or lz-analyze. One update: the
// candidates best first, each as the engine reports it for the side to move, and where asked
// KataGo's ownership of every point for the side to move (row 1 at the top, column fastest).
inline constexpr int kMaxAnalysisCandidates = 12;
inline constexpr int kMaxAnalysisPv = 16;
struct AnalysisCandidate {
  std::int16_t col, row;  // (0, 0) a pass
  std::int32_t visits;
  float winRate;    // 0..1
  float scoreLead;  // points, where hasScore
  std::int32_t hasScore;
  std::int32_t pvLength;
  struct {
    std::int16_t col, row;  // (0, 0) a pass
  } pv[kMaxAnalysisPv];
};
struct AnalysisUpdate {
  std::int32_t candidateCount;
  AnalysisCandidate candidates[kMaxAnalysisCandidates];
  std::int32_t hasOwnership;
  float ownership[19 * 19];  // the board's size * size values, the rest unused
};
// Called from the library's thread with each update as it comes; one call at a time.
using XbAnalyzeUpdate = void(void* context, const AnalysisUpdate* update);
// Analyses the position after the game's moves until `cancel` (read atomically) is nonzero,
// `ownership` nonzero asking KataGo's ownership too. The engine stays running for the next
// call, which waits for this one to end. Returns 0 once cancelled, kAnalyzeUnable at once when
// the engine analyses neither way (GNU Go), -1 when it fails (why by `xb_reason`).
inline constexpr std::int32_t kAnalyzeUnable = -2;
using XbAnalyzeFunction = std::int32_t(const GameInfo* game, std::int32_t ownership,
                                       XbAnalyzeUpdate* update, void* context,
                                       std::int32_t* cancel);
inline constexpr const char* kAnalyzeExportName = "xb_analyze";

}  // namespace weiqi::xb

namespace weiqi::xb {

// Optional: tries the engine of a command line (as GameInfo::engine) as a player would before
// choosing it: starts it, asks its `name`, `version` and `list_commands`, and ends it, all
// within limitMs. Returns 0 with the answers in `probe`, or -1 with why in `probe->reason`
// (not found, not executable, its exit status, no answer in time, a refused command).
struct EngineProbe {
  char name[256];
  char version[256];
  char commands[16384];  // the commands it lists, one a line
  char reason[2048];
};
using XbProbeFunction = std::int32_t(const char* command, std::int32_t limitMs, EngineProbe* probe);
inline constexpr const char* kProbeExportName = "xb_probe";

}  // namespace weiqi::xb
