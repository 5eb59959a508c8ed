// libFuzzer target: the .qp reader on arbitrary bytes. What it accepts must be within the
// ranges it promises and must come back unchanged through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/record_file.h"

using namespace weiqi;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto r = ParseRecordFile(bytes);
  if (!r) {
    if (r.error().message.empty() || r.error().line < 0) std::abort();
    return 0;
  }
  for (int col = 1; col <= kBoardSize; ++col)
    for (int row = 1; row <= kBoardSize; ++row) {
      const int16 v = r->start(col, row);
      if (v != kEmpty && v != kBlack && v != kWhite) std::abort();
    }
  if (r->moves.size() > 32767) std::abort();
  for (const auto& [col, row] : r->moves)
    if (!OnBoard(col, row) && !IsPass(col, row)) std::abort();
  GameState g;
  g.MoveNumber = CopyRecord(*r, g, g.MoveList);
  const auto again = ParseRecordFile(FormatRecordFile(g));
  if (!again || !(*again == *r)) std::abort();
  return 0;
}
