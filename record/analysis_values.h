// The analysis a record keeps, as Sabaki writes and reads it: SBKV, Black's win rate in
// percent, and SBKS, Black's score lead in points, on each analysed node.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_line.h"

namespace weiqi {

// "54.3": rounded to two decimals, written without trailing zeros ("50", not "50.00"), as
// JavaScript prints Sabaki's Math.round(v * 100) / 100.
std::string SabakiNumber(double v);

// A value of SBKV or SBKS; nothing for one that is no finite number.
std::optional<float> ReadSabakiNumber(std::string_view value);

// What the line followed holds, position by position (entry k for NodeAt(k), 0 the start):
// SBKV and SBKS where a node of the position has them.
struct LineAnalysis {
  std::vector<std::optional<float>> winRate, scoreLead;
  bool Empty() const;
  bool operator==(const LineAnalysis&) const = default;
};
LineAnalysis AnalysisOfLine(const RecordLine& line);

}  // namespace weiqi
