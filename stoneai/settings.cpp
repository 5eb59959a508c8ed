#include "stoneai/settings.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>

#include "game/texts.h"
#include "game/trim.h"
#include "record/file_access.h"

namespace weiqi::stoneai {
namespace {

// A whole number in [low, high], else nothing.
std::optional<int> WholeNumber(std::string_view value, int low, int high) {
  if (value.empty() || value.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return std::nullopt;
  return v;
}

std::optional<double> Seconds(std::string_view value) {
  char* stop = nullptr;
  const std::string text(value);
  const double seconds = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str() || *stop != '\0' || !(seconds > 0 && seconds < 86'400))
    return std::nullopt;
  return seconds;
}

bool Yes(std::string_view value) {
  const std::string v = AsciiLower(value);
  return v == "true" || v == "1" || v == "yes";
}

void ReviewKey(ReviewSettings& out, const std::string& key, std::string_view value) {
  if (key == "jobs") {
    if (auto v = WholeNumber(value, 1, 256)) out.jobs = *v;
  } else if (key == "level") {
    if (auto v = WholeNumber(value, 1, 10)) out.level = *v;
  } else if (key == "line") {
    if (auto v = WholeNumber(value, 1, 20)) out.line = *v;
  } else if (key == "threshold") {
    char* stop = nullptr;
    const std::string text(value);
    const double v = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() && *stop == '\0' && v >= 0 && v < 1000) out.threshold = v;
  } else if (key == "timeout") {
    if (auto s = Seconds(value))
      out.timeout = std::chrono::milliseconds(static_cast<long long>(*s * 1000));
  } else if (key == "estimate") {
    out.estimateEveryMove = AsciiLower(value) == "move";
  } else if (key == "weakgroups") {
    out.weakGroups = Yes(value);
  } else if (key == "visits") {
    if (auto v = WholeNumber(value, 1, 100'000'000)) out.visits = *v;
  } else if (key == "seconds") {
    if (auto s = Seconds(value)) out.seconds = *s;
  } else if (key == "winrate" || key == "points") {
    char* stop = nullptr;
    const std::string text(value);
    const double v = std::strtod(text.c_str(), &stop);
    if (stop != text.c_str() && *stop == '\0' && v >= 0 && v <= (key == "winrate" ? 100 : 1000))
      (key == "winrate" ? out.winRateThreshold : out.pointsThreshold) = v;
  }
}

// Both groups; either output may be null, and `note` too.
void Parse(std::string_view ini, EngineSettings* engine, ReviewSettings* review,
           std::string* note) {
  if (note) note->clear();
  EngineSettings out;
  bool inEngine = false;
  bool inReview = false;
  while (!ini.empty()) {
    const std::size_t end = ini.find('\n');
    std::string_view line = Trim(ini.substr(0, end));
    ini.remove_prefix(end == std::string_view::npos ? ini.size() : end + 1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      const std::string group =
          line.back() == ']' ? AsciiLower(Trim(line.substr(1, line.size() - 2))) : std::string();
      inEngine = group == "engine";
      inReview = group == "review";
      continue;
    }
    const std::size_t eq = line.find('=');
    if ((!inEngine && !inReview) || eq == std::string_view::npos) continue;
    const std::string key = AsciiLower(Trim(line.substr(0, eq)));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (inReview) {
      if (review) ReviewKey(*review, key, value);
      continue;
    }
    if (key == "command") {
      out.command = std::string(value);
    } else if (key == "builtin") {
      const std::string v = AsciiLower(value);
      out.builtin = v == "true" || v == "1" || v == "yes";
    } else if (key == "timeout") {
      char* stop = nullptr;
      const std::string text(value);
      const double seconds = std::strtod(text.c_str(), &stop);
      // Below a tenth of a second no engine answers anything: every call would fail at once.
      if (stop != text.c_str() && seconds >= kMinTimeoutSeconds && seconds < 86'400)
        out.timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
      else if (stop != text.c_str() && seconds < kMinTimeoutSeconds && note)
        *note =
            Arg(Tr("Engine", "设置文件 [engine] 段的 timeout=%1 太短（至少 0.1 秒），已按 %2 秒"),
                {text, std::to_string(out.timeout.count() / 1000)});
    }
  }
  if (engine) *engine = out;
}

}  // namespace

EngineSettings ParseSettings(std::string_view ini, std::string* note) {
  EngineSettings out;
  Parse(ini, &out, nullptr, note);
  return out;
}

ReviewSettings ParseReviewSettings(std::string_view ini) {
  ReviewSettings out;
  Parse(ini, nullptr, &out, nullptr);
  return out;
}

ReviewSettings ReadReviewSettings() {
  SettingsFile file;
  file.Read();
  return file.review();
}

std::string SettingsFilePath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/weiqi/weiqi.conf";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/weiqi/weiqi.conf";
  return {};
}

EngineSettings ReadSettings() { return SettingsFile().Read(); }

EngineSettings SettingsFile::Read(std::string* note) {
  const std::string path = SettingsFilePath();
  auto done = [&]() {
    if (note) *note = note_;
    return settings_;
  };
  auto defaults = [&](std::string why) {
    stamp_.reset();
    settings_ = {};
    review_ = {};
    note_ = std::move(why);
    return done();
  };
  if (path.empty()) return defaults({});
  const std::optional<FileStamp> file = StampOf(path);
  if (!file) return defaults({});  // no settings: the defaults
  const std::string notRegular =
      Arg(Tr("Engine", "设置文件“%1”不是普通文件，已按默认设置"), {path});
  const std::string tooLarge = Arg(Tr("Engine", "设置文件“%1”超过 64 KiB，已按默认设置"), {path});
  if (!file->regular) return defaults(notRegular);
  if (file->size > static_cast<std::int64_t>(kMaxSettingsBytes)) return defaults(tooLarge);
  const Stamp stamp{path, *file};
  if (stamp_ && *stamp_ == stamp) return done();
  const auto text = ReadRegularFile(path, kMaxSettingsBytes);
  if (!text)
    return defaults(text.error().kind == ReadFailure::Kind::NotRegular ? notRegular
                                                                       : std::string{});
  if (text->size() > kMaxSettingsBytes) return defaults(tooLarge);
  settings_ = ParseSettings(*text, &note_);
  review_ = ParseReviewSettings(*text);
  stamp_ = stamp;
  return done();
}

}  // namespace weiqi::stoneai
