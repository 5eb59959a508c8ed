#include "app/controller/handicap_placement.h"

#include <string>

#include "game/game_state.h"
#include "game/start_up.h"

namespace weiqi {

bool HandicapPlacement::Place(int index) {
  const int16 col = static_cast<int16>(ColOfIndex(g_.Size, index)),
              row = static_cast<int16>(RowOfIndex(g_.Size, index));
  if (!OnBoard(g_.Size, col, row) || g_.Board(col, row) != kEmpty) return false;
  Ui u = window_.ui();
  g_.Board(col, row) = kBlack;
  g_.StartBoard(col, row) = kBlack;
  u.cells.PaintStone(Colour::Black, col, row);
  if (--left_ > 0) return false;
  g_.BlackToMove = false;
  g_.FirstToMove = false;
  u.feedback.SetTurnPointer(false);
  return true;
}

void HandicapPlacement::AskEngine(int stones, int size, float komi, Placed done) {
  const std::uint64_t game = ++game_;
  window_.ShowBusy();
  // The placement is asked on the new board with the new komi; the game stays as it was.
  const GameState before = g_;
  SetBoardSize(g_, size);
  g_.Komi = komi;
  engine_.AskHandicap(stones,
                      [this, game, done = std::move(done)](const auto& points, const QString& why) {
                        if (game != game_) return;
                        window_.ui().feedback.SetTurnPointer(g_.BlackToMove);
                        done(points, why);
                      });
  g_ = before;
}

void HandicapPlacement::AddExtras(SavedExtras& out) const {
  if (left_ > 0) out.emplace_back("placing", std::to_string(left_));
}

void HandicapPlacement::TakeExtras(const SavedGame& saved) {
  std::vector<long long> placing(1);
  if (const std::string* p = Extra(saved, "placing"); p && Numbers(*p, 1, 9, placing))
    left_ = static_cast<int>(placing[0]);
  else
    left_ = 0;
  ++game_;
}

}  // namespace weiqi
