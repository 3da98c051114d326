// The fixed-step timer's arithmetic, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include "manual_timer.h"

TEST(Timer, StepsBecomeDueOneSixtiethApart)
{
    cManualTimer timer;
    timer.Reset();
    EXPECT_TRUE(timer.IsFrameDue(60.0));   // the first step is due at once
    timer.CountFrame();
    EXPECT_FALSE(timer.IsFrameDue(60.0));
    timer.m_now = 1.0 / 60.0;
    EXPECT_TRUE(timer.IsFrameDue(60.0));

    // After a stall of one second, 60 further steps are due before the clock is caught up.
    timer.m_now = 1.0 + 1.0 / 120.0;
    int due = 0;
    while (timer.IsFrameDue(60.0)) {
        timer.CountFrame();
        ++due;
    }
    EXPECT_EQ(due, 60);
    EXPECT_EQ(timer.GetStepCount(), 61);
}

TEST(Timer, UpdateMeasuresFromTheReset)
{
    cManualTimer timer;
    timer.m_now = 2.0;
    timer.Reset();
    timer.m_now = 2.25;
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.GetElapsed(), 0.25);
    EXPECT_DOUBLE_EQ(timer.GetFrameDelta(), 0.25);   // the first delta is the elapsed time
    timer.m_now = 2.5;
    timer.Update();
    EXPECT_DOUBLE_EQ(timer.GetElapsed(), 0.5);
    EXPECT_DOUBLE_EQ(timer.GetFrameDelta(), 0.25);
}

TEST(Timer, FrameRateIsMeasuredOverSixtyFrames)
{
    cManualTimer timer;
    timer.Init();
    for (int i = 0; i < 59; ++i) timer.UpdateFPS();
    EXPECT_EQ(timer.GetFPS(), 0.0);
    timer.m_now = 2.0;
    timer.UpdateFPS();
    EXPECT_DOUBLE_EQ(timer.GetFPS(), 30.0);   // 60 frames in 2 s

    // A clock that has not moved gives no new measurement, and no division by zero.
    for (int i = 0; i < 60; ++i) timer.UpdateFPS();
    EXPECT_DOUBLE_EQ(timer.GetFPS(), 30.0);
}

TEST(Timer, TheRealClockRuns)
{
    cWinTimer timer;
    ASSERT_TRUE(timer.Init());
    double start = timer.GetTime();
    EXPECT_GE(start, 0.0);
    while (timer.GetTime() <= start) {}
    EXPECT_GT(timer.GetTime(), start);
}
