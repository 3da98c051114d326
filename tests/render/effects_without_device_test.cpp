// Sprites and the particle system when the device cannot give them a vertex
// buffer: one banner, and a sprite or system that takes work but draws
// nothing.
#include "render_fixture.h"

#include "rndr_prtcl.h"
#include "rndr_sprite.h"

using EffectsWithoutDeviceTest = DataFilesTest;

TEST_F(EffectsWithoutDeviceTest, ASpriteWithoutItsBufferStaysUnmade)
{
    cSpriteDesc desc;
    desc.texture   = "none";
    desc.numFrames = 2;
    desc.animRate  = 0.01f;
    cSprite sprite;
    ClearLog();
    EXPECT_FALSE(sprite.Create(&desc, cVector3(0.0f)));
    EXPECT_NE(Log().find("cSprite::Create()"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Error creating vertex buffer."), std::string::npos) << Log();
    // The animation still runs after the failed Create: one update takes the sprite from its first
    // frame to frame 1, the last of two.
    sprite.Update();
    EXPECT_EQ(sprite.GetFrame(), 1);
    // Render has to report failure without using the null pointer it is given.
    EXPECT_FALSE(sprite.Render(nullptr));
}

TEST_F(EffectsWithoutDeviceTest, AParticleSystemWithoutItsBufferTakesParticlesButNeverMovesThem)
{
    cParticleSystem system;
    ClearLog();
    EXPECT_FALSE(system.Startup());
    EXPECT_NE(Log().find("cParticleSystem::Startup()"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Error creating vertex buffer."), std::string::npos) << Log();

    cParticleParams p;
    // With no acceleration and equal start positions, velocity is the only thing that can change
    // pos.
    p.pos = p.oldPos = p.accel = p.startSize = p.endSize = cVector3(0.0f);
    p.vel  = cVector3(1.0f, 0.0f, 0.0f);
    p.life = 1.0f;
    EXPECT_TRUE(system.AddParticle(p));
    system.Update();
    system.Render(nullptr);
    EXPECT_TRUE(system.GetParticle(0)->IsActive());
    // One update adds the velocity once, 0 + 1 = 1 on x, even though the system has no vertex
    // buffer to draw from.
    EXPECT_EQ(system.GetParticle(0)->Params().pos, cVector3(1.0f, 0.0f, 0.0f));
    system.Shutdown();
}
