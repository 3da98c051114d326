// The game object's height grid and its forwarders to the player, without a
// device.
#include "game_state.h"
#include "logged_folder_test.h"
#include "named_case.h"

#include "g_player.h"

#include <math.h>

namespace {

// Checks how world positions map to cells of the height grid, and how the game object passes calls
// on to a player. Grid tests write through SetHeight and read both the array and GetHeight, so an
// error shared by the two calls cannot hide. Forwarder tests plug the fixture's own cPlayer into
// the game and look for the effect on it. The case tables run inside a single test, so each round
// has to set up its own starting state.
class HeightGrid : public GameStateTest<> {};

struct CellCase : NamedCase {
    float coordinate;
    // Expected row or column, limited to 0 to 199. The values fit 99 plus the coordinate over 50,
    // truncated: 50 gives 100, -50 gives 98, and 10000 would give 299 but stops at 199.
    int   cell;
};

// Truncation toward zero gives cell 99 the span from -50 to 50.
const CellCase k_cellCases[] = {
    {{"JustBelowFifty"}, 49.9f, 99},  {{"JustAboveMinusFifty"}, -49.9f, 99}, {{"Fifty"}, 50.0f, 100},
    {{"MinusFifty"}, -50.0f, 98},     {{"FarOut"}, 10000.0f, 199},           {{"FarBack"}, -10000.0f, 0},
    {{"NotANumber"}, NAN, 0},         {{"Huge"}, 3.0e38f, 199},
};

TEST_F(HeightGrid, XSelectsTheRowAndZTheColumn)
{
    for (const CellCase& c : k_cellCases) {
        SCOPED_TRACE(c.name);
        // Cases share cells, such as 0 for FarBack and NotANumber, so a height left from an
        // earlier case could hide a write that missed.
        Reset();
        Game()->SetHeight(cVector3(c.coordinate, 12.9f, 0.0f));
        EXPECT_EQ(Game()->m_heightGrid[c.cell][99], 12) << "x, truncated height";
        EXPECT_EQ(Game()->GetHeight(cVector3(c.coordinate, 0.0f, 0.0f)), 12);

        Reset();
        // Truncation makes -3.7 into -3, where rounding down would give -4.
        Game()->SetHeight(cVector3(0.0f, -3.7f, c.coordinate));
        EXPECT_EQ(Game()->m_heightGrid[99][c.cell], -3) << "z";
        EXPECT_EQ(Game()->GetHeight(cVector3(0.0f, 0.0f, c.coordinate)), -3);
    }
}

class PlayerForwarders : public GameStateTest<LoggedFolderTest> {
protected:
    void SetUp() override
    {
        GameStateTest<LoggedFolderTest>::SetUp();
        Game()->m_pPlayer = &m_player;
        // Differs from the blood mode colour set later, so a 10 in x shows that the clear colour
        // came back.
        Game()->SetClearColor(10, 20, 30);
    }

    cPlayer m_player;
};

struct GunPosCase : NamedCase {
    int   from, to;
    float shakeAfter;
};

// A newly manned position starts steady; the one already manned keeps its
// shake. Both end the dying state and blood mode.
const GunPosCase k_gunPosCases[] = {
    {{"AlreadyManned"}, 3, 3, 0.5f},
    {{"AnotherPosition"}, 3, 4, 0.0f},
};

TEST_F(PlayerForwarders, ManningAGunPositionEndsTheDyingStateAndBloodMode)
{
    for (const GunPosCase& c : k_gunPosCases) {
        SCOPED_TRACE(c.name);
        // Must come before the shake, since moving to a new position clears it.
        Game()->SetGunPos(c.from);
        Game()->ShakeCamera(5.0f);
        m_player.StartDying(2.0f);
        Game()->SetBloodMode(1, 0, 0);

        Game()->SetGunPos(c.to);
        EXPECT_EQ(Game()->GetCurrentGunPos(), c.to);
        EXPECT_FLOAT_EQ(m_player.GetShake(), c.shakeAfter);
        EXPECT_FALSE(m_player.IsDying());
        EXPECT_EQ(m_player.GetDyingTimer(), 0.0f);
        EXPECT_FALSE(Game()->m_bloodMode);
        EXPECT_EQ(Game()->m_clearColor.x, 10.0f);
    }
}

TEST_F(PlayerForwarders, AGunPositionOutsideTheTenIsRefusedAndChangesNothing)
{
    Game()->SetGunPos(2);
    m_player.StartDying(2.0f);
    // The nearest values outside the valid 0 to 9. An accepted position would end the dying state,
    // so a player still dying shows that nothing was touched.
    for (int n : {-1, 10}) {
        Game()->SetGunPos(n);
        EXPECT_EQ(Game()->GetCurrentGunPos(), 2);
        EXPECT_TRUE(m_player.IsDying());
        EXPECT_NE(Log().find("No gun position " + std::to_string(n)), std::string::npos) << Log();
    }
}

TEST_F(PlayerForwarders, TheShakeIsATenthOfTheDamageBetweenATenthAndTwoSeconds)
{
    // A damage of 0.5 gives 0.05, raised to 0.1; 50 gives 5, cut to 2. Negative and NaN damage end
    // at the lower limit.
    const float cases[][2] = {{0.5f, 0.1f}, {5.0f, 0.5f}, {50.0f, 2.0f}, {-8.0f, 0.1f}, {NAN, 0.1f}};
    for (const auto& c : cases) {
        Game()->ShakeCamera(c[0]);
        EXPECT_FLOAT_EQ(m_player.GetShake(), c[1]) << "damage " << c[0];
    }
}

TEST_F(PlayerForwarders, TheScoreNeverFallsBelowZero)
{
    Game()->SetScore(30);
    Game()->AddScore(-50);
    EXPECT_EQ(Game()->GetScore(), 0);
    // Gives 25, not 5: the limited zero was stored, not the -20.
    Game()->AddScore(25);
    EXPECT_EQ(Game()->GetScore(), 25);
    Game()->SetScore(INT32_MAX);
    // The sum would overflow a 32-bit integer, so it stays at the maximum.
    Game()->AddScore(10);
    EXPECT_EQ(Game()->GetScore(), INT32_MAX);
}

TEST_F(PlayerForwarders, AimAndHitsReachThePlayer)
{
    Game()->SetAimYaw(-135.0f);
    Game()->AddHit();
    Game()->AddHit();
    Game()->ResupplyPlayer();
    EXPECT_EQ(m_player.GetAimYaw(), -135.0f);
    EXPECT_EQ(m_player.GetHits(), 2);
}

TEST_F(PlayerForwarders, WithoutAPlayerNothingHappens)
{
    Game()->m_pPlayer = nullptr;
    Game()->SetGunPos(1);
    Game()->SetAimYaw(10.0f);
    Game()->ShakeCamera(5.0f);
    Game()->AddScore(5);
    Game()->AddHit();
    EXPECT_EQ(Game()->GetCurrentGunPos(), -1);
    EXPECT_EQ(Game()->GetScore(), 0);
    EXPECT_EQ(m_player.GetCurSlot(), 0);
    EXPECT_EQ(m_player.GetShake(), 0.0f);
}

} // namespace
