#include "cli/review_report.h"

#include <QString>
#include <filesystem>

#include "cli/diagram.h"
#include "platform/book_output.h"
#include "print/book.h"

namespace weiqi::tool {
namespace {

BoardPoint ToBoard(const std::optional<stoneai::Point>& p) {
  return p ? BoardPoint{static_cast<int16>(p->col), static_cast<int16>(p->row)} : BoardPoint{};
}

}  // namespace

ReviewedGame ReviewedGameOf(const LoadedRecord& loaded, const StoredReview& review,
                            const std::string& name) {
  ReviewedGame game;
  game.info = InfoOfRecord(loaded.texts.root);
  game.name = name;
  game.line = LineOfRecord(loaded.record);
  if (game.line.moves.size() > static_cast<std::size_t>(review.moves))
    game.line.moves.resize(static_cast<std::size_t>(review.moves));
  game.loss = review.loss;
  game.winRate = review.winRate;
  for (const StoredReview::Mistake& m : review.mistakes) {
    ReviewedMistake r;
    r.move = m.move;
    r.colour = m.black ? Colour::Black : Colour::White;
    r.played = ToBoard(m.played);
    r.better = ToBoard(m.better);
    r.loss = m.loss;
    for (const stoneai::Point& p : m.line)
      r.line.push_back(ToBoard(p.col > 0 ? std::optional(p) : std::nullopt));
    game.mistakes.push_back(std::move(r));
  }
  return game;
}

bool WriteReviewBooklet(const std::vector<std::string>& paths, int figures, const std::string& path,
                        std::string& problem) {
  Booklet booklet;
  booklet.figures = figures;
  for (const std::string& p : paths) {
    auto loaded = ReadRecord(p);
    if (!loaded) continue;
    const auto stored = ParseStoredReview(PropertyText(loaded->texts.root, kStoredReviewProperty));
    if (!stored) continue;
    booklet.games.push_back(
        ReviewedGameOf(*loaded, *stored, std::filesystem::path(p).stem().string()));
  }
  const auto app = Painting();
  QString error;
  if (!WriteBookletPdf(booklet, QString::fromLocal8Bit(path.c_str()), &error)) {
    problem = error.toStdString();
    return false;
  }
  return true;
}

}  // namespace weiqi::tool
