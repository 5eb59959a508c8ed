// The shipped library seen from outside: its exports, and a descriptor it cannot read gives
// "no move" instead of a guess, with the reason.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "engine/xb_abi.h"
#include "scoring/start_up.h"
#include "tests/engine/config_dir.h"
#include "tests/support/processes.h"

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
  EXPECT_NE(dlsym(handle, xb::kReasonExportName), nullptr);
  EXPECT_NE(dlsym(handle, xb::kDeadExportName), nullptr);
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

namespace weiqi {
namespace {

// The shipped library with every export resolved.
struct Shipped {
  Shipped() {
    handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    call = reinterpret_cast<xb::XbFunction*>(dlsym(handle, xb::kExportName));
    reason = reinterpret_cast<xb::XbReasonFunction*>(dlsym(handle, xb::kReasonExportName));
    stop = reinterpret_cast<xb::XbStopFunction*>(dlsym(handle, xb::kStopExportName));
    translator =
        reinterpret_cast<xb::XbTranslatorFunction*>(dlsym(handle, xb::kTranslatorExportName));
  }
  bool complete() const { return call && reason && stop && translator; }
  // One call for Black on an empty board; the reason when it gave no move.
  std::string Move() const {
    GameState g;
    if (!SetStartUpValues(g)) return "no start-up";
    xb::ArrayDescriptor d{2, xb::kFeatures, 2, 0, g.Board.data(), {{21, 0}, {21, 0}}};
    xb::ArrayDescriptor* reference = &d;
    std::int32_t col = 0, row = 0;
    std::int16_t v1 = 0, v2 = 0;
    if (call(-1, &reference, &col, &row, &v1, &v2) != xb::kResultNoMove) return "a move";
    std::string text(4096, '\0');
    text.resize(static_cast<std::size_t>(std::max(0, reason(text.data(), 4096))));
    return text;
  }
  void* handle = nullptr;
  xb::XbFunction* call = nullptr;
  xb::XbReasonFunction* reason = nullptr;
  xb::XbStopFunction* stop = nullptr;
  xb::XbTranslatorFunction* translator = nullptr;
};

std::size_t Lines(const std::string& file) {
  std::ifstream in(file);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

TEST(ShippedLibrary, StopEndsAThinkingEngineAtOnceAndTheNextCallStartsAFreshOne) {
  QTemporaryDir dir;
  const std::string pids = (dir.path() + QStringLiteral("/pids")).toStdString();
  testing::ConfigDir config("[engine]\ntimeout=60\ncommand=" + std::string(WEIQI_FAKE_GTP) +
                            " hang-pid " + pids + "\n");
  const Shipped lib;
  ASSERT_TRUE(lib.complete());
  for (std::size_t run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    auto thinking = std::async(std::launch::async, [&] { return lib.Move(); });
    for (int i = 0; i < 500 && Lines(pids) < run; ++i) ::usleep(10'000);
    ASSERT_EQ(Lines(pids), run);
    const auto stopped = std::chrono::steady_clock::now();
    lib.stop();
    ASSERT_EQ(thinking.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(1));
    EXPECT_EQ(thinking.get(), "计算机引擎已停止");
    const pid_t engine = testing::PidsIn(pids).back();
    for (int i = 0; i < 300 && testing::Alive(engine); ++i) ::usleep(10'000);
    EXPECT_FALSE(testing::Alive(engine));
    EXPECT_EQ(Lines(pids), run);  // not started again for that call
  }
}

// The window's translations as the window hands them over.
QTranslator* english = nullptr;
std::int32_t English(const char* context, const char* source, char* buffer, std::int32_t size) {
  const QByteArray text = english->translate(context, source).toUtf8();
  if (text.isEmpty()) return 0;
  std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text.constData());
  return static_cast<std::int32_t>(text.size());
}

TEST(ShippedLibrary, SpeaksTheLanguageTheWindowHandsIt) {
  QTranslator translations;
  ASSERT_TRUE(translations.load(QStringLiteral("weiqi_en"), QStringLiteral(WEIQI_TRANSLATIONS)));
  english = &translations;
  const Shipped lib;
  ASSERT_TRUE(lib.complete());
  QTemporaryDir dir;
  const std::string noexec = (dir.path() + QStringLiteral("/engine")).toStdString();
  std::ofstream(noexec) << "#!/bin/sh\n";
  const struct {
    std::string conf, english;
  } cases[] = {
      {"command=/nonexistent/gnugo", "Cannot find the engine \"/nonexistent/gnugo\""},
      {"command=" + noexec, "The engine \"" + noexec + "\" is not an executable file"},
      {"timeout=0.3\ncommand=" + std::string(WEIQI_FAKE_GTP) + " hang",
       "The engine did not answer \"genmove b\" in time (limit 0.3 seconds, see timeout in the "
       "[engine] section of the settings file)"},
  };
  lib.translator(English);
  for (const auto& c : cases) {
    testing::ConfigDir config("[engine]\n" + c.conf + "\n");
    EXPECT_EQ(lib.Move(), c.english);
  }
  lib.translator(nullptr);
  testing::ConfigDir config("[engine]\ncommand=/nonexistent/gnugo\n");
  EXPECT_EQ(lib.Move(), "找不到计算机引擎“/nonexistent/gnugo”");
}

// The count's one question: dead stones, seki and dame in a table of the board.
TEST(ShippedLibrary, TellsTheSekiAndTheDameWithTheDeadStones) {
  void* handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto* status = reinterpret_cast<xb::XbStatusFunction*>(dlsym(handle, xb::kStatusExportName));
  ASSERT_NE(status, nullptr);
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  g.Board(3, 3) = kBlack;
  std::array<std::int16_t, xb::kTableCells> table{};
  table.fill(-1);
  {
    testing::ConfigDir config("[engine]\nbuiltin=true\n");
    EXPECT_EQ(status(g.Board.data(), 1, 7.5, 5000, nullptr, table.data()), -1);
  }
  QTemporaryDir dir;
  const std::string log = (dir.path() + QStringLiteral("/commands")).toStdString();
  const std::string script = (dir.path() + QStringLiteral("/script")).toStdString();
  std::ofstream(script) << "log " << log << "\n";
  testing::ConfigDir config("[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                            script + "\n");
  EXPECT_EQ(status(g.Board.data(), 1, 6.5, 20'000, nullptr, table.data()), 0);
  std::stringstream commands;
  commands << std::ifstream(log).rdbuf();
  for (const char* asked :
       {"final_status_list dead\n", "final_status_list seki\n", "final_status_list dame\n"})
    EXPECT_NE(commands.str().find(asked), std::string::npos) << commands.str();
  EXPECT_EQ(table[3 + xb::kTableSide * 3], xb::kPointAlive) << "every playing point is written";
}

// The dead stones through the library's interface: the komi goes with the question, no GTP
// engine means no answer, and a question given up ends long before its limit.
TEST(ShippedLibrary, TellsTheDeadStonesThroughItsOwnExport) {
  void* handle = dlopen(WEIQI_STONEAI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  auto* dead = reinterpret_cast<xb::XbDeadFunction*>(dlsym(handle, xb::kDeadExportName));
  ASSERT_NE(dead, nullptr);
  GameState g;
  ASSERT_TRUE(SetStartUpValues(g));
  g.Board(3, 3) = kBlack;
  std::int16_t points[2 * 361];
  {
    testing::ConfigDir config("[engine]\nbuiltin=true\n");
    EXPECT_EQ(dead(g.Board.data(), 1, 7.5, 5000, nullptr, points, 361), -1);
  }
  {
    QTemporaryDir dir;
    const std::string log = (dir.path() + QStringLiteral("/commands")).toStdString();
    const std::string script = (dir.path() + QStringLiteral("/script")).toStdString();
    std::ofstream(script) << "log " << log << "\n";
    testing::ConfigDir config("[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                              script + "\n");
    EXPECT_EQ(dead(g.Board.data(), 1, 6.5, 20'000, nullptr, points, 361), 0);
    std::stringstream commands;
    commands << std::ifstream(log).rdbuf();
    EXPECT_NE(commands.str().find("komi 6.5\n"), std::string::npos) << commands.str();
    EXPECT_NE(commands.str().find("play b C17\n"), std::string::npos) << commands.str();
    EXPECT_NE(commands.str().find("final_status_list dead\n"), std::string::npos);
  }
  {
    testing::ConfigDir config("[engine]\ncommand=" + std::string(WEIQI_FAKE_GTP) + " hang\n");
    alignas(std::atomic_ref<std::int32_t>::required_alignment) std::int32_t cancel = 0;
    std::thread giveUp([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      std::atomic_ref<std::int32_t>(cancel).store(1);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(dead(g.Board.data(), 1, 7.5, 600'000, &cancel, points, 361), -1);
    giveUp.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1))
        << "the question was given up, not timed out";
  }
}

}  // namespace
}  // namespace weiqi
