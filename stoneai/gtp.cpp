#include "stoneai/gtp.h"

#include <cctype>

#include "game/point_names.h"
#include "game/trim.h"

namespace weiqi::stoneai {
std::vector<std::string_view> GtpWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\n", pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\n", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

std::optional<Point> ParseVertex(std::string_view vertex, int size) {
  const auto p = ParsePointName(size, Trim(vertex));
  if (!p) return std::nullopt;
  return Point{p->col, p->row};
}

std::string FormatVertex(Point p, int size) { return PointName(size, p.col, p.row); }

GtpReply ParseReply(std::string_view reply) {
  std::string clean;
  for (char c : reply)
    if (c != '\r') clean += c;
  std::string_view s = clean;
  GtpReply out;
  if (s.empty() || (s[0] != '=' && s[0] != '?')) return out;
  const bool success = s[0] == '=';
  s.remove_prefix(1);
  while (!s.empty() && s.front() >= '0' && s.front() <= '9') s.remove_prefix(1);  // the id
  if (!s.empty() && s.front() != ' ' && s.front() != '\t' && s.front() != '\n') return out;
  out.status = success ? GtpReply::Status::Success : GtpReply::Status::Failure;
  out.text = std::string(Trim(s));
  return out;
}

std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::string current;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inWord) args.push_back(std::move(current));
      current.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      current += line.substr(i + 1, end - i - 1);
      i = end;
    } else if (c == '"') {
      std::size_t j = i + 1;
      for (; j < line.size() && line[j] != '"'; ++j) {
        if (line[j] == '\\' && j + 1 < line.size() && (line[j + 1] == '"' || line[j + 1] == '\\'))
          ++j;
        current += line[j];
      }
      if (j >= line.size()) return std::nullopt;
      i = j;
    } else if (c == '\\' && i + 1 < line.size()) {
      current += line[++i];
    } else {
      current += c;
    }
  }
  if (inWord) args.push_back(std::move(current));
  return args;
}

std::string ShortText(std::string_view text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is no continuation byte (10xxxxxx).
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == limit) return std::string(text.substr(0, i)) + "…";
  }
  return std::string(text);
}

std::string JoinCommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& a : argv) {
    if (!line.empty()) line += ' ';
    if (!a.empty() && a.find_first_of(" \t\n'\"\\") == std::string::npos) {
      line += a;
      continue;
    }
    // Inside single quotes everything stands but the quote itself, closed and escaped.
    line += '\'';
    for (char c : a) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
    line += '\'';
  }
  return line;
}

}  // namespace weiqi::stoneai
