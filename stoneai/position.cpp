#include "stoneai/position.h"

#include "engine/xb_abi.h"
#include "game/move.h"
#include "game/play.h"
#include "game/start_up.h"
#include "scoring/start_up.h"

namespace weiqi::stoneai {

GameState FreshState() {
  static const GameState fresh = [] {
    GameState g;
    SetStartUpValues(g);
    return g;
  }();
  return fresh;
}

bool LoadBoard(GameState& g, const std::int16_t* cells) {
  SetBoardSize(g, xb::BoardSizeOfTable(cells));
  for (int row = 0; row < kTableSide; ++row)
    for (int col = 0; col < kTableSide; ++col) {
      const std::int16_t v = cells[col + kTableSide * row];
      if (!OnBoard(g.Size, col, row)) {
        g.Board(col, row) = kEdge;
        continue;
      }
      if (v != kEmpty && v != kBlack && v != kWhite) return false;
      g.Board(col, row) = v;
    }
  return true;
}

bool PlaySide(GameState& g, bool black, Point p) {
  const auto col = static_cast<int16>(p.col), row = static_cast<int16>(p.row);
  const bool toMove = g.BlackToMove;
  g.BlackToMove = black;
  if (!IsLegalMove(g, col, row)) {
    g.BlackToMove = toMove;
    return false;
  }
  PlayOnBoard(g, col, row, MoveKind::Trial);
  g.BlackToMove = !black;
  return true;
}

std::optional<Point> SingleMoveBetween(const GameState& before, const BoardTable<int16>& after,
                                       bool black) {
  const int16 colour = black ? kBlack : kWhite;
  std::optional<Point> move;
  for (int row = 1; row <= before.Size; ++row)
    for (int col = 1; col <= before.Size; ++col)
      if (before.Board(col, row) == kEmpty && after(col, row) == colour) {
        if (move) return std::nullopt;
        move = Point{col, row};
      }
  if (!move) return std::nullopt;
  GameState played = before;
  if (!PlaySide(played, black, *move) || !(played.Board == after)) return std::nullopt;
  return move;
}

std::vector<PossibleKo> PossibleKos(const GameState& position, bool black) {
  std::vector<PossibleKo> kos;
  GameState scratch = position;
  scratch.KoBan.FillPoints(0);
  for (int row = 1; row <= position.Size; ++row)
    for (int col = 1; col <= position.Size; ++col) {
      if (position.Board(col, row) != kEmpty) continue;
      GameState played = scratch;
      if (!PlaySide(played, black, {col, row})) continue;
      // Taking a single stone in a ko shape bans its point for the other side: that point is
      // the stone that may just have captured here.
      for (int r = 1; r <= position.Size; ++r)
        for (int c = 1; c <= position.Size; ++c)
          if (played.KoBan(c, r) == 1) kos.push_back({{col, row}, {c, r}});
    }
  return kos;
}

}  // namespace weiqi::stoneai
