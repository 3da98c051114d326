// The game's sounds: effects, music and voices at the player's levels, on the
// sound player's fixed handles.
#include "g_game.h"
#include "g_interface.h"

#include "../engine/snd_main.h"

float cGame::SfxLevel() const
{
    if (m_soundsPaused) return 0.0f;
    return m_pInterface ? m_pInterface->GetSfxLevel() : 1.0f;
}

float cGame::MusicLevel() const
{
    return m_pInterface ? m_pInterface->GetMusicLevel() : 1.0f;
}

float cGame::VoLevel() const
{
    return m_pInterface ? m_pInterface->GetVoLevel() : 1.0f;
}

void cGame::PlaySfx(int handle, bool loop, float volume)
{
    if (SoundPlayer()) SoundPlayer()->Play(handle, loop, volume * SfxLevel(), false);
}

void cGame::PlaySfxFile(const std::string& name, bool loop, float volume)
{
    if (SoundPlayer()) PlaySfx(SoundPlayer()->LoadSound(name, 0, 0), loop, volume);
}

void cGame::StopSound(int handle)
{
    if (handle != 0 && SoundPlayer()) SoundPlayer()->Stop(handle);
}

void cGame::ResetSound(int handle)
{
    if (handle != 0 && SoundPlayer()) SoundPlayer()->Reset(handle);
}

// A second pause changes nothing; the player's level is never touched, so a
// pause cannot end up in the saved settings.
void cGame::PauseSounds(bool pause)
{
    if (!SoundPlayer()) return;
    m_soundsPaused = pause;
    if (pause)
        SoundPlayer()->PauseAll();
    else
        SoundPlayer()->ResumeAll();
    for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
        SoundPlayer()->SetVolume(handle, SfxLevel());
}

void cGame::PlayMusic(int handle, bool loop)
{
    if (SoundPlayer()) SoundPlayer()->Play(handle, loop, MusicLevel(), false);
}

void cGame::PlayMusicFile(const std::string& name, bool loop)
{
    if (!SoundPlayer()) return;
    SoundPlayer()->LoadSound(name, 0, GAME_SOUND_MUSIC);
    SoundPlayer()->Play(GAME_SOUND_MUSIC, loop, MusicLevel(), true);
}

void cGame::StopMusic()
{
    if (!SoundPlayer()) return;
    SoundPlayer()->Stop(GAME_SOUND_MUSIC);
    SoundPlayer()->ReleaseSound(GAME_SOUND_MUSIC);
}

// The voice always goes to its own handle, even when the same file is loaded
// as an effect elsewhere.
void cGame::PlayVo(const std::string& name, bool loop, bool interrupt)
{
    if (!SoundPlayer()) return;
    if (SoundPlayer()->IsPlaying(GAME_SOUND_VOICE)) {
        if (!interrupt) return;
        SoundPlayer()->Stop(GAME_SOUND_VOICE);
    }
    SoundPlayer()->LoadSound(name, 0, GAME_SOUND_VOICE);
    SoundPlayer()->Play(GAME_SOUND_VOICE, loop, VoLevel(), false);
}

void cGame::StopVo()
{
    if (SoundPlayer()) SoundPlayer()->Stop(GAME_SOUND_VOICE);
}
