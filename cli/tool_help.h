// weiqi-tool's help, one row a command: its usage, what it does and every option it takes.
// `--help` prints the rows in this order, in the program's language; Run takes exactly these
// commands. A new command or option is a new row or an edit of its row.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace weiqi::tool {

struct CommandHelp {
  const char* name;   // as typed: "replay"
  const char* usage;  // TrNoop in "Tool": the command line(s), "replay 文件… [--line K]"
  const char* text;   // TrNoop in "Tool": what it does, each line indented by six spaces
  std::vector<std::string_view> options;  // every option it takes, as typed: "--line"
};

std::span<const CommandHelp> Commands();
// The row of `name`, or nullptr for a command weiqi-tool does not take.
const CommandHelp* FindCommand(std::string_view name);
// The whole of `--help`, translated.
std::string HelpText();

}  // namespace weiqi::tool
