#include "record/record_format.h"

#include <algorithm>

namespace weiqi {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) {
                      return a == b || (b >= 'A' && b <= 'Z' && a == b - 'A' + 'a') ||
                             (a >= 'A' && a <= 'Z' && b == a - 'A' + 'a');
                    });
}

}  // namespace

RecordFormat DetectRecordFormat(std::string_view name, std::string_view bytes) {
  if (EndsWithNoCase(name, ".sgf")) return RecordFormat::Sgf;
  if (EndsWithNoCase(name, ".qp")) return RecordFormat::Qp;
  if (EndsWithNoCase(name, ".gib")) return RecordFormat::Gib;
  if (EndsWithNoCase(name, ".ngf")) return RecordFormat::Ngf;
  // Windows editors put a byte-order mark before the text. Only SGF is ever UTF-16: the SGF
  // reader decodes it, a ".qp" is plain digits.
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return RecordFormat::Sgf;
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string_view::npos) return RecordFormat::Qp;
  if (bytes[first] == '(') return RecordFormat::Sgf;
  if (bytes.substr(first).starts_with("\\HS")) return RecordFormat::Gib;
  return RecordFormat::Qp;
}

}  // namespace weiqi
