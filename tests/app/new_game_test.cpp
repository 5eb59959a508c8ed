// "重新开始" and its dialog: the fields hold only values in range, the choices start the game
// they describe at once (handicap stones, players, the computer's first move), the engine is
// told that game move by move, and the settings remember the choices.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <fstream>

#include "app/control_names.h"
#include "engine/engine_loop.h"
#include "game/handicap.h"
#include "platform/ini_text.h"
#include "platform/new_game_dialog.h"
#include "record/sgf.h"
#include "tests/app/form_fixture.h"
#include "tests/engine/config_dir.h"
#include "tests/support/board_diagram.h"

namespace weiqi::testing {
namespace {

using Lines = std::vector<std::string>;

template <class W>
W* Field(QWidget& dialog, const char* name) {
  W* w = dialog.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(NewGameDialog, ShowsTheSetupAndGivesBackWhatTheFieldsHold) {
  NewGameSetup initial;
  initial.white = {true, 3, QString(), QString()};
  NewGameDialog dialog(initial);
  EXPECT_EQ(dialog.setup(), initial);
  EXPECT_EQ(Field<QComboBox>(dialog, "whitePlayer")->currentIndex(), kComputerItem);
  EXPECT_FALSE(Field<QSpinBox>(dialog, "blackLevel")->isEnabled());  // a person has none
  EXPECT_EQ(Field<QLineEdit>(dialog, "whiteName")->placeholderText(), "GNU Go 3.8 (级别 3)");

  Field<QComboBox>(dialog, "blackPlayer")->setCurrentIndex(kComputerItem);
  Field<QSpinBox>(dialog, "blackLevel")->setValue(7);
  Field<QLineEdit>(dialog, "blackName")->setText(QStringLiteral("  小明 "));
  // A handicap brings the komi of a handicap game, and taking it away the even komi.
  EXPECT_FALSE(Field<QCheckBox>(dialog, "freePlacement")->isEnabled());
  Field<QComboBox>(dialog, "handicap")->setCurrentIndex(3);  // 4 stones
  EXPECT_EQ(Field<QDoubleSpinBox>(dialog, "komi")->value(), 0.5);
  EXPECT_TRUE(Field<QCheckBox>(dialog, "freePlacement")->isEnabled());
  const NewGameSetup chosen = dialog.setup();
  EXPECT_EQ(chosen.black, (PlayerSetup{true, 7, QStringLiteral("小明"), QString()}));
  EXPECT_EQ(chosen.handicap, 4);
  EXPECT_EQ(chosen.komiHalves, 1);
  Field<QComboBox>(dialog, "handicap")->setCurrentIndex(0);
  EXPECT_EQ(Field<QDoubleSpinBox>(dialog, "komi")->value(), 7.5);
}

TEST(NewGameDialog, ValuesOutOfRangeCannotBeEntered) {
  NewGameDialog dialog(NewGameSetup{});
  auto* level = Field<QSpinBox>(dialog, "whiteLevel");
  Field<QComboBox>(dialog, "whitePlayer")->setCurrentIndex(kComputerItem);
  level->setValue(5);
  level->selectAll();
  QTest::keyClicks(level, "11");
  QTest::keyClick(level, Qt::Key_Enter);
  EXPECT_LE(level->value(), kMaxLevel);
  level->setValue(kMaxLevel);
  QTest::keyClick(level, Qt::Key_Up);
  EXPECT_EQ(level->value(), kMaxLevel);

  auto* komi = Field<QDoubleSpinBox>(dialog, "komi");
  struct Case {
    QString text;
    bool acceptable;
  } cases[] = {
      {QStringLiteral("6.5"), true},
      {QStringLiteral("-3"), true},
      {QStringLiteral("7.3"), false},
      {QStringLiteral("500"), false},
  };
  for (Case c : cases) {
    int pos = 0;
    EXPECT_EQ(komi->validate(c.text, pos) == QValidator::Acceptable, c.acceptable)
        << c.text.toStdString();
  }
  komi->selectAll();
  QTest::keyClicks(komi, "7.3");
  komi->interpretText();
  QTest::keyClick(komi, Qt::Key_Enter);
  EXPECT_EQ(std::fmod(komi->value() * 2, 1.0), 0.0) << komi->value();
}

TEST(NewGameDialog, OffersTheUsualSizesAndAnotherWithTheHandicapsEachTakes) {
  NewGameSetup initial;
  initial.handicap = 9;
  NewGameDialog dialog(initial);
  auto* size = Field<QComboBox>(dialog, "boardSize");
  auto* other = Field<QSpinBox>(dialog, "otherSize");
  auto* handicap = Field<QComboBox>(dialog, "handicap");
  QStringList sizes;
  for (int i = 0; i < size->count(); ++i) sizes << size->itemText(i);
  EXPECT_EQ(sizes, (QStringList{"9 路", "13 路", "19 路", "其他"}));
  EXPECT_EQ(size->currentText(), "19 路");
  EXPECT_FALSE(other->isEnabled());
  struct Case {
    int item;   // of the size box
    int other;  // the other size, for the item "其他"
    int size;   // the setup's
    int most;   // the most handicap stones offered
  } cases[] = {{0, 0, 9, 9}, {1, 0, 13, 9}, {3, 8, 8, 4},   {3, 7, 7, 4},
               {3, 6, 6, 0}, {3, 5, 5, 0},  {3, 11, 11, 9}, {2, 0, 19, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.size));
    if (c.item == 3) other->setValue(c.other);
    size->setCurrentIndex(c.item);
    EXPECT_EQ(other->isEnabled(), c.item == 3);
    EXPECT_EQ(dialog.setup().size, c.size);
    EXPECT_EQ(handicap->count(), c.most == 0 ? 1 : c.most);  // "不让子", then 2..most
    handicap->setCurrentIndex(handicap->count() - 1);
    EXPECT_EQ(dialog.setup().handicap, c.most);
  }
  // Nine stones on 19×19 become the four an 8×8 board takes, and none on 6×6, with the even
  // komi back.
  EXPECT_EQ(dialog.setup().handicap, 9);
  EXPECT_EQ(Field<QDoubleSpinBox>(dialog, "komi")->value(), 0.5);
  other->setValue(8);
  size->setCurrentIndex(3);
  EXPECT_EQ(dialog.setup().handicap, 4);
  other->setValue(6);
  EXPECT_EQ(dialog.setup().handicap, 0);
  EXPECT_EQ(Field<QDoubleSpinBox>(dialog, "komi")->value(), 7.5);
  // The remembered other size shows as the other one.
  NewGameSetup eleven;
  eleven.size = 11;
  NewGameDialog again(eleven);
  EXPECT_EQ(Field<QComboBox>(again, "boardSize")->currentText(), "其他");
  EXPECT_EQ(Field<QSpinBox>(again, "otherSize")->value(), 11);
  EXPECT_EQ(again.setup(), eleven);
}

TEST(IniText, RewritesOneGroupAndLeavesTheRestAsItWas) {
  const QString before = QStringLiteral(
      "; my settings\n[engine]\ncommand=\"/opt/my go/gnugo\" --mode gtp\n\n[newgame]\n"
      "black=person\nkomi=7.5\n\n[view]\nzoom=1\n");
  const QString after =
      WithIniValues(before, QStringLiteral("newgame"),
                    {QStringLiteral("black=computer"), QStringLiteral("handicap=4")});
  EXPECT_EQ(after, QStringLiteral("; my settings\n[engine]\ncommand=\"/opt/my go/gnugo\" --mode "
                                  "gtp\n\n[newgame]\nblack=computer\nkomi=7.5\nhandicap=4\n\n"
                                  "[view]\nzoom=1\n"));
  EXPECT_EQ(IniGroupLines(after, QStringLiteral("NewGame")),
            (QStringList{QStringLiteral("black=computer"), QStringLiteral("komi=7.5"),
                         QStringLiteral("handicap=4")}));
  EXPECT_EQ(WithIniValues(QString(), QStringLiteral("newgame"), {QStringLiteral("free=true")}),
            QStringLiteral("[newgame]\nfree=true\n"));
}

TEST(NewGameSetup, IsRememberedAsIniLinesAndReadBackInRange) {
  NewGameSetup setup;
  setup.black = {true, 4, QStringLiteral("甲"), QString()};
  setup.white = {false, 10, QString(), QString()};
  setup.handicap = 6;
  setup.freePlacement = true;
  setup.komiHalves = -1;
  EXPECT_EQ(SetupFromIni(SetupToIni(setup), NewGameSetup{}), setup);
  const NewGameSetup fallback;
  EXPECT_EQ(SetupFromIni({QStringLiteral("blacklevel=0"), QStringLiteral("handicap=1"),
                          QStringLiteral("komi=7.3"), QStringLiteral("white=robot")},
                         fallback),
            fallback);
  // The size, with the handicap it allows whichever line comes first.
  setup.size = 9;
  EXPECT_TRUE(SetupToIni(setup).contains(QStringLiteral("size=9")));
  EXPECT_EQ(SetupFromIni(SetupToIni(setup), NewGameSetup{}), setup);
  for (const char* bad : {"size=4", "size=20", "size=abc", "size=19:13", "size="})
    EXPECT_EQ(SetupFromIni({QString::fromLatin1(bad)}, fallback).size, 19) << bad;
  EXPECT_EQ(
      SetupFromIni({QStringLiteral("handicap=9"), QStringLiteral("size=8")}, fallback).handicap, 4);
  EXPECT_EQ(
      SetupFromIni({QStringLiteral("size=6"), QStringLiteral("handicap=2")}, fallback).handicap, 0);
}

// The window with a scripted GTP engine that logs what it is told, named in the settings.
class NewGameTest : public FormTest {
 protected:
  void SetUp() override {}
  void StartWith(const std::string& directives) {
    ASSERT_TRUE(dir.isValid());
    log = dir.filePath(QStringLiteral("log")).toStdString();
    const std::string script = dir.filePath(QStringLiteral("script")).toStdString();
    std::ofstream(script) << "log " << log << "\n" << directives;
    config.emplace("[engine]\ntimeout=20\ncommand=" + std::string(WEIQI_FAKE_GTP) + " script " +
                   script + "\n");
    FormTest::SetUp();
  }
  Lines Told() const {
    Lines lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool WaitForMoves(int n) {
    return QTest::qWaitFor(
        [&] { return form->state().MoveNumber >= n && !form->engine()->CallRunning(); }, 20'000);
  }
  static NewGameSetup PersonAgainstComputer(int handicap, int komiHalves) {
    NewGameSetup setup;
    setup.white = {true, 3, QString(), QString()};
    setup.handicap = handicap;
    setup.komiHalves = komiHalves;
    return setup;
  }

  QTemporaryDir dir;
  std::string log;
  std::optional<ConfigDir> config;
};

TEST_F(NewGameTest, TheChoicesStartTheGameAtOnceAndTheComputerMovesFirstWithHandicap) {
  StartWith("genmove R16\n");
  platform.newGameAnswers.push_back(PersonAgainstComputer(4, 1));
  Click(Button::Command10);
  ASSERT_TRUE(WaitForMoves(1)) << (platform.messages.empty()
                                       ? std::string()
                                       : platform.messages.back().text.toStdString());
  const GameState& g = form->state();
  for (const auto& [col, row] : HandicapPoints(4)) {
    EXPECT_EQ(g.StartBoard(col, row), kBlack);
    EXPECT_EQ(g.Board(col, row), kBlack);
  }
  EXPECT_FALSE(g.FirstToMove);
  EXPECT_EQ(g.Komi, 0.5f);
  EXPECT_EQ(g.Board(17, 4), kWhite);  // the computer's R16, with no "开始" pressed
  EXPECT_TRUE(g.BlackToMove);
  EXPECT_EQ(form->combo(true)->currentIndex(), kPersonItem);
  EXPECT_EQ(form->combo(false)->currentIndex(), kComputerItem);
  EXPECT_FALSE(form->command(Button::Command1)->isEnabled());
  EXPECT_EQ(Told(), (Lines{"list_commands", "boardsize 19", "clear_board", "komi 0.5", "level 3",
                           "set_free_handicap D16 Q16 D4 Q4", "genmove w"}));
  // Remembered, and shown again by the next dialog, cancelled this time: nothing changes.
  ASSERT_TRUE(platform.remembered.has_value());
  EXPECT_EQ(*platform.remembered, PersonAgainstComputer(4, 1));
  const std::string before = BoardText(g);
  platform.newGameAnswers.push_back(std::nullopt);
  Click(Button::Command10);
  ASSERT_EQ(platform.dialogsShown.size(), 2u);
  EXPECT_EQ(platform.dialogsShown[1], PersonAgainstComputer(4, 1));
  EXPECT_EQ(BoardText(form->state()), before);
  EXPECT_EQ(form->state().MoveNumber, 1);
}

TEST_F(NewGameTest, ATakeBackBringsTheEngineBackByUndo) {
  StartWith("genmove Q16 D4 C3\n");
  platform.newGameAnswers.push_back(PersonAgainstComputer(0, 15));
  Click(Button::Command10);
  Press(4, 4);  // D16
  ASSERT_TRUE(WaitForMoves(2));
  Press(16, 16);  // Q4
  ASSERT_TRUE(WaitForMoves(4));
  Click(Button::Command5);  // back to Black's second move
  ASSERT_EQ(form->state().MoveNumber, 2);
  Press(17, 17);  // R3
  ASSERT_TRUE(WaitForMoves(4));
  const Lines told = Told();
  ASSERT_GE(told.size(), 5u);
  EXPECT_EQ(Lines(told.end() - 5, told.end()),
            (Lines{"genmove w", "undo", "undo", "play b R3", "genmove w"}));
  EXPECT_EQ(form->state().Board(3, 17), kWhite);  // C3
}

TEST_F(NewGameTest, APersonPlacesFreeHandicapStonesThenTheComputerPlaysWhite) {
  StartWith("genmove K10\n");
  NewGameSetup setup = PersonAgainstComputer(3, 1);
  setup.freePlacement = true;
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  EXPECT_EQ(form->controller().HandicapToPlace(), 3);
  EXPECT_EQ(form->label(10)->text(), QStringLiteral("请在棋盘上放置让子：还有 3 子"));
  Press(3, 3);
  Press(3, 3);  // taken already: nothing
  Press(17, 17);
  EXPECT_EQ(form->controller().HandicapToPlace(), 1);
  Press(10, 3);
  ASSERT_TRUE(WaitForMoves(1));
  const GameState& g = form->state();
  EXPECT_FALSE(g.FirstToMove);
  for (const auto& [col, row] : {std::pair(3, 3), std::pair(17, 17), std::pair(10, 3)})
    EXPECT_EQ(g.StartBoard(col, row), kBlack);
  EXPECT_EQ(g.Board(10, 10), kWhite);
  const Lines told = Told();
  EXPECT_NE(std::find(told.begin(), told.end(), "set_free_handicap C17 K17 R3"), told.end());
}

NewGameSetup ComputerBlackFreeHandicap() {
  NewGameSetup setup;
  setup.black = {true, 2, QString(), QString()};
  setup.handicap = 3;
  setup.freePlacement = true;
  setup.komiHalves = 1;
  return setup;
}

TEST_F(NewGameTest, TheEngineChoosesFreeHandicapPoints) {
  StartWith("handicap D4 Q16 K10\n");
  platform.newGameAnswers.push_back(ComputerBlackFreeHandicap());
  Click(Button::Command10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().Board(4, 16) == kBlack; }, 20'000));
  const GameState& g = form->state();
  EXPECT_EQ(g.StartBoard(16, 4), kBlack);
  EXPECT_EQ(g.StartBoard(10, 10), kBlack);
  EXPECT_EQ(g.MoveNumber, 0);
  EXPECT_FALSE(g.BlackToMove);  // the person's White moves first
  EXPECT_TRUE(platform.messages.empty());
  const Lines told = Told();
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "place_free_handicap 3");
}

TEST_F(NewGameTest, AFreeHandicapOffTheBoardIsRefusedAndTheOldGameStays) {
  StartWith("handicap D4 Z30 K10\n");
  Press(10, 10);  // the old game
  platform.newGameAnswers.push_back(ComputerBlackFreeHandicap());
  Click(Button::Command10);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.messages.empty(); }, 20'000));
  EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("Z30")))
      << platform.messages.back().text.toStdString();
  EXPECT_EQ(form->state().MoveNumber, 1);
  EXPECT_EQ(form->state().Board(10, 10), kBlack);
}

TEST_F(NewGameTest, TheSavedSgfSaysWhoPlayedWithWhatHandicapKomiRulesDateAndResult) {
  StartWith("genmove R16\n");
  NewGameSetup setup = PersonAgainstComputer(4, 1);
  setup.black.name = QStringLiteral("小]明");
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  ASSERT_TRUE(WaitForMoves(1));
  Click(Button::Command16);  // "认输", answered yes
  ASSERT_EQ(form->state().Result.kind, GameResult::Kind::Resignation);
  const QString path = dir.filePath(QStringLiteral("game.sgf"));
  platform.saveAnswers.push_back(path);
  Click(Button::Command6);
  std::ifstream in(path.toStdString(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto sgf = ParseSgf(bytes);
  ASSERT_TRUE(sgf) << sgf.error().message;
  const std::vector<SgfProperty>& root = sgf->texts.root;
  EXPECT_EQ(PropertyText(root, "PB"), "小]明");
  EXPECT_EQ(PropertyText(root, "PW"), "GNU Go 3.8 (级别 3)");
  EXPECT_EQ(PropertyText(root, "HA"), "4");
  EXPECT_EQ(PropertyText(root, "RU"), "Chinese");
  EXPECT_EQ(PropertyText(root, "DT"), QDate::currentDate().toString(Qt::ISODate).toStdString());
  EXPECT_EQ(sgf->komi, 0.5f);
  EXPECT_EQ(sgf->result, "W+R");
  EXPECT_NE(bytes.find("AP[Weiqi:"), std::string::npos);
  EXPECT_NE(bytes.find("AB[dd][pd][dp][pp]"), std::string::npos) << bytes;
  EXPECT_EQ(sgf->record.firstMover, Colour::White);
  ASSERT_EQ(sgf->record.moves.size(), 1u);
  EXPECT_EQ(sgf->record.moves[0], (std::pair<int16, int16>{17, 4}));
}

TEST_F(NewGameTest, TheDialogShowsTheRememberedPlayersUnlessTheDropDownsChangedSince) {
  StartWith("");
  platform.remembered = PersonAgainstComputer(0, 15);
  platform.newGameAnswers.push_back(std::nullopt);
  Click(Button::Command10);
  ASSERT_EQ(platform.dialogsShown.size(), 1u);
  EXPECT_EQ(platform.dialogsShown[0], PersonAgainstComputer(0, 15));
  form->combo(false)->setCurrentIndex(kPersonItem);
  form->combo(true)->setCurrentIndex(kComputerItem);
  platform.newGameAnswers.push_back(std::nullopt);
  Click(Button::Command10);
  ASSERT_EQ(platform.dialogsShown.size(), 2u);
  EXPECT_TRUE(platform.dialogsShown[1].black.computer);
  EXPECT_FALSE(platform.dialogsShown[1].white.computer);
}

// Who plays is the game's: the dialog's choice goes into it whole, the drop-downs show it, and
// a choice in one changes that side's player alone.
TEST_F(NewGameTest, WhoPlaysEachSideIsTheGamesAndTheDropDownsShowIt) {
  StartWith("");
  NewGameSetup setup;
  setup.black = {false, 10, QStringLiteral("甲"), QString()};
  setup.white = {true, 3, QStringLiteral("乙"), QString()};
  platform.newGameAnswers.push_back(setup);
  Click(Button::Command10);
  const GameState& g = form->state();
  EXPECT_EQ(g.Players[0], (SidePlayer{Player::Person, 0, "甲", ""}));
  EXPECT_EQ(g.Players[1], (SidePlayer{Player::Computer, 3, "乙", ""}));
  EXPECT_EQ(form->combo(true)->currentIndex(), kPersonItem);
  EXPECT_EQ(form->combo(false)->currentIndex(), kComputerItem);
  form->combo(false)->setCurrentIndex(kPersonItem);
  EXPECT_EQ(g.Players[1], (SidePlayer{Player::Person, 3, "乙", ""}));
  EXPECT_EQ(PlayerOf(g, true), Player::Person);
  form->combo(true)->setCurrentIndex(kComputerItem);
  EXPECT_EQ(PlayerOf(g, true), Player::Computer);
  EXPECT_EQ(form->combo(true)->currentIndex(), kComputerItem);
}

TEST_F(NewGameTest, WithTheDialogOffRestartIsImmediate) {
  StartWith("");
  platform.newGameDialog = false;
  Press(10, 10);
  Click(Button::Command10);
  EXPECT_TRUE(platform.dialogsShown.empty());
  EXPECT_EQ(form->state().MoveNumber, 0);
  EXPECT_EQ(form->state().Board(10, 10), kEmpty);
  EXPECT_TRUE(form->state().BlackToMove);
}

}  // namespace
}  // namespace weiqi::testing
