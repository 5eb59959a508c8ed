// Everything the game knows, as one plain, copyable value of fixed tables.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace weiqi {

using int16 = std::int16_t;

// Who plays a side.
enum class Player : int16 { Person, Computer };

// Board values.
inline constexpr int16 kEmpty = 0;
inline constexpr int16 kBlack = 1;
inline constexpr int16 kWhite = 2;
inline constexpr int16 kEdge = 3;  // the border ring around the playing points

// The colour of a stone, with the values the board holds.
enum class Colour : int16 { Black = kBlack, White = kWhite };
constexpr Colour ColourOf(bool isBlack) { return isBlack ? Colour::Black : Colour::White; }
constexpr int16 BoardValue(Colour c) { return static_cast<int16>(c); }
constexpr Colour Opponent(Colour c) { return c == Colour::Black ? Colour::White : Colour::Black; }
// The stone of a board value that is not kEmpty.
constexpr Colour ColourOnBoard(int16 boardValue) {
  return boardValue == kBlack ? Colour::Black : Colour::White;
}

inline constexpr int kTableSide = 21;  // indices 0..20; 0 and 20 form the border ring
inline constexpr int kTableCells = kTableSide * kTableSide;

// The board is square, kMinBoardSize to kMaxBoardSize lines a side; a game or record that
// names no size has kDefaultBoardSize. The tables keep their 21 x 21 layout at every size:
// a board of N lines uses (1..N, 1..N) and holds kEdge from N + 1 on.
inline constexpr int kDefaultBoardSize = 19;
inline constexpr int kMinBoardSize = 5;
inline constexpr int kMaxBoardSize = kTableSide - 2;
constexpr bool ValidBoardSize(int size) { return size >= kMinBoardSize && size <= kMaxBoardSize; }
// The 19 x 19 board's size, for code not yet told the game's own.
inline constexpr int kBoardSize = kDefaultBoardSize;

// A board-sized table indexed (col, row), both 0..20, stored as one block of 441 elements
// with the column index varying fastest: (col, row) lives at col + 21 * row. The engine
// library is handed Board's block as it is.
template <class T>
struct BoardTable {
  std::array<T, kTableCells> cells{};

  T& operator()(int col, int row) {
    assert(col >= 0 && col < kTableSide && row >= 0 && row < kTableSide);
    return cells[static_cast<std::size_t>(col + kTableSide * row)];
  }
  const T& operator()(int col, int row) const {
    assert(col >= 0 && col < kTableSide && row >= 0 && row < kTableSide);
    return cells[static_cast<std::size_t>(col + kTableSide * row)];
  }
  T* data() { return cells.data(); }
  const T* data() const { return cells.data(); }
  // Sets every point of the largest board to v; the ring is left alone. On Board, whose
  // points off a smaller board hold the edge, SetBoardSize puts that edge back.
  void FillPoints(T v) {
    for (int row = 1; row <= kMaxBoardSize; ++row)
      for (int col = 1; col <= kMaxBoardSize; ++col) (*this)(col, row) = v;
  }
  bool operator==(const BoardTable&) const = default;
};

// A fixed (0..N-1, 0..M-1) table of 16-bit values, first index fastest.
template <int N, int M>
struct PairTable {
  std::array<int16, static_cast<std::size_t>(N* M)> cells{};
  int16& operator()(int i, int j) {
    assert(i >= 0 && i < N && j >= 0 && j < M);
    return cells[static_cast<std::size_t>(i + N * j)];
  }
  int16 operator()(int i, int j) const {
    assert(i >= 0 && i < N && j >= 0 && j < M);
    return cells[static_cast<std::size_t>(i + N * j)];
  }
  bool operator==(const PairTable&) const = default;
};

// A resizable (0..1, 0..n) table of 16-bit values: entry k holds the column (0, k) and the
// row (1, k) of move k, (0, 0) for a pass; entry 0 holds no move. It starts without bounds.
class MoveTable {
 public:
  // The upper bound n of the second index, or -1 while the table has never been sized.
  int Upper() const { return static_cast<int>(cells_.size() / 2) - 1; }
  // Re-sizes to entries 0..upper keeping the contents of the entries that remain; new
  // entries are 0.
  void Resize(int upper) {
    assert(upper >= 0);
    Touch(std::min(upper, Upper()) + 1);
    const auto size = static_cast<std::size_t>(2 * (upper + 1));
    if (size != cells_.size() + 2) {
      cells_.resize(size, 0);
      return;
    }
    // One more move, as every move grows it: inline, without the general resize.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"  // GCC 12 misreads the growth of an empty one
    cells_.push_back(0);
    cells_.push_back(0);
#pragma GCC diagnostic pop
  }
  // Precondition: 0 <= k <= Upper().
  int16 Col(int k) const { return cells_.at(Index(k)); }
  int16 Row(int k) const { return cells_.at(Index(k) + 1); }
  void Set(int k, int16 col, int16 row) {
    Touch(k);
    cells_.at(Index(k)) = col;
    cells_.at(Index(k) + 1) = row;
  }
  // True when entries 1..n of both tables exist and are the same moves.
  bool SamePrefix(const MoveTable& other, int n) const {
    const auto size = static_cast<std::size_t>(2 * (n + 1));
    return n >= 0 && cells_.size() >= size && other.cells_.size() >= size &&
           std::equal(cells_.begin() + 2, cells_.begin() + static_cast<std::ptrdiff_t>(size),
                      other.cells_.begin() + 2);
  }
  // How many entries from 1 on are the same moves in both tables, counting on from entry
  // `from` + 1 (entries 1..from are known to agree).
  int CommonPrefix(const MoveTable& other, int from = 0) const {
    const int upper = std::min(Upper(), other.Upper());
    if (upper <= 0) return 0;
    // Blocks compared as bytes first: a long game's lists are thousands of entries.
    constexpr std::size_t kBlock = 64;
    std::size_t i = 2 * static_cast<std::size_t>(std::clamp(from, 0, upper) + 1);
    const std::size_t end = 2 * static_cast<std::size_t>(upper + 1);
    while (i + kBlock <= end &&
           std::memcmp(cells_.data() + i, other.cells_.data() + i, kBlock * sizeof(int16)) == 0)
      i += kBlock;
    while (i < end && cells_[i] == other.cells_[i]) ++i;
    return static_cast<int>(i / 2) - 1;
  }

  // Which entries the table holds: equal versions mean equal entries. A copy keeps its
  // version; every change gives a version no table had before.
  std::uint64_t version() const { return version_; }
  // The version at the last MarkSeen, and how many entries from 1 on are still as they were
  // then: what lets a reader that remembers something of that version follow the table
  // without reading it all again.
  std::uint64_t seenVersion() const { return seen_; }
  int UnchangedSinceSeen() const { return unchanged_; }
  void MarkSeen() {
    seen_ = version_;
    unchanged_ = std::numeric_limits<int>::max();
  }

  // The entries alone: versions are bookkeeping.
  bool operator==(const MoveTable& other) const { return cells_ == other.cells_; }

 private:
  static std::size_t Index(int k) {
    assert(k >= 0);
    return static_cast<std::size_t>(2 * k);
  }
  // Entry k and those after it may change.
  void Touch(int k) {
    static std::atomic<std::uint64_t> versions{0};
    version_ = versions.fetch_add(1, std::memory_order_relaxed) + 1;
    unchanged_ = std::min(unchanged_, std::max(k - 1, 0));
  }
  std::vector<int16> cells_;
  std::uint64_t version_ = 0, seen_ = 0;  // 0: the entries of a table never sized
  int unchanged_ = std::numeric_limits<int>::max();
};

// How many entries from the first two tables agree, followed across their changes: Follow
// reads only what changed since it last saw them, so a step at the end of a long game costs
// the same as at its start.
class CommonPrefixFollower {
 public:
  int Follow(MoveTable& a, MoveTable& b) {
    int from = 0;
    if (a_ == a.seenVersion() && b_ == b.seenVersion())
      from = std::min({count_, a.UnchangedSinceSeen(), b.UnchangedSinceSeen()});
    count_ = a.CommonPrefix(b, from);
    a_ = a.version();
    b_ = b.version();
    a.MarkSeen();
    b.MarkSeen();
    return count_;
  }
  // The count for the tables as they are, without marking them: known at once when Follow
  // saw them so, else read whole.
  int Count(const MoveTable& a, const MoveTable& b) const {
    return a_ == a.version() && b_ == b.version() ? count_ : a.CommonPrefix(b);
  }

 private:
  std::uint64_t a_ = 0, b_ = 0;  // the versions the count is of
  int count_ = 0;
};

// How a game ended. A result stands until the position changes: a move, a pass, a rebuild.
struct GameResult {
  enum class Kind : int16 {
    None,         // not decided
    Resignation,  // `winner` won because the other side resigned
    ByStones,     // a count by stones (area), komi included
    ByPoints,     // a count by points (territory and captures), komi included
    OnTime,       // `winner` won because the other side's clock ran out
  } kind = Kind::None;
  std::optional<Colour> winner;  // none with a count: a tie
  float margin = 0;              // of a count: Black's total less White's less komi, in points
  bool operator==(const GameResult&) const = default;
};

// The rules a game is counted by: Chinese counts area (live stones and the points they
// surround), Japanese territory and prisoners. Unknown: the count asks which.
enum class GameRules : int16 { Unknown, Chinese, Japanese };

// A stone a move took off the board: its point (table index, col + 21 * row) and the move
// that had put it there (0 for a stone of the start position).
struct TakenStone {
  int16 at = 0;
  int16 placedBy = 0;
};

// One move on the board as it was played: what a step back restores without replaying.
struct MoveRecord {
  int16 col = 0, row = 0;        // (0, 0) for a pass
  bool black = false;            // the side that played it
  bool koCaptured = false;       // KoCaptured after it
  std::array<int16, 4> koBan{};  // the points its capture banned (table index), 0 for none
  int capturedByBlack = 0;       // the capture totals after it, counted from move 1
  int capturedByWhite = 0;
  std::uint32_t takenEnd = 0;  // its stones in MoveHistory::taken end here
  std::uint64_t hash = 0;      // of Board after it
};

// The points whose look may have changed since the window last showed the board: the core
// notes every point it writes, and the window paints those from the state and forgets them.
// Bookkeeping between the game and whoever shows it: two games are equal whatever it holds.
class ChangedPoints {
 public:
  void Add(int at) {
    const auto i = static_cast<std::size_t>(at);
    bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
  }
  void AddAll() { all_ = true; }
  // Every point, as a rebuild of the whole board repaints every cell.
  bool all() const { return all_; }
  bool Has(int at) const {
    const auto i = static_cast<std::size_t>(at);
    return all_ || (bits_[i >> 6] >> (i & 63) & 1) != 0;
  }
  bool empty() const {
    return !all_ && std::all_of(bits_.begin(), bits_.end(), [](std::uint64_t b) { return b == 0; });
  }
  void Clear() {
    bits_.fill(0);
    all_ = false;
  }
  bool operator==(const ChangedPoints&) const { return true; }

 private:
  std::array<std::uint64_t, (kTableCells + 63) / 64> bits_{};
  bool all_ = false;
};

// How the position on the board came about, move by move from the position before move 1.
// Only the moves (game/move.h) and the step back write it; a step back uses it only while its
// hashes still match Board and StartBoard, so any other writer of the board is safe. It is a
// cache of what the move list and the start position already say: two games are equal
// whatever their histories hold.
struct MoveHistory {
  std::vector<MoveRecord> moves;    // moves[k - 1] is move k
  std::vector<TakenStone> taken;    // the stones of every move, in the order they were taken
  std::vector<TakenStone> spare;    // the stones of a move counted without it, or a trial's
  MoveTable points;                 // the moves' points, laid out as MoveList
  BoardTable<int16> takes;          // how many of `taken` were taken from each point
  std::array<int16, 4> koPoints{};  // where the last counted move banned (table index), for
                                    // clearing KoBan without a sweep
  std::uint64_t startHash = 0;      // of the position before move 1
  std::uint64_t hash = 0;           // of Board now, while the history holds
  bool firstToMove = false;
  bool broken = true;  // a move was counted without it: nothing to step back by
  bool operator==(const MoveHistory&) const { return true; }
};

// Who plays one side: a person at the mouse, or the computer at `level` (GNU Go's 1..10; 0
// for the engine's own strength) with the engine of that name in the engine list (empty:
// the one configured), under `name` (empty: the default name for the player).
struct SidePlayer {
  Player player = Player::Person;
  int level = 0;
  std::string name, engine;
  bool operator==(const SidePlayer&) const = default;
};

// A fresh GameState is the record as it comes into being with the window: every number 0,
// every flag false, every table zero and both move tables unsized. Start-up then gives it
// its start-up values (SetStartUpValues in scoring/start_up.h). It holds the game alone: the
// analysis walks on a ScoringScratch of its caller's (scoring/scratch.h), and where the board
// stands on the window, and whether squares are shown over it, is the window's.
struct GameState {
  BoardTable<int16> Board;       // 0 empty, 1 black, 2 white; 3 on the ring
  BoardTable<int16> DeadMark;    // non-zero on a stone marked dead
  BoardTable<int16> StartBoard;  // the position before move 1
  BoardTable<int16> KoBan;       // 1 where the side to move may not play because of ko
  // The last analysis of the position, as its squares show it and the count tallies it:
  // the influence weighted by the edge weights (scoring/analysis.h).
  BoardTable<int16> TerritoryEstimate;

  // Lines a side, kMinBoardSize..kMaxBoardSize; set with SetBoardSize (game/start_up.h),
  // which gives Board its edge.
  int16 Size = kDefaultBoardSize;
  int16 MoveNumber = 0;
  bool BlackToMove = false;
  bool FirstToMove = false;
  bool KoCaptured = false;
  // The two values the engine library's `xb` keeps from one call to the next (its memory of
  // the game, opaque to us); saved with records.
  int16 EngineMemory1 = 0;
  int16 EngineMemory2 = 0;
  bool RecordLoaded = false;
  int16 RecordPosition = 0;
  int16 BranchPosition = 0;
  int16 RecordLength = 0;
  int16 SaveSerial = 0;
  bool ShowMoveNumbers = false;
  float Komi = 0;                        // points given to White; start-up and the settings set it
  GameRules Rules = GameRules::Unknown;  // set by the new-game dialog or a record's RU
  GameResult Result;                     // how the game on the board ended, if it has

  // The facts the window shows; the core writes them and then the controls from them.
  int CapturedByBlack = 0;     // stones Black has taken ("提子", Label7)
  int CapturedByWhite = 0;     // stones White has taken (Label9)
  bool Reviewing = false;      // the record's step buttons are offered (Command7, Command8)
  bool EngineRunning = false;  // the engine loop was started ("开始", Command1, disabled)
  // Who plays Black ([0], Combo1) and White ([1], Combo2): the drop-downs are written from
  // them, a choice made in one changes them.
  std::array<SidePlayer, 2> Players;

  MoveTable MoveList;  // the moves on the board
  // Who played each move on the board, BlackMoved[k - 1] for move k: a record's moves are
  // played by the colours it gives them, two of one colour in a row too.
  std::vector<bool> BlackMoved;
  MoveTable RecordList;  // the moves of the loaded record
  MoveHistory History;   // how the moves on the board were played, for the step back

  // The move that put each stone there (its number, as move numbers show it); 0 for a stone
  // of the start position or one set by other means than a move.
  // Derived from the moves like History, so two games are equal whatever it holds.
  struct PlacedByTable : BoardTable<int16> {
    bool operator==(const PlacedByTable&) const { return true; }
  } PlacedBy;
  // The table index (col + 21 * row) of the stone the newest move put down, which shows the
  // newest-move look; 0 when that move was a pass, or before move 1.
  int16 NewestStone = 0;
  ChangedPoints Changed;  // what the window has still to show

  bool operator==(const GameState&) const = default;
};

// The points of a board of `size` lines, and a point's board cell index (1..size * size,
// row by row from the top left), and back.
constexpr int PointCount(int size) { return size * size; }
constexpr int CellIndex(int size, int col, int row) { return (row - 1) * size + col; }
constexpr int ColOfIndex(int size, int index) { return (index - 1) % size + 1; }
constexpr int RowOfIndex(int size, int index) { return (index - 1) / size + 1; }
constexpr bool OnBoard(int size, int col, int row) {
  return col >= 1 && col <= size && row >= 1 && row <= size;
}
// The same on the 19 x 19 board.
constexpr int CellIndex(int col, int row) { return CellIndex(kDefaultBoardSize, col, row); }
constexpr int ColOfIndex(int index) { return ColOfIndex(kDefaultBoardSize, index); }
constexpr int RowOfIndex(int index) { return RowOfIndex(kDefaultBoardSize, index); }
constexpr bool OnBoard(int col, int row) { return OnBoard(kDefaultBoardSize, col, row); }
// Whether Black played move k (1..MoveNumber) on the board; a move BlackMoved does not hold
// took its turn.
inline bool BlackPlayed(const GameState& g, int k) {
  if (k >= 1 && static_cast<std::size_t>(k) <= g.BlackMoved.size())
    return g.BlackMoved[static_cast<std::size_t>(k - 1)];
  return g.FirstToMove == (k % 2 == 1);
}
// A move-list entry (0, 0) is a pass.
constexpr bool IsPass(int col, int row) { return col == 0 && row == 0; }

// Who plays Black (`black`) or White.
inline Player PlayerOf(const GameState& g, bool black) { return g.Players[black ? 0 : 1].player; }
inline void SetPlayer(GameState& g, bool black, Player player) {
  g.Players[black ? 0 : 1].player = player;
}

}  // namespace weiqi
