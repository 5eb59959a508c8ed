#include "engine/engine_loop.h"

#include <QMetaObject>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/game_end.h"
#include "game/handicap.h"
#include "game/play.h"
#include "game/point_names.h"
#include "game/show.h"
#include "scoring/analysis.h"

namespace weiqi {

// Everything one call hands to the engine: its own copy of the game, board and value slots,
// so the window may change the game while the engine thinks.
struct EngineLoop::Call {
  Call(const GameState& g, int level, const std::optional<EngineTime>& time, std::string engine)
      : request(g, level, xb::kRequestMove, 0, time ? &*time : nullptr, std::move(engine)) {}
  EngineRequest request;
  std::int32_t out1 = 0, out2 = 0;
  std::int16_t value1 = 0, value2 = 0;
  EngineReply reply;
  Position asked;
  std::uint64_t generation = 0;
};

EngineLoop::EngineLoop(GameState& g, CellPainter& cells, Controls& controls, Feedback& feedback,
                       QString libraryPath, std::function<void(const QString&)> message,
                       QObject* parent)
    : EngineLoop(g, Ui{cells, controls, feedback}, std::move(libraryPath), std::move(message),
                 parent) {}

EngineLoop::EngineLoop(GameState& g, Ui ui, QString libraryPath,
                       std::function<void(const QString&)> message, QObject* parent)
    : QObject(parent),
      g_(g),
      ui_(ui),
      libraryPath_(std::move(libraryPath)),
      message_(std::move(message)),
      leave_([] {
        std::fflush(nullptr);
        std::quick_exit(0);
      }),
      work_(std::make_unique<BackgroundWork>(this)) {}

EngineLoop::~EngineLoop() = default;

void EngineLoop::Start() {
  if (closed_) return;
  QString error;
  if (!library_.Load(libraryPath_, &error)) {
    message_(error);
    return;
  }
  ScoringScratch scratch;
  AnalysePosition(g_, scratch);
  out1_ = out2_ = 0;
  SetEngineRunning(g_, ui_.controls, true);
  running_ = true;
  Pass();
}

void EngineLoop::AskHandicap(int stones, HandicapDone done) {
  QString error;
  if (closed_ || !library_.Load(libraryPath_, &error)) {
    done({}, error);
    return;
  }
  if (!library_.game()) {
    done(HandicapPoints(g_.Size, stones), {});
    return;
  }
  const bool started = work_->Run(
      [library = library_.exports(), g = g_, level = levels_[0], engine = engines_[0], stones] {
        EngineRequest request(g, level, xb::kRequestHandicap, stones, nullptr, engine);
        std::int32_t out1 = 0, out2 = 0;
        std::int16_t value1 = 0, value2 = 0;
        return CallEngine(library, request, out1, out2, value1, value2);
      },
      [done, stones, size = g_.Size](const EngineReply& reply) {
        // Only distinct points of the board, as many as asked for at most.
        std::vector<std::pair<int16, int16>> points;
        QString answer;
        bool good = !reply.stones.empty() && reply.stones.size() <= static_cast<size_t>(stones);
        for (const auto& [col, row] : reply.stones) {
          const std::string name = PointName(size, col, row);
          answer += (answer.isEmpty() ? "" : " ") +
                    (name.empty() ? tr("（第 %1 列，第 %2 行）").arg(col).arg(row)
                                  : QString::fromStdString(name));
          good = good && !name.empty() &&
                 std::find(points.begin(), points.end(), std::pair(col, row)) == points.end();
          points.emplace_back(col, row);
        }
        if (good) {
          done(points, {});
        } else if (!reply.reason.empty()) {
          done({}, QString::fromStdString(reply.reason));
        } else {
          done({}, tr("计算机给出的让子位置“%1”不能用").arg(answer));
        }
      });
  if (!started) done({}, tr("无法为计算机引擎开启线程"));
}

void EngineLoop::Poke() {
  if (passQueued_ || !running_ || closed_) return;
  passQueued_ = true;
  QMetaObject::invokeMethod(this, &EngineLoop::Pass, Qt::QueuedConnection);
}

bool EngineLoop::CallOut() const { return call_ && !abandoned_; }

void EngineLoop::End() {
  running_ = false;
  Abandon();
}

void EngineLoop::Abandon() {
  if (!call_ || abandoned_) return;
  abandoned_ = true;
  // Nobody waits for that answer: the engine stops thinking now, and the next "开始" starts
  // a fresh one.
  if (CallRunning()) library_.Stop();
}

void EngineLoop::Hold() { ++holds_; }

void EngineLoop::Release() {
  if (holds_ == 0 || --holds_ > 0) return;
  if (heldAnswer_) {
    const std::shared_ptr<Call> call = std::move(heldAnswer_);
    TakeAnswer(call);
  } else {
    Poke();
  }
}

void EngineLoop::Shutdown() {
  closed_ = true;
  running_ = false;
  if (CallRunning() && leave_) leave_();
}

bool EngineLoop::ComputerPlays(bool blackToMove) const {
  return PlayerOf(g_, blackToMove) == Player::Computer;
}

EngineLoop::Position EngineLoop::Snapshot() const {
  return Position{g_.Board, g_.KoBan, g_.BlackToMove, g_.MoveNumber};
}

bool EngineLoop::StillWanted(const Call& call) const {
  return running_ && !closed_ && call.generation == generation_ &&
         ComputerPlays(call.asked.blackToMove) && call.asked == Snapshot();
}

void EngineLoop::Pass() {
  passQueued_ = false;
  if (!running_ || closed_ || holds_ > 0) return;  // Release pokes again
  if (!g_.EngineRunning ||
      (PlayerOf(g_, true) != Player::Computer && PlayerOf(g_, false) != Player::Computer)) {
    // Ended by "停止", a restart or no side left to the computer; "开始" stays as it is.
    running_ = false;
    Abandon();
    return;
  }
  if (GameOver(g_)) {
    // Two passes or a resignation: the game is over and the loop with it.
    running_ = false;
    Abandon();
    SetEngineRunning(g_, ui_.controls, false);
    return;
  }
  if (call_) {
    if (!StillWanted(*call_)) Abandon();
    return;  // one call at a time; its answer brings the next pass
  }
  if (ComputerPlays(g_.BlackToMove)) StartCall();
}

void EngineLoop::StartCall() {
  const int side = g_.BlackToMove ? 0 : 1;
  auto call =
      std::make_shared<Call>(g_, levels_[side], clock_ ? clock_() : std::nullopt, engines_[side]);
  call->out1 = out1_;
  call->out2 = out2_;
  call->value1 = g_.EngineMemory1;
  call->value2 = g_.EngineMemory2;
  call->asked = Snapshot();
  call->generation = generation_;

  call_ = call;
  abandoned_ = false;
  emit callStarted();
  const bool started = work_->Run(
      [library = library_.exports(), call] {
        call->reply =
            CallEngine(library, call->request, call->out1, call->out2, call->value1, call->value2);
        return call;
      },
      [this](const std::shared_ptr<Call>& answered) { TakeAnswer(answered); });
  if (!started) {
    call_.reset();
    emit callFinished();
    EndLoop(tr("无法为计算机引擎开启线程，引擎循环已停止。"));
  }
}

void EngineLoop::TakeAnswer(const std::shared_ptr<Call>& call) {
  if (call != call_) return;
  if (holds_ > 0) {
    heldAnswer_ = call;
    return;
  }
  const bool wanted = !abandoned_ && StillWanted(*call);
  call_.reset();
  abandoned_ = false;
  emit callFinished();
  if (!wanted) {
    Poke();  // the game moved on while the engine thought: look at it afresh
    return;
  }
  out1_ = call->out1;
  out2_ = call->out2;
  g_.EngineMemory1 = call->value1;
  g_.EngineMemory2 = call->value2;

  const std::int32_t col = call->reply.col, row = call->reply.row;
  if (col == 0 && row == 0) {
    // A pass is the computer's move like any other; a resignation decides the game. Either
    // way the window's own label says so, and the next pass sees whether the game is over.
    if (call->reply.result == xb::kResultResigned)
      Resign(g_);
    else
      PassMove(g_, ui_);
    ui_.feedback.SetTurnPointer(g_.BlackToMove);
    Poke();
    return;
  }
  if (col == xb::kNoMove && row == xb::kNoMove) {
    const QString why = call->reply.reason.empty()
                            ? QString()
                            : tr("（%1）").arg(QString::fromStdString(call->reply.reason));
    EndLoop(
        tr("计算机没有给出着法%1。请检查计算机引擎能否运行，以及设置文件中 [engine] 段的 command。")
            .arg(why));
    return;
  }
  if (!OnBoard(g_.Size, col, row) ||
      !IsLegalMove(g_, static_cast<int16>(col), static_cast<int16>(row))) {
    // A point on the board by its name ("Q16"); one off it by the numbers the engine gave.
    const std::string name = PointName(g_.Size, col, row);
    EndLoop(
        name.empty()
            ? tr("计算机给出的着点（第 %1 列，第 %2 行）不能下，引擎循环已停止。").arg(col).arg(row)
            : tr("计算机给出的着点 %1 不能下，引擎循环已停止。").arg(QString::fromStdString(name)));
    return;
  }
  PlayStoneAt(g_, ui_, static_cast<int16>(col), static_cast<int16>(row));
  Poke();
}

void EngineLoop::EndLoop(const QString& text) {
  running_ = false;
  SetEngineRunning(g_, ui_.controls, false);
  message_(text);
}

}  // namespace weiqi
