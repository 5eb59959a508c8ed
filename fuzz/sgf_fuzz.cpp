// The SGF reader on arbitrary bytes: it must never crash, must place every refusal inside
// the file, and whatever it accepts must write out and read back to the same record, its
// texts included, and to the same tree.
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
    // Offsets and columns count the text as read (UTF-8), which may be longer than the bytes;
    // lines cannot outnumber them.
    const SgfError& e = read.error();
    if (e.line < 1 || e.column < 1 || e.line > size + 1 || e.message.empty()) std::abort();
    return 0;
  }
  const RecordFile& record = read->record;
  if (record.moves.size() > kMaxSgfMoves) std::abort();
  for (const auto& [col, row] : record.moves)
    if (!OnBoard(col, row) && !IsPass(col, row)) std::abort();
  for (int col = 0; col < kTableSide; ++col)
    for (int row = 0; row < kTableSide; ++row) {
      const int16 v = record.start(col, row);
      if (v != kEmpty && (!OnBoard(col, row) || (v != kBlack && v != kWhite))) std::abort();
    }
  const auto again = ParseSgf(FormatSgf(record));
  if (!again || !(again->record == record) || !again->note.empty()) std::abort();
  SgfTexts texts = read->texts;
  texts.variations = false;  // never written
  const auto withTexts = ParseSgf(FormatSgf(record, &texts));
  if (!withTexts || !(withTexts->record == record) || !(withTexts->texts == texts)) std::abort();

  // The whole tree, the root's writer-made properties aside.
  auto mine = [](GameTree t) {
    for (const char* name : {"GM", "FF", "CA", "AP", "SZ"})
      t.SetProperty(GameTree::Root(), name, {});
    return t;
  };
  const auto tree = ReadSgfTree(FormatSgf(read->tree));
  if (!tree || !(mine(*tree) == mine(read->tree))) std::abort();
  return 0;
}
