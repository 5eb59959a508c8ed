// The window in English: the choice of language, the captions in their places and their fit
// at 1366 x 768, the messages of the window and of the core, and Qt's own texts.
#include "platform/language.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "app/form1.h"
#include "app/record_panel.h"
#include "app/tree_view.h"
#include "game/texts.h"
#include "tests/support/fake_platform.h"
#include "view/canvas.h"

namespace weiqi::testing {
namespace {

// The setting decides when it names a known language, with case and outer spaces ignored, as " EN
// " shows. Otherwise the desktop's list is taken in its order, so {"zh-TW", "en-US"} gives Chinese
// although English is there too. When neither names English or Chinese, as with "de-DE", "C" or an
// empty list, the answer is Chinese.
TEST(ChooseLanguage, SettingFirstThenTheFirstEnglishOrChineseDesktopLanguage) {
  struct Case {
    const char* setting;
    QStringList desktop;
    Language language;
  };
  const Case cases[] = {
      {"", {"en-US"}, Language::English},
      {"", {"en"}, Language::English},
      {"", {"en_GB"}, Language::English},
      {"", {"zh-CN"}, Language::Chinese},
      {"", {"zh-TW", "en-US"}, Language::Chinese},
      {"", {"de-DE", "en-US"}, Language::English},  // LANGUAGE=de:en: no German, so English
      {"", {"de-DE"}, Language::Chinese},
      {"", {"C"}, Language::Chinese},
      {"", {}, Language::Chinese},
      {"en", {"zh-CN"}, Language::English},
      {" EN ", {"C"}, Language::English},
      {"zh", {"en-US"}, Language::Chinese},
      {"fr", {"en-US"}, Language::English},  // a setting it cannot speak leaves the desktop's
  };
  // EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; the message names
  // the row by its setting and its desktop list.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLanguage(QString::fromUtf8(c.setting), c.desktop), c.language)
        << c.setting << " / " << c.desktop.join(QLatin1Char(':')).toStdString();
}

// The folder given to each InstallTranslations call here: the one that holds the test program,
// whatever the working directory is.
QString Folder() { return QCoreApplication::applicationDirPath(); }

// A started window of 1366 x 768 outer pixels, built after its language was installed.
class LanguageWindowTest : public ::testing::Test {
 protected:
  void Open(Language language, QSize outer = QSize(1366, 768)) {
    ASSERT_TRUE(InstallTranslations(language, Folder()));
    form = std::make_unique<Form1>(platform);
    form->controller().SetDeadStoneAdvisor(
        nullptr);  // no engine asked about dead stones before a count
    // The frame can be measured only once the window is shown, hence two resizes: the first makes
    // the inside `outer` pixels, the second takes the frame off again. With a frame of 2 x 30
    // pixels, 1366 x 768 outside leaves 1364 x 738 inside. Activate comes last, so the window
    // starts at its final size.
    form->resize(outer);
    form->show();
    const QSize frame = form->frameGeometry().size() - form->size();
    form->resize(outer - frame);
    form->Activate();
    ASSERT_TRUE(form->started());
  }
  // Tests that open several windows also call this by hand between them, and gtest calls it once
  // more at the end; resetting an empty pointer does nothing, so the repeat is harmless. The
  // window goes before its language does, and Chinese is put back because translations belong to
  // the whole process and would otherwise reach the next test.
  void TearDown() override {
    form.reset();
    InstallTranslations(Language::Chinese, Folder());
  }
  void Click(Button b) { QTest::mouseClick(form->command(b), Qt::LeftButton); }

  // Declared before the form, so it is destroyed after it. It also outlasts each window that Open
  // makes within one test, so its messages and queued answers carry over from one language to the
  // next.
  FakePlatform platform;
  std::unique_ptr<Form1> form;
};

struct Captions {
  Language language;
  // The order must match the label numbers listed in the test that reads these: index 1 is Label6,
  // the first "Captures:".
  const char* labels[5];  // Label1, Label6, Label2, Label8, Label4
  const char* players[2];
  const char* buttons[16];  // Command1 .. Command16
  const char* title;
};

// The texts are UTF-8 and are read with fromUtf8. English stands first, so its window sets the
// places that the Chinese one is compared with.
const Captions kCaptions[] = {
    {Language::English,
     {"Black:", "Captures:", "White:", "Captures:", "Move:"},
     {"Human", "Computer"},
     {"Start", "Stop", "Load", "Analyse", "Undo", "Save", "Next", "Previous", "Back to record",
      "New game", "Print record", "Move numbers", "Count", "Website", "Pass", "Resign"},
     "Weiqi"},
    {Language::Chinese,
     {"黑棋：", "提子：", "白棋：", "提子：", "手数："},
     {"人", "计算机"},
     {"开始", "停止", "装入", "分析", "悔棋", "保存", "下一步", "上一步", "回归棋谱", "重新开始",
      "打印棋谱", "显示步数", "数子数目", "官网", "停一手", "认输"},
     "围棋"},
};

// Both languages put every control in the same place: the layout's, whatever the captions.
TEST_F(LanguageWindowTest, CaptionsInTheChosenLanguageStandInTheLayoutsPlaces) {
  // Empty until the first language has been measured. Each pass gathers 23 rectangles in one fixed
  // order, 5 labels, 2 drop-downs and 16 buttons, so comparing the vectors compares each control
  // with itself.
  std::vector<QRect> places;
  for (const Captions& c : kCaptions) {
    SCOPED_TRACE(c.title);
    Open(c.language);
    std::vector<QRect> here;
    const int labels[] = {1, 6, 2, 8, 4};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(form->label(labels[i])->text(), QString::fromUtf8(c.labels[i])) << labels[i];
      here.push_back(form->label(labels[i])->geometry());
    }
    for (bool black : {true, false}) {
      const QComboBox* combo = form->combo(black);
      ASSERT_EQ(combo->count(), 2);
      EXPECT_EQ(combo->itemText(0), QString::fromUtf8(c.players[0]));
      EXPECT_EQ(combo->itemText(1), QString::fromUtf8(c.players[1]));
      // Item 0 is the person: a newly started window has people on both sides.
      EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.players[0]));
      here.push_back(combo->geometry());
    }
    for (int b = 1; b <= 16; ++b) {
      // Buttons count from 1 and the table from 0: Command13 is compared with buttons[12],
      // "Count".
      const QPushButton* button = form->command(static_cast<Button>(b));
      EXPECT_EQ(button->text(), QString::fromUtf8(c.buttons[b - 1])) << "Command" << b;
      here.push_back(button->geometry());
    }
    if (places.empty())
      places = here;
    else
      EXPECT_EQ(here, places);
    Click(Button::Command10);  // the core sets the caption of a new game
    EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.title));
    // Closes this window before the next pass installs another language and builds its own.
    TearDown();
  }
}

TEST_F(LanguageWindowTest, EnglishCaptionsFitTheirControlsAt1366By768) {
  Open(Language::English);
  for (int b = 1; b <= 16; ++b) {
    const QPushButton* button = form->command(static_cast<Button>(b));
    // The style is asked for the room inside the button's border and padding, which is less than
    // the button's width; a caption as wide as the whole button would be cut off.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
        << button->text().toStdString() << " in " << button->width() << " pixels";
  }
  for (int n : {1, 2, 4, 6, 8}) {
    const QLabel* l = form->label(n);
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
  }
  // The length of a loaded record, as long as a record's can be.
  const QLabel* length = form->recordLabel();
  const QString longest = Form1::tr("棋谱 %n 手", nullptr, 32767);
  // A missing translation would give back the Chinese source text, and the width check below would
  // then measure the wrong language.
  EXPECT_NE(longest, QStringLiteral("棋谱 32767 手"));
  EXPECT_LE(length->fontMetrics().horizontalAdvance(longest), length->width())
      << longest.toStdString();
  // The state label wraps: its longest texts fit in the room it has.
  const QLabel* state = form->label(10);
  for (const char* text :
       {"Count result: White wins by 184.25 stones", "Both passed: the game is over",
        "White passed, Black to play", "Game over: White wins by 368.5 points"}) {
    // The rectangle is as wide as the label but 10000 pixels high, so the text wraps as it does in
    // the label and the height that comes back is what it needs, not what it was given.
    const QRect need = state->fontMetrics().boundingRect(QRect(0, 0, state->width(), 10000),
                                                         Qt::TextWordWrap, QString::fromUtf8(text));
    EXPECT_LE(need.height(), state->height()) << text;
  }
  const QComboBox* combo = form->combo(true);
  QStyleOptionComboBox option;
  option.initFrom(combo);
  // Only the part that shows the text counts; the drop-down arrow takes the rest of the width.
  const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
  for (int i = 0; i < combo->count(); ++i)
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(i)), field.width())
        << combo->itemText(i).toStdString();
}

TEST_F(LanguageWindowTest, MessagesOfTheWindowAndTheCountInBothLanguages) {
  struct Expected {
    Language language;
    const char* webText;  // the start of it
    const char* webTitle;
    const char* question;
    const char* result;
    const char* resultTitle;
    const char* toMove;   // the state beside the move number after the stone
    const char* counted;  // and after the count
    const char* resignQuestion;
    const char* resignTitle;
  };
  const Expected cases[] = {
      {Language::English, "No website address is set yet.\nWrite address=URL in the [web] section",
       "Website", "Count by stones? (No: by points)",
       "Black: 361 stones\r\nWhite: 0 stones\r\nBlack wins by 176.75 stones (komi 7.5)", "Count",
       "White to play", "Count result: Black wins by 176.75 stones", "Does White resign?",
       "Resign"},
      {Language::Chinese, "尚未设置官网地址。\n请在设置文件", "官网", "数子?",
       "黑子：361个\r\n白子：0个\r\n黑胜 176.75 子（贴 7.5 目）", "数子", "轮到：白棋",
       "数子结果：黑胜 176.75 子", "白棋认输吗？", "认输"},
  };
  for (const Expected& e : cases) {
    SCOPED_TRACE(e.webTitle);
    Open(e.language);
    // The platform still holds the messages of the previous language's window; without this the
    // counts and indexes below would be off in the second pass.
    platform.messages.clear();
    Click(Button::Command14);  // no address set
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(QString::fromUtf8(e.webText)))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(platform.messages[0].title, QString::fromUtf8(e.webTitle));

    QTest::mouseClick(
        form->board(), Qt::LeftButton, Qt::NoModifier,
        form->board()->CellCentre(CellIndex(10, 10)).toPoint());  // one black stone owns the board
    EXPECT_EQ(form->label(10)->text(), QString::fromUtf8(e.toMove));
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    platform.messageAnswers.push_back(Answer::Yes);
    Click(Button::Command13);  // by stones: 361 less komi 7.5, halved
    // The website's message is number 0, so the count adds the question as 1 and its result as 2.
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[1].text, QString::fromUtf8(e.question));
    EXPECT_EQ(platform.messages[2].text, QString::fromUtf8(e.result));
    EXPECT_EQ(platform.messages[2].title, QString::fromUtf8(e.resultTitle));
    EXPECT_EQ(form->label(10)->text(), QString::fromUtf8(e.counted));

    // Answering No keeps the game going, so the click adds the question alone and no second
    // message.
    platform.messageAnswers.push_back(Answer::No);
    Click(Button::Command16);
    ASSERT_EQ(platform.messages.size(), 4u);
    EXPECT_EQ(platform.messages[3].text, QString::fromUtf8(e.resignQuestion));
    EXPECT_EQ(platform.messages[3].title, QString::fromUtf8(e.resignTitle));
    TearDown();
  }
}

// Counts in the core's and weiqi-tool's texts, and in the window's, take the form their
// number asks for: "1 position", "2 positions"; Chinese has one form.
TEST_F(LanguageWindowTest, CountsInTheTextsOfTheCoreTheToolAndTheWindowTakeTheirPluralForms) {
  const struct {
    const char* context;
    const char* source;
    // Only %n is filled in by the number; %1 and %2 stay as they are in the expected texts, since
    // their values are put in later by the caller.
    const char* english[2];  // for 1 and for 3
  } cases[] = {
      {"Tool",
       "%n 个局面没有结果",
       {"1 position without a result", "3 positions without a result"}},
      {"Tool", "复盘了 %n 个棋谱", {"Reviewed 1 record", "Reviewed 3 records"}},
      {"Review",
       "复盘 %n 手：失着 黑 %1 个，白 %2 个",
       {"1 move reviewed: mistakes Black %1, White %2",
        "3 moves reviewed: mistakes Black %1, White %2"}},
      {"ForeignRecord",
       "棋谱说有 %n 手，这里还有着手",
       {"the record says it has 1 move, and here is another",
        "the record says it has 3 moves, and here is another"}},
      {"Tool",
       "--at %1 超出了棋谱：这个棋谱只有 %n 手",
       {"--at %1 is beyond the record: it has 1 move",
        "--at %1 is beyond the record: it has 3 moves"}},
  };
  for (const Language language : {Language::English, Language::Chinese}) {
    ASSERT_TRUE(InstallTranslations(language, Folder()));
    for (const auto& c : cases)
      for (const int n : {1, 3}) {
        // The source texts are themselves the Chinese ones, so the expected text is the source
        // with its number put in, the same form for 1 and for 3.
        const std::string chinese = QString::fromUtf8(c.source)
                                        .replace(QStringLiteral("%n"), QString::number(n))
                                        .toStdString();
        EXPECT_EQ(TrN(c.context, c.source, nullptr, n),
                  language == Language::English ? c.english[n == 1 ? 0 : 1] : chinese)
            << c.source << " " << n;
      }
    // The window's texts are looked up through Qt, under the name of the class that uses them, and
    // must follow the same plural rule.
    const QString game =
        QCoreApplication::translate("weiqi::GameController", "对局，%n 手", nullptr, 1);
    EXPECT_EQ(game, language == Language::English ? QStringLiteral("game, 1 move")
                                                  : QStringLiteral("对局，1 手"));
  }
  InstallTranslations(Language::Chinese, Folder());
}

TEST_F(LanguageWindowTest, RefusedRecordIsExplainedInEnglishByTheWindowAndTheReader) {
  Open(Language::English);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("broken.sgf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The board has 19 columns, a to s, so "zz" lies outside it. The error points at column 16, the
  // bracket that opens the move's value: "(;GM[1]SZ[19]" fills columns 1 to 13, then come ";" and
  // "B".
  file.write("(;GM[1]SZ[19];B[zz])");
  // Closing writes the buffered bytes to disk, so the window reads the whole record.
  file.close();
  platform.openAnswers.push_back(path);
  Click(Button::Command3);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(
      platform.messages[0].text.toStdString(),
      QStringLiteral("Cannot load the record \"%1\": SGF format error: the move \"zz\" is not "
                     "on a 19×19 board (line 1, column 16)")
          .arg(path)
          .toStdString());
  EXPECT_EQ(platform.messages[0].title, QStringLiteral("Weiqi"));
  ASSERT_EQ(platform.openSetups.size(), 1u);
  EXPECT_EQ(platform.openSetups[0].title, QStringLiteral("Load"));
  EXPECT_TRUE(
      platform.openSetups[0].filter.startsWith(QStringLiteral("SGF records (*.sgf)|*.sgf|")));
}

// On a laptop's 700 pixels, a netbook's 1024 x 600 and a 4K screen, with the menu bar, in
// both languages: every caption fits its control, no two controls of the column overlap, the
// coordinates keep 0.8 of a cell, and the record's panel and tree grow with the zoom.
TEST_F(LanguageWindowTest, EveryCaptionFitsAndTheMarginHoldsOnEveryScreen) {
  platform.view.menuBar = true;
  // Measured on the 1920 x 1080 screen, which comes first in each language, so both are set before
  // the 3840 x 2160 screen is compared with them.
  int panelFont1080 = 0, treeCell1080 = 0;
  for (const Language language : {Language::Chinese, Language::English})
    for (const QSize screen :
         {QSize(1920, 1080), QSize(1366, 700), QSize(1024, 600), QSize(3840, 2160)}) {
      SCOPED_TRACE(::testing::Message() << (language == Language::English ? "en " : "zh ")
                                        << screen.width() << "x" << screen.height());
      Open(language, screen);
      std::vector<QWidget*> column;
      for (int b = 1; b <= 18; ++b) {
        const QPushButton* button = form->command(static_cast<Button>(b));
        column.push_back(const_cast<QPushButton*>(button));
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
            << button->text().toStdString() << " in " << button->width() << " pixels";
        EXPECT_LE(button->fontMetrics().height(), button->height()) << button->text().toStdString();
      }
      for (int n : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        QLabel* l = form->label(n);
        column.push_back(l);
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
            << l->text().toStdString();
        EXPECT_LE(l->fontMetrics().height(), l->height()) << l->text().toStdString();
      }
      for (bool black : {true, false}) column.push_back(form->combo(black));
      // Each pair is compared once. Hidden controls are left out, since they may keep a place that
      // a visible one uses.
      for (std::size_t i = 0; i < column.size(); ++i)
        for (std::size_t j = i + 1; j < column.size(); ++j)
          if (column[i]->isVisible() && column[j]->isVisible()) {
            EXPECT_FALSE(column[i]->geometry().intersects(column[j]->geometry())) << i << " " << j;
          }
      const WindowLayout& l = form->layout();
      // With cells of 40 pixels the margin must be at least 32.
      EXPECT_GE(l.marginPixels, 0.8 * l.cellPixels);
      EXPECT_LE(form->board()->geometry().bottom(), form->height());
      // The panel's text and the tree's rows follow the zoom.
      const int font = QFontInfo(form->recordPanel()->font()).pixelSize();
      const int treeCell = form->recordPanel()->treeView()->CellSize();
      if (screen.width() == 1920) {
        panelFont1080 = font;
        treeCell1080 = treeCell;
      }
      if (screen.width() == 3840) {
        // The screen is twice as wide, and 1.8 instead of 2 leaves room for rounding to whole
        // pixels: a font of 13 pixels must become at least 24.
        EXPECT_GE(font, 1.8 * panelFont1080);
        EXPECT_GE(treeCell, 1.8 * treeCell1080);
      }
      TearDown();
    }
}

TEST(QtOwnTexts, FollowTheLanguage) {
  // The buttons of Qt's message boxes and dialogs.
  const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
  ASSERT_TRUE(InstallTranslations(Language::Chinese, Folder()));
  // A text without a translation comes back as its source, so this fails when Qt's own Chinese
  // texts were not installed.
  EXPECT_NE(yes(), QStringLiteral("&Yes"));
  EXPECT_TRUE(yes().contains(QStringLiteral("是"))) << yes().toStdString();
  ASSERT_TRUE(InstallTranslations(Language::English, Folder()));
  EXPECT_EQ(yes(), QStringLiteral("&Yes"));
  // Going back to Chinese shows that a switch replaces the texts in both directions. It also
  // leaves the process in Chinese, which this test must do itself as it has no fixture.
  ASSERT_TRUE(InstallTranslations(Language::Chinese, Folder()));
  EXPECT_TRUE(yes().contains(QStringLiteral("是")));
}

}  // namespace
}  // namespace weiqi::testing
