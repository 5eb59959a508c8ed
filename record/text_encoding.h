// Turning the text of a record file into UTF-8. The core knows UTF-8, UTF-16 and Latin-1 by
// itself; the other encodings that Go servers write (GB2312, GBK, GB18030, Big5, Shift_JIS,
// EUC-JP, EUC-KR, ...) come from a decoder the program hands in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace weiqi {

class TextDecoder {
 public:
  virtual ~TextDecoder() = default;
  // `bytes` in the encoding named `charset` (as SGF's CA[] names it), as UTF-8, with U+FFFD
  // for every sequence that does not decode; nothing when the encoding is unknown.
  virtual std::optional<std::string> ToUtf8(std::string_view charset,
                                            std::string_view bytes) const = 0;
};

// UTF-8, UTF-16LE/BE, ISO-8859-1 (Latin-1) and US-ASCII; any other encoding is unknown.
const TextDecoder& BuiltInDecoder();

bool IsValidUtf8(std::string_view bytes);

// The encoding of `bytes` as uchardet names it ("SHIFT_JIS", "EUC-KR", "BIG5", "GB18030",
// ...), found from the bytes alone; empty when it finds none or only ASCII.
std::string DetectCharset(std::string_view bytes);

// Whether `name`, as DetectCharset gives it, is an encoding records come in: it guesses
// others (Thai, Greek, Cyrillic ones) for a few Chinese characters.
bool IsRecordCharset(std::string_view name);

// Bytes of a text that names no encoding, as UTF-8: a byte-order mark decides, else UTF-8
// when valid, else the record encoding DetectCharset finds (through `decoder`), else GB18030,
// else UTF-8 with U+FFFD for what does not decode.
std::string TextInUtf8(std::string_view bytes, const TextDecoder& decoder);

// `bytes` with every sequence that is not UTF-8 replaced by U+FFFD.
std::string RepairUtf8(std::string_view bytes);

// UTF-16 code units (little- or big-endian, no byte-order mark) as UTF-8; an unpaired
// surrogate or an odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

// The 1-based line and column an editor shows for byte `offset` of UTF-8 `text`: LF, CR LF
// and a lone CR end lines; a column is one character.
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPosition PositionOf(std::string_view text, std::size_t offset);

}  // namespace weiqi
