#include "app/controller/review_booklet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "print/book.h"

namespace weiqi {

ReviewedGame BookletGameOf(const GameState& g, const RecordLine& line,
                           const std::vector<MoveReview>& review) {
  ReviewedGame game;
  const GameTree& tree = line.tree();
  std::vector<SgfProperty> root;
  for (std::size_t i = 0; i < tree.PropertyCount(GameTree::Root()); ++i)
    root.push_back({std::string(tree.PropertyName(GameTree::Root(), i)),
                    {tree.Text(GameTree::Root(), tree.PropertyName(GameTree::Root(), i))}});
  game.info = InfoOfRecord(root);
  game.line = LineOfRecord(g);
  const int moves = std::min<int>(static_cast<int>(review.size()),
                                  std::min<int>(line.MoveCount(), g.RecordLength));
  if (static_cast<int>(game.line.moves.size()) > moves)
    game.line.moves.resize(static_cast<std::size_t>(moves));
  for (int move = 1; move <= moves; ++move) {
    const MoveReview& r = review[static_cast<std::size_t>(move - 1)];
    if (r.status != MoveReview::Status::Done) {
      game.loss.push_back(std::nullopt);
      continue;
    }
    game.loss.push_back(std::max(0.0, static_cast<double>(r.loss)));
    if (!r.mistake || r.best.empty()) continue;
    ReviewedMistake m;
    m.move = move;
    m.colour =
        tree.Move(line.NodesAt(move).back()).colour == kWhite ? Colour::White : Colour::Black;
    m.played = {g.RecordList.Col(move), g.RecordList.Row(move)};
    m.better = {r.best.front().col, r.best.front().row};
    m.loss = r.loss;
    for (const auto& [col, row] : r.line) m.line.push_back({col, row});
    game.mistakes.push_back(std::move(m));
  }
  return game;
}

bool SaveReviewBooklet(Platform& platform, const ReviewedGame& game, const QString& recordPath) {
  const QString title = QCoreApplication::translate("weiqi::ReviewBooklet", "复盘小册子");
  const QFileInfo record(recordPath);
  FileDialogSetup setup;
  setup.title = title;
  setup.filter = QCoreApplication::translate("weiqi::ReviewBooklet", "PDF 文件(*.pdf)|*.pdf");
  setup.defaultExtension = QStringLiteral("pdf");
  setup.initialFolder = recordPath.isEmpty() ? QString() : record.absolutePath();
  setup.presetName =
      (recordPath.isEmpty() ? QCoreApplication::translate("weiqi::ReviewBooklet", "复盘")
                            : record.completeBaseName() +
                                  QCoreApplication::translate("weiqi::ReviewBooklet", "-复盘")) +
      QStringLiteral(".pdf");
  const std::optional<QString> path = platform.SaveFileDialog(setup);
  if (!path) return false;
  Booklet booklet;
  booklet.games.push_back(game);
  if (booklet.games.back().name.empty())
    booklet.games.back().name =
        (recordPath.isEmpty() ? title : record.completeBaseName()).toStdString();
  QString error;
  if (platform.WriteBookletPdf(booklet, *path, &error)) return true;
  platform.ShowMessage(QCoreApplication::translate("weiqi::ReviewBooklet", "无法保存文件 %1：%2")
                           .arg(QDir::toNativeSeparators(*path), error),
                       title, MessageButtons::Ok, MessageIcon::Warning);
  return false;
}

}  // namespace weiqi
