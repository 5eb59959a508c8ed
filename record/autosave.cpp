#include "record/autosave.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "game/play.h"
#include "game/show.h"
#include "game/texts.h"
#include "record/navigation.h"
#include "record/record_file.h"

namespace weiqi {
namespace {

constexpr std::string_view kMagic = "weiqi-autosave 2\n";

char BoardChar(int16 v) { return v == kBlack ? 'X' : v == kWhite ? 'O' : '.'; }

std::string BoardText(const GameState& g) {
  std::string out;
  out.reserve(static_cast<std::size_t>(PointCount(g.Size)));
  for (int row = 1; row <= g.Size; ++row)
    for (int col = 1; col <= g.Size; ++col) out += BoardChar(g.Board(col, row));
  return out;
}

void Append(std::string& out, std::string_view key, std::string_view value) {
  out.append(key).append(" ").append(value).append("\n");
}

std::string Num(long long v) { return std::to_string(v); }

std::string FloatText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Every value the reader takes is checked against its range: the file may be anyone's.
bool ReadInt(std::string_view s, long long lo, long long hi, long long& out) {
  long long v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

template <class T>
bool ReadIntAs(std::string_view s, long long lo, long long hi, T& out) {
  long long v = 0;
  if (!ReadInt(s, lo, hi, v)) return false;
  out = static_cast<T>(v);
  return true;
}

bool ReadFloat(std::string_view s, float& out) {
  float v = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v) ||
      std::fabs(v) > 10000)
    return false;
  out = v;
  return true;
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t end = std::min(s.find(' ', i), s.size());
    if (end > i) out.push_back(s.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

// "c,r" with both in 0..kMaxBoardSize, (0, 0) the only point off the largest board (a pass);
// the rebuild holds the points to the game's own board.
bool ReadPoint(std::string_view s, int16& col, int16& row) {
  const std::size_t comma = s.find(',');
  if (comma == std::string_view::npos) return false;
  if (!ReadIntAs(s.substr(0, comma), 0, kMaxBoardSize, col) ||
      !ReadIntAs(s.substr(comma + 1), 0, kMaxBoardSize, row))
    return false;
  return OnBoard(kMaxBoardSize, col, row) || IsPass(col, row);
}

// The text of a board of some size: its points, row by row.
bool BoardTextOfASize(std::string_view text) {
  for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size)
    if (text.size() == static_cast<std::size_t>(PointCount(size))) return true;
  return false;
}

bool ValidKey(std::string_view k) {
  if (k.empty() || k.size() > 32) return false;
  for (const char c : k)
    if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
  return true;
}

// `why` is marked with TrNoop where it is written.
std::string Refused(const char* why) { return Tr("Autosave", why); }

}  // namespace

SavedGame SaveGame(const GameState& g, const RecordLine* line, const SgfTexts& texts,
                   bool withSgf) {
  SavedGame s;
  s.recordLoaded = g.RecordLoaded && line;
  if (s.recordLoaded) {
    if (withSgf) s.sgf = FormatSgf(line->tree());
    const std::vector<NodeId>& nodes = line->nodes();
    for (std::size_t i = 1; i < nodes.size(); ++i)
      if (const std::size_t c = line->tree().ChildIndex(nodes[i]); c != 0)
        s.line.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(c));
    if (line->tree().FirstChild(nodes.back()) != kNoNode)
      s.line.emplace_back(static_cast<std::uint32_t>(nodes.size()), 0);
  } else if (withSgf) {
    s.sgf = FormatSgf(g, &texts, 0);
  }
  s.recordPosition = g.RecordPosition;
  s.branchPosition = g.BranchPosition;
  s.reviewing = g.Reviewing;
  for (int k = 1; k <= g.MoveNumber && k <= g.MoveList.Upper(); ++k)
    s.moves.emplace_back(g.MoveList.Col(k), g.MoveList.Row(k));
  s.showMoveNumbers = g.ShowMoveNumbers;
  s.komi = g.Komi;
  s.result = g.Result;
  for (int16 row = 1; row <= g.Size; ++row)
    for (int16 col = 1; col <= g.Size; ++col)
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) != 0)
        s.dead.push_back({col, row, g.DeadMark(col, row)});
  s.saveSerial = g.SaveSerial;
  s.board = BoardText(g);
  s.blackToMove = g.BlackToMove;
  s.capturedByBlack = g.CapturedByBlack;
  s.capturedByWhite = g.CapturedByWhite;
  return s;
}

namespace {

// One "key value" line read into `s`, a value given again replacing the last. False when the
// value is not one FormatSavedGame writes.
bool ParseField(SavedGame& s, std::string_view key, std::string_view value) {
  const std::vector<std::string_view> w = Words(value);
  bool ok = true;
  if (key == "record" || key == "reviewing" || key == "numbers") {
    bool& b = key == "record"      ? s.recordLoaded
              : key == "reviewing" ? s.reviewing
                                   : s.showMoveNumbers;
    ok = value == "0" || value == "1";
    b = value == "1";
  } else if (key == "line") {
    s.line.clear();
    for (const std::string_view p : w) {
      const std::size_t colon = p.find(':');
      std::uint32_t depth = 0, child = 0;
      ok = ok && colon != std::string_view::npos &&
           ReadIntAs(p.substr(0, colon), 1, static_cast<long long>(kMaxSgfMoves) * 4, depth) &&
           ReadIntAs(p.substr(colon + 1), 0, 1 << 20, child) &&
           (s.line.empty() || (depth > s.line.back().first && s.line.back().second != 0));
      s.line.emplace_back(depth, child);
    }
  } else if (key == "position" || key == "branch" || key == "serial") {
    int16& n = key == "position" ? s.recordPosition
               : key == "branch" ? s.branchPosition
                                 : s.saveSerial;
    ok = ReadIntAs(value, key == "serial" ? -32768 : 0, 32767, n);
  } else if (key == "moves" || key == "moves-add") {
    if (key == "moves") s.moves.clear();
    ok = s.moves.size() + w.size() <= kMaxSgfMoves;
    for (const std::string_view p : w) {
      int16 col = 0, row = 0;
      ok = ok && ReadPoint(p, col, row);
      s.moves.emplace_back(col, row);
    }
  } else if (key == "moves-keep") {
    std::size_t keep = 0;
    ok = ReadIntAs(value, 0, static_cast<long long>(s.moves.size()), keep);
    if (ok) s.moves.resize(keep);
  } else if (key == "komi") {
    ok = ReadFloat(value, s.komi);
  } else if (key == "result") {
    int kind = 0;
    int16 winner = kEmpty;  // the file keeps the board's value, 0 for a tie
    ok = w.size() == 3 && ReadIntAs(w[0], 0, static_cast<int>(GameResult::Kind::OnTime), kind) &&
         ReadIntAs(w[1], kEmpty, kWhite, winner) && ReadFloat(w[2], s.result.margin);
    s.result.kind = static_cast<GameResult::Kind>(kind);
    s.result.winner.reset();
    if (winner != kEmpty) s.result.winner = ColourOnBoard(winner);
  } else if (key == "dead") {
    s.dead.clear();
    ok = w.size() <= static_cast<std::size_t>(PointCount(kMaxBoardSize));
    for (const std::string_view p : w) {
      const std::size_t comma = p.rfind(',');
      SavedGame::Dead d{0, 0, 0};
      ok = ok && comma != std::string_view::npos && ReadPoint(p.substr(0, comma), d.col, d.row) &&
           OnBoard(kMaxBoardSize, d.col, d.row) &&
           ReadIntAs(p.substr(comma + 1), -32768, 32767, d.mark) && d.mark != 0;
      s.dead.push_back(d);
    }
  } else if (key == "board") {
    ok = BoardTextOfASize(value) && value.find_first_not_of(".XO") == std::string_view::npos;
    s.board = std::string(value);
  } else if (key == "board-set") {
    // "index:char" for each point that changed
    ok = BoardTextOfASize(s.board) && !w.empty();
    for (const std::string_view p : w) {
      std::size_t index = 0;
      ok = ok && p.size() >= 3 && p[p.size() - 2] == ':' &&
           ReadIntAs(p.substr(0, p.size() - 2), 0, static_cast<long long>(s.board.size()) - 1,
                     index) &&
           std::string_view(".XO").find(p.back()) != std::string_view::npos;
      if (ok) s.board[index] = p.back();
    }
  } else if (key == "turn") {
    ok = value == "B" || value == "W";
    s.blackToMove = value == "B";
  } else if (key == "captures") {
    ok = w.size() == 2 && ReadIntAs(w[0], 0, 1 << 24, s.capturedByBlack) &&
         ReadIntAs(w[1], 0, 1 << 24, s.capturedByWhite);
  } else if (key == "time") {
    ok = ReadIntAs(value, 0, std::int64_t{1} << 50, s.changedAt);
  } else if (key == "unset") {
    // an extra the game no longer has
    const auto before = s.extras.size();
    std::erase_if(s.extras, [&](const auto& kv) { return kv.first == value; });
    ok = s.extras.size() + 1 == before;
  } else {
    bool found = false;
    for (auto& [k, v] : s.extras)
      if (k == key) {
        v = std::string(value);
        found = true;
      }
    if (!found) s.extras.emplace_back(std::string(key), std::string(value));
  }
  return ok;
}

// The journal's own keys: never the name of one of the window's extras.
bool JournalKey(std::string_view key) {
  return key == "moves-keep" || key == "moves-add" || key == "board-set" || key == "unset" ||
         key == "sgf-keep" || key == "sgf-mid";
}

// CRC-32 (IEEE), the check of each journal line.
std::uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

constexpr std::string_view kMagicV1 = "weiqi-autosave 1\n";

// A journal line: "~" CRC (8 hex digits) " " and its fields, one "key value" each, with "\\"
// and line breaks escaped so that the line is one.
std::string EntryLine(std::string_view fields) {
  std::string body;
  body.reserve(fields.size() + 16);
  for (const char c : fields) {
    if (c == '\\')
      body += "\\\\";
    else if (c == '\n')
      body += "\\n";
    else
      body += c;
  }
  char crc[16];
  std::snprintf(crc, sizeof crc, "%08x", Crc32(body));
  return "~" + std::string(crc) + " " + body + "\n";
}

// Applies one whole line of the journal; false when it is not one (cut off or damaged), and
// `corrupt` when it is sound but says what cannot be.
bool ApplyEntry(SavedGame& s, std::string_view line, bool& corrupt) {
  if (line.size() < 10 || line[0] != '~' || line[9] != ' ') return false;
  std::uint32_t crc = 0;
  const auto r = std::from_chars(line.data() + 1, line.data() + 9, crc, 16);
  if (r.ec != std::errc() || r.ptr != line.data() + 9) return false;
  const std::string_view body = line.substr(10);
  if (Crc32(body) != crc) return false;
  std::string fields;
  fields.reserve(body.size());
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\') {
      fields += body[i];
      continue;
    }
    if (++i == body.size()) return corrupt = true, false;
    if (body[i] == 'n')
      fields += '\n';
    else if (body[i] == '\\')
      fields += '\\';
    else
      return corrupt = true, false;
  }
  SavedGame next = s;
  std::size_t at = 0;
  std::optional<std::pair<std::size_t, std::size_t>> sgfKeep;
  while (at < fields.size()) {
    const std::size_t end = std::min(fields.find('\n', at), fields.size());
    const std::string_view text = std::string_view(fields).substr(at, end - at);
    at = end + 1;
    const std::size_t space = text.find(' ');
    const std::string_view key = text.substr(0, std::min(space, text.size()));
    const std::string_view value =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    bool ok = ValidKey(key) && key != "sgf";
    if (ok && key == "sgf-keep") {
      const std::vector<std::string_view> w = Words(value);
      std::size_t prefix = 0, suffix = 0;
      ok = w.size() == 2 && ReadIntAs(w[0], 0, static_cast<long long>(next.sgf.size()), prefix) &&
           ReadIntAs(w[1], 0, static_cast<long long>(next.sgf.size() - prefix), suffix);
      if (ok) sgfKeep.emplace(prefix, suffix);
    } else if (ok && key == "sgf-mid") {
      // The middle runs to the end of the entry, line breaks and all.
      ok = sgfKeep.has_value() && space != std::string_view::npos;
      if (ok) {
        const std::string_view mid =
            std::string_view(fields).substr(static_cast<std::size_t>(value.data() - fields.data()));
        const auto [prefix, suffix] = *sgfKeep;
        ok = prefix + mid.size() + suffix <= kMaxSgfBytes;
        if (ok)
          next.sgf = next.sgf.substr(0, prefix) + std::string(mid) +
                     next.sgf.substr(next.sgf.size() - suffix);
        at = fields.size();
      }
    } else if (ok) {
      ok = ParseField(next, key, value);
    }
    if (!ok) return corrupt = true, false;
  }
  s = std::move(next);
  return true;
}

// The header's lines, the record, the moves and the board apart.
std::vector<std::pair<std::string, std::string>> HeaderFields(const SavedGame& s) {
  std::vector<std::pair<std::string, std::string>> out;
  out.emplace_back("record", s.recordLoaded ? "1" : "0");
  std::string v;
  for (const auto& [depth, child] : s.line)
    v += (v.empty() ? "" : " ") + Num(depth) + ":" + Num(child);
  out.emplace_back("line", v);
  out.emplace_back("position", Num(s.recordPosition));
  out.emplace_back("branch", Num(s.branchPosition));
  out.emplace_back("reviewing", s.reviewing ? "1" : "0");
  out.emplace_back("numbers", s.showMoveNumbers ? "1" : "0");
  out.emplace_back("komi", FloatText(s.komi));
  out.emplace_back("result", Num(static_cast<int>(s.result.kind)) + " " +
                                 Num(s.result.winner ? BoardValue(*s.result.winner) : kEmpty) +
                                 " " + FloatText(s.result.margin));
  v.clear();
  for (const SavedGame::Dead& d : s.dead)
    v += (v.empty() ? "" : " ") + Num(d.col) + "," + Num(d.row) + "," + Num(d.mark);
  out.emplace_back("dead", v);
  out.emplace_back("serial", Num(s.saveSerial));
  out.emplace_back("turn", s.blackToMove ? "B" : "W");
  out.emplace_back("captures", Num(s.capturedByBlack) + " " + Num(s.capturedByWhite));
  out.emplace_back("time", Num(s.changedAt));
  for (const auto& kv : s.extras) out.push_back(kv);
  return out;
}

std::string MovesText(const SavedGame& s, std::size_t from) {
  std::string v;
  for (std::size_t k = from; k < s.moves.size(); ++k)
    v += (v.empty() ? "" : " ") + Num(s.moves[k].first) + "," + Num(s.moves[k].second);
  return v;
}

}  // namespace

std::string FormatSavedGame(const SavedGame& s) {
  std::string out(kMagic);
  out.reserve(s.sgf.size() + 8 * s.moves.size() + 1024);
  for (const auto& [key, value] : HeaderFields(s)) {
    Append(out, key, value);
    if (key == "reviewing") Append(out, "moves", MovesText(s, 0));
    if (key == "serial") Append(out, "board", s.board);
  }
  Append(out, "sgf", Num(static_cast<long long>(s.sgf.size())));
  out += s.sgf;
  return out;
}

std::string JournalEntry(const SavedGame& before, const SavedGame& after, bool sgfMayDiffer) {
  std::string fields;
  const auto add = [&](std::string_view key, std::string_view value) {
    fields.append(key).append(" ").append(value).append("\n");
  };
  const auto old = HeaderFields(before), now = HeaderFields(after);
  bool changed = false;
  // Plain names rather than structured bindings: clang 14 cannot capture those in a lambda.
  for (const auto& field : now) {
    const auto& key = field.first;
    const auto& value = field.second;
    if (key == "time") continue;
    const auto it =
        std::find_if(old.begin(), old.end(), [&](const auto& kv) { return kv.first == key; });
    if (it != old.end() && it->second == value) continue;
    add(key, value);
    changed = true;
  }
  for (const auto& field : old)
    if (std::none_of(now.begin(), now.end(),
                     [&](const auto& kv) { return kv.first == field.first; })) {
      add("unset", field.first);
      changed = true;
    }
  if (before.moves != after.moves) {
    std::size_t keep = 0;
    while (keep < before.moves.size() && keep < after.moves.size() &&
           before.moves[keep] == after.moves[keep])
      ++keep;
    if (keep < before.moves.size()) add("moves-keep", Num(static_cast<long long>(keep)));
    if (keep < after.moves.size()) add("moves-add", MovesText(after, keep));
    changed = true;
  }
  if (before.board != after.board) {
    std::string v;
    int points = 0;
    for (std::size_t i = 0; i < after.board.size() && i < before.board.size(); ++i)
      if (before.board[i] != after.board[i]) {
        v += (v.empty() ? "" : " ") + Num(static_cast<long long>(i)) + ":" + after.board[i];
        ++points;
      }
    if (before.board.size() != after.board.size() || points > 60)
      add("board", after.board);
    else
      add("board-set", v);
    changed = true;
  }
  if (sgfMayDiffer && before.sgf != after.sgf) {
    const std::string& a = before.sgf;
    const std::string& b = after.sgf;
    std::size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
    std::size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
      ++suffix;
    add("sgf-keep",
        Num(static_cast<long long>(prefix)) + " " + Num(static_cast<long long>(suffix)));
    fields.append("sgf-mid ").append(b, prefix, b.size() - prefix - suffix);
    changed = true;
  } else if (!fields.empty()) {
    fields.pop_back();
  }
  if (!changed) return {};
  fields.insert(0, "time " + Num(after.changedAt) + (fields.empty() ? "" : "\n"));
  return EntryLine(fields);
}

Result<SavedGame, std::string> ParseSavedGame(std::string_view bytes) {
  if (bytes.size() > kMaxAutosaveBytes) return Refused(TrNoop("Autosave", "文件太大"));
  const bool journal = bytes.starts_with(kMagic);
  if (!journal && !bytes.starts_with(kMagicV1))
    return Refused(TrNoop("Autosave", "不是自动保存的对局"));
  SavedGame s;
  std::set<std::string, std::less<>> seen;
  std::size_t at = kMagic.size();
  std::string_view rest;
  for (;;) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return Refused(TrNoop("Autosave", "文件不完整"));
    const std::string_view text = bytes.substr(at, end - at);
    at = end + 1;
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return Refused(TrNoop("Autosave", "文件已损坏"));
    const std::string_view key = text.substr(0, space), value = text.substr(space + 1);
    if (!ValidKey(key) || JournalKey(key) || !seen.insert(std::string(key)).second)
      return Refused(TrNoop("Autosave", "文件已损坏"));
    if (key == "sgf") {
      std::size_t size = 0;
      const bool ok = ReadIntAs(value, 0, static_cast<long long>(kMaxSgfBytes), size) &&
                      (journal ? bytes.size() - at >= size : bytes.size() - at == size);
      if (!ok) return Refused(TrNoop("Autosave", "文件不完整"));
      s.sgf = std::string(bytes.substr(at, size));
      rest = bytes.substr(at + size);
      break;
    }
    if (!ParseField(s, key, value)) return Refused(TrNoop("Autosave", "文件已损坏"));
  }
  for (const char* required : {"record", "moves", "board", "turn", "captures", "sgf"})
    if (!seen.contains(std::string_view(required)))
      return Refused(TrNoop("Autosave", "文件不完整"));
  // The journal, up to the first line that is not whole and sound: where a crash cut it.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;
    bool corrupt = false;
    if (!ApplyEntry(s, rest.substr(0, end), corrupt)) {
      // Only the last line can be one a crash cut: a failed append is cut off again.
      if (corrupt || end + 1 < rest.size()) return Refused(TrNoop("Autosave", "文件已损坏"));
      break;
    }
    rest.remove_prefix(end + 1);
  }
  return s;
}

namespace {

// The moves of the board from move `from` on played as a replay plays them, silently.
void PlaySavedMoves(GameState& g, const SavedGame& s, int from) {
  const auto n = static_cast<int16>(s.moves.size());
  g.MoveList.Resize(n);
  for (int k = from + 1; k <= n; ++k) {
    const auto& [col, row] = s.moves[static_cast<std::size_t>(k - 1)];
    g.MoveList.Set(k, col, row);
  }
  ReplayOnward(g, g.MoveList, n);
}

// The rebuild itself, on `g` as it comes (a fresh copy, or the game to replace).
Result<RestoredGame, std::string> Rebuild(const SavedGame& s, GameState& g) {
  auto parsed = ParseSgf(s.sgf);
  if (!parsed) return Refused(TrNoop("Autosave", "其中的棋谱已损坏"));
  RestoredGame out;
  g.ShowMoveNumbers = s.showMoveNumbers;
  if (s.recordLoaded) {
    out.line = RecordLine(std::move(parsed->tree));
    NodeId at = GameTree::Root();
    std::uint32_t depth = 0;
    bool ends = false;
    for (const auto& [d, child] : s.line) {
      // (d, 0) ends the line at its node d - 1: the tree goes on with own moves kept there.
      ends = child == 0;
      for (; depth + 1 < d; ++depth) {
        at = out.line.tree().FirstChild(at);
        if (at == kNoNode) return Refused(TrNoop("Autosave", "其中的棋谱与记录不符"));
      }
      if (ends) break;
      const std::vector<NodeId> children = out.line.tree().Children(at);
      if (child >= children.size()) return Refused(TrNoop("Autosave", "其中的棋谱与记录不符"));
      at = children[child];
      depth = d;
    }
    if (ends)
      out.line.FollowTo(at);
    else
      out.line.Follow(at);
    out.texts = std::move(parsed->texts);
    if (s.recordPosition > out.line.MoveCount() ||
        static_cast<std::size_t>(s.recordPosition) > s.moves.size())
      return Refused(TrNoop("Autosave", "其中的棋谱与记录不符"));
    ReplayLineTo(g, out.line, s.recordPosition);
    if (g.RecordPosition != s.recordPosition)
      return Refused(TrNoop("Autosave", "其中的棋谱与记录不符"));
    for (int k = 1; k <= g.MoveNumber; ++k)
      if (k > g.MoveList.Upper() || std::pair(g.MoveList.Col(k), g.MoveList.Row(k)) !=
                                        s.moves[static_cast<std::size_t>(k - 1)])
        return Refused(TrNoop("Autosave", "其中的棋谱与记录不符"));
    PlaySavedMoves(g, s, g.MoveNumber);
    g.Reviewing = s.reviewing;
    g.BranchPosition = s.branchPosition;
  } else {
    CopyRecord(parsed->record, g, g.MoveList);
    g.RecordLoaded = false;
    g.Reviewing = false;
    ResetToStartPosition(g);
    PlaySavedMoves(g, s, 0);
    out.texts = std::move(parsed->texts);
  }
  if (static_cast<std::size_t>(g.MoveNumber) != s.moves.size() || BoardText(g) != s.board ||
      g.BlackToMove != s.blackToMove || g.CapturedByBlack != s.capturedByBlack ||
      g.CapturedByWhite != s.capturedByWhite)
    return Refused(TrNoop("Autosave", "重下的棋局与记录不符"));
  for (const SavedGame::Dead& d : s.dead) {
    const int16 colour = g.Board(d.col, d.row);
    if (colour != kBlack && colour != kWhite)
      return Refused(TrNoop("Autosave", "重下的棋局与记录不符"));
    g.DeadMark(d.col, d.row) = d.mark;
  }
  g.Komi = s.komi;
  g.Result = s.result;
  g.SaveSerial = s.saveSerial;
  return out;
}

}  // namespace

Result<RestoredGame, std::string> RestoreGame(const SavedGame& s, GameState& g) {
  // On a copy: a file that does not rebuild leaves the game alone.
  GameState trial = g;
  auto rebuilt = Rebuild(s, trial);
  if (rebuilt) g = std::move(trial);
  return rebuilt;
}

Result<RestoredGame, std::string> RestoreGame(const SavedGame& s, GameState& g, Ui& ui) {
  auto restored = RestoreGame(s, g);
  if (!restored) return restored;
  ShowChanges(g, ui);
  ShowReview(g, ui.controls);
  for (const SavedGame::Dead& d : s.dead)
    ui.cells.PaintDeadStone(ColourOnBoard(g.Board(d.col, d.row)), d.col, d.row, d.mark);
  return restored;
}

}  // namespace weiqi
