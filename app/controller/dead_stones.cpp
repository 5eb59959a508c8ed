#include "app/controller/dead_stones.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/engine_library.h"
#include "scoring/dead_marks.h"

namespace weiqi {
namespace {

class GtpDeadStoneAdvisor final : public DeadStoneAdvisor {
 public:
  GtpDeadStoneAdvisor(QString libraryPath, std::chrono::milliseconds limit)
      : libraryPath_(std::move(libraryPath)), limit_(limit) {}
  std::optional<PointList> DeadStones(const GameState& g) override {
    if (!library_.loaded() && !library_.Load(libraryPath_, nullptr)) return std::nullopt;
    xb::XbDeadFunction* const dead = library_.dead();
    if (!dead) return std::nullopt;
    std::atomic_ref<std::int32_t>(cancel_).store(0);
    constexpr int kRoom = PointCount(kMaxBoardSize);
    std::array<std::int16_t, 2 * kRoom> points{};
    const std::int32_t n =
        dead(g.Board.data(), g.BlackToMove, g.Komi, LimitMs(), &cancel_, points.data(), kRoom);
    if (n < 0) return std::nullopt;
    PointList out;
    for (std::int32_t i = 0; i < std::min(n, kRoom); ++i)
      out.emplace_back(points[static_cast<std::size_t>(2 * i)],
                       points[static_cast<std::size_t>(2 * i + 1)]);
    return out;
  }
  std::optional<EngineStatuses> Statuses(const GameState& g) override {
    if (!library_.loaded() && !library_.Load(libraryPath_, nullptr)) return std::nullopt;
    xb::XbStatusFunction* const status = library_.status();
    if (!status) return DeadStoneAdvisor::Statuses(g);
    std::atomic_ref<std::int32_t>(cancel_).store(0);
    std::array<std::int16_t, kTableCells> points{};
    if (status(g.Board.data(), g.BlackToMove, g.Komi, LimitMs(), &cancel_, points.data()) < 0)
      return std::nullopt;
    EngineStatuses out;
    for (int16 row = 1; row <= g.Size; ++row)
      for (int16 col = 1; col <= g.Size; ++col) {
        const std::int16_t v = points[static_cast<std::size_t>(col + kTableSide * row)];
        PointList* list = v == xb::kPointDead   ? &out.dead
                          : v == xb::kPointSeki ? &out.seki
                          : v == xb::kPointDame ? &out.dame
                                                : nullptr;
        if (list) list->emplace_back(col, row);
      }
    return out;
  }
  void Cancel() override { std::atomic_ref<std::int32_t>(cancel_).store(1); }

 private:
  std::int32_t LimitMs() const {
    return static_cast<std::int32_t>(std::min<std::chrono::milliseconds::rep>(
        limit_.count(), std::numeric_limits<std::int32_t>::max()));
  }

  QString libraryPath_;
  std::chrono::milliseconds limit_;
  EngineLibrary library_;  // loaded at the first question, on the worker's thread
  alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancel_ = 0;
};

}  // namespace

std::unique_ptr<DeadStoneAdvisor> MakeGtpDeadStoneAdvisor(QString libraryPath,
                                                          std::chrono::milliseconds limit) {
  return std::make_unique<GtpDeadStoneAdvisor>(std::move(libraryPath), limit);
}

bool NoDeadMarks(const GameState& g) {
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col)
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) != 0) return false;
  return true;
}

int MarkSuggestedDead(GameState& g, CellPainter& cells, const PointList& points) {
  for (const auto& [col, row] : points) {
    if (!OnBoard(g.Size, col, row)) continue;
    const int16 colour = g.Board(col, row);
    if ((colour == kBlack || colour == kWhite) && g.DeadMark(col, row) == 0)
      SetGroupDeadMark(g, cells, colour, col, row, 1);
  }
  int marked = 0;
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col)
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) != 0) ++marked;
  return marked;
}

}  // namespace weiqi
