/*
 * Prepares the global surface manager, a set of widget pictures and three sounds for a test, and
 * clears them away afterwards. SurfaceTest writes bitmaps and draws slots into a captured frame;
 * WidgetTest builds on it with loaded picture slots, a sound player and a replaced widget clock.
 * Played then reports which of the sounds are playing.
 */
#include "widget_fixture.h"

#include "file_bytes.h"
#include "image_files.h"
#include "wav_writer.h"

#include "ui_widgets.h"

#include <math.h>

void SurfaceTest::SetUp()
{
    EffectsTest::SetUp();
    ASSERT_TRUE(g_surfaceManager.Init());
}

void SurfaceTest::TearDown()
{
    g_surfaceManager.Shutdown();
    // The manager is global, so a fresh one is assigned to keep state from reaching the next test.
    g_surfaceManager = cSurfaceManager();
    EffectsTest::TearDown();
}

void SurfaceTest::WriteBmp(const std::string& name, int width, int height,
                           const std::function<DWORD(int x, int y)>& colour)
{
    auto opaque = [&](int x, int y) { return 0xFF000000 | colour(x, y); };
    ASSERT_TRUE(WriteBytes(name, EncodeBmp(ImageOf(width, height, opaque)))) << name;
}

EffectFrame SurfaceTest::DrawSlots(std::initializer_list<int> slots)
{
    return Draw(k_clearColour, [&] {
        // Slots are drawn in the order given, so a later one covers an earlier one where they
        // overlap.
        for (int slot : slots) g_surfaceManager.DrawSurface(slot, m_renderer.get());
    });
}

void WidgetTest::SetUp()
{
    SurfaceTest::SetUp();
    UseDemoContent();
    auto load = [](const char* name, float x, float y) {
        int slot = g_surfaceManager.LoadSurface((std::string("resource\\ui\\") + name).c_str(), x, y);
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_GE(slot, 0) << name;
        return slot;
    };
    m_slots.background     = load("w_background.bmp", 0.5f, 0.5f);
    m_slots.buttonNormal   = load("w_button_normal.bmp", 0.1f, 0.1f);
    m_slots.buttonHover    = load("w_button_hover.bmp", 0.1f, 0.1f);
    m_slots.buttonPressed  = load("w_button_pressed.bmp", 0.1f, 0.1f);
    m_slots.buttonDisabled = load("w_button_disabled.bmp", 0.1f, 0.1f);
    // The index is 2 for enabled plus 1 for on, so enabled and on is 3.
    m_slots.toggle[0]      = load("w_toggle_off_disabled.bmp", 0.1f, 0.1f);
    m_slots.toggle[1]      = load("w_toggle_on_disabled.bmp", 0.1f, 0.1f);
    m_slots.toggle[2]      = load("w_toggle_off.bmp", 0.1f, 0.1f);
    m_slots.toggle[3]      = load("w_toggle_on.bmp", 0.1f, 0.1f);
    m_slots.track          = load("w_slider_track.bmp", 0.1f, 0.1f);
    m_slots.knob           = load("w_slider_knob.bmp", 0.1f, 0.1f);
    ASSERT_EQ(m_slots.background, 0) << Log();

    // Two seconds of a quiet tone each: a sound still plays when the test looks.
    std::string samples;
    for (int i = 0; i < 2 * 22050; ++i) PutSample(samples, 16, 0.1 * sin(i * 0.05));
    std::string wav = PcmWav(PcmFormat{1, 22050, 16}, samples);
    for (const char* name : {"leave.wav", "enter.wav", "click.wav"})
        ASSERT_TRUE(WriteBytes(std::string("resource/audio/") + name, wav));
    m_sounds = std::make_unique<cSoundPlayer>();
    ASSERT_TRUE(m_sounds->InitSystem(2, 22050, 16)) << "no sound device: OpenAL's null driver is needed";
    m_leave = m_sounds->LoadSound("audio\\leave.wav", 0, 0);
    m_enter = m_sounds->LoadSound("audio\\enter.wav", 0, 0);
    m_click = m_sounds->LoadSound("audio\\click.wav", 0, 0);
    ASSERT_TRUE(m_leave && m_enter && m_click) << Log();

    s_now         = 1000;
    g_widgetClock = Clock;
    ClearLog();
}

void WidgetTest::TearDown()
{
    g_widgetClock = GetTickCount;
    // TearDown runs even when SetUp stopped early, so the player may not exist.
    if (m_sounds) m_sounds->Shutdown();
    m_sounds.reset();
    SurfaceTest::TearDown();
}

std::string WidgetTest::Played()
{
    std::string played;
    const std::pair<int, const char*> sounds[] = {{m_leave, "leave"}, {m_enter, "enter"}, {m_click, "click"}};
    // Names come out in table order, not the order of playing. Each sound is stopped after the
    // look, so the next call reports only what started since.
    for (const auto& [handle, name] : sounds) {
        if (m_sounds->IsPlaying(handle)) played += played.empty() ? name : std::string(" ") + name;
        m_sounds->Stop(handle);
    }
    return played;
}
