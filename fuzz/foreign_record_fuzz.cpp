// The Tygem .gib or WBaduk .ngf reader (WEIQI_FOREIGN_READER names it) on arbitrary bytes: it
// must never crash or hang, must name a line of the file in every refusal, and whatever it
// accepts must be a record the program opens and writes back as SGF to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/foreign_records.h"
#include "record/sgf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace weiqi;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = WEIQI_FOREIGN_READER(bytes);
  if (!read) {
    const SgfError& e = read.error();
    if (e.line < 1 || e.line > size + 1 || e.message.empty()) std::abort();
    return 0;
  }
  const auto record = MainLineRecord(*read);
  if (!record) std::abort();
  for (const auto& [col, row] : record->record.moves)
    if (!OnBoard(col, row) && !IsPass(col, row)) std::abort();
  const auto again = ReadSgfTree(FormatSgf(*read));
  if (!again) std::abort();
  GameTree mine = *again;
  for (const char* name : {"CA", "AP"}) mine.SetProperty(GameTree::Root(), name, {});
  if (!(mine == *read)) std::abort();
  return 0;
}
