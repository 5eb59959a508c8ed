// The window's menus: every command of the buttons and keys, each once, in the menu it
// belongs to, with its keys and what it does. Form1 builds the menus, its keys, the buttons'
// tool tips and the key list of "帮助" from this one table; a new command is a new row.
#pragma once

#include <QtGlobal>
#include <array>

#include "game/ports.h"

namespace weiqi {

enum class Menu { Game, Record, Edit, View, Help };

// clang-format off
inline constexpr std::array<const char*, 5> kMenuTitles = {
    QT_TRANSLATE_NOOP("weiqi::Form1", "游戏(&G)"),
    QT_TRANSLATE_NOOP("weiqi::Form1", "棋谱(&R)"),
    QT_TRANSLATE_NOOP("weiqi::Form1", "编辑(&E)"),
    QT_TRANSLATE_NOOP("weiqi::Form1", "视图(&V)"),
    QT_TRANSLATE_NOOP("weiqi::Form1", "帮助(&H)"),
};
// clang-format on

// What an entry without a button does; Form1::RunCommand carries each out.
enum class WindowCommand {
  None,               // the entry presses its button
  RecordStart,        // Home: to the start of the loaded record
  RecordEnd,          // End: to its end
  NextVariation,      // ↓ at the node reached
  PreviousVariation,  // ↑
  GameInfo,           // the record's game information
  BoardFocus,         // the keyboard to the board: arrows move its cursor, Enter plays
  Keys,               // the list of keys
  About,              // version, GNU Go's version, licences
  ReviewFolder,       // every record of a folder reviewed in the background
  Quit,
};

struct MenuEntry {
  Menu menu;
  Button button;  // the button it presses (only while enabled); Button{} with a command
  WindowCommand command;
  const char* text;  // translated in weiqi::Form1; nullptr: the button's caption
  // Portable key names ("Ctrl+Z", "Right"), several separated by "; "; the first is shown.
  const char* keys;
  const char* tip;  // what it does: the button's tool tip, its accessible description
  bool separatorBefore = false;
};

inline constexpr Button kNoButton{};

// clang-format off
inline constexpr auto kMenuEntries = std::to_array<MenuEntry>({
    {Menu::Game, Button::Command10, WindowCommand::None, nullptr, "Ctrl+N",
     QT_TRANSLATE_NOOP("weiqi::Form1", "新对局：选择双方、让子、贴目和用时")},
    {Menu::Game, Button::Command1, WindowCommand::None, nullptr, "",
     QT_TRANSLATE_NOOP("weiqi::Form1", "让计算机开始下它那一方的棋")},
    {Menu::Game, Button::Command2, WindowCommand::None, nullptr, "",
     QT_TRANSLATE_NOOP("weiqi::Form1", "让计算机停下")},
    {Menu::Game, Button::Command15, WindowCommand::None, nullptr, "Ctrl+Shift+P",
     QT_TRANSLATE_NOOP("weiqi::Form1", "轮到的一方停一手；连续两次停一手对局结束"), true},
    {Menu::Game, Button::Command16, WindowCommand::None, nullptr, "",
     QT_TRANSLATE_NOOP("weiqi::Form1", "轮到的一方认输")},
    {Menu::Game, Button::Command13, WindowCommand::None, nullptr, "Ctrl+K",
     QT_TRANSLATE_NOOP("weiqi::Form1", "数子或数目，算出结果"), true},
    {Menu::Game, Button::Command4, WindowCommand::None, nullptr, "Ctrl+T",
     QT_TRANSLATE_NOOP("weiqi::Form1", "在棋盘上显示或去掉形势分析")},
    {Menu::Game, Button::Command17, WindowCommand::None, nullptr, "Ctrl+H",
     QT_TRANSLATE_NOOP("weiqi::Form1", "请 GNU Go 给出轮到的一方最好的着法")},
    {Menu::Game, Button::Command18, WindowCommand::None, nullptr, "Ctrl+R",
     QT_TRANSLATE_NOOP("weiqi::Form1", "请 GNU Go 复盘，列出失着")},
    {Menu::Game, kNoButton, WindowCommand::ReviewFolder,
     QT_TRANSLATE_NOOP("weiqi::Form1", "复盘文件夹…"), "",
     QT_TRANSLATE_NOOP("weiqi::Form1",
                       "请 GNU Go 在后台复盘一个文件夹里的每个棋谱，复盘后的棋谱放进另一个文件夹")},
    {Menu::Game, Button::Command19, WindowCommand::None, nullptr, "Ctrl+Shift+H",
     QT_TRANSLATE_NOOP("weiqi::Form1",
                       "开始或停止研究：会分析的引擎在棋盘上不断显示候选着法，GNU Go 给出提示")},
    {Menu::Game, kNoButton, WindowCommand::Quit, QT_TRANSLATE_NOOP("weiqi::Form1", "退出"),
     "Ctrl+Q", QT_TRANSLATE_NOOP("weiqi::Form1", "关闭窗口"), true},

    {Menu::Record, Button::Command3, WindowCommand::None, nullptr, "Ctrl+O",
     QT_TRANSLATE_NOOP("weiqi::Form1", "打开棋谱文件（SGF 或 .qp）")},
    {Menu::Record, Button::Command6, WindowCommand::None, nullptr, "Ctrl+S",
     QT_TRANSLATE_NOOP("weiqi::Form1", "把对局保存为棋谱文件")},
    {Menu::Record, Button::Command11, WindowCommand::None, nullptr, "Ctrl+P",
     QT_TRANSLATE_NOOP("weiqi::Form1", "打印棋谱，或导出为 PDF、SVG、PNG")},
    {Menu::Record, kNoButton, WindowCommand::GameInfo,
     QT_TRANSLATE_NOOP("weiqi::Form1", "对局信息…"), "",
     QT_TRANSLATE_NOOP("weiqi::Form1", "修改棋谱的对局信息")},
    {Menu::Record, Button::Command7, WindowCommand::None, nullptr, "Right; PgDown",
     QT_TRANSLATE_NOOP("weiqi::Form1", "棋谱的下一手"), true},
    {Menu::Record, Button::Command8, WindowCommand::None, nullptr, "Left; PgUp",
     QT_TRANSLATE_NOOP("weiqi::Form1", "棋谱的上一手")},
    {Menu::Record, kNoButton, WindowCommand::RecordStart,
     QT_TRANSLATE_NOOP("weiqi::Form1", "到开头"), "Home",
     QT_TRANSLATE_NOOP("weiqi::Form1", "到棋谱的开头")},
    {Menu::Record, kNoButton, WindowCommand::RecordEnd, QT_TRANSLATE_NOOP("weiqi::Form1", "到结尾"),
     "End", QT_TRANSLATE_NOOP("weiqi::Form1", "到这条变化线的末尾")},
    {Menu::Record, kNoButton, WindowCommand::NextVariation,
     QT_TRANSLATE_NOOP("weiqi::Form1", "下一个变化"), "Down",
     QT_TRANSLATE_NOOP("weiqi::Form1", "选这一手之后的下一个变化")},
    {Menu::Record, kNoButton, WindowCommand::PreviousVariation,
     QT_TRANSLATE_NOOP("weiqi::Form1", "上一个变化"), "Up",
     QT_TRANSLATE_NOOP("weiqi::Form1", "选这一手之后的上一个变化")},
    {Menu::Record, Button::Command9, WindowCommand::None, nullptr, "Backspace",
     QT_TRANSLATE_NOOP("weiqi::Form1", "回到离开棋谱的地方")},

    {Menu::Edit, Button::Command5, WindowCommand::None, nullptr, "Ctrl+Z",
     QT_TRANSLATE_NOOP("weiqi::Form1", "收回最后一手")},

    {Menu::View, kNoButton, WindowCommand::BoardFocus,
     QT_TRANSLATE_NOOP("weiqi::Form1", "用键盘下棋"), "F6",
     QT_TRANSLATE_NOOP("weiqi::Form1", "方向键移动棋盘上的光标，回车或空格落子，Esc 离开棋盘")},
    {Menu::View, Button::Command12, WindowCommand::None, nullptr, "Ctrl+M",
     QT_TRANSLATE_NOOP("weiqi::Form1", "在棋子上显示或去掉手数")},

    {Menu::Help, kNoButton, WindowCommand::Keys, QT_TRANSLATE_NOOP("weiqi::Form1", "按键…"), "F1",
     QT_TRANSLATE_NOOP("weiqi::Form1", "列出所有按键")},
    {Menu::Help, Button::Command14, WindowCommand::None, nullptr, "",
     QT_TRANSLATE_NOOP("weiqi::Form1", "在浏览器中打开官网")},
    {Menu::Help, kNoButton, WindowCommand::About, QT_TRANSLATE_NOOP("weiqi::Form1", "关于围棋…"),
     "", QT_TRANSLATE_NOOP("weiqi::Form1", "版本、GNU Go 的版本和许可证")},
});
// clang-format on

}  // namespace weiqi
