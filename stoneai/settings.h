// The engine's part of the program's settings file (INI): group [engine], keys
//   command = the GTP engine to run, split into arguments (default GNU Go)
//   builtin = true to play with the built-in engine even when a GTP engine is installed
//   timeout = seconds one call may wait for the GTP engine, setting up included (default 60)
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace weiqi::stoneai {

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

// $XDG_CONFIG_HOME/weiqi/weiqi.conf, else ~/.config/weiqi/weiqi.conf; empty when neither
// variable is set.
std::string SettingsFilePath();

// A settings file is a few lines; anything larger is no settings file.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The settings from SettingsFilePath(); the defaults when the file cannot be read.
EngineSettings ReadSettings();

// The settings file as one call after another sees it: read again only when it changed
// (another file, size, or modification or change time). Only a regular file of at most
// kMaxSettingsBytes is read, so a FIFO or a device never blocks or floods a call; for
// anything else the defaults, with a note saying why.
class SettingsFile {
 public:
  // `note` (if given) becomes empty or says why the file was passed over.
  EngineSettings Read(std::string* note = nullptr);

 private:
  struct Stamp {
    std::string path;
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified = 0, changed = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::optional<Stamp> stamp_;
  EngineSettings settings_;
  std::string note_;
};

}  // namespace weiqi::stoneai
