// The SGF reader on arbitrary bytes: it must never crash, must place every refusal inside
// the file, and whatever it accepts must write out and read back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/sgf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace weiqi;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ParseSgf(bytes);
  if (!read) {
    if (read.error().offset > size || read.error().message.empty()) std::abort();
    return 0;
  }
  const RecordFile& record = read->record;
  if (record.moves.size() > kMaxSgfMoves) std::abort();
  for (const auto& [col, row] : record.moves)
    if (!OnBoard(col, row)) std::abort();
  for (int col = 0; col < kTableSide; ++col)
    for (int row = 0; row < kTableSide; ++row) {
      const int16 v = record.start(col, row);
      if (v != kEmpty && (!OnBoard(col, row) || (v != kBlack && v != kWhite))) std::abort();
    }
  const auto again = ParseSgf(FormatSgf(record));
  if (!again || !(again->record == record) || !again->note.empty()) std::abort();
  return 0;
}
