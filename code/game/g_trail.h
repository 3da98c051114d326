// Trails: short-lived coloured streaks, each one triangle that flies with a
// velocity and an acceleration and stretches a tail behind it, never beyond
// where it began. A fixed pool of 300, moved every step and drawn in one
// dynamic vertex buffer in two kinds with a shader each.
#pragma once

#include "../engine/m_vector.h"
#include "../engine/r_shader.h"
#include "../engine/rndr_base.h"
#include "../engine/vorlane.h"

#include <d3d8.h>
#include <stdint.h>

class cRenderer;

#define TRAIL_POOL_SIZE 300
#define TRAIL_KINDS     2
#define TRAIL_FVF       (D3DFVF_XYZ | D3DFVF_DIFFUSE)

struct cTrailVertex {
    float x, y, z;
    DWORD diffuse;   // ARGB
};

struct cTrailParams {
    cVector3 start        = cVector3(0.0f);   // the tail never reaches beyond it
    cVector3 head         = cVector3(0.0f);
    cVector3 side         = cVector3(0.0f);   // computed each step
    cVector3 tail         = cVector3(0.0f);   // computed each step
    cVector3 velocity     = cVector3(0.0f);   // units a step
    cVector3 direction    = cVector3(0.0f);   // computed each step
    cVector3 acceleration = cVector3(0.0f);   // added to the velocity each step
    float    life         = 0.0f;             // seconds
    float    widthStart   = 0.0f;             // carried, not used
    float    widthEnd     = 0.0f;
    float    tailFactor   = 0.0f;             // tail length per unit of speed
    float    width        = 0.0f;             // length of the side vector
    uint16_t kind         = 0;                // 0 or 1: its shader
    uint32_t headColour   = 0;                // ARGB of the two head vertices
    uint32_t tailColour   = 0;                // ARGB of the tail vertex
};

class cTrail : public cBaseObject {
public:
    ~cTrail() override {}

    // Copies the block in, makes the trail live and runs its first step.
    void Start(const cTrailParams& params);
    // One game step; false once its life is over.
    bool Step();
    // Its triangle: head, head - side, tail.
    void Triangle(cTrailVertex out[3]) const;

    const cTrailParams& Params() const { return m_params; }
    float               LifeLeft() const { return m_lifeLeft; }

private:
    cTrailParams m_params;
    float        m_lifeLeft = 0.0f;
};

class cTrailSystem : public cSingleton<cTrailSystem> {
public:
    cTrailSystem() {}
    virtual ~cTrailSystem();

    // Makes the vertex buffer and the two shaders ("trail01", "trail02");
    // false with a banner when the buffer cannot be made.
    bool Startup();
    // Stops and releases the vertex buffer.
    void Shutdown();
    // Starts a trail in the first free slot; false when all are live.
    bool AddTrail(const cTrailParams* params);
    // While started: one step of every live trail.
    void Update();
    // While started: the live trails, kind 0 then kind 1, one draw call a
    // kind, with the identity world transform.
    void Render(cRenderer* renderer);

    // The trail of slot 0 to 299, live or free; null for any other slot.
    const cTrail* GetTrail(int slot) const;

private:
    // The triangles of each live trail of that kind; the vertices written.
    int WriteKind(uint16_t kind, cTrailVertex* out) const;

    bool                    m_started  = false;
    cShader                 m_shaders[TRAIL_KINDS];
    cTrail                  m_trails[TRAIL_POOL_SIZE];
    IDirect3DVertexBuffer8* m_pVertices = nullptr;   // three vertices a trail
};

inline cTrailSystem* TrailSystem() { return cTrailSystem::m_singleton; }
