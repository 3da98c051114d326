/*
 * Starts the game in a private X server, sends it pointer and key events through xdotool, and
 * judges the result from debug.txt and from screenshots. Start has to succeed first: it finds the
 * window and its origin, which every later pointer move and shot relies on. Log waits share one
 * read position that only moves forward, so they must be made in the order the game logs its
 * lines. The last pointer position is shared too, because the picture comparison leaves out the
 * pixels around it. Each wait also watches the process, so a game that has ended fails the wait at
 * once instead of running out the time.
 */
#include "frontend_driver.h"

#include "game_process.h"

#include <winfile.h>

#include <math.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

const char k_title[] = "TARNHOLLOW";

using Clock = std::chrono::steady_clock;

void Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Xdo(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    // After the insert args[1] is the xdotool command, such as "mousemove", which names the failed
    // step.
    EXPECT_EQ(XServer::Run(args), 0) << args[1];
}

uint32_t Le(const std::string& b, size_t at, int bytes)
{
    uint32_t v = 0;
    // Little-endian, built from the highest byte down: the bytes 54, 0, 0, 0 give 54.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | (uint8_t)b[at + i];
    return v;
}

// A 24- or 32-bit uncompressed BMP; an empty image for anything else.
TestImage DecodeBmp(const std::string& b)
{
    TestImage image;
    // 54 bytes are the 14-byte file header and the 40-byte info header; the fields read below all
    // lie within them.
    if (b.size() < 54 || b.compare(0, 2, "BM") != 0) return image;
    const uint32_t offset = Le(b, 10, 4), bits = Le(b, 28, 2), compression = Le(b, 30, 4);
    const int width = (int)Le(b, 18, 4), rawHeight = (int)Le(b, 22, 4);
    const int height = abs(rawHeight), step = (int)bits / 8;
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12
    // bytes for 9 bytes of colour.
    const size_t pitch = ((size_t)width * bits + 31) / 32 * 4;
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3) || width <= 0 ||
        b.size() < offset + pitch * height)
        return image;
    image.width  = width;
    image.height = height;
    image.rgba.resize((size_t)width * height * 4);
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, a negative one the top row; the
        // image always has its top row first.
        const size_t row = offset + pitch * (rawHeight > 0 ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = (const uint8_t*)b.data() + row + (size_t)x * step;
            uint8_t* out = &image.rgba[((size_t)y * width + x) * 4];
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out[3] = 255;
        }
    }
    return image;
}

bool Near(const uint8_t* a, const uint8_t* b, int tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (abs((int)a[c] - (int)b[c]) > tolerance) return false;
    return true;
}

// The left or top pixel of a picture centred at the fraction, as the
// surface manager places it.
int Edge(float centre, int screen, int size)
{
    // A picture 38 wide centred at 0.5 of 800 starts at 381: 400.4 is cut to 400, then 19 is taken
    // off. The cuts have to stay in this order, or the comparison shifts by a pixel.
    return (int)((int)((centre + 0.0005f) * screen) - size * 0.5f);
}

} // namespace

void FrontEndInX::SetUp()
{
    TempFolderTest::SetUp();
    ASSERT_EQ(m_server.Start(1024, 768, true), "");
}

void FrontEndInX::TearDown()
{
    if (Running()) {
        // The game is killed and reaped before the base class takes its turn, so no process is
        // left running in the test's folder.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    TempFolderTest::TearDown();
}

bool FrontEndInX::Running()
{
    int status = 0;
    if (m_pid <= 0) return false;
    // With WNOHANG, waitpid gives 0 while the child lives and its pid once it has ended. That
    // status can be collected only once, so it is kept in m_status and m_pid becomes -1; later
    // calls then return false without asking again.
    if (waitpid(m_pid, &status, WNOHANG) != m_pid) return true;
    m_status = status;
    m_pid = -1;
    return false;
}

::testing::AssertionResult FrontEndInX::Start(const std::function<void()>& prepare, const char* soundDrivers)
{
    const char* gameDir = getenv("VORLANE_GAME_DIR");
    if (!gameDir || !CopyDemoContent())
        return ::testing::AssertionFailure() << "VORLANE_GAME_DIR must name the built working folder";
    // Runs after the copy, so its files can replace those of the demo content, and before the
    // program starts, so the program finds them.
    if (prepare) prepare();
    m_pid = StartInFolder(std::string(gameDir) + "/vorlane", {"-window"}, soundDrivers, "x11");
    if (m_pid <= 0) return ::testing::AssertionFailure() << "the game did not start";
    // Generous: the front-end runs start their own servers side by side.
    if (!WaitForLog("Vorlane Engine: Initializing Complete\n", 90))
        return ::testing::AssertionFailure() << "the game did not start\n" << ReadFile("debug.txt");
    m_startedAt = Clock::now();
    m_logAt = 0;   // the first state may be logged before the start's end
    m_window = XServer::FindWindow(k_title);
    if (!m_window) return ::testing::AssertionFailure() << "no window named " << k_title;
    XServer::Run({"xdotool", "windowactivate", "--sync", std::to_string(m_window)});
    XWindowInfo info;
    // Looks up to 250 times, 20 ms apart, so about 5 s at least; info keeps the last answer for
    // the checks below.
    for (int i = 0; i < 250 && !(info = XServer::Info(m_window)).viewable; ++i) Sleep(20);
    if (!info.viewable || info.width != 800 || info.height != 600)
        return ::testing::AssertionFailure() << "the window is not shown at 800 x 600";
    // Taken once: PointAt adds this origin to turn client pixels into screen positions.
    m_originX = info.x;
    m_originY = info.y;
    // Gives the pointer a known place before the first comparison, which leaves out the pixels
    // around it.
    PointAt(0.5f, 0.5f);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FrontEndInX::Reach(const std::string& state, int seconds)
{
    // The closing bracket makes the match exact: waiting for "START" does not stop at "START0".
    return WaitForLog("[INTERFACE_STATE_" + state + "]", seconds);
}

::testing::AssertionResult FrontEndInX::WaitForLog(const std::string& text, int seconds)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (true) {
        const std::string log = ReadFile("debug.txt");
        const size_t at = log.find(text, m_logAt);
        if (at != std::string::npos) {
            // Moves past the match, so one logged line satisfies one wait. A wait that fails
            // leaves the position alone, and the next one searches from the same place.
            m_logAt = at + text.size();
            return ::testing::AssertionSuccess();
        }
        if (!Running())
            return ::testing::AssertionFailure() << "the program ended before \"" << text << "\"\n" << LogTail();
        if (Clock::now() > until) break;
        Sleep(20);
    }
    return ::testing::AssertionFailure() << "no \"" << text << "\" within " << seconds << " s\n" << LogTail();
}

int FrontEndInX::WaitForExit(int seconds)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (Running() && Clock::now() < until) Sleep(20);
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        return -1;
    }
    // The status comes from the Running call that saw the program end, so it is set by the time
    // this line is reached.
    return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
}

void FrontEndInX::PointAt(float x, float y)
{
    // Kept in client pixels for Shows; 0.5, 0.5 becomes 400, 300.
    m_pointerX = (int)lroundf(x * 800.0f);
    m_pointerY = (int)lroundf(y * 600.0f);
    Xdo({"mousemove", std::to_string(m_originX + m_pointerX), std::to_string(m_originY + m_pointerY)});
}

void FrontEndInX::Press()
{
    Xdo({"mousedown", "1"});
}

void FrontEndInX::Release()
{
    Xdo({"mouseup", "1"});
}

// Each event held for a few steps: a press and a release within one step
// would leave the button released.
void FrontEndInX::Click(float x, float y)
{
    PointAt(x, y);
    Sleep(120);
    Press();
    Sleep(150);
    Release();
    Sleep(60);
}

::testing::AssertionResult FrontEndInX::ClickButton(const Place& highlight)
{
    PointAt(highlight.x, highlight.y);
    const auto until = Clock::now() + std::chrono::seconds(10);
    TestImage shot;
    // A highlight as small as the cursor cannot be seen under it: a pause in
    // place of the look.
    const TestImage& picture = Picture(highlight.picture);
    // Shows skips 19 pixels each way from the pointer. A 38 x 38 picture centred there covers 381
    // to 418 around 400, so no pixel would be left to compare, the share would stay 0 and the loop
    // would run into its timeout.
    const bool underCursor = picture.width <= 38 && picture.height <= 38;
    if (underCursor) Sleep(300);
    while (!underCursor && Shows(shot = XServer::Screenshot(m_window), highlight) < 0.4) {   // texts lie on some
        if (Clock::now() > until || !Running()) {
            XServer::Keep(shot, "unlit-" + highlight.picture.substr(0, highlight.picture.rfind('.')));
            return ::testing::AssertionFailure() << highlight.picture << " does not light under the pointer\n"
                                                 << LogTail();
        }
        Sleep(40);
    }
    Press();
    Sleep(150);
    Release();
    Sleep(60);
    return ::testing::AssertionSuccess();
}

// Pressed again and again: a key is taken only in the step it goes down, and
// a screen over the battle (an area's title, a wave's end) takes no key.
::testing::AssertionResult FrontEndInX::PressKeyUntil(const std::string& key, const std::string& line)
{
    const auto until = Clock::now() + std::chrono::seconds(40);
    while (Clock::now() < until && Running()) {
        Xdo({"keydown", key});
        Sleep(150);
        Xdo({"keyup", key});
        // A round takes at least 1.15 s when the line does not come, which leaves room for about
        // 34 tries in the 40 s.
        if (WaitForLog(line, 1)) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the key " << key << " never gave \"" << line << "\"\n" << LogTail();
}

TestImage FrontEndInX::Shot(const std::string& what)
{
    TestImage shot = XServer::Screenshot(m_window);
    XServer::Keep(shot, what);
    return shot;
}

double FrontEndInX::Shows(const TestImage& shot, const Place& place, const Place* unlike)
{
    const TestImage& picture = Picture(place.picture);
    if (picture.width == 0 || shot.width != 800 || shot.height != 600) return 0.0;
    const int left = Edge(place.x, 800, picture.width), top = Edge(place.y, 600, picture.height);
    // This call may load a second picture while the first is still held by reference; std::map
    // keeps references valid when it grows, so m_pictures must stay a container that does.
    const TestImage* other = unlike ? &Picture(unlike->picture) : nullptr;
    const int otherLeft = other ? Edge(unlike->x, 800, other->width) : 0;
    const int otherTop  = other ? Edge(unlike->y, 600, other->height) : 0;
    int compared = 0, same = 0;
    // Every second pixel in both directions, a quarter of the picture, is enough for a share.
    for (int y = 0; y < picture.height; y += 2) {
        for (int x = 0; x < picture.width; x += 2) {
            const int sx = left + x, sy = top + y;
            // Off the screen, or where the cursor may lie over it.
            if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600) continue;
            if (abs(sx - m_pointerX) <= 19 && abs(sy - m_pointerY) <= 19) continue;   // the cursor's 32 x 32
            if (other) {
                const int ox = sx - otherLeft, oy = sy - otherTop;
                const bool inside = ox >= 0 && oy >= 0 && ox < other->width && oy < other->height;
                // Where both pictures have nearly the same colour, a match would not tell which
                // one is shown, so the pixel is not counted.
                if (inside && Near(picture.At(x, y), other->At(ox, oy), 6)) continue;
            }
            ++compared;
            same += Near(picture.At(x, y), shot.At(sx, sy), 3);   // copied as stored
        }
    }
    // With nothing compared the share is 0, so a wait for a positive share cannot pass on an empty
    // comparison.
    return compared ? (double)same / compared : 0.0;
}

::testing::AssertionResult FrontEndInX::WaitUntilShown(const std::string& what, const Place& place, double share,
                                                       const Place* unlike, int seconds)
{
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    TestImage shot;
    double shown = 0.0;
    while ((shown = Shows(shot = XServer::Screenshot(m_window), place, unlike)) < share) {
        if (Clock::now() > until || !Running()) {
            XServer::Keep(shot, what);
            return ::testing::AssertionFailure() << what << ": the screen shows " << place.picture << " in "
                                                 << (int)(shown * 100) << "% of its pixels\n" << LogTail();
        }
        Sleep(40);
    }
    XServer::Keep(shot, what);
    // Set on success only; after a failed wait LastShot still gives the shot of the last one that
    // passed.
    m_lastShot = shot;
    return ::testing::AssertionSuccess();
}

const TestImage& FrontEndInX::Picture(const std::string& name)
{
    auto found = m_pictures.find(name);
    if (found != m_pictures.end()) return found->second;
    const std::string path = ResolveFileName(("resource\\ui\\" + name).c_str());
    // A picture that cannot be decoded is stored as an empty image too: the expectation fails on
    // the first request, and Shows gives 0 for it from then on.
    TestImage& picture = m_pictures[name] = DecodeBmp(ReadFile(path));
    EXPECT_GT(picture.width, 0) << "no picture " << path;
    return picture;
}

std::string FrontEndInX::LogTail() const
{
    const std::string log = ReadFile("debug.txt");
    // Begins up to 1500 characters before the read position: at 2000 it starts from 500. The limit
    // to the log's size keeps substr from throwing when the log is shorter than expected.
    const size_t from = std::min(m_logAt > 1500 ? m_logAt - 1500 : 0, log.size());
    return "debug.txt about its last line waited for:\n" + log.substr(from, 4000);
}
