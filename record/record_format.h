// Which reader a record file goes to: the one decision the window and weiqi-tool share.
#pragma once

#include <string_view>

namespace weiqi {

enum class RecordFormat { Qp, Sgf };

// By the name's extension (".qp", ".sgf", any case); otherwise SGF when the first byte after
// a UTF-8 byte-order mark and white space is "(", else ".qp".
RecordFormat DetectRecordFormat(std::string_view name, std::string_view bytes);

}  // namespace weiqi
