/*
 * Asks GTP engines for moves, dead stones and handicap stones, and answers itself when no engine
 * command is configured. A session remembers what its engine's board holds, as a bare position
 * (`known_`) or as a whole game (`held_`), so the next question sends the difference rather than
 * everything. Setting up under one record drops the other, and a failed exchange drops the record,
 * so the next question rebuilds the engine's board. Above the sessions, StoneAi turns settings
 * into a command line, picks the engine slot for it, starts the process and asks a second time
 * after a restart. Replies are checked before they count as answers.
 */
#include "stoneai/session.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "game/start_up.h"
#include "game/texts.h"
#include "game/trim.h"
#include "stoneai/builtin_engine.h"
#include "stoneai/engine_probe.h"
#include "stoneai/position.h"

namespace weiqi::stoneai {
namespace {

// Tried before the search for a "gnugo" program, and then run in GTP mode; see EngineCommand.
constexpr const char* kDefaultEngine = "/usr/games/gnugo";

const char* SideName(bool black) { return black ? "b" : "w"; }

// to_chars writes the shortest decimal and ignores the locale: 1500 ms gives "1.5" and 30000 ms
// gives "30". Should the conversion fail, the text is the plain fraction "1500/1000".
std::string Seconds(std::chrono::milliseconds t) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, t.count() / 1000.0);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(t.count()) + "/1000";
}

}  // namespace

// Returns false so that a bool method can end with `return Failed(...)`, the reason being stored
// on the way.
bool GtpSession::Failed(const std::string& command, const GtpReply& reply) {
  problem_ = channel_.WhyFailed(command, reply);
  return false;
}

// The deadline is absolute, so several commands of one question share it. What is left is cut to
// whole milliseconds; with nothing left the command is not sent, and `timedOut_` tells AskGtp to
// add the time limit to the reason. `text` is filled from a refusal too, so callers go by the
// returned value.
bool GtpSession::Command(const std::string& command, Clock::time_point deadline,
                         std::string* text) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) {
    problem_ = Arg(Tr("Engine", "计算机引擎没有在限定时间内回答“%1”"), {command});
    timedOut_ = true;
    return false;
  }
  const GtpReply reply = channel_.Send(command, left);
  if (text) *text = reply.text;
  return reply.status == GtpReply::Status::Success || Failed(command, reply);
}

// Mirrors a pass the engine has made or accepted: no ko ban survives it and the other side is to
// move. `known_` must hold a position.
void GtpSession::Passed(bool black) {
  known_->KoBan.FillPoints(0);
  known_->BlackToMove = !black;
}

// Brings the engine to `position` with `black` to move by the cheapest of three ways: the same
// board needs at most a pass, a board one move further needs that move, and otherwise the board is
// cleared and built again. `known_` follows a command after the engine has accepted it. When this
// returns false the engine's state is uncertain, so both callers drop `known_`.
bool GtpSession::SetUp(const GameState& position, bool black, Clock::time_point deadline) {
  held_.reset();  // what follows is no longer the game we told
  if (known_) {
    // A side that was to move by the engine's record but did not play passed: the engine is
    // told, as a pass lifts the ko ban it would otherwise keep.
    const bool engineTurn = known_->BlackToMove;
    // Same stones: if the engine's record has Black to move and White is asked for, "play b pass"
    // brings the turn round. If the turn already agrees, nothing is sent.
    if (known_->Size == position.Size && known_->Board == position.Board) {
      if (engineTurn == black) return true;
      if (!Command(std::string("play ") + SideName(engineTurn) + " pass", deadline)) return false;
      Passed(engineTurn);
      return true;
    }
    // The new stone must be the opponent's, as `black` is to move next. Example: the record has
    // Black to move, Black is asked for, and one white stone is new. Black must have passed, so
    // "play b pass" goes first and the white move second. Had White been to move by the record,
    // the white move alone would do.
    if (const auto move = known_->Size == position.Size
                              ? SingleMoveBetween(*known_, position.Board, !black)
                              : std::nullopt) {
      if (engineTurn == black) {
        if (!Command(std::string("play ") + SideName(black) + " pass", deadline)) return false;
        Passed(black);
      }
      if (!Command(
              std::string("play ") + SideName(!black) + " " + FormatVertex(*move, known_->Size),
              deadline))
        return false;
      // The move is repeated on our copy so that its captures and ko ban match the engine's board
      // for the next comparison.
      PlaySide(*known_, !black, *move);
      return true;
    }
  }
  // Dropped before anything is sent, so that a set-up that breaks off halfway leaves no record of
  // a board the engine no longer has.
  known_.reset();
  const int size = position.Size;
  std::vector<std::string> commands = {"boardsize " + std::to_string(size), "clear_board"};
  // Our copy of the board the commands below will produce. It becomes `known_` after every command
  // has succeeded.
  GameState placed = FreshState();
  SetBoardSize(placed, size);
  // Where the side to move could take back a ko, the position is reached by that ko's capture,
  // so the engine keeps away from the point that may be banned.
  const std::vector<PossibleKo> kos = PossibleKos(position, black);
  // A position can end with one last capture only, so the first candidate alone is considered.
  std::optional<PossibleKo> ko = kos.empty() ? std::nullopt : std::optional(kos.front());
  if (ko) {
    // Only when the ko's two moves lead exactly to the position.
    GameState trial = FreshState();
    SetBoardSize(trial, size);
    // With Black to move, `point` is where Black could retake and `capturer` is the white stone
    // that took there. The trial lifts that white stone, lets Black play `point` and White play
    // `capturer` again. If the white move takes back just the one black stone, the board is the
    // wanted one; any other result drops the ko and the stones are placed plainly.
    trial.Board = position.Board;
    trial.Board(ko->capturer.col, ko->capturer.row) = kEmpty;
    if (!PlaySide(trial, black, ko->point) || !PlaySide(trial, !black, ko->capturer) ||
        !(trial.Board == position.Board))
      ko.reset();
  }
  // Queues the command without sending it; the whole list goes out together below.
  auto play = [&](bool side, Point p) {
    commands.push_back(std::string("play ") + SideName(side) + " " + FormatVertex(p, size));
  };
  // No chain of a position lacks a liberty, so placing its stones one by one never captures.
  for (int row = 1; row <= size; ++row)
    for (int col = 1; col <= size; ++col) {
      const int16 v = position.Board(col, row);
      // The capturing stone is left out here because it has to come last, as the move that takes
      // the ko.
      if (v == kEmpty || (ko && ko->capturer.col == col && ko->capturer.row == row)) continue;
      play(v == kBlack, {col, row});
      placed.Board(col, row) = v;
    }
  // The order matters: the side to move puts its stone into the ko first and the opponent then
  // captures it. The board ends as wanted, the opponent has moved last, and the same two moves on
  // `placed` give our copy the ban.
  if (ko) {
    play(black, ko->point);
    play(!black, ko->capturer);
    PlaySide(placed, black, ko->point);
    PlaySide(placed, !black, ko->capturer);
  }
  // Sent as one batch, so setting up costs one round trip rather than one per stone.
  const std::vector<GtpReply> replies = channel_.SendAll(commands, deadline);
  // Replies are matched to commands by position. A list cut short counts as a failure of the first
  // command without a reply.
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i >= replies.size()) return Failed(commands[i], GtpReply{});
    if (replies[i].status != GtpReply::Status::Success) return Failed(commands[i], replies[i]);
  }
  // Stones written straight into the board do not change the turn, so it is set here.
  placed.BlackToMove = black;
  known_ = placed;
  return true;
}

// Plays from a bare position. The engine's move or pass goes into `known_` as well, so that after
// the opponent's reply the next SetUp finds a single new move. A failure returns nothing with the
// reason in `problem_`.
std::optional<EngineAnswer> GtpSession::Genmove(const GameState& position, bool black,
                                                Clock::time_point deadline) {
  problem_.clear();
  timedOut_ = false;
  refused_ = false;
  std::string text;
  const std::string command = std::string("genmove ") + SideName(black);
  if (!SetUp(position, black, deadline) || !Command(command, deadline, &text)) {
    known_.reset();
    return std::nullopt;
  }
  const std::string word = AsciiLower(text);
  if (word == "pass") {
    Passed(black);  // the engine's own pass is on its record
    return EngineAnswer{EngineAnswer::Kind::Pass, {}};
  }
  // A resignation puts nothing on the board, so `known_` stays as SetUp left it.
  if (word == "resign") return EngineAnswer{EngineAnswer::Kind::Resign, {}};
  const std::optional<Point> move = ParseVertex(text, position.Size);
  if (!move) {
    known_.reset();
    problem_ = Arg(Tr("Engine", "计算机引擎对“%1”的回答“%2”不是着法"), {command, ShortText(text)});
    return std::nullopt;
  }
  // The engine holds its own move now; one the board's rules refuse leaves us not knowing.
  if (!PlaySide(*known_, black, *move)) known_.reset();
  return EngineAnswer{EngineAnswer::Kind::Move, *move};
}

// Returns nothing when the komi, the set-up or the question fails, or when the list of dead stones
// cannot be read. An empty list is a real answer: no stone is dead. `komi`, `seki` and `dame` are
// optional, and without them nothing is sent for them.
std::optional<std::vector<Point>> GtpSession::DeadStones(const GameState& position, bool black,
                                                         Clock::time_point deadline,
                                                         std::optional<float> komi,
                                                         std::vector<Point>* seki,
                                                         std::vector<Point>* dame) {
  std::string text;
  std::string komiCommand = "komi ";
  if (komi) {
    // Whatever the program's locale: "7.5", never "7,5".
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, *komi);
    komiCommand.append(number, written.ptr);
  }
  if ((komi && !Command(komiCommand, deadline)) || !SetUp(position, black, deadline) ||
      !Command("final_status_list dead", deadline, &text)) {
    known_.reset();
    return std::nullopt;
  }
  // All or nothing: one word that is not a point voids the whole reply, so half a list is never
  // taken for a full one. A reply without words gives an empty list.
  auto points = [&](const std::string& reply) -> std::optional<std::vector<Point>> {
    std::vector<Point> out;
    for (const std::string_view word : GtpWords(reply)) {
      const std::optional<Point> p = ParseVertex(word, position.Size);
      if (!p) return std::nullopt;
      out.push_back(*p);
    }
    return out;
  };
  auto dead = points(text);
  // Seki and dame are extra: an engine that cannot tell them still told the dead stones.
  for (auto [status, list] : {std::pair{"seki", seki}, std::pair{"dame", dame}}) {
    if (!list) continue;
    std::string reply;
    // If the dead stones are unknown or the engine refuses this status, the caller's list stays as
    // it was. A reply that cannot be read empties it.
    if (!dead || !Command(std::string("final_status_list ") + status, deadline, &reply)) continue;
    *list = points(reply).value_or(std::vector<Point>{});
  }
  return dead;
}

// Sends the commands as one batch and succeeds when each of them was accepted. It leaves `held_`
// alone, yet a failure may come after some commands took effect, so Reach clears `held_` before
// calling it.
bool GtpSession::SendEach(const std::vector<std::string>& commands, Clock::time_point deadline) {
  if (commands.empty()) return true;
  const std::vector<GtpReply> replies = channel_.SendAll(commands, deadline);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i >= replies.size()) return Failed(commands[i], GtpReply{});
    if (replies[i].status != GtpReply::Status::Success) return Failed(commands[i], replies[i]);
  }
  return true;
}

// Brings the engine to the end of `game` by its record of moves. The engine is first asked which
// commands it knows, and that answer is kept for later calls. Then it is caught up from `held_` if
// possible, or set up from the beginning. On success `held_` equals `game` and `commands_` has a
// value; callers rely on both.
bool GtpSession::Reach(const EngineGame& game, Clock::time_point deadline) {
  known_.reset();
  if (!commands_) {
    std::string text;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The wait is at least one millisecond, even when the deadline has passed. An engine that
    // refuses list_commands is still usable, with a default EngineCommands; an unusable reply
    // fails the call.
    const GtpReply reply =
        channel_.Send("list_commands", std::max(left, std::chrono::milliseconds(1)));
    if (reply.status == GtpReply::Status::Garbage) return Failed("list_commands", reply);
    commands_ = reply.status == GtpReply::Status::Success ? EngineCommands::Listed(reply.text)
                                                          : EngineCommands();
  }
  if (held_) {
    if (const auto catchUp = CatchUpCommands(*held_, game, *commands_)) {
      bool undone = true;
      // The undos go out apart from the rest, because the later commands fit only if every undo
      // was accepted. A refusal leads to the full set-up below, while a missing or unusable reply
      // ends the call.
      if (!catchUp->undos.empty()) {
        const std::vector<GtpReply> replies = channel_.SendAll(catchUp->undos, deadline);
        for (std::size_t i = 0; i < catchUp->undos.size() && undone; ++i) {
          if (i >= replies.size() || replies[i].status == GtpReply::Status::Garbage) {
            held_.reset();
            return Failed("undo", i < replies.size() ? replies[i] : GtpReply{});
          }
          undone = replies[i].status == GtpReply::Status::Success;
        }
      }
      // An engine that cannot undo that far is set up afresh below.
      if (undone) {
        // Forgotten while the commands are under way and set again once all are accepted, so a
        // batch that breaks off leaves no false record.
        held_.reset();
        if (!SendEach(catchUp->rest, deadline)) return false;
        held_ = game;
        return true;
      }
    }
  }
  held_.reset();
  if (!SendEach(SetUpCommands(game, *commands_), deadline)) return false;
  held_ = game;
  return true;
}

// Plays from a whole game: reach its position, tell the clock if there is one, ask for the move
// and check it. After a move or pass `held_` is the game with that move added; after a resignation
// it is the game as given.
std::optional<EngineAnswer> GtpSession::Genmove(const EngineGame& game, Clock::time_point deadline,
                                                const EngineClock* clock) {
  problem_.clear();
  timedOut_ = false;
  refused_ = false;
  std::string text;
  const std::string command = std::string("genmove ") + SideName(game.blackToMove);
  if (!Reach(game, deadline)) {
    held_.reset();
    return std::nullopt;
  }
  if (clock) {
    // An engine that refuses its time still plays; one that talks nonsense has failed.
    const std::vector<std::string> told =
        ClockCommands(*clock, game.blackToMove, toldClock_, *commands_);
    const std::vector<GtpReply> replies = channel_.SendAll(told, deadline);
    for (std::size_t i = 0; i < told.size(); ++i)
      if (i >= replies.size() || replies[i].status == GtpReply::Status::Garbage) {
        held_.reset();
        Failed(told[i], i < replies.size() ? replies[i] : GtpReply{});
        return std::nullopt;
      }
    // Remembered once every reply was usable, as ClockCommands is given the clock told last time.
    toldClock_ = *clock;
  }
  if (!Command(command, deadline, &text)) {
    held_.reset();
    return std::nullopt;
  }
  const std::string word = AsciiLower(text);
  if (word == "resign") return EngineAnswer{EngineAnswer::Kind::Resign, {}};
  GameMove move{game.blackToMove, std::nullopt};
  if (word != "pass") {
    move.point = ParseVertex(text, game.size);
    // WhyNotPlayable gives an empty text for a move that may be played. If no position can be made
    // from the game, the move is taken without this check.
    const std::optional<GameState> position = PositionOf(game);
    const std::string why = !move.point ? std::string()
                            : position  ? WhyNotPlayable(*position, *move.point)
                                        : "";
    if (!move.point || !why.empty()) {
      // The engine has already put its move on its own board, which no longer matches ours, so the
      // record goes. `refused_` keeps AskGtp from asking again.
      held_.reset();
      refused_ = true;
      problem_ = move.point ? Arg(Tr("Engine", "计算机引擎对“%1”的回答“%2”不能下：%3"),
                                  {command, ShortText(text), why})
                            : Arg(Tr("Engine", "计算机引擎对“%1”的回答“%2”不是着法"),
                                  {command, ShortText(text)});
      return std::nullopt;
    }
  }
  // With 10 moves in the game `held_` now has 11. When the caller comes back with the opponent's
  // reply, a game of 12, a single move is new to the engine.
  held_->moves.push_back(move);
  held_->blackToMove = !game.blackToMove;
  if (!move.point) return EngineAnswer{EngineAnswer::Kind::Pass, {}};
  return EngineAnswer{EngineAnswer::Kind::Move, *move.point};
}

// Works on a copy of the game without stones or moves, keeping its other data such as size and
// rules. The returned points are already on the engine's board, and White is to move.
std::optional<std::vector<Point>> GtpSession::PlaceHandicap(const EngineGame& game, int stones,
                                                            Clock::time_point deadline) {
  problem_.clear();
  timedOut_ = false;
  refused_ = false;
  EngineGame empty = game;
  empty.blackStones.clear();
  empty.whiteStones.clear();
  empty.moves.clear();
  empty.blackToMove = true;
  if (!Reach(empty, deadline)) return std::nullopt;
  // An engine without this command gets the standard points as set-up stones, so both ways end
  // with the same kind of record.
  if (!commands_->Knows("place_free_handicap")) {
    EngineGame placed = empty;
    placed.blackStones = StandardHandicap(game.size, stones);
    placed.blackToMove = false;
    if (!Reach(placed, deadline)) return std::nullopt;
    return placed.blackStones;
  }
  const std::string command = "place_free_handicap " + std::to_string(stones);
  std::string text;
  if (!Command(command, deadline, &text)) {
    held_.reset();
    return std::nullopt;
  }
  // The engine has placed stones we have not checked yet; the record returns when the points prove
  // good.
  held_.reset();
  std::vector<Point> points;
  std::string why;
  for (const std::string_view word : GtpWords(text)) {
    const std::optional<Point> p = ParseVertex(word, game.size);
    if (!p)
      why = Arg(Tr("Engine", "“%1”不是棋盘上的点"), {ShortText(word)});
    else if (std::find(points.begin(), points.end(), *p) != points.end())
      why = Arg(Tr("Engine", "%1 已有棋子"), {word});
    else
      points.push_back(*p);
    if (!why.empty()) break;
  }
  // Fewer stones than asked for are accepted, none or more are not: for 9 stones a reply of 7
  // points passes, while 0 or 10 points are refused.
  if (why.empty() && (points.empty() || points.size() > static_cast<std::size_t>(stones)))
    why = Arg(Tr("Engine", "不是 %1 个让子的位置"), {std::to_string(stones)});
  if (!why.empty()) {
    refused_ = true;
    problem_ =
        Arg(Tr("Engine", "计算机引擎对“%1”的回答“%2”有误：%3"), {command, ShortText(text), why});
    return std::nullopt;
  }
  // Describes the engine's board as it now is, so the first Genmove of this game can go on from it
  // without a new set-up.
  held_ = empty;
  held_->blackStones = points;
  held_->blackToMove = false;
  return points;
}

StoneAi::StoneAi() = default;

// Selects the slot for a command line without starting anything. A slot that already has this
// `argv` keeps its process and session. Otherwise the one used longest ago is taken over: of two
// slots with `used` 5 and 3, the one with 3 is stopped and its session forgotten, as its record
// belongs to the old process.
void StoneAi::Use(const std::vector<std::string>& argv) {
  Engine* chosen = nullptr;
  for (Engine& e : engines_)
    if (e.argv == argv) chosen = &e;
  if (!chosen) {
    chosen = &engines_[0];
    for (Engine& e : engines_)
      if (e.used < chosen->used) chosen = &e;
    chosen->process.Stop();
    chosen->session.Forget();
    chosen->argv = argv;
  }
  chosen->used = ++uses_;
  current_ = chosen;
}

// Nothing means that the named engine's command could not be used, with the reason set. An empty
// command line is a different result: it comes from the settings, and the callers then look at why
// it is empty.
std::optional<std::vector<std::string>> StoneAi::CommandOf(const std::string& engine,
                                                           const EngineSettings& settings) {
  if (engine.empty()) return EngineCommand(settings);
  auto argv = SplitCommandLine(engine);
  if (!argv || argv->empty()) {
    reason_ = Arg(Tr("Engine", "引擎命令有不成对的引号：%1"), {ShortText(engine)});
    return std::nullopt;
  }
  return argv;
}

// Keeps a running process with the same command line unless a restart is wanted. The session is
// forgotten before a start because a new process knows nothing of the earlier board.
bool StoneAi::EnsureProcess(const std::vector<std::string>& argv, bool restart) {
  Use(argv);
  if (!restart && process().running() && process().argv() == argv) return true;
  session().Forget();
  return process().Start(argv, &reason_);
}

// Asks the engine of the settings at most twice, the second time after a restart. There is no
// built-in answer here: without an engine command it returns nothing.
std::optional<std::vector<Point>> StoneAi::DeadStones(
    const std::int16_t* cells, bool black, std::optional<std::chrono::milliseconds> limit,
    std::optional<float> komi, std::function<bool()> cancelled, std::vector<Point>* seki,
    std::vector<Point>* dame) {
  GameState position = FreshState();
  if (!LoadBoard(position, cells)) return std::nullopt;
  position.BlackToMove = black;
  const EngineSettings settings = ReadSettings();
  const std::vector<std::string> argv = EngineCommand(settings);
  if (argv.empty()) return std::nullopt;
  // One deadline for the whole question, a restart included; an engine still thinking when it
  // passes is killed, so nothing keeps working on an answer nobody waits for.
  const Clock::time_point deadline = Clock::now() + limit.value_or(settings.timeout);
  Use(argv);  // the cancel goes to the process that will be asked
  // Takes the cancel function off the process on every way out, so a later question to the same
  // process is not stopped by it. EnsureProcess selects the same `argv` again, so the reference
  // stays with the process being asked.
  struct Cancel {
    GtpProcess& process;
    ~Cancel() { process.SetCancel({}); }
  } cancel{process()};
  process().SetCancel(cancelled);
  for (int attempt = 0; attempt < 2 && Clock::now() < deadline; ++attempt) {
    if (cancelled && cancelled()) break;
    if (!EnsureProcess(argv, attempt > 0)) continue;
    if (auto dead = session().DeadStones(position, black, deadline, komi, seki, dame)) return dead;
    process().Stop();
  }
  return std::nullopt;
}

// An empty result has three causes: the built-in engine is chosen, the command cannot be split, or
// no gnugo is found. Callers tell the second from the others by `settings.command` not being empty
// while `builtin` is off.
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

// Answers from a bare board, without the game's moves. A note from reading the settings reaches
// the reason when no move came of it.
EngineAnswer StoneAi::Move(const std::int16_t* cells, bool black) {
  reason_.clear();
  GameState position = FreshState();
  if (!LoadBoard(position, cells)) {
    reason_ = Tr("Engine", "棋盘数据有误");
    return {};
  }
  position.BlackToMove = black;
  std::string note;
  const EngineSettings settings = settings_.Read(&note);
  const std::vector<std::string> argv = EngineCommand(settings);
  EngineAnswer answer;
  if (argv.empty()) {
    // A command that was set but cannot be split is a mistake to report, not a reason to
    // play with another engine.
    if (!settings.builtin && !settings.command.empty())
      reason_ = Arg(Tr("Engine", "设置文件 [engine] 段的 command 有不成对的引号：%1"),
                    {ShortText(settings.command)});
    else
      answer = Builtin(position, black);
  } else {
    answer = ViaGtp(position, black, argv, settings.timeout);
  }
  if (answer.kind == EngineAnswer::Kind::NoMove && !note.empty())
    reason_ = reason_.empty() ? note : Arg(Tr("Engine", "%1；%2"), {reason_, note});
  return answer;
}

// Runs `ask` on the engine for `argv` and, if it fails, once more on a restarted one. True means
// `ask` succeeded; otherwise `reason_` says why. A failed start, a stop by the user or a refused
// answer ends it without another try.
bool StoneAi::AskGtp(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                     const std::function<bool(Clock::time_point)>& ask) {
  const Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + timeout;
  Use(argv);
  // An engine stopped by the user ("停止") is not started again for this call.
  const unsigned interruptions = process().Interruptions();

  // Compares the count with the one taken at the beginning, so a stop from before this call does
  // not matter. The process is stopped again here since it may have been started after the user's
  // stop.
  auto stopped = [&] {
    if (process().Interruptions() == interruptions) return false;
    process().Stop();
    session().Forget();
    reason_ = Tr("Engine", "计算机引擎已停止");
    return true;
  };
  for (int attempt = 0; attempt < 2; ++attempt) {
    // With a limit of 30 s, a first try that fails after 5 s gives the second until 35 s. One that
    // fails after 32 s gives it until 60 s, not 62, so the deadlines stay within twice the limit.
    if (attempt > 0) deadline = std::min(Clock::now() + timeout, start + 2 * timeout);
    if (attempt > 0 || !process().running() || process().argv() != argv) {
      session().Forget();
      if (!process().Start(argv, &reason_)) return false;
    }
    // Stopped while it started: the guard may not have been there to hear it.
    if (stopped()) return false;
    if (ask(deadline)) return true;
    // Looked at before the session's problem: an interrupted question fails as well, and would
    // otherwise be reported as the engine's fault and asked again.
    if (stopped()) return false;
    reason_ = session().problem();
    if (process().timedOut() || session().timedOut())
      reason_ +=
          Arg(Tr("Engine", "（限时 %1 秒，见设置文件 [engine] 段的 timeout）"), {Seconds(timeout)});
    // An answer our rules refuse would come again from a restarted engine.
    if (session().refused()) return false;
    process().Stop();
  }
  return false;
}

// Answers from the whole game. The built-in engine takes its position from the game's record, so
// it needs none of the guessing about ko that Builtin does.
EngineAnswer StoneAi::Play(const EngineGame& game, const EngineClock* clock,
                           const std::string& engine) {
  reason_.clear();
  // The position Builtin remembers does not belong to this game; without it, its next call starts
  // with no assumption about the last move.
  builtinLast_.reset();
  std::string note;
  const EngineSettings settings = settings_.Read(&note);
  const std::optional<std::vector<std::string>> command = CommandOf(engine, settings);
  if (!command) return {};
  const std::vector<std::string> argv = WithRulesOption(*command, game.rules);
  EngineAnswer answer;
  if (argv.empty()) {
    if (!settings.builtin && !settings.command.empty()) {
      reason_ = Arg(Tr("Engine", "设置文件 [engine] 段的 command 有不成对的引号：%1"),
                    {ShortText(settings.command)});
    } else if (const std::optional<GameState> position = PositionOf(game)) {
      const std::optional<Point> move = ChooseBuiltinMove(*position);
      answer = move ? EngineAnswer{EngineAnswer::Kind::Move, *move}
                    : EngineAnswer{EngineAnswer::Kind::Pass, {}};
    } else {
      reason_ = Tr("Engine", "棋局数据有误");
    }
  } else {
    // A restart may take a second limit: both fit within the clock's.
    std::chrono::milliseconds limit = settings.timeout;
    // For a move limit of 10000 ms each try gets at most 5000 ms, as AskGtp may need two. A try is
    // not cut below 50 ms by the clock.
    if (clock && clock->moveLimitMs > 0)
      limit = std::min(limit, std::chrono::milliseconds(std::max(clock->moveLimitMs / 2, 50)));
    // The game's caller may name the engine: which one failed goes with why.
    if (!AskGtp(argv, limit,
                [&](Clock::time_point deadline) {
                  const auto got = session().Genmove(game, deadline, clock);
                  if (got) answer = *got;
                  return got.has_value();
                }) &&
        reason_ != Tr("Engine", "计算机引擎已停止"))
      reason_ = WithEngineCommand(reason_, argv);
  }
  if (answer.kind == EngineAnswer::Kind::NoMove && !note.empty())
    reason_ = reason_.empty() ? note : Arg(Tr("Engine", "%1；%2"), {reason_, note});
  return answer;
}

// Without an engine the standard points are returned. With one, its own choice is taken through
// AskGtp, so a failure is retried as for a move.
std::optional<std::vector<Point>> StoneAi::PlaceHandicap(const EngineGame& game, int stones,
                                                         const std::string& engine) {
  reason_.clear();
  std::string note;
  const EngineSettings settings = settings_.Read(&note);
  const std::optional<std::vector<std::string>> command = CommandOf(engine, settings);
  if (!command) return std::nullopt;
  const std::vector<std::string> argv = WithRulesOption(*command, game.rules);
  if (argv.empty()) {
    if (!settings.builtin && !settings.command.empty()) {
      reason_ = Arg(Tr("Engine", "设置文件 [engine] 段的 command 有不成对的引号：%1"),
                    {ShortText(settings.command)});
      return std::nullopt;
    }
    return StandardHandicap(game.size, stones);
  }
  std::optional<std::vector<Point>> points;
  if (!AskGtp(argv, settings.timeout,
              [&](Clock::time_point deadline) {
                points = session().PlaceHandicap(game, stones, deadline);
                return points.has_value();
              }) &&
      reason_ != Tr("Engine", "计算机引擎已停止"))
    reason_ = WithEngineCommand(reason_, argv);
  if (!points && !note.empty())
    reason_ = reason_.empty() ? note : Arg(Tr("Engine", "%1；%2"), {reason_, note});
  return points;
}

// Works out which ko points are banned, as a bare board does not tell, and then lets the built-in
// engine choose. `builtinLast_` holds the position after its last answer. If the given board is
// one opposing move further, replaying that move yields the exact ban.
EngineAnswer StoneAi::Builtin(const GameState& given, bool black) {
  GameState position = given;
  // The ko ban is known only when the position follows from the last one by one move.
  bool koKnown = false;
  if (builtinLast_) {
    GameState last = *builtinLast_;
    if (last.Size != given.Size) {
      // another game: nothing of the last one holds
    } else if (last.Board == given.Board && last.BlackToMove == black) {
      // The same question asked again: the ban found last time still holds.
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
    for (const PossibleKo& ko : PossibleKos(given, black))
      position.KoBan(ko.point.col, ko.point.row) = 1;
  position.BlackToMove = black;
  const std::optional<Point> move = ChooseBuiltinMove(position);
  if (!move) {
    // Kept with the same side to move and the same ban, so asking again gives the same position to
    // choose from.
    builtinLast_ = position;
    return {EngineAnswer::Kind::Pass, {}};
  }
  PlaySide(position, black, *move);
  builtinLast_ = position;
  return {EngineAnswer::Kind::Move, *move};
}

// If AskGtp fails, the answer keeps its default and `reason_` holds the cause for Move to pass on.
EngineAnswer StoneAi::ViaGtp(const GameState& position, bool black,
                             const std::vector<std::string>& argv,
                             std::chrono::milliseconds timeout) {
  EngineAnswer answer;
  AskGtp(argv, timeout, [&](Clock::time_point deadline) {
    const auto got = session().Genmove(position, black, deadline);
    if (got) answer = *got;
    return got.has_value();
  });
  return answer;
}

}  // namespace weiqi::stoneai
