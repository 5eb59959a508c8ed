#include "record/engine_list.h"

#include "game/texts.h"
#include "game/trim.h"

namespace weiqi {

EngineList ParseEngineList(std::string_view ini) {
  EngineList out;
  bool inside = false;
  int number = 0;
  while (!ini.empty()) {
    const std::size_t end = ini.find('\n');
    const std::string_view line = Trim(ini.substr(0, end));
    ini.remove_prefix(end == std::string_view::npos ? ini.size() : end + 1);
    ++number;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      inside = line.back() == ']' && AsciiLower(Trim(line.substr(1, line.size() - 2))) == "engines";
      continue;
    }
    if (!inside) continue;
    const std::size_t eq = line.find('=');
    const std::string name(Trim(line.substr(0, eq)));
    const std::string command(eq == std::string_view::npos ? std::string_view()
                                                           : Trim(line.substr(eq + 1)));
    const std::string where = std::to_string(number);
    if (name.empty()) {
      out.notes.push_back(
          Arg(Tr("Engines", "设置文件 [engines] 段第 %1 行没有引擎的名字，已略过"), {where}));
    } else if (command.empty()) {
      out.notes.push_back(Arg(
          Tr("Engines", "设置文件 [engines] 段第 %1 行的引擎“%2”没有命令，已略过"), {where, name}));
    } else if (FindEngine(out.engines, name)) {
      out.notes.push_back(
          Arg(Tr("Engines", "设置文件 [engines] 段第 %1 行的引擎名“%2”前面已有，已略过"),
              {where, name}));
    } else {
      out.engines.push_back({name, command});
    }
  }
  return out;
}

EngineList EffectiveEngineList(std::string_view ini, const std::string& gnugoProgram) {
  EngineList list = ParseEngineList(ini);
  if (list.engines.empty() && !gnugoProgram.empty())
    list.engines.push_back({std::string(kGnuGoEngineName), gnugoProgram + " --mode gtp"});
  return list;
}

const EngineEntry* FindEngine(const std::vector<EngineEntry>& engines, std::string_view name) {
  const std::string wanted = AsciiLower(Trim(name));
  for (const EngineEntry& e : engines)
    if (AsciiLower(e.name) == wanted) return &e;
  return nullptr;
}

std::optional<std::string> WhyNotAddable(const std::vector<EngineEntry>& engines,
                                         std::string_view name, std::string_view command) {
  const std::string_view n = Trim(name);
  if (n.empty()) return Tr("Engines", "引擎需要一个名字");
  // Written as "NAME=COMMAND" a line: these would read back as something else.
  if (n.find('=') != std::string_view::npos || n.find('\n') != std::string_view::npos ||
      n.front() == '[' || n.front() == ';' || n.front() == '#')
    return Arg(Tr("Engines", "引擎名“%1”不能含“=”，也不能以“[”“;”“#”开头"), {std::string(n)});
  if (Trim(command).empty()) return Arg(Tr("Engines", "引擎“%1”需要命令"), {std::string(n)});
  if (command.find('\n') != std::string_view::npos) return Tr("Engines", "引擎的命令只能有一行");
  if (FindEngine(engines, n)) return Arg(Tr("Engines", "已有名为“%1”的引擎"), {std::string(n)});
  return std::nullopt;
}

std::vector<std::string> EngineListLines(const std::vector<EngineEntry>& engines) {
  std::vector<std::string> lines;
  for (const EngineEntry& e : engines) lines.push_back(e.name + "=" + e.command);
  return lines;
}

}  // namespace weiqi
