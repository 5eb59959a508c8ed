// The shipped library seen from outside: its exports, and a descriptor it cannot read gives
// "no move" instead of a guess, with the reason.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/xb_abi.h"
#include "scoring/start_up.h"
#include "tests/engine/config_dir.h"

namespace weiqi {
namespace {

xb::XbFunction* ShippedXb() {
  void* handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  return handle ? reinterpret_cast<xb::XbFunction*>(dlsym(handle, xb::kExportName)) : nullptr;
}

TEST(ShippedLibrary, ExportsXbAndKeepsItsCopyOfTheCoreToItself) {
  void* handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_NE(dlsym(handle, "xb"), nullptr);
  EXPECT_EQ(dlsym(handle, "_ZN5weiqi15AnalysePositionERNS_9GameStateE"), nullptr);
}

TEST(ShippedLibrary, AnswersOnlyADescriptorItCanRead) {
  testing::ConfigDir config("[engine]\nbuiltin=true\n");
  xb::XbFunction* call = ShippedXb();
  ASSERT_NE(call, nullptr);
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  struct Case {
    const char* name;
    std::function<void(xb::ArrayDescriptor&)> spoil;
    bool answers;
  } cases[] = {
      {"as the board sends it", [](xb::ArrayDescriptor&) {}, true},
      {"one dimension", [](xb::ArrayDescriptor& d) { d.cDims = 1; }, false},
      {"4-byte elements", [](xb::ArrayDescriptor& d) { d.cbElements = 4; }, false},
      {"19 columns", [](xb::ArrayDescriptor& d) { d.rgsabound[0].cElements = 19; }, false},
      {"rows from 1", [](xb::ArrayDescriptor& d) { d.rgsabound[1].lLbound = 1; }, false},
      {"no data", [](xb::ArrayDescriptor& d) { d.pvData = nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xb::ArrayDescriptor d{2, xb::kFeatures, 2, 0, g.Board.data(), {{21, 0}, {21, 0}}};
    c.spoil(d);
    xb::ArrayDescriptor* reference = &d;
    std::int32_t col = 7, row = 7;
    std::int16_t v1 = 5, v2 = 6;
    const std::int32_t result = call(-1, &reference, &col, &row, &v1, &v2);
    if (c.answers) {
      EXPECT_EQ(result, xb::kResultMove);
      EXPECT_TRUE(col >= 1 && col <= 19 && row >= 1 && row <= 19) << col << "," << row;
    } else {
      EXPECT_EQ(result, xb::kResultNoMove);
      EXPECT_EQ(col, xb::kNoMove);
      EXPECT_EQ(row, xb::kNoMove);
    }
    EXPECT_EQ(v1, 5);
    EXPECT_EQ(v2, 6);
  }
}

}  // namespace
}  // namespace weiqi

namespace weiqi {
namespace {

TEST(ShippedLibrary, SaysWhyItGaveNoMove) {
  testing::ConfigDir config("[engine]\ncommand=/nonexistent/gnugo --mode gtp\n");
  void* handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto* call = reinterpret_cast<xb::XbFunction*>(dlsym(handle, xb::kExportName));
  auto* reason = reinterpret_cast<xb::XbReasonFunction*>(dlsym(handle, xb::kReasonExportName));
  ASSERT_NE(call, nullptr);
  ASSERT_NE(reason, nullptr);
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  xb::ArrayDescriptor d{2, xb::kFeatures, 2, 0, g.Board.data(), {{21, 0}, {21, 0}}};
  xb::ArrayDescriptor* reference = &d;
  std::int32_t col = 0, row = 0;
  std::int16_t v1 = 0, v2 = 0;
  EXPECT_EQ(call(-1, &reference, &col, &row, &v1, &v2), xb::kResultNoMove);
  char text[256];
  ASSERT_GT(reason(text, sizeof text), 0);
  EXPECT_EQ(std::string(text), "找不到计算机引擎“/nonexistent/gnugo”");
  // Cut to fit, and always ended.
  char small[4] = {'x', 'x', 'x', 'x'};
  reason(small, sizeof small);
  EXPECT_EQ(small[3], '\0');
}

}  // namespace
}  // namespace weiqi
