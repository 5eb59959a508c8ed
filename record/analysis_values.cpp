#include "record/analysis_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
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

namespace {

// "-12.34" as Sabaki writes it, when its digits fit a float exactly: then the one division
// rounds as from_chars does, at a fraction of its cost.
std::optional<float> ShortDecimal(std::string_view value) {
  std::size_t i = value.starts_with('-') ? 1 : 0;
  const bool negative = i == 1;
  std::int32_t digits = 0, count = 0, after = -1;
  for (; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '.' && after < 0 && count > 0) {
      after = 0;
      continue;
    }
    if (c < '0' || c > '9' || ++count > 7) return std::nullopt;
    digits = digits * 10 + (c - '0');
    if (after >= 0) ++after;
  }
  if (count == 0 || after == 0) return std::nullopt;
  static constexpr float kTens[] = {1, 10, 100, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const float v = static_cast<float>(digits) / kTens[after < 0 ? 0 : after];
  return negative ? -v : v;
}

}  // namespace

std::optional<float> ReadSabakiNumber(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '+')) value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (const auto v = ShortDecimal(value)) return v;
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
