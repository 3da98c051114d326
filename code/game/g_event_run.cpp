// The event runner: one pass over the level's records every play step.
#include "g_event_mngr.h"

#include "g_entity.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_move_desc.h"

#include "../engine/dbg_win.h"
#include "../engine/snd_main.h"
#include "../engine/ui_text.h"

namespace {

// The clock counts play steps, not real time: sixty calls of Update make one second of script
// time.
const float k_step = 1.0f / 60.0f;
const float k_textX = 0.02f;
const float k_textY = 0.1f;

// Script numbers arrive unchecked from the parser, so this must pass before one is used as an
// index into the gun positions.
bool IsGunPos(int n, const char* what)
{
    if (n >= 0 && n < GAME_GUN_POSITIONS) return true;
    if (Debug()) Debug()->Printf("\n<< cEventManager::Update() - %s %d is not one of 0 to %d >>\n", what, n,
                                 GAME_GUN_POSITIONS - 1);
    return false;
}

// Records hold names, not pointers, so the entity is looked up when the record runs. Callers must
// test for null.
cEntity* LiveEntity(const std::string& name)
{
    return EntityManager() ? EntityManager()->GetEntity(name) : nullptr;
}

} // namespace

// Delays add up, because the clock restarts after each record that runs: records with times 2 and
// 3 run about 2 and 5 seconds after the start. A run of records with time 0 goes through in a
// single pass.
void cEventManager::Update()
{
    m_clock += k_step;
    for (m_current = 0; m_current < m_events.size(); ++m_current) {
        cEvent& event = m_events[m_current];
        if (event.m_done) continue;
        // Leaves the pass instead of skipping on, which keeps the script in file order.
        if (m_clock < event.m_time) return;
        const bool endPass = RunEvent(event);
        // Also reset when the record only waits, so a waiting record with time 1 is tested about
        // once a second, not every step.
        m_clock = 0.0f;
        if (endPass || m_events.empty()) return;
    }
}

// A subtitle only while subtitles are on.
void cEventManager::ShowText(const std::string& text, float seconds)
{
    if (!Game()->m_subtitles || !TextManager()) return;
    m_subtitle = text;
    TextManager()->DeleteAllMessages();
    // A negative time becomes 0 first, since converting a negative float to unsigned is undefined.
    // 2.5 seconds become 2500.
    const float ms = seconds > 0.0f ? seconds * 1000.0f : 0.0f;
    TextManager()->AddMessage(m_subtitle.c_str(), k_textX, k_textY, (unsigned int)ms, TEXT_TYPEWRITER);
}

// An empty name is one the parser refused: nothing plays.
void cEventManager::PlayScriptSfx(const cEvent& event)
{
    if (event.m_sound.empty() || !SoundPlayer()) return;
    const int handle = SoundPlayer()->LoadSound(event.m_sound, 0, 0);
    // Only the number 1 loops; any other value plays the sound once.
    const bool loop = event.m_loop == 1;
    Game()->PlaySfx(handle, loop, 1.0f);
    // Kept so that DeleteAllEvents can stop the loop when the level's records go.
    if (loop && handle != 0) m_loopingSounds.push_back(handle);
}

// Works in two stages. The first switch holds the records that decide for themselves whether they
// are done; the rest are marked done and then run once by the second switch.
bool cEventManager::RunEvent(cEvent& event)
{
    cGame* game = Game();
    switch (event.m_type) {
    case EVENT_SOUND:
    case EVENT_NONE:
    case EVENT_PLAY_LEVEL:
        // Never done: it runs again in every pass that reaches it.
        return false;
    case EVENT_CLEAR_ENTITY: {
        const int planes = EntityManager() ? EntityManager()->GetEnemyPlaneCount() : 0;
        // With a value of 2 the script waits while three or more enemy planes remain and goes on
        // at two. Without an entity manager the count is 0.
        if (planes > event.m_values[0]) return true;
        event.m_done = true;
        return false;
    }
    case EVENT_WAIT_DONE:
        // Goes on when the level is decided, the half is done, or neither side has a landing craft
        // counted.
        if (game->m_LevelLost || game->m_LevelWon || game->m_halfDone ||
            (game->m_friendTotal[GAME_STAT_LANDING_CRAFT] == 0 && game->m_enemyTotal[GAME_STAT_LANDING_CRAFT] == 0)) {
            event.m_done = true;
            game->m_halfDone = false;
            game->m_waitDone = true;
            return false;
        }
        if (!game->m_lossNoted) return true;
        event.m_done = true;
        // The first wait passed only sets m_waitDone; a loss noted at a later wait finds it set
        // and loses the level. EVENT_START_LEVEL clears it again.
        if (game->m_waitDone) game->m_LevelLost = true;
        game->m_waitDone = true;
        return false;
    default:
        break;
    }

    // Marked before the work, because a record that ends the level may empty the list and leave
    // this reference dangling. A record whose entity or move is missing is therefore not tried
    // again.
    event.m_done = true;
    switch (event.m_type) {
    case EVENT_PLAY_SFX:
        PlayScriptSfx(event);
        break;
    case EVENT_PLAY_MUSIC:
        game->PauseSounds(false);
        if (!event.m_sound.empty()) game->PlayMusicFile(event.m_sound, event.m_loop == 1);
        break;
    case EVENT_PLAY_VO:
        if (!event.m_sound.empty()) game->PlayVo(event.m_sound, false, false);
        break;
    case EVENT_TEXT:
        ShowText(event.m_text, event.m_textTime);
        break;
    case EVENT_ADD_ENTITY:
        AddEntity(event);
        break;
    case EVENT_REMOVE_ENTITY:
        if (cEntity* entity = LiveEntity(event.m_name)) entity->SetState(ENT_STATE_DEAD);
        break;
    case EVENT_DAMAGE_ENTITY:
        if (cEntity* entity = LiveEntity(event.m_name)) entity->SubLife(event.m_damage);
        break;
    case EVENT_MOVE_ENTITY:
        if (cEntity* entity = LiveEntity(event.m_name)) {
            if (const cMoveDesc* move = MoveManager() ? MoveManager()->GetMoveDesc(event.m_move) : nullptr)
                entity->SetMove(move);
        }
        break;
    case EVENT_MOVE_SOUND_TEXT_ENTITY: {
        cEntity* entity = LiveEntity(event.m_name);
        // An entity that is gone or no longer active takes its voice and subtitle with it; a
        // missing move alone does not.
        if (!entity || entity->GetState() != ENT_STATE_ACTIVE) break;
        if (const cMoveDesc* move = MoveManager() ? MoveManager()->GetMoveDesc(event.m_move) : nullptr)
            entity->SetMove(move);
        if (!event.m_sound.empty()) game->PlayVo(event.m_sound, false, false);
        ShowText(event.m_text, event.m_textTime);
        break;
    }
    case EVENT_ADD_AMMO:
        if (IsGunPos(event.m_gunKind, "ammunition slot")) game->AddAmmo(event.m_gunKind, event.m_values[0], true);
        break;
    case EVENT_SET_AMBIENT:
        game->SetAmbient(event.m_colour.x, event.m_colour.y, event.m_colour.z);
        break;
    case EVENT_SET_CLEAR_COLOR:
        game->SetClearColor(event.m_colour.x, event.m_colour.y, event.m_colour.z);
        break;
    case EVENT_SET_SUN: {
        // A zero vector has no direction to normalise.
        const cVector3 toSun = VectorLengthSq(event.m_vector) > 0.0f ? VectorNormalize(-event.m_vector) : cVector3(0.0f);
        // The script's vector is turned round and scaled to length 1: (0, -2, 0) becomes (0, 1,
        // 0).
        game->SetSun(event.m_colour.x, event.m_colour.y, event.m_colour.z, toSun);
        break;
    }
    case EVENT_START_AREA:
        game->SetArea(event.m_values[0]);
        game->PauseSounds(true);
        break;
    case EVENT_END_AREA:
        // Reaching the end of the area wins unless a loss was noted on the way.
        if (game->m_lossNoted) {
            game->m_LevelLost = true;
            game->SetGameOver();
        } else {
            game->SetGameWon();
        }
        game->SetQuitGame();
        return true;
    case EVENT_START_LEVEL:
        // Clears what EVENT_WAIT_DONE tests, so results of the previous level do not let it pass.
        // With both totals at 0 that wait passes at once until a landing craft is added.
        game->m_friendTotal[GAME_STAT_LANDING_CRAFT] = game->m_enemyTotal[GAME_STAT_LANDING_CRAFT] = 0;
        game->m_lcsAshore = 0;
        game->m_LevelWon = game->m_LevelLost = game->m_halfDone = game->m_lossNoted = game->m_waitDone = false;
        break;
    case EVENT_GAME_WON:
        game->SetGameWon();
        game->SetQuitGame();
        return true;
    case EVENT_ADD_ENTITY3:
        AddFormationEnemy(event);
        break;
    case EVENT_ADD_GUNPOS:
        // No carrier stands behind this gun position, so its health is a fixed 100 where
        // AddEntityGun passes the carrier's life.
        game->AddWeapon(event.m_gunKind, event.m_move, event.m_mountPos, 100.0f, false, 0);
        break;
    case EVENT_ADD_ENTITY_GUN:
        AddEntityGun(event);
        break;
    case EVENT_SET_LENS_FLARE:
        // For this record the parser stores the gun position's number in m_gunKind and the on/off
        // switch in m_emplacement.
        if (IsGunPos(event.m_gunKind, "gun position"))
            game->m_gunPos[event.m_gunKind].m_lensFlare = event.m_emplacement != 0;
        break;
    case EVENT_END_WAVE:
        game->EndWave();
        break;
    default:
        // "event_wait:", "event_end_level:" and "event_add_weapon:" only take their time.
        break;
    }
    return false;
}
