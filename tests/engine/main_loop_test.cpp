// The game object's main loop on a clock the test moves by hand: steps, window
// messages and frames in the order a pass runs them, the catch-up after a
// stall, the first step's phase change, and a failed present ending the game.
#include "logged_folder_test.h"

#include "g_game.h"
#include "manual_timer.h"
#include "r_maindx.h"

#include <memory>
#include <string>

namespace {

const char k_className[]  = "main_loop_test";
const UINT k_testMessage  = 0x0400;   // WM_USER
const int  k_messages     = 100;

// What a pass did, in order: 's' a step, 'm' a window message, 'f' a frame.
std::string g_trace;

LRESULT CALLBACK RecordMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == k_testMessage) g_trace += 'm';
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// The loop's time source; its step and frame calls go into the trace.
class cHandClock : public cManualTimer {
public:
    void CountFrame() override { cTimer::CountFrame(); g_trace += 's'; }
    void UpdateFPS() override { cTimer::UpdateFPS(); g_trace += 'f'; }
};

// The passes "steps" steps take, each followed by its message, at most four a
// pass, each pass ending with a frame.
std::string Passes(int steps)
{
    std::string trace;
    for (int i = 0; i < steps; ++i) {
        trace += "sm";
        if (i % 4 == 3 || i == steps - 1) trace += 'f';
    }
    return trace;
}

class MainLoopTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        WNDCLASSEXA wc   = {};
        wc.cbSize        = sizeof(wc);
        wc.lpfnWndProc   = RecordMessage;
        wc.lpszClassName = k_className;
        RegisterClassExA(&wc);
        m_window = CreateWindowExA(0, k_className, "loop", WS_OVERLAPPEDWINDOW, 0, 0, 808, 627, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_TRUE(m_window) << "no window: the test needs SDL's offscreen driver with EGL";
        m_renderer = std::make_unique<cDXRenderer>();
        ASSERT_TRUE(m_renderer->InitSystem(m_window));
        ASSERT_TRUE(m_renderer->Init(true, 800, 600, true, false)) << Log();

        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
        for (int i = 0; i < k_messages; ++i) PostMessageA(m_window, k_testMessage, 0, 0);
        m_clock.Init();
        g_trace.clear();
        Game()->m_phase = GAME_PHASE_CREATE;   // as the program starts
    }
    void TearDown() override
    {
        Game()->Shutdown();   // the managers the first step made
        if (m_renderer) m_renderer->Shutdown();
        m_renderer.reset();
        LoggedFolderTest::TearDown();
    }

    // One pass of the loop at time now; what it did.
    std::string PassAt(double now)
    {
        m_clock.m_now = now;
        g_trace.clear();
        Game()->RunPass();
        return g_trace;
    }

    HWND                         m_window = nullptr;
    std::unique_ptr<cDXRenderer> m_renderer;
    cHandClock                   m_clock;
};

} // namespace

TEST_F(MainLoopTest, TheFirstStepOpensTheInterfacePhaseAndAFrameFollowsOnlyAStep)
{
    EXPECT_EQ(PassAt(0.0), "smf");   // the first step is due at once
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    EXPECT_EQ(PassAt(0.5 / 60.0), "");   // no step due: no frame either
    EXPECT_EQ(PassAt(1.5 / 60.0), "smf");
    EXPECT_EQ(PassAt(1.9 / 60.0), "");
    EXPECT_EQ(Game()->m_phase, GAME_PHASE_INTERFACE);
    EXPECT_EQ(m_clock.GetStepCount(), 2);
}

TEST_F(MainLoopTest, AfterAStallPassesRunFourStepsAndOneFrameUntilCaughtUp)
{
    EXPECT_EQ(PassAt(0.0), "smf");
    // One second later 60 steps are due: fifteen passes of four.
    for (int pass = 0; pass < 15; ++pass) ASSERT_EQ(PassAt(1.0), Passes(4)) << "pass " << pass;
    EXPECT_EQ(PassAt(1.0), "");
    EXPECT_EQ(m_clock.GetStepCount(), 61);
    EXPECT_EQ(PassAt(1.0 + 1.5 / 60.0), "smf");   // one step a pass again

    // A stall that is not a multiple of four steps ends with a shorter pass.
    std::string trace;
    for (int pass = 0; pass < 3; ++pass) trace += PassAt(1.0 + 11.5 / 60.0);
    EXPECT_EQ(trace, Passes(10));
    // Every step took one window message, and only one.
    MSG msg;
    int left = 0;
    while (PeekMessageA(&msg, m_window, k_testMessage, k_testMessage, PM_REMOVE)) ++left;
    EXPECT_EQ(left, k_messages - m_clock.GetStepCount());
}

namespace {

class FailedPresentTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");   // the child keeps this working folder
        TempFolderTest::SetUp();
    }
};

} // namespace

// Without a window the device is never made, so the first frame's present fails.
TEST_F(FailedPresentTest, EndsTheGameAsQuitDoes)
{
    EXPECT_EXIT(Game()->MainLoop(), ::testing::ExitedWithCode(0), "");
    std::string log = ReadFile("debug.txt");
    size_t present = log.find("      Function: cDXRenderer::ShowScene()\n      Message: Error showing scene.\n");
    ASSERT_NE(present, std::string::npos) << log;
    size_t shutdown = log.find("Vorlane Engine: Shutdown...\n", present);
    EXPECT_NE(shutdown, std::string::npos) << log;
    const std::string last = "Vorlane Engine: Shutdown Complete\n";
    EXPECT_EQ(log.substr(log.size() - last.size()), last) << log;
}
