// The environment every test program starts with, unless the caller set it:
// SDL on its headless driver, OpenAL Soft on its silent one, and where the build put the tools and the game.
#include <stdlib.h>

namespace {

struct TestEnvironment {
    TestEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("VORLANE_TOOLS", VORLANE_TOOLS_DIR, 0);
        setenv("VORLANE_GAME_DIR", VORLANE_GAME_DIR_PATH, 0);
    }
} g_testEnvironment;

} // namespace
