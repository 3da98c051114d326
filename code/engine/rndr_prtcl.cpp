/*
 * Runs a fixed pool of particles: a parameter block starts a slot, each step moves, resizes and
 * fades it, and each frame the active ones are written as quads into one vertex buffer and drawn
 * batch by batch. Startup comes first, since Update, Render and DeleteAllParticles return at once
 * until it has succeeded. The live flags, ages and live count mirror the particles for the slot
 * search, so code that starts, steps or stops a particle must bring them up to date as well.
 */
#include "rndr_prtcl.h"

#include "../game/g_game.h"
#include "r_maindx.h"
#include "rndr_texture.h"

#include <d3dx8math.h>

namespace {

const char  k_sourceFile[] = "Code\\Engine\\rndr_prtcl";
// Room for all 600 slots at once, 3600 vertices. A particle belongs to one batch at most, so
// WriteBatch can fill the buffer without a bounds check.
const UINT  k_bufferBytes  = PARTICLE_POOL_SIZE * 6 * sizeof(cWorldVertex);   // six vertices a particle
// Seconds of life used up by a step. Velocity and acceleration are already per step and are not
// scaled by it.
const float k_step         = 1.0f / 60.0f;
const float k_flatHeight   = 0.5f;

} // namespace

int cParticleSystem::SlotsAt(int lod)
{
    switch (lod) {
    case INTERFACE_LOD_LOW:    return 150;
    case INTERFACE_LOD_MEDIUM: return 300;
    default:                   return PARTICLE_POOL_SIZE;
    }
}

// The first step runs at once, so a new particle has already moved when it is first drawn. One
// whose life is no longer than a step is inactive again on return.
void cParticle::Start(const cParticleParams& params)
{
    m_active   = 1;
    m_params   = params;
    m_lifeLeft = params.life;
    Step();
}

void cParticle::Step()
{
    m_lifeLeft -= k_step;
    // A particle without a life ends at its first step.
    float t = m_params.life > 0.0f ? 1.0f - m_lifeLeft / m_params.life : 1.0f;
    // Velocity changes before position: from rest with an acceleration of 1, three steps give
    // positions 1, 3 and 6.
    m_params.vel += m_params.accel;
    m_params.pos += m_params.vel;
    m_params.oldPos = m_params.pos;
    // Linear in the used share of life: from 2 to 6, a quarter of the way through, gives 3. The
    // last step may carry t a little past 1, but that step also ends the particle, so the
    // overshoot is not drawn.
    m_size   = m_params.startSize + (m_params.endSize - m_params.startSize) * t;
    m_alpha  = m_params.startAlpha + (m_params.endAlpha - m_params.startAlpha) * t;
    if (m_lifeLeft <= 0.0f) m_active = 0;
}

cParticleSystem::~cParticleSystem()
{
    if (m_pVertices) m_pVertices->Release();
}

bool cParticleSystem::Startup()
{
    if (m_pVertices) m_pVertices->Release();
    m_pVertices = CreateQuadBuffer(k_bufferBytes, "cParticleSystem::Startup()", k_sourceFile);
    if (!m_pVertices) return false;
    if (ShaderManager()) {
        m_shaders[0].Create(ShaderManager()->GetShaderDesc("particle_sys01"));
        m_shaders[1].Create(ShaderManager()->GetShaderDesc("particle_sys02"));
    }
    m_initialised = true;
    return true;
}

void cParticleSystem::Shutdown()
{
    m_initialised = false;
    if (m_pVertices) m_pVertices->Release();
    m_pVertices = nullptr;
}

// Takes the first free slot below the limit, else the oldest particle there. Live particles above
// the limit, left from a higher level of detail, are not replaced and run out their lives.
int cParticleSystem::SlotFor() const
{
    int slots = SlotsAt(Game() ? Game()->GetLod() : INTERFACE_LOD_HIGH);
    // A pool full to its last slot has nothing free below any limit.
    if (m_liveCount < PARTICLE_POOL_SIZE)
        for (int i = 0; i < slots; ++i)
            if (!m_live[i]) return i;
    // Among equally old particles the highest slot goes.
    int   oldest = 0;
    // At this point each slot below the limit is live, so no stale age of a freed slot is
    // compared.
    float age    = m_ages[0];
    for (int i = 1; i < slots; ++i) {
        if (m_ages[i] >= age) {
            oldest = i;
            age    = m_ages[i];
        }
    }
    return oldest;
}

void cParticleSystem::NoteSlot(int slot)
{
    const bool live = m_particles[slot].IsActive() != 0;
    // Adds 1 when a slot becomes live, takes 1 off when its particle has ended, and adds 0 when a
    // live one is replaced. It needs the old flag, so it must run before the next line.
    m_liveCount += (int)live - (int)m_live[slot];
    m_live[slot] = live;
    m_ages[slot] = m_particles[slot].Age();
}

bool cParticleSystem::AddParticle(const cParticleParams& params)
{
    const int slot = SlotFor();
    m_particles[slot].Start(params);
    // Noted after Start, because the step inside it may already have ended the particle.
    NoteSlot(slot);
    return true;
}

void cParticleSystem::Update()
{
    if (!m_initialised) return;
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) {
        if (!m_particles[i].IsActive()) continue;
        m_particles[i].Step();
        NoteSlot(i);
    }
}

int cParticleSystem::WriteBatch(uint16_t batch, const cQuadAxes& axes, cWorldVertex* out) const
{
    // World x and z as axes, so the quad lies level whatever way the camera looks.
    static const cQuadAxes flat = {cVector3(1.0f, 0.0f, 0.0f), cVector3(0.0f, 0.0f, 1.0f)};
    int written = 0;
    for (const cParticle& particle : m_particles) {
        const cParticleParams& p = particle.Params();
        if (!particle.IsActive() || p.batch != batch) continue;
        cVector3 c[4];
        QuadCorners(p.pos, p.facing ? flat : axes, particle.Size().x, particle.Size().y, c);
        if (p.facing)
            for (cVector3& corner : c) corner.y = k_flatHeight;
        DWORD colour = D3DXCOLOR(1.0f, 1.0f, 1.0f, particle.Alpha());
        // Triangles 0-1-2 and 2-1-3 share the edge between corners 1 and 2. A list repeats those
        // two vertices, but lets separate quads go out in one draw call.
        out[written++] = WorldVertex(c[0], colour, p.ua, p.va);
        out[written++] = WorldVertex(c[1], colour, p.ub, p.va);
        out[written++] = WorldVertex(c[2], colour, p.ua, p.vb);
        out[written++] = WorldVertex(c[2], colour, p.ua, p.vb);
        out[written++] = WorldVertex(c[1], colour, p.ub, p.va);
        out[written++] = WorldVertex(c[3], colour, p.ub, p.vb);
    }
    return written;
}

void cParticleSystem::Render(cRenderer* renderer)
{
    if (!m_initialised || !renderer || !renderer->GetDevice()) return;
    IDirect3DDevice8* device = renderer->GetDevice();
    device->SetVertexShader(WORLD_VERTEX_FVF);
    device->SetStreamSource(0, m_pVertices, sizeof(cWorldVertex));
    cTexture* texture = m_textureId && TextureManager() ? TextureManager()->GetTexture(m_textureId) : nullptr;
    if (texture) texture->Set(renderer, TEXTURE_OWN_STAGE);
    cQuadAxes axes = CameraAxes(renderer, "cParticleSystem::Render()", k_sourceFile);

    BYTE* data = nullptr;
    // Discarding gives up the old contents, so both batches are written under this one lock.
    if (FAILED(m_pVertices->Lock(0, k_bufferBytes, &data, D3DLOCK_DISCARD))) return;
    cWorldVertex* vertices = (cWorldVertex*)data;
    int first[PARTICLE_BATCHES], count[PARTICLE_BATCHES];
    // The batches lie end to end: 10 live particles in batch 0 and 4 in batch 1 give starts 0 and
    // 60, counts 60 and 24, and draws of 20 and 8 triangles.
    for (int batch = 0, at = 0; batch < PARTICLE_BATCHES; ++batch) {
        first[batch] = at;
        count[batch] = WriteBatch((uint16_t)batch, axes, vertices + at);
        at += count[batch];
    }
    m_pVertices->Unlock();
    for (int batch = 0; batch < PARTICLE_BATCHES; ++batch) {
        if (!count[batch]) continue;
        m_shaders[batch].Set();
        device->DrawPrimitive(D3DPT_TRIANGLELIST, first[batch], count[batch] / 3);
    }
}

void cParticleSystem::DeleteAllParticles()
{
    if (!m_initialised) return;
    for (int i = 0; i < PARTICLE_POOL_SIZE; ++i) {
        m_particles[i].SetActive(0);
        // The ages can stay as they are, since a free slot is found by its flag alone.
        m_live[i] = false;
    }
    m_liveCount = 0;
}

const cParticle* cParticleSystem::GetParticle(int slot) const
{
    return slot >= 0 && slot < PARTICLE_POOL_SIZE ? &m_particles[slot] : nullptr;
}
