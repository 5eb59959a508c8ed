#include "record/game_info.h"

#include <charconv>
#include <cmath>

namespace weiqi {

std::string SgfEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

std::optional<float> KomiValue(std::string_view km) {
  float komi = 0;
  const auto [end, ec] = std::from_chars(km.data(), km.data() + km.size(), komi);
  if (ec != std::errc{} || end != km.data() + km.size() || !(std::fabs(komi) <= 1000)) return {};
  return komi;
}

std::vector<SgfProperty> GameInfoProperties(const PlayedGameInfo& info) {
  std::vector<SgfProperty> props;
  auto add = [&](const char* name, const std::string& value) {
    if (!value.empty()) props.push_back({name, {SgfEscaped(value)}});
  };
  add("PB", info.black);
  add("BR", info.blackRank);
  add("PW", info.white);
  add("WR", info.whiteRank);
  if (info.handicap >= 2) add("HA", std::to_string(info.handicap));
  add("RU", info.rules);
  add("DT", info.date);
  return props;
}

}  // namespace weiqi
