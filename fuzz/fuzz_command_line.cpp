// libFuzzer target: the engine's command line split into arguments, on arbitrary bytes. The
// arguments it gives, each written again in single quotes, split back into the same ones.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "stoneai/gtp.h"

using namespace weiqi::stoneai;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto args = SplitCommandLine(bytes);
  if (!args) return 0;
  std::string line;
  for (const std::string& arg : *args) {
    if (!line.empty()) line += ' ';
    line += '\'';
    for (char c : arg) {
      if (c == '\'')
        line += "'\\''";
      else
        line += c;
    }
    line += '\'';
  }
  const auto again = SplitCommandLine(line);
  if (!again || *again != *args) std::abort();
  return 0;
}
