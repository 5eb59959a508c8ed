#include "stoneai/game_commands.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "game/handicap.h"
#include "game/start_up.h"
#include "game/texts.h"
#include "game/trim.h"
#include "stoneai/position.h"

namespace weiqi::stoneai {
namespace {

const char* SideName(bool black) { return black ? "b" : "w"; }

std::vector<Point> Sorted(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
  return points;
}

}  // namespace

std::optional<EngineGame> GameOfInfo(const xb::GameInfo& info) {
  constexpr std::int32_t kMaxMoves = 100'000;
  if (!info.start || info.moveCount < 0 || info.moveCount > kMaxMoves ||
      (info.moveCount > 0 && !info.moves) || info.level < 0 || info.level > 10 ||
      info.komiHalves < -2000 || info.komiHalves > 2000)
    return std::nullopt;
  EngineGame game;
  game.komiHalves = info.komiHalves;
  game.level = info.level;
  if (info.size >= offsetof(xb::GameInfo, rules) + sizeof info.rules)
    game.rules = info.rules == xb::kRulesChinese    ? GameRules::Chinese
                 : info.rules == xb::kRulesJapanese ? GameRules::Japanese
                                                    : GameRules::Unknown;
  game.blackToMove = info.blackToMove != 0;
  if (info.size >= offsetof(xb::GameInfo, boardSize) + sizeof info.boardSize) {
    if (!ValidBoardSize(info.boardSize)) return std::nullopt;
    game.size = info.boardSize;
  }
  for (int row = 1; row <= game.size; ++row)
    for (int col = 1; col <= game.size; ++col) {
      const std::int16_t v = info.start[col + static_cast<int>(xb::kTableSide) * row];
      if (v == kBlack)
        game.blackStones.push_back({col, row});
      else if (v == kWhite)
        game.whiteStones.push_back({col, row});
      else if (v != kEmpty)
        return std::nullopt;
    }
  for (std::int32_t i = 0; i < info.moveCount; ++i) {
    const xb::GameMove& m = info.moves[i];
    if (m.colour != kBlack && m.colour != kWhite) return std::nullopt;
    GameMove move{m.colour == kBlack, std::nullopt};
    if (OnBoard(game.size, m.col, m.row))
      move.point = Point{m.col, m.row};
    else if (!IsPass(m.col, m.row))
      return std::nullopt;
    game.moves.push_back(move);
  }
  return game;
}

EngineCommands EngineCommands::Listed(std::string_view reply) {
  EngineCommands out;
  out.names_.emplace();
  while (!reply.empty()) {
    const std::size_t end = reply.find('\n');
    const std::string_view line = Trim(reply.substr(0, end));
    if (!line.empty()) out.names_->emplace(line);
    reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
  }
  return out;
}

bool EngineCommands::Knows(std::string_view name) const {
  if (names_) return names_->find(name) != names_->end();
  // The commands of GTP version 2 that every engine must have, and komi, which nearly all do.
  for (const char* basic : {"boardsize", "clear_board", "komi", "play", "genmove"})
    if (name == basic) return true;
  return false;
}

std::string KomiText(int komiHalves) {
  const int whole = std::abs(komiHalves) / 2;
  return std::string(komiHalves < 0 ? "-" : "") + std::to_string(whole) +
         (komiHalves % 2 != 0 ? ".5" : "");
}

std::string PlayCommand(const GameMove& move, int size) {
  return std::string("play ") + SideName(move.black) + " " +
         (move.point ? FormatVertex(*move.point, size) : "pass");
}

std::vector<std::string> WithRulesOption(std::vector<std::string> argv, GameRules rules) {
  if (argv.empty() || rules == GameRules::Unknown) return argv;
  const std::string& program = argv.front();
  const std::size_t slash = program.rfind('/');
  if (program.substr(slash == std::string::npos ? 0 : slash + 1) != "gnugo") return argv;
  for (const std::string& a : argv)
    if (a == "--chinese-rules" || a == "--japanese-rules") return argv;
  argv.push_back(rules == GameRules::Japanese ? "--japanese-rules" : "--chinese-rules");
  return argv;
}

std::optional<std::string> RulesCommand(GameRules rules, const EngineCommands& known) {
  if (rules == GameRules::Unknown || !known.Knows("kata-set-rules")) return std::nullopt;
  return std::string("kata-set-rules ") + (rules == GameRules::Japanese ? "japanese" : "chinese");
}

std::vector<std::string> SetUpCommands(const EngineGame& game, const EngineCommands& known) {
  std::vector<std::string> commands = {"boardsize " + std::to_string(game.size), "clear_board"};
  if (known.Knows("komi")) commands.push_back("komi " + KomiText(game.komiHalves));
  if (game.level > 0 && known.Knows("level"))
    commands.push_back("level " + std::to_string(game.level));
  if (auto rules = RulesCommand(game.rules, known)) commands.push_back(std::move(*rules));
  if (game.blackStones.size() >= 2 && known.Knows("set_free_handicap")) {
    std::string command = "set_free_handicap";
    for (Point p : game.blackStones) command += " " + FormatVertex(p, game.size);
    commands.push_back(std::move(command));
  } else {
    for (Point p : game.blackStones) commands.push_back(PlayCommand({true, p}, game.size));
  }
  for (Point p : game.whiteStones) commands.push_back(PlayCommand({false, p}, game.size));
  for (const GameMove& move : game.moves) commands.push_back(PlayCommand(move, game.size));
  return commands;
}

std::optional<CatchUp> CatchUpCommands(const EngineGame& held, const EngineGame& wanted,
                                       const EngineCommands& known) {
  if (held.size != wanted.size || Sorted(held.blackStones) != Sorted(wanted.blackStones) ||
      Sorted(held.whiteStones) != Sorted(wanted.whiteStones))
    return std::nullopt;
  std::size_t shared = 0;
  while (shared < held.moves.size() && shared < wanted.moves.size() &&
         held.moves[shared] == wanted.moves[shared])
    ++shared;
  CatchUp out;
  if (shared < held.moves.size()) {
    if (!known.Knows("undo")) return std::nullopt;
    out.undos.assign(held.moves.size() - shared, "undo");
  }
  if (held.komiHalves != wanted.komiHalves && known.Knows("komi"))
    out.rest.push_back("komi " + KomiText(wanted.komiHalves));
  if (wanted.level > 0 && held.level != wanted.level && known.Knows("level"))
    out.rest.push_back("level " + std::to_string(wanted.level));
  if (held.rules != wanted.rules)
    if (auto rules = RulesCommand(wanted.rules, known)) out.rest.push_back(std::move(*rules));
  for (std::size_t i = shared; i < wanted.moves.size(); ++i)
    out.rest.push_back(PlayCommand(wanted.moves[i], wanted.size));
  return out;
}

std::vector<std::string> ClockCommands(const EngineClock& clock, bool black,
                                       const std::optional<EngineClock>& told,
                                       const EngineCommands& known) {
  std::vector<std::string> out;
  if (known.Knows("time_settings") && (!told || !SameTimeSettings(*told, clock)))
    out.push_back("time_settings " + std::to_string(clock.mainSeconds) + " " +
                  std::to_string(clock.periodSeconds) + " " + std::to_string(clock.periodStones));
  if (known.Knows("time_left"))
    out.push_back(std::string("time_left ") + SideName(black) + " " +
                  std::to_string(clock.leftSeconds) + " " + std::to_string(clock.stonesLeft));
  return out;
}

std::vector<Point> StandardHandicap(int size, int stones) {
  std::vector<Point> points;
  for (const auto& [col, row] : HandicapPoints(size, stones)) points.push_back({col, row});
  return points;
}

std::optional<GameState> PositionOf(const EngineGame& game) {
  if (!ValidBoardSize(game.size)) return std::nullopt;
  GameState g = FreshState();
  SetBoardSize(g, game.size);
  for (const auto* stones : {&game.blackStones, &game.whiteStones})
    for (Point p : *stones) {
      if (!OnBoard(game.size, p.col, p.row) || g.Board(p.col, p.row) != kEmpty) return std::nullopt;
      g.Board(p.col, p.row) = stones == &game.blackStones ? kBlack : kWhite;
    }
  for (const GameMove& move : game.moves) {
    if (!move.point) {
      g.KoBan.FillPoints(0);
      continue;
    }
    if (!PlaySide(g, move.black, *move.point)) return std::nullopt;
  }
  g.BlackToMove = game.blackToMove;
  return g;
}

std::string WhyNotPlayable(const GameState& position, Point p) {
  if (!OnBoard(position.Size, p.col, p.row)) return Tr("Engine", "不在棋盘上");
  if (position.Board(p.col, p.row) != kEmpty) return Tr("Engine", "那里已有棋子");
  if (position.KoBan(p.col, p.row) == 1) return Tr("Engine", "那里是刚被提的劫，不能马上提回");
  GameState trial = position;
  if (!PlaySide(trial, position.BlackToMove, p)) return Tr("Engine", "那里没有气，是自杀");
  return {};
}

}  // namespace weiqi::stoneai
