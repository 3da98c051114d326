// The effect managers a battle has, created in the game's order in a fresh
// working folder with the data-file managers, and the game's fields at a
// known state: the particle and trail systems (not started: they take
// particles and trails without a device), the emitter and impact
// descriptions and the entity table.
#pragma once

#include "game_state.h"
#include "render_fixture.h"

#include "g_emitter.h"
#include "g_entity_mngr.h"
#include "g_impact.h"
#include "g_trail.h"
#include "rndr_prtcl.h"

#include <memory>
#include <string>
#include <vector>

class EffectsWorldTest : public GameStateTest<DataFilesTest> {
protected:
    void SetUp() override
    {
        GameStateTest<DataFilesTest>::SetUp();
        m_emitters.Startup();
        m_impacts.Startup();
    }

    // Writes "resource\data\<name>" and answers the name the loaders take.
    std::string WriteData(const std::string& name, const std::string& text)
    {
        WriteFile("resource/data/" + name, text);
        return "data\\" + name;
    }
    // The live particles in slot order, which is the order they were added
    // in while fewer than the pool's size were.
    std::vector<const cParticle*> Particles() const
    {
        std::vector<const cParticle*> live;
        for (int slot = 0; slot < PARTICLE_POOL_SIZE; ++slot)
            if (m_particles.GetParticle(slot)->IsActive()) live.push_back(m_particles.GetParticle(slot));
        return live;
    }
    std::vector<const cTrail*> Trails() const
    {
        std::vector<const cTrail*> live;
        for (int slot = 0; slot < TRAIL_POOL_SIZE; ++slot)
            if (m_trails->GetTrail(slot)->IsActive()) live.push_back(m_trails->GetTrail(slot));
        return live;
    }
    // An empty trail pool.
    void ResetTrails()
    {
        m_trails.reset();
        m_trails = std::make_unique<cTrailSystem>();
    }
    int Occurrences(const std::string& text) const
    {
        const std::string log = Log();
        int               n   = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    cParticleSystem               m_particles;
    std::unique_ptr<cTrailSystem> m_trails = std::make_unique<cTrailSystem>();
    cEmitterManager               m_emitters;
    cImpactManager                m_impacts;
    cEntityManager                m_entities;
};
