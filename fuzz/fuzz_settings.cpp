// libFuzzer target: the engine library's part of the settings file (INI) on arbitrary bytes.
// What it reads is within the ranges it promises, and the same once written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "stoneai/settings.h"

using namespace weiqi::stoneai;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const EngineSettings s = ParseSettings(bytes);
  const long long ms = s.timeout.count();
  if (ms < 0 || ms > 86'400'000) std::abort();
  if (s.command.find('\n') != std::string::npos) std::abort();
  const std::string written = "[engine]\ncommand=" + s.command +
                              "\nbuiltin=" + (s.builtin ? "true" : "false") +
                              "\ntimeout=" + std::to_string(ms / 1000) + "." +
                              std::to_string(1000 + ms % 1000).substr(1) + "\n";
  const EngineSettings again = ParseSettings(written);
  if (again.command != s.command || again.builtin != s.builtin) std::abort();
  // A timeout read as nothing keeps the default; any other comes back to the millisecond.
  const long long back = again.timeout.count();
  if (ms > 0 && (back < ms - 1 || back > ms + 1)) std::abort();
  return 0;
}
