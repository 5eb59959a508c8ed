// The one export of libstoneai1.so.
#include <cstdint>
#include <exception>
#include <mutex>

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

}  // namespace

extern "C" __attribute__((visibility("default"))) std::int32_t xb(
    std::int32_t side, weiqi::xb::ArrayDescriptor** board, std::int32_t* out1, std::int32_t* out2,
    std::int16_t* value1, std::int16_t* value2) {
  (void)value1;
  (void)value2;
  if (!out1 || !out2) return weiqi::xb::kResultNoMove;
  *out1 = *out2 = weiqi::xb::kNoMove;
  if (!board || !DescriptorFits(*board)) return weiqi::xb::kResultNoMove;
  // Never destroyed: at program exit a call may still be running on a detached thread.
  static StoneAi* const ai = new StoneAi;
  static std::mutex* const calls = new std::mutex;
  try {
    std::lock_guard lock(*calls);
    const auto black = static_cast<std::int16_t>(side) != 0;
    const EngineAnswer answer = ai->Move(static_cast<const std::int16_t*>((*board)->pvData), black);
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
  } catch (const std::exception&) {
  }
  return weiqi::xb::kResultNoMove;
}
