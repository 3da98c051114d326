/*
 * Builds a whole game with an interface of its own and turns screen fractions into pointer steps
 * on its options, load and save screens. SetUp replaces the game's interface, writes the pictures
 * and only then loads the screens, since the widgets are made from those files. Click and Drag are
 * sequences of Step, which sends the pointer and button to the screen named by g_interfaceState.
 * TearDown detaches the interface before the game itself is taken down.
 */
#include "options_fixture.h"

#include "image_files.h"
#include "screens_fixture.h"
#include "snd_main.h"
#include "ui_surface.h"
#include "wav_fixture.h"
#include "wave_capture.h"

#include <time.h>

#include <algorithm>

const ScreenPoint k_musicToggle = {0.22625f, 0.62f}, k_voiceToggle = {0.3525f, 0.62f};
const ScreenPoint k_subtitlesToggle = {0.305f, 0.291667f};
const ScreenPoint k_lowButton = {0.15875f, 0.176667f}, k_mediumButton = {0.30375f, 0.176667f};
const ScreenPoint k_highButton = {0.45f, 0.176667f}, k_returnButton = {0.535f, 0.943333f};
const ScreenPoint k_loadCancel = {0.7325f, 0.775f}, k_saveCancel = {0.7125f, 0.763333f};
const float       k_sfxSliderY = 0.781667f, k_musicSliderY = 0.715f, k_voSliderY = 0.846667f;

namespace {

const float k_sliderX = 0.29125f;
// The slider's ends lie this far inside its track, left and right, as fractions of the screen.
const float k_leftInset = 0.011f, k_rightInset = 0.01f;

float TrackWidth()
{
    return (float)k_fixturePictures[SURF_SLIDER_TRACK].width;
}

} // namespace

// Slots 0 to 4 form the left column and 5 to 9 the right, with rows 40.2 pixels apart. Slot 7 on
// the load screen is at x = 551 / 800 and y = (2 x 40.2 + 208) / 600.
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
    delete Game()->m_pInterface;   // the game fixture's, in place of which this one runs
    m_ui                 = new cInterface();
    Game()->m_pInterface = m_ui;
    g_interfaceMouseButton = 0;

    // Every picture of the screens, at its place, then the screens' own set-up.
    for (const FixturePicture& picture : k_fixturePictures) {
        std::string path = picture.file;
        std::replace(path.begin(), path.end(), '\\', '/');
        WriteFile(path, EncodeBmp(TestImage::Numbered(picture.width, picture.height)));
    }
    m_ui->m_hiscoreRow   = -1;
    m_ui->m_selected     = -1;
    m_ui->m_lostLocation = -1;
    m_ui->m_lastState    = -1;
    m_ui->m_pendingLod = m_ui->m_lod = INTERFACE_LOD_MEDIUM;
    m_ui->LoadScreens();
    // Tests listen for this sound, so a set-up that failed to load it must stop here.
    ASSERT_NE(m_ui->m_sndSelect, 0);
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

// Each step reads g_interfaceState again, so after a click that changes the screen the last step
// already runs the new one.
void FrontEndStepTest::Click(float x, float y)
{
    Step(x, y, WIDGET_EVENT_PRESSED);
    Step(x, y, WIDGET_EVENT_RELEASED);
    Step(x, y, WIDGET_EVENT_RELEASED);
}

void FrontEndStepTest::Drag(float y, float value)
{
    // Half the track as a fraction of the screen: pixels / 800 / 2.
    const float half = TrackWidth() / 1600.0f;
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

// A handle without a buffer gives 0, the same number as full volume.
int FrontEndStepTest::Volume(int handle)
{
    cDXSoundBuffer* buffer = SoundPlayer()->GetBuffer(handle);
    return buffer ? buffer->GetVolume() : 0;
}

void FrontEndStepTest::Wait(double seconds)
{
    // nanosleep wants whole seconds and a remainder below 1e9 nanoseconds: 0.6 becomes 0 and about
    // 600000000.
    struct timespec ts = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    nanosleep(&ts, nullptr);
}
