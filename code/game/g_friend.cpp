// Friends: set-up from their descriptions, the step (movement, weapons and
// emitters, the resupply carrier's arrival, the landing of landing craft,
// sinking, the engine sound) and drawing.
#include "g_friend.h"

#include "../engine/snd_main.h"
#include "g_game.h"
#include "g_model_draw.h"
#include "g_move_desc.h"
#include "g_sink.h"

#include <math.h>
#include <stdlib.h>

namespace {

const char  k_sourceFile[]   = "code\\game\\g_friend";
const float k_step           = 1.0f / 60.0f;
// 30 units, kept squared so that the test needs no square root.
const float k_resupplyReach2 = 900.0f;     // squared distance from the origin
const int   k_landingScore   = 500;
// A sinking ship counts as sunk once it has settled below the first depth,
// or in any case below the second.
const float k_sunkSpeed      = 0.01f;
const float k_sunkSettled    = -10.0f;
const float k_sunkDepth      = -150.0f;

struct cNamedKind {
    const char* name;
    int         kind;
};

const cNamedKind k_shipKinds[] = {
    {"a_battleship", FRIEND_SHIP_BATTLESHIP}, {"a_carrier", FRIEND_SHIP_CARRIER}, {"a_cruiser", FRIEND_SHIP_CRUISER},
    {"a_destroyer", FRIEND_SHIP_DESTROYER},   {"a_escort", FRIEND_SHIP_ESCORT},   {"a_lci", FRIEND_SHIP_LCI},
    {"a_lcs", FRIEND_SHIP_LCS},               {"a_lst", FRIEND_SHIP_LST},         {"a_ptboat", FRIEND_SHIP_PTBOAT},
    {"a_repair", FRIEND_SHIP_REPAIR},
};

const cNamedKind k_structureKinds[] = {
    {"a_bunker_big", FRIEND_STRUCTURE_BUNKER_BIG}, {"a_bunker_small", FRIEND_STRUCTURE_BUNKER_SMALL},
    {"a_sandbag", FRIEND_STRUCTURE_SANDBAG},       {"P_hnger", FRIEND_STRUCTURE_HANGAR},
    {"P_grdtwr", FRIEND_STRUCTURE_GUARD_TOWER},    {"P_oiltnk", FRIEND_STRUCTURE_OIL_TANK},
};

// The table's length comes from the array type, so rows can be added without keeping a count.
// Names must match exactly, including case.
template <size_t N>
int KindOf(const std::string& name, const cNamedKind (&table)[N], int otherwise)
{
    for (const cNamedKind& entry : table)
        if (name == entry.name) return entry.kind;
    return otherwise;
}

} // namespace

cFriend::cFriend() = default;

// Gives back the engine loop if it is still held; after RunAground has stopped it, this does
// nothing.
cFriend::~cFriend()
{
    StopEngineSound();
}

// Sets the friend up from its description. The order matters: the type word is read after
// StartActive has given the plain friend type, which stays when the word is not a known one, and
// the later steps build on the type and name.
void cFriend::Init(const cFriendDesc* desc, const cMoveDesc* moveDesc)
{
    // A null description leaves the object as it was and adds nothing to the totals.
    if (!desc) return;
    // A copy of its own, since the sound buffer number written into it belongs to this friend
    // alone.
    m_desc         = *desc;
    StartActive(ENT_TYPE_FRIEND, m_desc.name);
    TakeBody(m_desc);
    m_voiceTimer = 0.0f;
    m_isWater    = false;
    m_onRadar    = false;
    m_sinkBlasts = true;
    m_isLCS      = false;
    m_kind       = FRIEND_KIND_NONE;

    SetTypeFromDesc();
    if (m_desc.collide != 0) m_flags |= ENT_FLAG_COLLIDABLE;
    StartEngineSound();
    if (IsNameSet(m_desc.model) && ModelManager()) m_model.Create(ModelManager()->GetModelDesc(m_desc.model));
    StartWeapons();
    // Has to come before the landing craft's trail is started, or this loop would switch the trail
    // off again.
    for (cEmitter& emitter : m_emitters) {
        emitter.SetState(ENT_STATE_INACTIVE);
        emitter.SetOwner(this);
    }
    if (m_name == "a_lcs") {
        m_isLCS = true;
        StartEmitter(2, "water_trail2", cVector3(0.0f, 0.0f, -35.0f));
        // SetTypeFromDesc has already counted a craft of the ship type among the ships, so it is
        // moved over: with 4 ships before, the ships go to 5 and back to 4 while the landing craft
        // rise by one.
        ++Game()->m_friendTotal[GAME_STAT_LANDING_CRAFT];
        --Game()->m_friendTotal[GAME_STAT_SHIPS];
    }
    m_move.SetDesc(moveDesc);
    if (m_type == ENT_TYPE_FRIEND_SHIP || m_type == ENT_TYPE_FRIEND_RESUPPLY) m_move.SetApplyRoll(false);
    // Armed by name, not by type, and cleared by ServeResupply after one delivery.
    m_resupply = m_name == "resupply";
}

// Besides the type this sets the radar mark and the level's totals: ships, structures and planes
// get both, while the world, the player and the resupply carrier get neither. It adds to the
// totals on each call, so it must run once per friend.
void cFriend::SetTypeFromDesc()
{
    cGame* game = Game();
    const std::string& word = m_desc.type;
    if (word == "ENT_TYPE_WORLD") {
        m_type    = ENT_TYPE_WORLD;
        m_isWater = m_name == "water";
    } else if (word == "ENT_TYPE_PLAYER") {
        m_type = ENT_TYPE_PLAYER;
    } else if (word == "ENT_TYPE_FRIEND_SHIP") {
        m_onRadar = true;
        ++game->m_friendTotal[GAME_STAT_SHIPS];
        m_type = ENT_TYPE_FRIEND_SHIP;
        // A ship with an unlisted name is still counted, with kind NONE; an unlisted structure
        // gets a kind of its own, OTHER.
        m_kind = KindOf(m_name, k_shipKinds, FRIEND_KIND_NONE);
    } else if (word == "ENT_TYPE_FRIEND_STRUCTURE") {
        m_onRadar = true;
        ++game->m_friendTotal[GAME_STAT_STRUCTURES];
        m_type = ENT_TYPE_FRIEND_STRUCTURE;
        m_kind = KindOf(m_name, k_structureKinds, FRIEND_STRUCTURE_OTHER);
    } else if (word == "ENT_TYPE_FRIEND_PLANE") {
        m_onRadar = true;
        ++game->m_friendTotal[GAME_STAT_PLANES];
        m_type = ENT_TYPE_FRIEND_PLANE;
    } else if (word == "ENT_TYPE_FRIEND_RESUPPLY") {
        m_type = ENT_TYPE_FRIEND_RESUPPLY;
    }
}

void cFriend::StartEngineSound()
{
    m_desc.soundBuffer = 0;
    m_soundHeld        = StartEngineLoop(m_desc.sound, m_desc.soundHandle, m_desc.soundBuffer);
}

// Only this friend's duplicate: others of the same name play on the rest.
void cFriend::StopEngineSound()
{
    // Makes repeated calls harmless: RunAground and the destructor may both come here, and the
    // loop must be given back only once.
    if (!m_soundHeld) return;
    m_soundHeld = false;
    StopEngineLoop(m_desc.soundHandle, m_desc.soundBuffer);
}

void cFriend::StartWeapons()
{
    cWeaponManager* weapons = WeaponManager();
    if (!weapons) return;
    if (IsNameSet(m_desc.weaponPrimary)) m_primary.Init(weapons->GetWeaponDesc(m_desc.weaponPrimary));
    if (IsNameSet(m_desc.weaponSecondary)) m_secondary.Init(weapons->GetWeaponDesc(m_desc.weaponSecondary));
}

void cFriend::StartEmitter(int i, const char* descName)
{
    cEmitter& emitter = m_emitters[i];
    emitter.SetState(ENT_STATE_ACTIVE);
    if (EmitterManager()) emitter.SetDesc(EmitterManager()->GetEmitterDesc(descName));
}

void cFriend::StartEmitter(int i, const char* descName, const cVector3& offset)
{
    StartEmitter(i, descName);
    m_emitters[i].SetOffset(offset);
}

void cFriend::StopEmitters()
{
    for (cEmitter& emitter : m_emitters) emitter.SetState(ENT_STATE_INACTIVE);
}

void cFriend::StopWeapons()
{
    m_primary.SetState(ENT_STATE_INACTIVE);
    m_secondary.SetState(ENT_STATE_INACTIVE);
}

// Each friend has a single impact object, so a new blast takes over the one before it. An unset
// name or a missing description leaves the running impact alone.
void cFriend::SpawnImpact(const std::string& descName, const cVector3& position)
{
    if (!IsNameSet(descName) || !ImpactManager()) return;
    const cImpactDesc* desc = ImpactManager()->GetImpactDesc(descName);
    if (!desc) return;
    m_impact.SetState(ENT_STATE_ACTIVE);
    m_impact.Init(desc, position, nullptr, false, false);
}

// One play step. The move runs before the weapons, emitters and sinking, so these work with this
// step's world matrix and position and not the last one's.
void cFriend::Update()
{
    cGame* game = Game();
    if (m_state == ENT_STATE_ACTIVE) UpdateAI();
    // The player's entity follows the camera, and it is placed before the move builds the world
    // matrix from the position.
    if (m_type == ENT_TYPE_PLAYER) m_move.SetPosition(game->m_cameraPos);
    if (m_voiceTimer > 0.0f) m_voiceTimer -= k_step;

    const bool landingCraft = m_type == ENT_TYPE_FRIEND_SHIP && m_isLCS;
    m_world = m_move.Update(m_gunPos, landingCraft);
    m_model.Update();
    if (CarriesGunPos()) game->m_gunPos[m_gunPos].m_model.Update();

    ServeResupply();
    UpdateWeaponsAndEmitters();
    TestSurface();
    if (m_move.GetType() == MOVE_TYPE_SINK) UpdateSinking();
    UpdateEngineSound();
}

void cFriend::ServeResupply()
{
    // At (20, 0, 20) the square is 800 and the player is resupplied; at (30, 0, 0) it is 900,
    // which is not yet near enough.
    if (!m_resupply || VectorLengthSq(GetPosition()) >= k_resupplyReach2) return;
    Game()->ResupplyPlayer();
    m_resupply = false;
}

void cFriend::UpdateWeaponsAndEmitters()
{
    if (m_state == ENT_STATE_ACTIVE) {
        const cVector3 forward(0.0f, 0.0f, 1.0f);
        // The list holds pointers because a braced list of the weapons themselves would update
        // copies.
        for (cWeapon* weapon : {&m_primary, &m_secondary})
            if (weapon->GetState() == ENT_STATE_ACTIVE) weapon->UpdateWeapon(m_world, forward);
    }
    m_emitters[0].Update();
    m_emitters[1].Update();
    // Below high detail this emitter stands still but keeps its state, so the tests for an active
    // emitter 2 in RunAground and UpdateSinking give the same answer at each detail level.
    if (Game()->GetLod() == INTERFACE_LOD_HIGH) m_emitters[2].Update();
}

// Decides what touching the surface does: anything but a ship is killed by water, and a floating
// ship runs aground on land. Friends on a path or already sinking are left out, as are the world
// and structures.
void cFriend::TestSurface()
{
    const int move = m_move.GetType();
    if (m_state != ENT_STATE_ACTIVE || m_type == ENT_TYPE_WORLD || m_type == ENT_TYPE_FRIEND_STRUCTURE ||
        move == MOVE_TYPE_PATH || move == MOVE_TYPE_SINK)
        return;
    const int surface = GetSurface();
    if (surface == ENT_SURFACE_WATER && m_type != ENT_TYPE_FRIEND_SHIP)
        Kill(ENT_KILL_WATER);
    else if (surface == ENT_SURFACE_LAND && m_type == ENT_TYPE_FRIEND_SHIP && move == MOVE_TYPE_FLOAT)
        RunAground();
}

// A landing craft that reaches the shore counts once as ashore, in the count
// both sides share.
void cFriend::RunAground()
{
    m_move.SetBeached();
    // No longer a ship, so TestSurface does not run it aground again in the next step and the
    // landing is counted once.
    m_type = ENT_TYPE_FRIEND;
    // Init starts emitter 2 only for "a_lcs", so the active emitter marks a landing craft here. It
    // must be tested before StopEmitters switches it off; another ship is beached without count or
    // score.
    if (m_emitters[2].GetState() != ENT_STATE_ACTIVE) return;
    StopEmitters();
    StopWeapons();
    StopEngineSound();
    ++Game()->m_lcsAshore;
    Game()->AddScore(k_landingScore);
}

void cFriend::UpdateSinking()
{
    const cVector3 at = GetPosition();
    // At -20 a ship counts as sunk when its vertical speed is 0.005 but not when it is 0.5; at
    // -151 it counts as sunk at any speed.
    const bool sunk = (fabsf(m_move.GetVelocity().y) < k_sunkSpeed && at.y < k_sunkSettled) || at.y < k_sunkDepth;
    if (sunk) {
        StopEmitters();
        // A sunk ship stays in the level without emitters until it is deeper than this, and only
        // then is it marked dead.
        if (at.y < SINK_REMOVE_DEPTH) m_state = ENT_STATE_DEAD;
        return;
    }
    if (m_emitters[2].GetState() != ENT_STATE_ACTIVE) return;
    // Runs ahead of the blast test so that the spray moves every step, even when no blast is due;
    // a blast then starts from the same offset.
    const cVector3 spray = MoveSinkSpray();
    const bool mayBlast = m_kind != FRIEND_SHIP_LCS && m_kind != FRIEND_SHIP_PTBOAT;
    if (!m_sinkBlasts || !mayBlast || !SinkBlastDue(at.y)) return;
    // Each blast has one chance in three of being the last, so a ship that sinks for long enough
    // makes three on average.
    if (rand() % 3 == 0) m_sinkBlasts = false;
    const cVector3 blast = SinkBlastPoint(spray, m_world);
    SpawnImpact(m_desc.impactEntity, blast);
    if (at.y > SINK_LIGHT_DEPTH) Game()->SetExplosionLight(blast);
}

cVector3 cFriend::MoveSinkSpray()
{
    const cVector3 spray = SinkSprayOffset(m_boxMin[0], m_boxMax[0]);
    m_emitters[2].SetOffset(spray);
    return spray;
}

void cFriend::UpdateEngineSound()
{
    // The buffer number goes along with the handle, so only this friend's duplicate of the sound
    // is moved.
    if (m_soundHeld && SoundPlayer())
        SoundPlayer()->Set3DParams(m_desc.soundHandle, m_desc.soundBuffer, GetPosition(), cVector3(0.0f), 80.0f,
                                   400.0f);
}

void cFriend::Render(cRenderer* renderer)
{
    cGame* game = Game();
    // While the player mans this friend's gun position, that position's model is drawn in place of
    // the hull, and the friend's own weapons are not drawn either.
    if (IsCurrentGunPos()) {
        DrawModelAt(renderer, game->m_gunPos[m_gunPos].m_model, m_world,
                    {"\n<< cFriend::Render()", "Error setting world transform (player env). >>", k_sourceFile,
                     __LINE__},
                    GetLOD());
        return;
    }
    for (cWeapon* weapon : {&m_primary, &m_secondary})
        if (weapon->GetState() == ENT_STATE_ACTIVE) weapon->Render(renderer);
    // Blood mode swaps the model for the water only. The reference avoids copying a model for each
    // frame.
    cModel& model = m_isWater && game->m_bloodMode ? game->m_bloodModel : m_model;
    DrawModelAt(renderer, model, m_world,
                {"\n<< cFriend::Render()", "Error setting world transform. >>", k_sourceFile, __LINE__}, GetLOD());
}
