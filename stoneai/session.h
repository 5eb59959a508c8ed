// What the library does for one call of `xb`: keeps the GTP engine process between calls,
// brings it to the position it is given and asks it for a move, or plays with the built-in
// engine when no GTP engine is installed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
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
  std::optional<std::vector<Point>> DeadStones(const GameState& position, bool black,
                                               Clock::time_point deadline,
                                               std::optional<float> komi = std::nullopt);
  // After a restart the engine holds nothing we know of.
  void Forget() { known_.reset(); }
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

  GtpChannel& channel_;
  std::optional<GameState> known_;  // the position the engine holds
  std::string problem_;
  bool timedOut_ = false;
};

// The whole library behind `xb`. Not thread-safe: the caller makes one call at a time.
class StoneAi {
 public:
  StoneAi();
  // Precondition: cells holds the 441 values of the board table.
  EngineAnswer Move(const std::int16_t* cells, bool black);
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
      std::optional<float> komi = std::nullopt, std::function<bool()> cancelled = {});

  // The command line of the GTP engine for these settings; empty for the built-in engine.
  static std::vector<std::string> EngineCommand(const EngineSettings& settings);

 private:
  EngineAnswer Builtin(const GameState& position, bool black);
  EngineAnswer ViaGtp(const GameState& position, bool black, const std::vector<std::string>& argv,
                      std::chrono::milliseconds timeout);

  bool EnsureProcess(const std::vector<std::string>& argv, bool restart);

  GtpProcess process_;
  GtpSession session_;
  SettingsFile settings_;
  std::string reason_;
  std::optional<GameState> builtinLast_;  // the built-in engine's last position, after its move
};

}  // namespace weiqi::stoneai
