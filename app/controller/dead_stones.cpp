#include "app/controller/dead_stones.h"

#include "scoring/dead_marks.h"
#include "stoneai/session.h"

namespace weiqi {
namespace {

class GtpDeadStoneAdvisor final : public DeadStoneAdvisor {
 public:
  explicit GtpDeadStoneAdvisor(std::chrono::milliseconds limit) : limit_(limit) {}
  std::optional<PointList> DeadStones(const GameState& g) override {
    const auto dead = ai_.DeadStones(g.Board.data(), g.BlackToMove != kFalse, limit_);
    if (!dead) return std::nullopt;
    PointList out;
    for (const stoneai::Point& p : *dead)
      out.emplace_back(static_cast<int16>(p.col), static_cast<int16>(p.row));
    return out;
  }

 private:
  std::chrono::milliseconds limit_;
  stoneai::StoneAi ai_;
};

}  // namespace

std::unique_ptr<DeadStoneAdvisor> MakeGtpDeadStoneAdvisor(std::chrono::milliseconds limit) {
  return std::make_unique<GtpDeadStoneAdvisor>(limit);
}

bool NoDeadMarks(const GameState& g) {
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col)
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) != 0) return false;
  return true;
}

int MarkSuggestedDead(GameState& g, CellPainter& cells, const PointList& points) {
  for (const auto& [col, row] : points) {
    if (!OnBoard(col, row)) continue;
    const int16 colour = g.Board(col, row);
    if ((colour == kBlack || colour == kWhite) && g.DeadMark(col, row) == 0)
      SetGroupDeadMark(g, cells, colour, col, row, 1);
  }
  int marked = 0;
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col)
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) != 0) ++marked;
  return marked;
}

}  // namespace weiqi
