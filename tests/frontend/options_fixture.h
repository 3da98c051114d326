// The options, load and save screens' steps over the whole game, headless,
// with the real sound player on OpenAL's wave driver: an interface object
// whose screens are loaded over the screens' fixture pictures and the demo
// sounds, stepped with the pointer and the left button set as the
// interface's common step sets them.
#pragma once

#include "game_fixture.h"

#include "g_interface.h"

#include <string>

class FrontEndStepTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // One step of the current state's own part with the pointer at (x, y)
    // and the button's last event.
    void Step(float x, float y, int event);
    // Press, release, and one more step with the pointer still there: a
    // widget's click and what the step does with it next.
    void Click(float x, float y);
    // Drags the slider whose track lies at height y to value (0 to 1).
    void Drag(float y, float value);

    // Writes a tone into resource\audio and loads it; its handle.
    int LoadTone(const std::string& file, int handle, double seconds);
    int Volume(int handle);
    static void Wait(double seconds);

    cInterface* m_ui = nullptr;
};

// Where the fixture's screens place their widgets, as fractions of the screen.
struct ScreenPoint {
    float x, y;
};
extern const ScreenPoint k_musicToggle, k_voiceToggle, k_subtitlesToggle;
extern const ScreenPoint k_lowButton, k_mediumButton, k_highButton, k_returnButton;
extern const ScreenPoint k_loadCancel, k_saveCancel;
extern const float k_sfxSliderY, k_musicSliderY, k_voSliderY;
// Slot i's button on the load or the save screen.
ScreenPoint SlotPoint(int slot, bool save);
