// The text side of GTP: vertices, replies and the engine's command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weiqi::stoneai {

struct Point {
  int col = 0, row = 0;  // 1..size of the board, row 1 at the top
  bool operator==(const Point&) const = default;
};

// The words of a reply's text, as lists of vertices are written: parted by blanks and line
// breaks.
std::vector<std::string_view> GtpWords(std::string_view text);

// A GTP vertex ("D4", "t19"; letters A-T without I, numbers counted from the bottom of a
// board of `size` lines) as a point of that board; nothing for anything else ("pass" and a
// point off that board included).
std::optional<Point> ParseVertex(std::string_view vertex, int size);
// The vertex of a point. Precondition: col and row 1..size.
std::string FormatVertex(Point p, int size);

struct GtpReply {
  enum class Status {
    Success,  // "= text"
    Failure,  // "? text"
    Garbage,  // neither
  } status = Status::Garbage;
  std::string text;  // without the status character, the id and the surrounding blanks
};

// One complete reply as the engine wrote it, ending in an empty line; carriage returns are
// taken for nothing.
GtpReply ParseReply(std::string_view reply);

// `text` cut to at most `limit` characters of UTF-8 (never inside one), with "…" when cut:
// what an engine says goes into a message only this long.
std::string ShortText(std::string_view text, std::size_t limit = 200);

// Splits a command line into arguments the way a simple shell would, with nothing expanded:
// blanks separate, '...' keeps everything, "..." keeps everything but lets \" and \\ through,
// and \ outside quotes keeps the next character. Nothing with an unterminated quote.
std::optional<std::vector<std::string>> SplitCommandLine(std::string_view line);
// The arguments as one line that SplitCommandLine splits back into them: an argument with a
// blank, a quote or a backslash in single quotes.
std::string JoinCommandLine(const std::vector<std::string>& argv);

}  // namespace weiqi::stoneai
