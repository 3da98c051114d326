// The front end's life, its opening and closing, its input and the part of
// the step every state shares.
#include "g_interface.h"

#include "g_game.h"
#include "g_player.h"

#include "../engine/dbg_win.h"
#include "../engine/in_maindx.h"
#include "../engine/in_mapdx.h"
#include "../engine/rndr_texture.h"
#include "../engine/rndr_ui.h"
#include "../engine/snd_main.h"
#include "../engine/ui_surface.h"

#include <string.h>

namespace {

// Indexed by the state's number, so the order must follow the INTERFACE_STATE_* values. A state
// added without a name here leaves a null pointer, which Update would pass to a %s.
const char* const k_stateNames[INTERFACE_STATE_COUNT] = {
    "INTERFACE_STATE_NULL",         "INTERFACE_STATE_LOGOS",        "INTERFACE_STATE_SPLASH",
    "INTERFACE_STATE_START",        "INTERFACE_STATE_OPTIONS",      "INTERFACE_STATE_HISCORE",
    "INTERFACE_STATE_HISTORY",      "INTERFACE_STATE_CREDITS",      "INTERFACE_STATE_QUIT",
    "INTERFACE_STATE_PAUSED",       "INTERFACE_STATE_START_AREA1",  "INTERFACE_STATE_START_AREA2",
    "INTERFACE_STATE_START_AREA3",  "INTERFACE_STATE_LEVEL_CLEAR",  "INTERFACE_STATE_GAME_OVER",
    "INTERFACE_STATE_GAME_OVER2",   "INTERFACE_STATE_GAME_WON",     "INTERFACE_STATE_CREDITS1",
    "INTERFACE_STATE_CREDITS2",     "INTERFACE_STATE_CREDITS3",     "INTERFACE_STATE_BATTLEMAP",
    "INTERFACE_STATE_LOADGAME",     "INTERFACE_STATE_SAVEGAME",     "INTERFACE_STATE_START_AREA0",
    "INTERFACE_STATE_BATTLEINTRO",  "INTERFACE_STATE_BATTLEINTRO2", "INTERFACE_STATE_FINALWIN",
    "INTERFACE_STATE_WAVE",         "INTERFACE_STATE_LOST_LEVEL",   "INTERFACE_STATE_MEDALS",
    "INTERFACE_STATE_START0",
};

// In characters without the terminator, so a hiscore field needs at least 11 bytes.
const int k_maxNameLength = 10;

const char* StateName(int state)
{
    return state >= 0 && state < INTERFACE_STATE_COUNT ? k_stateNames[state] : "INTERFACE_STATE_UNKNOWN";
}

void InstallCallback(cInputCallback callback)
{
    if (InputMap()) InputMap()->SetCallback(callback);
}

} // namespace

// Elapsed and the stamps set in SetActive read the time through this one pointer, so both sides of
// the difference come from the same clock.
DWORD (*g_interfaceClock)() = GetTickCount;

int32_t g_interfaceState = INTERFACE_STATE_LOGOS;
int32_t g_battleBonus = 0;
int32_t g_prevHistoryPage = 0;

bool cInterface::Elapsed(uint32_t milliseconds) const
{
    // The unsigned difference stays right when the tick count wraps: a stamp of 0xFFFFFFF0 and a
    // clock of 0x10 give 32. Exactly the given time does not count as elapsed yet.
    return (uint32_t)(g_interfaceClock() - m_tickStamp) > milliseconds;
}

void cInterface::Startup()
{
    // No state has the number -1, so the first Update counts as an entry and runs EnterState for
    // the starting state as well.
    m_lastState = -1;
    m_active = m_fromGame = m_fading = m_confirmBox = 0;
    m_hiscoreRow    = -1;
    m_returnState   = 0;
    m_campaignScore = 0;
    m_selected      = -1;
    m_lostLocation  = -1;
    m_shownTab      = -1;
    m_historyPage   = 1;
    m_pendingLod    = 1;

    // The defaults come before the loading; the other way round they would replace what was just
    // loaded.
    SetDefaults();
    LoadConfig();
    LoadHiscores();
    LoadStartConditions();
    LoadGameList();
    m_mapDirty = 1;

    InstallCallback(OnInput);

    g_surfaceManager.Init();
    m_pointerX = m_pointerY = 0.5f;

    const int texture = TextureManager() ? TextureManager()->LoadTexture("resource\\ui\\i_cursor.tga", 0) : 0;
    if (cTexture* t = texture ? TextureManager()->GetTexture(texture) : nullptr) {
        t->SetWidth(32);
        t->SetHeight(32);
    }
    m_cursorImage = UIManager() ? UIManager()->AddUIImage(texture, 0.5f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1) : 0;
    m_cursor.Init(m_cursorImage, m_cursorImage, m_cursorImage, 0.0f, 0.0f);

    m_logoIndex   = 0;
    m_stepCounter = -200;   // the first logo stays longer

    LoadScreens();
}

void cInterface::Shutdown()
{
    SaveConfig();
    SaveHiscores();
    g_surfaceManager.Shutdown();
}

// Handles three cases in turn: a close request that only keeps the battle paused, a call that
// leaves the front end open or closed as it was, and a real opening or closing, which also moves
// the input callback.
void cInterface::SetActive(bool open, bool fromGame, int state, bool pauseSounds)
{
    // A screen over the battle other than the pause menu closes itself: the
    // play step's request to close keeps the battle suspended.
    if (g_interfaceState != INTERFACE_STATE_PAUSED && m_active && fromGame && !open) {
        // Returning here leaves m_fromGame, the state and the callback alone, so the screen stays
        // up and keeps the input.
        Game()->m_paused = true;
        return;
    }
    m_fromGame = fromGame;
    if (open == (m_active != 0)) {
        // The level flow's screens replace one already open (a battle lost
        // under its area title is not lost); the play step's pause request
        // and the quit's reopening keep it.
        if (open && state != g_interfaceState && state != INTERFACE_STATE_PAUSED && state != INTERFACE_STATE_NULL) {
            // Update notices the changed state and enters it; the new stamp makes Elapsed count
            // from this screen and not from the one it replaces.
            g_interfaceState = state;
            m_tickStamp      = g_interfaceClock();
        }
        return;
    }
    m_active = open;
    if (open) {
        g_interfaceState = state;
        if (state == INTERFACE_STATE_PAUSED && pauseSounds) PauseSounds(true);
        m_tickStamp = g_interfaceClock();
        InstallCallback(OnInput);
        return;
    }
    // Looks at the state being left, so it must come before the assignment below; otherwise
    // closing the pause menu would test the new state and could leave music and voice held.
    if (g_interfaceState == INTERFACE_STATE_PAUSED && pauseSounds) PauseSounds(false);
    g_interfaceState = state;
    m_cursor.ShowSystemCursor();
    // Hands the mouse and keys back to the player, the counterpart of installing OnInput on
    // opening.
    InstallCallback(cPlayer::OnInput);
}

// Music and voice hold; the effects go silent and come back at the player's
// level.
void cInterface::PauseSounds(bool pause)
{
    cSoundPlayer* sound = SoundPlayer();
    if (!sound) return;
    for (int handle : {GAME_SOUND_MUSIC, GAME_SOUND_VOICE}) {
        if (pause)
            sound->Pause(handle);
        else
            sound->Resume(handle);
    }
    // The game's own pause flag is not touched here, so an effect started through PlaySfx while
    // the menu is open is not silenced by this call.
    for (int handle = GAME_SOUND_FIRST_SFX; handle <= GAME_SOUND_LAST_SFX; ++handle)
        sound->SetVolume(handle, pause ? 0.0f : m_sfxLevel);
}

void cInterface::OnInput(cInputEvent* event)
{
    // Keeps only the latest event type of the first mouse button, in a variable shared with the
    // rest of the front end; other keys are ignored.
    if (event && event->m_key == KEY_MOUSE1) g_interfaceMouseButton = (unsigned char)event->m_type;
}

void cInterface::OnChar(char c)
{
    // A row of -1 means that no name is being entered, and characters are then dropped.
    if (m_hiscoreRow < 0 || m_hiscoreRow >= INTERFACE_HISCORES) return;
    char* name = m_hiscoreName[m_hiscoreRow];
    const size_t n = strnlen(name, INTERFACE_HISCORE_FIELD - 1);
    // Enter and Escape (27) both finish and save, but only once there is a character, so the entry
    // cannot be closed with an empty name.
    if (n > 0 && (c == '\r' || c == 27)) {
        PlayClick();
        SaveHiscores();
        m_hiscoreRow = -1;
    } else if (n > 0 && c == '\b') {
        name[n - 1] = '\0';
    } else if (c >= 33 && c <= 126 && n < (size_t)k_maxNameLength) {
        // Accepts printable ASCII without the space. The tenth character goes to index 9 and the
        // terminator to index 10; after that n is 10 and further ones are ignored.
        name[n]     = c;
        name[n + 1] = '\0';
    }
}

void cInterface::Update()
{
    const bool entered = g_interfaceState != m_lastState;
    if (entered) {
        if (Debug()) Debug()->Printf("[%d,%d]-[%s]", m_lastState, g_interfaceState, StateName(g_interfaceState));
        // Recorded before EnterState, so a state changed in there or in RunState differs again at
        // the next Update and gets its own entry.
        m_lastState = g_interfaceState;
        EnterState();
    }
    // Input is read before the cursor moves, and the cursor before RunState, so the screen works
    // with this step's pointer and keys.
    if (Input()) Input()->Update();
    if (InputMap()) InputMap()->Update(Input());
    m_cursor.Update();
    m_pointerX = m_cursor.GetX();
    m_pointerY = m_cursor.GetY();
    if (entered && Debug()) Debug()->Printf(".\n");
    RunState();
    if (entered && Debug()) Debug()->Printf("[EOS]\n");
}
