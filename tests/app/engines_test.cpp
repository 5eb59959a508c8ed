// Engines of the player's choice on the window: the engines dialog adds, removes and tries
// engines; the new-game dialog gives each computer side an engine, so that two engines play
// each other and the record names each; an engine that fails says why below the game's state.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/control_names.h"
#include "app/controller/live_analysis.h"
#include "app/record_panel.h"
#include "engine/engine_loop.h"
#include "platform/engines_dialog.h"
#include "platform/new_game_dialog.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"

namespace weiqi::testing {
namespace {

template <class W>
W* Field(QWidget& dialog, const char* name) {
  W* w = dialog.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void Type(QWidget& dialog, const char* field, const QString& text) {
  Field<QLineEdit>(dialog, field)->setText(text);
}

void Press(QWidget& dialog, const char* button) {
  QTest::mouseClick(Field<QPushButton>(dialog, button), Qt::LeftButton);
}

std::string Shown(QWidget& dialog) {
  return Field<QPlainTextEdit>(dialog, "engineTrial")->toPlainText().toStdString();
}

TEST(EnginesDialog, AddsRemovesAndRefusesWhatCannotBeListed) {
  EnginesDialog dialog({{"gnugo", "/usr/games/gnugo --mode gtp"}}, {});
  Type(dialog, "engineName", QStringLiteral("GNU Go 5"));
  Type(dialog, "engineCommand", QStringLiteral("/usr/games/gnugo --mode gtp --level 5"));
  Press(dialog, "addEngine");
  EXPECT_EQ(dialog.engines(),
            (std::vector<EngineEntry>{{"gnugo", "/usr/games/gnugo --mode gtp"},
                                      {"GNU Go 5", "/usr/games/gnugo --mode gtp --level 5"}}));
  // The same name again, and a name without a command: nothing added, and why.
  Type(dialog, "engineName", QStringLiteral("GNUGO"));
  Press(dialog, "addEngine");
  EXPECT_NE(Shown(dialog).find("已有名为“GNUGO”的引擎"), std::string::npos) << Shown(dialog);
  Type(dialog, "engineName", QStringLiteral("new"));
  Type(dialog, "engineCommand", QString());
  Press(dialog, "addEngine");
  EXPECT_NE(Shown(dialog).find("需要命令"), std::string::npos) << Shown(dialog);
  EXPECT_EQ(dialog.engines().size(), 2u);

  Field<QListWidget>(dialog, "engineList")->setCurrentRow(0);
  EXPECT_EQ(Field<QLineEdit>(dialog, "engineName")->text(), QStringLiteral("gnugo"));
  Press(dialog, "removeEngine");
  EXPECT_EQ(dialog.engines(),
            (std::vector<EngineEntry>{{"GNU Go 5", "/usr/games/gnugo --mode gtp --level 5"}}));
  EXPECT_EQ(Field<QListWidget>(dialog, "engineList")->count(), 1);
}

TEST(EnginesDialog, TryingAnEngineShowsWhatItSaysOrWhyItFailed) {
  QStringList tried;
  EnginesDialog dialog({}, [&](const QString& command) {
    tried << command;
    EngineTrial t;
    t.ok = command.startsWith(QLatin1String("good"));
    t.name = QStringLiteral("Test Player");
    t.version = QStringLiteral("2.5");
    t.commands = {QStringLiteral("genmove"), QStringLiteral("level")};
    t.why = QStringLiteral("计算机引擎退出了，退出状态 3");
    return t;
  });
  Type(dialog, "engineCommand", QStringLiteral("good --x"));
  Press(dialog, "tryEngine");
  EXPECT_EQ(Shown(dialog), "名字：Test Player\n版本：2.5\n它列出的命令（2 个）：\ngenmove level");
  Type(dialog, "engineCommand", QStringLiteral("bad"));
  Press(dialog, "tryEngine");
  EXPECT_EQ(Shown(dialog), "引擎不能用：计算机引擎退出了，退出状态 3");
  EXPECT_EQ(tried, (QStringList{QStringLiteral("good --x"), QStringLiteral("bad")}));
  EXPECT_TRUE(dialog.engines().empty()) << "trying adds nothing";
}

TEST(NewGameDialogEngines, EachComputerSideChoosesAnEngineAndTheListCanBeEdited) {
  NewGameSetup initial;
  initial.black = {true, 4, QString(), QStringLiteral("ours")};
  initial.white = {false, 10, QString(), QString()};
  NewGameDialog dialog(initial);
  QStringList after = {QStringLiteral("GNU Go 1"), QStringLiteral("ours"), QStringLiteral("new")};
  int edits = 0;
  dialog.SetEngines({QStringLiteral("GNU Go 1"), QStringLiteral("ours")},
                    [&]() -> std::optional<QStringList> {
                      ++edits;
                      return after;
                    });
  auto* black = Field<QComboBox>(dialog, "blackEngine");
  auto* white = Field<QComboBox>(dialog, "whiteEngine");
  ASSERT_EQ(black->count(), 3);
  EXPECT_EQ(black->itemText(0), QStringLiteral("默认引擎"));
  EXPECT_EQ(black->currentText(), QStringLiteral("ours"));
  EXPECT_TRUE(black->isEnabled());
  EXPECT_FALSE(white->isEnabled()) << "a person plays White";
  EXPECT_EQ(Field<QLineEdit>(dialog, "blackName")->placeholderText(),
            QStringLiteral("ours (级别 4)"));
  Field<QComboBox>(dialog, "whitePlayer")->setCurrentIndex(1);
  white->setCurrentIndex(1);
  EXPECT_EQ(dialog.setup().white.engine, QStringLiteral("GNU Go 1"));
  EXPECT_EQ(dialog.setup().black.engine, QStringLiteral("ours"));

  Press(dialog, "engines");
  EXPECT_EQ(edits, 1);
  EXPECT_EQ(black->count(), 4);
  EXPECT_EQ(dialog.setup().black.engine, QStringLiteral("ours")) << "the choice stays";
  EXPECT_EQ(dialog.setup().white.engine, QStringLiteral("GNU Go 1"));
  white->setCurrentIndex(0);
  EXPECT_EQ(dialog.setup().white.engine, QString()) << "the default engine";

  // Remembered and read back.
  const NewGameSetup chosen = dialog.setup();
  EXPECT_EQ(SetupFromIni(SetupToIni(chosen), NewGameSetup{}), chosen);
}

// The level box follows what each side's engine lists, once it has said: the dialog stays
// usable meanwhile, and each engine is asked once.
TEST(NewGameDialogEngines, TheLevelIsEnabledOnlyWhereTheEngineListsLevel) {
  NewGameSetup initial;
  initial.black = {true, 4, QString(), QStringLiteral("ours")};
  initial.white = {false, 10, QString(), QString()};
  NewGameDialog dialog(initial);
  dialog.SetEngines({QStringLiteral("GNU Go 1"), QStringLiteral("ours")});
  std::map<QString, std::function<void(bool)>> asked;
  int asks = 0;
  dialog.SetLevelAsker([&](const QString& engine, std::function<void(bool)> answer) {
    ++asks;
    asked[engine] = std::move(answer);
  });
  auto* blackLevel = Field<QSpinBox>(dialog, "blackLevel");
  auto* whiteLevel = Field<QSpinBox>(dialog, "whiteLevel");
  EXPECT_EQ(asks, 1) << "a person's side asks nothing";
  ASSERT_TRUE(asked.count(QStringLiteral("ours")));
  EXPECT_TRUE(blackLevel->isEnabled()) << "until the engine has said";
  auto* blackName = Field<QLineEdit>(dialog, "blackName");
  EXPECT_EQ(blackName->placeholderText(), QStringLiteral("ours (级别 4)"));
  asked[QStringLiteral("ours")](false);
  EXPECT_FALSE(blackLevel->isEnabled());
  EXPECT_FALSE(blackLevel->toolTip().isEmpty());
  EXPECT_EQ(blackName->placeholderText(), QStringLiteral("ours")) << "no level to name";

  Field<QComboBox>(dialog, "blackEngine")->setCurrentIndex(1);  // "GNU Go 1"
  EXPECT_TRUE(blackLevel->isEnabled());
  asked[QStringLiteral("GNU Go 1")](true);
  EXPECT_TRUE(blackLevel->isEnabled());
  EXPECT_TRUE(blackLevel->toolTip().isEmpty());

  // White chooses the engine Black had: known already.
  Field<QComboBox>(dialog, "whitePlayer")->setCurrentIndex(1);
  EXPECT_TRUE(whiteLevel->isEnabled()) << "the default engine, not yet known";
  ASSERT_TRUE(asked.count(QString()));
  asked[QString()](true);
  Field<QComboBox>(dialog, "whiteEngine")->setCurrentIndex(2);  // "ours"
  EXPECT_FALSE(whiteLevel->isEnabled());
  EXPECT_EQ(asks, 3) << "each engine is asked once";
  Field<QComboBox>(dialog, "whitePlayer")->setCurrentIndex(0);
  EXPECT_FALSE(whiteLevel->isEnabled()) << "a person has no level";
  EXPECT_EQ(dialog.setup().black.level, 4) << "the level chosen stays in the setup";
}

// An answer that comes after the dialog has gone is dropped.
TEST(NewGameDialogEngines, ALateAnswerAfterTheDialogHasGoneIsDropped) {
  NewGameSetup initial;
  initial.black = {true, 4, QString(), QStringLiteral("ours")};
  std::function<void(bool)> late;
  {
    NewGameDialog dialog(initial);
    dialog.SetEngines({QStringLiteral("ours")});
    dialog.SetLevelAsker(
        [&](const QString&, std::function<void(bool)> answer) { late = std::move(answer); });
  }
  ASSERT_TRUE(late);
  late(false);  // nothing to write to: must not touch the dialog
}

// The window with real engines through the shipped library: the settings' own engine is a
// scripted one that would answer Q3 to everything, so a move elsewhere is the list's engine's.
class EngineChoiceTest : public FormTest {
 protected:
  void SetUp() override {}
  void StartWith(const std::string& extra = {}) {
    ASSERT_TRUE(dir.isValid());
    const std::string script = dir.filePath(QStringLiteral("script")).toStdString();
    std::ofstream(script) << "log " << Path("default.log") << "\ngenmove Q3\n";
    config.emplace("[engine]\ntimeout=2\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                   script + "\n" + extra);
    FormTest::SetUp();
  }
  std::string Path(const char* name) const {
    return dir.filePath(QLatin1String(name)).toStdString();
  }
  std::string Root(const char* property) const {
    for (const SgfProperty& p : form->controller().recordTexts().root)
      if (p.name == property && !p.values.empty()) return p.values.front();
    return {};
  }

  // A new game whose Black is the computer with the list's engine `blacks`, the settings'
  // engine `settings`: Black's engine plays the first move, then Black is handed to a person,
  // its engine kept as the new game chose it; White has none of its own.
  void StartWithBlacksEngine(const std::string& settings, const std::string& blacks) {
    ASSERT_TRUE(dir.isValid());
    config.emplace("[engine]\ntimeout=10\ncommand=" + settings + "\n");
    FormTest::SetUp();
    platform.engines = {{"black's", blacks}};
    NewGameSetup setup;
    setup.black = {true, 2, QString(), QStringLiteral("black's")};
    setup.white = {false, 1, QString(), QString()};
    platform.newGameAnswers.push_back(setup);
    Click(Button::Command10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().MoveNumber == 1; }, 20'000))
        << form->controller().Note().toStdString();
    form->combo(true)->setCurrentIndex(kPersonItem);
  }
  std::vector<std::string> Lines(const std::string& path) const {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  QTemporaryDir dir;
  std::optional<ConfigDir> config;
};

// The hint asks the side to move's engine from the list, else the settings' one: here GNU Go
// for Black, and our player (which gives no hints) for White.
TEST_F(EngineChoiceTest, TheHintAsksTheEngineOfTheSideToMove) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  const std::string log = Path("default.log");
  StartWithBlacksEngine(std::string(WEIQI_GTP_PLAYER) + " --log " + log,
                        gnugo + " --mode gtp --level 2");
  const auto lines = [&] { return Lines(log); };
  const auto asked = [&](const char* command) {
    const auto all = lines();
    return std::find(all.begin(), all.end(), command) != all.end();
  };
  Click(Button::Command17);  // "提示", White to move
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().HintOut(); }, 20'000));
  EXPECT_TRUE(asked("top_moves_white")) << "White's hint from the settings' engine";
  EXPECT_NE(Text(10).find("计算机引擎没有给出提示"), std::string::npos) << Text(10);
  EXPECT_TRUE(form->hintMarks().empty());

  Press(16, 16);             // White
  Click(Button::Command17);  // Black to move
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().HintOut(); }, 20'000));
  const std::string analysis = form->recordPanel()->analysis().toStdString();
  EXPECT_TRUE(analysis.starts_with("GNU Go 的提示：\n1. ")) << analysis;
  EXPECT_FALSE(form->hintMarks().empty());
  EXPECT_FALSE(asked("top_moves_black")) << "Black's hint from Black's engine only";
}

// The live analysis follows the side to move's engine: kata-analyze (which gives a score lead)
// for Black's, lz-analyze (which gives none) the settings' for White.
TEST_F(EngineChoiceTest, TheLiveAnalysisAsksTheEngineOfTheSideToMove) {
  const std::string engine = WEIQI_ANALYSIS_ENGINE;
  StartWithBlacksEngine(engine + " lz", engine + " kata");
  const auto answeredBy = [&](bool kata) {
    return QTest::qWaitFor(
        [&] {
          const LiveView& v = form->liveAnalysis();
          return !v.candidates.empty() && v.candidates[0].scoreLead.has_value() == kata;
        },
        10'000);
  };
  Click(Button::Command19);  // "研究", White to move
  ASSERT_TRUE(answeredBy(false)) << "the settings' engine for White";
  Press(16, 16);  // White
  ASSERT_TRUE(answeredBy(true)) << "Black's own engine";
  Press(4, 16);  // Black
  ASSERT_TRUE(answeredBy(false));
  QTest::qWait(3 * LiveAnalysis::kShowEveryMs);
  EXPECT_FALSE(form->liveAnalysis().candidates.at(0).scoreLead.has_value())
      << "nothing of Black's engine comes later";
  Click(Button::Command19);
  EXPECT_TRUE(form->liveAnalysis().candidates.empty());
}

TEST_F(EngineChoiceTest, TwoEnginesPlayEachOtherAndTheRecordNamesEach) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  StartWith();
  const std::string log = Path("player.log");
  platform.engines = {{"GNU Go 1", gnugo + " --mode gtp --level 1"},
                      {"Test Player", std::string(WEIQI_GTP_PLAYER) +
                                          " --name 'Test Player' --version 2.5 --log " + log}};
  NewGameSetup setup;
  setup.black = {true, 4, QString(), QStringLiteral("Test Player")};
  setup.white = {true, 1, QString(), QStringLiteral("GNU Go 1")};
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().MoveNumber >= 12; }, 60'000))
      << form->controller().Note().toStdString();
  Click(Button::Command2);  // "停止"
  const GameState& g = form->state();
  int black = 0, white = 0;
  for (int row = 1; row <= 19; ++row)
    for (int col = 1; col <= 19; ++col) {
      black += g.Board(col, row) == kBlack;
      white += g.Board(col, row) == kWhite;
    }
  EXPECT_GE(black, 5);
  EXPECT_GE(white, 5);
  EXPECT_FALSE(std::filesystem::exists(Path("default.log"))) << "the settings' engine never ran";
  // The list's engine was told the game and asked Black's moves only, at its level.
  std::ifstream in(log);
  std::vector<std::string> told;
  for (std::string line; std::getline(in, line);) told.push_back(line);
  EXPECT_NE(std::find(told.begin(), told.end(), "genmove b"), told.end());
  EXPECT_EQ(std::find(told.begin(), told.end(), "genmove w"), told.end());
  EXPECT_NE(std::find(told.begin(), told.end(), "level 4"), told.end());
  ASSERT_TRUE(QTest::qWaitFor([&] { return Root("PW").starts_with("GNU Go 3"); }, 10'000))
      << Root("PW");
  EXPECT_EQ(Root("PB"), "Test Player 2.5 (级别 4)");
  EXPECT_EQ(Root("PW"), "GNU Go 3.8 (级别 1)");
}

// Every way the computer's engine fails is said below the game's state, with the command.
TEST_F(EngineChoiceTest, AnEngineThatFailsSaysWhyBelowTheGameState) {
  StartWith();
  const std::string player = WEIQI_GTP_PLAYER;
  const std::string unrunnable = Path("not-executable");
  std::ofstream(unrunnable) << "#!/bin/sh\n";
  std::filesystem::permissions(
      unrunnable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct Case {
    const char* what;
    std::string command;
    std::vector<std::string> said;
  } cases[] = {
      {"not found", "/nonexistent/engine --mode gtp", {"找不到计算机引擎“/nonexistent/engine”"}},
      {"not executable", unrunnable, {"不是可执行文件"}},
      {"exit status", player + " --exit 3", {"退出状态 3", "told to exit", "引擎命令：" + player}},
      {"no answer in time", player + " --silent genmove", {"没有在限定时间内回答“genmove w”"}},
      {"refused", player + " --refuse genmove", {"拒绝了“genmove w”：not today"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.engines = {{"faulty", c.command}};
    NewGameSetup setup;
    setup.white = {true, 3, QString(), QStringLiteral("faulty")};
    platform.newGameAnswers.push_back(setup);
    Click(Button::Command10);
    Press(4, 4);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !form->controller().Note().isEmpty() && !form->engine()->CallRunning(); },
        20'000));
    const std::string state = Text(10);
    for (const std::string& part : c.said) EXPECT_NE(state.find(part), std::string::npos) << state;
    EXPECT_EQ(form->state().MoveNumber, 1) << "White did not move";
  }
  // A name the list no longer has: said, and the default engine plays.
  platform.engines = {};
  NewGameSetup setup;
  setup.white = {true, 3, QString(), QStringLiteral("gone")};
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  EXPECT_NE(Text(10).find("引擎列表中没有“gone”，改用默认引擎"), std::string::npos) << Text(10);
  Press(4, 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().MoveNumber == 2; }, 20'000));
  EXPECT_EQ(form->state().Board(16, 17), kWhite);  // the default engine's Q3
}

TEST_F(EngineChoiceTest, AHintFromAnEngineThatCannotStartSaysWhy) {
  config.emplace("[engine]\ncommand=/nonexistent/gnugo --mode gtp\n");
  FormTest::SetUp();
  Press(4, 4);
  Click(Button::Command17);  // "提示"
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().HintOut(); }, 20'000));
  EXPECT_NE(Text(10).find("计算机引擎没有给出提示：找不到计算机引擎“/nonexistent/gnugo”"),
            std::string::npos)
      << Text(10);
}

// The review, the estimate asked at every move and the live analysis say why their engine
// failed below the game's state, in the words of the library: an engine not found, a command
// it does not know, an engine that dies.
TEST_F(EngineChoiceTest, TheReviewTheEstimateAndTheLiveAnalysisSayWhyTheirEngineFailed) {
  const auto waitFor = [&](const std::string& part) {
    return QTest::qWaitFor([&] { return Text(10).find(part) != std::string::npos; }, 20'000);
  };
  config.emplace("[engine]\ncommand=/nonexistent/gnugo --mode gtp\n");
  FormTest::SetUp();
  Press(4, 4);
  Click(Button::Command18);  // "复盘"
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->controller().Reviewing(); }, 20'000));
  const std::string reason = "复盘没有结果：找不到计算机引擎“/nonexistent/gnugo”";
  EXPECT_NE(Text(10).find(reason), std::string::npos) << Text(10);
  ASSERT_FALSE(platform.messages.empty());
  EXPECT_TRUE(platform.messages.back().text.toStdString().starts_with(reason))
      << platform.messages.back().text.toStdString();

  form.reset();
  config.reset();
  config.emplace("[engine]\ncommand=" + std::string(WEIQI_GTP_PLAYER) + "\n");
  platform.estimate = {true, false};
  FormTest::SetUp();
  Press(4, 4);
  ASSERT_TRUE(waitFor("计算机引擎没有给出形势估计：")) << Text(10);
  EXPECT_NE(Text(10).find("estimate_score"), std::string::npos) << Text(10);

  form.reset();
  config.reset();
  config.emplace("[engine]\ncommand=" + std::string(WEIQI_ANALYSIS_ENGINE) + " kata die\n");
  platform.estimate = {false, false};
  FormTest::SetUp();
  Press(4, 4);
  Click(Button::Command19);  // "研究"
  ASSERT_TRUE(waitFor("计算机引擎不能研究这个局面：")) << Text(10);
  EXPECT_NE(Text(10).find("out of memory"), std::string::npos) << Text(10);
  EXPECT_NE(form->recordPanel()->analysis().toStdString().find("计算机引擎不能研究这个局面："),
            std::string::npos);
  Click(Button::Command19);
}

// The controller answers the new-game dialog from the engine itself, in the background, and
// keeps the answer for each command line: GNU Go lists `level`, our player told not to does not.
TEST_F(EngineChoiceTest, TheDialogLearnsWhichEnginesListLevelOnceEach) {
  const std::string gnugo = "/usr/games/gnugo";
  if (!std::filesystem::exists(gnugo)) GTEST_SKIP() << "GNU Go is not installed";
  StartWith();
  const std::string log = Path("player.log");
  platform.engines = {{"GNU Go 1", gnugo + " --mode gtp --level 1"},
                      {"no level", std::string(WEIQI_GTP_PLAYER) + " --no-level --log " + log}};
  ASSERT_TRUE(platform.levelAsker());
  std::map<std::string, std::vector<bool>> answers;
  auto ask = [&](const char* engine) {
    platform.levelAsker()(QString::fromUtf8(engine),
                          [&answers, engine](bool lists) { answers[engine].push_back(lists); });
  };
  ask("no level");
  ask("GNU Go 1");
  ask("no level");  // while the first trial is out
  ask("gone");      // not in the list: no answer
  EXPECT_TRUE(answers.empty()) << "the answers come in the background";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return answers["no level"].size() == 2 && answers["GNU Go 1"].size() == 1; }, 20'000));
  EXPECT_EQ(answers["no level"], (std::vector<bool>{false, false}));
  EXPECT_EQ(answers["GNU Go 1"], (std::vector<bool>{true}));
  ask("no level");
  EXPECT_EQ(answers["no level"].size(), 3u) << "known: answered at once";
  QTest::qWait(50);
  EXPECT_FALSE(answers.count("gone"));
  std::ifstream in(log);
  int trials = 0;
  for (std::string line; std::getline(in, line);) trials += line == "list_commands";
  EXPECT_EQ(trials, 1) << "one trial of the engine for all the questions";
  EXPECT_FALSE(std::filesystem::exists(Path("default.log"))) << "the settings' engine never ran";
}

// The hint says which engine gave it: GNU Go in today's words, another by the name it gives,
// or by its list name while that is not known.
TEST_F(EngineChoiceTest, TheHintNamesTheEngineThatGaveIt) {
  struct Case {
    const char* engineName;  // what `name` answers
    bool gnugo;              // the settings' command is GNU Go's, as the platform reads it
    const char* heading;
  };
  const std::string command = std::string(WEIQI_FAKE_GTP) + " review name=";
  for (const Case& c :
       {Case{"Reviewer Engine", false, "Reviewer Engine 的提示："},
        Case{"", false, "reviewer 的提示："}, Case{"Reviewer Engine", true, "GNU Go 的提示："}}) {
    SCOPED_TRACE(c.heading);
    form.reset();
    config.reset();
    config.emplace("[engine]\ncommand=" + command + "'" + c.engineName + "'\n");
    FormTest::SetUp();
    platform.defaultEngine = c.gnugo ? QStringLiteral("/usr/games/gnugo --mode gtp")
                                     : QString::fromStdString(command + "'" + c.engineName + "'");
    platform.engines = {{"reviewer", platform.defaultEngine.toStdString()}};
    Press(4, 4);
    Click(Button::Command17);  // "提示"
    const auto analysis = [&] { return form->recordPanel()->analysis().toStdString(); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return analysis().starts_with(std::string(c.heading) + "\n1. Q16"); }, 20'000))
        << analysis();
    QTest::qWait(100);
    EXPECT_TRUE(analysis().starts_with(c.heading)) << "and stays so: " << analysis();
  }
}

// A default engine other than GNU Go is named in the record by what it says of itself too.
TEST_F(EngineChoiceTest, TheRecordNamesADefaultEngineOtherThanGnuGo) {
  const std::string command = std::string(WEIQI_GTP_PLAYER) + " --name 'Own Player' --version 1.0";
  config.emplace("[engine]\ncommand=" + command + "\n");
  FormTest::SetUp();
  platform.defaultEngine = QString::fromStdString(command);
  NewGameSetup setup;
  setup.black = {true, 3, QString(), QString()};
  setup.white = {false, 10, QString(), QString()};
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Root("PB") == "Own Player 1.0 (级别 3)"; }, 20'000))
      << Root("PB");
  Click(Button::Command2);  // "停止"
}

}  // namespace
}  // namespace weiqi::testing
