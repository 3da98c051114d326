// Guns over the real world: where and how a shot leaves, the fire rate, the
// barrels in turn, recoil, muzzle flashes, and the guns that cannot fire.
#include "arms_fixture.h"
#include "test_interface.h"

#include <gtest/gtest.h>

namespace {

class WeaponTest : public ArmsTest {
protected:
    cWeapon& Mount(const std::string& name)
    {
        m_weapon.Init(WeaponManager()->GetWeaponDesc(name));
        m_weapon.UpdateWeapon(m_frame, m_aim);
        return m_weapon;
    }
    // Steps the weapon until it may fire again.
    void Reload()
    {
        for (int i = 0; i < 40; ++i) m_weapon.UpdateWeapon(m_frame, m_aim);
    }
    std::vector<cEntity*> Shells() { return Named("shell"); }

    cWeapon  m_weapon;
    cMatrix  m_frame;                          // identity
    cVector3 m_aim = cVector3(0.0f, 0.0f, 1.0f);
};

TEST_F(WeaponTest, AShotLeavesTheBarrelsMuzzleInTheCarriersFrameAtTheShellsSpeed)
{
    // The carrier turned a quarter about y (its z axis now along +x) and
    // standing at (100, 20, 50).
    m_frame(0, 0) = 0.0f, m_frame(0, 2) = -1.0f;
    m_frame(2, 0) = 1.0f, m_frame(2, 2) = 0.0f;
    m_frame.SetTranslation(cVector3(100.0f, 20.0f, 50.0f));
    cWeapon& gun = Mount("20mm");

    ASSERT_TRUE(gun.Fire(cVector3(0.0f, 0.6f, 0.8f)));
    ASSERT_EQ(Shells().size(), 1u) << Log();
    cEntity* shell = Shells()[0];
    // Barrel 0 at (-1, 0, 0), its muzzle 4 out along the aim.
    EXPECT_NEAR(shell->GetPosition().x, 104.0f, 1e-4f);
    EXPECT_NEAR(shell->GetPosition().y, 20.0f, 1e-4f);
    EXPECT_NEAR(shell->GetPosition().z, 51.0f, 1e-4f);
    // The direction given, at the shell's speed of 2; the gun adds nothing.
    EXPECT_NEAR(shell->GetVelocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(shell->GetVelocity().y, 1.2f, 1e-5f);
    EXPECT_NEAR(shell->GetVelocity().z, 1.6f, 1e-5f);
}

TEST_F(WeaponTest, TheAimTurnsTheBarrels)
{
    m_aim = cVector3(1.0f, 0.0f, 0.0f);
    cWeapon& gun = Mount("8in");
    ASSERT_TRUE(gun.Fire(m_aim));
    ASSERT_EQ(Shells().size(), 1u);
    // Barrel at (-1, 0, 0) of the aimed frame, whose x axis is now -z.
    const cVector3 p = Shells()[0]->GetPosition();
    EXPECT_NEAR(p.x, 4.0f, 1e-4f);
    EXPECT_NEAR(p.z, 1.0f, 1e-4f);
}

TEST_F(WeaponTest, AGunAimedStraightUpFiresStraightUp)
{
    m_aim = cVector3(0.0f, 1.0f, 0.0f);
    cWeapon& gun = Mount("8in");
    ASSERT_TRUE(gun.Fire(m_aim));
    ASSERT_EQ(Shells().size(), 1u);
    // The muzzle 4 above the barrel, wherever the barrel's side axis points.
    const cVector3 p = Shells()[0]->GetPosition();
    EXPECT_NEAR(p.y, 4.0f, 1e-4f);
    EXPECT_NEAR(VectorLength(cVector3(p.x, 0.0f, p.z)), 1.0f, 1e-4f);
}

TEST_F(WeaponTest, TheFireRateAllowsOneShotEvery30StepsAndARefusalChangesNothing)
{
    cWeapon& gun = Mount("20mm");
    ASSERT_TRUE(gun.Fire(m_aim));
    for (int step = 1; step < 30; ++step) {
        gun.UpdateWeapon(m_frame, m_aim);
        ASSERT_FALSE(gun.Fire(m_aim)) << "step " << step;
    }
    EXPECT_EQ(gun.GetCurrentBarrel(), 1u);
    EXPECT_EQ(Shells().size(), 1u);
    int steps = 29;
    while (!gun.Fire(m_aim) && steps < 40) {
        gun.UpdateWeapon(m_frame, m_aim);
        ++steps;
    }
    EXPECT_LE(steps, 31);
    EXPECT_EQ(Shells().size(), 2u);
}

TEST_F(WeaponTest, TwoBarrelsFireInTurn)
{
    cWeapon& gun = Mount("20mm");
    const float expected[] = {-1.0f, 1.0f, -1.0f};
    for (float x : expected) {
        EntityManager()->DeleteAllEntities();
        ASSERT_TRUE(gun.Fire(m_aim));
        ASSERT_EQ(Shells().size(), 1u);
        EXPECT_FLOAT_EQ(Shells()[0]->GetPosition().x, x);
        Reload();
    }
}

TEST_F(WeaponTest, RecoilKicksTheBarrelBackAndSettlesByItsRate)
{
    cWeapon& gun = Mount("8in");
    ASSERT_TRUE(gun.Fire(m_aim));
    EXPECT_FLOAT_EQ(gun.GetRecoilOffset(0).z, -2.0f);
    const float settled[] = {-1.0f, -0.5f, -0.25f};
    for (float z : settled) {
        gun.UpdateWeapon(m_frame, m_aim);
        EXPECT_FLOAT_EQ(gun.GetRecoilOffset(0).z, z);
        // The barrel sits back by it; the muzzle goes with it.
        EXPECT_FLOAT_EQ(gun.GetBarrelTransform(0).GetTranslation().z, z);
    }
}

TEST_F(WeaponTest, ACannonsFlashShowsForThreeStepsAndTheMainGunsHasNone)
{
    cWeapon& cannon = Mount("20mm");
    EXPECT_TRUE(cannon.HasFlash());
    EXPECT_FALSE(cannon.IsFlashShown(0));
    ASSERT_TRUE(cannon.Fire(m_aim));
    EXPECT_TRUE(cannon.IsFlashShown(0));
    EXPECT_FALSE(cannon.IsFlashShown(1)) << "only the barrel that fired";
    for (int step = 1; step <= 2; ++step) {
        cannon.UpdateWeapon(m_frame, m_aim);
        EXPECT_TRUE(cannon.IsFlashShown(0)) << "step " << step;
    }
    cannon.UpdateWeapon(m_frame, m_aim);
    EXPECT_FALSE(cannon.IsFlashShown(0));

    cWeapon mainGun;
    mainGun.Init(WeaponManager()->GetWeaponDesc("8in"));
    EXPECT_EQ(mainGun.GetKind(), WEAPON_KIND_8IN);
    EXPECT_FALSE(mainGun.HasFlash());
}

TEST_F(WeaponTest, AGunWithoutBarrelsDoesNotFireAndOneWithoutAmmunitionFiresNothing)
{
    cWeapon& bare = Mount("no_barrels");
    EXPECT_FALSE(bare.Fire(m_aim));
    EXPECT_EQ(EntityManager()->CountEntities(), 0);

    cWeapon dry;
    dry.Init(WeaponManager()->GetWeaponDesc("no_ammo"));
    dry.UpdateWeapon(m_frame, m_aim);
    EXPECT_TRUE(dry.Fire(m_aim)) << "the gun goes through its shot";
    EXPECT_EQ(EntityManager()->CountEntities(), 0);
    EXPECT_NE(Log().find("Couldn't find ammo description nothing."), std::string::npos) << Log();
}

TEST_F(WeaponTest, AnInactiveGunNeitherStepsNorFires)
{
    cWeapon idle;
    EXPECT_EQ(idle.GetState(), ENT_STATE_INACTIVE);
    EXPECT_FALSE(idle.Fire(m_aim));
    idle.Init(nullptr);
    EXPECT_EQ(idle.GetState(), ENT_STATE_INACTIVE);
}

// The muzzle flash is drawn at medium and high detail only, though it is
// placed and timed at every level.
TEST_F(WeaponTest, TheFlashIsDrawnAtMediumDetailAndAbove)
{
    LookFrom(cVector3(0.0f, 0.0f, -20.0f), cVector3(0.0f, 0.0f, 0.0f));
    m_aim = cVector3(0.0f, 1.0f, 0.001f);
    cWeapon& gun = Mount("20mm");
    ASSERT_TRUE(gun.Fire(m_aim));
    // The flash is larger than the barrel it sits on: it adds to the picture.
    int covered[3] = {};
    for (int lod : {INTERFACE_LOD_LOW, INTERFACE_LOD_MEDIUM, INTERFACE_LOD_HIGH}) {
        TestInterface().m_lod = lod;
        covered[lod] = Draw(0xFF3060C0, [&] { gun.Render(Renderer()); }).covered;
    }
    EXPECT_GT(covered[INTERFACE_LOD_LOW], 0) << "the gun itself";
    EXPECT_GT(covered[INTERFACE_LOD_MEDIUM], covered[INTERFACE_LOD_LOW]);
    EXPECT_GT(covered[INTERFACE_LOD_HIGH], covered[INTERFACE_LOD_LOW]);
    EXPECT_TRUE(gun.IsFlashShown(0));
}

} // namespace
