// Spaces around a value stripped, and capitals made small, the one way every reader of
// settings, records and engine answers does it: by bytes, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace weiqi {

// What the C locale's isspace() calls a space: ' ', '\t', '\n', '\v', '\f', '\r'.
inline constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";

constexpr bool IsAsciiSpace(char c) { return kAsciiSpaces.find(c) != std::string_view::npos; }

// `s` without the leading and trailing bytes that are in `spaces`.
constexpr std::string_view Trim(std::string_view s, std::string_view spaces = kAsciiSpaces) {
  const std::size_t first = s.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(spaces) - first + 1);
}

// `s` with the ASCII capitals A to Z made small; every other byte as it is.
inline std::string AsciiLower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace weiqi
