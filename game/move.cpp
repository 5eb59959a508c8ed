#include "game/move.h"

#include <string>
#include <utility>

#include "game/play.h"
#include "game/rules.h"

namespace weiqi {
namespace {

// Zobrist keys: one per point and colour, so a position's hash follows its moves by xor.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
constexpr auto kKeys = [] {
  std::array<std::array<std::uint64_t, kTableCells>, 2> keys{};
  for (std::size_t c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < kTableCells; ++i) keys[c][i] = Mix(c * kTableCells + i + 1);
  return keys;
}();

std::uint64_t Key(int16 colour, int at) {
  return kKeys[colour == kBlack ? 0 : 1][static_cast<std::size_t>(at)];
}

std::uint64_t HashOf(const BoardTable<int16>& board) {
  std::uint64_t h = 0;
  // Off the board there are no stones, whatever its size.
  for (int row = 1; row <= kMaxBoardSize; ++row)
    for (int col = 1; col <= kMaxBoardSize; ++col) {
      const int16 v = board(col, row);
      if (v == kBlack || v == kWhite) h ^= Key(v, col + kTableSide * row);
    }
  return h;
}

// Forgets the stones taken from entry `from` of `taken` on.
void DropTakenFrom(MoveHistory& h, std::size_t from) {
  for (std::size_t i = from; i < h.taken.size(); ++i)
    --h.takes.cells[static_cast<std::size_t>(h.taken[i].at)];
  h.taken.resize(from);
}

// A counted stone that stays becomes the newest move, and the one before it an older move.
void ShowAsNewest(GameState& g, int at) {
  g.Changed.Add(g.NewestStone);
  g.Changed.Add(at);
  g.NewestStone = static_cast<int16>(at);
  g.PlacedBy.cells[static_cast<std::size_t>(at)] = g.MoveNumber;
}

// Move 1 starts the history afresh from the position before it.
void StartHistory(GameState& g) {
  MoveHistory& h = g.History;
  h.moves.clear();
  h.taken.clear();
  h.moves.reserve(256);
  h.taken.reserve(256);
  h.points.Resize(0);
  h.takes.cells.fill(0);
  h.startHash = h.hash = HashOf(g.Board);
  h.firstToMove = g.BlackToMove;
  h.broken = false;
}

// Makes room for move MoveNumber (just counted): the history then holds the moves before it,
// or is broken when a move was counted without it.
void OpenRecord(GameState& g) {
  MoveHistory& h = g.History;
  const auto before = static_cast<std::size_t>(g.MoveNumber - 1);
  if (g.MoveNumber == 1) StartHistory(g);
  if (h.broken) return;
  if (h.moves.size() < before) {
    h.broken = true;
    h.moves.clear();
    h.taken.clear();
    return;
  }
  if (h.moves.size() > before) {
    h.moves.resize(before);
    DropTakenFrom(h, before == 0 ? 0 : h.moves.back().takenEnd);
  }
}

void CloseRecord(GameState& g, int16 col, int16 row, const std::array<int16, 4>& koBan) {
  MoveHistory& h = g.History;
  if (h.broken) return;
  // A move out of turn (a record's) is no move a rebuild from the start would play so.
  const bool expected = h.moves.empty() ? h.firstToMove : !h.moves.back().black;
  if (g.BlackToMove != expected) {
    h.broken = true;
    return;
  }
  const MoveRecord* last = h.moves.empty() ? nullptr : &h.moves.back();
  int byBlack = last ? last->capturedByBlack : 0, byWhite = last ? last->capturedByWhite : 0;
  const auto captured = static_cast<int>(h.taken.size() - (last ? last->takenEnd : 0));
  (g.BlackToMove ? byBlack : byWhite) += captured;
  // Written in place, field by field: a record built aside and copied in would be read back
  // in wide pieces before its narrow writes have landed.
  MoveRecord& r = h.moves.emplace_back();
  r.col = col;
  r.row = row;
  r.black = g.BlackToMove;
  r.koCaptured = g.KoCaptured;
  r.koBan = koBan;
  r.capturedByBlack = byBlack;
  r.capturedByWhite = byWhite;
  r.takenEnd = static_cast<std::uint32_t>(h.taken.size());
  r.hash = h.hash;
  h.points.Resize(g.MoveNumber);
  h.points.Set(g.MoveNumber, col, row);
}

}  // namespace

void BeginMove(GameState& g) {
  ++g.MoveNumber;
  std::vector<bool>& moved = g.BlackMoved;
  const auto before = static_cast<std::size_t>(g.MoveNumber - 1);
  // Moves counted by other means (a record's moves copied in) took turns.
  while (moved.size() < before) moved.push_back(BlackPlayed(g, static_cast<int>(moved.size()) + 1));
  moved.resize(before);
  moved.push_back(g.BlackToMove);
  // Only a capture bans a point, and each is noted where it bans; the sweeps that clear the
  // whole table leave the notes behind, which clear nothing more.
  for (int16& p : g.History.koPoints)
    if (p != 0) g.KoBan.cells[static_cast<std::size_t>(std::exchange(p, 0))] = 0;
  g.KoCaptured = false;
  g.Result = {};
}

void BanForKo(GameState& g, int16 col, int16 row) {
  const auto at = static_cast<int16>(col + kTableSide * row);
  g.KoBan.cells[static_cast<std::size_t>(at)] = 1;
  for (int16& p : g.History.koPoints)
    if (p == 0 || p == at) {
      p = at;
      return;
    }
}

MoveChange PlayOnBoard(GameState& g, int16 col, int16 row, MoveKind kind) {
  const bool counted = kind == MoveKind::Counted;
  MoveHistory* h = nullptr;
  const std::size_t moved = g.BlackMoved.size();
  if (counted) {
    BeginMove(g);
    OpenRecord(g);
    if (!g.History.broken) h = &g.History;
  } else {
    g.KoBan.cells.fill(0);
    g.KoCaptured = false;
  }
  std::vector<TakenStone>& taken = h ? h->taken : g.History.spare;
  if (!h) taken.clear();
  const std::size_t takenFrom = taken.size();
  const bool black = g.BlackToMove;
  const int at = col + kTableSide * row;
  g.Board.cells[static_cast<std::size_t>(at)] = black ? kBlack : kWhite;
  g.Changed.Add(at);

  MoveChange change;
  change.captured = CaptureNeighbours(g, black, col, row, &taken);
  change.taken = taken.data() + takenFrom;
  int& total = black ? g.CapturedByBlack : g.CapturedByWhite;
  total += change.captured;
  change.stays =
      change.captured > 0 || HasEmptyNeighbour(g, at) || ChainLiberties(g, col, row, 1) != 0;
  if (!change.stays) {
    // A stone without liberty took nothing: only its own point goes back, and the move
    // before stays the newest.
    LiftStone(g, col, row);
    if (counted) {
      --g.MoveNumber;
      g.BlackMoved.resize(moved);
    }
    return change;
  }
  if (counted) ShowAsNewest(g, at);
  if (!h) {
    // Without the history the bans are still noted for the next move to clear.
    if (counted && g.KoCaptured && change.captured > 0)
      for (std::size_t i = 1, n = 0; i < kTableCells && n < 4; ++i)
        if (g.KoBan.cells[i] == 1) g.History.koPoints[n++] = static_cast<int16>(i);
    return change;
  }
  h->hash ^= Key(black ? kBlack : kWhite, at);
  const int16 takenColour = black ? kWhite : kBlack;
  std::size_t bans = 0;
  for (std::size_t i = takenFrom; i < h->taken.size(); ++i) {
    const int16 p = h->taken[i].at;
    h->hash ^= Key(takenColour, p);
    ++h->takes.cells[static_cast<std::size_t>(p)];
    if (g.KoCaptured && g.KoBan.cells[static_cast<std::size_t>(p)] == 1 && bans < 4)
      change.koBan[bans++] = p;
  }
  g.History.koPoints = change.koBan;
  CloseRecord(g, col, row, change.koBan);
  return change;
}

void RecordPass(GameState& g) {
  // The stone of the move before loses its newest-move look.
  g.Changed.Add(std::exchange(g.NewestStone, int16{0}));
  OpenRecord(g);
  CloseRecord(g, 0, 0, {});
}

bool HistoryMove(const GameState& g, int k, int16& col, int16& row) {
  const MoveHistory& h = g.History;
  if (h.broken || k < 1 || static_cast<std::size_t>(k) > h.moves.size()) return false;
  col = h.moves[static_cast<std::size_t>(k - 1)].col;
  row = h.moves[static_cast<std::size_t>(k - 1)].row;
  return true;
}

namespace {

// True when the history holds exactly the moves on the board and still describes Board and
// StartBoard: nothing else has written them since.
bool HistoryHolds(const GameState& g) {
  const MoveHistory& h = g.History;
  if (h.broken || g.MoveNumber < 1 || h.moves.size() != static_cast<std::size_t>(g.MoveNumber))
    return false;
  return h.firstToMove == g.FirstToMove && h.hash == h.moves.back().hash &&
         HashOf(g.Board) == h.hash && HashOf(g.StartBoard) == h.startHash;
}

}  // namespace

bool HistoryMatches(const GameState& g, const MoveTable& list) {
  return HistoryHolds(g) && g.History.points.SamePrefix(list, g.MoveNumber - 1);
}

bool UndoMove(GameState& g) {
  if (!HistoryHolds(g)) return false;
  MoveHistory& h = g.History;
  const MoveRecord r = h.moves.back();
  h.moves.pop_back();
  const MoveRecord* before = h.moves.empty() ? nullptr : &h.moves.back();
  const std::size_t takenFrom = before ? before->takenEnd : 0;
  if (!IsPass(r.col, r.row)) {
    g.Board(r.col, r.row) = kEmpty;
    g.DeadMark(r.col, r.row) = 0;
    g.PlacedBy(r.col, r.row) = 0;
    g.Changed.Add(r.col + kTableSide * r.row);
    const int16 colour = r.black ? kWhite : kBlack;  // of the stones it took
    for (std::size_t i = takenFrom; i < h.taken.size(); ++i) {
      const auto p = static_cast<std::size_t>(h.taken[i].at);
      g.Board.cells[p] = colour;
      g.PlacedBy.cells[p] = h.taken[i].placedBy;
      g.Changed.Add(h.taken[i].at);
    }
    DropTakenFrom(h, takenFrom);
  }
  // The move before is the newest again.
  g.NewestStone = 0;
  if (before && !IsPass(before->col, before->row)) {
    g.NewestStone = static_cast<int16>(before->col + kTableSide * before->row);
    g.Changed.Add(g.NewestStone);
  }
  // The replay would take the stones of the moves before off again, and their marks with
  // them, whatever stone now stands there.
  for (std::size_t i = 0; i < kTableCells; ++i)
    if (h.takes.cells[i] != 0) g.DeadMark.cells[i] = 0;
  h.points.Resize(g.MoveNumber - 1);
  --g.MoveNumber;
  g.BlackMoved.resize(static_cast<std::size_t>(g.MoveNumber));
  g.BlackToMove = r.black;
  g.KoBan.cells.fill(0);
  g.Result = {};
  h.koPoints = {};
  if (before) {
    h.koPoints = before->koBan;
    for (const int16 p : before->koBan)
      if (p != 0) g.KoBan.cells[static_cast<std::size_t>(p)] = 1;
    g.KoCaptured = before->koCaptured;
    g.CapturedByBlack = before->capturedByBlack;
    g.CapturedByWhite = before->capturedByWhite;
    h.hash = before->hash;
  } else {
    // A replay of no move leaves KoCaptured as it finds it.
    g.CapturedByBlack = g.CapturedByWhite = 0;
    h.hash = h.startHash;
  }
  return true;
}

}  // namespace weiqi
