#include "record/game_info.h"

namespace weiqi {

std::string SgfEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\' || c == ']') out += '\\';
    out += c;
  }
  return out;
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
  add("RU", "Chinese");
  add("DT", info.date);
  return props;
}

}  // namespace weiqi
