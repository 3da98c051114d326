#include "options_fixture.h"

#include "image_files.h"
#include "snd_main.h"
#include "ui_surface.h"
#include "wav_fixture.h"
#include "wave_capture.h"

#include <time.h>

const ScreenPoint k_musicToggle = {0.22625f, 0.62f}, k_voiceToggle = {0.3525f, 0.62f};
const ScreenPoint k_subtitlesToggle = {0.305f, 0.291667f};
const ScreenPoint k_lowButton = {0.15875f, 0.176667f}, k_mediumButton = {0.30375f, 0.176667f};
const ScreenPoint k_highButton = {0.45f, 0.176667f}, k_returnButton = {0.535f, 0.943333f};
const ScreenPoint k_loadCancel = {0.7325f, 0.775f}, k_saveCancel = {0.7125f, 0.763333f};
const float       k_sfxSliderY = 0.781667f, k_musicSliderY = 0.715f, k_voSliderY = 0.846667f;

namespace {

const float k_sliderX = 0.29125f;
const int   k_trackWidth = 240;   // pixels
const float k_leftInset = 0.011f, k_rightInset = 0.01f;

int Picture(const std::string& name, int width, int height, ScreenPoint at)
{
    const std::string path = "resource/ui/" + name;
    WriteFile(path, EncodeBmp(TestImage::Numbered(width, height)));
    return g_surfaceManager.LoadSurface(("resource\\ui\\" + name).c_str(), at.x, at.y);
}

void InitButton(cUIButton& button, int highlight, int enter, int press)
{
    button.Init(-1.0f, -1.0f, 0, 0, highlight, highlight, 0, enter, press, false);
}

void InitToggle(cUIToggle& toggle, int picture, int enter, int press)
{
    toggle.Init(-1.0f, -1.0f, picture, 0, picture, 0, 0, enter, press);
}

} // namespace

ScreenPoint SlotPoint(int slot, bool save)
{
    const float x = slot < 5 ? (save ? 248.0f : 259.0f) : (save ? 540.0f : 551.0f);
    return {x / 800.0f, ((slot % 5) * 40.2f + (save ? 207.0f : 208.0f)) / 600.0f};
}

void FrontEndStepTest::SetUp()
{
    UseWaveOutput();
    GameTest::SetUp();
    ASSERT_TRUE(g_surfaceManager.Init());
    m_ui                 = new cInterface();
    Game()->m_pInterface = m_ui;
    g_interfaceMouseButton = 0;

    cInterface& ui = *m_ui;
    // Slot 0 is none for buttons and toggles: a background takes it.
    ui.m_surface[SURF_OPTIONS] = Picture("options.bmp", 8, 8, {0.5f, 0.5f});
    ASSERT_EQ(ui.m_surface[SURF_OPTIONS], 0);
    ui.m_sndSelect = SoundPlayer()->LoadSound("audio\\ui_select.wav", 0, 0);
    ui.m_sndPress  = SoundPlayer()->LoadSound("audio\\ui_press.wav", 0, 0);
    ui.m_sndCampaignMusic = SoundPlayer()->LoadSound("audio\\m_round.wav", 0, 0);
    ASSERT_NE(ui.m_sndSelect, 0);

    struct Toggle {
        cUIToggle&  toggle;
        int         slot;
        ScreenPoint at;
    } toggles[] = {{ui.m_optionsMusic, SURF_OPTIONS_MUSIC, k_musicToggle},
                   {ui.m_optionsVoice, SURF_OPTIONS_VOICE, k_voiceToggle},
                   {ui.m_optionsSubtitles, SURF_OPTIONS_SUBTITLES, k_subtitlesToggle}};
    for (Toggle& t : toggles) {
        ui.m_surface[t.slot] = Picture("toggle" + std::to_string(t.slot) + ".bmp", 60, 40, t.at);
        InitToggle(t.toggle, ui.m_surface[t.slot], ui.m_sndSelect, ui.m_sndPress);
    }

    struct Button {
        cUIButton&  button;
        int         slot;
        ScreenPoint at;
        int         width;
    } buttons[] = {{ui.m_optionsLow, SURF_OPTIONS_LOW_HL, k_lowButton, 100},
                   {ui.m_optionsMedium, SURF_OPTIONS_MEDIUM_HL, k_mediumButton, 100},
                   {ui.m_optionsHigh, SURF_OPTIONS_HIGH_HL, k_highButton, 100},
                   {ui.m_optionsReturn, SURF_OPTIONS_RETURN_HL, k_returnButton, 100},
                   {ui.m_optionsReturnToGame, SURF_OPTIONS_RETURN_TO_GAME_HL, k_returnButton, 100},
                   {ui.m_loadCancel, SURF_LOADGAME_CANCEL_HL, k_loadCancel, 80},
                   {ui.m_saveCancel, SURF_SAVEGAME_CANCEL_HL, k_saveCancel, 80}};
    for (Button& b : buttons) {
        ui.m_surface[b.slot] = Picture("button" + std::to_string(b.slot) + ".bmp", b.width, 30, b.at);
        InitButton(b.button, ui.m_surface[b.slot], ui.m_sndSelect, ui.m_sndPress);
    }
    ui.m_surface[SURF_SLOT_HL] = Picture("slot.bmp", 200, 30, {0.5f, 0.5f});
    for (cUIButton& slot : ui.m_slotButton) InitButton(slot, ui.m_surface[SURF_SLOT_HL], ui.m_sndSelect, ui.m_sndPress);

    ui.m_surface[SURF_SLIDER_TRACK] = Picture("track.bmp", k_trackWidth, 16, {0.5f, 0.5f});
    ui.m_surface[SURF_SLIDER_KNOB]  = Picture("knob.bmp", 12, 20, {0.5f, 0.5f});
    cUISlider* sliders[] = {&ui.m_sfxSlider, &ui.m_musicSlider, &ui.m_voSlider};
    const float heights[] = {k_sfxSliderY, k_musicSliderY, k_voSliderY};
    for (int i = 0; i < 3; ++i)
        sliders[i]->Init(k_sliderX, heights[i], ui.m_surface[SURF_SLIDER_TRACK], ui.m_surface[SURF_SLIDER_KNOB], 21,
                         k_leftInset, k_rightInset);

    ui.m_surface[SURF_MAP_DIM] = -1;
    ui.m_hiscoreRow            = -1;
    ui.m_selected              = -1;
    ui.m_lostLocation          = -1;
    ui.m_lastState             = -1;
    ui.m_pendingLod = ui.m_lod = INTERFACE_LOD_MEDIUM;
}

void FrontEndStepTest::TearDown()
{
    Game()->m_pInterface = nullptr;
    delete m_ui;
    m_ui = nullptr;
    g_surfaceManager.Shutdown();
    g_surfaceManager = cSurfaceManager();   // empty again, as at program start
    g_interfaceMouseButton = 0;
    GameTest::TearDown();
}

void FrontEndStepTest::Step(float x, float y, int event)
{
    m_ui->m_pointerX       = x;
    m_ui->m_pointerY       = y;
    g_interfaceMouseButton = (unsigned char)event;
    switch (g_interfaceState) {
    case INTERFACE_STATE_OPTIONS: m_ui->StepOptions(); break;
    case INTERFACE_STATE_LOADGAME: m_ui->StepLoadGame(); break;
    case INTERFACE_STATE_SAVEGAME: m_ui->StepSaveGame(); break;
    default: break;
    }
}

void FrontEndStepTest::Click(float x, float y)
{
    Step(x, y, WIDGET_EVENT_PRESSED);
    Step(x, y, WIDGET_EVENT_RELEASED);
    Step(x, y, WIDGET_EVENT_RELEASED);
}

void FrontEndStepTest::Drag(float y, float value)
{
    const float half = k_trackWidth / 1600.0f;
    const float a = k_sliderX - half + k_leftInset, b = k_sliderX + half - k_rightInset;
    const float x = a + value * (b - a);
    Step(x, y, WIDGET_EVENT_PRESSED);
    Step(x, y, WIDGET_EVENT_RELEASED);
}

int FrontEndStepTest::LoadTone(const std::string& file, int handle, double seconds)
{
    const PcmFormat mono16 = {1, 22050, 16};
    WriteFile("resource/audio/" + file, PcmWav(mono16, ToneData(mono16, 440.0, seconds)));
    return SoundPlayer()->LoadSound("audio\\" + file, 0, handle);
}

int FrontEndStepTest::Volume(int handle)
{
    cDXSoundBuffer* buffer = SoundPlayer()->GetBuffer(handle);
    return buffer ? buffer->GetVolume() : 0;
}

void FrontEndStepTest::Wait(double seconds)
{
    struct timespec ts = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    nanosleep(&ts, nullptr);
}
