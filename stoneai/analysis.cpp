#include "stoneai/analysis.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/texts.h"
#include "game/trim.h"
#include "stoneai/gtp.h"
#include "stoneai/session.h"
#include "stoneai/settings.h"

namespace weiqi::stoneai {
namespace {

const char* SideName(bool black) { return black ? "b" : "w"; }

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r\n", pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    pos = end;
  }
  return words;
}

std::optional<double> Number(std::string_view word) {
  // strtod would take "inf", "nan" and hexadecimal: a value is only digits, a sign, a point.
  if (word.empty() || word.size() > 32) return std::nullopt;
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
      return std::nullopt;
  const std::string text(word);
  char* stop = nullptr;
  const double v = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size()) return std::nullopt;
  return v;
}

// The number after `label` in `text`.
std::optional<double> NumberAfter(std::string_view text, std::string_view label) {
  const std::size_t at = text.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = text.substr(at + label.size());
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  rest.remove_prefix(start);
  const std::size_t end = rest.find_first_of(",) ");
  return Number(rest.substr(0, end));
}

// A number as the engines print floats: digits, sign, point, an exponent; finite only.
std::optional<double> Float(std::string_view word) {
  if (word.empty() || word.size() > 32) return std::nullopt;
  if (word.front() == '+') word.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

bool StartsWithLetter(std::string_view word) {
  return !word.empty() && std::isalpha(static_cast<unsigned char>(word.front()));
}

// A move of an analysis: a vertex, or "pass" as nothing; false for anything else.
bool AnalysisMove(std::string_view word, int size, std::optional<Point>& out) {
  if (AsciiLower(word) == "pass") {
    out.reset();
    return true;
  }
  out = ParseVertex(word, size);
  return out.has_value();
}

}  // namespace

std::optional<AnalysisUpdate> ParseAnalysisLine(std::string_view line, AnalyzeDialect dialect,
                                                int size) {
  const std::vector<std::string_view> words = Words(line);
  if (words.empty() || (words.front() != "info" && words.front() != "ownership"))
    return std::nullopt;
  AnalysisUpdate out;
  std::size_t i = 0;
  while (i < words.size()) {
    if (words[i] == "ownership") {
      if (dialect != AnalyzeDialect::Kata) return std::nullopt;
      for (++i; i < words.size() && words[i] != "info"; ++i) {
        const std::optional<double> v = Float(words[i]);
        if (!v || *v < -1 || *v > 1) return std::nullopt;
        out.ownership.push_back(static_cast<float>(*v));
      }
      if (out.ownership.size() != static_cast<std::size_t>(PointCount(size))) return std::nullopt;
      continue;
    }
    if (words[i] != "info") return std::nullopt;
    ++i;
    Candidate c;
    bool move = false, visits = false, winRate = false;
    std::optional<double> scoreMean;
    while (i < words.size() && words[i] != "info" && words[i] != "ownership") {
      const std::string_view key = words[i++];
      if (key == "pv") {
        // The variation runs to the next key; it may be empty.
        while (i < words.size() && words[i] != "info" && words[i] != "ownership") {
          std::optional<Point> p;
          if (!AnalysisMove(words[i], size, p)) break;
          c.pv.push_back(p);
          ++i;
        }
        continue;
      }
      if (i == words.size()) return std::nullopt;  // a key without its value
      const std::string_view value = words[i++];
      if (key == "move") {
        if (!AnalysisMove(value, size, c.move)) return std::nullopt;
        move = true;
      } else if (key == "visits") {
        const std::optional<double> v = Float(value);
        if (!v || *v < 0 || *v != std::floor(*v)) return std::nullopt;
        c.visits = static_cast<long long>(*v);
        visits = true;
      } else if (key == "winrate") {
        const std::optional<double> v = Float(value);
        const double top = dialect == AnalyzeDialect::Lz ? 10000 : 1;
        if (!v || *v < 0 || *v > top) return std::nullopt;
        c.winRate = *v / top;
        winRate = true;
      } else if (key == "scoreLead" && dialect == AnalyzeDialect::Kata) {
        c.scoreLead = Float(value);
        if (!c.scoreLead) return std::nullopt;
      } else if (key == "scoreMean" && dialect == AnalyzeDialect::Kata) {
        scoreMean = Float(value);
        if (!scoreMean) return std::nullopt;
      } else if (key == "order") {
        const std::optional<double> v = Float(value);
        if (!v || *v < 0) return std::nullopt;
        c.order = static_cast<int>(*v);
      } else {
        // A key of no use here: its values (numbers, or a vertex) are passed over.
        while (i < words.size() && !StartsWithLetter(words[i])) ++i;
      }
    }
    if (!move || !visits || !winRate) return std::nullopt;
    if (!c.scoreLead) c.scoreLead = scoreMean;
    out.candidates.push_back(std::move(c));
  }
  std::stable_sort(out.candidates.begin(), out.candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
  return out;
}

bool BlackToMoveBefore(const EngineGame& game, std::size_t k) {
  return k < game.moves.size() ? game.moves[k].black : game.blackToMove;
}

EngineGame GameBefore(const EngineGame& game, std::size_t k) {
  EngineGame before = game;
  before.blackToMove = BlackToMoveBefore(game, k);
  if (k < before.moves.size()) before.moves.resize(k);
  return before;
}

std::optional<std::vector<MoveValue>> ParseMoveValues(std::string_view text, int size) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() % 2 != 0) return std::nullopt;
  std::vector<MoveValue> out;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const std::optional<Point> p = ParseVertex(words[i], size);
    const std::optional<double> v = Number(words[i + 1]);
    if (!p || !v) return std::nullopt;
    out.push_back({*p, *v});
  }
  return out;
}

std::optional<ScoreEstimate> ParseScoreEstimate(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  if (words.empty()) return std::nullopt;
  const std::string_view lead = words.front();
  double whiteLead = 0;
  if (lead.size() > 2 && (lead[0] == 'W' || lead[0] == 'B') && lead[1] == '+') {
    const std::optional<double> v = Number(lead.substr(2));
    if (!v || *v < 0) return std::nullopt;
    whiteLead = lead[0] == 'W' ? *v : -*v;
  } else if (lead != "0") {
    return std::nullopt;
  }
  const std::optional<double> upper = NumberAfter(text, "upper bound:");
  const std::optional<double> lower = NumberAfter(text, "lower:");
  if (!upper || !lower) return std::nullopt;
  ScoreEstimate out;
  out.score = -whiteLead;
  out.low = std::min(-*upper, -*lower);
  out.high = std::max(-*upper, -*lower);
  return out;
}

std::optional<std::vector<Dragon>> ParseDragons(std::string_view text, int size) {
  std::vector<Dragon> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    if (words.size() < 2 || words[0].size() < 2 || words[0].back() != ':') return std::nullopt;
    const std::optional<Point> at = ParseVertex(words[0].substr(0, words[0].size() - 1), size);
    if (!at) return std::nullopt;
    Dragon d{*at, DragonStatus::Unknown};
    if (words[1] == "alive") d.status = DragonStatus::Alive;
    if (words[1] == "critical") d.status = DragonStatus::Critical;
    if (words[1] == "dead") d.status = DragonStatus::Dead;
    out.push_back(d);
  }
  return out;
}

std::optional<std::vector<Point>> ParseVertices(std::string_view text, int size) {
  std::vector<Point> out;
  for (std::string_view word : Words(text)) {
    const std::optional<Point> p = ParseVertex(word, size);
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

bool Analyst::Ask(const std::string& command, Clock::time_point deadline, std::string* text) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) {
    problem_ = Arg(Tr("Engine", "计算机引擎没有在限定时间内回答“%1”"), {command});
    return false;
  }
  const GtpReply reply = channel_.Send(command, left);
  if (text) *text = reply.text;
  if (reply.status == GtpReply::Status::Success) return true;
  problem_ = channel_.WhyFailed(command, reply);
  return false;
}

bool Analyst::SetUp(const EngineGame& game, std::size_t moves, Clock::time_point deadline) {
  problem_.clear();
  if (!known_) {
    std::string listed;
    if (!Ask("list_commands", deadline, &listed)) return false;
    known_ = EngineCommands::Listed(listed);
  }
  EngineGame position = GameBefore(game, moves);
  position.level = level_;
  size_ = game.size;
  std::vector<std::string> commands = SetUpCommands(position, *known_);
  // GNU Go seeds itself from the clock: a fixed seed gives the same answers for a position.
  if (known_->Knows("set_random_seed")) commands.push_back("set_random_seed 0");
  // One batch: a position late in a game costs one round trip, not one per move.
  const std::vector<GtpReply> replies = channel_.SendAll(commands, deadline);
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i < replies.size() && replies[i].status == GtpReply::Status::Success) continue;
    problem_ = channel_.WhyFailed(commands[i], i < replies.size() ? replies[i] : GtpReply{});
    return false;
  }
  return true;
}

std::optional<std::vector<MoveValue>> Analyst::TopMoves(const EngineGame& game, std::size_t moves,
                                                        Clock::time_point deadline) {
  std::string text;
  const bool black = BlackToMoveBefore(game, moves);
  const std::string command = black ? "top_moves_black" : "top_moves_white";
  if (!SetUp(game, moves, deadline) || !Ask(command, deadline, &text)) return std::nullopt;
  auto values = ParseMoveValues(text, size_);
  if (!values)
    problem_ =
        Arg(Tr("Engine", "计算机引擎对“%1”的回答不是着法和分值：%2"), {command, ShortText(text)});
  return values;
}

std::optional<std::vector<MoveValue>> Analyst::AllMoveValues(Clock::time_point deadline) {
  std::string text;
  if (!Ask("all_move_values", deadline, &text)) return std::nullopt;
  auto values = ParseMoveValues(text, size_);
  if (!values) problem_ = Tr("Engine", "计算机引擎对“all_move_values”的回答不是着法和分值");
  return values;
}

std::optional<ScoreEstimate> Analyst::Estimate(const EngineGame& game, std::size_t moves,
                                               Clock::time_point deadline) {
  std::string text;
  if (!SetUp(game, moves, deadline) || !Ask("estimate_score", deadline, &text)) return std::nullopt;
  auto estimate = ParseScoreEstimate(text);
  if (!estimate)
    problem_ =
        Arg(Tr("Engine", "计算机引擎对“estimate_score”的回答不是形势估计：%1"), {ShortText(text)});
  return estimate;
}

std::optional<FinalStatuses> Analyst::FinalStatus(const EngineGame& game,
                                                  Clock::time_point deadline) {
  if (!SetUp(game, game.moves.size(), deadline)) return std::nullopt;
  FinalStatuses out;
  for (auto [status, points] :
       {std::pair{"dead", &out.dead}, std::pair{"seki", &out.seki}, std::pair{"dame", &out.dame}}) {
    const std::string command = std::string("final_status_list ") + status;
    std::string text;
    if (!Ask(command, deadline, &text)) return std::nullopt;
    auto listed = ParseVertices(text, size_);
    if (!listed) {
      problem_ =
          Arg(Tr("Engine", "计算机引擎对“%1”的回答不是棋盘上的点：%2"), {command, ShortText(text)});
      return std::nullopt;
    }
    *points = std::move(*listed);
  }
  return out;
}

std::optional<std::vector<std::vector<Point>>> Analyst::WeakGroups(const EngineGame& game,
                                                                   std::size_t moves,
                                                                   Clock::time_point deadline) {
  std::string text;
  if (!SetUp(game, moves, deadline) || !Ask("dragon_status", deadline, &text)) return std::nullopt;
  const auto dragons = ParseDragons(text, size_);
  if (!dragons) {
    problem_ = Tr("Engine", "计算机引擎对“dragon_status”的回答不是棋块的状况");
    return std::nullopt;
  }
  std::vector<std::vector<Point>> weak;
  for (const Dragon& d : *dragons) {
    if (d.status != DragonStatus::Critical && d.status != DragonStatus::Dead) continue;
    const std::string command = "dragon_stones " + FormatVertex(d.at, size_);
    if (!Ask(command, deadline, &text)) return std::nullopt;
    auto stones = ParseVertices(text, size_);
    if (!stones) {
      problem_ = Arg(Tr("Engine", "计算机引擎对“%1”的回答不是棋子的位置"), {command});
      return std::nullopt;
    }
    weak.push_back(std::move(*stones));
  }
  return weak;
}

std::vector<Point> Analyst::Continue(bool black, Point first, int more,
                                     Clock::time_point deadline) {
  std::vector<Point> line;
  if (!Ask(std::string("play ") + SideName(black) + " " + FormatVertex(first, size_), deadline,
           nullptr))
    return line;
  line.push_back(first);
  for (int i = 0; i < more; ++i) {
    black = !black;
    std::string text;
    if (!Ask(std::string("genmove ") + SideName(black), deadline, &text)) break;
    text = AsciiLower(text);
    if (text == "resign") break;
    if (text == "pass") {
      line.push_back({0, 0});
      continue;
    }
    const std::optional<Point> p = ParseVertex(text, size_);
    if (!p) break;
    line.push_back(*p);
  }
  return line;
}

AnalyzeDialect Analyst::dialect() const {
  if (!known_) return AnalyzeDialect::None;
  if (known_->Knows("kata-analyze")) return AnalyzeDialect::Kata;
  if (known_->Knows("lz-analyze")) return AnalyzeDialect::Lz;
  return AnalyzeDialect::None;
}

std::optional<AnalyzeDialect> Analyst::Commands(Clock::time_point deadline) {
  if (!known_) {
    problem_.clear();
    std::string listed;
    if (!Ask("list_commands", deadline, &listed)) return std::nullopt;
    known_ = EngineCommands::Listed(listed);
  }
  return dialect();
}

std::optional<AnalysisUpdate> Analyst::Analyze(
    const EngineGame& game, std::size_t moves, const AnalysisBudget& budget,
    Clock::time_point deadline, const std::function<bool(const AnalysisUpdate&)>& each) {
  if (!SetUp(game, moves, deadline)) return std::nullopt;
  const AnalyzeDialect kind = dialect();
  if (kind == AnalyzeDialect::None) {
    problem_ = Tr("Engine", "计算机引擎不会分析（它没有 kata-analyze 或 lz-analyze 命令）");
    return std::nullopt;
  }
  std::string command = kind == AnalyzeDialect::Kata ? "kata-analyze " : "lz-analyze ";
  command += SideName(BlackToMoveBefore(game, moves));
  command += " " + std::to_string(std::max(1, budget.intervalCentis));
  if (kind == AnalyzeDialect::Kata && budget.ownership) command += " ownership true";
  const Clock::time_point stopAt =
      budget.seconds > 0
          ? std::min(deadline, Clock::now() + std::chrono::milliseconds(
                                                  static_cast<long long>(budget.seconds * 1000)))
          : deadline;
  std::optional<AnalysisUpdate> last;
  const GtpReply reply = channel_.Stream(
      command,
      [&](std::string_view line) {
        auto update = ParseAnalysisLine(line, kind, size_);
        if (!update || update->candidates.empty()) return true;
        last = std::move(update);
        if (each && !each(*last)) return false;
        if (budget.seconds > 0) return true;
        long long visits = 0;
        for (const Candidate& c : last->candidates) visits += c.visits;
        return visits < budget.visits;
      },
      stopAt, deadline + std::chrono::seconds(5), budget.stopNow);
  if (reply.status != GtpReply::Status::Success) {
    problem_ = channel_.WhyFailed(command, reply);
    return std::nullopt;
  }
  if (!last) {
    problem_ = Arg(Tr("Engine", "计算机引擎对“%1”没有给出分析"), {command});
    return std::nullopt;
  }
  return last;
}

std::vector<std::string> AnalysisEngineCommand() {
  EngineSettings settings = ReadSettings();
  // The built-in engine cannot analyse: GNU Go does, where it is installed.
  settings.builtin = false;
  return StoneAi::EngineCommand(settings);
}

}  // namespace weiqi::stoneai
