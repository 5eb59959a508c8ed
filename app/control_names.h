// The window's controls under the names they have always had, each with the caption it shows
// and what it means: the one table of them. Form1 builds its buttons and labels from it.
#pragma once

#include <QtGlobal>
#include <array>

#include "game/ports.h"

namespace weiqi {

// The items of the player drop-downs (Combo1, Combo2), in their order: the window maps them to
// Player and back, nothing else sees them.
inline constexpr int kPersonItem = 0;    // "人"
inline constexpr int kComputerItem = 1;  // "计算机"
constexpr int ComboItemOf(Player p) { return p == Player::Computer ? kComputerItem : kPersonItem; }

struct ButtonName {
  Button button;
  const char* caption;  // translated in the window's context
};

// clang-format off
inline constexpr std::array<ButtonName, 19> kButtonNames = {{
    {Button::Command1, QT_TRANSLATE_NOOP("weiqi::Form1", "开始")},       // start the engine loop
    {Button::Command2, QT_TRANSLATE_NOOP("weiqi::Form1", "停止")},       // stop it
    {Button::Command3, QT_TRANSLATE_NOOP("weiqi::Form1", "装入")},       // load a record
    {Button::Command4, QT_TRANSLATE_NOOP("weiqi::Form1", "分析")},       // analysis squares
    {Button::Command5, QT_TRANSLATE_NOOP("weiqi::Form1", "悔棋")},       // take back
    {Button::Command6, QT_TRANSLATE_NOOP("weiqi::Form1", "保存")},       // save
    {Button::Command7, QT_TRANSLATE_NOOP("weiqi::Form1", "下一步")},     // next record move
    {Button::Command8, QT_TRANSLATE_NOOP("weiqi::Form1", "上一步")},     // previous record move
    {Button::Command9, QT_TRANSLATE_NOOP("weiqi::Form1", "回归棋谱")},   // return to the record
    {Button::Command10, QT_TRANSLATE_NOOP("weiqi::Form1", "重新开始")},  // new game
    {Button::Command11, QT_TRANSLATE_NOOP("weiqi::Form1", "打印棋谱")},  // print the record
    {Button::Command12, QT_TRANSLATE_NOOP("weiqi::Form1", "显示步数")},  // move numbers on and off
    {Button::Command13, QT_TRANSLATE_NOOP("weiqi::Form1", "数子数目")},  // count
    {Button::Command14, QT_TRANSLATE_NOOP("weiqi::Form1", "官网")},      // the web page
    {Button::Command15, QT_TRANSLATE_NOOP("weiqi::Form1", "停一手")},    // the side to move passes
    {Button::Command16, QT_TRANSLATE_NOOP("weiqi::Form1", "认输")},      // the side to move resigns
    {Button::Command17, QT_TRANSLATE_NOOP("weiqi::Form1", "提示")},      // the engine's best moves
    {Button::Command18, QT_TRANSLATE_NOOP("weiqi::Form1", "复盘")},      // the engine reviews the game
    {Button::Command19, QT_TRANSLATE_NOOP("weiqi::Form1", "研究")},      // live analysis on and off
}};
// clang-format on

struct LabelName {
  int number;           // Label1..Label10; there is no Label3
  const char* caption;  // fixed text, translated in the window's context; empty for a value
};

// clang-format off
inline constexpr std::array<LabelName, 9> kLabelNames = {{
    {1, QT_TRANSLATE_NOOP("weiqi::Form1", "黑棋：")},  // before Combo1, who plays Black: "人" or "计算机"
    {6, QT_TRANSLATE_NOOP("weiqi::Form1", "提子：")},  // before Label7
    {2, QT_TRANSLATE_NOOP("weiqi::Form1", "白棋：")},  // before Combo2, who plays White
    {8, QT_TRANSLATE_NOOP("weiqi::Form1", "提子：")},  // before Label9
    {4, QT_TRANSLATE_NOOP("weiqi::Form1", "手数：")},  // before Label5
    {7, ""},                                            // stones captured by Black
    {9, ""},                                            // stones captured by White
    {5, ""},                                            // the move number
    {10, ""},                                           // who is to move, or how the game ended
}};
// clang-format on

}  // namespace weiqi
