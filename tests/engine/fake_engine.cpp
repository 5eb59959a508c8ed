// A scripted engine library for the bridge's tests.
#include "tests/engine/fake_engine.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/xb_abi.h"

using weiqi::testing::FakeAnswer;
using weiqi::testing::FakeCall;

namespace {

// The mutex guards every field, since the test's thread sets and reads them while a call runs on
// another. The condition variable is notified whenever the hold may have changed.
struct State {
  std::mutex mutex;
  std::condition_variable released;
  std::deque<FakeAnswer> script;
  std::vector<FakeCall> calls;
  bool hold = false;
  int waiting = 0;
  std::string reason;
};

State& state() {
  static State* s = new State;  // outlives any call still held at exit
  return *s;
}

}  // namespace

// C linkage gives the functions plain names that dlsym can find, and default visibility exports
// them even when the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

// Also lifts the hold, so a call left waiting can finish. The waiting count is not cleared,
// because each call takes itself off it.
FAKE_EXPORT void fake_reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.script.clear();
  s.calls.clear();
  s.hold = false;
  s.reason.clear();
  s.released.notify_all();
}

FAKE_EXPORT void fake_set_reason(const char* reason) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.reason = reason;
}

// Returns the full length even when the text is cut to fit: with size 4 and a reason of 6 bytes, 3
// bytes and the terminator are written and 6 is returned. A size of 0 or less writes nothing.
FAKE_EXPORT std::int32_t xb_reason(char* buffer, std::int32_t size) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (size > 0) {
    const auto n = std::min<std::size_t>(s.reason.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, s.reason.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<std::int32_t>(s.reason.size());
}

FAKE_EXPORT void fake_script(const FakeAnswer* answers, int count) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.script.assign(answers, answers + count);
}

FAKE_EXPORT void fake_hold(bool hold) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.hold = hold;
  s.released.notify_all();
}

FAKE_EXPORT int fake_calls() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return static_cast<int>(s.calls.size());
}

// Returns a copy, so a later call that grows the list cannot disturb it. An index out of range
// throws.
FAKE_EXPORT FakeCall fake_call(int index) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.calls.at(static_cast<std::size_t>(index));
}

FAKE_EXPORT int fake_waiting() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.waiting;
}

FAKE_EXPORT std::int32_t xb(std::int32_t side, weiqi::xb::ArrayDescriptor** board,
                            std::int32_t* out1, std::int32_t* out2, std::int16_t* value1,
                            std::int16_t* value2) {
  State& s = state();
  // A unique_lock, because the wait below gives up the mutex; the control functions keep working
  // while a call is held.
  std::unique_lock lock(s.mutex);
  const weiqi::xb::ArrayDescriptor* d = *board;
  FakeCall call{};
  call.side = side;
  call.layoutOk = d->cDims == 2 && d->cbElements == 2 && d->rgsabound[0].cElements == 21 &&
                  d->rgsabound[0].lLbound == 0 && d->rgsabound[1].cElements == 21 &&
                  d->rgsabound[1].lLbound == 0 && d->pvData != nullptr;
  const auto* cells = static_cast<const std::int16_t*>(d->pvData);
  call.ringOk = true;
  for (int row = 0; row < 21; ++row)
    for (int col = 0; col < 21; ++col) {
      // The column runs fastest: (3, 3) is element 3 + 21 * 3 = 66.
      const std::int16_t v = cells[col + 21 * row];
      const bool ring = col == 0 || col == 20 || row == 0 || row == 20;
      if (ring && v != 3) call.ringOk = false;
      if (!ring && v != 0) ++call.stones;
    }
  call.data = d->pvData;
  call.out1 = *out1;
  call.out2 = *out2;
  call.value1 = *value1;
  call.value2 = *value2;
  // Recorded before the wait, so a test can inspect a call that is still held.
  s.calls.push_back(call);

  ++s.waiting;
  s.released.wait(lock, [&] { return !s.hold; });
  --s.waiting;

  FakeAnswer answer{0, 0};
  // Looked at only after the hold is lifted, so a script set during the hold still counts. An
  // empty script leaves (0, 0), a pass.
  if (!s.script.empty()) {
    answer = s.script.front();
    s.script.pop_front();
  }
  if (answer.col == weiqi::testing::kResign.col && answer.row == weiqi::testing::kResign.row) {
    *out1 = *out2 = 0;
    return weiqi::xb::kResultResigned;
  }
  if (answer.col == weiqi::testing::kAuto.col) {
    answer = {0, 0};
    // The break leaves only the inner loop; the test on the column ends the outer one. On a full
    // board the answer stays (0, 0), a pass.
    for (int row = 1; row <= 19 && answer.col == 0; ++row)
      for (int col = 1; col <= 19; ++col)
        if (cells[col + 21 * row] == 0) {
          answer = {col, row};
          break;
        }
  }
  *out1 = answer.col;
  *out2 = answer.row;
  // Values an engine keeps between calls.
  *value1 = static_cast<std::int16_t>(*value1 + 1);
  *value2 = static_cast<std::int16_t>(*value2 + 10);
  return 0;
}
