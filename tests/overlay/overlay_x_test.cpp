// The game in a real X window (its own Xvfb with openbox), started through the
// launcher with the overlay, driven with xdotool as a player drives it: the
// front end's load screen shows its heading in Chinese and the slot numbers
// (in no dictionary) in the overlay's font, the cursor shows its gold
// replacement (told from the same run without the overlay); a battle's first
// subtitle shows in Chinese; a second copy shows its message boxes and ends.
// Screenshots are kept beside the test output.
#include "overlay_run.h"

#include "game_process.h"
#include "test_folder.h"
#include "x_server.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

namespace {

const char k_title[] = "TARNHOLLOW";

// A box of the 800 x 600 client area: left, top, right, bottom (exclusive).
struct Box {
    int x0, y0, x1, y1;
};

std::string GamePath() { return std::string(getenv("VORLANE_GAME_DIR")) + "/vorlane"; }

bool IsGold(unsigned rgb)
{
    const unsigned r = rgb >> 16, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return r > 240 && g > 180 && g < 220 && b < 60;
}
bool IsWhite(unsigned rgb) { return (rgb >> 16) > 200 && (rgb >> 8 & 0xFF) > 200 && (rgb & 0xFF) > 200; }

int Count(const TestImage& shot, const Box& box, const std::function<bool(unsigned)>& is)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += is(RgbAt(shot, x, y));
    return n;
}

// The leftmost and rightmost column of the box with a white pixel.
InkSpan WhiteSpan(const TestImage& shot, const Box& box)
{
    InkSpan span;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (IsWhite(RgbAt(shot, x, y))) {
                if (span.left < 0 || x < span.left) span.left = x;
                if (x > span.right) span.right = x;
            }
    return span;
}

// The number of rows from the box's first to its last with a white pixel.
int WhiteHeight(const TestImage& shot, const Box& box)
{
    int top = -1, bottom = -1;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (IsWhite(RgbAt(shot, x, y))) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

int Differing(const TestImage& a, const TestImage& b, const Box& box)
{
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += RgbAt(a, x, y) != RgbAt(b, x, y);
    return n;
}

// SDL names its message boxes with a WM_NAME of type UTF-8, which xdotool's
// search does not match: the id from xwininfo's tree, waiting up to 10 s.
unsigned long FindBox(const std::string& title)
{
    for (int i = 0; i < 500; ++i) {
        std::string tree;
        XServer::Run({"xwininfo", "-root", "-tree"}, &tree);
        const size_t at = tree.find(" \"" + title + "\":");
        if (at != std::string::npos) return strtoul(tree.c_str() + tree.rfind("0x", at), nullptr, 16);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

// The campaign's first battle on offer, as the map makes its flags: the first
// location, in map.dat's order, that is playable, not won, and has a route
// to a won location.
struct Offered {
    int         x = -1, y = -1;   // its flag, in pixels
    std::string script;           // its event script below the game folder
};

Offered FirstOfferedBattle(const std::string& mapDat)
{
    struct Location {
        float            mapX = 0, mapY = 0;
        bool             playable = false, won = false;
        std::string      config;
        std::vector<int> routes;
    };
    std::map<int, Location> locations;
    std::istringstream      in(mapDat);
    std::string             line;
    int                     current = -1, routesLeft = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Location& at = locations[current];
        if (routesLeft > 0) {
            at.routes.push_back(atoi(line.c_str()));
            --routesLeft;
        } else if (line.rfind("[loc] ", 0) == 0) {
            current = atoi(line.c_str() + 6);
        } else if (line.rfind("mapX: ", 0) == 0) {
            at.mapX = (float)atoi(line.c_str() + 6);
        } else if (line.rfind("mapY: ", 0) == 0) {
            at.mapY = (float)atoi(line.c_str() + 6);
        } else if (line.rfind("config: ", 0) == 0) {
            at.config = line.substr(8);
        } else if (line.rfind("numroutes: ", 0) == 0) {
            routesLeft = atoi(line.c_str() + 11);
        } else if (line.rfind("playable: ", 0) == 0) {
            at.playable = line.find("TRUE") != std::string::npos;
        } else if (line.rfind("won: ", 0) == 0) {
            at.won = line.find("TRUE") != std::string::npos;
        }
    }
    Offered offered;
    for (const auto& entry : locations) {
        const Location& at = entry.second;
        if (entry.first < 0 || !at.playable || at.won) continue;
        bool nearWon = false;
        for (int to : at.routes) nearWon = nearWon || (locations.count(to) && locations[to].won);
        if (!nearWon) continue;
        offered.x      = (int)(at.mapX + 10);
        offered.y      = (int)(at.mapY - 10);
        offered.script = "resource/" + at.config;
        for (char& c : offered.script)
            if (c == '\\') c = '/';
        break;
    }
    return offered;
}

// The first subtitle of an event script (its first "event_text:" record).
std::string FirstSubtitle(const std::string& script)
{
    const size_t at = script.find("\nevent_text:");
    if (at == std::string::npos) return "";
    const size_t open = script.find('"', at), close = script.find('"', open + 1);
    return close == std::string::npos ? "" : script.substr(open + 1, close - open - 1);
}

class OverlayInX : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_EQ(MakeOverlayGame(true), "") << "build the KDKernel_dx8 and content targets first";
        ASSERT_EQ(m_server.Start(1024, 768, true), "");
    }
    void TearDown() override
    {
        EndGame();
        TempFolderTest::TearDown();
    }

    // The game in its window, the pointer and the focus there.
    void StartGame(bool overlay)
    {
        remove("debug.txt");
        // Subtitles on, the volumes heard (without it the game starts silent
        // and without subtitles).
        std::ofstream("config.dat") << "sfx_level: 100\nvo_level: 100\nmusic_level: 70\nlod: high\n"
                                       "check_box1: true\ncheck_box2: false\ncheck_box3: false\n";
        m_pid = StartProgram(GamePath(), {"-window"}, overlay, "x11");
        ASSERT_GT(m_pid, 0);
        ASSERT_TRUE(WaitForLogLine(m_pid, "[INTERFACE_STATE_LOGOS]", std::chrono::seconds(90)))
            << ReadFile("stderr.txt") << ReadFile("debug.txt");
        m_window = XServer::FindWindow(k_title);
        ASSERT_NE(m_window, 0u);
        XWindowInfo info;
        for (int i = 0; i < 250 && !(info = XServer::Info(m_window)).viewable; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(info.viewable);
        m_originX = info.x;
        m_originY = info.y;
        ASSERT_EQ(XServer::Run({"xdotool", "windowactivate", "--sync", std::to_string(m_window)}), 0);
        PointAt(400, 300);
    }
    void EndGame()
    {
        if (m_pid <= 0) return;
        XServer::Run({"wmctrl", "-c", k_title});
        if (WaitFor(m_pid, std::chrono::seconds(20)) == -1) ADD_FAILURE() << "the game did not end";
        m_pid = -1;
    }

    void PointAt(int x, int y)
    {
        EXPECT_EQ(XServer::Run({"xdotool", "mousemove", std::to_string(m_originX + x), std::to_string(m_originY + y)}),
                  0);
    }

    // Clicks at (x, y) until debug.txt shows the state entered.
    bool ClickUntil(int x, int y, const std::string& state)
    {
        return ClickUntilLogged(x, y, "[INTERFACE_STATE_" + state + "]");
    }
    // Clicks until debug.txt holds the line: a press held for a few steps,
    // as a player clicks (a loaded machine may run no step while a short
    // press lasts).
    bool ClickUntilLogged(int x, int y, const std::string& line)
    {
        PointAt(x, y);
        for (int click = 0; click < 40; ++click) {
            XServer::Run({"xdotool", "mousedown", "1"});
            std::this_thread::sleep_for(std::chrono::milliseconds(120));
            XServer::Run({"xdotool", "mouseup", "1"});
            if (WaitForLogLine(m_pid, line, std::chrono::seconds(2))) return true;
        }
        return false;
    }

    // The window once the state has been drawn a while.
    TestImage Settled()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return XServer::Screenshot(m_window);
    }

    XServer       m_server;
    pid_t         m_pid    = -1;
    unsigned long m_window = 0;
    int           m_originX = 0, m_originY = 0;
};

} // namespace

// The load screen from the main menu, with and without the overlay: the
// heading "Select a game to load:" (centred at (400, 150)) drawn as its
// translation from where the game's string starts, the slot numbers "01." to
// "10." (right-aligned at x 161 and 451) in the overlay's own glyphs, and
// the cursor, parked on an empty spot, gold.
TEST_F(OverlayInX, TheFrontEndShowsItsTextsInChineseAndTheGoldCursor)
{
    const std::string translation = TranslationOf(ReadFile("overlay/KDCStringDict.res"), "Select a game to load:");
    ASSERT_FALSE(translation.empty());
    // The cursor's 32 x 32 picture is centred on the pointer.
    const int pointerX = 700, pointerY = 500;
    const Box heading = {0, 136, 800, 166}, slots = {100, 196, 170, 386};
    const Box cursor  = {pointerX - 16, pointerY - 16, pointerX + 16, pointerY + 16};
    TestImage shots[2];
    for (int overlay = 0; overlay < 2; ++overlay) {
        SCOPED_TRACE(overlay ? "with the overlay" : "plain");
        ASSERT_NO_FATAL_FAILURE(StartGame(overlay));
        ASSERT_TRUE(ClickUntil(400, 300, "START")) << ReadFile("debug.txt");
        XServer::Keep(Settled(), overlay ? "menu_overlay" : "menu_plain");
        ASSERT_TRUE(ClickUntil(401, 433, "LOADGAME")) << ReadFile("debug.txt");
        PointAt(pointerX, pointerY);
        shots[overlay] = Settled();
        XServer::Keep(shots[overlay], overlay ? "load_overlay" : "load_plain");
        ASSERT_EQ(shots[overlay].width, 800);
        EndGame();
        EXPECT_EQ(ReadFile("overlay/KD_Try_Error.log"), "") << "the overlay reported faults";
    }
    const InkSpan game = WhiteSpan(shots[0], heading), ours = WhiteSpan(shots[1], heading);
    // Double-byte glyphs 20 pixels apart; the last, a full-width colon, inks
    // only its cell's left part.
    EXPECT_NEAR(ours.Width(), (int)translation.size() * 10, 20) << "the heading's translation";
    EXPECT_NEAR(ours.left, game.left, 8);
    EXPECT_GT(std::abs(game.Width() - ours.Width()), 20) << "the game's own heading";
    EXPECT_GT(Count(shots[1], slots, IsWhite), 50) << "no slot numbers";
    EXPECT_GT(Differing(shots[0], shots[1], slots), 50) << "the slot numbers in the game's own glyphs";
    EXPECT_EQ(Count(shots[0], cursor, IsGold), 0);
    EXPECT_GT(Count(shots[1], cursor, IsGold), 40) << "the cursor's replacement does not show";
}

// A new campaign's first battle on offer, from the main menu through the
// campaign's intro, the map's flag and Accept: in the battle the first
// subtitle, typed out letter by letter, shows as its translation
// when it is whole, from where the game's string starts (16, 60).
TEST_F(OverlayInX, ABattlesSubtitleShowsInChinese)
{
    const Offered battle = FirstOfferedBattle(ReadFile("resource/data/map.dat"));
    ASSERT_GE(battle.x, 0) << "the campaign's map offers no battle";
    const std::string subtitle    = FirstSubtitle(ReadFile(battle.script));
    const std::string translation = TranslationOf(ReadFile("overlay/KDCStringDict.res"), subtitle);
    ASSERT_FALSE(translation.empty()) << battle.script << ": \"" << subtitle << "\"";

    ASSERT_NO_FATAL_FAILURE(StartGame(true));
    ASSERT_TRUE(ClickUntil(400, 300, "START")) << ReadFile("debug.txt");
    ASSERT_TRUE(ClickUntil(400, 353, "BATTLEINTRO")) << ReadFile("debug.txt");
    ASSERT_TRUE(ClickUntil(400, 300, "BATTLEMAP")) << ReadFile("debug.txt");
    ASSERT_TRUE(ClickUntilLogged(battle.x, battle.y, "[Battlemap] - User clicked LOCATION")) << ReadFile("debug.txt");
    XServer::Keep(Settled(), "map");
    ASSERT_TRUE(ClickUntil(525, 198, "START_AREA0")) << ReadFile("debug.txt");
    // The interface closes without a state line: the battle's own start.
    ASSERT_TRUE(WaitForLogLine(m_pid, "cGame::SetArea(); [RUN]", std::chrono::seconds(60))) << ReadFile("debug.txt");
    PointAt(400, 300);

    // While it is typed, each piece is in no dictionary and shows in the
    // overlay's half-width glyphs (10 pixels apart, 10 rows of ink); whole,
    // it shows as its translation's glyphs (20 apart, 13 rows). A piece can
    // be as wide as the translation, but not once the typing has passed it.
    const Box       band       = {0, 45, 800, 100};
    // The translation's glyphs fill its cells, but for the blank left of
    // the first and a full-width stop's right part.
    const int       translated = (int)translation.size() * 10;
    const auto      Translated = [translated](int width) { return width > translated - 30 && width <= translated; };
    TestImage       shot, typing;
    InkSpan         span;
    int             widest = 0;
    std::string     seen;   // the widths the band showed, as they changed
    for (int i = 0; i < 600; ++i) {
        shot = XServer::Screenshot(m_window);
        span = WhiteSpan(shot, band);
        const std::string width = std::to_string(span.Width()) + " ";
        if (seen.size() < width.size() || seen.compare(seen.size() - width.size(), width.size(), width) != 0)
            seen += width;
        if (widest > translated + 30 && Translated(span.Width())) break;
        if (span.Width() > widest) {
            widest = span.Width();
            typing = shot;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    XServer::Keep(typing, "typing");
    XServer::Keep(shot, "subtitle");
    EXPECT_GT(widest, translated + 30) << "the typed pieces never grew past the translation";
    EXPECT_TRUE(Translated(span.Width())) << subtitle << ": " << span.Width() << " pixels wide, the translation's "
                                          << translated << "; widths seen: " << seen;
    EXPECT_NEAR(span.left, 16, 8);
    EXPECT_GE(WhiteHeight(shot, band), 12) << "the translation's glyphs";
    EXPECT_LE(WhiteHeight(typing, band), 11) << "the pieces' half-width glyphs";
    EXPECT_EQ(ReadFile("overlay/KD_Try_Error.log"), "") << "the overlay reported faults";
}

// Each box is closed with Return, as a person would; then the copy ends with
// a failing exit code while the first plays on.
TEST_F(OverlayInX, ASecondCopyShowsItsMessagesAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartGame(true));
    const pid_t second = StartProgram(GamePath(), {"-window"}, true, "x11", "second.txt");
    for (const char* caption : {"KDDX8Hook", "KDKernel_dx8"}) {
        const unsigned long box = FindBox(caption);
        EXPECT_NE(box, 0u) << caption << ": " << ReadFile("second.txt");
        if (!box) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XServer::Keep(XServer::Screenshot(box), caption);
        EXPECT_EQ(XServer::Run({"xdotool", "windowactivate", "--sync", std::to_string(box)}), 0);
        EXPECT_EQ(XServer::Run({"xdotool", "key", "Return"}), 0);
    }
    const int status = WaitFor(second, std::chrono::seconds(20));
    ASSERT_TRUE(WIFEXITED(status)) << "the second copy did not end";
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(waitpid(m_pid, nullptr, WNOHANG), 0) << "the first copy ended";
}
