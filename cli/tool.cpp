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
#include "stoneai/review.h"
#include "stoneai/settings.h"

namespace weiqi::tool {

namespace {

constexpr const char* kHelp = TrNoop(
    "Tool",
    "用法：weiqi-tool 命令 参数…\n"
    "\n"
    "  replay 文件… [--line K]\n"
    "      按“下一步”把每个棋谱从头走到底，输出 19 行棋盘（'.' 空，'X' 黑，'O' 白；\n"
    "      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和\n"
    "      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前\n"
    "      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。\n"
    "      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先\n"
    "      排列，主线为第 1 条。\n"
    "  analyse 文件\n"
    "      走完棋谱后做“分析”，输出形势估计：19 行，每行 19 个以空格分隔的整数，\n"
    "      正数属黑，负数属白，第 1 行在上。\n"
    "  count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]\n"
    "        [--komi 贴目]\n"
    "      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”\n"
    "      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目\n"
    "      （数目时加上提子数）。列和行都是 1 到 19，列从左数，行从上数。最后一行是\n"
    "      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，\n"
    "      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。\n"
    "      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子\n"
    "      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的\n"
    "      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，\n"
    "      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不\n"
    "      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎\n"
    "      （GNU Go 的 final_status_list）指出死子。\n"
    "  info 文件…\n"
    "      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、\n"
    "      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有对局信息。\n"
    "      最后两行是“nodes 节点数”（第一局的全部节点）和“lines 变化线数”（从根到\n"
    "      末端节点的路径数）。\n"
    "  convert 输入文件 输出文件\n"
    "      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：\n"
    "      全部变化、对局信息、注释和其他属性。SGF 转 .qp 时只写主线。\n"
    "  genmove 文件 [--level 级别] [--komi 贴目]\n"
    "      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机\n"
    "      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或\n"
    "      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。\n"
    "  hint 文件 [--level 级别]\n"
    "      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：\n"
    "      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 10）。\n"
    "  estimate 文件\n"
    "      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）\n"
    "      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。\n"
    "  review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]\n"
    "      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认\n"
    "      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go 最好着法\n"
    "      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更\n"
    "      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。\n"
    "      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 [review]\n"
    "      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] 段\n"
    "      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上\n"
    "      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。\n"
    "      标准输出上每个失着一行“mistake 手数 着点 更好的着点 损失”，每个没有结果的着手一行\n"
    "      “noresult 手数”；标准错误是终端时显示进度。\n"
    "\n"
    "读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。\n"
    "SGF 棋谱只取第一局；B[] 和 W[]（以及 tt）是停一手；每手棋按棋谱写的颜色走，\n"
    "同色连下也照走。\n"
    "出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。\n");

constexpr const char* kDiagramHelp = TrNoop(
    "Tool",
    "\n"
    "  diagram 文件 -o 输出.pdf|输出.svg|输出.png [--moves N|all] [--at 手数] [--width 像素]\n"
    "      像书上的棋谱那样画出棋局。PDF：A4 纵向的各页，每谱 N 手（默认 100，all 为全局\n"
    "      一谱），有对局信息、坐标和每谱的附注（如“52 = 45”）。SVG 和 PNG：一张图，宽\n"
    "      --width 像素（默认 1000）；给出 --moves 时是含最后一手的那一谱，否则是局面，\n"
    "      标出最后一手。--at 只取到第几手为止。\n");

constexpr const char* kReviewManyHelp = TrNoop(
    "Tool",
    "\n"
    "  review 文件或文件夹… -o 文件夹 [--shard K/N] [--report 小册子.pdf] [--figures N]\n"
    "         [--level 级别] [--jobs 进程数]\n"
    "      复盘许多棋谱：文件夹里（含子文件夹）的 .sgf 和 .qp 棋谱都算在内，每个棋谱在 -o\n"
    "      文件夹里写一个复盘过的 SGF，名字随原文件（同名的另加扩展名或所在文件夹）。所有\n"
    "      棋谱的局面共用 --jobs 个引擎进程。每个文件要么完整写成，要么不写；文件里记着原\n"
    "      文件内容和复盘设置的摘要，所以中断后再运行只复盘没做完的，原文件或设置改了的\n"
    "      重新复盘。--shard K/N 按输出文件名的摘要只取 N 份中的第 K 份，供几台机器或作业\n"
    "      阵列的各个任务分担同一个文件夹。--report 另写 A4 的复盘小册子（PDF）：每局的对局\n"
    "      信息、形势图、失着表和最大的 N 个失着的棋图（--figures，默认 6）。最后在标准输出\n"
    "      上总结：棋谱数、双方失着数、没有结果的局面数和没复盘完的棋谱及原因。\n"
    "      有棋谱没复盘完或有局面没有结果时（单个棋谱也一样），退出状态为 1。\n");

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
void ReplayMainLine(GameState& g, QuietUi& ui, const LoadedRecord& loaded) {
  Ui view = ui.ui();
  ReplayLine(g, view, loaded.tree, loaded.tree.LineEnd(GameTree::Root()));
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
         OnBoard(col, row);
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
    QuietUi ui;
    NodeId last = loaded.tree.LineEnd(GameTree::Root());
    if (line > 0) {
      const std::vector<NodeId> leaves = loaded.tree.Leaves();
      if (line > leaves.size()) {
        err << Listing(file, Arg(Tr("Tool", "没有第 %1 条变化线，这个棋谱只有 %2 条"),
                                 {std::to_string(line), std::to_string(leaves.size())}));
        missing = 1;
        return;
      }
      last = leaves[line - 1];
    }
    Ui view = ui.ui();
    ReplayLine(g, view, loaded.tree, last);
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
  QuietUi ui;
  ReplayMainLine(g, ui, *loaded);
  ScoringScratch scratch;
  AnalysePosition(g, scratch);
  out << TerritoryListing(g);
  return 0;
}

std::string& ProgramFolder() {
  static std::string folder;
  return folder;
}

int GenmoveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file;
  std::optional<float> komi;
  int level = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (IsOption(a, "--level")) {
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
  auto loaded = Load(err, file);
  if (!loaded) {
    err << loaded.error();
    return 1;
  }
  // The engine is told the moves by turns: the main line as far as it alternates.
  if (!loaded->note.empty()) err << Listing(file, loaded->note);
  GameState g = StartUpState();
  QuietUi ui;
  Replay(g, ui, loaded->record);
  g.Komi = komi ? *komi : loaded->komi ? *loaded->komi : kDefaultKomi;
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
  EngineRequest request(g, level);
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t value1 = g.EngineValue1, value2 = g.EngineValue2;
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
  const std::string name = PointName(reply.col, reply.row);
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
  return ForEachLoaded(files, err, [&](const std::string& file, const auto& loaded) {
    if (files.size() > 1) out << "file " << file << "\n";
    out << InfoListing(loaded.texts) << TreeListing(loaded.tree);
  });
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
  const std::string bytes =
      toSgf ? FormatSgf(loaded->tree) : FormatRecordFile(RecordAsGame(loaded->record));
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
    if (IsOption(a, "--level")) {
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

// The engine to analyse with, or the message why there is none.
std::optional<std::vector<std::string>> AnalysisEngine(std::ostream& err) {
  std::vector<std::string> argv = stoneai::AnalysisEngineCommand();
  if (argv.empty()) {
    err << Tr("Tool", "weiqi-tool：没有找到 GNU Go（设置文件 [engine] 段的 command 也没有给出）\n");
    return std::nullopt;
  }
  return argv;
}

// Starts the engine and hands `ask` an analyst on it; the engine is stopped afterwards.
template <class Ask>
int WithAnalyst(std::ostream& err, int level, Ask ask) {
  const auto argv = AnalysisEngine(err);
  if (!argv) return 1;
  stoneai::GtpProcess process;
  std::string error;
  if (!process.Start(*argv, &error)) {
    err << Arg(Tr("Tool", "weiqi-tool：%1\n"), {error});
    return 1;
  }
  stoneai::Analyst analyst(process, level);
  const auto deadline = stoneai::Clock::now() + stoneai::ReadSettings().timeout;
  const int status = ask(analyst, deadline);
  if (status != 0) err << Arg(Tr("Tool", "weiqi-tool：%1\n"), {analyst.problem()});
  return status;
}

// The dead stones the engine names at the game's end, marked on `g` (each chain once).
std::optional<stoneai::FinalStatuses> AskDeadStones(std::ostream& err, const LoadedRecord& loaded,
                                                    GameRules rules, float komi) {
  stoneai::EngineGame game = EngineGameOf(loaded);
  game.komiHalves = static_cast<int>(std::lround(2 * komi));
  game.rules = rules;
  std::optional<stoneai::FinalStatuses> statuses;
  WithAnalyst(err, 0, [&](stoneai::Analyst& analyst, auto deadline) {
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
        return Usage(
            err, Arg(Tr("Tool", "--dead 的点“%1”应是“列,行”，列和行都在 1 到 19 之间"), {*point}));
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
  QuietUi ui;
  Ui view = ui.ui();
  ReplayMainLine(g, ui, *loaded);
  for (const auto& [col, row] : dead) {
    if (g.Board(col, row) == kEmpty)
      err << Listing(file, Arg(Tr("Tool", "点 %1,%2 上没有棋子，--dead 对它不起作用"),
                               {std::to_string(col), std::to_string(row)}));
    ToggleDeadGroup(g, view.cells, col, row);
  }
  std::vector<std::pair<int16, int16>> engineSeki;
  if (deadAuto) {
    const auto statuses = AskDeadStones(err, *loaded, rules, k);
    if (!statuses) return 1;
    for (const stoneai::Point p : statuses->seki)
      engineSeki.emplace_back(static_cast<int16>(p.col), static_cast<int16>(p.row));
    for (const stoneai::Point p : statuses->dead) {
      const auto col = static_cast<int16>(p.col), row = static_cast<int16>(p.row);
      if (g.Board(col, row) != kEmpty && g.DeadMark(col, row) == 0)
        ToggleDeadGroup(g, view.cells, col, row);
    }
  }
  ScoringScratch scratch;
  BeginCount(g, scratch, view.cells, false);  // no squares after a replay: this estimates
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
  const stoneai::EngineGame game = EngineGameOf(*loaded);
  return WithAnalyst(err, a.level, [&](stoneai::Analyst& analyst, auto deadline) {
    const auto best = analyst.TopMoves(game, game.moves.size(), deadline);
    if (!best) return 1;
    for (const stoneai::MoveValue& v : *best)
      out << stoneai::FormatVertex(v.move) << " " << ShortNumber(v.value) << "\n";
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
  const stoneai::EngineGame game = EngineGameOf(*loaded);
  return WithAnalyst(err, a.level, [&](stoneai::Analyst& analyst, auto deadline) {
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
    const auto argv = AnalysisEngine(err);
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
    batch.progress = showProgress;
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
  const auto argv = AnalysisEngine(err);
  if (!argv) return 1;
  stoneai::EngineGame game = EngineGameOf(*loaded);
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
          << (played ? stoneai::FormatVertex(*played) : std::string("pass")) << " "
          << stoneai::FormatVertex(r.best.front().move) << " " << OneDecimal(r.loss) << "\n";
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
    err << Arg(Tr("Tool", "weiqi-tool：%1 个局面没有结果\n"), {std::to_string(noResults)});
    return 1;
  }
  return 0;
}

}  // namespace

void SetProgramFolder(std::string folder) { ProgramFolder() = std::move(folder); }

stoneai::EngineGame EngineGameOf(const LoadedRecord& loaded) {
  GameState g = StartUpState();
  QuietUi ui;
  Replay(g, ui, loaded.record);
  stoneai::EngineGame game;
  for (int row = 1; row <= kBoardSize; ++row)
    for (int col = 1; col <= kBoardSize; ++col) {
      const int16 v = loaded.record.start(col, row);
      if (v == kBlack) game.blackStones.push_back({col, row});
      if (v == kWhite) game.whiteStones.push_back({col, row});
    }
  bool black = loaded.record.firstMover == 1;
  const std::size_t played =
      std::min<std::size_t>(loaded.record.moves.size(), static_cast<std::size_t>(g.MoveNumber));
  for (std::size_t k = 0; k < played; ++k, black = !black) {
    const auto [col, row] = loaded.record.moves[k];
    game.moves.push_back(
        {black, OnBoard(col, row) ? std::optional(stoneai::Point{col, row}) : std::nullopt});
  }
  game.blackToMove = black;
  game.komiHalves = static_cast<int>(std::lround(2 * (loaded.komi ? *loaded.komi : kDefaultKomi)));
  return game;
}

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

Result<LoadedRecord, std::string> ReadRecord(const std::string& path) {
  return Loaded(path, OpenRecordFile(path, ProgramTextDecoder()));
}

std::string InfoListing(const SgfTexts& texts) {
  std::string out;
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

const GameState& StartUpState() {
  static const GameState state = [] {
    GameState g;
    SetStartUpValues(g);
    return g;
  }();
  return state;
}

void Replay(GameState& g, QuietUi& ui, const RecordFile& record) {
  Ui view = ui.ui();
  LoadRecord(g, view, record);
  while (g.RecordPosition < g.RecordLength) {
    const int16 before = g.RecordPosition;
    StepForward(g, view);
    if (g.RecordPosition == before) break;  // this move cannot be played: nor can the rest
  }
}

std::string PositionListing(const GameState& g) {
  std::string out;
  out.reserve(19 * 20 + 40);
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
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
  for (int row = 1; row <= kBoardSize; ++row) {
    for (int col = 1; col <= kBoardSize; ++col) {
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

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, Tr("Tool", "缺少命令"));
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "help" || std::any_of(args.begin(), args.end(), [](const std::string& a) {
        return a == "--help" || a == "-h";
      })) {
    out << Tr("Tool", kHelp) << Tr("Tool", kDiagramHelp) << Tr("Tool", kReviewManyHelp);
    return 0;
  }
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
  return Usage(err, Arg(Tr("Tool", "不认识的命令“%1”"), {command}));
}

}  // namespace weiqi::tool
