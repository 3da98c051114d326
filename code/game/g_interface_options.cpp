/*
 * Runs one step of the options screen. The stored levels are first put into the sliders, then
 * toggles and sliders may change them, and the clamped results are compared with the stored levels
 * before replacing them. A difference sets the volume of the running sound, for music and voice,
 * and plays a test sound. Leaving saves the configuration and goes to the pause screen or to
 * m_returnState, depending on m_fromGame.
 */
#include "g_interface.h"

#include "dbg_win.h"
#include "g_game.h"
#include "snd_main.h"

#include <math.h>

#include <algorithm>

namespace {

const float k_sliderOff     = 0.05f;   // a volume slider below this unchecks its toggle
const float k_toggleOnLevel = 0.5f;    // where checking a toggle puts its slider
const float k_sfxTestStep   = 0.02f;   // the effects test sound needs a larger change

void Log(const char* line)
{
    if (Debug()) Debug()->Printf("%s", line);
}

// A volume toggle and its slider follow each other: a click on the toggle
// moves the slider, the slider's level checks or unchecks the toggle.
void StepVolumeToggle(cUIToggle& toggle, cUISlider& slider, uint8_t& state, const char* name,
                      float px, float py, int event)
{
    // A click flips the toggle at its update; the step after sees it here.
    if (toggle.IsPointerOver()) {
        // The state remembers what was last applied, so a toggle that disagrees with it under the
        // pointer has just been clicked.
        if (toggle.IsChecked() && !state) {
            slider.SetValue(k_toggleOnLevel);
            state = 1;
            if (Debug()) Debug()->Printf("[Options] - User set %s = TRUE\n", name);
        } else if (!toggle.IsChecked() && state) {
            slider.SetValue(0.0f);
            state = 0;
            if (Debug()) Debug()->Printf("[Options] - User set %s = FALSE\n", name);
        }
    }
    // The slider has the last word: dragged to 0.03 it unchecks the toggle, at 0.05 or more it
    // checks it. The toggle's update must stay after SetChecked, which would otherwise wipe out a
    // new click before the next step compares it.
    state = slider.GetValue() >= k_sliderOff;
    toggle.SetChecked(state);
    toggle.Update(px, py, event);
}

void PlayTestSound(int handle, float volume)
{
    if (SoundPlayer()) SoundPlayer()->Play(handle, false, volume, false);
}

void SetVolume(int handle, float volume)
{
    if (SoundPlayer()) SoundPlayer()->SetVolume(handle, volume);
}

} // namespace

void cInterface::StepOptions()
{
    const float px = m_pointerX, py = m_pointerY;
    const int   event = g_interfaceMouseButton;

    // This must come before the toggles: what they do to a slider then shows up below as a
    // difference from the stored level.
    m_sfxSlider.SetValue(m_sfxLevel);
    m_musicSlider.SetValue(m_musicLevel);
    m_voSlider.SetValue(m_voLevel);

    StepVolumeToggle(m_optionsMusic, m_musicSlider, m_optionsMusicButtonState, "m_optionsMusicButtonState", px, py,
                     event);
    StepVolumeToggle(m_optionsVoice, m_voSlider, m_optionsVoiceButtonState, "m_optionsVoiceButtonState", px, py,
                     event);

    // As with the volume toggles, a click is noticed one step later, as a difference from the
    // stored state.
    const bool subtitles = m_optionsSubtitles.IsChecked();
    if (m_optionsSubtitles.IsPointerOver() && subtitles != (bool)m_optionsSubtitlesButtonState) {
        m_optionsSubtitlesButtonState = subtitles;
        m_checkBox[0]                 = subtitles;
        if (Game()) Game()->m_subtitles = subtitles;
        if (Debug())
            Debug()->Printf("[Options] - User set m_optionsSubtitlesButtonState = %s\n", subtitles ? "TRUE" : "FALSE");
    }
    m_optionsSubtitles.Update(px, py, event);

    // Without a click the current level of detail is carried over unchanged.
    m_pendingLod = m_lod;
    m_optionsLow.Update(px, py, event);
    m_optionsMedium.Update(px, py, event);
    m_optionsHigh.Update(px, py, event);
    m_sfxSlider.Update(px, py, event);
    m_musicSlider.Update(px, py, event);
    m_voSlider.Update(px, py, event);
    if (m_optionsLow.IsClicked()) {
        m_pendingLod = INTERFACE_LOD_LOW;
        Log("[Options] - User set m_lod = INTERFACE_LOD_LOW\n");
    } else if (m_optionsMedium.IsClicked()) {
        m_pendingLod = INTERFACE_LOD_MEDIUM;
        Log("[Options] - User set m_lod = INTERFACE_LOD_MEDIUM\n");
    } else if (m_optionsHigh.IsClicked()) {
        m_pendingLod = INTERFACE_LOD_HIGH;
        Log("[Options] - User set m_lod = INTERFACE_LOD_HIGH\n");
    }

    const float sfx   = std::clamp(m_sfxSlider.GetValue(), 0.0f, 1.0f);
    const float music = std::clamp(m_musicSlider.GetValue(), 0.0f, 1.0f);
    const float voice = std::clamp(m_voSlider.GetValue(), 0.0f, 1.0f);
    // The clamped values go back into the sliders, so none is left outside 0 to 1.
    m_sfxSlider.SetValue(sfx);
    m_musicSlider.SetValue(music);
    m_voSlider.SetValue(voice);

    // The change is measured against the previous step, so 0.50 to 0.53 is heard, but a slow drag
    // of 0.01 a step stays silent.
    if (fabsf(sfx - m_sfxLevel) > k_sfxTestStep) PlayTestSound(m_sndSelect, sfx);
    if (music != m_musicLevel) {
        // From a battle the battle's own music plays on its handle.
        SetVolume(m_fromGame ? GAME_SOUND_MUSIC : m_music, music);
        PlayTestSound(m_sndSelect, music);
    }
    if (voice != m_voLevel) {
        SetVolume(GAME_SOUND_VOICE, voice);
        PlayTestSound(m_sndSelect, voice);
    }

    // The particle system reads the level of detail through the game's GetLod.
    m_sfxLevel    = sfx;
    m_musicLevel  = music;
    m_voLevel     = voice;
    m_lod         = m_pendingLod;
    m_checkBox[0] = m_optionsSubtitlesButtonState;

    // Only the return button that fits where the player came from is updated.
    if (m_fromGame) {
        m_optionsReturnToGame.Update(px, py, event);
        if (!m_optionsReturnToGame.IsClicked()) return;
        Log("[Options] - User clicked EXIT (return to game)\n");
        SaveConfig();
        Log("[Options] - returned from save.\n");
        g_interfaceState = INTERFACE_STATE_PAUSED;
        return;
    }
    m_optionsReturn.Update(px, py, event);
    if (!m_optionsReturn.IsClicked()) return;
    if (Debug()) Debug()->Printf("[Options] - User clicked EXIT (return to [%d])\n", m_returnState);
    SaveConfig();
    Log("[Options] - returned from save.\n");
    g_interfaceState = m_returnState;
    // Makes the battle map compose its picture again when it is next drawn.
    m_mapCaptured    = 0;
}
