// Which reader a record file goes to: the one decision the window and weiqi-tool share.
#pragma once

#include <string_view>

namespace weiqi {

enum class RecordFormat { Qp, Sgf, Gib, Ngf };

// By the name's extension (".qp", ".sgf", Tygem's ".gib", WBaduk's ".ngf", any case);
// otherwise, after a UTF-8 byte-order mark and white space, SGF when the first byte is "(",
// Tygem when the text starts with its header "\HS", else ".qp".
RecordFormat DetectRecordFormat(std::string_view name, std::string_view bytes);

}  // namespace weiqi
