// The player over the real world: its settings file, mounting guns on the gun
// positions, rounds and their top-up, the score, and its life.
#include "player_fixture.h"

#include "named_case.h"
#include "probe_entity.h"

#include <cstdio>
#include <math.h>

#include <gtest/gtest.h>

namespace {

TEST_F(PlayerTest, StartupReadsEverySettingOfThePlayerFile)
{
    const cPlayerSettings& s = m_player.GetSettings();
    EXPECT_EQ(s.m_mouseSpeed, 1.0f);
    EXPECT_EQ(s.m_keyboardSpeed, 2.0f);
    EXPECT_EQ(s.m_gunRotateLimitRight, -30.0f);
    EXPECT_EQ(s.m_mouseScreenRotateBottom, -8.0f);
    EXPECT_EQ(s.m_turretSpeedTop, 0.1f);
    EXPECT_EQ(s.m_turretLimitBottom, -10.0f);
    EXPECT_EQ(s.m_limitZoom, 0.5f);
    EXPECT_EQ(s.m_zoomReturnSpeed, 0.01f);
    // Not every setting is compared by value above. A key that was not found would leave this text
    // in the log, so its absence covers the rest.
    EXPECT_EQ(Log().find("0 is used"), std::string::npos) << Log();
    EXPECT_EQ(Occurrences("cPlayer::Startup() [RUN]\n"), 1);
    EXPECT_EQ(Occurrences("cPlayer::Startup() [FINISH]\n"), 1);
    EXPECT_EQ(m_player.GetType(), ENT_TYPE_PLAYER);
    EXPECT_EQ(m_player.GetName(), "player");
    EXPECT_EQ(m_player.GetLife(), 1000.0f);
}

TEST_F(PlayerTest, AMissingKeyIsZeroWithALogLineAndAnotherFileOrderReadsTheSame)
{
    std::string text = k_playerSettings;
    const std::string zoomSpeed = "    float zoom_speed = 0.03;\n";
    // The line must match k_playerSettings character for character: if find came back with npos,
    // erase would throw std::out_of_range. The same holds for the mouse line below.
    text.erase(text.find(zoomSpeed), zoomSpeed.size());
    // The mouse speed moved to the end, and a key the player does not know.
    const std::string mouse = "    float mouse_speed = 1.0;\n";
    text.erase(text.find(mouse), mouse.size());
    text.insert(text.rfind('}'), mouse + "    float aim_assist = 5.0;\n");
    WriteFile("resource/data/player.dat", text);
    // The fixture's player has already started from the full file, so a second player reads the
    // edited one, and the log lines counted below come from this start alone.
    cPlayer player;
    player.Startup();
    EXPECT_EQ(player.GetSettings().m_zoomSpeed, 0.0f);
    EXPECT_EQ(player.GetSettings().m_mouseSpeed, 1.0f);
    EXPECT_EQ(player.GetSettings().m_zoomReturnSpeed, 0.01f);
    EXPECT_EQ(Occurrences("cPlayer::ReadSettings() - data\\player.dat gives no zoom_speed; 0 is used.\n"), 1) << Log();
    // The count of one also shows that neither the moved mouse speed nor the unknown aim_assist
    // caused a line of its own.
    EXPECT_EQ(Occurrences("0 is used"), 1);
}

TEST_F(PlayerTest, WithoutThePlayerFileEverySettingIsZero)
{
    std::remove("resource/data/player.dat");
    cPlayer player;
    player.Startup();
    EXPECT_EQ(player.GetSettings().m_limitZoom, 0.0f);
    // One line for each of the 21 settings in k_playerSettings, so a setting added to the player
    // changes this number.
    EXPECT_EQ(Occurrences("gives no "), 21);
    // The aim stays finite: the zoom returns to 1 and nothing turns.
    Game()->m_pPlayer = &player;
    player.ReStart();
    player.Update();
    EXPECT_EQ(player.GetZoom(), 1.0f);
    EXPECT_EQ(player.GetAimYaw(), 0.0f);
    // The local player is about to go out of scope, so the game is pointed back at the fixture's
    // before that.
    Game()->m_pPlayer = &m_player;
}

TEST_F(PlayerTest, AGunTakesTheFirstFreeGunPositionAtItsCarrierOffsetAndLowersTheGroundUnderIt)
{
    Game()->SetHeight(cVector3(100.0f, 30.0f, 100.0f));
    EXPECT_EQ(Mount(GUN_8IN, cVector3(0.0f, 0.0f, 0.0f)), 0);
    // Only the offset is mirrored, not the position added to it. The offset becomes (-100, 20,
    // -100), and with the position (10, 5, -10) the gun stands at (-90, 25, -110).
    cVector3 offset(100.0f, 20.0f, 100.0f);
    EXPECT_EQ(m_player.AddWeapon(GUN_20MM, cVector3(10.0f, 5.0f, -10.0f), offset, 250.0f, true, 3), 1);

    const cGunPos& gunPos = Game()->m_gunPos[1];
    // Mirrored: x and z of the offset turn over.
    EXPECT_EQ(gunPos.m_offset.x, -100.0f);
    EXPECT_EQ(gunPos.m_offset.z, -100.0f);
    EXPECT_EQ(gunPos.m_pos.x, -90.0f);
    EXPECT_EQ(gunPos.m_pos.y, 25.0f);
    EXPECT_EQ(gunPos.m_pos.z, -110.0f);
    EXPECT_TRUE(gunPos.m_alive);
    EXPECT_TRUE(gunPos.m_lensFlare);
    EXPECT_EQ(gunPos.m_weaponKind, GUN_20MM);
    EXPECT_EQ(gunPos.m_health, 250.0f);
    EXPECT_EQ(gunPos.m_maxHealth, 250.0f);
    EXPECT_TRUE(m_player.HasWeapon(1));
    EXPECT_EQ(m_player.GetSlot(1).m_weapon.GetKind(), WEAPON_KIND_20MM);
    EXPECT_EQ(m_player.GetSlot(0).m_weapon.GetKind(), WEAPON_KIND_8IN);
    EXPECT_EQ(m_player.GetGunPosLocation(1).x, -90.0f);
    // Ground at or above the gun sinks 4 below it; lower ground stays.
    EXPECT_EQ(Game()->GetHeight(cVector3(100.0f, 0.0f, 100.0f)), 30);
    // The ground is raised to 40, above the gun height of 25, before another gun is mounted at the
    // same spot. It therefore sinks to 25 - 4 = 21. For the first gun, ground and gun are both at
    // 0, and equal heights count as well, which gives -4.
    Game()->SetHeight(cVector3(-90.0f, 40.0f, -110.0f));
    Mount(GUN_20MM, cVector3(-90.0f, 25.0f, -110.0f));
    EXPECT_EQ(Game()->GetHeight(cVector3(-90.0f, 0.0f, -110.0f)), 21);
    EXPECT_EQ(Game()->GetHeight(cVector3(0.0f, 0.0f, 0.0f)), -4) << "the first gun, at ground 0";
}

// Expected limits and start angle of one gun on the given emplacement. A centre of 99 means that
// mounting leaves the centre pitch alone, because the test puts 99 there beforehand.
struct EmplacementCase : NamedCase {
    int         emplacement;
    bool        mirrored;
    float       left, right, low, edge, centre, angleY;
};

class EmplacementTest : public PlayerTest, public ::testing::WithParamInterface<EmplacementCase> {};

TEST_P(EmplacementTest, SetsTheTurnAndPitchLimitsAndTheStartAngles)
{
    const EmplacementCase& c = GetParam();
    // A centre pitch left blank keeps the one the gun position had.
    Game()->m_gunPos[0].m_pitchLimitCentre = 99.0f;
    ASSERT_EQ(m_player.AddWeapon(GUN_20MM, cVector3(0.0f), cVector3(0.0f), 100.0f, c.mirrored, c.emplacement), 0);
    const cGunPos& gunPos = Game()->m_gunPos[0];
    EXPECT_EQ(gunPos.m_turnLimitLeft, c.left);
    EXPECT_EQ(gunPos.m_turnLimitRight, c.right);
    EXPECT_EQ(gunPos.m_pitchLimitLow, c.low);
    EXPECT_EQ(gunPos.m_pitchLimitEdge, c.edge);
    EXPECT_EQ(gunPos.m_pitchLimitCentre, c.centre);
    EXPECT_EQ(gunPos.m_angles.y, c.angleY);
}

// A mirrored emplacement has limits of its own and is not just the plain one with the signs
// turned. Emplacement 1 turns 65 either way with pitch limits -1.5, 7 and 43, but mirrored it
// turns 60 either way and its low and edge limits are 0.
INSTANTIATE_TEST_SUITE_P(Player, EmplacementTest,
                         ::testing::Values(EmplacementCase{{"Sandbags"}, 0, false, 0, 0, 0, 0, 99, 0},
                                           EmplacementCase{{"SmallBunker"}, 1, false, -65, 65, -1.5f, 7, 43, 0},
                                           EmplacementCase{{"SmallBunkerMirrored"}, 1, true, -60, 60, 0, 0, 99, 0},
                                           EmplacementCase{{"LowDeckFlipped"}, 3, true, 70, -65, 0, 40, 41, -90},
                                           EmplacementCase{{"Tub2"}, 7, false, -55, 100, -1.5f, 40, 41, -90},
                                           EmplacementCase{{"TowerMirrored"}, 9, true, 0, 0, 0, 0, 99, 0}),
                         CaseName());

TEST_F(PlayerTest, AnEleventhGunOrAnUnknownKindOrEmplacementMountsNothing)
{
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i) ASSERT_EQ(Mount(GUN_20MM, cVector3((float)i, 0.0f, 0.0f)), i);
    EXPECT_EQ(Mount(GUN_20MM, cVector3(0.0f)), -1);
    EXPECT_EQ(Occurrences("\n<< cPlayer::AddWeapon() - Unable to add, too many weapons. >>\n"), 1);

    // The slots must be free again before the bad kinds and emplacements are tried, or a full
    // table alone could explain the -1.
    m_player.ClearAllWeapons();
    for (int i = 0; i < PLAYER_GUN_SLOTS; ++i) {
        EXPECT_FALSE(m_player.HasWeapon(i));
        EXPECT_FALSE(Game()->m_gunPos[i].m_alive);
        EXPECT_EQ(m_player.GetGunPosLocation(i).x, 0.0f);
    }
    for (int kind : {-1, 7}) EXPECT_EQ(Mount(kind, cVector3(0.0f)), -1) << kind;
    for (int emplacement : {-1, 10}) EXPECT_EQ(Mount(GUN_20MM, cVector3(0.0f), emplacement), -1) << emplacement;
    // Two bad kinds and two bad emplacements share one message, hence four. The values tried lie
    // just outside the valid ranges, 0 to 6 for kinds and 0 to 9 for emplacements.
    EXPECT_EQ(Occurrences("cPlayer::AddWeapon() - No gun kind"), 4);
    EXPECT_FALSE(Game()->m_gunPos[0].m_alive);
    EXPECT_FALSE(m_player.HasWeapon(0));
    // Asking about a slot just outside either end is allowed and gives an empty answer: no rounds
    // for -1, no weapon for 10.
    EXPECT_EQ(m_player.GetAmmo(-1), 0);
    EXPECT_FALSE(m_player.HasWeapon(10));
}

TEST_F(PlayerTest, TheGameMountsAtTheFirstPointOfAMoveDescription)
{
    cMoveManager moves;
    moves.Startup();
    WriteFile("resource/data/move.dat",
              "struct move = { string name = \"deck\"; string type = \"point\"; "
              "vec3 pos = (100.0, 10.0, 50.0); vec3 ang = (0.0, 0.0, 0.0); }\n");
    moves.LoadMoves("data\\move.dat");
    // The offset is added to the move's point: 100 + 1 gives x 101 and 50 + 3 gives z 53. An
    // unknown move name, tried further down, gives -1 and leaves the next slot empty.
    EXPECT_EQ(Game()->AddWeapon(GUN_20MM, "deck", cVector3(1.0f, 2.0f, 3.0f), 80.0f, false, 4), 0);
    EXPECT_EQ(Game()->GetGunPosLocation(0).x, 101.0f);
    EXPECT_EQ(Game()->GetGunPosLocation(0).z, 53.0f);
    EXPECT_TRUE(Game()->HasWeapon(0));
    EXPECT_EQ(Game()->AddWeapon(GUN_20MM, "no_such_move", cVector3(0.0f), 80.0f, false, 4), -1);
    EXPECT_FALSE(Game()->HasWeapon(1));

    Game()->RemoveGunPos(0);
    EXPECT_FALSE(Game()->HasWeapon(0));
    EXPECT_FALSE(Game()->m_gunPos[0].m_alive);
    EXPECT_EQ(Game()->m_gunPos[0].m_health, 0.0f);
    moves.Shutdown();
}

TEST_F(PlayerTest, RoundsGoToStandingGunsWithTheSupplyBonusUpToTheCap)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Mount(GUN_20MM, cVector3(0.0f), 0, false, 0.0f);   // destroyed
    cGame* game = Game();
    game->m_friendSupply = 2.5f;
    // A supply of 2.5 brings 25 rounds on top of the 10 asked for, so the gun holds 35. The
    // destroyed gun gets neither the rounds nor the bonus.
    game->AddAmmo(0, 10, false);
    EXPECT_EQ(game->GetAmmo(0), 35);
    game->AddAmmo(1, 10, false);
    EXPECT_EQ(game->GetAmmo(1), 0);
    // The last argument asks for a repair as well. It is true here so that a bad slot is shown to
    // stop the repair request along with the rounds.
    for (int slot : {-1, 10}) game->AddAmmo(slot, 10, true);
    EXPECT_FALSE(game->m_repairRequest) << "nothing for a slot out of range";

    game->AddAmmo(0, 5000, false);
    EXPECT_EQ(game->GetAmmo(0), 999);
    // Hell mode brings the cap down from 999 to 666, and it applies to rounds already held: adding
    // one to 999 leaves 666.
    game->m_hellMode = true;
    game->AddAmmo(0, 1, false);
    EXPECT_EQ(game->GetAmmo(0), 666);
    EXPECT_FALSE(game->m_repairRequest);
    // Taking 1000 from 666 would end below zero with or without the supply bonus, so the count
    // stops at 0. The repair request is still raised, together with the pending flag.
    game->AddAmmo(0, -1000, true);
    EXPECT_EQ(game->GetAmmo(0), 0) << "never below none";
    EXPECT_TRUE(game->m_repairRequest);
    EXPECT_TRUE(game->m_pendingRequest);
}

TEST_F(PlayerTest, TheTopUpComesAfter100SecondsThenEvery10SecondsAGun)
{
    Mount(GUN_20MM, cVector3(0.0f));   // base 10
    Mount(GUN_8IN, cVector3(0.0f));    // base 2
    Mount(GUN_8IN, cVector3(0.0f));
    Game()->m_friendSupply = 1.0f;
    // A supply of 1 adds 10 to the 150. The top-up later passes this gun over, so its count must
    // still be 160.
    Game()->AddAmmo(2, 150, false);     // 160 with the bonus: full enough
    EXPECT_FLOAT_EQ(m_player.GetResupplyTimer(), 100.0f);
    const int reload = SoundHandle("audio\\g_reload.wav");
    // At 60 steps a second, 5990 steps are about 99.8 seconds, just short of the first top-up. The
    // 20 steps after the check carry the time to about 100.2 seconds, just past it.
    Step(5990);
    EXPECT_EQ(m_player.GetAmmo(0), 0);
    EXPECT_FALSE(m_sound->IsPlaying(reload));
    Step(20);
    // The supply counts for far less here than in AddAmmo: at a supply of 1, the base of 10
    // becomes 11 and the base of 2 stays 2.
    EXPECT_EQ(m_player.GetAmmo(0), 11);
    EXPECT_EQ(m_player.GetAmmo(1), 2);
    EXPECT_EQ(m_player.GetAmmo(2), 160);
    EXPECT_TRUE(m_sound->IsPlaying(reload));
    // The tolerance covers the steps run since the timer was set again, about ten of them or 0.17
    // seconds.
    EXPECT_NEAR(m_player.GetResupplyTimer(), 30.0f, 0.5f) << "10 seconds for each of three guns";
}

TEST_F(PlayerTest, TheScoreRulesOfTheBattle)
{
    // What enemies and friends report through the game: a hit counts, a kill
    // of an enemy of life 25 adds 250, a friend hit by a shell of damage 9
    // takes 4 off, one destroyed with life 80 takes 160 off: never below 0.
    cGame* game = Game();
    game->SetScore(100);
    // The hit goes into a count of its own and adds nothing to the score: 100 + 250 is 350.
    game->AddHit();
    game->AddScore(10 * 25);
    EXPECT_EQ(game->GetScore(), 350);
    // The cast cuts 4.5 to 4 before the sign is turned, so 350 becomes 346.
    game->AddScore(-(int)(9.0f / 2.0f));
    EXPECT_EQ(game->GetScore(), 346);
    // The three losses take 346 to 186, then 26, then to 0 in place of -134. The shortfall is not
    // remembered, as the next 250 points give 250 and not 116.
    game->AddScore(-2 * 80);
    game->AddScore(-2 * 80);
    game->AddScore(-2 * 80);
    EXPECT_EQ(game->GetScore(), 0);
    game->AddScore(250);
    EXPECT_EQ(game->GetScore(), 250);
    EXPECT_EQ(m_player.GetHits(), 1);
}

TEST_F(PlayerTest, TheCarrierNamedPlayerShipGivesThePlayerItsLifeAndHitsCountTwice)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Step();
    EXPECT_EQ(m_player.GetLife(), 1000.0f) << "no ship: the life stays";
    ProbeEntity* ship = new ProbeEntity(ENT_TYPE_FRIEND_SHIP, "player_ship");
    ship->SetLife(420.0f);
    ASSERT_TRUE(EntityManager()->AddEntity(ship));
    Step();
    EXPECT_EQ(m_player.GetLife(), 420.0f);

    ProbeEntity shell(ENT_TYPE_ENEMY_AMMO);   // damage 1
    // No step comes between the hit and the check, so the ship's life is not read again in
    // between: 420 less twice the shell's damage of 1 is 418.
    m_player.Hit(&shell);
    EXPECT_EQ(m_player.GetLife(), 418.0f);
}

TEST_F(PlayerTest, ResetEmptiesTheGunsAndResetStatsTheAim)
{
    Mount(GUN_20MM, cVector3(0.0f));
    Game()->AddAmmo(0, 50, false);
    // The press only sets the input; the step after it fires the round, which takes the gun from
    // 50 to 49.
    Send(INPUT_KEY_PRESSED, KEY_MOUSE1);
    Step();
    EXPECT_EQ(m_player.GetShots(), 1);
    m_player.ResetStats();
    EXPECT_EQ(m_player.GetShots(), 0);
    // No release event was sent. ResetStats lets go of the trigger itself, so a button held across
    // it does not go on firing.
    EXPECT_EQ(PlayerInput().m_fire, INPUT_KEY_RELEASED);
    EXPECT_EQ(m_player.GetAmmo(0), 49) << "the guns stay";

    m_player.Reset();
    EXPECT_FALSE(m_player.HasWeapon(0));
    EXPECT_FALSE(Game()->m_gunPos[0].m_alive);
    EXPECT_EQ(m_player.GetAmmo(0), 0);
    // An emptied slot keeps its own number, so the reset must not simply zero it.
    EXPECT_EQ(m_player.GetSlot(7).m_gunNumber, 7);
    EXPECT_EQ(m_player.GetResupplyTimer(), 100.0f);
}

} // namespace

namespace {

TEST_F(PlayerTest, EveryEmplacementOfTheDemoContentHasItsModel)
{
    for (bool mirrored : {false, true})
        for (int emplacement = 0; emplacement < 10; ++emplacement) {
            // Twenty guns are mounted in turn, more than there are slots, and each must land in
            // slot 0, so the slots are cleared every time.
            m_player.ClearAllWeapons();
            ASSERT_EQ(Mount(GUN_20MM, cVector3(0.0f), emplacement, mirrored), 0);
        }
    EXPECT_EQ(Log().find("Can't Find"), std::string::npos) << Log();
}

TEST_F(PlayerTest, TheReticleShowsAtTheCentreOverTheMannedGun)
{
    Mount(GUN_20MM, cVector3(0.0f, 50.0f, 0.0f));
    MoveMouse(-3, 0);   // inside the band: the aim, not the gun, turns
    Step();
    EXPECT_EQ(Log().find("g_rticle"), std::string::npos) << Log();
    const EffectFrame frame = Draw(0xFF000040, [&] { m_player.Render(m_renderer.get()); });
    // The sight's green, over the gun's barrels either side.
    float sumX = 0.0f, sumY = 0.0f;
    int   green = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const DWORD pixel = frame.At(x, y);
            // Keeps pixels with strong green and limited red. The dark blue background has no
            // green at all, and white or yellow parts have too much red.
            if (Channel(pixel, 8) < 200 || Channel(pixel, 16) > 160) continue;
            sumX += (float)x, sumY += (float)y, ++green;
        }
    // This has to stop the test when too little green is found, because the sums are divided by
    // the count below.
    ASSERT_GT(green, 100);
    // 3 degrees of aim to the left of the view's centre (fov 1 radian over 600 pixels).
    const float shift = 300.0f * tanf(3.0f * 3.14159265f / 180.0f) / tanf(0.5f);
    // The shift is about 300 x 0.0524 / 0.5463 = 28.8 pixels, so the sight's middle is expected
    // near x 371, while y stays at the view's centre.
    EXPECT_NEAR(sumX / (float)green, 400.0f - shift, 2.0f);
    EXPECT_NEAR(sumY / (float)green, 300.0f, 2.0f);
}

} // namespace
