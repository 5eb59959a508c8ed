#include "record/clock_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

namespace weiqi {
namespace {

bool IsClockProperty(const SgfProperty& p) {
  return p.name == "TM" || p.name == "OT" || p.name == "BL" || p.name == "WL" || p.name == "OB" ||
         p.name == "OW";
}

std::string Seconds(Millis ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max<Millis>(ms, 0)) / 1000);
  return text;
}

std::string MinutesSeconds(double seconds) {
  const long s = std::lround(std::ceil(std::max(seconds, 0.0)));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

}  // namespace

void AddClockProperties(SgfTexts& texts, const TimeControl& tc,
                        const std::vector<GameClock::AfterMoveTimes>& history,
                        std::size_t firstMove) {
  std::erase_if(texts.root, IsClockProperty);
  for (auto& props : texts.moves) std::erase_if(props, IsClockProperty);
  if (!tc.enabled()) return;
  texts.root.push_back({"TM", {std::to_string(tc.main / 1000)}});
  const std::string overtime =
      tc.kind == TimeControl::Kind::ByoYomi
          ? std::to_string(tc.periods) + "x" + std::to_string(tc.period / 1000) + " byo-yomi"
          : std::to_string(tc.stones) + "/" + std::to_string(tc.period / 1000) + " Canadian";
  texts.root.push_back({"OT", {overtime}});
  if (texts.moves.size() < firstMove + history.size())
    texts.moves.resize(firstMove + history.size());
  for (std::size_t i = 0; i < history.size(); ++i) {
    const auto& [black, t] = history[i];
    auto& props = texts.moves[firstMove + i];
    const Millis left = t.overtime ? t.periodLeft : t.mainLeft;
    props.push_back({black ? "BL" : "WL", {Seconds(left)}});
    if (t.overtime)
      props.push_back(
          {black ? "OB" : "OW",
           {std::to_string(tc.kind == TimeControl::Kind::ByoYomi ? t.periodsLeft : t.stonesLeft)}});
  }
}

std::pair<std::string, std::string> RecordedClocks(const RecordLine& line, int k) {
  std::pair<std::string, std::string> out;
  const GameTree& tree = line.tree();
  bool blackSeen = false, whiteSeen = false;
  for (k = std::min(k, line.MoveCount()); k >= 1 && !(blackSeen && whiteSeen); --k) {
    const std::span<const NodeId> nodes = line.NodesAt(k);
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n)
      for (const bool black : {true, false}) {
        bool& seen = black ? blackSeen : whiteSeen;
        if (seen) continue;
        const std::string left = tree.Text(*n, black ? "BL" : "WL");
        double seconds = 0;
        if (left.empty() ||
            std::from_chars(left.data(), left.data() + left.size(), seconds).ec != std::errc())
          continue;
        seen = true;
        std::string text = MinutesSeconds(seconds);
        const std::string moves = tree.Text(*n, black ? "OB" : "OW");
        if (!moves.empty()) text += " · " + moves;
        (black ? out.first : out.second) = text;
      }
  }
  return out;
}

}  // namespace weiqi
