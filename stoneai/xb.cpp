// The exports of libstoneai1.so: `xb`, `xb_game` (the same for the whole game), `xb_reason`
// (why the last call gave no move), `xb_dead` (the dead stones of a position), `xb_stop` (ends
// the engine a move call waits for) and `xb_translator` (the window's language).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/xb_abi.h"
#include "game/texts.h"
#include "stoneai/analysis.h"
#include "stoneai/engine_probe.h"
#include "stoneai/gtp.h"
#include "stoneai/review.h"
#include "stoneai/session.h"

namespace {

using weiqi::stoneai::EngineAnswer;
using weiqi::stoneai::EngineGame;
using weiqi::stoneai::StoneAi;

bool DescriptorFits(const weiqi::xb::ArrayDescriptor* d) {
  return d && d->cDims == 2 && d->cbElements == 2 && d->pvData &&
         d->rgsabound[0].cElements == weiqi::xb::kTableSide && d->rgsabound[0].lLbound == 0 &&
         d->rgsabound[1].cElements == weiqi::xb::kTableSide && d->rgsabound[1].lLbound == 0;
}

// What the last call of `xb` could not do, for the user.
std::mutex reasonLock;
std::string lastReason;

void SetReason(std::string text) {
  std::lock_guard lock(reasonLock);
  lastReason = std::move(text);
}

std::atomic<weiqi::xb::XbTranslateFunction*> windowTranslate{nullptr};

// The library's own copy of the core asks the window for its texts.
std::string AskWindow(const char* context, const char* source) {
  weiqi::xb::XbTranslateFunction* const translate = windowTranslate.load();
  if (!translate) return {};
  std::string text(512, '\0');
  std::int32_t n = translate(context, source, text.data(), static_cast<std::int32_t>(text.size()));
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) >= text.size()) {
    text.assign(static_cast<std::size_t>(n) + 1, '\0');
    n = translate(context, source, text.data(), static_cast<std::int32_t>(text.size()));
    if (n <= 0 || static_cast<std::size_t>(n) >= text.size()) return {};
  }
  text.resize(static_cast<std::size_t>(n));
  return text;
}

// The one engine behind every export, one call at a time. Never destroyed: at program exit a
// call may still be running on a detached thread.
StoneAi& Ai() {
  static StoneAi* const ai = new StoneAi;
  return *ai;
}
std::mutex& Calls() {
  static std::mutex* const calls = new std::mutex;
  return *calls;
}

// The side to move's clock, where the caller's layout has one and the game has a clock.
std::optional<weiqi::stoneai::EngineClock> ReadClock(const weiqi::xb::GameInfo& info) {
  namespace xb = weiqi::xb;
  if (info.size < offsetof(xb::GameInfo, moveLimitMs) + sizeof info.moveLimitMs ||
      info.timeMain < 0 || info.timePeriod < 0 || info.timeStones < 0 || info.timeLeft < 0 ||
      info.stonesLeft < 0 || info.moveLimitMs < 0)
    return std::nullopt;
  return weiqi::stoneai::EngineClock{info.timeMain, info.timePeriod, info.timeStones,
                                     info.timeLeft, info.stonesLeft, info.moveLimitMs};
}

// The engine the caller names, where its layout has the field; empty for the settings' own.
std::string EngineOf(const weiqi::xb::GameInfo& info) {
  if (info.size < offsetof(weiqi::xb::GameInfo, engine) + sizeof info.engine || !info.engine)
    return {};
  return info.engine;
}

// The analysing engine: the caller's, else the settings' (GNU Go where it is installed);
// empty with the reason set when there is none.
std::vector<std::string> AnalysisEngineOf(const weiqi::xb::GameInfo& info) {
  const std::string engine = EngineOf(info);
  if (engine.empty()) {
    std::vector<std::string> argv = weiqi::stoneai::AnalysisEngineCommand();
    if (argv.empty()) SetReason(weiqi::Tr("Engine", "没有找到 GNU Go"));
    return argv;
  }
  auto argv = weiqi::stoneai::SplitCommandLine(engine);
  if (!argv || argv->empty()) {
    SetReason(weiqi::Arg(weiqi::Tr("Engine", "引擎命令有不成对的引号：%1"),
                         {weiqi::stoneai::ShortText(engine)}));
    return {};
  }
  return *argv;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb(
    std::int32_t side, weiqi::xb::ArrayDescriptor** board, std::int32_t* out1, std::int32_t* out2,
    std::int16_t* value1, std::int16_t* value2) {
  (void)value1;
  (void)value2;
  if (!out1 || !out2) {
    SetReason(weiqi::Tr("Engine", "调用参数有误"));
    return weiqi::xb::kResultNoMove;
  }
  *out1 = *out2 = weiqi::xb::kNoMove;
  if (!board || !DescriptorFits(*board)) {
    SetReason(weiqi::Tr("Engine", "棋盘数据有误"));
    return weiqi::xb::kResultNoMove;
  }
  try {
    std::lock_guard lock(Calls());
    const auto black = static_cast<std::int16_t>(side) != 0;
    const EngineAnswer answer =
        Ai().Move(static_cast<const std::int16_t*>((*board)->pvData), black);
    SetReason(Ai().reason());
    switch (answer.kind) {
      case EngineAnswer::Kind::Move:
        *out1 = answer.move.col;
        *out2 = answer.move.row;
        return weiqi::xb::kResultMove;
      case EngineAnswer::Kind::Pass:
        *out1 = *out2 = 0;
        return weiqi::xb::kResultMove;
      case EngineAnswer::Kind::Resign:
        *out1 = *out2 = 0;
        return weiqi::xb::kResultResigned;
      case EngineAnswer::Kind::NoMove:
        break;
    }
  } catch (const std::exception& e) {
    SetReason(weiqi::Arg(weiqi::Tr("Engine", "引擎库内部出错：%1"), {e.what()}));
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
  }
  return weiqi::xb::kResultNoMove;
}

extern "C" __attribute__((visibility("default"))) std::int32_t xb_game(
    const weiqi::xb::GameInfo* info, weiqi::xb::GameAnswer* answer) {
  namespace xb = weiqi::xb;
  if (!answer) {
    SetReason("调用参数有误");
    return xb::kResultNoMove;
  }
  *answer = xb::GameAnswer{xb::kNoMove, xb::kNoMove, 0, {}};
  // A caller of an older layout lacks fields this library reads.
  if (!info || info->size < offsetof(xb::GameInfo, unused)) {
    SetReason("调用参数有误");
    return xb::kResultNoMove;
  }
  const std::optional<EngineGame> game = weiqi::stoneai::GameOfInfo(*info);
  if (!game) {
    SetReason("棋局数据有误");
    return xb::kResultNoMove;
  }
  try {
    std::lock_guard lock(Calls());
    if (info->request == xb::kRequestHandicap) {
      if (info->handicap < 2 || info->handicap > xb::kMaxHandicap || !game->moves.empty()) {
        SetReason("调用参数有误");
        return xb::kResultNoMove;
      }
      const auto points = Ai().PlaceHandicap(*game, info->handicap, EngineOf(*info));
      SetReason(Ai().reason());
      if (!points) return xb::kResultNoMove;
      answer->col = answer->row = 0;
      answer->stoneCount = static_cast<std::int32_t>(points->size());
      for (std::size_t i = 0; i < points->size(); ++i)
        answer->stones[i] = {static_cast<std::int16_t>((*points)[i].col),
                             static_cast<std::int16_t>((*points)[i].row)};
      return xb::kResultMove;
    }
    if (info->request != xb::kRequestMove) {
      SetReason("调用参数有误");
      return xb::kResultNoMove;
    }
    const std::optional<weiqi::stoneai::EngineClock> clock = ReadClock(*info);
    const EngineAnswer move = Ai().Play(*game, clock ? &*clock : nullptr, EngineOf(*info));
    SetReason(Ai().reason());
    switch (move.kind) {
      case EngineAnswer::Kind::Move:
        answer->col = move.move.col;
        answer->row = move.move.row;
        return xb::kResultMove;
      case EngineAnswer::Kind::Pass:
        answer->col = answer->row = 0;
        return xb::kResultMove;
      case EngineAnswer::Kind::Resign:
        answer->col = answer->row = 0;
        return xb::kResultResigned;
      case EngineAnswer::Kind::NoMove:
        break;
    }
  } catch (const std::exception& e) {
    SetReason(weiqi::Arg(weiqi::Tr("Engine", "引擎库内部出错：%1"), {e.what()}));
  } catch (...) {
    SetReason("引擎库内部出错");
  }
  return xb::kResultNoMove;
}

// Copies the reason (UTF-8, NUL-terminated, cut to fit) into buffer; returns its full length.
extern "C" __attribute__((visibility("default"))) std::int32_t xb_reason(char* buffer,
                                                                         std::int32_t size) {
  std::lock_guard lock(reasonLock);
  if (buffer && size > 0) {
    const std::size_t n = std::min(lastReason.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, lastReason.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<std::int32_t>(lastReason.size());
}

extern "C" __attribute__((visibility("default"))) void xb_stop() {
  // The engine of the moves only: a dead-stone question has its own.
  Ai().Interrupt();
}

extern "C" __attribute__((visibility("default"))) void xb_translator(
    weiqi::xb::XbTranslateFunction* translate) {
  windowTranslate.store(translate);
  weiqi::SetTranslator(translate ? AskWindow : nullptr);
}

namespace {

// The engine of the count's questions, its own: a question may run while `xb` thinks. Never
// destroyed: at program exit a question may still be running on a detached thread.
StoneAi& CountAi() {
  static StoneAi* const ai = new StoneAi;
  return *ai;
}
std::mutex& CountQuestions() {
  static std::mutex* const questions = new std::mutex;
  return *questions;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb_status(
    const std::int16_t* board, std::int32_t blackToMove, double komi, std::int32_t limitMs,
    std::int32_t* cancel, std::int16_t* status) {
  namespace xb = weiqi::xb;
  if (!board || !status || limitMs <= 0) return -1;
  try {
    std::function<bool()> cancelled;
    if (cancel)
      cancelled = [cancel] {
        return std::atomic_ref<std::int32_t>(*cancel).load(std::memory_order_relaxed) != 0;
      };
    std::lock_guard lock(CountQuestions());
    std::vector<weiqi::stoneai::Point> seki, dame;
    const auto dead =
        CountAi().DeadStones(board, blackToMove != 0, std::chrono::milliseconds(limitMs),
                             static_cast<float>(komi), cancelled, &seki, &dame);
    if (!dead) return -1;
    std::fill(status, status + xb::kTableCells, xb::kPointAlive);
    using Listed = std::pair<const std::vector<weiqi::stoneai::Point>*, std::int16_t>;
    for (const auto& [list, value] : {Listed{&*dead, xb::kPointDead}, Listed{&seki, xb::kPointSeki},
                                      Listed{&dame, xb::kPointDame}})
      for (const weiqi::stoneai::Point p : *list)
        if (weiqi::OnBoard(xb::BoardSizeOfTable(board), p.col, p.row))
          status[p.col + static_cast<int>(xb::kTableSide) * p.row] = value;
    return static_cast<std::int32_t>(dead->size());
  } catch (...) {
    return -1;
  }
}

extern "C" __attribute__((visibility("default"))) std::int32_t xb_dead(
    const std::int16_t* board, std::int32_t blackToMove, double komi, std::int32_t limitMs,
    std::int32_t* cancel, std::int16_t* points, std::int32_t capacity) {
  if (!board || limitMs <= 0 || capacity < 0 || (capacity > 0 && !points)) return -1;
  StoneAi* const ai = &CountAi();
  std::mutex* const questions = &CountQuestions();
  try {
    std::function<bool()> cancelled;
    if (cancel)
      cancelled = [cancel] {
        return std::atomic_ref<std::int32_t>(*cancel).load(std::memory_order_relaxed) != 0;
      };
    std::lock_guard lock(*questions);
    const auto dead = ai->DeadStones(board, blackToMove != 0, std::chrono::milliseconds(limitMs),
                                     static_cast<float>(komi), cancelled);
    if (!dead) return -1;
    const auto n = static_cast<std::int32_t>(dead->size());
    for (std::int32_t i = 0; i < std::min(n, capacity); ++i) {
      points[2 * i] = static_cast<std::int16_t>((*dead)[static_cast<std::size_t>(i)].col);
      points[2 * i + 1] = static_cast<std::int16_t>((*dead)[static_cast<std::size_t>(i)].row);
    }
    return n;
  } catch (...) {
    return -1;
  }
}

namespace {

using weiqi::stoneai::Analyst;
using weiqi::stoneai::Clock;
using weiqi::stoneai::GtpProcess;

bool Cancelled(std::int32_t* cancel) {
  return cancel && std::atomic_ref<std::int32_t>(*cancel).load(std::memory_order_relaxed) != 0;
}

// While it lives, watches the caller's cancel flag and runs `stop` once the flag is set.
class CancelWatch {
 public:
  CancelWatch(std::int32_t* cancel, std::function<void()> stop) {
    if (!cancel) return;
    thread_ = std::thread([this, cancel, stop = std::move(stop)] {
      std::unique_lock lock(mutex_);
      while (!done_) {
        if (Cancelled(cancel)) {
          stop();
          return;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(20));
      }
    });
  }
  ~CancelWatch() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Runs `ask` with an analyst on an engine of its own, started for this question and ended
// with it; false with the reason set when there is no engine or it cannot tell.
template <class Ask>
bool AskEngine(const weiqi::xb::GameInfo* info, std::int32_t limitMs, std::int32_t* cancel,
               Ask ask) {
  const std::optional<EngineGame> game = info ? weiqi::stoneai::GameOfInfo(*info) : std::nullopt;
  if (!game || limitMs <= 0) {
    SetReason(weiqi::Tr("Engine", "调用参数有误"));
    return false;
  }
  const std::vector<std::string> argv = AnalysisEngineOf(*info);
  if (argv.empty()) return false;
  GtpProcess process;
  std::string error;
  if (!process.Start(argv, &error)) {
    SetReason(weiqi::stoneai::WithEngineCommand(error, argv));
    return false;
  }
  Analyst analyst(process, game->level);
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  bool told = false;
  {
    CancelWatch watch(cancel, [&process] { process.Interrupt(); });
    told = ask(analyst, *game, deadline);
  }
  if (!told)
    SetReason(Cancelled(cancel) ? weiqi::Tr("Engine", "已取消")
                                : weiqi::stoneai::WithEngineCommand(analyst.problem(), argv));
  return told && !Cancelled(cancel);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb_hint(
    const weiqi::xb::GameInfo* game, std::int32_t limitMs, std::int32_t* cancel,
    weiqi::xb::MoveValue* moves, std::int32_t capacity) {
  if (capacity < 0 || (capacity > 0 && !moves)) return -1;
  try {
    std::int32_t count = -1;
    const bool told = AskEngine(
        game, limitMs, cancel,
        [&](Analyst& analyst, const EngineGame& g, Clock::time_point deadline) {
          const auto best = analyst.TopMoves(g, g.moves.size(), deadline);
          if (!best) return false;
          count = static_cast<std::int32_t>(best->size());
          for (std::int32_t i = 0; i < std::min(count, capacity); ++i) {
            const auto& v = (*best)[static_cast<std::size_t>(i)];
            moves[i] = {static_cast<std::int16_t>(v.move.col),
                        static_cast<std::int16_t>(v.move.row), static_cast<float>(v.value)};
          }
          return true;
        });
    return told ? count : -1;
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
    return -1;
  }
}

extern "C" __attribute__((visibility("default"))) std::int32_t xb_estimate(
    const weiqi::xb::GameInfo* game, std::int32_t limitMs, std::int32_t* cancel,
    weiqi::xb::ScoreEstimate* estimate, std::int16_t* weak, std::int32_t weakCapacity) {
  if (!estimate || weakCapacity < 0 || (weakCapacity > 0 && !weak)) return -1;
  try {
    const bool told =
        AskEngine(game, limitMs, cancel,
                  [&](Analyst& analyst, const EngineGame& g, Clock::time_point deadline) {
                    const auto score = analyst.Estimate(g, g.moves.size(), deadline);
                    if (!score) return false;
                    *estimate = {static_cast<float>(score->score), static_cast<float>(score->low),
                                 static_cast<float>(score->high), 0};
                    if (!weak) return true;
                    const auto groups = analyst.WeakGroups(g, g.moves.size(), deadline);
                    if (!groups) return false;
                    std::int32_t n = 0;
                    for (const auto& group : *groups)
                      for (const weiqi::stoneai::Point& p : group) {
                        if (n < weakCapacity) {
                          weak[2 * n] = static_cast<std::int16_t>(p.col);
                          weak[2 * n + 1] = static_cast<std::int16_t>(p.row);
                        }
                        ++n;
                      }
                    estimate->weakCount = n;
                    return true;
                  });
    return told ? 0 : -1;
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
    return -1;
  }
}

extern "C" __attribute__((visibility("default"))) std::int32_t xb_review(
    const weiqi::xb::GameInfo* info, weiqi::xb::XbReviewProgress* progress, void* context,
    std::int32_t* cancel, weiqi::xb::ReviewedMove* reviews) {
  namespace xb = weiqi::xb;
  namespace ai = weiqi::stoneai;
  try {
    const std::optional<EngineGame> game = info ? weiqi::stoneai::GameOfInfo(*info) : std::nullopt;
    if (!game || (!game->moves.empty() && !reviews)) {
      SetReason(weiqi::Tr("Engine", "调用参数有误"));
      return -1;
    }
    const std::vector<std::string> argv = AnalysisEngineOf(*info);
    if (argv.empty()) return -1;
    ai::ReviewJob job(*game, ai::ReviewOptionsOf(ai::ReadReviewSettings()),
                      ai::ProcessStarter(argv));
    std::vector<ai::MoveReview> result;
    {
      CancelWatch watch(cancel, [&job] { job.Cancel(); });
      result = job.Run([&](std::size_t done, std::size_t total) {
        if (progress)
          progress(context, static_cast<std::int32_t>(done), static_cast<std::int32_t>(total));
      });
    }
    bool anyStarted = result.empty();
    for (std::size_t k = 0; k < result.size(); ++k) {
      const ai::MoveReview& r = result[k];
      xb::ReviewedMove& out = reviews[k];
      out = {};
      out.status = r.status == ai::MoveReview::Status::Done       ? xb::kReviewDone
                   : r.status == ai::MoveReview::Status::NoResult ? xb::kReviewNoResult
                                                                  : xb::kReviewPending;
      if (r.status == ai::MoveReview::Status::Done) anyStarted = true;
      out.mistake = r.mistake ? 1 : 0;
      out.loss = static_cast<float>(r.loss);
      for (const ai::MoveValue& v : r.best) {
        if (out.bestCount == xb::kMaxReviewBest) break;
        out.best[out.bestCount++] = {static_cast<std::int16_t>(v.move.col),
                                     static_cast<std::int16_t>(v.move.row),
                                     static_cast<float>(v.value)};
      }
      for (const ai::Point& p : r.line) {
        if (out.lineLength == xb::kMaxReviewLine) break;
        out.line[out.lineLength++] = {static_cast<std::int16_t>(p.col),
                                      static_cast<std::int16_t>(p.row)};
      }
      if (r.byWinRate) out.flags |= xb::kReviewByWinRate;
      if (r.winRate) {
        out.flags |= xb::kReviewHasWinRate;
        out.winRate = static_cast<float>(*r.winRate);
      }
      if (r.scoreLead) {
        out.flags |= xb::kReviewHasScoreLead;
        out.scoreLead = static_cast<float>(*r.scoreLead);
      }
      if (r.pointsLoss) {
        out.flags |= xb::kReviewHasPointsLoss;
        out.pointsLoss = static_cast<float>(*r.pointsLoss);
      }
    }
    if (!anyStarted && !Cancelled(cancel)) {
      SetReason(weiqi::stoneai::WithEngineCommand(result.front().problem, argv));
      return -1;
    }
    return static_cast<std::int32_t>(result.size());
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
    return -1;
  }
}

extern "C" __attribute__((visibility("default"))) std::int32_t xb_probe(
    const char* command, std::int32_t limitMs, weiqi::xb::EngineProbe* probe) {
  if (!probe) return -1;
  *probe = {};
  auto put = [](char* buffer, std::size_t size, const std::string& text) {
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  };
  if (!command || limitMs <= 0) {
    put(probe->reason, sizeof probe->reason, weiqi::Tr("Engine", "调用参数有误"));
    return -1;
  }
  try {
    std::string line = command;
    if (line.empty()) {
      // The settings' own engine, as a move call would run it.
      const std::vector<std::string> argv =
          weiqi::stoneai::StoneAi::EngineCommand(weiqi::stoneai::ReadSettings());
      if (argv.empty()) {
        put(probe->reason, sizeof probe->reason,
            weiqi::Tr("Engine", "没有 GTP 引擎：计算机用内置的小引擎下棋"));
        return -1;
      }
      line = weiqi::stoneai::JoinCommandLine(argv);
    }
    const auto identity = weiqi::stoneai::ProbeEngine(line, std::chrono::milliseconds(limitMs));
    if (!identity) {
      put(probe->reason, sizeof probe->reason, identity.error());
      return -1;
    }
    put(probe->name, sizeof probe->name, identity->name);
    put(probe->version, sizeof probe->version, identity->version);
    std::string commands;
    for (const std::string& c : identity->commands) commands += c + "\n";
    put(probe->commands, sizeof probe->commands, commands);
    return 0;
  } catch (...) {
    put(probe->reason, sizeof probe->reason, weiqi::Tr("Engine", "引擎库内部出错"));
    return -1;
  }
}

namespace {

// The live analysis's engine, kept from one position to the next: an engine that analyses
// may take seconds to start. Never destroyed, since a detached call may still use it at exit.
struct LiveEngine {
  std::mutex busy;  // one analysis at a time
  std::vector<std::string> argv;
  std::unique_ptr<GtpProcess> process;
  std::unique_ptr<Analyst> analyst;
  void Reset() {
    analyst.reset();
    process.reset();
  }
};

LiveEngine& Live() {
  static LiveEngine* live = new LiveEngine;
  return *live;
}

void Convert(const weiqi::stoneai::AnalysisUpdate& in, weiqi::xb::AnalysisUpdate& out) {
  namespace xb = weiqi::xb;
  out.candidateCount = 0;
  for (const weiqi::stoneai::Candidate& c : in.candidates) {
    if (out.candidateCount == xb::kMaxAnalysisCandidates) break;
    xb::AnalysisCandidate& o = out.candidates[out.candidateCount++];
    o = {};
    o.col = static_cast<std::int16_t>(c.move ? c.move->col : 0);
    o.row = static_cast<std::int16_t>(c.move ? c.move->row : 0);
    o.visits = static_cast<std::int32_t>(std::min<long long>(c.visits, 2'000'000'000));
    o.winRate = static_cast<float>(c.winRate);
    o.hasScore = c.scoreLead ? 1 : 0;
    o.scoreLead = c.scoreLead ? static_cast<float>(*c.scoreLead) : 0.0f;
    for (const auto& p : c.pv) {
      if (o.pvLength == xb::kMaxAnalysisPv) break;
      o.pv[o.pvLength++] = {static_cast<std::int16_t>(p ? p->col : 0),
                            static_cast<std::int16_t>(p ? p->row : 0)};
    }
  }
  out.hasOwnership =
      !in.ownership.empty() && in.ownership.size() <= std::size(out.ownership) ? 1 : 0;
  if (out.hasOwnership) std::copy(in.ownership.begin(), in.ownership.end(), out.ownership);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb_analyze(
    const weiqi::xb::GameInfo* info, std::int32_t ownership, weiqi::xb::XbAnalyzeUpdate* update,
    void* context, std::int32_t* cancel) {
  namespace xb = weiqi::xb;
  namespace ai = weiqi::stoneai;
  try {
    const std::optional<EngineGame> game = info ? weiqi::stoneai::GameOfInfo(*info) : std::nullopt;
    if (!game || !update) {
      SetReason(weiqi::Tr("Engine", "调用参数有误"));
      return -1;
    }
    // The engine the window asks its hints of: the caller's, else the settings'.
    const std::vector<std::string> argv = AnalysisEngineOf(*info);
    if (argv.empty()) return -1;
    LiveEngine& live = Live();
    std::lock_guard lock(live.busy);
    if (Cancelled(cancel)) return 0;
    if (!live.process || !live.process->running() || live.argv != argv) {
      live.Reset();
      live.process = std::make_unique<GtpProcess>();
      std::string error;
      if (!live.process->Start(argv, &error)) {
        live.Reset();
        SetReason(error);
        return -1;
      }
      live.argv = argv;
      live.analyst = std::make_unique<Analyst>(*live.process, 0);
    }
    const auto limit = ai::ReadSettings().timeout;
    const std::optional<ai::AnalyzeDialect> kind = live.analyst->Commands(Clock::now() + limit);
    if (!kind) {
      SetReason(live.analyst->problem());
      live.Reset();
      return -1;
    }
    if (*kind == ai::AnalyzeDialect::None) return xb::kAnalyzeUnable;
    ai::AnalysisBudget budget;
    budget.visits = std::numeric_limits<long long>::max();
    budget.ownership = ownership != 0;
    budget.stopNow = [cancel] { return Cancelled(cancel); };
    auto out = std::make_unique<xb::AnalysisUpdate>();
    // Setting up shares the engine's limit; the analysis itself goes on until cancelled.
    const auto result = live.analyst->Analyze(*game, game->moves.size(), budget,
                                              Clock::now() + std::chrono::hours(24),
                                              [&](const ai::AnalysisUpdate& u) {
                                                if (Cancelled(cancel)) return false;
                                                Convert(u, *out);
                                                update(context, out.get());
                                                return true;
                                              });
    if (Cancelled(cancel)) {
      if (!result && !live.analyst->problem().empty() && !live.process->running()) live.Reset();
      return 0;
    }
    if (!result) {
      SetReason(live.analyst->problem());
      live.Reset();
      return -1;
    }
    return 0;
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
    return -1;
  }
}
