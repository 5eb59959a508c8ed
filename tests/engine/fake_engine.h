// The control side of the fake engine library: the tests script its answers, hold its calls
// and read back what each call received. The library exports `xb` like a real engine.
#pragma once

#include <cstdint>

namespace weiqi::testing {

// An answer (column, row) the fake writes into the out-values. kAuto: the first empty point,
// row 1 first, column fastest.
struct FakeAnswer {
  std::int32_t col, row;
};
inline constexpr FakeAnswer kAuto{-100, -100};
// The engine resigns: (0, 0) with the resignation result.
inline constexpr FakeAnswer kResign{-200, -200};

struct FakeCall {
  std::int32_t side;
  bool layoutOk;            // descriptor: 2 dimensions, 2-byte elements, 21 elements from 0 twice
  bool ringOk;              // every ring position holds 3
  const void* data;         // the table the call was given
  std::int32_t out1, out2;  // the out-values as the call found them
  std::int16_t value1, value2;  // the engine values as the call found them
  int stones;                   // stones on the board it was given
};

extern "C" {
using FakeResetFn = void();
// Answers for the next calls in order; once they are used up every call answers a pass.
using FakeScriptFn = void(const FakeAnswer* answers, int count);
// While held, a call waits inside `xb` until the hold is lifted.
using FakeHoldFn = void(bool hold);
using FakeCallsFn = int();
using FakeCallFn = FakeCall(int index);
// Calls waiting inside `xb` now.
using FakeWaitingFn = int();
// What `xb_reason` gives after a call with no move; empty by default.
using FakeSetReasonFn = void(const char* reason);
}

}  // namespace weiqi::testing
