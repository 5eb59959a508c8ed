// What the library does for one call of `xb`: keeps the GTP engine process between calls,
// brings it to the position it is given and asks it for a move, or plays with the built-in
// engine when no GTP engine is installed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "stoneai/game_commands.h"
#include "stoneai/gtp.h"
#include "stoneai/gtp_process.h"
#include "stoneai/settings.h"

namespace weiqi::stoneai {

struct EngineAnswer {
  enum class Kind { Move, Pass, Resign, NoMove } kind = Kind::NoMove;
  Point move;  // for Move
  bool operator==(const EngineAnswer&) const = default;
};

// Brings a GTP engine to a position and asks it for the move of one side. It remembers what
// the engine holds, so a position that is the last one plus one opposing move is sent as just
// that move (the engine then knows about ko); anything else is set up afresh.
class GtpSession {
 public:
  explicit GtpSession(GtpChannel& channel) : channel_(channel) {}
  // Precondition: position from FreshState() with the board to play on.
  // Failure of any command (no answer by the deadline, death, garbage, a refused command, an
  // answer that is no move) gives nothing, the reason in problem(), and the session forgets
  // what the engine holds. Setting up and the move share the one deadline.
  std::optional<EngineAnswer> Genmove(const GameState& position, bool black,
                                      Clock::time_point deadline);
  std::optional<EngineAnswer> Genmove(const GameState& position, bool black,
                                      std::chrono::milliseconds timeout) {
    return Genmove(position, black, Clock::now() + timeout);
  }
  // The stones the engine holds dead in the position (`final_status_list dead`), black to
  // move or not, by the deadline, the engine told the komi first when there is one; nothing
  // when a command fails or a vertex is no point of the board.
  // `seki` and `dame`, when given, get `final_status_list seki` and `dame` too (empty where
  // the engine cannot tell them).
  std::optional<std::vector<Point>> DeadStones(const GameState& position, bool black,
                                               Clock::time_point deadline,
                                               std::optional<float> komi = std::nullopt,
                                               std::vector<Point>* seki = nullptr,
                                               std::vector<Point>* dame = nullptr);
  // The game path: the engine is brought to `game` by its moves in order (only those it does
  // not hold yet, or `undo` back to the ones it shares) and asked for the move of the side to
  // move. An answer our rules refuse (an occupied point, a ko retake, suicide) fails with the
  // answer named, and refused() set: asking again would get the same.
  // With a clock, the engine hears its time (ClockCommands) before genmove.
  std::optional<EngineAnswer> Genmove(const EngineGame& game, Clock::time_point deadline,
                                      const EngineClock* clock = nullptr);
  // `place_free_handicap stones` on an empty board, the engine choosing the points; where it
  // does not know the command, the standard star points, told by set_free_handicap. Fails
  // with the answer named when a point is off the board or given twice.
  std::optional<std::vector<Point>> PlaceHandicap(const EngineGame& game, int stones,
                                                  Clock::time_point deadline);
  // After a restart the engine holds nothing we know of.
  void Forget() {
    known_.reset();
    held_.reset();
    commands_.reset();
    toldClock_.reset();
  }
  bool refused() const { return refused_; }
  // Why the last Genmove gave nothing, for the user.
  const std::string& problem() const { return problem_; }
  // Whether that was because the deadline had passed before a command could be sent.
  bool timedOut() const { return timedOut_; }

 private:
  bool Command(const std::string& command, Clock::time_point deadline, std::string* text = nullptr);
  bool Failed(const std::string& command, const GtpReply& reply);
  bool SetUp(const GameState& position, bool black, Clock::time_point deadline);
  // The engine holds a pass of that side.
  void Passed(bool black);
  bool SendEach(const std::vector<std::string>& commands, Clock::time_point deadline);
  bool Reach(const EngineGame& game, Clock::time_point deadline);

  GtpChannel& channel_;
  std::optional<GameState> known_;          // the position the engine holds, set up from a board
  std::optional<EngineGame> held_;          // the game the engine holds, told by its moves
  std::optional<EngineCommands> commands_;  // what the engine listed, asked once per process
  std::optional<EngineClock> toldClock_;    // the time settings the engine was told
  bool refused_ = false;
  std::string problem_;
  bool timedOut_ = false;
};

// The whole library behind `xb`. Not thread-safe: the caller makes one call at a time.
class StoneAi {
 public:
  StoneAi();
  // Precondition: cells holds the 441 values of the board table.
  EngineAnswer Move(const std::int16_t* cells, bool black);
  // The same for a whole game, told to a GTP engine by its moves (GtpSession's game path); the
  // built-in engine plays on the game's position with its real ko ban.
  // With a clock, the engine is told its time and the answer is due within the smaller of
  // the settings' limit and the clock's.
  // `engine`, when not empty, is the command line of the GTP engine to play with instead of
  // the settings' one; each engine keeps a process of its own between calls, so that two
  // engines can play each other.
  EngineAnswer Play(const EngineGame& game, const EngineClock* clock = nullptr,
                    const std::string& engine = {});
  // Where `stones` free handicap stones go on an empty board: the GTP engine's choice, the
  // standard star points for the built-in engine; nothing when the engine fails.
  std::optional<std::vector<Point>> PlaceHandicap(const EngineGame& game, int stones,
                                                  const std::string& engine = {});
  // From any thread: ends the GTP engine a call is waiting for; that call gives no move, and
  // the next one starts a fresh engine.
  void Interrupt() {
    for (Engine& e : engines_) e.process.Interrupt();
  }
  // Why the last Move gave no move, for the user; empty when it gave one.
  const std::string& reason() const { return reason_; }

  // The dead stones by the GTP engine of the settings, asked over the same process as the
  // moves; nothing when there is no GTP engine or it cannot tell within `limit` (by default
  // the settings' timeout), restart included. An engine that had no answer by then is gone.
  // `cancelled`, when given, is asked while the engine thinks: true gives up as at the limit.
  // Precondition: cells holds the 441 values of the board table.
  std::optional<std::vector<Point>> DeadStones(
      const std::int16_t* cells, bool black,
      std::optional<std::chrono::milliseconds> limit = std::nullopt,
      std::optional<float> komi = std::nullopt, std::function<bool()> cancelled = {},
      std::vector<Point>* seki = nullptr, std::vector<Point>* dame = nullptr);

  // The command line of the GTP engine for these settings; empty for the built-in engine.
  static std::vector<std::string> EngineCommand(const EngineSettings& settings);

 private:
  EngineAnswer Builtin(const GameState& position, bool black);
  EngineAnswer ViaGtp(const GameState& position, bool black, const std::vector<std::string>& argv,
                      std::chrono::milliseconds timeout);

  bool EnsureProcess(const std::vector<std::string>& argv, bool restart);
  // Runs `ask` against the GTP engine with one deadline, restarting a failed engine once as
  // ViaGtp does; false with reason_ set when both tries fail.
  bool AskGtp(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
              const std::function<bool(Clock::time_point)>& ask);

  // One engine process and what it holds; a few of them, so that engines taking turns each
  // keep their game.
  struct Engine {
    GtpProcess process;
    GtpSession session{process};
    std::vector<std::string> argv;  // what it runs, or ran last
    std::uint64_t used = 0;
  };
  // The engine for `argv` becomes the current one: its own process if it has one, else the
  // one used longest ago, stopped.
  void Use(const std::vector<std::string>& argv);
  // The command line of `engine`, else the settings' engine; nothing with reason_ set when
  // `engine` cannot be split.
  std::optional<std::vector<std::string>> CommandOf(const std::string& engine,
                                                    const EngineSettings& settings);
  GtpProcess& process() { return current_->process; }
  GtpSession& session() { return current_->session; }

  std::array<Engine, 4> engines_;
  Engine* current_ = &engines_[0];
  std::uint64_t uses_ = 0;
  SettingsFile settings_;
  std::string reason_;
  std::optional<GameState> builtinLast_;  // the built-in engine's last position, after its move
};

}  // namespace weiqi::stoneai
