#include "cli/tool.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>

#include "cli/batch_review.h"
#include "cli/diagram.h"
#include "cli/review_report.h"
#include "cli/tool_help.h"
#include "engine/engine_library.h"
#include "engine/game_request.h"
#include "game/game_end.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/texts.h"
#include "platform/qt_text_decoder.h"
#include "record/file_access.h"
#include "record/load_record.h"
#include "record/navigation.h"
#include "record/record_format.h"
#include "record/sgf.h"
#include "record/tree_line.h"
#include "scoring/analysis.h"
#include "scoring/count.h"
#include "scoring/dead_marks.h"
#include "scoring/seki.h"
#include "scoring/start_up.h"
#include "stoneai/analysis.h"
#include "stoneai/engine_probe.h"
#include "stoneai/gtp.h"
#include "stoneai/review.h"
#include "stoneai/settings.h"

namespace weiqi::tool {

namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - static_cast<long>(suffix.size()),
                    [](char a, char b) {
                      return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
                    });
}

std::string Listing(const std::string& name, const std::string& what) {
  return Arg(Tr("Tool", "%1：%2\n"), {name, what});
}

Result<LoadedRecord, std::string> Load(std::ostream&, const std::string& path) {
  return ReadRecord(path);
}

// The main line of the tree, every move by its own colour.
void ReplayMainLine(GameState& g, const LoadedRecord& loaded) {
  ReplayLine(g, loaded.tree, loaded.tree.LineEnd(GameTree::Root()));
}

bool ParseDeadPoint(std::string_view text, int16& col, int16& row) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  auto number = [](std::string_view s, int16& out) {
    if (s.empty() || s.size() > 2) return false;
    int v = 0;
    for (const char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out = static_cast<int16>(v);
    return true;
  };
  return number(text.substr(0, comma), col) && number(text.substr(comma + 1), row) &&
         OnBoard(kMaxBoardSize, col, row);
}

std::optional<float> ParseKomi(const std::string& text) {
  float k = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || std::fabs(k) > 1000)
    return std::nullopt;
  return k;
}

// True when `a` is `option`, alone or as "option=VALUE".
bool IsOption(const std::string& a, std::string_view option) {
  return a.starts_with(option) && (a.size() == option.size() || a[option.size()] == '=');
}

// The value of the option at args[i]: the next argument when the option stands alone (i then
// moves on to it), else what follows its '='. Nothing when it stands alone at the end.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view option) {
  const std::string& a = args[i];
  if (a != option) return a.substr(option.size() + 1);
  if (i + 1 == args.size()) return std::nullopt;
  return args[++i];
}

// `text` as a whole number from 1 to `high`, else nothing.
std::optional<int> NumberUpTo(const std::string& text, int high) {
  int v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || v < 1 || v > high)
    return std::nullopt;
  return v;
}

// --komi at args[i] into `komi`; what is wrong with it, if anything.
std::optional<std::string> KomiOption(const std::vector<std::string>& args, std::size_t& i,
                                      std::optional<float>& komi) {
  const std::optional<std::string> text = OptionValue(args, i, "--komi");
  if (!text) return Tr("Tool", "--komi 后面缺少贴目数");
  komi = ParseKomi(*text);
  if (!komi) return Arg(Tr("Tool", "--komi 的值“%1”不是贴目数（如 7.5）"), {*text});
  return std::nullopt;
}

int Usage(std::ostream& err, const std::string& what) {
  err << Arg(Tr("Tool", "weiqi-tool：%1\n（weiqi-tool --help 说明用法）\n"), {what});
  return 2;
}

// Runs `each`(file, loaded) on every file that loads, in order; one that does not is reported
// and makes the status 1, and the others still run.
template <class Each>
int ForEachLoaded(const std::vector<std::string>& files, std::ostream& err, Each each) {
  int status = 0;
  for (const std::string& file : files) {
    auto loaded = Load(err, file);
    if (!loaded) {
      err << loaded.error();
      status = 1;
      continue;
    }
    each(file, *loaded);
  }
  return status;
}

int ReplayCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> files;
  std::size_t line = 0;  // 0: the main line as the program's own record
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--line" || a.starts_with("--line=")) {
      const std::string text = a == "--line" ? (i + 1 < args.size() ? args[++i] : "") : a.substr(7);
      std::size_t k = 0;
      const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
      if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || k == 0)
        return Usage(err, Arg(Tr("Tool", "--line 的值“%1”应是从 1 起的变化线序号"), {text}));
      line = k;
    } else if (a.starts_with("--")) {
      return Usage(err, Arg(Tr("Tool", "replay 不认识参数“%1”"), {a}));
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) return Usage(err, Tr("Tool", "replay 需要至少一个文件"));
  int missing = 0;
  const int status = ForEachLoaded(files, err, [&](const std::string& file, const auto& loaded) {
    GameState g = StartUpState();
    NodeId last = loaded.tree.LineEnd(GameTree::Root());
    if (line > 0) {
      const std::vector<NodeId> leaves = loaded.tree.Leaves();
      if (line > leaves.size()) {
        err << Listing(
            file, Arg(TrN("Tool", "没有第 %1 条变化线，这个棋谱只有 %n 条", nullptr, leaves.size()),
                      {std::to_string(line)}));
        missing = 1;
        return;
      }
      last = leaves[line - 1];
    }
    ReplayLine(g, loaded.tree, last);
    if (files.size() > 1) out << "file " << file << "\n";
    out << PositionListing(g);
  });
  return std::max(status, missing);
}

int AnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) return Usage(err, Tr("Tool", "analyse 需要正好一个文件"));
  auto loaded = Load(err, args[0]);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  GameState g = StartUpState();
  ReplayMainLine(g, *loaded);
  ScoringScratch scratch;
  AnalysePosition(g, scratch);
  out << TerritoryListing(g);
  return 0;
}

std::string& ProgramFolder() {
  static std::string folder;
  return folder;
}

// The command line of the engine named by --engine; nothing, with the message written, when
// the settings list no engine of that name.
std::optional<std::string> NamedEngine(const std::string& name, std::ostream& err) {
  std::string why;
  std::optional<std::string> command = stoneai::EngineCommandNamed(name, why);
  if (!command) err << Arg(Tr("Tool", "weiqi-tool：%1\n"), {why});
  return command;
}

int GenmoveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  std::optional<float> komi;
  int level = 0;
  std::optional<std::string> engineName;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (IsOption(a, "--engine")) {
      engineName = OptionValue(args, i, "--engine");
      if (!engineName || engineName->empty())
        return Usage(err, Tr("Tool", "--engine 后面缺少引擎的名字"));
    } else if (IsOption(a, "--level")) {
      const std::optional<std::string> text = OptionValue(args, i, "--level");
      if (!text) return Usage(err, Tr("Tool", "--level 后面缺少级别"));
      const std::optional<int> n = NumberUpTo(*text, 10);
      if (!n) return Usage(err, Arg(Tr("Tool", "--level 的值“%1”应是 1 到 10 的整数"), {*text}));
      level = *n;
    } else if (IsOption(a, "--komi")) {
      if (auto bad = KomiOption(args, i, komi)) return Usage(err, *bad);
    } else if (a.starts_with("--") || !file.empty()) {
      return Usage(err, Arg(Tr("Tool", "genmove 不认识参数“%1”"), {a}));
    } else {
      file = a;
    }
  }
  if (file.empty()) return Usage(err, Tr("Tool", "genmove 需要一个文件"));
  std::string engine;
  if (engineName) {
    const std::optional<std::string> command = NamedEngine(*engineName, err);
    if (!command) return 1;
    engine = *command;
  }
  auto loaded = Load(err, file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  GameState g = RecordGame(*loaded);
  if (komi) g.Komi = *komi;
  if (GameOver(g)) {
    err << Listing(file, Tr("Tool", "棋局已经结束，没有轮到谁下"));
    return 1;
  }

  std::error_code ec;
  const std::string folder =
      ProgramFolder().empty()
          ? std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string()
          : ProgramFolder();
  const std::string libraryPath = folder + "/libstoneai1.so";
  EngineLibrary library;
  QString problem;
  if (!library.Load(QString::fromStdString(libraryPath), &problem)) {
    err << Arg(Tr("Tool", "weiqi-tool：%1\n"), {problem.toStdString()});
    return 1;
  }
  EngineRequest request(g, level, xb::kRequestMove, 0, nullptr, engine);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t value1 = g.EngineMemory1, value2 = g.EngineMemory2;
  const EngineReply reply = CallEngine(library.exports(), request, out1, out2, value1, value2);
  if (reply.col == 0 && reply.row == 0) {
    out << (reply.result == xb::kResultResigned ? "resign" : "pass") << "\n";
    return 0;
  }
  if (reply.col == xb::kNoMove && reply.row == xb::kNoMove) {
    err << Arg(Tr("Tool", "weiqi-tool：计算机没有给出着法%1\n"),
               {reply.reason.empty() ? std::string() : Arg(Tr("Tool", "（%1）"), {reply.reason})});
    return 1;
  }
  const std::string name = PointName(g.Size, reply.col, reply.row);
  if (name.empty() ||
      !IsLegalMove(g, static_cast<int16>(reply.col), static_cast<int16>(reply.row))) {
    err << Arg(Tr("Tool", "weiqi-tool：计算机给出的着点 %1 不能下\n"),
               {name.empty() ? std::to_string(reply.col) + "," + std::to_string(reply.row) : name});
    return 1;
  }
  out << name << "\n";
  return 0;
}

int InfoCommand(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
  if (files.empty()) return Usage(err, Tr("Tool", "info 需要至少一个文件"));
  int refused = 0;
  const int status = ForEachLoaded(files, err, [&](const std::string& file, const auto& loaded) {
    if (files.size() > 1) out << "file " << file << "\n";
    if (loaded.games.size() < 2) {
      out << InfoListing(loaded.tree.Size(), loaded.texts) << TreeListing(loaded.tree);
      return;
    }
    // A collection: how many games, then each game's own.
    out << "games " << loaded.games.size() << "\n";
    for (std::size_t k = 0; k < loaded.games.size(); ++k) {
      out << "game " << k + 1 << "\n";
      OpenedRecord one;
      one.games = {loaded.games[k]};
      one.origins = {loaded.origins[k]};
      auto game = ChooseGame(std::move(one), 0);
      if (!game) {
        err << Listing(
            file, Arg(Tr("Tool", "第 %1 局：%2"), {std::to_string(k + 1), game.error().message}));
        refused = 1;
        continue;
      }
      out << InfoListing(game->tree.Size(), game->texts) << TreeListing(game->tree);
    }
  });
  return std::max(status, refused);
}

int ConvertCommand(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() != 2) return Usage(err, Tr("Tool", "convert 需要输入文件和输出文件"));
  const std::string& target = args[1];
  const bool toSgf = EndsWithNoCase(target, ".sgf");
  if (!toSgf && !EndsWithNoCase(target, ".qp"))
    return Usage(err, Arg(Tr("Tool", "输出文件“%1”的扩展名应是 .sgf 或 .qp"), {target}));
  auto loaded = Load(err, args[0]);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  if (!toSgf && !RecordFileHoldsSize(loaded->tree.Size())) {
    err << Listing(target,
                   Arg(Tr("Tool", ".qp 棋谱只有 %1 路棋盘，这个棋谱是 %2 路：请存为 .sgf"),
                       {std::to_string(kDefaultBoardSize), std::to_string(loaded->tree.Size())}));
    return 1;
  }
  std::string bytes =
      toSgf ? FormatSgf(loaded->tree) : FormatRecordFile(RecordAsGame(loaded->record));
  // A collection goes to SGF whole, every game in its order.
  if (toSgf && loaded->games.size() > 1) {
    bytes.clear();
    for (const GameTree& game : loaded->games) bytes += FormatSgf(game);
  }
  std::string problem;
  if (!ReplaceFile(target, bytes, problem)) {
    err << Listing(target, Arg(Tr("Tool", "无法写入：%1"), {problem}));
    return 1;
  }
  return 0;
}

// The options of hint and review: the file, -o, --level and --jobs (review: several files and
// folders, --shard, --report and --figures too); a usage message when something else is given
// or a value is missing or out of range.
struct EngineArgs {
  std::string file, output;
  int level = 0, jobs = 0, visits = 0, seconds = 0;
  std::vector<std::string> files;  // review: every file and folder given
  int shard = 1, shards = 1;
  std::string report;
  int figures = 6;
  std::optional<std::string> engine;  // the name given with --engine
  bool progressLines = false;
};

std::optional<std::string> ParseEngineArgs(const std::string& command,
                                           const std::vector<std::string>& args, bool review,
                                           EngineArgs& out) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto number = [&](std::string_view option, int high, int& v) -> std::optional<std::string> {
      const std::optional<std::string> text = OptionValue(args, i, option);
      if (!text) return Arg(Tr("Tool", "%1 后面缺少数目"), {option});
      const std::optional<int> n = NumberUpTo(*text, high);
      if (!n)
        return Arg(Tr("Tool", "%1 的值“%2”应是 1 到 %3 的整数"),
                   {option, *text, std::to_string(high)});
      v = *n;
      return std::nullopt;
    };
    if (IsOption(a, "--engine")) {
      out.engine = OptionValue(args, i, "--engine");
      if (!out.engine || out.engine->empty()) return Tr("Tool", "--engine 后面缺少引擎的名字");
    } else if (IsOption(a, "--level")) {
      if (auto bad = number("--level", 10, out.level)) return bad;
    } else if (review && IsOption(a, "--jobs")) {
      if (auto bad = number("--jobs", 256, out.jobs)) return bad;
    } else if (review && IsOption(a, "--visits")) {
      if (auto bad = number("--visits", 100'000'000, out.visits)) return bad;
    } else if (review && IsOption(a, "--seconds")) {
      if (auto bad = number("--seconds", 3600, out.seconds)) return bad;
    } else if (review && a == "-o") {
      if (i + 1 == args.size()) return Tr("Tool", "-o 后面缺少输出文件");
      out.output = args[++i];
    } else if (review && IsOption(a, "--shard")) {
      const std::optional<std::string> text = OptionValue(args, i, "--shard");
      const std::size_t slash = text ? text->find('/') : std::string::npos;
      const auto k =
          slash == std::string::npos ? std::nullopt : NumberUpTo(text->substr(0, slash), 100000);
      const auto n =
          slash == std::string::npos ? std::nullopt : NumberUpTo(text->substr(slash + 1), 100000);
      if (!k || !n || *k > *n)
        return Arg(Tr("Tool", "--shard 需要“K/N”（1 ≤ K ≤ N），而不是“%1”"), {text.value_or("")});
      out.shard = *k;
      out.shards = *n;
    } else if (review && IsOption(a, "--report")) {
      const std::optional<std::string> text = OptionValue(args, i, "--report");
      if (!text || text->empty()) return Tr("Tool", "--report 后面缺少输出文件");
      if (!EndsWithNoCase(*text, ".pdf"))
        return Arg(Tr("Tool", "复盘小册子“%1”须以 .pdf 结尾"), {*text});
      out.report = *text;
    } else if (review && IsOption(a, "--figures")) {
      const std::optional<std::string> text = OptionValue(args, i, "--figures");
      const std::optional<int> n = text ? NumberUpTo(*text, 100) : std::nullopt;
      if (text != "0" && !n)
        return Arg(Tr("Tool", "%1 的值“%2”应是 0 到 %3 的整数"),
                   {"--figures", text.value_or(""), "100"});
      out.figures = n.value_or(0);
    } else if (review && a == "--progress-lines") {
      out.progressLines = true;
    } else if (a.starts_with("-") || (!review && !out.file.empty())) {
      return Arg(Tr("Tool", "%1 不认识参数“%2”"), {command, a});
    } else {
      if (out.file.empty()) out.file = a;
      out.files.push_back(a);
    }
  }
  if (out.file.empty()) return Arg(Tr("Tool", "%1 需要一个文件"), {command});
  if (review && out.output.empty()) return Tr("Tool", "review 需要 -o 输出文件");
  return std::nullopt;
}

std::string ShortNumber(double v) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

std::string OneDecimal(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

// The engine to analyse with: the one named, else the settings' (GNU Go where installed);
// nothing, with the message written, when there is none.
std::optional<std::vector<std::string>> AnalysisEngine(std::ostream& err,
                                                       const std::optional<std::string>& name) {
  if (name) {
    const std::optional<std::string> command = NamedEngine(*name, err);
    if (!command) return std::nullopt;
    auto argv = stoneai::SplitCommandLine(*command);
    if (!argv || argv->empty()) {
      err << Arg(Tr("Tool", "weiqi-tool：引擎“%1”的命令有不成对的引号：%2\n"), {*name, *command});
      return std::nullopt;
    }
    return argv;
  }
  std::vector<std::string> argv = stoneai::AnalysisEngineCommand();
  if (argv.empty()) {
    err << Tr("Tool", "weiqi-tool：没有找到 GNU Go（设置文件 [engine] 段的 command 也没有给出）\n");
    return std::nullopt;
  }
  return argv;
}

// Starts the engine and hands `ask` an analyst on it; the engine is stopped afterwards.
template <class Ask>
int WithAnalyst(std::ostream& err, const EngineArgs& a, Ask ask) {
  const auto argv = AnalysisEngine(err, a.engine);
  if (!argv) return 1;
  stoneai::GtpProcess process;
  std::string error;
  if (!process.Start(*argv, &error)) {
    err << Arg(Tr("Tool", "weiqi-tool：%1\n"), {stoneai::WithEngineCommand(error, *argv)});
    return 1;
  }
  stoneai::Analyst analyst(process, a.level);
  const auto deadline = stoneai::Clock::now() + stoneai::ReadSettings().timeout;
  const int status = ask(analyst, deadline);
  if (status != 0)
    err << Arg(Tr("Tool", "weiqi-tool：%1\n"),
               {stoneai::WithEngineCommand(analyst.problem(), *argv)});
  return status;
}

// The dead stones the engine names at the game's end, marked on `g` (each chain once).
std::optional<stoneai::FinalStatuses> AskDeadStones(std::ostream& err, GameState g, float komi) {
  g.Komi = komi;
  const stoneai::EngineGame game = HandedOver(g);
  std::optional<stoneai::FinalStatuses> statuses;
  WithAnalyst(err, EngineArgs{}, [&](stoneai::Analyst& analyst, auto deadline) {
    statuses = analyst.FinalStatus(game, deadline);
    return statuses ? 0 : 1;
  });
  return statuses;
}

int CountCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  std::string by;
  std::string rulesName;
  bool deadAuto = false;
  std::optional<float> komi;
  std::vector<std::pair<int16, int16>> dead;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (IsOption(a, "--by")) {
      const std::optional<std::string> value = OptionValue(args, i, "--by");
      if (!value) return Usage(err, Tr("Tool", "--by 后面缺少 stones 或 points"));
      by = *value;
      if (by != "stones" && by != "points")
        return Usage(err, Arg(Tr("Tool", "--by 只能是 stones 或 points，不是“%1”"), {by}));
    } else if (IsOption(a, "--rules")) {
      const std::optional<std::string> value = OptionValue(args, i, "--rules");
      if (!value) return Usage(err, Tr("Tool", "--rules 后面缺少 chinese 或 japanese"));
      rulesName = *value;
      if (rulesName != "chinese" && rulesName != "japanese")
        return Usage(err,
                     Arg(Tr("Tool", "--rules 只能是 chinese 或 japanese，不是“%1”"), {rulesName}));
    } else if (IsOption(a, "--dead")) {
      const std::optional<std::string> point = OptionValue(args, i, "--dead");
      int16 col = 0, row = 0;
      if (!point) return Usage(err, Tr("Tool", "--dead 后面缺少“列,行”或 auto"));
      if (*point == "auto") {
        deadAuto = true;
        continue;
      }
      if (!ParseDeadPoint(*point, col, row))
        return Usage(err, Arg(Tr("Tool", "--dead 的点“%1”应是“列,行”，列和行都在 1 到 %2 之间"),
                              {*point, std::to_string(kMaxBoardSize)}));
      dead.emplace_back(col, row);
    } else if (IsOption(a, "--komi")) {
      if (auto bad = KomiOption(args, i, komi)) return Usage(err, *bad);
    } else if (a.starts_with("--") || !file.empty()) {
      return Usage(err, Arg(Tr("Tool", "count 不认识参数“%1”"), {a}));
    } else {
      file = a;
    }
  }
  if (file.empty()) return Usage(err, Tr("Tool", "count 需要一个文件"));
  if (!by.empty() && !rulesName.empty())
    return Usage(err, Tr("Tool", "count 的 --by 和 --rules 只能给一个"));
  if (deadAuto && !dead.empty()) return Usage(err, Tr("Tool", "--dead auto 不能和给定的点一起用"));

  auto loaded = Load(err, file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  // The rules: the option, else the record's RU when no method is named.
  GameRules rules = rulesName == "japanese"  ? GameRules::Japanese
                    : rulesName == "chinese" ? GameRules::Chinese
                                             : GameRules::Unknown;
  if (rules == GameRules::Unknown && by.empty())
    rules = RulesFromSgf(loaded->tree.Text(GameTree::Root(), "RU"));
  if (rules == GameRules::Unknown && by.empty())
    return Usage(err, Tr("Tool", "count 需要 --by stones 或 --by points"));
  // Komi from the option, else the record's KM, else the usual one of the rules.
  const float k = komi                           ? *komi
                  : loaded->komi                 ? *loaded->komi
                  : rules == GameRules::Japanese ? kJapaneseKomi
                                                 : kDefaultKomi;
  GameState g = StartUpState();
  g.Rules = rules;
  ReplayMainLine(g, *loaded);
  // The points are checked against the record's own board once it is read.
  for (const auto& [col, row] : dead)
    if (!OnBoard(g.Size, col, row))
      return Usage(err,
                   Arg(Tr("Tool", "--dead 的点“%1”应是“列,行”，列和行都在 1 到 %2 之间"),
                       {std::to_string(col) + "," + std::to_string(row), std::to_string(g.Size)}));
  for (const auto& [col, row] : dead) {
    if (g.Board(col, row) == kEmpty)
      err << Listing(file, Arg(Tr("Tool", "点 %1,%2 上没有棋子，--dead 对它不起作用"),
                               {std::to_string(col), std::to_string(row)}));
    ToggleDeadGroup(g, col, row);
  }
  std::vector<std::pair<int16, int16>> engineSeki;
  if (deadAuto) {
    const auto statuses = AskDeadStones(err, g, k);
    if (!statuses) return 1;
    for (const stoneai::Point p : statuses->seki)
      engineSeki.emplace_back(static_cast<int16>(p.col), static_cast<int16>(p.row));
    for (const stoneai::Point p : statuses->dead) {
      const auto col = static_cast<int16>(p.col), row = static_cast<int16>(p.row);
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) == 0) ToggleDeadGroup(g, col, row);
    }
  }
  ScoringScratch scratch;
  BeginCount(g, scratch, false);  // no squares after a replay: this estimates
  if (rules == GameRules::Unknown) {
    const CountTotals totals = TallyCount(g, by == "stones", g.CapturedByBlack, g.CapturedByWhite);
    out << "black " << totals.black << "\nwhite " << totals.white << "\n";
    const GameResult result = CountResult(totals.black, totals.white, by == "stones", k);
    out << "result " << SgfResultValue(result) << " " << CountResultLine(result, k) << "\n";
    return 0;
  }
  const SekiAndDame seki = FindSekiAndDame(g, engineSeki);
  const CountTotals totals = TallyByRules(g, seki, rules, g.CapturedByBlack, g.CapturedByWhite);
  out << "rules " << SgfRulesValue(rules) << "\nblack " << totals.black << "\nwhite "
      << totals.white << "\nseki " << seki.sekiChains << "\ndame " << seki.damePoints << "\n";
  const GameResult result = CountResult(totals.black, totals.white, false, k);
  out << "result " << SgfResultValue(result) << " " << CountResultLine(result, k) << "\n";
  return 0;
}

int HintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  EngineArgs a;
  if (auto bad = ParseEngineArgs("hint", args, false, a)) return Usage(err, *bad);
  auto loaded = Load(err, a.file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  const stoneai::EngineGame game = HandedOver(RecordGame(*loaded));
  return WithAnalyst(err, a, [&](stoneai::Analyst& analyst, auto deadline) {
    const auto best = analyst.TopMoves(game, game.moves.size(), deadline);
    if (!best) return 1;
    for (const stoneai::MoveValue& v : *best)
      out << stoneai::FormatVertex(v.move, game.size) << " " << ShortNumber(v.value) << "\n";
    return 0;
  });
}

int EstimateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  EngineArgs a;
  if (auto bad = ParseEngineArgs("estimate", args, false, a)) return Usage(err, *bad);
  auto loaded = Load(err, a.file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  const stoneai::EngineGame game = HandedOver(RecordGame(*loaded));
  return WithAnalyst(err, a, [&](stoneai::Analyst& analyst, auto deadline) {
    const auto estimate = analyst.Estimate(game, game.moves.size(), deadline);
    if (!estimate) return 1;
    const double s = estimate->score;
    out << "score "
        << (s > 0   ? "B+" + OneDecimal(s)
            : s < 0 ? "W+" + OneDecimal(-s)
                    : std::string("0"))
        << "\nbounds " << OneDecimal(estimate->low) << " " << OneDecimal(estimate->high) << "\n";
    return 0;
  });
}

int ReviewCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  EngineArgs a;
  if (auto bad = ParseEngineArgs("review", args, true, a)) return Usage(err, *bad);
  std::error_code ec;
  const bool many =
      a.files.size() > 1 || a.shards > 1 || std::filesystem::is_directory(a.file, ec) ||
      std::filesystem::is_directory(a.output, ec) || !EndsWithNoCase(a.output, ".sgf");
  if (many && (EndsWithNoCase(a.output, ".sgf") || (std::filesystem::exists(a.output, ec) &&
                                                    !std::filesystem::is_directory(a.output, ec))))
    return Usage(err, Arg(Tr("Tool", "复盘几个棋谱时 -o 应是文件夹，而不是“%1”"), {a.output}));
  stoneai::ReviewOptions options = stoneai::ReviewOptionsOf(stoneai::ReadReviewSettings());
  if (a.level > 0) options.level = a.level;
  if (a.jobs > 0) options.jobs = a.jobs;
  if (a.visits > 0) {
    options.budget.visits = a.visits;
    options.budget.seconds = 0;
  }
  if (a.seconds > 0) {
    options.limit +=
        std::chrono::seconds(a.seconds) -
        std::chrono::milliseconds(static_cast<long long>(options.budget.seconds * 1000));
    options.budget.seconds = a.seconds;
  }
  const bool showProgress = &err == &std::cerr && ::isatty(STDERR_FILENO);
  if (many) {
    const auto argv = AnalysisEngine(err, a.engine);
    if (!argv) return 1;
    BatchOptions batch;
    batch.inputs = a.files;
    batch.folder = a.output;
    batch.shard = a.shard;
    batch.shards = a.shards;
    batch.report = a.report;
    batch.figures = a.figures;
    batch.engine = *argv;
    batch.review = options;
    batch.progress = showProgress && !a.progressLines;
    batch.progressLines = a.progressLines;
    return ReviewBatch(batch, out, err);
  }

  auto bytes = ReadRegularFile(a.file, kMaxRecordFileBytes);
  if (!bytes) {
    err << Listing(a.file, bytes.error().message);
    return 1;
  }
  auto loaded = ParseRecord(a.file, *bytes);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  const auto argv = AnalysisEngine(err, a.engine);
  if (!argv) return 1;
  const stoneai::EngineGame game = HandedOver(RecordGame(*loaded));
  stoneai::ReviewJob job(game, options, stoneai::ProcessStarter(*argv));
  const auto reviews = job.Run([&](std::size_t done, std::size_t total) {
    if (showProgress)
      err << "\r" << Arg(Tr("Tool", "复盘：%1/%2"), {std::to_string(done), std::to_string(total)})
          << std::flush;
  });
  if (showProgress) err << "\n";
  int noResults = 0;
  for (std::size_t k = 0; k < reviews.size(); ++k) {
    const stoneai::MoveReview& r = reviews[k];
    const std::optional<stoneai::Point> played = game.moves[k].point;
    if (r.status != stoneai::MoveReview::Status::Done) {
      out << "noresult " << k + 1 << "\n";
      ++noResults;
    } else if (r.mistake) {
      out << "mistake " << k + 1 << " "
          << (played ? stoneai::FormatVertex(*played, game.size) : std::string("pass")) << " "
          << stoneai::FormatVertex(r.best.front().move, game.size) << " " << OneDecimal(r.loss)
          << "\n";
    }
  }
  const StoredReview stored =
      StoreReview(ReviewDigest(ReviewSettingsText(*argv, options), *bytes), game, reviews);
  std::string problem;
  if (!ReplaceFile(a.output, ReviewedSgf(*loaded, game, reviews, stored), problem)) {
    err << Listing(a.output, Arg(Tr("Tool", "无法写入：%1"), {problem}));
    return 1;
  }
  if (!a.report.empty() && !WriteReviewBooklet({a.output}, a.figures, a.report, problem)) {
    err << Listing(a.report, problem);
    return 1;
  }
  if (noResults > 0) {
    err << TrN("Tool", "weiqi-tool：%n 个局面没有结果\n", nullptr, noResults);
    // Why, in the engine's words, for the first of them: most often all fail alike.
    for (std::size_t k = 0; k < reviews.size(); ++k)
      if (reviews[k].status == stoneai::MoveReview::Status::NoResult &&
          !reviews[k].problem.empty()) {
        err << Arg(Tr("Tool", "weiqi-tool：第 %1 手之前的局面：%2\n"),
                   {std::to_string(k + 1), stoneai::WithEngineCommand(reviews[k].problem, *argv)});
        break;
      }
    return 1;
  }
  return 0;
}

}  // namespace

void SetProgramFolder(std::string folder) { ProgramFolder() = std::move(folder); }

namespace {

Result<LoadedRecord, std::string> Loaded(const std::string& name,
                                         Result<OpenedRecord, OpenFailure> opened) {
  if (!opened) {
    const OpenFailure& e = opened.error();
    return Listing(name, e.line > 0
                             ? Arg(Tr("Tool", "第 %1 行：%2"), {std::to_string(e.line), e.message})
                             : e.message);
  }
  return std::move(*opened);
}

}  // namespace

Result<LoadedRecord, std::string> ParseRecord(std::string_view name, std::string_view bytes) {
  return Loaded(std::string(name), ParseRecordText(name, bytes, ProgramTextDecoder()));
}

// The game of a collection that --game chose for this command line (0 for none), 1-based.
namespace {
thread_local std::size_t tChosenGame = 0;
}  // namespace

Result<LoadedRecord, std::string> ReadRecord(const std::string& path) {
  auto opened = OpenRecordFile(path, ProgramTextDecoder());
  if (!opened || tChosenGame == 0) return Loaded(path, std::move(opened));
  const std::size_t games = std::max<std::size_t>(opened->games.size(), 1);
  if (tChosenGame > games)
    return Listing(path, Arg(TrN("Tool", "没有第 %1 局，这个文件只有 %n 局", nullptr, games),
                             {std::to_string(tChosenGame)}));
  if (opened->games.empty()) return Loaded(path, std::move(opened));
  auto chosen = ChooseGame(std::move(*opened), tChosenGame - 1);
  if (chosen) {
    // The one game chosen is the record: the collection is not carried on.
    chosen->games.clear();
    chosen->origins.clear();
  }
  return Loaded(path, std::move(chosen));
}

std::string InfoListing(int size, const SgfTexts& texts) {
  std::string out = "SZ " + std::to_string(size) + "\n";
  for (const std::string_view name : kGameInfoNames) {
    std::string value = PropertyText(texts.root, name);
    if (value.empty()) continue;
    for (char& c : value)
      if (c == '\n' || c == '\r') c = ' ';
    out += std::string(name) + " " + value + "\n";
  }
  return out;
}

std::string TreeListing(const GameTree& tree) {
  return "nodes " + std::to_string(tree.NodeCount()) + "\nlines " +
         std::to_string(tree.LineCount()) + "\n";
}

std::string PositionListing(const GameState& g) {
  std::string out;
  out.reserve(static_cast<std::size_t>(g.Size * (g.Size + 1) + 40));
  for (int row = 1; row <= g.Size; ++row) {
    for (int col = 1; col <= g.Size; ++col) {
      const int16 v = g.Board(col, row);
      out += v == kBlack ? 'X' : v == kWhite ? 'O' : '.';
    }
    out += '\n';
  }
  out += "captures " + std::to_string(g.CapturedByBlack) + " " + std::to_string(g.CapturedByWhite) +
         "\nmoves " + std::to_string(g.MoveNumber) + "\n";
  return out;
}

std::string TerritoryListing(const GameState& g) {
  std::string out;
  for (int row = 1; row <= g.Size; ++row) {
    for (int col = 1; col <= g.Size; ++col) {
      if (col > 1) out += ' ';
      out += std::to_string(g.TerritoryEstimate(col, row));
    }
    out += '\n';
  }
  return out;
}

GameState RecordAsGame(const RecordFile& record) {
  GameState g = StartUpState();
  g.MoveNumber = CopyRecord(record, g, g.MoveList);
  return g;
}

int Run(const std::vector<std::string>& given, std::ostream& out, std::ostream& err) {
  // --game K, for every command: the game of a collection it works on.
  std::vector<std::string> args;
  std::size_t game = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (i == 0 || !IsOption(given[i], "--game")) {
      args.push_back(given[i]);
      continue;
    }
    const std::optional<std::string> text = OptionValue(given, i, "--game");
    std::size_t k = 0;
    const auto [ptr, ec] = text ? std::from_chars(text->data(), text->data() + text->size(), k)
                                : std::from_chars_result{};
    if (!text || text->empty() || ec != std::errc() || ptr != text->data() + text->size() || k == 0)
      return Usage(err,
                   Arg(Tr("Tool", "--game 的值“%1”应是从 1 起的对局序号"), {text.value_or("")}));
    game = k;
  }
  struct ChosenGame {
    explicit ChosenGame(std::size_t k) { tChosenGame = k; }
    ~ChosenGame() { tChosenGame = 0; }
  } chosen(game);
  if (args.empty()) return Usage(err, Tr("Tool", "缺少命令"));
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "help" || std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--help" || a == "-h";
      })) {
    out << HelpText();
    return 0;
  }
  if (command == "--version") {
    out << "weiqi-tool " << WEIQI_VERSION << "\n";
    return 0;
  }
  // Exactly the commands the help describes (cli/tool_help.cpp).
  if (FindCommand(command)) {
    if (command == "replay") return ReplayCommand(rest, out, err);
    if (command == "analyse") return AnalyseCommand(rest, out, err);
    if (command == "count") return CountCommand(rest, out, err);
    if (command == "info") return InfoCommand(rest, out, err);
    if (command == "convert") return ConvertCommand(rest, err);
    if (command == "diagram") return DiagramCommand(rest, err);
    if (command == "genmove") return GenmoveCommand(rest, out, err);
    if (command == "hint") return HintCommand(rest, out, err);
    if (command == "estimate") return EstimateCommand(rest, out, err);
    if (command == "review") return ReviewCommand(rest, out, err);
  }
  return Usage(err, Arg(Tr("Tool", "不认识的命令“%1”"), {command}));
}

}  // namespace weiqi::tool
