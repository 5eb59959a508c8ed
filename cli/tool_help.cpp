#include "cli/tool_help.h"

#include <algorithm>

#include "game/texts.h"

namespace weiqi::tool {
namespace {

constexpr const char* kHead = TrNoop("Tool", "用法：weiqi-tool 命令 参数…\n\n");

constexpr const char* kFoot = TrNoop(
    "Tool",
    "\n"
    "  --game K（每个命令都可用）\n"
    "      文件是几局棋的棋谱集时，用其中第 K 局（从 1 起）；不给时用第一局。\n"
    "  --engine 名字（genmove、hint、estimate 和 review）\n"
    "      用设置文件 [engines] 段中这个名字的引擎（每行“名字=命令行”；段中没有引擎时，装有\n"
    "      GNU Go 则为 gnugo），而不是 [engine] 段的引擎。引擎启动不了、拒绝命令或中途退出时，\n"
    "      标准错误上说明原因，退出状态为 1。\n"
    "\n"
    "读文件时按扩展名（.sgf、.qp）决定格式；其他扩展名时，以“(”开头的是 SGF，否则是 .qp。\n"
    "SGF 棋谱集只取第一局（或 --game 的那一局）；B[] 和 W[]（以及 "
    "tt）是停一手。每手棋都按棋谱写的颜色走：\n"
    "同色连下、停一手之后的着手也照走。\n"
    "出错时信息写到标准错误：文件装不进或写不成时退出状态为 1，用法有误时为 2。\n"
    "weiqi-tool --help 显示这些说明，weiqi-tool --version 显示版本。\n");

const std::vector<CommandHelp>& Table() {
  static const std::vector<CommandHelp> table = {
      {"replay",
       TrNoop("Tool", "replay 文件… [--line K]"),
       TrNoop("Tool",
              "      按“下一步”把每个棋谱从头走到底，输出 N 行棋盘（'.' 空，'X' 黑，'O' 白；\n"
              "      第 1 行在上，每行从第 1 列起），然后是“captures 黑提子数 白提子数”和\n"
              "      “moves 盘上手数”（有一手下不了时少于棋谱的手数）。给出几个文件时，每个结果前\n"
              "      有一行“file 文件名”；装不进的文件报在标准错误上，其余照常输出。\n"
              "      --line K 走第 K 条变化线，而不是主线：从根到每个末端节点的路径按深度优先\n"
              "      排列，主线为第 1 条。\n"),
       {"--line"}},
      {"analyse",
       TrNoop("Tool", "analyse 文件"),
       TrNoop("Tool",
              "      走完棋谱后做“分析”，输出形势估计：N 行，每行 N 个以空格分隔的整数，\n"
              "      正数属黑，负数属白，第 1 行在上。\n"),
       {}},
      {"count",
       TrNoop("Tool",
              "count 文件 [--rules chinese|japanese | --by stones|points] [--dead auto|列,行…]\n"
              "        [--komi 贴目]"),
       TrNoop("Tool",
              "      走完棋谱，把经过每个给定点的整块棋标为死子（再给一次则取消），按“数子数目”\n"
              "      计算，输出“black 黑方数”和“white 白方数”。stones 为数子，points 为数目\n"
              "      （数目时加上提子数）。列和行都是 1 到 N，列从左数，行从上数。最后一行是\n"
              "      “result 结果 说明”：结果如 SGF 的 RE（“B+3.5”，和棋为“0”），贴目取 --komi，\n"
              "      否则取棋谱的 KM，否则为 7.5（日本规则为 6.5）。\n"
              "      --rules 按规则计算，找出双活和单官：chinese 数子（活子和围住的点，双活的子\n"
              "      和眼也算），japanese 数目（围住的点、死子两倍加提子，双活里不算目）；双活的\n"
              "      公气和单官都不归任何一方。结果为目数之差减贴目。先输出“rules 规则”，\n"
              "      在 black 和 white 之后是“seki 双活的棋块数”和“dame 单官数”。既不给 --by 也不\n"
              "      给 --rules 时按棋谱的 RU 计算。--dead auto 请设置文件中的计算机引擎\n"
              "      （GNU Go 的 final_status_list）指出死子。\n"),
       {"--rules", "--by", "--dead", "--komi"}},
      {"info",
       TrNoop("Tool", "info 文件…"),
       TrNoop("Tool",
              "      输出 SGF 棋谱的对局信息，每行一项：属性名、空格、内容（如“PB 黑方棋手”、\n"
              "      “RE W+R”）。给出几个文件时，每个结果前有一行“file 文件名”。.qp 棋谱没有\n"
              "      对局信息。最后两行是“nodes 节点数”（全部节点）和“lines 变化线数”（从根到\n"
              "      末端节点的路径数）。一个文件里有几局棋（棋谱集）时，先输出“games 局数”，\n"
              "      再每局一行“game 序号”和这一局的对局信息。\n"),
       {}},
      {"convert",
       TrNoop("Tool", "convert 输入文件 输出文件"),
       TrNoop(
           "Tool",
           "      在 .qp 与 .sgf 之间转换，格式由文件扩展名决定。SGF 转 SGF 时保留整个棋谱树：\n"
           "      全部变化、对局信息、注释和其他属性，棋谱集的每一局。SGF 转 .qp 时只写主线。\n"),
       {}},
      {"diagram",
       TrNoop("Tool",
              "diagram 文件 -o 输出.pdf|输出.svg|输出.png [--moves N|all] [--at 手数]\n"
              "          [--width 像素]"),
       TrNoop(
           "Tool",
           "      像书上的棋谱那样画出棋局。PDF：A4 纵向的各页，每谱 N 手（默认 100，all 为全局\n"
           "      一谱），有对局信息、坐标和每谱的附注（如“52 = 45”）。SVG 和 PNG：一张图，宽\n"
           "      --width 像素（默认 1000）；给出 --moves 时是含最后一手的那一谱，否则是局面，\n"
           "      标出最后一手。--at 只取到第几手为止。\n"),
       {"-o", "--moves", "--at", "--width"}},
      {"genmove",
       TrNoop("Tool", "genmove 文件 [--level 级别] [--komi 贴目] [--engine 名字]"),
       TrNoop(
           "Tool",
           "      走完棋谱，像窗口一样把对局（让子、贴目和按顺序的着手）交给设置文件中的计算机\n"
           "      引擎，问轮到的一方下在哪里，按 GTP 的写法输出一行：着点（如“Q16”）、pass 或\n"
           "      resign。级别为 1 到 10（GNU Go 的 level），不给时用引擎自己的；贴目同 count。\n"),
       {"--level", "--komi", "--engine"}},
      {"hint",
       TrNoop("Tool", "hint 文件 [--level 级别] [--engine 名字]"),
       TrNoop("Tool",
              "      走完棋谱后，请 GNU Go 给出该走的一方的最好着法，每行一个，最好的在前：\n"
              "      着点和 GNU Go 给它的分值（如“Q16 56.7”）。--level 是 GNU Go 的级别（1 到 "
              "10）。\n"),
       {"--level", "--engine"}},
      {"estimate",
       TrNoop("Tool", "estimate 文件 [--level 级别] [--engine 名字]"),
       TrNoop("Tool",
              "      走完棋谱后，GNU Go 的形势估计：“score W+3.9”（领先的一方和目数，“0”为相当）\n"
              "      和“bounds 下限 上限”（黑方领先目数的范围，白方领先为负）。\n"),
       {"--level", "--engine"}},
      {"review",
       TrNoop(
           "Tool",
           "review 文件 -o 输出.sgf [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒]\n"
           "         [--engine 名字]\n"
           "  review 文件或文件夹… -o 文件夹 [--shard K/N] [--report 小册子.pdf] [--figures N]\n"
           "         [--level 级别] [--jobs 进程数] [--visits 次数] [--seconds 秒] [--engine "
           "名字]\n"
           "         [--progress-lines]"),
       TrNoop(
           "Tool",
           "      请 GNU Go 复盘主线的每一手（同时运行几个 GNU Go，默认为处理器数减一；级别默认\n"
           "      取设置文件 [review] 段的 level，否则为 1），把结果写成 SGF：不在 GNU Go "
           "最好着法\n"
           "      之中、损失超过 [review] 段 threshold 目（默认 5）的着手加上注释（如“GNU Go 更\n"
           "      喜欢 R14（+6.2）”）和从更好的一手开始的变化；没有结果的着手注为“没有结果”。\n"
           "      引擎会 kata-analyze 或 lz-analyze 时，每个局面分析到 --visits 次（默认取 "
           "[review]\n"
           "      段的 visits，否则 400）或 --seconds 秒，着手使自己一方的胜率降低超过 [review] "
           "段\n"
           "      winrate 个百分点（默认 10）或目差降低超过 points 目（默认 5）的为失着；每手写上\n"
           "      黑方胜率 SBKV（百分数）和黑方目差 SBKS，如 Sabaki。棋谱的其他变化照样保留。\n"
           "      标准输出上每个失着一行“mistake 手数 着点 更好的着点 "
           "损失”，每个没有结果的着手一行\n"
           "      “noresult 手数”；标准错误是终端时显示进度。\n"
           "      第二种写法复盘许多棋谱：文件夹里（含子文件夹）的 .sgf、.qp、.gib 和 .ngf "
           "棋谱都算在内，\n"
           "      棋谱在 -o 文件夹里写一个复盘过的 "
           "SGF，名字随原文件（同名的另加扩展名或所在文件夹）。\n"
           "      所有棋谱的局面共用 --jobs "
           "个引擎进程。每个文件要么完整写成，要么不写；文件里记着\n"
           "      原文件内容和复盘设置的摘要，所以中断后再运行只复盘没做完的，原文件或设置改了的\n"
           "      重新复盘。--shard K/N 按输出文件名的摘要只取 N 份中的第 K 份，供几台机器或作业\n"
           "      阵列的各个任务分担同一个文件夹。--report 另写 A4 "
           "的复盘小册子（PDF）：每局的对局\n"
           "      信息、形势图、失着表和最大的 N 个失着的棋图（--figures，默认 "
           "6）。最后在标准输出\n"
           "      上总结：棋谱数、双方失着数、没有结果的局面数和没复盘完的棋谱及原因。\n"
           "      有棋谱没复盘完或有局面没有结果时（单个棋谱也一样），退出状态为 1。\n"),
       {"-o", "--level", "--jobs", "--visits", "--seconds", "--shard", "--report", "--figures",
        "--engine", "--progress-lines"}},
  };
  return table;
}

}  // namespace

std::span<const CommandHelp> Commands() { return Table(); }

const CommandHelp* FindCommand(std::string_view name) {
  const auto& t = Table();
  const auto it =
      std::find_if(t.begin(), t.end(), [&](const CommandHelp& c) { return c.name == name; });
  return it == t.end() ? nullptr : &*it;
}

std::string HelpText() {
  std::string text = Tr("Tool", kHead);
  for (const CommandHelp& c : Table())
    text += "  " + Tr("Tool", c.usage) + "\n" + Tr("Tool", c.text);
  return text + Tr("Tool", kFoot);
}

}  // namespace weiqi::tool
