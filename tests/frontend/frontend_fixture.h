// The whole game headless from its first step: the engine on the demo
// content, then the game's own first step, which makes the interface and
// opens it on the logos. The interface's clock is the test's; the pointer
// stands at the window's centre, and a widget "covered" by the test spans the
// whole screen, so that a press and a release click it.
#pragma once

#include "game_fixture.h"

#include "g_interface.h"

#include <string>

class FrontEndTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static cInterface* Face() { return Game()->m_pInterface; }
    static void Step(int count = 1);
    // One step with the left button pressed; the button is then released.
    static void ClickStep();
    // A press and a release over the widget, which now spans the screen.
    void Click(cUIButton& button);
    void Cover(cUIButton& button);
    // A battle running under a closed interface, as after an area title.
    void StartBattle();
    // The log from the given position on.
    static std::string LogFrom(size_t at) { return Log().substr(at); }

    static DWORD Clock() { return s_now; }
    static inline DWORD s_now = 0;
    int m_full = 0;   // a full-screen picture
};
