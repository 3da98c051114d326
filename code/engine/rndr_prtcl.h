// The particle system: every smoke, spray, fire and debris sprite of the
// game is a particle of one fixed pool of 600. Emitters fill a parameter
// block and hand it over; each game step moves every live particle by its own
// velocity and acceleration and fades and resizes it over its life; each
// frame draws them all from one texture in two batches with two shaders. The
// level of detail limits the slots a new particle may take, and a full pool
// replaces its oldest particle.
#pragma once

#include "m_vector.h"
#include "r_shader.h"
#include "rndr_billboard.h"
#include "rndr_base.h"
#include "vorlane.h"

#include <d3d8.h>
#include <stdint.h>

class cRenderer;

#define PARTICLE_POOL_SIZE 600
#define PARTICLE_BATCHES   2

// What an emitter fills for one particle; copied whole into its slot.
struct cParticleParams {
    cVector3 pos;            // world units
    cVector3 oldPos;         // the position at the last step
    cVector3 vel;            // units a step
    cVector3 accel;          // added to the velocity every step
    cVector3 startSize;      // x half-width, y half-height; z carried
    cVector3 endSize;        // the same at the end of life
    float    life       = 0.0f;   // seconds
    float    mass       = 0.0f;   // carried, not read here
    float    speed      = 0.0f;   // carried, not read here
    float    startAlpha = 0.0f;   // 0 to 1
    float    endAlpha   = 0.0f;
    uint16_t facing     = 0;      // nonzero: lies flat at height 0.5
    uint16_t batch      = 0;      // 0 or 1; any other is moved but not drawn
    float    ua = 0.0f, va = 0.0f, ub = 0.0f, vb = 0.0f;   // texture rectangle
};

class cParticle : public cBaseObject {
public:
    // Starts the particle from the block and runs its first step.
    void Start(const cParticleParams& params);
    // One game step; the particle is freed when its life runs out.
    void Step();
    float Age() const { return m_params.life - m_lifeLeft; }

    const cParticleParams& Params() const { return m_params; }
    const cVector3&        Size() const { return m_size; }
    float                  LifeLeft() const { return m_lifeLeft; }
    float                  Alpha() const { return m_alpha; }

private:
    cParticleParams m_params;
    cVector3        m_size     = cVector3(0.0f);
    float           m_lifeLeft = 0.0f;   // seconds
    float           m_alpha    = 0.0f;
};

class cParticleSystem : public cSingleton<cParticleSystem> {
public:
    virtual ~cParticleSystem();

    // Makes the shared vertex buffer and the two batch shaders; false with a
    // banner when the buffer cannot be made, and nothing is then moved or drawn.
    bool Startup();
    void Shutdown();
    void SetTexture(int textureId) { m_textureId = textureId; }
    // Starts a particle in the first free slot the level of detail allows,
    // else in place of the oldest there.
    bool AddParticle(const cParticleParams& params);
    // One game step of every live particle.
    void Update();
    // All live particles, batch 0 then batch 1, one draw call a batch. The
    // identity world transform and the last shader stay set.
    void Render(cRenderer* renderer);
    void DeleteAllParticles();

    // The particle of slot 0 to 599, live or free; null for any other slot.
    const cParticle* GetParticle(int slot) const;
    // How many slots, from slot 0 on, a new particle may take at a level of
    // detail (INTERFACE_LOD_*): 150, 300 or all 600.
    static int SlotsAt(int lod);

private:
    int SlotFor() const;
    // Copies a slot's liveness and age into the arrays SlotFor scans, which
    // stay in the cache where the particles themselves would not.
    void NoteSlot(int slot);
    // The six vertices of each live particle of the batch; their number.
    int WriteBatch(uint16_t batch, const cQuadAxes& axes, cWorldVertex* out) const;

    bool                    m_initialised = false;
    IDirect3DVertexBuffer8* m_pVertices   = nullptr;   // six vertices a particle
    int                     m_textureId   = 0;
    cShader                 m_shaders[PARTICLE_BATCHES];
    cParticle               m_particles[PARTICLE_POOL_SIZE];
    bool                    m_live[PARTICLE_POOL_SIZE] = {};
    float                   m_ages[PARTICLE_POOL_SIZE] = {};
    int                     m_liveCount = 0;   // of m_live
};

inline cParticleSystem* ParticleSystem() { return cParticleSystem::m_singleton; }
