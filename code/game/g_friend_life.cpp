// A friend's damage and end: hits with the friendly-fire penalty and voices,
// the life check with the gun position it carries, the damage voices, smoke
// and fire, the losses counted, and destruction by kind.
#include "g_friend.h"

#include "g_game.h"
#include "g_sink.h"

#include <stdlib.h>

namespace {

// Damage enters through Hit, which lowers the life and has CheckLife judge what is left as a
// fraction of the described life. CheckLife copies the life to a carried gun position, then either
// counts the loss and calls Kill or starts smoke, fire and voices. Its results, m_destroyed and
// m_maxLife, are what FriendlyFire reads afterwards, so the check has to come first. Kill branches
// on m_state: an active friend is destroyed, while a ship already sinking only has its spray moved
// or stopped.
const float k_voiceQuiet    = 60.0f;   // seconds without another damage voice
const float k_fireFraction  = 0.25f;   // below: smoke, fire and voices
const float k_smokeFraction = 0.66f;   // below: smoke

const char* const k_friendlyFireVoices[] = {"audio\\dam_01_ffire.wav", "audio\\dam_02_ffire.wav",
                                            "audio\\dam_03_ffire.wav", "audio\\dam_04_ffire.wav"};

// A ship's damage voices: one of draw values picks a voice, the rest none.
struct cDamageVoices {
    // Also the divisor of the random draw, so it must not be 0. In these tables it gives a voice
    // about one time in five: 4 of 20, 3 of 15 or 2 of 10.
    int         draw;
    const char* voices[4];
};

const cDamageVoices k_battleshipVoices = {
    20, {"audio\\dam_01_bshp.wav", "audio\\dam_02_bshp.wav", "audio\\dam_03_bshp.wav", "audio\\dam_04_bshp.wav"}};
const cDamageVoices k_cruiserVoices = {
    20, {"audio\\dam_01_cruz.wav", "audio\\dam_02_cruz.wav", "audio\\dam_03_cruz.wav", "audio\\dam_04_cruz.wav"}};
const cDamageVoices k_destroyerVoices = {
    15, {"audio\\dam_02_dest.wav", "audio\\dam_03_dest.wav", "audio\\dam_04_dest.wav", nullptr}};
const cDamageVoices k_escortVoices = {
    15, {"audio\\dam_02_scrt.wav", "audio\\dam_03_scrt.wav", "audio\\dam_04_scrt.wav", nullptr}};
const cDamageVoices k_landingCraftVoices = {10, {"audio\\attack_01_05.wav", "audio\\attack_02_05.wav", nullptr, nullptr}};
const cDamageVoices k_helpVoices = {
    20, {"audio\\dam_01_help.wav", "audio\\dam_02_help.wav", "audio\\dam_03_help.wav", "audio\\dam_04_help.wav"}};

// Null for a ship without a kind.
const cDamageVoices* DamageVoicesOf(int kind)
{
    switch (kind) {
    case FRIEND_SHIP_BATTLESHIP: return &k_battleshipVoices;
    case FRIEND_SHIP_CRUISER: return &k_cruiserVoices;
    case FRIEND_SHIP_DESTROYER: return &k_destroyerVoices;
    case FRIEND_SHIP_ESCORT: return &k_escortVoices;
    case FRIEND_SHIP_LCS: return &k_landingCraftVoices;
    case FRIEND_SHIP_CARRIER:
    case FRIEND_SHIP_LCI:
    case FRIEND_SHIP_LST:
    case FRIEND_SHIP_PTBOAT:
    case FRIEND_SHIP_REPAIR: return &k_helpVoices;
    default: return nullptr;
    }
}

// The smoke's height over a plane, structure or resupply carrier, by kind.
const float k_smokeHeights[] = {10.0f, 5.0f, 0.0f, 20.0f, 35.0f, 40.0f, 10.0f};

} // namespace

void cFriend::Hit(cEntity* other)
{
    cGame* game = Game();
    const float damage = other->GetDamage();
    // The enemy's supply acts as a percentage on top of the damage: a hit of 40 at a supply of 50
    // takes 60 life. The camera shake and the score penalty below use the plain 40.
    m_life -= damage + damage * game->m_enemySupply * 0.01f;
    if (IsCurrentGunPos()) game->ShakeCamera(damage);
    m_collideState = ENT_COLLIDE_HIT;
    CheckLife();
    if (m_destroyed) m_onRadar = false;
    if (other->GetType() == ENT_TYPE_PLAYER_AMMO) FriendlyFire(damage);
}

// The player's own shells cost score; a kill always has its voice.
void cFriend::FriendlyFire(float damage)
{
    cGame* game = Game();
    if (m_destroyed) {
        // Destroying a friend costs twice its full life, so one described with 500 costs 1000
        // points. This branch neither looks at the voice timer nor restarts it.
        game->AddScore(-(int)(2.0f * m_maxLife));
        game->PlayVo(k_friendlyFireVoices[rand() % 4], false, false);
        return;
    }
    game->AddScore(-(int)(damage / 2.0f));
    if (m_voiceTimer > 0.0f) return;
    // One draw decides both whether a voice plays and which: 0 to 3 of 40 are indexes into the
    // four voices, the other 36 stay silent. The timer is shared with PlayDamageVoice, so a damage
    // voice started by the same hit's CheckLife already silences this one.
    const int r = rand() % 40;
    if (r >= 4) return;
    game->PlayVo(k_friendlyFireVoices[r], false, false);
    m_voiceTimer = k_voiceQuiet;
}

void cFriend::CheckLife()
{
    cGame* game = Game();
    // The thresholds below are strict: 200 left of 800 is exactly 0.25 and still gives smoke
    // alone, while 199 adds the fire.
    const float f = m_life / m_desc.life;
    // Cleared on every check, so it tells only whether this check counted a loss; CountLoss is
    // what sets it again.
    m_destroyed = false;
    m_maxLife   = m_desc.life;
    if (CarriesGunPos()) {
        game->m_gunPos[m_gunPos].m_health = m_life;
        if (f <= 0.0f) {
            RemoveGunPos();
            game->SetExplosionLight(GetPosition());
        }
    }
    if (f <= 0.0f) {
        // The loss must be counted before Kill, because BlowUpBunker changes m_type to
        // ENT_TYPE_FRIEND, which CountLoss does not count.
        CountLoss();
        // The world and the player's surroundings stay whatever their life.
        if (m_type != ENT_TYPE_WORLD && m_type != ENT_TYPE_PLAYER) Kill(ENT_KILL_CONTACT);
    } else if (f < k_fireFraction) {
        if (m_type == ENT_TYPE_FRIEND_SHIP) PlayDamageVoice();
        ShowDamage(true);
    } else if (f < k_smokeFraction) {
        ShowDamage(false);
    }
}

void cFriend::CountLoss()
{
    int* lost = Game()->m_friendLost;
    switch (m_type) {
    case ENT_TYPE_FRIEND_PLANE: ++lost[GAME_STAT_PLANES]; break;
    case ENT_TYPE_FRIEND_STRUCTURE: ++lost[GAME_STAT_STRUCTURES]; break;
    case ENT_TYPE_FRIEND_SHIP:
        if (m_isLCS) {
            ++lost[GAME_STAT_LANDING_CRAFT];
            StopEngineSound();
        } else {
            ++lost[GAME_STAT_SHIPS];
        }
        break;
    // Other types, such as the resupply carrier, leave here without being counted or marked
    // destroyed, so FriendlyFire charges a hit on them by its damage alone.
    default: return;
    }
    m_destroyed = true;
}

void cFriend::PlayDamageVoice()
{
    const cDamageVoices* voices = DamageVoicesOf(m_kind);
    if (!voices || m_voiceTimer > 0.0f) return;
    const int r = rand() % voices->draw;
    // The range test has to stand before the lookup, since draws run past the four entries. A null
    // entry counts as silence too: a destroyer's draw of 3 plays nothing.
    if (r >= 4 || !voices->voices[r]) return;
    Game()->PlayVo(voices->voices[r], false, false);
    m_voiceTimer = k_voiceQuiet;
}

bool cFriend::DamageOffsets(cVector3& smoke, cVector3& fire) const
{
    if (m_type == ENT_TYPE_FRIEND_PLANE || m_type == ENT_TYPE_FRIEND_STRUCTURE || m_type == ENT_TYPE_FRIEND_RESUPPLY) {
        // The kind indexes k_smokeHeights, which has one height for each structure kind from 0 to
        // 6. FRIEND_KIND_NONE is turned away here; a new structure kind needs both a height and a
        // higher bound.
        if (m_kind < 0 || m_kind > FRIEND_STRUCTURE_OTHER) return false;
        smoke = fire = cVector3(0.0f, k_smokeHeights[m_kind], 0.0f);
        // The two bunkers burn behind the gun they carry.
        if (CarriesGunPos() && (m_kind == FRIEND_STRUCTURE_BUNKER_BIG || m_kind == FRIEND_STRUCTURE_BUNKER_SMALL)) {
            smoke.z = -3.0f;
            fire.z  = -6.0f;
        }
        return true;
    }
    smoke = fire = cVector3(m_type == ENT_TYPE_PLAYER ? -60.0f : 0.0f, 0.0f, 0.0f);
    return true;
}

void cFriend::ShowDamage(bool fire)
{
    cVector3 smokeAt, fireAt;
    const bool placed = DamageOffsets(smokeAt, fireAt);
    if (placed) StartEmitter(0, "ship_smoke", smokeAt);
    else StartEmitter(0, "ship_smoke");
    if (!fire) return;
    if (placed) StartEmitter(1, "ship_fire", fireAt);
    else StartEmitter(1, "ship_fire");
    // An oil tank throws its impact at every check that finds it below a quarter of its life,
    // before it is destroyed.
    if (m_type == ENT_TYPE_FRIEND_STRUCTURE && m_kind == FRIEND_STRUCTURE_OIL_TANK)
        SpawnImpact(m_desc.impactEntity, GetPosition());
}

void cFriend::RemoveGunPos()
{
    // CheckLife and Kill both come here for the same death; the m_alive test keeps a position that
    // is already gone from being removed again.
    if (CarriesGunPos() && Game()->m_gunPos[m_gunPos].m_alive) Game()->RemoveGunPos(m_gunPos);
}

void cFriend::Kill(int kind)
{
    // A second Kill must not repeat the impact, the voice or the removal of the gun. Planes,
    // structures and bunker wrecks return at once; only a ship goes on to its spray.
    if (m_state != ENT_STATE_ACTIVE) {
        // A sinking wreck's spray wanders, or dies down.
        if (m_type != ENT_TYPE_FRIEND_SHIP) return;
        // About one call in a hundred ends the spray by chance, and any call does once the ship
        // lies below SINK_BLAST_DEPTH.
        if (rand() % 100 == 0 || GetPosition().y < SINK_BLAST_DEPTH)
            StopEmitters();
        else
            MoveSinkSpray();
        return;
    }
    m_impact.SetState(ENT_STATE_ACTIVE);
    RemoveGunPos();
    if (m_type == ENT_TYPE_FRIEND_SHIP)
        KillShip();
    else
        KillOther(kind);
    if (IsNameSet(m_desc.voDestroyed)) Game()->PlayVo(m_desc.voDestroyed, false, false);
}

void cFriend::KillShip()
{
    const cVector3 at = GetPosition();
    m_state = ENT_STATE_INACTIVE;
    m_flags = 0;
    m_move.Sink();
    StartEmitter(0, "ship_destroyed_smoke");
    // The three emitters are reused: slot 0 changes to the wreck's smoke, the fire in slot 1 goes
    // out, and slot 2 becomes the spray that later Kill calls move.
    m_emitters[1].SetState(ENT_STATE_INACTIVE);
    StartEmitter(2, "sink_water", cVector3(0.0f));
    SpawnImpact(m_desc.impactEntity, at);
    Game()->SetExplosionLight(at);
}

void cFriend::KillOther(int kind)
{
    // This holds for everything but the two bunkers, for which BlowUpBunker replaces it with the
    // inactive state.
    m_state = ENT_STATE_DEAD;
    // A bunker's own explosion is its only one: it stays as a wreck.
    if (m_name == "a_bunker_big") {
        BlowUpBunker("P_bnkrBg_k");
        return;
    }
    if (m_name == "a_bunker_small") {
        BlowUpBunker("P_bnkrSm_k");
        return;
    }
    const cVector3 at = GetPosition();
    switch (kind) {
    case ENT_KILL_CONTACT: SpawnImpact(m_desc.impactEntity, at); break;
    case ENT_KILL_WATER: SpawnImpact(m_desc.impactWater, at); break;
    case ENT_KILL_LAND: SpawnImpact(m_desc.impactLand, at); break;
    // An unlisted kind leaves no impact, but the friend is dead all the same.
    default: break;
    }
}

void cFriend::BlowUpBunker(const char* wreckModel)
{
    const cVector3 at = GetPosition();
    SpawnImpact(m_desc.impactEntity, at);
    Game()->SetExplosionLight(at);
    if (ModelManager()) m_model.Create(ModelManager()->GetModelDesc(wreckModel));
    StopEmitters();
    StopWeapons();
    m_state = ENT_STATE_INACTIVE;
    m_flags = 0;
    // With the new type, further checks no longer count the wreck as a lost structure, and Kill
    // ignores it because it is neither active nor a ship.
    m_type  = ENT_TYPE_FRIEND;
}
