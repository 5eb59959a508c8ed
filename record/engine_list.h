// The engines the player can choose from: the settings file's [engines] group, one
// "NAME=COMMAND LINE" a line, read and written without Qt for the window, weiqi-tool and the
// engine library alike. The name is everything before the first '=' (spaces inside kept),
// compared without case as INI keys are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace weiqi {

struct EngineEntry {
  std::string name, command;
  bool operator==(const EngineEntry&) const = default;
};

struct EngineList {
  std::vector<EngineEntry> engines;  // in the file's order, each name once
  std::vector<std::string> notes;    // lines passed over, and why, for the user
};

// The name GNU Go is listed under when the list is empty.
inline constexpr std::string_view kGnuGoEngineName = "gnugo";

// The [engines] group of an INI text. A line without a command, or with a name that an
// earlier line has, is passed over with a note; the first of two equal names stands.
EngineList ParseEngineList(std::string_view ini);

// The list as the player sees it: `gnugoProgram` (when not empty) as "gnugo" when the
// settings list none.
EngineList EffectiveEngineList(std::string_view ini, const std::string& gnugoProgram);

// The entry called `name` (without case), or null.
const EngineEntry* FindEngine(const std::vector<EngineEntry>& engines, std::string_view name);

// Why `name` with `command` cannot join `engines`, for the user; nothing when it can.
std::optional<std::string> WhyNotAddable(const std::vector<EngineEntry>& engines,
                                         std::string_view name, std::string_view command);

// The group's lines, "NAME=COMMAND LINE" each, that ParseEngineList reads back as `engines`.
std::vector<std::string> EngineListLines(const std::vector<EngineEntry>& engines);

}  // namespace weiqi
