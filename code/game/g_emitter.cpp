// Emitters and the emitter file: "emitter" structs of the typed data file,
// each record cleared before its keys are read, unknown keys skipped.
#include "g_emitter.h"

#include "../engine/dat_walk.h"
#include "../engine/dbg_win.h"
#include "../engine/rndr_prtcl.h"
#include "g_data_values.h"

namespace {

const float k_step = 1.0f / 60.0f;

// Holds just the strings and floats. Vectors, texture coordinates and the 16-bit facing and shader
// do not fit the field types of cDescKeys, so ReadMember() handles them.
const cDescKeys<cEmitterDesc> k_keys = {
    {
        {"name", &cEmitterDesc::name},
        {"texture", &cEmitterDesc::texture},
    },
    {
        {"life", &cEmitterDesc::life},
        {"lifeVar", &cEmitterDesc::lifeVar},
        {"plife", &cEmitterDesc::plife},
        {"plifeVar", &cEmitterDesc::plifeVar},
        {"speed", &cEmitterDesc::speed},
        {"speedVar", &cEmitterDesc::speedVar},
        {"mass", &cEmitterDesc::mass},
        {"massVar", &cEmitterDesc::massVar},
        {"alphaStart", &cEmitterDesc::alphaStart},
        {"alphaStartVar", &cEmitterDesc::alphaStartVar},
        {"alphaEnd", &cEmitterDesc::alphaEnd},
        {"alphaEndVar", &cEmitterDesc::alphaEndVar},
        {"rate", &cEmitterDesc::rate},
        {"rateVar", &cEmitterDesc::rateVar},
    },
    {},
};

void ReadMember(const cDataFile& file, int i, const std::string& key, cEmitterDesc& desc)
{
    if (k_keys.Read(file, i, key, desc)) return;
    // Base and variation are stored separately, so the two keys may come in either order, and a
    // missing one leaves its half as it was.
    if (key == "dir") desc.dir.base = FiniteVec3(file, i, desc.name);
    else if (key == "dirVar") desc.dir.var = FiniteVec3(file, i, desc.name);
    else if (key == "sizeStart") desc.sizeStart.base = FiniteVec3(file, i, desc.name);
    else if (key == "sizeStartVar") desc.sizeStart.var = FiniteVec3(file, i, desc.name);
    else if (key == "sizeEnd") desc.sizeEnd.base = FiniteVec3(file, i, desc.name);
    else if (key == "sizeEndVar") desc.sizeEnd.var = FiniteVec3(file, i, desc.name);
    else if (key == "gravity") desc.gravity = FiniteVec3(file, i, desc.name);
    else if (key == "uv1") DataUV(file, i, desc.uv1);
    else if (key == "uv2") DataUV(file, i, desc.uv2);
    else if (key == "facing") desc.facing = (uint16_t)DataInt(file, i);
    else if (key == "shader") desc.shader = (uint16_t)DataInt(file, i);
}

} // namespace

cEmitter::cEmitter() = default;

cEmitter::~cEmitter() = default;

// Copies the description and restarts both timers. The offset goes back to 0, so an owner has to
// call SetOffset() after SetDesc(), as cEnemy::StartEmitter() does. The first interval is the
// plain rate; the variation applies from the second on.
void cEmitter::Describe(const cEmitterDesc& desc)
{
    m_desc      = desc;
    m_name      = desc.name;
    m_rateTimer = desc.rate;
    m_life      = RandomRange(desc.life, desc.lifeVar);
    m_offset    = cVector3(0.0f);
    m_described = true;
}

void cEmitter::Init(const cEmitterDesc* desc, const cVector3& position, const cVector3& velocity, const cVector3& drift)
{
    if (!desc) return;
    m_type         = ENT_TYPE_EMITTER;
    m_state        = ENT_STATE_ACTIVE;
    m_collideState = 0;
    m_flags        = 0;
    m_drift        = drift;
    Describe(*desc);
    SetPosition(position);
    // A free emitter keeps its velocity in the second frame's translation.
    m_secondFrame.Identity();
    m_secondFrame.SetTranslation(velocity);
}

void cEmitter::SetDesc(const cEmitterDesc* desc)
{
    if (desc) Describe(*desc);
}

void cEmitter::Update()
{
    if (m_state != ENT_STATE_ACTIVE || !m_described) return;
    if (m_pOwner) {
        m_world = m_pOwner->GetWorld();
    } else {
        // The drift is added before the move, so a velocity of 1 with a drift of -0.1 moves 0.9 in
        // the first step and 0.8 in the second.
        m_secondFrame.SetTranslation(m_secondFrame.GetTranslation() + m_drift);
        m_world.PreMultiply(m_secondFrame);
    }
    // An owned emitter takes a fresh copy of its owner's frame above, so the offset does not add
    // up from step to step. A free one has no such copy and relies on the zero offset set by
    // Describe().
    m_world.Translate(m_offset);

    m_rateTimer -= k_step;
    // With a rate of 0.04 the timer goes 0.023, 0.007, -0.01 and the third step emits. The
    // overshoot is dropped, and however small the rate, a step emits at most one particle.
    if (m_rateTimer < 0.0f) {
        m_rateTimer = RandomRange(m_desc.rate, m_desc.rateVar);
        Emit();
    }
    // Life also runs down for an owned emitter, but only a free one dies of it; the owner decides
    // through the state. The test comes after Emit(), so the last step can still release a
    // particle.
    m_life -= k_step;
    // A life that is not a number ends at once rather than never.
    if (!(m_life >= 0.0f) && !m_pOwner) m_state = ENT_STATE_DEAD;
}

void cEmitter::Emit()
{
    if (!ParticleSystem()) return;
    // Field by field, so the random draws run in the block's order.
    cParticleParams p;
    p.pos        = GetPosition();
    p.oldPos     = p.pos;
    // The speed range is used here for the velocity and again below for p.speed, so the two need
    // not agree.
    p.vel        = RandomDirection(m_desc.dir, m_desc.speed, m_desc.speedVar);
    p.accel      = m_desc.gravity;
    p.startSize  = RandomVectorRange(m_desc.sizeStart);
    p.endSize    = RandomVectorRange(m_desc.sizeEnd);
    p.life       = RandomRange(m_desc.plife, m_desc.plifeVar);
    p.mass       = RandomRange(m_desc.mass, m_desc.massVar);
    p.speed      = RandomRange(m_desc.speed, m_desc.speedVar);
    p.startAlpha = RandomRange(m_desc.alphaStart, m_desc.alphaStartVar);
    p.endAlpha   = RandomRange(m_desc.alphaEnd, m_desc.alphaEndVar);
    p.facing     = m_desc.facing;
    p.batch      = m_desc.shader;
    p.ua         = m_desc.uv1[0];
    p.va         = m_desc.uv1[1];
    p.ub         = m_desc.uv2[0];
    p.vb         = m_desc.uv2[1];
    ParticleSystem()->AddParticle(p);
}

bool cEmitterManager::LoadEmitters(const char* fileName)
{
    return LoadMembers(fileName, "emitter", "cEmitterManager::LoadEmitters()", ReadMember);
}

cEmitterDesc* cEmitterManager::GetEmitterDesc(const std::string& name)
{
    // Unlike the ammunition manager, this one does not ask Started() first, so a lookup before
    // Startup can log a miss.
    return Find(name, "\n<< cEmitterManager::GetEmitterDesc() - Error with <%s> >>\n");
}

void cEmitterManager::DeleteAllEmitters()
{
    // Pointers from GetEmitterDesc() end here, while running emitters go on with their own copies.
    DeleteAll();
}
