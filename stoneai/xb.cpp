// The exports of libstoneai1.so: `xb`, `xb_reason` (why its last call gave no move),
// `xb_stop` (ends the engine a call waits for) and `xb_translator` (the window's language).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>

#include "engine/xb_abi.h"
#include "game/texts.h"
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
    SetReason(weiqi::Arg(weiqi::Tr("Engine", "引擎库内部出错：%1"), {e.what()}));
  } catch (...) {
    SetReason(weiqi::Tr("Engine", "引擎库内部出错"));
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

extern "C" __attribute__((visibility("default"))) void xb_stop() {
  weiqi::stoneai::GtpProcess::Interrupt();
}

extern "C" __attribute__((visibility("default"))) void xb_translator(
    weiqi::xb::XbTranslateFunction* translate) {
  windowTranslate.store(translate);
  weiqi::SetTranslator(translate ? AskWindow : nullptr);
}
