// The front end's surface manager on the renderer of an 800 x 600 headless
// window, emptied before each test as at program start; and the widgets over
// the demo content's widget pictures, with the effects sounds they play
// observed through the real sound player and a clock of the test's.
#pragma once

#include "effects_fixture.h"

#include "snd_main.h"
#include "ui_surface.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

const DWORD k_clearColour = 0xFF102030;

class SurfaceTest : public EffectsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A 24-bit BMP in the working folder, each pixel's 0xRRGGBB from colour.
    void WriteBmp(const std::string& name, int width, int height, const std::function<DWORD(int x, int y)>& colour);
    // The slots drawn in order over the clear colour.
    EffectFrame DrawSlots(std::initializer_list<int> slots);
};

// The slots a widget test has: the demo's background first, so that slot 0
// (none, for buttons and toggles) holds a picture as it does in the game.
struct WidgetSlots {
    int background;
    int buttonNormal, buttonHover, buttonPressed, buttonDisabled;
    int toggle[4];   // by toggle state
    int track, knob;
};

class WidgetTest : public SurfaceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Which of the leave, enter and click sounds played since the last call
    // ("leave", "enter", "click", space-separated in that order; "" for none);
    // they are stopped again.
    std::string Played();

    static DWORD Clock() { return s_now; }

    static inline DWORD s_now = 0;
    WidgetSlots                   m_slots = {};
    std::unique_ptr<cSoundPlayer> m_sounds;
    int                           m_leave = 0, m_enter = 0, m_click = 0;
};
