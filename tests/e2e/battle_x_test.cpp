// A battle in a real X window (its own Xvfb and window manager), played with
// xdotool's mouse and keys as a player plays it: the mouse turns the manned
// gun within its mount's limits, the keys 1 to 0 and the wheel switch gun
// positions, the right button zooms, the left button fires at enemy planes
// until one breaks up; the gun console shows the rounds, the health and the
// radar's blips; the sea fills the view below the horizon. The host program (battle_host) sets the battle up and
// reports what the window does not show; screenshots are kept beside the test.
#include "test_folder.h"
#include "x_server.h"

#include "game_process.h"
#include "battle_level.h"

#include <math.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace {

const char k_title[] = "TARNHOLLOW";

// Areas of the 800 x 600 client area: left, top, right, bottom.
struct Box {
    int x0, y0, x1, y1;
};
const Box k_rounds = {680, 572, 730, 596};   // the manned gun's rounds, centred at (704, 584)
const Box k_health = {730, 572, 782, 596};   // its health at (756, 584)
const Box k_radar  = {656, 17, 784, 145};    // the radar scope about (720, 81)

int ChangedPixels(const TestImage& a, const TestImage& b, const Box& box)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += RgbAt(a, x, y) != RgbAt(b, x, y);
    return n;
}

// Pixels in the box whose colour passes the test.
int Count(const TestImage& image, const Box& box, const std::function<bool(int r, int g, int b)>& is)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const unsigned rgb = RgbAt(image, x, y);
            n += is((int)(rgb >> 16), (int)(rgb >> 8 & 0xFF), (int)(rgb & 0xFF));
        }
    return n;
}

using State = std::map<std::string, double>;

State ReadState()
{
    State state;
    std::istringstream in(ReadFile("battle_state.txt"));
    std::string key;
    double value = 0.0;
    while (in >> key >> value) state[key] = value;
    return state;
}

class BattleInX : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(m_server.Start(1024, 768, true), "");
        m_pid = StartProgram(BATTLE_HOST_PATH, {"-window"}, "null", "x11");
        ASSERT_GT(m_pid, 0) << "VORLANE_GAME_DIR must name the built working folder";
        // Generous: the battle tests start their own servers side by side.
        m_window = WaitForLogLine(m_pid, "Vorlane Engine: Initializing Complete\n", std::chrono::seconds(90))
                       ? XServer::FindWindow(k_title)
                       : 0;
        ASSERT_NE(m_window, 0u) << "the battle did not start\n" << ReadFile("debug.txt");
        ASSERT_EQ(XServer::Run({"xdotool", "windowactivate", "--sync", Id()}), 0);
        ASSERT_TRUE(ClientOrigin());
        // The pointer inside the window, the focus there: the devices take it.
        Xdo({"mousemove", std::to_string(m_originX + 400), std::to_string(m_originY + 300)});
        ASSERT_TRUE(WaitFor([](const State& s) { return s.count("step") && s.at("step") > 30; }, 60))
            << "no battle state\n" << ReadFile("debug.txt");
    }
    void TearDown() override
    {
        if (m_pid > 0) {
            XServer::Run({"wmctrl", "-c", k_title});
            int status = ::WaitFor(m_pid, std::chrono::seconds(20));
            EXPECT_NE(status, -1) << "the program did not end";
            EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
            const std::string log = ReadFile("debug.txt");
            EXPECT_EQ(CheckCleanLog(log), "") << log;
            EXPECT_EQ(log.find("<<"), std::string::npos) << log;
        }
        TempFolderTest::TearDown();
    }

    std::string Id() const { return std::to_string(m_window); }

    // The client area's upper-left corner on the screen.
    bool ClientOrigin()
    {
        XWindowInfo info;
        for (int i = 0; i < 250 && !(info = XServer::Info(m_window)).viewable; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        m_originX = info.x;
        m_originY = info.y;
        return info.viewable && info.width == 800 && info.height == 600;
    }

    static void Xdo(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        EXPECT_EQ(XServer::Run(args), 0) << args[1];
    }

    // A key held for a few steps, as a player presses it: a press and a
    // release within one step leave the key released.
    // A gun key held until the game mans that slot: a loaded machine may run
    // no step while a short press lasts.
    bool ManWithKey(const std::string& key, int slot)
    {
        Xdo({"keydown", key});
        const bool manned = WaitFor([slot](const State& s) { return s.at("gun") == slot; });
        Xdo({"keyup", key});
        return manned;
    }

    // The pointer to (x, y) of the client area.
    void PointAt(int x, int y)
    {
        Xdo({"mousemove", std::to_string(m_originX + x), std::to_string(m_originY + y)});
    }
    // The mouse moved by (dx, dy) twenty times, 20 ms apart: the pointer must
    // stay in the window, which sees no motion outside it.
    static void Drag(int dx, int dy)
    {
        for (int i = 0; i < 20; ++i) {
            Xdo({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // The state once the reported key has stopped changing.
    State Steady(const char* key)
    {
        double last = Now(key);
        for (int i = 0; i < 100; ++i) {
            const State s = Settled();
            if (s.at(key) == last) return s;
            last = s.at(key);
        }
        return m_state;
    }

    // Waits up to the limit for the reported state to satisfy done; the last
    // state read is kept in m_state.
    bool WaitFor(const std::function<bool(const State&)>& done, int seconds = 5)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        do {
            m_state = ReadState();
            if (done(m_state)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }
    double Now(const char* key)
    {
        m_state = ReadState();
        return m_state[key];
    }
    // The state once it has moved on by a few steps, so that input already
    // sent has been taken.
    State Settled()
    {
        const double step = Now("step");
        WaitFor([step](const State& s) { return s.count("step") && s.at("step") > step + 12; });
        return m_state;
    }

    TestImage Shot(const std::string& what)
    {
        TestImage shot = XServer::Screenshot(m_window);
        XServer::Keep(shot, what);
        return shot;
    }

    XServer       m_server;
    pid_t         m_pid    = -1;
    unsigned long m_window = 0;
    int           m_originX = 0, m_originY = 0;
    State         m_state;
};

TEST_F(BattleInX, TheGunKeysSwitchGunPositions)
{
    const char* keys[] = {"2", "3", "4", "5", "6", "7", "8", "9", "0", "1"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_TRUE(ManWithKey(keys[i], (i + 1) % 10)) << "manned " << m_state["gun"];
    }
}

// Held down, the left button fires the manned gun at the planes ahead until
// one breaks up; each player shell that hits counts and the kills score.
// The console's rounds change as they are fired.
TEST_F(BattleInX, FiringHitsAnEnemyPlaneThatBreaksUp)
{
    State s = Settled();
    ASSERT_EQ(s["enemy_planes"], BATTLE_PLANES);
    const TestImage before = Shot("before");
    Xdo({"mousedown", "1"});
    const bool brokeUp = WaitFor([](const State& s) { return s.at("parts") > 0; }, 60);
    Shot("firing");
    Xdo({"mouseup", "1"});
    EXPECT_TRUE(brokeUp) << "no plane broke into parts; " << m_state["planes_destroyed"] << " shot down";
    s = Steady("shots");
    EXPECT_GT(s["planes_destroyed"], 0);
    EXPECT_GT(s["hits"], 0);
    EXPECT_GT(s["score"], 0);
    EXPECT_GT(s["shots"], 0);
    EXPECT_EQ(s["rounds"], BATTLE_ROUNDS - s["shots"]);
    const TestImage after = Shot("after");
    EXPECT_GT(ChangedPixels(before, after, k_rounds), 0) << "the rounds shown did not change";
}

// The console's numbers in the colour of a gun well supplied and whole, and
// the radar's blips: the enemy planes ahead red, the two friendly warships
// blue.
TEST_F(BattleInX, TheConsoleShowsRoundsHealthAndRadarBlips)
{
    Settled();
    const TestImage shot = Shot("console");
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    auto green = [](int r, int g, int b) { return g > 150 && r < 90 && b < 90; };
    EXPECT_GT(Count(shot, k_rounds, green), 10) << "rounds";
    EXPECT_GT(Count(shot, k_health, green), 10) << "health";
    EXPECT_GT(Count(shot, k_radar, [](int r, int g, int b) { return r > 150 && g < 60 && b < 60; }), 4)
        << "enemy planes";
    EXPECT_GT(Count(shot, k_radar, [](int r, int g, int b) { return b > 150 && r < 60 && g < 130; }), 4)
        << "friendly ships";
    // Nothing outside the scope is a blip of theirs.
    const Box left = {0, 17, 600, 145};
    EXPECT_EQ(Count(shot, left, [](int r, int g, int b) { return r > 150 && g < 60 && b < 60; }), 0);
}

// From the first gun's eye, raised a little, the sea's blue fills the view
// between the horizon and the console, not the sky's clear colour: the sea
// is the frame's first draw, after the console's screen-space state.
TEST_F(BattleInX, TheSeaFillsTheViewBelowTheHorizon)
{
    Settled();
    const TestImage shot = Shot("sea");
    const Box belowHorizon = {0, 400, 800, 500};
    const int area = (belowHorizon.x1 - belowHorizon.x0) * (belowHorizon.y1 - belowHorizon.y0);
    EXPECT_GT(Count(shot, belowHorizon, [](int r, int g, int b) { return b > g && g > r && b < 180; }), area * 9 / 10)
        << "sea blue";
    const Box sky = {0, 220, 300, 250};
    EXPECT_GT(Count(shot, sky, [](int r, int g, int b) { return r == 148 && g == 179 && b == 224; }), 300 * 30 * 9 / 10)
        << "the clear colour above the horizon";
}

// The wheel steps to the next mounted gun position up (0 after 9) or down;
// the right button held zooms the view in to its limit, released it returns.
TEST_F(BattleInX, TheWheelSwitchesGunsAndTheRightButtonZooms)
{
    const struct {
        const char* button;
        int         gun;
    } wheel[] = {{"4", 1}, {"4", 2}, {"5", 1}, {"5", 0}, {"5", 9}, {"4", 0}};
    for (const auto& w : wheel) {
        Xdo({"click", w.button});
        EXPECT_TRUE(WaitFor([&](const State& s) { return s.at("gun") == w.gun; }))
            << "button " << w.button << " left gun " << m_state["gun"] << ", not " << w.gun;
    }

    Xdo({"mousedown", "3"});
    EXPECT_TRUE(WaitFor([](const State& s) { return fabs(s.at("zoom") - 0.3) < 1e-4; })) << m_state["zoom"];
    Shot("zoomed");
    Xdo({"mouseup", "3"});
    EXPECT_TRUE(WaitFor([](const State& s) { return s.at("zoom") == 1.0; })) << m_state["zoom"];
    EXPECT_EQ(Steady("zoom")["zoom"], 1.0);
}

// The highest elevation of the manned gun where it points now: its pitch
// limit at the edges of the arc rising to the one at the centre, over an arc
// 15 degrees wider each side.
double PitchCap(const State& s)
{
    double lo = std::min(s.at("turn_left"), s.at("turn_right")), hi = std::max(s.at("turn_left"), s.at("turn_right"));
    double a  = s.at("yaw") + s.at("view_yaw");
    if (s.at("turn_left") > s.at("turn_right")) a += 180.0;
    const double t      = (a - (lo - 15.0)) / ((hi + 15.0) - (lo - 15.0));
    const double weight = 1.0 - 2.0 * fabs(t - 0.5);
    return s.at("pitch_edge") + (s.at("pitch_centre") - s.at("pitch_edge")) * weight;
}

struct Mount {
    const char* what;
    const char* key;
    double      yawLo, yawHi;   // the turret's headings at the ends of the arc
};

// Pushed past its ends, the gun stops at them; raised and lowered, at its
// elevation limits there. The flipped mount's arc passes behind it.
TEST_F(BattleInX, TheMouseTurnsTheGunWithinItsLimits)
{
    const Mount mounts[] = {{"bunker", "1", -65.0, 65.0}, {"flipped deck mount", "4", -245.0, -110.0}};
    for (const Mount& mount : mounts) {
        SCOPED_TRACE(mount.what);
        ASSERT_TRUE(ManWithKey(mount.key, atoi(mount.key) - 1));
        PointAt(50, 300);
        Drag(35, 0);   // right: the heading falls
        State s = Steady("yaw");
        EXPECT_NEAR(s["yaw"], mount.yawLo, 1e-3);
        EXPECT_NEAR(s["view_yaw"], -30.0, 1e-3) << "the aim offset's own limit";
        Drag(-35, 0);
        s = Steady("yaw");
        EXPECT_NEAR(s["yaw"], mount.yawHi, 1e-3);
        EXPECT_NEAR(s["view_yaw"], 30.0, 1e-3);

        PointAt(400, 580);
        Drag(0, -28);   // up
        s = Steady("pitch");
        EXPECT_NEAR(s["pitch"], std::min(PitchCap(s), 60.0), 1e-2);
        Drag(0, 28);
        s = Steady("pitch");
        EXPECT_NEAR(s["pitch"], std::min(std::max(s["pitch_low"], -5.0), PitchCap(s)), 1e-2);
    }
    Shot("turned");
}

} // namespace
