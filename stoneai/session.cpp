#include "stoneai/session.h"

#include <unistd.h>

#include <cctype>

#include "stoneai/builtin_engine.h"
#include "stoneai/position.h"

namespace weiqi::stoneai {
namespace {

constexpr const char* kDefaultEngine = "/usr/games/gnugo";

const char* SideName(bool black) { return black ? "b" : "w"; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

bool GtpSession::Command(const std::string& command, std::chrono::milliseconds timeout,
                         std::string* text) {
  const GtpReply reply = channel_.Send(command, timeout);
  if (text) *text = reply.text;
  return reply.status == GtpReply::Status::Success;
}

bool GtpSession::SetUp(const GameState& position, bool black, std::chrono::milliseconds timeout) {
  if (known_ && known_->Board == position.Board) return true;
  if (known_) {
    if (const auto move = SingleMoveBetween(*known_, position.Board, !black)) {
      if (!Command(std::string("play ") + SideName(!black) + " " + FormatVertex(*move), timeout))
        return false;
      PlaySide(*known_, !black, *move);
      return true;
    }
  }
  known_.reset();
  if (!Command("boardsize 19", timeout) || !Command("clear_board", timeout)) return false;
  GameState placed = FreshState();
  // Where the side to move could take back a ko, the position is reached by that ko's capture,
  // so the engine keeps away from the point that may be banned.
  const std::vector<PossibleKo> kos = PossibleKos(position, black);
  std::optional<PossibleKo> ko = kos.empty() ? std::nullopt : std::optional(kos.front());
  if (ko) {
    // Only when the ko's two moves lead exactly to the position.
    GameState trial = FreshState();
    trial.Board = position.Board;
    trial.Board(ko->capturer.col, ko->capturer.row) = kEmpty;
    if (!PlaySide(trial, black, ko->point) || !PlaySide(trial, !black, ko->capturer) ||
        !(trial.Board == position.Board))
      ko.reset();
  }
  auto play = [&](bool side, Point p) {
    return Command(std::string("play ") + SideName(side) + " " + FormatVertex(p), timeout);
  };
  // No chain of a position lacks a liberty, so placing its stones one by one never captures.
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) {
      const int16 v = position.Board(col, row);
      if (v == kEmpty || (ko && ko->capturer.col == col && ko->capturer.row == row)) continue;
      if (!play(v == kBlack, {col, row})) return false;
      placed.Board(col, row) = v;
    }
  if (ko) {
    if (!play(black, ko->point) || !play(!black, ko->capturer)) return false;
    PlaySide(placed, black, ko->point);
    PlaySide(placed, !black, ko->capturer);
  }
  known_ = placed;
  return true;
}

std::optional<EngineAnswer> GtpSession::Genmove(const GameState& position, bool black,
                                                std::chrono::milliseconds timeout) {
  std::string text;
  if (!SetUp(position, black, timeout) ||
      !Command(std::string("genmove ") + SideName(black), timeout, &text)) {
    known_.reset();
    return std::nullopt;
  }
  const std::string word = Lower(text);
  if (word == "pass") return EngineAnswer{EngineAnswer::Kind::Pass, {}};
  if (word == "resign") return EngineAnswer{EngineAnswer::Kind::Resign, {}};
  const std::optional<Point> move = ParseVertex(text);
  if (!move) {
    known_.reset();
    return std::nullopt;
  }
  // The engine holds its own move now; one the board's rules refuse leaves us not knowing.
  if (!PlaySide(*known_, black, *move)) known_.reset();
  return EngineAnswer{EngineAnswer::Kind::Move, *move};
}

std::optional<std::vector<Point>> GtpSession::DeadStones(const GameState& position, bool black,
                                                          std::chrono::milliseconds timeout) {
  std::string text;
  if (!SetUp(position, black, timeout) || !Command("final_status_list dead", timeout, &text)) {
    known_.reset();
    return std::nullopt;
  }
  std::vector<Point> dead;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\n", pos);
    if (start == std::string::npos) break;
    std::size_t end = text.find_first_of(" \t\n", start);
    if (end == std::string::npos) end = text.size();
    const std::optional<Point> p = ParseVertex(std::string_view(text).substr(start, end - start));
    if (!p) return std::nullopt;
    dead.push_back(*p);
    pos = end;
  }
  return dead;
}

StoneAi::StoneAi() : session_(process_) {}

bool StoneAi::EnsureProcess(const std::vector<std::string>& argv, bool restart) {
  if (!restart && process_.running() && process_.argv() == argv) return true;
  session_.Forget();
  std::string error;
  return process_.Start(argv, &error);
}

std::optional<std::vector<Point>> StoneAi::DeadStones(const std::int16_t* cells, bool black) {
  GameState position = FreshState();
  if (!LoadBoard(position, cells)) return std::nullopt;
  position.BlackToMove = ToFlag(black);
  const EngineSettings settings = ReadSettings();
  const std::vector<std::string> argv = EngineCommand(settings);
  if (argv.empty()) return std::nullopt;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!EnsureProcess(argv, attempt > 0)) continue;
    if (auto dead = session_.DeadStones(position, black, settings.timeout)) return dead;
    process_.Stop();
  }
  return std::nullopt;
}

std::vector<std::string> StoneAi::EngineCommand(const EngineSettings& settings) {
  if (settings.builtin) return {};
  if (!settings.command.empty()) {
    auto argv = SplitCommandLine(settings.command);
    return argv ? *argv : std::vector<std::string>{};
  }
  std::string gnugo = ::access(kDefaultEngine, X_OK) == 0 ? kDefaultEngine : FindProgram("gnugo");
  if (gnugo.empty()) return {};
  return {gnugo, "--mode", "gtp"};
}

EngineAnswer StoneAi::Move(const std::int16_t* cells, bool black) {
  GameState position = FreshState();
  if (!LoadBoard(position, cells)) return {};
  position.BlackToMove = ToFlag(black);
  const EngineSettings settings = ReadSettings();
  const std::vector<std::string> argv = EngineCommand(settings);
  if (argv.empty()) {
    // A command that was set but cannot be split is a mistake to report, not a reason to
    // play with another engine.
    if (!settings.builtin && !settings.command.empty()) return {};
    return Builtin(position, black);
  }
  return ViaGtp(position, black, argv, settings.timeout);
}

EngineAnswer StoneAi::Builtin(const GameState& given, bool black) {
  GameState position = given;
  // The ko ban is known only when the position follows from the last one by one move.
  bool koKnown = false;
  if (builtinLast_) {
    GameState last = *builtinLast_;
    if (last.Board == given.Board && (last.BlackToMove != kFalse) == black) {
      position.KoBan = last.KoBan;
      koKnown = true;
    } else if (const auto move = SingleMoveBetween(last, given.Board, !black)) {
      PlaySide(last, !black, *move);
      position.KoBan = last.KoBan;
      koKnown = true;
    }
  }
  // Otherwise every ko the side could take back may be banned: leave them all alone.
  if (!koKnown)
    for (const PossibleKo& ko : PossibleKos(given, black)) position.KoBan(ko.point.col, ko.point.row) = 1;
  position.BlackToMove = ToFlag(black);
  const std::optional<Point> move = ChooseBuiltinMove(position);
  if (!move) {
    builtinLast_ = position;
    return {EngineAnswer::Kind::Pass, {}};
  }
  PlaySide(position, black, *move);
  builtinLast_ = position;
  return {EngineAnswer::Kind::Move, *move};
}

EngineAnswer StoneAi::ViaGtp(const GameState& position, bool black,
                             const std::vector<std::string>& argv,
                             std::chrono::milliseconds timeout) {
  // A hung, dead or confused engine is started afresh once.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0 || !process_.running() || process_.argv() != argv) {
      session_.Forget();
      std::string error;
      if (!process_.Start(argv, &error)) continue;
    }
    if (const auto answer = session_.Genmove(position, black, timeout)) return *answer;
    process_.Stop();
  }
  return {};
}

}  // namespace weiqi::stoneai
