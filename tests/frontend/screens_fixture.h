// The front end's screens over the real renderer, fonts, text and sound
// player, headless: every picture the screens load written as a small BMP of
// its own colour, every sound as a short tone, and a fresh interface whose
// LoadScreens has run over them, on a clock of the test's. Frames are read
// back from the back buffer.
#pragma once

#include "drawn_text.h"
#include "game_state.h"
#include "text_fixture.h"

#include "g_interface.h"
#include "g_player.h"
#include "snd_main.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A picture of the screens as the tests write it: its file, where the
// screens place it, and its size in pixels.
struct FixturePicture {
    const char* file;
    float       x, y;
    int         width, height;
};

// Every picture, in the order the slots (SURF_*) hold them.
extern const FixturePicture k_fixturePictures[SURF_COUNT];
// The fixture colour of a slot's picture, 0xFFRRGGBB, one of its own.
DWORD PictureColour(int surface);

// The fonts' colours as the screens use them.
const DWORD k_black = 0xFF000000, k_white = 0xFFFFFFFF, k_green = 0xFF007F00, k_red = 0xFF7F0000;

class ScreensTest : public GameStateTest<TextTest> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the picture of a slot again, of a colour and size of the test's.
    void WritePicture(const std::string& file, int width, int height, DWORD colour);
    // A fresh interface over the files as they are now, given the fields
    // Startup sets before the screens, and then what before sets: then
    // LoadScreens runs.
    void LoadInterface(const std::function<void(cInterface&)>& before = nullptr);
    // One frame of the interface in a state.
    Screen RenderState(int state);
    // The strings one frame of the state draws, in order.
    std::vector<DrawnText> TextsOf(int state);
    // The slots whose fixture colour the frame shows anywhere.
    static std::set<int> PicturesShown(const Screen& screen);
    // One step of a screen with the pointer at (x, y) and the left button's event.
    template <class Step>
    void StepWith(float x, float y, int event, Step step)
    {
        m_ui->m_pointerX      = x;
        m_ui->m_pointerY      = y;
        g_interfaceMouseButton = (unsigned char)event;
        step();
    }
    // A press and a release at (x, y), a step each.
    template <class Step>
    void Click(float x, float y, Step step)
    {
        StepWith(x, y, WIDGET_EVENT_PRESSED, step);
        StepWith(x, y, WIDGET_EVENT_RELEASED, step);
    }

    // The interface's clock, in milliseconds.
    static DWORD Clock() { return s_now; }
    static inline DWORD s_now = 0;

    std::unique_ptr<cSoundPlayer> m_sounds;
    std::unique_ptr<cInterface>   m_ui;
    cPlayer                       m_player;
};
