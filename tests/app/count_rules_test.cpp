// The window's count of a game whose rules are known, with a seki on the board.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "platform/new_game_dialog.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/support/files.h"

namespace weiqi::testing {
namespace {

// Black's group and White's two stones in the top left share A19 and D19 and neither can
// fill them; White's wall in column 10 and Black's in column 11 split the rest.
const std::vector<std::string> kSekiRows = {".OO.XO...OX........", "XXXXXO...OX........",
                                            "OOOOOO...OX........"};

// The position as setup stones of a record, with the rules and the komi given.
std::string SekiRecord(const std::string& rules) {
  std::string ab, aw;
  for (int row = 0; row < 19; ++row)
    for (int col = 0; col < 19; ++col) {
      const char ch = row < 3     ? kSekiRows[static_cast<std::size_t>(row)][col]
                      : col == 9  ? 'O'
                      : col == 10 ? 'X'
                                  : '.';
      const std::string point = {'[', static_cast<char>('a' + col), static_cast<char>('a' + row),
                                 ']'};
      if (ch == 'X') ab += point;
      if (ch == 'O') aw += point;
    }
  return "(;GM[1]FF[4]SZ[19]KM[6.5]" + (rules.empty() ? std::string() : "RU[" + rules + "]") +
         "AB" + ab + "AW" + aw + ")";
}

class CountRulesTest : public FormTest {
 protected:
  void Open(const std::string& rules) {
    const QString path = dir.filePath(QStringLiteral("seki.sgf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SekiRecord(rules).c_str());
    f.close();
    platform.openAnswers.push_back(path);
    Click(Button::Command3);
    ASSERT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
  }
  // Counts, answering the question with `answer`; returns the result box's text.
  QString Count(Answer answer) {
    platform.messages.clear();
    platform.messageAnswers.push_back(answer);
    Click(Button::Command13);
    EXPECT_EQ(platform.messages.size(), 2u);
    if (platform.messages.size() != 2u) return {};
    question = platform.messages[0].text;
    return platform.messages[1].text;
  }

  QTemporaryDir dir;
  QString question;
};

TEST_F(CountRulesTest, TheRecordsRulesAreNamedAndTheSekiCountsForNobody) {
  Open("Japanese");
  EXPECT_EQ(form->state().Rules, GameRules::Japanese);
  // Territory: Black 152, White 153 (none inside the seki), komi 6.5.
  EXPECT_EQ(
      Count(Answer::Yes),
      QStringLiteral("日本规则（数目）\r\n黑方：152目\r\n白方：153目\r\n双活的棋块：2，单官：0"
                     "\r\n白胜 7.5 目（贴 6.5 目）"));
  EXPECT_TRUE(question.contains(QStringLiteral("本局按日本规则（数目）计算")));
  EXPECT_FALSE(question.contains(QStringLiteral("数子?")));
  EXPECT_EQ(Text(10), "数子结果：白胜 7.5 目");
  Click(Button::Command13);  // clears the marks
  // "No" counts by the other rules: area, the seki's stones counted, its liberties nobody's.
  EXPECT_EQ(
      Count(Answer::No),
      QStringLiteral("中国规则（数子）\r\n黑方：177子\r\n白方：182子\r\n双活的棋块：2，单官：0"
                     "\r\n白胜 11.5 目（贴 6.5 目）"));
  EXPECT_EQ(Text(10), "数子结果：白胜 11.5 目");
}

TEST_F(CountRulesTest, ARecordWithoutRulesIsCountedAsBeforeWithTheBareQuestion) {
  Open("");
  EXPECT_EQ(form->state().Rules, GameRules::Unknown);
  Count(Answer::Yes);
  EXPECT_EQ(question, QStringLiteral("数子?"));
}

TEST_F(CountRulesTest, TheRulesChosenForANewGameAreWrittenAndCounted) {
  NewGameSetup setup;
  setup.rules = GameRules::Japanese;
  setup.komiHalves = 13;
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  EXPECT_EQ(form->state().Rules, GameRules::Japanese);
  EXPECT_EQ(form->state().Komi, 6.5f);
  Press(4, 4);
  Count(Answer::Yes);
  EXPECT_TRUE(question.contains(QStringLiteral("日本规则（数目）")));
  const QString path = dir.filePath(QStringLiteral("game.sgf"));
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto sgf = ParseSgf(f.readAll().toStdString());
  ASSERT_TRUE(sgf) << sgf.error().message;
  std::string ru, re;
  for (const SgfProperty& p : sgf->texts.root) {
    if (p.name == "RU") ru = p.values.at(0);
    if (p.name == "RE") re = p.values.at(0);
  }
  EXPECT_EQ(ru, "Japanese");
  EXPECT_EQ(re, "B+353.5");
}

}  // namespace
}  // namespace weiqi::testing

namespace weiqi::testing {
namespace {

TEST(NewGameRules, TheKomiFollowsTheRulesAndTheChoiceIsRemembered) {
  NewGameDialog dialog(NewGameSetup{});
  auto* rules = dialog.findChild<QComboBox*>(QStringLiteral("rules"));
  auto* handicap = dialog.findChild<QComboBox*>(QStringLiteral("handicap"));
  auto* komi = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("komi"));
  ASSERT_TRUE(rules && handicap && komi);
  EXPECT_EQ(dialog.setup().rules, GameRules::Chinese);
  EXPECT_EQ(komi->value(), 7.5);
  rules->setCurrentIndex(1);
  EXPECT_EQ(komi->value(), 6.5);
  handicap->setCurrentIndex(handicap->findData(2));
  EXPECT_EQ(komi->value(), 0.5);
  handicap->setCurrentIndex(0);
  EXPECT_EQ(komi->value(), 6.5);
  komi->setValue(5.5);  // chosen by the user: stays
  rules->setCurrentIndex(0);
  EXPECT_EQ(komi->value(), 5.5);
  rules->setCurrentIndex(1);
  const NewGameSetup chosen = dialog.setup();
  EXPECT_EQ(chosen.rules, GameRules::Japanese);
  EXPECT_TRUE(SetupToIni(chosen).contains(QStringLiteral("rules=japanese")));
  EXPECT_EQ(SetupFromIni(SetupToIni(chosen), NewGameSetup{}), chosen);
  EXPECT_EQ(SetupFromIni({QStringLiteral("rules=klingon")}, NewGameSetup{}).rules,
            GameRules::Chinese);
}

}  // namespace
}  // namespace weiqi::testing
