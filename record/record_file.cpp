#include "record/record_file.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <limits>

#include "game/start_up.h"
#include "game/texts.h"
#include "game/trim.h"

namespace weiqi {
namespace {

constexpr int kFileSize = kDefaultBoardSize;         // the one size the format holds
constexpr int kStartValues = kFileSize * kFileSize;  // columns 1..19, rows 1..19
constexpr int kHeaderValues = kStartValues + 3;      // then two engine values, the mover
constexpr std::size_t kMaxMoves = std::numeric_limits<int16>::max();

// Values may stand between spaces and tabs, nothing else.
constexpr std::string_view kValueSpaces = " \t";

bool ParseInt16(std::string_view s, int16& out) {
  int value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end) return false;
  if (value < std::numeric_limits<int16>::min() || value > std::numeric_limits<int16>::max())
    return false;
  out = static_cast<int16>(value);
  return true;
}

// Takes the values one by one and puts each where its position in the file says.
class RecordBuilder {
 public:
  // An empty message when the value fits its place.
  std::string Add(int16 v) {
    const int i = count_++;
    if (i < kStartValues) {
      if (v != kEmpty && v != kBlack && v != kWhite)
        return Tr("RecordFile", "开局局面的值只能是 0、1 或 2");
      record_.start(i / kFileSize + 1, i % kFileSize + 1) = v;
    } else if (i == kStartValues) {
      record_.engineMemory1 = v;
    } else if (i == kStartValues + 1) {
      record_.engineMemory2 = v;
    } else if (i == kStartValues + 2) {
      record_.firstMover = ColourOf(v == 1);
    } else {
      if ((i - kHeaderValues) % 2 == 0) {
        // "0,0" is a pass; anything else is a point of the board.
        if (v != 0 && !OnBoard(kFileSize, v, 1))
          return Tr("RecordFile", "着手的列和行必须在 1 到 19 之间");
        if (record_.moves.size() == kMaxMoves) return Tr("RecordFile", "着手超过 32767 步");
        record_.moves.emplace_back(v, 0);
      } else {
        const bool pass = record_.moves.back().first == 0;
        if (pass ? v != 0 : !OnBoard(kFileSize, v, 1))
          return pass ? Tr("RecordFile", "停一手写作 0,0")
                      : Tr("RecordFile", "着手的列和行必须在 1 到 19 之间");
        record_.moves.back().second = v;
      }
    }
    return {};
  }
  bool Complete() const { return count_ >= kHeaderValues && (count_ - kHeaderValues) % 2 == 0; }
  bool InHeader() const { return count_ < kHeaderValues; }
  int count() const { return count_; }
  RecordFile& record() { return record_; }

 private:
  RecordFile record_;
  int count_ = 0;
};

// The line that holds value `index` in a record laid out as FormatRecordFile writes it.
int StandardLine(int index) {
  if (index < kStartValues) return index / kFileSize + 1;
  if (index < kHeaderValues - 1) return kFileSize + 1;
  if (index < kHeaderValues) return kFileSize + 2;
  return kFileSize + 3 + (index - kHeaderValues) / 2;
}

// What the value the file lacks should have said.
std::string Missing(int index) {
  if (index < kStartValues)
    return Arg(
        Tr("RecordFile", "文件在这里结束了，缺少开局局面第 %1 列（19 个以逗号分隔的 0、1 或 2）"),
        {std::to_string(index / kFileSize + 1)});
  if (index < kHeaderValues - 1)
    return Tr("RecordFile", "文件在这里结束了，缺少两个引擎数值（如“0,0”）");
  return Tr("RecordFile", "文件在这里结束了，缺少先手（1 黑先，2 白先）");
}

}  // namespace

Result<RecordFile> ParseRecordFile(std::string_view bytes) {
  if (bytes.size() > kMaxRecordFileBytes)
    return RecordError{0, Tr("RecordFile", "文件太大，不是棋谱文件")};
  // Windows editors start a file with a byte-order mark and may end lines with CR alone.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  RecordBuilder builder;
  int line = 0;
  int lastValueLine = 0;
  int valuesBeforeLastLine = 0;  // values read before the last line that held any
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    ++line;
    std::size_t end = bytes.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view text = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++pos;
    if (Trim(text, kValueSpaces).empty()) continue;
    lastValueLine = line;
    valuesBeforeLastLine = builder.count();
    std::string_view rest = text;
    while (true) {
      const std::size_t comma = rest.find(',');
      const std::string_view field = Trim(rest.substr(0, comma), kValueSpaces);
      int16 v = 0;
      if (field.empty()) return RecordError{line, Tr("RecordFile", "缺少数值")};
      if (!ParseInt16(field, v))
        return RecordError{line, Tr("RecordFile", "数值不是 -32768 到 32767 之间的整数")};
      if (std::string problem = builder.Add(v); !problem.empty())
        return RecordError{line, std::move(problem)};
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  if (builder.InHeader()) {
    // The missing value's own line when the last line was complete as written, else that line.
    const int next = builder.count();
    const bool lineComplete =
        lastValueLine == 0 || StandardLine(next) != StandardLine(valuesBeforeLastLine);
    return RecordError{lineComplete ? lastValueLine + 1 : lastValueLine, Missing(next)};
  }
  if (!builder.Complete())
    return RecordError{lastValueLine, Tr("RecordFile", "最后一步只有列，缺少行")};
  return std::move(builder.record());
}

std::string FormatRecordFile(const GameState& g) {
  assert(RecordFileHoldsSize(g.Size));
  std::string out;
  out.reserve(1024 + 8 * static_cast<std::size_t>(g.MoveNumber > 0 ? g.MoveNumber : 0));
  for (int col = 1; col <= kFileSize; ++col) {
    for (int row = 1; row <= kFileSize; ++row) {
      if (row > 1) out += ',';
      out += std::to_string(g.StartBoard(col, row));
    }
    out += "\r\n";
  }
  out += std::to_string(g.EngineMemory1) + ',' + std::to_string(g.EngineMemory2) + "\r\n";
  out += g.FirstToMove ? "1\r\n" : "2\r\n";
  const int moves = std::min<int>(g.MoveNumber, g.MoveList.Upper());
  for (int k = 1; k <= moves; ++k)
    out += std::to_string(g.MoveList.Col(k)) + ',' + std::to_string(g.MoveList.Row(k)) + "\r\n";
  return out;
}

int16 CopyRecord(const RecordFile& record, GameState& g, MoveTable& moves) {
  SetBoardSize(g, record.size);
  for (int col = 1; col <= record.size; ++col)
    for (int row = 1; row <= record.size; ++row) g.StartBoard(col, row) = record.start(col, row);
  g.EngineMemory1 = record.engineMemory1;
  g.EngineMemory2 = record.engineMemory2;
  g.FirstToMove = record.firstMover == Colour::Black;
  const auto n = static_cast<int16>(std::min(record.moves.size(), kMaxMoves));
  moves = MoveTable();
  moves.Resize(n);
  for (int k = 1; k <= n; ++k) {
    const auto& [col, row] = record.moves[static_cast<std::size_t>(k - 1)];
    moves.Set(k, col, row);
  }
  return n;
}

}  // namespace weiqi
