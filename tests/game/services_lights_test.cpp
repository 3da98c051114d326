// The scene's colours and lights over the real light manager and renderer:
// the sun, blood mode and back, the reset, and the explosion and gun-flash
// lights with their level-of-detail and ground rules.
#include "render_fixture.h"

#include "g_game.h"
#include "named_case.h"
#include "test_interface.h"

#include <d3d8.h>

namespace {

// SetUp makes one light for each name. The game finds its lights by these same names, as SetSun
// changing "sunlight" shows, so a renamed light must be renamed here too.
const char* const k_lightNames[] = {"sunlight", "gunflash", "tracer0", "tracer1", "explode"};

class GameLights : public RendererTest {
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        for (const char* name : k_lightNames) m_lights->AddLight(new CDXLight(name));
        ResetTestInterface();
    }

    cLight* Light(const char* name) { return m_lights->GetLight(name); }
    // Asks the device itself, to show that the colour got as far as the render state. The alpha
    // byte is masked off so that only red, green and blue are compared.
    DWORD DeviceAmbient()
    {
        DWORD colour = 0;
        EXPECT_EQ(Device()->GetRenderState(D3DRS_AMBIENT, &colour), D3D_OK);
        return colour & 0x00FFFFFF;
    }
};

void ExpectColour(D3DCOLORVALUE c, float r, float g, float b, float a, const char* what)
{
    EXPECT_FLOAT_EQ(c.r, r) << what;
    EXPECT_FLOAT_EQ(c.g, g) << what;
    EXPECT_FLOAT_EQ(c.b, b) << what;
    EXPECT_FLOAT_EQ(c.a, a) << what;
}

void ExpectVector(cVector3 v, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
    EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

// Holds only after SetSun(0.8, 0.7, 0.6, (0.6, -0.8, 0)), which both tests using it call. The
// specular and ambient values are not arguments of that call but fixed by the game.
void ExpectSunlightOfTheLevel(cLight* sun)
{
    EXPECT_EQ(sun->GetType(), LIGHT_TYPE_DIRECTIONAL);
    ExpectColour(sun->GetAmbient(), 0, 0, 0, 0, "ambient");
    ExpectColour(sun->GetDiffuse(), 0.8f, 0.7f, 0.6f, 1, "diffuse");
    ExpectColour(sun->GetSpecular(), 0.1f, 0.1f, 0.1f, 1, "specular");
    ExpectVector(sun->GetDirection(), 0.6f, -0.8f, 0, "direction");
}

TEST_F(GameLights, BloodModeTurnsTheSceneRedAndClearingItRestoresTheLevelsColours)
{
    Game()->SetAmbient(0.2f, 0.4f, 0.6f);
    Game()->SetClearColor(10, 20, 30);
    Game()->SetSun(0.8f, 0.7f, 0.6f, cVector3(0.6f, -0.8f, 0));
    // The game keeps the sun as a vector 1000 times as long as the direction given, while the
    // light itself keeps the direction of length 1.
    ExpectVector(Game()->m_sunDir, 600, -800, 0, "sun vector");
    ExpectSunlightOfTheLevel(Light("sunlight"));
    const DWORD levelAmbient = DeviceAmbient();
    // Each part is scaled by 255: 0.2, 0.4 and 0.6 become 51, 102 and 153.
    EXPECT_EQ(levelAmbient, (DWORD)D3DCOLOR_ARGB(0, 51, 102, 153));

    Game()->SetBloodMode(0.9f, 0.3f, 0.2f);
    EXPECT_TRUE(Game()->m_bloodMode);
    // The clear colour runs from 0 to 255 but the ambient from 0 to 1. A red of 1 is therefore
    // almost black here, while the same 1 in the ambient gives the full 255 checked next.
    ExpectVector(Game()->m_clearColor, 1, 0, 0, "clear colour, 0 to 255");
    EXPECT_EQ(DeviceAmbient(), (DWORD)D3DCOLOR_ARGB(0, 255, 0, 0));
    cLight* sun = Light("sunlight");
    EXPECT_EQ(sun->GetType(), LIGHT_TYPE_DIRECTIONAL);
    ExpectColour(sun->GetAmbient(), 1, 0, 0, 1, "blood ambient");
    ExpectColour(sun->GetDiffuse(), 0.9f, 0.3f, 0.2f, 1, "blood diffuse");
    ExpectColour(sun->GetSpecular(), 1, 0.1f, 0.1f, 1, "blood specular");
    ExpectVector(sun->GetDirection(), 0.6f, -0.8f, 0, "blood direction");

    // The call takes no colours, so the level's own must have been kept through blood mode. The
    // sun's diffuse and specular colours and its ambient change and come back, but its direction
    // stays the same throughout.
    Game()->ClearBloodMode();
    EXPECT_FALSE(Game()->m_bloodMode);
    ExpectVector(Game()->m_clearColor, 10, 20, 30, "clear colour");
    EXPECT_EQ(DeviceAmbient(), levelAmbient);
    ExpectSunlightOfTheLevel(sun);
}

// A light that is off is still a point light, with black colours and no range or attenuation. This
// differs from one never set, whose type is LIGHT_TYPE_NONE.
void ExpectOff(cLight* light, const char* name)
{
    EXPECT_EQ(light->GetType(), LIGHT_TYPE_POINT) << name;
    ExpectColour(light->GetDiffuse(), 0, 0, 0, 0, name);
    ExpectColour(light->GetSpecular(), 0, 0, 0, 0, name);
    EXPECT_EQ(light->GetRange(), 0.0f) << name;
    EXPECT_EQ(light->GetAttenuation(), 0.0f) << name;
}

TEST_F(GameLights, ResetTurnsTheBattleLightsOffAndLeavesTheSun)
{
    Game()->SetSun(0.8f, 0.7f, 0.6f, cVector3(0.6f, -0.8f, 0));
    Game()->SetGunFlash(cVector3(1, 2, 3));
    Game()->SetExplosionLight(cVector3(5, 6, 7));
    Game()->m_tracerLight[0] = Game()->m_tracerLight[1] = true;
    // These are lit directly so that each has colours, a range and an attenuation for the reset to
    // clear.
    for (const char* name : {"tracer0", "tracer1", "explode"})
        Light(name)->CreatePoint({1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, cVector3(1, 1, 1), 1, 100);

    Game()->ResetLights();
    EXPECT_FALSE(Game()->m_gunFlash);
    EXPECT_FALSE(Game()->m_explosionLight);
    EXPECT_FALSE(Game()->m_tracerLight[0]);
    EXPECT_FALSE(Game()->m_tracerLight[1]);
    EXPECT_EQ(Game()->m_explosionIntensity, 0.0f);
    ExpectVector(Game()->m_explosionPos, 0, 0, 0, "explosion");
    for (const char* name : {"gunflash", "tracer0", "tracer1", "explode"}) ExpectOff(Light(name), name);
    ExpectSunlightOfTheLevel(Light("sunlight"));
}

TEST_F(GameLights, AGunFlashLightsOnlyAtHighDetailUntilCleared)
{
    // Medium detail has to come first: the light's type can be checked as LIGHT_TYPE_NONE only
    // while nothing has lit it, since clearing a flash leaves a point light behind.
    TestInterface().m_lod = INTERFACE_LOD_MEDIUM;
    Game()->SetGunFlash(cVector3(1, 2, 3));
    EXPECT_FALSE(Game()->m_gunFlash);
    EXPECT_EQ(Light("gunflash")->GetType(), LIGHT_TYPE_NONE);

    TestInterface().m_lod = INTERFACE_LOD_HIGH;
    Game()->SetGunFlash(cVector3(1, 2, 3));
    EXPECT_TRUE(Game()->m_gunFlash);
    cLight* flash = Light("gunflash");
    EXPECT_EQ(flash->GetType(), LIGHT_TYPE_POINT);
    ExpectColour(flash->GetAmbient(), 0, 0, 0, 0, "ambient");
    ExpectColour(flash->GetDiffuse(), 1, 1, 0.5f, 1, "diffuse");
    ExpectColour(flash->GetSpecular(), 0.5f, 0.5f, 0.5f, 1, "specular");
    ExpectVector(flash->GetPosition(), 1, 2, 3, "position");
    EXPECT_FLOAT_EQ(flash->GetAttenuation(), 0.1f);
    EXPECT_FLOAT_EQ(flash->GetRange(), 300.0f);

    Game()->ClearGunFlash();
    EXPECT_FALSE(Game()->m_gunFlash);
    ExpectOff(flash, "gunflash");
}

// One explosion and the light expected from it. When lit is false, lightY is not looked at.
struct ExplosionCase : NamedCase {
    int         lod;
    int         ground;   // of the cell under the point
    float       y;
    bool        lit;
    float       lightY;
};

// The light stands 30 above the highest of the point, the ground and sea level 0. A point at 100
// over ground at 40 gives 130, a point at 10 under the same ground gives 40 + 30 = 70, and with
// both below the sea it is 0 + 30 = 30.
const ExplosionCase k_explosionCases[] = {
    {{"AboveTheGround"}, INTERFACE_LOD_HIGH, 40, 100, true, 130},
    {{"BelowTheGround"}, INTERFACE_LOD_HIGH, 40, 10, true, 70},
    {{"UnderTheSea"}, INTERFACE_LOD_HIGH, -20, -50, true, 30},
    {{"AtMediumDetail"}, INTERFACE_LOD_MEDIUM, 0, 10, false, 0},
    {{"AtLowDetail"}, INTERFACE_LOD_LOW, 0, 10, false, 0},
};

class ExplosionLight : public GameLights, public testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionLight, RisesThirtyAboveThePointOrTheGround)
{
    const ExplosionCase& c = GetParam();
    // The detail level and the ground height are both read during SetExplosionLight, so they are
    // set before it. The height goes to the same x and z as the explosion, so that it is the
    // ground under that point.
    TestInterface().m_lod = c.lod;
    Game()->SetHeight(cVector3(120, (float)c.ground, -80));
    Game()->SetExplosionLight(cVector3(120, c.y, -80));
    EXPECT_EQ(Game()->m_explosionLight, c.lit);
    if (c.lit) {
        ExpectVector(Game()->m_explosionPos, 120, c.lightY, -80, "light");
        EXPECT_EQ(Game()->m_explosionIntensity, 180.0f);
    } else {
        EXPECT_EQ(Game()->m_explosionIntensity, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExplosionLight, testing::ValuesIn(k_explosionCases), CaseName());

} // namespace
