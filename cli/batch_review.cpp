#include "cli/batch_review.h"

#include <pthread.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <thread>

#include "cli/review_report.h"
#include "game/texts.h"

namespace weiqi::tool {
namespace {

std::string Duration(double seconds) {
  const long s = std::max(0L, std::lround(seconds));
  char buffer[32];
  if (s >= 3600)
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  return buffer;
}

// A field of a progress line: its tabs and line breaks as spaces.
std::string Field(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

int ReviewBatch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  batch::BatchRun run;
  run.inputs = options.inputs;
  run.folder = options.folder;
  run.shard = options.shard;
  run.shards = options.shards;
  run.engine = options.engine;
  run.review = options.review;
  run.parse = [](std::string_view name, std::string_view bytes) {
    return ParseRecord(name, bytes);
  };
  if (options.progress)
    run.progress = [&err](const batch::BatchProgress& p) {
      err << "\r"
          << Arg(Tr("Tool", "复盘：棋谱 %1/%2，局面 %3/%4，还要约 %5"),
                 {std::to_string(p.recordsDone), std::to_string(p.recordsTotal),
                  std::to_string(p.positionsDone), std::to_string(p.positionsTotal),
                  p.secondsLeft ? Duration(*p.secondsLeft) : std::string("—")})
          << "    " << std::flush;
    };
  if (options.progressLines) {
    run.progress = [&err](const batch::BatchProgress& p) {
      err << "progress\t" << p.recordsDone << "\t" << p.recordsTotal << "\t" << p.positionsDone
          << "\t" << p.positionsTotal << "\t"
          << (p.secondsLeft ? std::to_string(std::lround(*p.secondsLeft)) : std::string("-"))
          << "\n"
          << std::flush;
    };
    run.settled = [&err](const batch::RecordOutcome& o) {
      using Kind = batch::RecordOutcome::Kind;
      const char* kind = o.kind == Kind::Reviewed  ? "reviewed"
                         : o.kind == Kind::Earlier ? "earlier"
                         : o.kind == Kind::Failed  ? "failed"
                                                   : "stopped";
      err << "record\t" << kind << "\t" << o.blackMistakes << "\t" << o.whiteMistakes << "\t"
          << o.noResults << "\t" << Field(o.input) << "\t" << Field(o.output) << "\t"
          << Field(o.why) << "\n"
          << std::flush;
    };
  }
  batch::BatchReview review(std::move(run));
  int status = 0;
  if (options.progressLines) {
    // The program that runs the review stops it with SIGTERM: the records being reviewed are
    // dropped, their locks let go, and the summary still comes. Engines unblock it again.
    sigset_t term, old;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &term, &old);
    std::atomic<bool> over = false;
    std::thread waiter([&] {
      int signal = 0;
      ::sigwait(&term, &signal);
      if (!over) review.Stop();
    });
    status = review.Run(err);
    over = true;
    ::pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  } else {
    status = review.Run(err);
  }
  if (!review.Ran()) return status;
  if (options.progress) err << "\n";
  review.Summary(out);
  if (!options.report.empty()) {
    std::string problem;
    if (!WriteReviewBooklet(review.Reviewed(), options.figures, options.report, problem)) {
      err << Arg(Tr("Tool", "%1：%2\n"), {options.report, problem});
      return 1;
    }
  }
  return status;
}

}  // namespace weiqi::tool
