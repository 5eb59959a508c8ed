#include "stoneai/settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace weiqi::stoneai {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

EngineSettings ParseSettings(std::string_view ini) {
  EngineSettings out;
  bool inEngine = false;
  while (!ini.empty()) {
    const std::size_t end = ini.find('\n');
    std::string_view line = Trim(ini.substr(0, end));
    ini.remove_prefix(end == std::string_view::npos ? ini.size() : end + 1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      inEngine = line.back() == ']' && Lower(Trim(line.substr(1, line.size() - 2))) == "engine";
      continue;
    }
    const std::size_t eq = line.find('=');
    if (!inEngine || eq == std::string_view::npos) continue;
    const std::string key = Lower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (key == "command") {
      out.command = std::string(value);
    } else if (key == "builtin") {
      const std::string v = Lower(value);
      out.builtin = v == "true" || v == "1" || v == "yes";
    } else if (key == "timeout") {
      char* stop = nullptr;
      const std::string text(value);
      const double seconds = std::strtod(text.c_str(), &stop);
      if (stop != text.c_str() && seconds > 0 && seconds < 86'400)
        out.timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
  }
  return out;
}

std::string SettingsFilePath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/weiqi/weiqi.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/weiqi/weiqi.conf";
  return {};
}

EngineSettings ReadSettings() {
  const std::string path = SettingsFilePath();
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSettings(text.str());
}

}  // namespace weiqi::stoneai
