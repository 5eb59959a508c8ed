// The "数子数目" button: the territory estimate with dead marks, its squares and the tally.
// The window asks the question between BeginCount and TallyCount and shows the result.
#pragma once

#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/ports.h"
#include "game/texts.h"
#include "scoring/scratch.h"
#include "scoring/seki.h"

namespace weiqi {

// The question asked between BeginCount and TallyCount (Yes: by stones, No: by points) and the
// title of the result box, UTF-8, as written: Tr("Count", text) gives them in the chosen language.
inline constexpr const char* kCountQuestion = TrNoop("Count", "数子?");
inline constexpr const char* kCountQuestionTitle = TrNoop("Count", "数子数目");
inline constexpr const char* kCountResultTitle = TrNoop("Count", "数子");

// When squares are shown, clears the empty cells and returns false: nothing is counted.
// Otherwise estimates the territory, draws its squares on the empty points and returns true:
// the question comes next. Either way the result says whether squares are shown now.
// Without `cells`, nothing is drawn.
bool BeginCount(GameState& g, ScoringScratch& s, bool squaresShown);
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

// The count by the game's rules on the last estimate, with seki and dame found: Chinese
// counts live stones and owned points (a seki's stones and each side's eyes in it too),
// Japanese owned points, owned dead stones twice and the captures (no territory inside a
// seki). Either way a seki's shared points and the dame count for nobody. On a position
// without seki or dame it is TallyCount by stones or by points. Precondition as TallyCount;
// `rules` is Chinese or Japanese.
CountTotals TallyByRules(const GameState& g, const SekiAndDame& seki, GameRules rules,
                         int blackCaptures, int whiteCaptures);

// Draws what the count makes of seki and dame on the empty points: a ring on a seki's shared
// points and eyes, a cross on the dame. Called after BeginCount's squares.
void ShowSekiAndDame(const GameState& g, const SekiAndDame& seki, CellPainter& cells);

// The rules named ("中国规则（数子）", "日本规则（数目）"), and read from a record's RU: Chinese,
// AGA, New Zealand and the like count area, Japanese and Korean territory; anything else is
// Unknown.
std::string RulesName(GameRules rules);
GameRules RulesFromSgf(std::string_view ru);
// RU's value for the rules: "Chinese", "Japanese"; empty for Unknown.
std::string SgfRulesValue(GameRules rules);

// The question before a count by known rules, and the result box's text: the totals, the
// seki and dame found, and the result line.
std::string RulesCountQuestion(GameRules rules);
std::string RulesCountMessage(const CountTotals& totals, const SekiAndDame& seki, GameRules rules);

// The result text: "黑子：184个\r\n白子：177个", with "目" for the unit when counting by points.
std::string CountMessage(const CountTotals& totals, bool byStones);

}  // namespace weiqi
