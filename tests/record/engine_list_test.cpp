#include "record/engine_list.h"

#include <gtest/gtest.h>

#include <string>

namespace weiqi {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text = "[engines]\n";
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

TEST(EngineList, ReadsNamesWithSpacesAndCommandsWithEqualSigns) {
  const EngineList list = ParseEngineList(
      "[engine]\ncommand=/usr/games/gnugo --mode gtp\n"
      "[Engines]\n"
      "; a comment\n"
      "  GNU Go 5 = /usr/games/gnugo --mode gtp --level 5  \n"
      "katago=katago gtp -override-config maxVisits=100\n"
      "[review]\nlevel=3\n");
  EXPECT_EQ(list.engines,
            (std::vector<EngineEntry>{{"GNU Go 5", "/usr/games/gnugo --mode gtp --level 5"},
                                      {"katago", "katago gtp -override-config maxVisits=100"}}));
  EXPECT_TRUE(list.notes.empty());
}

TEST(EngineList, PassesOverAMissingCommandAndADuplicateNameWithANote) {
  const EngineList list = ParseEngineList(
      "[engines]\n"
      "first=engine-one\n"
      "empty=\n"
      "bare\n"
      "=no-name\n"
      "FIRST=engine-two\n");
  EXPECT_EQ(list.engines, (std::vector<EngineEntry>{{"first", "engine-one"}}));
  ASSERT_EQ(list.notes.size(), 4u);
  EXPECT_NE(list.notes[0].find("第 3 行的引擎“empty”没有命令"), std::string::npos) << list.notes[0];
  EXPECT_NE(list.notes[1].find("“bare”没有命令"), std::string::npos) << list.notes[1];
  EXPECT_NE(list.notes[2].find("第 5 行没有引擎的名字"), std::string::npos) << list.notes[2];
  EXPECT_NE(list.notes[3].find("“FIRST”前面已有"), std::string::npos) << list.notes[3];
}

TEST(EngineList, WritesWhatItReadsBack) {
  const std::vector<EngineEntry> engines = {{"GNU Go 1", "/usr/games/gnugo --mode gtp --level 1"},
                                            {"ours", "/opt/engine \"with space\" -x=1"}};
  EXPECT_EQ(ParseEngineList(Joined(EngineListLines(engines))).engines, engines);
}

TEST(EngineList, ListsGnuGoOnlyWhenTheSettingsListNone) {
  EXPECT_EQ(EffectiveEngineList("", "/usr/games/gnugo").engines,
            (std::vector<EngineEntry>{{"gnugo", "/usr/games/gnugo --mode gtp"}}));
  EXPECT_TRUE(EffectiveEngineList("", "").engines.empty());
  EXPECT_EQ(EffectiveEngineList("[engines]\nmine=x\n", "/usr/games/gnugo").engines,
            (std::vector<EngineEntry>{{"mine", "x"}}));
}

TEST(EngineList, RefusesWhatWouldNotReadBack) {
  const std::vector<EngineEntry> engines = {{"GNU Go", "gnugo --mode gtp"}};
  struct Case {
    const char* name;
    const char* command;
    const char* why;  // part of the answer; null: addable
  };
  for (const Case& c :
       {Case{"two words", "gnugo", nullptr}, Case{"  ", "gnugo", "需要一个名字"},
        Case{"a=b", "gnugo", "不能含“=”"}, Case{"[x]", "gnugo", "不能含“=”"},
        Case{";x", "gnugo", "不能含“=”"}, Case{"new", "  ", "需要命令"},
        Case{"new", "a\nb", "只能有一行"}, Case{"gnu go", "gnugo", "已有名为“gnu go”的引擎"}}) {
    const auto why = WhyNotAddable(engines, c.name, c.command);
    if (!c.why) {
      EXPECT_FALSE(why) << c.name << ": " << *why;
    } else {
      ASSERT_TRUE(why) << c.name;
      EXPECT_NE(why->find(c.why), std::string::npos) << c.name << ": " << *why;
    }
  }
}

}  // namespace
}  // namespace weiqi
