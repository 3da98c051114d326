// Impacts and the impact file: "impact" structs of the typed data file with
// repeatable "emitter" sub-structs, each record cleared before its keys are
// read, unknown keys skipped.
#include "g_impact.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "../engine/snd_main.h"
#include "g_data_values.h"
#include "g_emitter.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_trail.h"

#include <d3dx8math.h>

namespace {

// A sixteenth: an owner moving 16 units a step starts its emitters at 1.
const float    k_inheritedShare = 0.0625f;   // of the owner's own motion
const cVector3 k_trailAcceleration(0.0f, -0.02f, 0.0f);

// The part of a trail's parameters that depends on its look; AddTrails joins it with the
// directions and speeds of the burst.
struct cTrailKind {
    float     life;
    float     tailFactor;
    float     width;
    uint16_t  kind;
    D3DXCOLOR head;
    D3DXCOLOR tail;
};

// Colours are red, green, blue, alpha. Fire and spark run from opaque yellow at the head to a tail
// with alpha 0, while both smokes are opaque black at either end.
const cTrailKind k_fire       = {2.0f, 15.0f, 1.0f, 0, D3DXCOLOR(1, 1, 0, 1), D3DXCOLOR(0, 0, 0, 0)};
const cTrailKind k_smoke      = {2.0f, 1.0f, 1.0f, 1, D3DXCOLOR(0, 0, 0, 1), D3DXCOLOR(0, 0, 0, 1)};
const cTrailKind k_spark      = {1.0f, 2.0f, 0.5f, 0, D3DXCOLOR(1, 1, 0, 1), D3DXCOLOR(0, 0, 0, 0)};
const cTrailKind k_sparkSmoke = {1.0f, 2.0f, 2.0f, 1, D3DXCOLOR(0, 0, 0, 1), D3DXCOLOR(0, 0, 0, 1)};

// The impacts that throw trails: a burst of one kind, then as many of a second.
struct cTrailBurst {
    const char*       name;
    cVector3          angles;
    cVector3          angleVar;
    float             speed;
    float             speedVar;
    bool              small;   // the spark counts in place of the explosion counts
    const cTrailKind* first;
    const cTrailKind* second;
};

// StartTrails compares the impact's name with these exactly and stops at the first match, so a
// second row of the same name would never be used. An impact not listed here throws no trails.
const cTrailBurst k_bursts[] = {
    {"plane_exp_air", cVector3(0, 0, 0),  cVector3(180, 180, 0), 1.5f, 0.5f, false, &k_fire,  &k_smoke},
    {"bunker_exp",    cVector3(0, 0, 0),  cVector3(180, 180, 0), 1.5f, 0.5f, false, &k_fire,  &k_smoke},
    {"8inch",         cVector3(0, 0, 0),  cVector3(180, 180, 0), 1.5f, 0.5f, false, &k_fire,  &k_smoke},
    {"bomb_exp",      cVector3(90, 0, 0), cVector3(30, 180, 0),  1.5f, 0.5f, false, &k_fire,  &k_smoke},
    {"spark",         cVector3(0, 0, 0),  cVector3(180, 180, 0), 0.5f, 0.5f, true,  &k_spark, &k_sparkSmoke},
};

// Trails of each kind of a burst by level of detail (INTERFACE_LOD_*).
int BurstCount(bool small, int lod)
{
    // The count is for one kind, and StartTrails uses it twice: an explosion at the last level
    // throws 50 fire and 50 smoke trails, 100 in all. A level outside the range gives none and
    // never reaches the tables.
    static const int explosion[] = {0, 20, 50};
    static const int spark[]     = {0, 4, 6};
    if (lod < INTERFACE_LOD_LOW || lod > INTERFACE_LOD_HIGH) return 0;
    return small ? spark[lod] : explosion[lod];
}

// Uses TrailSystem() unchecked, so the caller must have made sure that it exists, as StartTrails
// does.
void AddTrails(const cTrailBurst& burst, const cTrailKind& kind, int count, const cVector3& position)
{
    cVectorRange range;
    range.base = burst.angles;
    range.var  = burst.angleVar;
    for (int i = 0; i < count; ++i) {
        cTrailParams params;
        params.start        = position;
        params.head         = position;
        // Drawn anew for each trail: they all start at one point, and only these random directions
        // and speeds spread them.
        params.velocity     = RandomDirection(range, burst.speed, burst.speedVar);
        params.acceleration = k_trailAcceleration;
        params.life         = kind.life;
        params.tailFactor   = kind.tailFactor;
        params.width        = kind.width;
        params.kind         = kind.kind;
        params.headColour   = kind.head;
        params.tailColour   = kind.tail;
        TrailSystem()->AddTrail(&params);
    }
}

// Keys are taken in file order and the name read so far goes along with each number, so a number
// placed before "name" is read with an empty name. Keys left out keep the defaults of
// cImpactEmitter.
cImpactEmitter ReadImpactEmitter(const cDataFile& file, int at)
{
    cImpactEmitter entry;
    ForEachMember(file, at, [&](int i, const std::string& key) {
        if (key == "name") entry.name = DataString(file, i);
        else if (key == "dir") entry.dir.base = FiniteVec3(file, i, entry.name);
        else if (key == "dirVar") entry.dir.var = FiniteVec3(file, i, entry.name);
        else if (key == "life") entry.life = FiniteFloat(file, i, entry.name);
        else if (key == "lifeVar") entry.lifeVar = FiniteFloat(file, i, entry.name);
        else if (key == "speed") entry.speed = FiniteFloat(file, i, entry.name);
        else if (key == "speedVar") entry.speedVar = FiniteFloat(file, i, entry.name);
        else if (key == "gravity") entry.gravity = FiniteVec3(file, i, entry.name);
    });
    return entry;
}

// Each "emitter" block adds an entry, while a repeated "name" or "sound" replaces the earlier one.
cImpactDesc ReadImpact(const cDataFile& file)
{
    cImpactDesc desc;
    ForEachMember(file, 0, [&](int i, const std::string& key) {
        if (key == "name") desc.name = DataString(file, i);
        else if (key == "sound") desc.sound = DataString(file, i);
        else if (IsStructEntry(file, i, "emitter")) desc.emitters.push_back(ReadImpactEmitter(file, i));
    });
    return desc;
}

} // namespace

cImpact::cImpact() = default;

cImpact::~cImpact() = default;

void cImpact::Init(const cImpactDesc* desc, const cVector3& position, cEntity* owner, bool inheritVelocity, bool still)
{
    m_type         = ENT_TYPE_IMPACT;
    // Set before the check for a description, so that a null one still leaves a dead impact of the
    // right type; its name, owner and position are then untouched.
    m_state        = ENT_STATE_DEAD;   // the emitters and trails carry the effect on
    m_collideState = 0;
    m_flags        = 0;
    if (!desc) return;
    // A copy, so PlaySound can write the handle into it without changing the manager's
    // description, and GetDesc stays usable after DeleteAllImpacts.
    m_desc   = *desc;
    m_name   = desc->name;
    m_radius = 0.0f;
    m_life   = 0.0f;
    m_damage = 0.0f;
    m_pOwner = owner;
    // Position, owner and description have to be in place by now, because the three calls below
    // read them from the members.
    SetPosition(position);
    PlaySound();
    StartEmitters(inheritVelocity, still);
    StartTrails(inheritVelocity);
}

void cImpact::PlaySound()
{
    if (!IsNameSet(m_desc.sound) || !SoundPlayer()) return;
    // The handle is kept in this impact's copy only, so the next impact of the same description
    // asks for the sound by name again.
    m_desc.soundHandle = SoundPlayer()->LoadSound(m_desc.sound, 0, 0);
    // PlaySfx multiplies the distance volume by the effects level: 0.5 at a level of 0.8 plays at
    // 0.4, and while the game's sounds are paused the result is 0.
    if (Game()) Game()->PlaySfx(m_desc.soundHandle, false, GetDistanceVolume(GetPosition()));
}

void cImpact::StartEmitters(bool inheritVelocity, bool still)
{
    if (!EmitterManager()) return;
    for (const cImpactEmitter& entry : m_desc.emitters) {
        const cEmitterDesc* emitterDesc = EmitterManager()->GetEmitterDesc(entry.name);
        // An entry whose emitter is unknown is passed over and the remaining ones still start.
        if (!emitterDesc) continue;
        cVector3 velocity(0.0f);
        if (inheritVelocity) {
            // The owner's velocity takes precedence over still; without an owner the zero from
            // above stands.
            if (m_pOwner) velocity = m_pOwner->GetVelocity() * k_inheritedShare;
        } else if (!still) {
            velocity = RandomDirection(entry.dir, entry.speed, entry.speedVar);
        }
        // Ownership passes on at AddEntity, so the emitter must be fully set up before that call
        // and not used after it.
        cEmitter* emitter = new cEmitter;
        emitter->Init(emitterDesc, GetPosition(), velocity, entry.gravity);
        // The table takes the emitter in every case, also when it refuses it.
        if (EntityManager()) EntityManager()->AddEntity(emitter);
        else delete emitter;
    }
}

void cImpact::StartTrails(bool inheritVelocity)
{
    if (inheritVelocity || !TrailSystem()) return;
    // Without a game the highest level of detail applies.
    int lod = Game() ? Game()->GetLod() : INTERFACE_LOD_HIGH;
    for (const cTrailBurst& burst : k_bursts) {
        if (m_desc.name != burst.name) continue;
        int count = BurstCount(burst.small, lod);
        AddTrails(burst, *burst.first, count, GetPosition());
        AddTrails(burst, *burst.second, count, GetPosition());
        return;
    }
}

bool cImpactManager::LoadImpacts(const char* fileName)
{
    // ReadImpact is handed over as the reader that turns one "impact" block into a description.
    return Load(fileName, "impact", "cImpactManager::LoadImpacts()", ReadImpact);
}

cImpactDesc* cImpactManager::GetImpactDesc(const std::string& name)
{
    return Find(name, "Couldn't find impact description %s.\n");
}

// Ends the life of every pointer GetImpactDesc gave out; impacts already started go on with their
// own copies.
void cImpactManager::DeleteAllImpacts()
{
    DeleteAll();
}
