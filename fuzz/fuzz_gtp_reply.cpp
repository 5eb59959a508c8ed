// libFuzzer target: a GTP engine's reply, read as the library reads it, with the vertices in
// it. A reply is Success or Failure with its text trimmed, or Garbage with none, and reads
// the same once written again; a vertex is a point of the board that is written back as read
// (blanks around it aside).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/trim.h"
#include "stoneai/gtp.h"

using namespace weiqi;
using namespace weiqi::stoneai;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// On a board of each size: a point of that board, the same point when written back.
void CheckVertex(std::string_view word) {
  std::string upper(Trim(word));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size) {
    const auto p = ParseVertex(word, size);
    if (!p) continue;
    if (p->col < 1 || p->col > size || p->row < 1 || p->row > size) std::abort();
    if (FormatVertex(*p, size) != upper || ParseVertex(FormatVertex(*p, size), size) != p)
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const GtpReply reply = ParseReply(bytes);
  if (reply.status == GtpReply::Status::Garbage) {
    if (!reply.text.empty()) std::abort();
    return 0;
  }
  const std::string& text = reply.text;
  if (text.find('\r') != std::string::npos) std::abort();
  if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()))) std::abort();
  const char status = reply.status == GtpReply::Status::Success ? '=' : '?';
  const GtpReply again = ParseReply(std::string(1, status) + " " + text + "\n\n");
  if (again.status != reply.status || again.text != text) std::abort();
  // The words of the text, as a list of vertices is read.
  for (const std::string_view word : GtpWords(text)) {
    if (word.empty() || word.find_first_of(" \t\n") != std::string_view::npos) std::abort();
    CheckVertex(word);
  }
  return 0;
}
