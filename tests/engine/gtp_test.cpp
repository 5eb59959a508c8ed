// The text side of GTP and the settings: vertices, replies, command lines, the INI file.
#include "stoneai/gtp.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stoneai/settings.h"

namespace weiqi::stoneai {
namespace {

struct VertexCase {
  const char* text;
  std::optional<Point> point;
};

TEST(GtpVertex, ParsesLettersWithoutIAndNumbersFromTheBottom) {
  const VertexCase cases[] = {
      {"A1", Point{1, 19}},     {"T19", Point{19, 1}}, {"A19", Point{1, 1}},
      {"H10", Point{8, 10}},    {"J10", Point{9, 10}}, {"d4", Point{4, 16}},
      {" Q16\n", Point{16, 4}}, {"I5", std::nullopt},  {"U1", std::nullopt},
      {"A0", std::nullopt},     {"A20", std::nullopt}, {"A01", std::nullopt},
      {"pass", std::nullopt},   {"", std::nullopt},    {"D", std::nullopt},
      {"D4x", std::nullopt},    {"4D", std::nullopt},
  };
  for (const VertexCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseVertex(c.text, 19), c.point);
  }
}

TEST(GtpVertex, FormattingIsTheInverseOnEveryPoint) {
  for (int row = 1; row <= 19; ++row)
    for (int col = 1; col <= 19; ++col) {
      const std::string v = FormatVertex({col, row}, 19);
      SCOPED_TRACE(v);
      EXPECT_EQ(ParseVertex(v, 19), (Point{col, row}));
    }
}

TEST(GtpReply, ReadsStatusIdAndText) {
  struct Case {
    const char* reply;
    GtpReply::Status status;
    const char* text;
  } cases[] = {
      {"= D4\n\n", GtpReply::Status::Success, "D4"},
      {"=\n\n", GtpReply::Status::Success, ""},
      {"=12 pass\r\n\r\n", GtpReply::Status::Success, "pass"},
      {"? illegal move\n\n", GtpReply::Status::Failure, "illegal move"},
      {"= two\nlines\n\n", GtpReply::Status::Success, "two\nlines"},
      {"D4\n\n", GtpReply::Status::Garbage, ""},
      {"=x D4\n\n", GtpReply::Status::Garbage, ""},
      {"", GtpReply::Status::Garbage, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    const GtpReply r = ParseReply(c.reply);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST(CommandLine, SplitsWithSimpleQuotingAndExpandsNothing) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    std::optional<Args> args;
  } cases[] = {
      {"/usr/games/gnugo --mode gtp", Args{"/usr/games/gnugo", "--mode", "gtp"}},
      {"  gnugo\t--level  1 ", Args{"gnugo", "--level", "1"}},
      {"\"/opt/my engine/run\" -x", Args{"/opt/my engine/run", "-x"}},
      {"'a \"b\" c' d\\ e", Args{"a \"b\" c", "d e"}},
      {"\"say \\\"hi\\\" \\\\ \\n\"", Args{"say \"hi\" \\ \\n"}},
      {"x$(rm -rf /) `id` ; ls | cat > f",
       Args{"x$(rm", "-rf", "/)", "`id`", ";", "ls", "|", "cat", ">", "f"}},
      {"a'b'\"c\"", Args{"abc"}},
      {"''", Args{""}},
      {"", Args{}},
      {"'open", std::nullopt},
      {"\"open", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCommandLine(c.line), c.args);
    // Joined again, it splits into the same arguments.
    if (c.args) {
      EXPECT_EQ(SplitCommandLine(JoinCommandLine(*c.args)), c.args);
    }
  }
  EXPECT_EQ(JoinCommandLine({"/usr/games/gnugo", "--mode", "gtp"}), "/usr/games/gnugo --mode gtp");
  EXPECT_EQ(JoinCommandLine({"it's", ""}), "'it'\\''s' ''");
}

TEST(EngineSettingsFile, ReadsTheEngineGroupOnly) {
  struct Case {
    const char* name;
    const char* ini;
    EngineSettings settings;
  } cases[] = {
      {"empty", "", {}},
      {"command",
       "[engine]\ncommand=/usr/games/gnugo --mode gtp --level 1\n",
       {"/usr/games/gnugo --mode gtp --level 1", false, std::chrono::milliseconds(60'000)}},
      {"other groups",
       "[General]\ncommand=no\n[web]\naddress=x\n[Engine]\r\n Command = gnugo \r\n",
       {"gnugo", false, std::chrono::milliseconds(60'000)}},
      {"builtin and timeout",
       "[engine]\nbuiltin=true\ntimeout=0.25\n",
       {"", true, std::chrono::milliseconds(250)}},
      {"bad timeout", "[engine]\ntimeout=soon\nbuiltin=no\n; comment\n#comment\nstray line\n", {}},
      {"negative timeout", "[engine]\ntimeout=-3\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseSettings(c.ini), c.settings);
  }
}

TEST(EngineSettingsFile, ATimeoutBelowATenthOfASecondIsRefusedWithANote) {
  for (const char* value : {"0.0001", "0.099", "0", "-3"}) {
    SCOPED_TRACE(value);
    std::string note;
    EXPECT_EQ(ParseSettings(std::string("[engine]\ntimeout=") + value + "\n", &note).timeout,
              std::chrono::milliseconds(60'000));
    EXPECT_NE(note.find(std::string("timeout=") + value), std::string::npos) << note;
  }
  std::string note;
  EXPECT_EQ(ParseSettings("[engine]\ntimeout=0.1\n", &note).timeout,
            std::chrono::milliseconds(100));
  EXPECT_EQ(note, "");
}

}  // namespace
}  // namespace weiqi::stoneai
