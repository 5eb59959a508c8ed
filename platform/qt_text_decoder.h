// Record texts in the encodings Go servers write, through Qt's converters (ICU on Debian:
// GB2312, GBK, GB18030, Big5, Shift_JIS, EUC-JP, EUC-KR, ISO-8859-x, windows-125x, ...).
#pragma once

#include "record/text_encoding.h"

namespace weiqi {

class QtTextDecoder final : public TextDecoder {
 public:
  std::optional<std::string> ToUtf8(std::string_view charset,
                                    std::string_view bytes) const override;
};

// One decoder for the whole program.
const TextDecoder& ProgramTextDecoder();

}  // namespace weiqi
