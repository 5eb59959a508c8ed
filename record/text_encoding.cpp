#include "record/text_encoding.h"

#include <uchardet/uchardet.h>

#include <algorithm>
#include <cstdint>

#include "game/trim.h"

namespace weiqi {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if ((b(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// A charset's name as compared: small letters, without '-' and '_'.
std::string CharsetKey(std::string_view s) {
  std::string out = AsciiLower(s);
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == '-' || c == '_'; }),
            out.end());
  return out;
}

class BuiltIn final : public TextDecoder {
 public:
  std::optional<std::string> ToUtf8(std::string_view charset,
                                    std::string_view bytes) const override {
    const std::string name = CharsetKey(charset);
    if (name == "utf8") return RepairUtf8(bytes);
    if (name == "utf16le") return Utf16ToUtf8(bytes, false);
    if (name == "utf16be" || name == "utf16") return Utf16ToUtf8(bytes, true);
    if (name == "iso88591" || name == "latin1" || name == "usascii" || name == "ascii") {
      std::string out;
      out.reserve(bytes.size());
      for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
      return out;
    }
    return std::nullopt;
  }
};

}  // namespace

const TextDecoder& BuiltInDecoder() {
  static const BuiltIn decoder;
  return decoder;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Runs of ASCII, eight bytes at a time.
    while (i + 8 <= bytes.size()) {
      std::uint64_t word;
      std::copy_n(bytes.data() + i, 8, reinterpret_cast<char*>(&word));
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i == bytes.size()) break;
    const std::size_t n = SequenceLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t n = SequenceLength(bytes, i);
    if (n == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  auto unit = [&](std::size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::size_t i = 0;
  for (; i + 2 <= bytes.size(); i += 2) {
    const std::uint32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 4 <= bytes.size()) {
      const std::uint32_t v = unit(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (u >= 0xD800 && u <= 0xDFFF)
      out += kReplacement;
    else
      AppendUtf8(out, u);
  }
  if (i < bytes.size()) out += kReplacement;
  return out;
}

TextPosition PositionOf(std::string_view text, std::size_t offset) {
  TextPosition p;
  offset = std::min(offset, text.size());
  for (std::size_t i = 0; i < offset; ++i) {
    const char c = text[i];
    if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++p.line;
      p.column = 1;
    } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++p.column;  // continuation bytes belong to the character before
    }
  }
  return p;
}

std::string DetectCharset(std::string_view bytes) {
  // Only the bytes above ASCII tell encodings apart; SGF's own text around them is ASCII in
  // every encoding a record uses, so the detector is given the runs that hold such bytes.
  std::string runs;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t from = i;
    while (from > 0 && i - from < 16 && bytes[from - 1] != '[' && bytes[from - 1] != ']') --from;
    std::size_t to = i;
    while (to < bytes.size() && bytes[to] != ']' &&
           (static_cast<unsigned char>(bytes[to]) >= 0x80 || to - i < 16))
      ++to;
    runs.append(bytes.substr(from, to - from));
    runs += '\n';
    i = to;
  }
  if (runs.empty()) return {};
  uchardet_t detector = uchardet_new();
  if (!detector) return {};
  std::string name;
  if (uchardet_handle_data(detector, runs.data(), runs.size()) == 0) {
    uchardet_data_end(detector);
    if (const char* found = uchardet_get_charset(detector)) name = found;
  }
  uchardet_delete(detector);
  if (name == "ASCII") name.clear();
  return name;
}

bool IsRecordCharset(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "GB18030", "BIG5",        "EUC-TW",      "SHIFT_JIS",   "EUC-JP", "EUC-KR",
      "UHC",     "ISO-2022-JP", "ISO-2022-KR", "ISO-2022-CN", "CP949"};
  for (const std::string_view k : kNames)
    if (name.size() == k.size() &&
        std::equal(name.begin(), name.end(), k.begin(),
                   [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; }))
      return true;
  return false;
}

std::string TextInUtf8(std::string_view bytes, const TextDecoder& decoder) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
  if (IsValidUtf8(bytes)) return std::string(bytes);
  auto through = [&](std::string_view name) -> std::optional<std::string> {
    if (auto text = BuiltInDecoder().ToUtf8(name, bytes)) return text;
    return decoder.ToUtf8(name, bytes);
  };
  const std::string detected = DetectCharset(bytes);
  if (IsRecordCharset(detected)) {
    if (auto text = through(detected)) return *text;
    // The detector's name for Korean's extended EUC-KR; converters call it otherwise.
    if (detected == "UHC")
      for (const char* alias : {"windows-949", "CP949", "EUC-KR"})
        if (auto text = through(alias)) return *text;
  }
  if (auto text = through("GB18030")) return *text;
  return RepairUtf8(bytes);
}

}  // namespace weiqi
