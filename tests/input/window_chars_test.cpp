// Typed characters reach the window procedure as WM_CHAR, and Enter,
// Backspace and Escape through WM_KEYDOWN and TranslateMessage, with repeat.
#include "sdl_events.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Char {
    WPARAM code;
    bool   repeat;   // lParam's bit 30: the key was already down
    bool operator==(const Char& o) const { return code == o.code && repeat == o.repeat; }
};

void PrintTo(const Char& c, std::ostream* os)
{
    *os << "{" << c.code << (c.repeat ? ", repeat}" : "}");
}

std::vector<Char> g_chars;
int               g_keyDowns = 0;

LRESULT CALLBACK CharProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR) g_chars.push_back({wParam, ((lParam >> 30) & 1) != 0});
    if (msg == WM_KEYDOWN) ++g_keyDowns;
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// The program's pump: every message translated, then dispatched.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

} // namespace

TEST(WindowChars, TextEnterBackspaceAndEscapeArriveInOrderWithRepeat)
{
    HWND window = MakeTestWindow("CHARS", CharProc);
    ASSERT_NE(window, nullptr) << "SDL offscreen video is needed (SDL_VIDEODRIVER=offscreen)";
    Pump();
    g_chars.clear();

    PushText(window, "hi");
    PushKeySym(window, SDLK_RETURN, SDL_SCANCODE_RETURN, false);
    PushKeySym(window, SDLK_RETURN, SDL_SCANCODE_RETURN, true);
    PushText(window, "\xC3\xA9\xE2\x82\xAC!");   // e acute, the euro sign (no one-byte code), !
    PushKeySym(window, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false);
    PushKeySym(window, SDLK_a, SDL_SCANCODE_A, false);   // its character comes as text
    PushKeySym(window, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false);
    PushKeySym(window, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false);
    Pump();

    EXPECT_EQ(g_chars, (std::vector<Char>{{'h', false}, {'i', false}, {13, false}, {13, true}, {0xE9, false},
                                          {'!', false}, {8, false}, {27, false}, {13, false}}));
    EXPECT_EQ(g_keyDowns, 5);
    DestroyWindow(window);
}
