/*
 * Checks the arithmetic of one side's time through plain values, and then a GameClock that applies
 * it to two sides. StartTime yields a SideTime, Spend takes thinking time from it and may set its
 * flag, AfterMove settles it once the move is played, and the tests compare the text, the time to
 * the flag or the seconds left. The GameClock tests pass every instant in as a number of
 * milliseconds, so nothing depends on real time and each expected value is a plain subtraction.
 * Start comes first, and Moved, Pause, Resume and TakeBack then change whose time runs and from
 * which instant.
 */
#include "game/clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace weiqi {
namespace {

constexpr Millis kSecond = 1000;
constexpr Millis kMinute = 60 * kSecond;

// The braces fill TimeControl by position: kind, main time, number of periods, length of a period
// or block, stones per block. The last is 0 here because byo-yomi counts periods instead of
// stones.
TimeControl ByoYomi(Millis main, int periods, Millis period) {
  return {TimeControl::Kind::ByoYomi, main, periods, period, 0};
}
TimeControl Canadian(Millis main, int stones, Millis block) {
  return {TimeControl::Kind::Canadian, main, 0, block, stones};
}

// One side's clock after thinking through `spent`, one move after another.
SideTime AfterMoves(const TimeControl& tc, const std::vector<Millis>& spent) {
  SideTime t = StartTime(tc);
  for (Millis s : spent) {
    t = Spend(tc, t, s);
    // A fallen flag ends the replay before AfterMove, so the result shows the state at the loss
    // and later entries in spent are ignored.
    if (t.flagged) break;
    t = AfterMove(tc, t);
  }
  return t;
}

struct ArithmeticCase {
  const char* name;
  TimeControl tc;
  std::vector<Millis> spent;  // per move
  Millis thinking;            // then thinking on the next move, not yet played
  std::string text;
  bool flagged;
};

TEST(ClockArithmetic, MainTimeThenOvertimeAsThePlayerSeesIt) {
  // Ten minutes and three periods of 30 s. Thinking 10:00 + 65 s uses two whole periods (60 s) and
  // 5 s of the third, which gives 1/3 with 25 s left. In the Canadian case of 10 stones in 5:00,
  // two moves and a third still being thought about cost 30 s, so 8 stones and 4:30 remain.
  const TimeControl ten3x30 = ByoYomi(10 * kMinute, 3, 30 * kSecond);
  const ArithmeticCase cases[] = {
      {"fresh", ten3x30, {}, 0, "10:00", false},
      {"a part second shows as a whole one", ten3x30, {}, 200, "10:00", false},
      {"main time ends mid-move", ten3x30, {}, 10 * kMinute + 20 * kSecond, "读秒 3/3 · 10", false},
      {"two periods used up in one move",
       ten3x30,
       {},
       10 * kMinute + 65 * kSecond,
       "读秒 1/3 · 25",
       false},
      {"a move within a period gives it back whole",
       ten3x30,
       {10 * kMinute + 20 * kSecond, 29 * kSecond},
       0,
       "读秒 3/3 · 30",
       false},
      {"the last period running out to the millisecond loses",
       ten3x30,
       {},
       11 * kMinute + 30 * kSecond,
       "超时",
       true},
      {"sudden death without periods",
       ByoYomi(kMinute, 0, 0),
       {30 * kSecond},
       30 * kSecond,
       "超时",
       true},
      {"an hour shows its hours",
       ByoYomi(90 * kMinute, 3, 30 * kSecond),
       {},
       kMinute,
       "1:29:00",
       false},
      {"Canadian stones counted within the block",
       Canadian(0, 10, 5 * kMinute),
       {10 * kSecond, 10 * kSecond},
       10 * kSecond,
       "加时 8/10 · 4:30",
       false},
      {"Canadian block renewed after its last stone",
       Canadian(0, 2, kMinute),
       {20 * kSecond, 30 * kSecond},
       0,
       "加时 2/2 · 1:00",
       false},
      {"Canadian block running out loses",
       Canadian(kMinute, 5, kMinute),
       {kMinute + 30 * kSecond},
       30 * kSecond,
       "超时",
       true},
  };
  for (const auto& c : cases) {
    SideTime t = AfterMoves(c.tc, c.spent);
    // The unfinished move gets Spend but no AfterMove, so a period is not given back and no
    // Canadian stone is counted off for it.
    t = Spend(c.tc, t, c.thinking);
    EXPECT_EQ(ClockText(c.tc, t), c.text) << c.name;
    EXPECT_EQ(t.flagged, c.flagged) << c.name;
    if (!t.flagged) {
      EXPECT_GT(TimeToFlag(c.tc, t), 0) << c.name;
    }
  }
}

// One unbroken stretch of thinking is measured, so all remaining periods count. With 60 s and
// three periods of 10 s there are 90 s in total: after 75 s, 15 s are left. Canadian 60 s plus a
// 60 s block leaves 50 s after 70 s.
TEST(ClockArithmetic, TimeToFlagIsExactlyWhatSpendingTakes) {
  const struct {
    TimeControl tc;
    Millis spent;
  } cases[] = {{ByoYomi(kMinute, 3, 10 * kSecond), 30 * kSecond},
               {ByoYomi(kMinute, 3, 10 * kSecond), 75 * kSecond},
               {Canadian(kMinute, 5, kMinute), 70 * kSecond},
               {ByoYomi(kMinute, 0, 0), 30 * kSecond}};
  for (const auto& c : cases) {
    const SideTime t = Spend(c.tc, StartTime(c.tc), c.spent);
    const Millis left = TimeToFlag(c.tc, t);
    // One millisecond less must keep the flag up and the exact amount must drop it, which pins the
    // boundary from both sides.
    EXPECT_FALSE(Spend(c.tc, t, left - 1).flagged) << c.spent;
    EXPECT_TRUE(Spend(c.tc, t, left).flagged) << c.spent;
  }
}

TEST(ClockArithmetic, CountsTheLastSecondsOfAPeriodOnly) {
  const TimeControl tc = ByoYomi(kMinute, 3, 30 * kSecond);
  // After 50 s there is still main time, so the answer is -1. At 20.5 s into a 30 s period, 9.5 s
  // remain and round up to 10; at 29.001 s, 0.999 s rounds up to 1.
  EXPECT_EQ(OvertimeSecondsLeft(Spend(tc, StartTime(tc), 50 * kSecond)), -1);
  EXPECT_EQ(OvertimeSecondsLeft(Spend(tc, StartTime(tc), kMinute + 20'500)), 10);
  EXPECT_EQ(OvertimeSecondsLeft(Spend(tc, StartTime(tc), kMinute + 29'001)), 1);
}

TEST(GameClockTest, OnlyTheSideToMoveRunsAndPausesStopIt) {
  GameClock clock;
  const TimeControl tc = ByoYomi(kMinute, 3, 10 * kSecond);
  clock.Start(tc, /*blackToMove=*/true, 1'000'000);
  EXPECT_EQ(clock.Time(true, 1'005'000).mainLeft, 55 * kSecond);
  // Pauses nest: two Pause calls need two Resume calls. The first Resume leaves Black at 55 s, and
  // time runs again only from 1'070'000, so the move at 1'075'000 costs 5 s more and leaves 50 s.
  clock.Pause(1'005'000);
  clock.Pause(1'010'000);  // a question opened while the game was already paused
  clock.Resume(1'050'000);
  EXPECT_EQ(clock.Time(true, 1'060'000).mainLeft, 55 * kSecond) << "still paused once";
  clock.Resume(1'070'000);
  ASSERT_TRUE(clock.Moved(1'075'000));
  EXPECT_EQ(clock.Time(true, 1'200'000).mainLeft, 50 * kSecond) << "Black's clock has stopped";
  EXPECT_EQ(clock.Time(false, 1'080'000).mainLeft, 55 * kSecond);
}

TEST(GameClockTest, TakeBackGivesBackTheTimeOfTheMovesTakenBack) {
  GameClock clock;
  const TimeControl tc = ByoYomi(kMinute, 3, 10 * kSecond);
  clock.Start(tc, true, 0);
  ASSERT_TRUE(clock.Moved(5 * kSecond));   // Black 5 s
  ASSERT_TRUE(clock.Moved(75 * kSecond));  // White 70 s: into its periods
  ASSERT_TRUE(clock.Moved(80 * kSecond));  // Black 5 s
  // White has been thinking since 80 s. Those 20 s would equal both periods it has left, so the 2
  // expected below shows that the take-back drops the unfinished thinking as well as Black's last
  // move.
  clock.TakeBack(1, 100 * kSecond);
  EXPECT_TRUE(clock.Time(false, 100 * kSecond).overtime);
  EXPECT_EQ(clock.Time(false, 100 * kSecond).periodsLeft, 2)
      << "White's own move is not taken back";
  EXPECT_TRUE(clock.blackToMove());
  EXPECT_EQ(clock.Time(true, 100 * kSecond).mainLeft, 55 * kSecond);
  // White's 70 s move goes too, which restores its full minute, and the time runs from the
  // take-back at 100 s, so 3 s later 57 s are left.
  clock.TakeBack(1, 100 * kSecond);
  EXPECT_FALSE(clock.blackToMove());
  EXPECT_EQ(clock.Time(false, 100 * kSecond).mainLeft, kMinute);
  EXPECT_EQ(clock.Time(false, 103 * kSecond).mainLeft, 57 * kSecond)
      << "runs again from the take-back";
  EXPECT_EQ(clock.moves(), 1);
}

TEST(GameClockTest, AMoveAfterTheFlagFallsIsTooLate) {
  GameClock clock;
  clock.Start(ByoYomi(0, 1, 10 * kSecond), true, 0);
  EXPECT_FALSE(clock.Check(9'999));
  // With no main time and a single period, the flag falls exactly at 10'000. The move at 10'500 is
  // refused and must not be counted.
  EXPECT_TRUE(clock.Check(10'000));
  EXPECT_FALSE(clock.Moved(10'500));
  EXPECT_EQ(clock.moves(), 0);
}

TEST(GameClockTest, WithoutATimeControlNothingRuns) {
  GameClock clock;
  // A default TimeControl leaves the clock inactive, yet Moved still returns true, so a game
  // without time limits can go on.
  clock.Start(TimeControl{}, true, 0);
  EXPECT_FALSE(clock.active());
  EXPECT_TRUE(clock.Moved(99 * kMinute));
  EXPECT_FALSE(clock.Check(999 * kMinute));
  EXPECT_EQ(ClockText(clock.control(), clock.Time(true, 5)), "");
}

}  // namespace
}  // namespace weiqi
