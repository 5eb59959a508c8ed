// The exports of libstoneai1.so: `xb`, `xb_reason`, why its last call gave no move, and
// `xb_dead`, the dead stones of a position.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <string>

#include "engine/xb_abi.h"
#include "stoneai/session.h"

namespace {

using weiqi::stoneai::EngineAnswer;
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

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb(
    std::int32_t side, weiqi::xb::ArrayDescriptor** board, std::int32_t* out1, std::int32_t* out2,
    std::int16_t* value1, std::int16_t* value2) {
  (void)value1;
  (void)value2;
  if (!out1 || !out2) {
    SetReason("调用参数有误");
    return weiqi::xb::kResultNoMove;
  }
  *out1 = *out2 = weiqi::xb::kNoMove;
  if (!board || !DescriptorFits(*board)) {
    SetReason("棋盘数据有误");
    return weiqi::xb::kResultNoMove;
  }
  // Never destroyed: at program exit a call may still be running on a detached thread.
  static StoneAi* const ai = new StoneAi;
  static std::mutex* const calls = new std::mutex;
  try {
    std::lock_guard lock(*calls);
    const auto black = static_cast<std::int16_t>(side) != 0;
    const EngineAnswer answer = ai->Move(static_cast<const std::int16_t*>((*board)->pvData), black);
    SetReason(ai->reason());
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
    SetReason(std::string("引擎库内部出错：") + e.what());
  } catch (...) {
    SetReason("引擎库内部出错");
  }
  return weiqi::xb::kResultNoMove;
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

// The dead stones, by an engine of their own: a question may run while `xb` thinks.
extern "C" __attribute__((visibility("default"))) std::int32_t xb_dead(
    const std::int16_t* board, std::int32_t blackToMove, double komi, std::int32_t limitMs,
    std::int32_t* cancel, std::int16_t* points, std::int32_t capacity) {
  if (!board || limitMs <= 0 || capacity < 0 || (capacity > 0 && !points)) return -1;
  // Never destroyed: at program exit a question may still be running on a detached thread.
  static StoneAi* const ai = new StoneAi;
  static std::mutex* const questions = new std::mutex;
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
