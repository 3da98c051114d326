// Impacts: the one-shot effect of a hit, a burst or an explosion. Init plays
// the description's sound, puts one free emitter per listed entry into the
// entity table and, for a few named impacts, throws out trails; the impact
// itself is dead at once. The impact manager holds the impact file's
// descriptions.
#pragma once

#include "../engine/vorlane.h"
#include "g_desc_list.h"
#include "g_entity.h"
#include "g_random.h"

#include <stdint.h>
#include <string>
#include <vector>

// One "emitter" sub-block of an impact.
struct cImpactEmitter {
    std::string  name;                        // the emitter description
    cVectorRange dir;                         // start direction: angles in degrees
    float        life = 0.0f;                 // kept; the emitter's own description decides
    float        lifeVar = 0.0f;
    float        speed = 0.0f;                // start speed, units a step
    float        speedVar = 0.0f;
    cVector3     gravity = cVector3(0.0f);    // the emitter's drift
};

struct cImpactDesc {
    std::string                 name;
    std::string                 sound;            // "none" or empty: silent
    int32_t                     soundHandle = 0;  // filled when the impact plays it
    std::vector<cImpactEmitter> emitters;         // in file order
};

class cImpact : public cEntity {
public:
    cImpact();
    ~cImpact() override;

    // The whole effect at position, after which the impact is dead. With
    // inheritVelocity the emitters start at a sixteenth of the owner's
    // velocity (none without an owner) and no trails are thrown; otherwise
    // with still they start at rest, else in their entry's random direction.
    // A null description does nothing.
    void Init(const cImpactDesc* desc, const cVector3& position, cEntity* owner, bool inheritVelocity, bool still);
    void Update() override {}
    void Render(cRenderer*) override {}

    const cImpactDesc& GetDesc() const { return m_desc; }

private:
    void PlaySound();
    void StartEmitters(bool inheritVelocity, bool still);
    void StartTrails(bool inheritVelocity);

    cImpactDesc m_desc;
};

class cImpactManager : public cSingleton<cImpactManager>, public cDescManager<cImpactDesc> {
public:
    // Appends the "impact" blocks of the file; unknown keys are skipped and a
    // file without any block is logged.
    bool LoadImpacts(const char* fileName);
    // The first description of that name; null with a log line otherwise.
    // Pointers stay valid until DeleteAllImpacts.
    cImpactDesc* GetImpactDesc(const std::string& name);
    void DeleteAllImpacts();
};

inline cImpactManager* ImpactManager() { return cImpactManager::m_singleton; }
