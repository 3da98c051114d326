// Particle emitters: entities that hand the particle system one particle at
// a time at a rate drawn from their description. Embedded emitters follow an
// owner that switches them on and off; free emitters, made by impacts, drift
// in the entity table and die when their life runs out. The emitter manager
// holds the descriptions of the emitter file.
#pragma once

#include "../engine/vorlane.h"
#include "g_desc_list.h"
#include "g_entity.h"
#include "g_random.h"

#include <stdint.h>
#include <string>

// One "emitter" block of the emitter file; variations are relative.
struct cEmitterDesc {
    std::string  name;
    std::string  texture;          // kept; the particle system draws from its own texture
    cVectorRange dir;              // launch angles in degrees: x elevation, y heading
    cVectorRange sizeStart;        // x half-width, y half-height
    cVectorRange sizeEnd;
    float        life = 0.0f;      // seconds, free emitters only
    float        lifeVar = 0.0f;
    float        plife = 0.0f;     // particle life, seconds
    float        plifeVar = 0.0f;
    float        speed = 0.0f;     // units a step
    float        speedVar = 0.0f;
    float        mass = 0.0f;
    float        massVar = 0.0f;
    float        alphaStart = 0.0f;
    float        alphaStartVar = 0.0f;
    float        alphaEnd = 0.0f;
    float        alphaEndVar = 0.0f;
    float        rate = 0.0f;      // seconds between two particles
    float        rateVar = 0.0f;
    cVector3     gravity = cVector3(0.0f);   // the particles' acceleration a step
    float        uv1[2] = {0.0f, 0.0f};      // top-left texture coordinates
    float        uv2[2] = {0.0f, 0.0f};      // bottom-right
    uint16_t     facing = 0;       // nonzero: particles lie flat
    uint16_t     shader = 0;       // particle batch 0 or 1
};

class cEmitter : public cEntity {
public:
    cEmitter();
    ~cEmitter() override;

    // A free emitter at position, active, with its own life; the velocity
    // grows by drift every step. A null description leaves it as it was.
    void Init(const cEmitterDesc* desc, const cVector3& position, const cVector3& velocity, const cVector3& drift);
    // Describes an embedded emitter; its owner sets state and owner. A null
    // description leaves it as it was.
    void SetDesc(const cEmitterDesc* desc);
    // Where it sits in its owner's frame.
    void SetOffset(const cVector3& offset) { m_offset = offset; }

    // While active: follows the owner or drifts, and emits when the rate
    // timer falls below 0; a free emitter dies when its life is over. An
    // emitter that never had a description does nothing.
    void Update() override;
    bool IsCurrentGunPos() override { return false; }
    // Hands one particle of the description to the particle system.
    void Emit();

    const cEmitterDesc& GetDesc() const { return m_desc; }
    float               GetRateTimer() const { return m_rateTimer; }
    cVector3            GetFreeVelocity() const { return m_secondFrame.GetTranslation(); }

private:
    void Describe(const cEmitterDesc& desc);

    cEmitterDesc m_desc;
    float        m_rateTimer = 0.0f;          // seconds to the next particle
    cVector3     m_drift  = cVector3(0.0f);   // added to a free emitter's velocity a step
    cVector3     m_offset = cVector3(0.0f);   // in the owner's frame
    bool         m_described = false;
};

class cEmitterManager : public cSingleton<cEmitterManager>, public cDescManager<cEmitterDesc> {
public:
    // Appends the "emitter" blocks of the file; unknown keys are skipped and a
    // file without any block is logged.
    bool LoadEmitters(const char* fileName);
    // The first description of that name; null with a log line otherwise.
    // Pointers stay valid until DeleteAllEmitters.
    cEmitterDesc* GetEmitterDesc(const std::string& name);
    void DeleteAllEmitters();
};

inline cEmitterManager* EmitterManager() { return cEmitterManager::m_singleton; }
