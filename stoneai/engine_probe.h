// The engines the player chooses from, as weiqi-tool and the library find them, and an engine
// tried as a player tries it before choosing it: started, asked who it is and what it can do,
// and ended.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "record/engine_list.h"
#include "record/result.h"

namespace weiqi::stoneai {

struct EngineIdentity {
  std::string name, version;          // its answers to `name` and `version`
  std::vector<std::string> commands;  // what `list_commands` lists
  bool operator==(const EngineIdentity&) const = default;
};

// The engine of `command` (a command line, as the settings' [engine] command), asked within
// `limit` in all; the engine is ended before this returns. The error says why plainly: not
// found, not executable, its exit status, no answer in time, a refused command, the command
// line's unmatched quote.
Result<EngineIdentity, std::string> ProbeEngine(const std::string& command,
                                                std::chrono::milliseconds limit);

// `why` an engine failed, with its command line unless it names the program already.
std::string WithEngineCommand(const std::string& why, const std::vector<std::string>& argv);

// The settings file's engine list, with GNU Go as "gnugo" when it lists none and GNU Go is
// installed; its notes say what was passed over.
EngineList ReadEngineList();

// The command line of the engine called `name` in that list; nothing, with why in `why`,
// when it lists none of that name.
std::optional<std::string> EngineCommandNamed(std::string_view name, std::string& why);

}  // namespace weiqi::stoneai
