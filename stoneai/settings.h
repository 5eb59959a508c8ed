// The engine's part of the program's settings file (INI): group [engine], keys
//   command = the GTP engine to run, split into arguments (default GNU Go)
//   builtin = true to play with the built-in engine even when a GTP engine is installed
//   timeout = seconds to wait for any one answer of the GTP engine (default 60)
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace weiqi::stoneai {

struct EngineSettings {
  std::string command;  // empty: the default engine
  bool builtin = false;
  std::chrono::milliseconds timeout{60'000};
  bool operator==(const EngineSettings&) const = default;
};

// The settings in an INI text; unknown groups, keys and malformed lines are passed over.
EngineSettings ParseSettings(std::string_view ini);

// $XDG_CONFIG_HOME/weiqi/weiqi.conf, else ~/.config/weiqi/weiqi.conf; empty when neither
// variable is set.
std::string SettingsFilePath();

// The settings from SettingsFilePath(); the defaults when the file cannot be read.
EngineSettings ReadSettings();

}  // namespace weiqi::stoneai
