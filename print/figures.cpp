#include "print/figures.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/move.h"
#include "game/play.h"
#include "game/start_up.h"
#include "game/texts.h"

namespace weiqi {
namespace {

// The real position as the line goes on: captures carried out, and per point the move whose
// stone stands there.
class Position {
 public:
  explicit Position(const GameLine& line) {
    SetGameStartUpValues(g_);
    SetBoardSize(g_, line.size);
    size_ = static_cast<int16>(line.size);
    for (int16 col = 1; col <= size_; ++col)
      for (int16 row = 1; row <= size_; ++row) g_.Board(col, row) = line.start(col, row);
    g_.BlackToMove = line.blackFirst;
  }

  int16 At(BoardPoint p) const { return g_.Board(p.col, p.row); }
  int PlacedBy(BoardPoint p) const { return placedBy_(p.col, p.row); }
  Colour ToMove() const { return ColourOf(g_.BlackToMove); }

  // Plays move `number` at `p` (a pass when off the board); false when the position does not
  // allow it, and then nothing changed. `captured` gets the points taken off.
  bool Play(int number, BoardPoint p, std::vector<BoardPoint>& captured) {
    captured.clear();
    if (OnBoard(size_, p.col, p.row)) {
      if (At(p) != kEmpty) return false;
      const BoardTable<int16> before = g_.Board;
      if (!PlayOnBoard(g_, p.col, p.row, MoveKind::Trial).stays) {
        g_.Board = before;
        return false;
      }
      for (int16 col = 1; col <= size_; ++col)
        for (int16 row = 1; row <= size_; ++row)
          if (before(col, row) != kEmpty && g_.Board(col, row) == kEmpty)
            captured.push_back({col, row});
      placedBy_(p.col, p.row) = number;
    }
    g_.BlackToMove = !g_.BlackToMove;
    return true;
  }

 private:
  GameState g_;
  int16 size_ = kDefaultBoardSize;
  BoardTable<int> placedBy_;
};

// The one point a move took off, when it took exactly one stone.
using SingleCapture = std::optional<BoardPoint>;

char NextLetter(int used) {
  if (used < 26) return static_cast<char>('A' + used);
  if (used < 52) return static_cast<char>('a' + used - 26);
  return '?';
}

std::string TargetText(const FigureStone& s) {
  return s.number != 0 ? std::to_string(s.number) : std::string(1, s.letter);
}

}  // namespace

GameLine LineOfRecord(const GameState& g) {
  GameLine line;
  line.size = g.Size;
  for (int16 col = 1; col <= g.Size; ++col)
    for (int16 row = 1; row <= g.Size; ++row) line.start(col, row) = g.StartBoard(col, row);
  line.blackFirst = g.FirstToMove;
  for (int k = 1; k <= g.RecordLength && k <= g.RecordList.Upper(); ++k)
    line.moves.push_back({g.RecordList.Col(k), g.RecordList.Row(k)});
  return line;
}

GameLine LineOfRecord(const RecordFile& record) {
  GameLine line;
  line.size = record.size;
  line.start = record.start;
  line.blackFirst = record.firstMover == Colour::Black;
  for (const auto& [col, row] : record.moves) line.moves.push_back({col, row});
  return line;
}

std::vector<Figure> SplitFigures(const GameLine& line, int movesPerFigure) {
  std::vector<Figure> figures;
  Position pos(line);
  const int total = static_cast<int>(line.moves.size());
  const int per = movesPerFigure > 0 ? movesPerFigure : std::max(total, 1);
  std::vector<SingleCapture> single(static_cast<std::size_t>(total) + 1);
  std::vector<BoardPoint> captured;

  int k = 1;
  bool ended = false;
  do {
    Figure f;
    f.index = static_cast<int>(figures.size()) + 1;
    f.size = line.size;
    f.first = k;
    f.last = k - 1;
    // The diagram's stones by point, as indices into f.stones; -1 for none.
    BoardTable<int> shown;
    shown.cells.fill(-1);
    for (int16 row = 1; row <= line.size; ++row)
      for (int16 col = 1; col <= line.size; ++col)
        if (pos.At({col, row}) != kEmpty) {
          shown(col, row) = static_cast<int>(f.stones.size());
          f.stones.push_back({{col, row}, ColourOnBoard(pos.At({col, row})), 0, 0, false});
        }
    BoardTable<int> noteAt;  // the note of each repeated point, as index + 1
    int letters = 0;
    for (; k <= total && k < f.first + per; ++k) {
      const BoardPoint p = line.moves[static_cast<std::size_t>(k - 1)];
      const Colour mover = pos.ToMove();
      const bool pass = !OnBoard(line.size, p.col, p.row);
      if (!pos.Play(k, p, captured)) {
        ended = true;
        break;
      }
      if (captured.size() == 1) single[static_cast<std::size_t>(k)] = captured.front();
      f.last = k;
      if (pass) {
        f.notes.push_back({FigureNote::Kind::Pass, {{k, mover}}, {}, false});
        continue;
      }
      int& at = shown(p.col, p.row);
      if (at < 0) {
        at = static_cast<int>(f.stones.size());
        f.stones.push_back({p, mover, k, 0, false});
        continue;
      }
      FigureStone& target = f.stones[static_cast<std::size_t>(at)];
      if (target.number == 0 && target.letter == 0) target.letter = NextLetter(letters++);
      // A ko retake takes the single stone that had just taken this point's single stone.
      const bool ko =
          captured.size() == 1 &&
          single[static_cast<std::size_t>(pos.PlacedBy(captured.front()))] == std::optional(p);
      int& note = noteAt(p.col, p.row);
      if (note == 0) {
        f.notes.push_back({FigureNote::Kind::Repeat, {}, target, true});
        note = static_cast<int>(f.notes.size());
      }
      FigureNote& n = f.notes[static_cast<std::size_t>(note - 1)];
      n.moves.push_back({k, mover});
      n.ko = n.ko && ko;
    }
    if (f.last >= f.first) {
      const BoardPoint p = line.moves[static_cast<std::size_t>(f.last - 1)];
      if (OnBoard(line.size, p.col, p.row)) {
        FigureStone& s = f.stones[static_cast<std::size_t>(shown(p.col, p.row))];
        if (s.number == f.last) s.last = true;
      }
    }
    std::sort(f.stones.begin(), f.stones.end(), [](const FigureStone& a, const FigureStone& b) {
      return a.at.row != b.at.row ? a.at.row < b.at.row : a.at.col < b.at.col;
    });
    if (f.last >= f.first || figures.empty()) figures.push_back(std::move(f));
  } while (!ended && k <= total);
  return figures;
}

Figure PositionFigure(const GameLine& line, int moves) {
  Position pos(line);
  std::vector<BoardPoint> captured;
  const int total = std::min(moves, static_cast<int>(line.moves.size()));
  Figure f;
  f.size = line.size;
  f.first = 1;
  int k = 1;
  for (; k <= total; ++k)
    if (!pos.Play(k, line.moves[static_cast<std::size_t>(k - 1)], captured)) break;
  f.last = k - 1;
  const BoardPoint lastPoint =
      f.last >= 1 ? line.moves[static_cast<std::size_t>(f.last - 1)] : BoardPoint{};
  for (int16 row = 1; row <= line.size; ++row)
    for (int16 col = 1; col <= line.size; ++col)
      if (pos.At({col, row}) != kEmpty)
        f.stones.push_back(
            {{col, row},
             ColourOnBoard(pos.At({col, row})),
             0,
             0,
             BoardPoint{col, row} == lastPoint && pos.PlacedBy(lastPoint) == f.last});
  return f;
}

std::string NoteText(const FigureNote& note) {
  std::string moves;
  for (const NumberedMove& m : note.moves) {
    if (!moves.empty()) moves += Tr("Book", "、");
    moves += std::to_string(m.number);
  }
  if (note.kind == FigureNote::Kind::Pass) return Arg(Tr("Book", "%1 停一手"), {moves});
  const std::string text = Arg(Tr("Book", "%1 = %2"), {moves, TargetText(note.target)});
  return note.ko ? Arg(Tr("Book", "劫：%1"), {text}) : text;
}

std::string FigureCaption(const Figure& f) {
  const std::string index = std::to_string(f.index);
  if (f.last < f.first) return Arg(Tr("Book", "第 %1 谱"), {index});
  if (f.last == f.first) return Arg(Tr("Book", "第 %1 谱（%2）"), {index, std::to_string(f.first)});
  return Arg(Tr("Book", "第 %1 谱（%2–%3）"),
             {index, std::to_string(f.first), std::to_string(f.last)});
}

}  // namespace weiqi
