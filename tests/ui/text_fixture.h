// The renderer with the font and text managers started as the engine starts
// them, the demo content's fonts loaded as the game loads them, and the 2-D
// states the front end draws text with. Frames are read back from the
// 800 x 600 back buffer.
#pragma once

#include "render_fixture.h"

#include "ui_font.h"
#include "ui_text.h"

#include <string>
#include <vector>

// The demo fonts, as the game's initialisation loads them.
extern const char* const k_demoFontFiles[8];

struct Screen {
    std::vector<DWORD> pixels;   // 0xAARRGGBB, rows top-down

    DWORD At(int x, int y) const { return pixels[(size_t)y * 800 + x]; }
    // Anything brighter than the black the frames are cleared to.
    bool  Ink(int x, int y) const;
    // Whether any pixel of the rectangle (inclusive, clipped to the screen) is ink.
    bool  InkIn(int left, int top, int right, int bottom) const;
    // Written as a BMP beside the test program, for a person to look at.
    void  Save(const std::string& name) const;
};

class TextTest : public RendererTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clears to black, sets blending and no depth test, runs the draws
    // inside the scene and reads the back buffer.
    template <class Draws>
    Screen Frame(Draws draws)
    {
        Begin2D();
        draws();
        return End2D();
    }

    cFontManager m_fonts;
    cTextManager m_text;

private:
    void   Begin2D();
    Screen End2D();
};
