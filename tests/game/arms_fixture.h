// Guns and what they fire over the real game world: the renderer on SDL's
// headless driver with the demo models, sprites, shaders and sounds, the sound
// player on OpenAL's wave driver, and the world's managers started as the
// entity manager's start-up starts them. Ammunition, weapon, impact and
// emitter descriptions are the tests' own (arms_fixture.cpp), each impact
// leaving one free emitter named "e_" and its own name, so a test sees which
// end a shell met. The sea lies at height -10, one land cell rises to 20.
#pragma once

#include "effects_fixture.h"

#include "g_ammo.h"
#include "g_emitter.h"
#include "g_entity_mngr.h"
#include "g_game.h"
#include "g_impact.h"
#include "g_trail.h"
#include "g_weapon.h"
#include "rndr_prtcl.h"
#include "rndr_sprite.h"
#include "snd_main.h"

#include <memory>
#include <string>
#include <vector>

#define SEA_HEIGHT  -10
#define LAND_HEIGHT 20

class ArmsTest : public EffectsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the world on the demo content's own description files instead.
    void RestartOnDemoContent();

    // The centre of the land cell.
    static cVector3 Land(float y) { return cVector3(500.0f, y, 500.0f); }

    // A shell from the tests' descriptions, added to the table.
    cAmmo* Launch(const std::string& name, const cVector3& position, const cVector3& direction);
    void   Steps(int n);
    // The entities in the table of that name.
    std::vector<cEntity*> Named(const std::string& name);
    // A duplicate of a loaded sound: whether it plays, where it would go on.
    bool  IsDuplicatePlaying(int handle, int index);
    DWORD DuplicatePosition(int handle, int index);

    std::unique_ptr<cSoundPlayer>    m_sound;
    std::unique_ptr<cSpriteManager>  m_sprites;
    std::unique_ptr<cParticleSystem> m_particles;
    std::unique_ptr<cTrailSystem>    m_trails;
    std::unique_ptr<cEmitterManager> m_emitters;
    std::unique_ptr<cImpactManager>  m_impacts;
    std::unique_ptr<cAmmoManager>    m_ammo;
    std::unique_ptr<cWeaponManager>  m_weapons;
    std::unique_ptr<cEntityManager>  m_entities;

private:
    void StartWorld();
    void StopWorld();
};
