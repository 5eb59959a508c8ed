#include "record/open_record.h"

#include <algorithm>
#include <utility>

#include "record/file_access.h"

namespace weiqi {

Result<OpenedRecord, OpenFailure> ParseRecordText(std::string_view name, std::string_view bytes,
                                                  const TextDecoder& decoder) {
  if (DetectRecordFormat(name, bytes) == RecordFormat::Sgf) {
    auto sgf = ParseSgf(bytes, decoder);
    if (!sgf)
      return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Sgf, sgf.error().message, 0};
    return OpenedRecord{std::move(sgf->tree), std::move(sgf->record), std::move(sgf->texts),
                        std::move(sgf->note), sgf->komi};
  }
  auto qp = ParseRecordFile(bytes);
  if (!qp)
    return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Qp, qp.error().message,
                       qp.error().line};
  // One line, as the SGF writer would give it.
  auto tree = ReadSgfTree(FormatSgf(*qp));
  return OpenedRecord{tree ? std::move(*tree) : GameTree(), std::move(*qp), {}, {}, std::nullopt};
}

Result<OpenedRecord, OpenFailure> OpenRecordFile(const std::string& path,
                                                 const TextDecoder& decoder) {
  const std::size_t limit = std::max(kMaxRecordFileBytes, kMaxSgfBytes);
  auto bytes = ReadRegularFile(path, limit);
  if (!bytes) return OpenFailure{OpenFailure::Kind::Unreadable, {}, bytes.error().message, 0};
  auto opened = ParseRecordText(path, *bytes, decoder);
  if (opened || bytes->size() <= limit) return opened;
  OpenFailure tooLarge = opened.error();
  tooLarge.kind = OpenFailure::Kind::TooLarge;
  return tooLarge;
}

}  // namespace weiqi
