// The engine's part of the program's settings file (INI): group [engine], keys
//   command = the GTP engine to run, split into arguments (default GNU Go)
//   builtin = true to play with the built-in engine even when a GTP engine is installed
//   timeout = seconds one call may wait for the GTP engine, setting up included (default 60)
// and group [review], the hints, estimates and reviews by GNU Go:
//   jobs = engine processes a review runs at once (default: the processors less one)
//   level = GNU Go's level for a review (default 1)
//   threshold = points a move may lose before the review calls it a mistake (default 5)
//   line = moves of the better line shown for a mistake (default 4)
//   timeout = seconds for one position of a review (default 30)
//   visits = with an engine that analyses (kata-analyze, lz-analyze): the visits of one
//     position (default 400); seconds = the seconds of one position instead, when given
//   winrate = points of percent a move's win rate for its player may fall before it is a
//     mistake (default 10); points = the score lead it may lose likewise (default 5)
//   estimate = "move" to estimate the score after every move, else only when asked
//   weakgroups = true to mark the groups GNU Go holds critical or dead with the estimate
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "record/file_access.h"

namespace weiqi::stoneai {

struct ReviewSettings {
  int jobs = 0;  // 0: the processors less one
  int level = 1;
  double threshold = 5;
  int line = 4;
  std::chrono::milliseconds timeout{30'000};
  bool estimateEveryMove = false;
  bool weakGroups = false;
  int visits = 400;
  double seconds = 0;  // 0: by visits
  double winRateThreshold = 10;
  double pointsThreshold = 5;
  bool operator==(const ReviewSettings&) const = default;
};

struct EngineSettings {
  std::string command;  // empty: the default engine
  bool builtin = false;
  std::chrono::milliseconds timeout{60'000};
  bool operator==(const EngineSettings&) const = default;
};

// The shortest timeout taken, in seconds.
inline constexpr double kMinTimeoutSeconds = 0.1;

// The settings in an INI text; unknown groups, keys and malformed lines are passed over. A
// timeout below kMinTimeoutSeconds is refused: the default stays, and `note` (if given) says
// so; otherwise the note is empty.
EngineSettings ParseSettings(std::string_view ini, std::string* note = nullptr);
// Its [review] group, likewise; a value out of range keeps the default.
ReviewSettings ParseReviewSettings(std::string_view ini);

// $XDG_CONFIG_HOME/weiqi/weiqi.conf, else ~/.config/weiqi/weiqi.conf; empty when neither
// variable is set.
std::string SettingsFilePath();

// A settings file is a few lines; anything larger is no settings file.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The settings from SettingsFilePath(); the defaults when the file cannot be read.
EngineSettings ReadSettings();
ReviewSettings ReadReviewSettings();

// The settings file as one call after another sees it: read again only when it changed
// (another file, size, or modification or change time). Only a regular file of at most
// kMaxSettingsBytes is read, so a FIFO or a device never blocks or floods a call; for
// anything else the defaults, with a note saying why.
class SettingsFile {
 public:
  // `note` (if given) becomes empty or says why the file was passed over.
  EngineSettings Read(std::string* note = nullptr);
  // The [review] group as the last Read found it.
  const ReviewSettings& review() const { return review_; }

 private:
  struct Stamp {
    std::string path;
    FileStamp file;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp_;
  EngineSettings settings_;
  ReviewSettings review_;
  std::string note_;
};

}  // namespace weiqi::stoneai
