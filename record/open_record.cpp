#include "record/open_record.h"

#include <algorithm>
#include <utility>

#include "game/texts.h"
#include "game/trim.h"
#include "record/file_access.h"
#include "record/foreign_records.h"

namespace weiqi {

void TakeSgfRecord(OpenedRecord& opened, SgfRecord sgf) {
  opened.tree = std::move(sgf.tree);
  opened.record = std::move(sgf.record);
  opened.texts = std::move(sgf.texts);
  opened.note = std::move(sgf.note);
  opened.komi = sgf.komi;
}

Result<OpenedRecord, OpenFailure> ParseRecordText(std::string_view name, std::string_view bytes,
                                                  const TextDecoder& decoder) {
  if (DetectRecordFormat(name, bytes) == RecordFormat::Sgf) {
    auto games = ReadSgfCollection(bytes, decoder);
    if (!games)
      return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Sgf, games.error().message,
                         0};
    OpenedRecord opened;
    if (games->games.size() == 1) {
      auto sgf = MainLineRecord(std::move(games->games.front()));
      if (!sgf)
        return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Sgf, sgf.error().message,
                           0};
      TakeSgfRecord(opened, std::move(*sgf));
      return opened;
    }
    opened.games = std::move(games->games);
    opened.origins = std::move(games->origins);
    return ChooseGame(std::move(opened), 0);
  }
  const RecordFormat format = DetectRecordFormat(name, bytes);
  if (format == RecordFormat::Gib || format == RecordFormat::Ngf) {
    // A record of its own: its tree as the SGF it reads to.
    auto tree = format == RecordFormat::Gib ? ReadGib(bytes, decoder) : ReadNgf(bytes, decoder);
    if (!tree) return OpenFailure{OpenFailure::Kind::Unparsable, format, tree.error().message, 0};
    auto sgf = MainLineRecord(std::move(*tree));
    if (!sgf) return OpenFailure{OpenFailure::Kind::Unparsable, format, sgf.error().message, 0};
    OpenedRecord opened;
    TakeSgfRecord(opened, std::move(*sgf));
    return opened;
  }
  auto qp = ParseRecordFile(bytes);
  if (!qp)
    return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Qp, qp.error().message,
                       qp.error().line};
  // One line, as the SGF writer would give it.
  auto tree = ReadSgfTree(FormatSgf(*qp));
  OpenedRecord opened;
  opened.tree = tree ? std::move(*tree) : GameTree();
  opened.record = std::move(*qp);
  return opened;
}

Result<OpenedRecord, OpenFailure> ChooseGame(OpenedRecord opened, std::size_t k) {
  auto sgf = MainLineRecord(opened.games[k], opened.origins[k]);
  if (!sgf) {
    std::string message = sgf.error().message;
    if (opened.games.size() > 1)
      message = Arg(Tr("Sgf", "第 %1 局：%2"), {std::to_string(k + 1), message});
    return OpenFailure{OpenFailure::Kind::Unparsable, RecordFormat::Sgf, message, 0};
  }
  TakeSgfRecord(opened, std::move(*sgf));
  opened.game = k;
  return opened;
}

std::string GameSummary(const GameTree& tree) {
  const NodeId root = GameTree::Root();
  auto player = [&](const char* name, const char* rank) {
    std::string p(Trim(tree.Text(root, name)));
    const std::string r(Trim(tree.Text(root, rank)));
    if (p.empty()) p.push_back('?');
    if (!r.empty()) {
      p += ' ';
      p += r;
    }
    return p;
  };
  std::string out = Arg(Tr("Sgf", "%1 对 %2"), {player("PB", "BR"), player("PW", "WR")});
  for (const char* name : {"RE", "DT"}) {
    const std::string v(Trim(tree.Text(root, name)));
    if (!v.empty()) out += Tr("Sgf", "，") + v;
  }
  // The first comment on the main line, its first line and no more than a few words of it.
  for (NodeId n = root; n != kNoNode; n = tree.FirstChild(n)) {
    std::string c(Trim(tree.Comment(n)));
    if (c.empty()) continue;
    c = c.substr(0, c.find_first_of("\r\n"));
    constexpr std::size_t kShown = 30;  // characters
    std::size_t i = 0, chars = 0;
    while (i < c.size() && chars < kShown) {
      ++i;
      while (i < c.size() && (static_cast<unsigned char>(c[i]) & 0xC0) == 0x80) ++i;
      ++chars;
    }
    if (i < c.size()) {
      c.resize(i);
      c += "…";
    }
    out += Tr("Sgf", "，") + c;
    break;
  }
  return out;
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
