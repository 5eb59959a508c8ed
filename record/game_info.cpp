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
  // Fox writes komi in hundredths, of stones under Chinese counting (KM[375], 3.75 stones,
  // is 7.5 points) and of points otherwise (KM[650] is 6.5), always in steps of a quarter
  // of a point: no game gives a komi of 100 such points.
  if (std::fabs(komi) >= 100 && std::fabs(komi) < 1000 && komi == std::trunc(komi) &&
      static_cast<long>(komi) % 25 == 0) {
    komi /= 100;
    const float quarters = std::fabs(komi) * 4;
    if (static_cast<long>(quarters) % 2 == 1) komi *= 2;
  }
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
