#include "stoneai/engine_probe.h"

#include <algorithm>
#include <charconv>

#include "game/texts.h"
#include "game/trim.h"
#include "record/file_access.h"
#include "stoneai/gtp.h"
#include "stoneai/gtp_process.h"
#include "stoneai/session.h"
#include "stoneai/settings.h"

namespace weiqi::stoneai {
namespace {

std::string Seconds(std::chrono::milliseconds t) {
  char buffer[32];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(t.count()) / 1000.0);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(t.count()) + " ms";
}

}  // namespace

Result<EngineIdentity, std::string> ProbeEngine(const std::string& command,
                                                std::chrono::milliseconds limit) {
  const auto argv = SplitCommandLine(command);
  if (!argv) return Arg(Tr("Engine", "引擎命令有不成对的引号：%1"), {ShortText(command)});
  if (argv->empty()) return Tr("Engine", "计算机引擎的命令是空的");
  const Clock::time_point deadline = Clock::now() + limit;
  GtpProcess process;
  std::string error;
  if (!process.Start(*argv, &error)) return error;
  EngineIdentity identity;
  for (const char* question : {"name", "version", "list_commands"}) {
    const auto left =
        std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                 std::chrono::milliseconds(1));
    const GtpReply reply = process.Send(question, left);
    if (reply.status != GtpReply::Status::Success) {
      std::string why = process.WhyFailed(question, reply);
      if (process.timedOut()) why += Arg(Tr("Engine", "（限时 %1 秒）"), {Seconds(limit)});
      return why;
    }
    const std::string text(Trim(reply.text));
    if (question[0] == 'n') {
      identity.name = text;
    } else if (question[0] == 'v') {
      identity.version = text;
    } else {
      for (const std::string_view word : GtpWords(text)) identity.commands.emplace_back(word);
    }
  }
  process.Send("quit", std::chrono::milliseconds(200));
  return identity;
}

std::string WithEngineCommand(const std::string& why, const std::vector<std::string>& argv) {
  if (argv.empty() || why.find(argv.front()) != std::string::npos) return why;
  return Arg(Tr("Engine", "%1；引擎命令：%2"), {why, ShortText(JoinCommandLine(argv))});
}

EngineList ReadEngineList() {
  const std::vector<std::string> gnugo = StoneAi::EngineCommand(EngineSettings{});
  const std::string path = SettingsFilePath();
  std::string ini;
  if (!path.empty())
    if (auto text = ReadRegularFile(path, kMaxSettingsBytes);
        text && text->size() <= kMaxSettingsBytes)
      ini = std::move(*text);
  return EffectiveEngineList(ini, gnugo.empty() ? std::string() : gnugo.front());
}

std::optional<std::string> EngineCommandNamed(std::string_view name, std::string& why) {
  const EngineList list = ReadEngineList();
  if (const EngineEntry* e = FindEngine(list.engines, name)) return e->command;
  std::string names;
  for (const EngineEntry& e : list.engines) names += (names.empty() ? "" : "、") + e.name;
  why = names.empty() ? Arg(Tr("Engine", "设置文件的 [engines] 段没有名为“%1”的引擎（一个也没有）"),
                            {std::string(name)})
                      : Arg(Tr("Engine", "设置文件的 [engines] 段没有名为“%1”的引擎（有：%2）"),
                            {std::string(name), names});
  return std::nullopt;
}

}  // namespace weiqi::stoneai
