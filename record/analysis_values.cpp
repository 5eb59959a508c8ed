#include "record/analysis_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace weiqi {

std::string SabakiNumber(double v) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(v * 100) / 100);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::optional<float> ReadSabakiNumber(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '+')) value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

bool LineAnalysis::Empty() const {
  const auto none = [](const std::vector<std::optional<float>>& v) {
    return std::none_of(v.begin(), v.end(), [](const auto& x) { return x.has_value(); });
  };
  return none(winRate) && none(scoreLead);
}

LineAnalysis AnalysisOfLine(const RecordLine& line) {
  LineAnalysis out;
  const GameTree& tree = line.tree();
  const int moves = line.MoveCount();
  out.winRate.resize(static_cast<std::size_t>(moves) + 1);
  out.scoreLead.resize(static_cast<std::size_t>(moves) + 1);
  for (int k = 0; k <= moves; ++k) {
    // The last node of the position that holds a value speaks for it.
    for (const NodeId n : line.NodesAt(k)) {
      const std::size_t props = tree.PropertyCount(n);
      for (std::size_t i = 0; i < props; ++i) {
        const std::string_view name = tree.PropertyName(n, i);
        if ((name != "SBKV" && name != "SBKS") || tree.ValueCount(n, i) == 0) continue;
        const std::optional<float> v = ReadSabakiNumber(tree.Value(n, i, 0));
        if (!v) continue;
        (name == "SBKV" ? out.winRate : out.scoreLead)[static_cast<std::size_t>(k)] = v;
      }
    }
  }
  return out;
}

}  // namespace weiqi
