/*
 * Brings games to an end and turns results into text and back. Passes go through the ordinary move
 * bookkeeping, while resignations and losses on time overwrite g.Result directly. A count only
 * returns a GameResult, and storing it is left to the caller. The margin is signed, positive for
 * Black, so the formatters take the side from the winner and print the absolute value.
 */
#include "game/game_end.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/move.h"
#include "game/play.h"
#include "game/texts.h"

namespace weiqi {
namespace {

// Entry 0 holds (0, 0) without being a move, so k starts at 1. The upper bound keeps Col and Row
// from throwing on a table shorter than the move number.
bool PassAt(const GameState& g, int k) {
  return k >= 1 && k <= g.MoveList.Upper() && IsPass(g.MoveList.Col(k), g.MoveList.Row(k));
}

}  // namespace

void PassMove(GameState& g) {
  BeginMove(g);
  RecordPass(g);
  // Makes room for the entry Set writes, and drops any later moves still in the list.
  g.MoveList.Resize(g.MoveNumber);
  g.MoveList.Set(g.MoveNumber, 0, 0);
  if (g.RecordLoaded) {
    g.Reviewing = false;
    g.BranchPosition = g.RecordPosition;
  }
  TurnOver(g);
}

bool BothPassed(const GameState& g) {
  return g.MoveNumber >= 2 && PassAt(g, g.MoveNumber) && PassAt(g, g.MoveNumber - 1);
}

bool GameOver(const GameState& g) {
  return g.Result.kind == GameResult::Kind::Resignation ||
         g.Result.kind == GameResult::Kind::OnTime || BothPassed(g);
}

void Resign(GameState& g) {
  g.Result = GameResult{GameResult::Kind::Resignation, ColourOf(!g.BlackToMove), 0};
}

void LoseOnTime(GameState& g, bool black) {
  g.Result = GameResult{GameResult::Kind::OnTime, ColourOf(!black), 0};
}

GameResult CountResult(int blackTotal, int whiteTotal, bool byStones, float komi) {
  const float margin = static_cast<float>(blackTotal - whiteTotal) - komi;
  std::optional<Colour> winner;
  // An exact zero leaves the winner empty, which the texts read as a tie. With totals 185 and 176
  // and komi 7.5 the margin is 1.5, a win for Black.
  if (margin != 0) winner = ColourOf(margin > 0);
  return GameResult{byStones ? GameResult::Kind::ByStones : GameResult::Kind::ByPoints, winner,
                    margin};
}

std::string FormatPoints(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // The two fixed decimals guarantee a point that stops the stripping: 10.00 becomes 10. and then
  // 10, keeping its own zero. A tiny negative value rounds to -0.00 and ends as 0.
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string ResultText(const GameResult& r) {
  const bool black = r.winner == Colour::Black;
  switch (r.kind) {
    case GameResult::Kind::None:
      return {};
    case GameResult::Kind::Resignation:
      return black ? Tr("GameEnd", "黑中盘胜") : Tr("GameEnd", "白中盘胜");
    case GameResult::Kind::OnTime:
      return black ? Tr("GameEnd", "白棋超时，黑胜") : Tr("GameEnd", "黑棋超时，白胜");
    case GameResult::Kind::ByStones:
      // Ties are caught first, since an empty winner would otherwise read as White.
      if (!r.winner) return Tr("GameEnd", "和棋");
      return Arg(black ? Tr("GameEnd", "黑胜 %1 子") : Tr("GameEnd", "白胜 %1 子"),
                 {FormatPoints(std::fabs(r.margin) / 2)});
    case GameResult::Kind::ByPoints:
      if (!r.winner) return Tr("GameEnd", "和棋");
      return Arg(black ? Tr("GameEnd", "黑胜 %1 目") : Tr("GameEnd", "白胜 %1 目"),
                 {FormatPoints(std::fabs(r.margin))});
  }
  return {};
}

std::string SgfResultValue(const GameResult& r) {
  if (r.kind == GameResult::Kind::None) return {};
  const std::string side = r.winner == Colour::Black ? "B+" : "W+";
  if (r.kind == GameResult::Kind::Resignation) return side + "R";
  if (r.kind == GameResult::Kind::OnTime) return side + "T";
  if (!r.winner) return "0";
  // The margin stays in points even for a count by stones, so 7.5 is written whole here but as
  // 3.75 in ResultText.
  return side + FormatPoints(std::fabs(r.margin));
}

GameResult ParseSgfResult(std::string_view v) {
  if (v == "0" || v == "Draw" || v == "draw") return {GameResult::Kind::ByPoints, std::nullopt, 0};
  if (v.size() < 3 || (v[0] != 'B' && v[0] != 'W') || v[1] != '+') return {};
  const Colour winner = ColourOf(v[0] == 'B');
  const std::string_view rest = v.substr(2);
  if (rest == "R" || rest == "Resign" || rest == "resign")
    return {GameResult::Kind::Resignation, winner, 0};
  if (rest == "T" || rest == "Time" || rest == "time") return {GameResult::Kind::OnTime, winner, 0};
  double margin = 0;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), margin);
  // The whole rest must be a number, so 6.5x is refused. The negated comparison also turns away
  // NaN, and the upper limit infinity.
  if (ec != std::errc() || ptr != rest.data() + rest.size() || !(margin > 0) || margin > 1000)
    return {};
  return {GameResult::Kind::ByPoints, winner,
          static_cast<float>(winner == Colour::Black ? margin : -margin)};
}

std::string CountResultLine(const GameResult& result, float komi) {
  return Arg(Tr("GameEnd", "%1（贴 %2 目）"), {ResultText(result), FormatPoints(komi)});
}

std::string StateText(const GameState& g) {
  // A loss on time says itself: "黑棋超时，白胜".
  if (g.Result.kind == GameResult::Kind::OnTime) return ResultText(g.Result);
  // Tested before the passes, so a count made after two passes shows its result.
  if (g.Result.kind != GameResult::Kind::None)
    return Arg(GameOver(g) ? Tr("GameEnd", "对局结束：%1") : Tr("GameEnd", "数子结果：%1"),
               {ResultText(g.Result)});
  if (BothPassed(g)) return Tr("GameEnd", "双方停一手，对局结束");
  const bool black = g.BlackToMove;
  if (PassAt(g, g.MoveNumber))
    return black ? Tr("GameEnd", "白棋停一手，轮到：黑棋")
                 : Tr("GameEnd", "黑棋停一手，轮到：白棋");
  return black ? Tr("GameEnd", "轮到：黑棋") : Tr("GameEnd", "轮到：白棋");
}

}  // namespace weiqi
