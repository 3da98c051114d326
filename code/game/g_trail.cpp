/*
 * Runs a fixed pool of streaks: AddTrail copies a parameter block into the first free slot, Update
 * moves the live ones and frees each slot whose life is over, and Render gathers their triangles
 * by kind into one vertex buffer. Update and Render do nothing until Startup has made that buffer,
 * and Shutdown stops them again before letting it go.
 */
#include "g_trail.h"

#include "../engine/dbg_win.h"
#include "../engine/m_matrix.h"
#include "../engine/r_maindx.h"
#include "../engine/rndr_billboard.h"

namespace {

const char     k_sourceFile[] = "code\\game\\g_effects";
const UINT     k_bufferBytes  = TRAIL_POOL_SIZE * 3 * sizeof(cTrailVertex);
const float    k_step         = 1.0f / 60.0f;
const cVector3 k_facingPoint(0.0f, 12.0f, 0.0f);   // every triangle turns toward it

// A zero vector stays zero instead of becoming NaN.
cVector3 NormalizeOrZero(const cVector3& v)
{
    float length = VectorLength(v);
    return length > 0.0f ? v * (1.0f / length) : cVector3(0.0f);
}

cTrailVertex TrailVertex(const cVector3& p, DWORD colour)
{
    return {p.x, p.y, p.z, colour};
}

} // namespace

void cTrail::Start(const cTrailParams& params)
{
    m_params   = params;
    m_active   = 1;
    m_lifeLeft = params.life;
    // The first step fills in side and tail, so the trail can be drawn at once. Its result is
    // ignored: even a life of 0 stays live until the next Update.
    Step();
}

bool cTrail::Step()
{
    cTrailParams& t = m_params;
    m_lifeLeft -= k_step;
    t.velocity += t.acceleration;
    t.head += t.velocity;
    float    reach = VectorDistance(t.start, t.head);
    // p reaches back from the head and is cut to the distance flown. From rest at the start with
    // velocity (2, 0, 0) and tailFactor 5, the full tail is 10, but after one step the head is at
    // 2 and the tail is cut to 2; it is full from the fifth step.
    cVector3 p     = -t.velocity * t.tailFactor;
    cVector3 q     = NormalizeOrZero(p);
    if (VectorLength(p) > reach) p = q * reach;
    t.direction = NormalizeOrZero(t.velocity);
    cVector3 toPoint = NormalizeOrZero(k_facingPoint - t.head);
    // Square to both the flight and the line to the facing point. As both inputs are unit vectors,
    // the side shrinks from width toward 0 the more the trail flies along that line.
    t.side = VectorCross(toPoint, q) * t.width;
    t.tail = t.head + p;
    return m_lifeLeft > 0.0f;
}

void cTrail::Triangle(cTrailVertex out[3]) const
{
    out[0] = TrailVertex(m_params.head, m_params.headColour);
    out[1] = TrailVertex(m_params.head - m_params.side, m_params.headColour);
    out[2] = TrailVertex(m_params.tail, m_params.tailColour);
}

cTrailSystem::~cTrailSystem()
{
    Shutdown();
}

bool cTrailSystem::Startup()
{
    if (m_pVertices) m_pVertices->Release();
    m_pVertices = CreateQuadBuffer(k_bufferBytes, "cTrailSystem::Startup()", k_sourceFile);
    if (!m_pVertices) return false;
    if (ShaderManager()) {
        m_shaders[0].Create(ShaderManager()->GetShaderDesc("trail01"));
        m_shaders[1].Create(ShaderManager()->GetShaderDesc("trail02"));
    }
    m_started = true;
    return true;
}

void cTrailSystem::Shutdown()
{
    m_started = false;
    if (m_pVertices) m_pVertices->Release();
    m_pVertices = nullptr;
}

bool cTrailSystem::AddTrail(const cTrailParams* params)
{
    if (!params) return false;
    for (cTrail& trail : m_trails) {
        if (trail.IsActive()) continue;
        trail.Start(*params);
        return true;
    }
    return false;
}

void cTrailSystem::Update()
{
    if (!m_started) return;
    for (cTrail& trail : m_trails)
        if (trail.IsActive() && !trail.Step()) trail.SetActive(0);
}

int cTrailSystem::WriteKind(uint16_t kind, cTrailVertex* out) const
{
    int written = 0;
    for (const cTrail& trail : m_trails) {
        // Render asks for kinds 0 and 1, so a trail of any other kind holds its slot for its whole
        // life without being drawn.
        if (!trail.IsActive() || trail.Params().kind != kind) continue;
        trail.Triangle(out + written);
        written += 3;
    }
    return written;
}

void cTrailSystem::Render(cRenderer* renderer)
{
    if (!m_started || !renderer || !renderer->GetDevice()) return;
    IDirect3DDevice8* device = renderer->GetDevice();
    device->SetVertexShader(TRAIL_FVF);
    device->SetStreamSource(0, m_pVertices, sizeof(cTrailVertex));
    cMatrix identity;
    if (FAILED(device->SetTransform(D3DTS_WORLD, identity)))
        ErrorBanner("cTrailSystem::Render()", "Error setting world transform.", k_sourceFile, __LINE__);

    // Discarding the old contents spares a wait for the previous draw, and loses nothing because
    // the live triangles are written afresh each time.
    BYTE* data = nullptr;
    if (FAILED(m_pVertices->Lock(0, k_bufferBytes, &data, D3DLOCK_DISCARD))) return;
    cTrailVertex* vertices = (cTrailVertex*)data;
    int first[TRAIL_KINDS], count[TRAIL_KINDS];
    for (int kind = 0, at = 0; kind < TRAIL_KINDS; ++kind) {
        // With three live trails of kind 0 and two of kind 1, first is 0 and 9 and count is 9 and
        // 6.
        first[kind] = at;
        count[kind] = WriteKind((uint16_t)kind, vertices + at);
        at += count[kind];
    }
    m_pVertices->Unlock();
    for (int kind = 0; kind < TRAIL_KINDS; ++kind) {
        if (!count[kind]) continue;
        m_shaders[kind].Set();
        device->DrawPrimitive(D3DPT_TRIANGLELIST, first[kind], count[kind] / 3);
    }
}

const cTrail* cTrailSystem::GetTrail(int slot) const
{
    return slot >= 0 && slot < TRAIL_POOL_SIZE ? &m_trails[slot] : nullptr;
}
