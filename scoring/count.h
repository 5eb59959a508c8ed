// The "数子数目" button: the territory estimate with dead marks, its squares and the tally.
// The window asks the question between BeginCount and TallyCount and shows the result.
#pragma once

#include <string>

#include "game/game_state.h"
#include "game/ports.h"
#include "game/texts.h"
#include "scoring/scratch.h"

namespace weiqi {

// The question asked between BeginCount and TallyCount (Yes: by stones, No: by points) and the
// title of the result box, UTF-8, as written: Tr("Count", text) gives them in the chosen language.
inline constexpr const char* kCountQuestion = TrNoop("Count", "数子?");
inline constexpr const char* kCountQuestionTitle = TrNoop("Count", "数子数目");
inline constexpr const char* kCountResultTitle = TrNoop("Count", "数子");

// When squares are shown, clears the empty cells and returns false: nothing is counted.
// Otherwise estimates the territory, draws its squares on the empty points and returns true:
// the question comes next. Either way the result says whether squares are shown now.
bool BeginCount(GameState& g, ScoringScratch& s, CellPainter& cells, bool squaresShown);

struct CountTotals {
  int black;
  int white;
  bool operator==(const CountTotals&) const = default;
};

// Both sides' totals from the last estimate. By stones: live stones plus owned points and
// owned dead stones. By points: owned points, owned dead stones twice, plus the captures
// (the numbers in Label7 for Black and Label9 for White). Points whose estimate is 0 count
// for nobody. Precondition: BeginCount returned true on this position.
CountTotals TallyCount(const GameState& g, bool byStones, int blackCaptures, int whiteCaptures);

// The result text: "黑子：184个\r\n白子：177个", with "目" for the unit when counting by points.
std::string CountMessage(const CountTotals& totals, bool byStones);

}  // namespace weiqi
