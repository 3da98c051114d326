/*
 * Builds and takes down the world around one player and drives it step by step. SetUp writes the
 * settings text to disk before Startup reads it, then gives the game the address of the fixture's
 * own player. Tests feed input through the player's static callback and call Step to let it take
 * effect. The game and input objects are shared with the rest of the program, so TearDown puts
 * back by hand what the tests change in them.
 */
#include "player_fixture.h"

const char k_playerSettings[] =
    "struct player = {\n"
    "    float mouse_speed = 1.0;\n"
    "    float keyboard_speed = 2.0;\n"
    "    float gun_rotate_limit_left = 30.0;\n"
    "    float gun_rotate_limit_right = -30.0;\n"
    "    float gun_rotate_limit_top = 20.0;\n"
    "    float gun_rotate_limit_bottom = -20.0;\n"
    "    float mouse_screen_rotate_left = -10.0;\n"
    "    float mouse_screen_rotate_right = 10.0;\n"
    "    float mouse_screen_rotate_top = 8.0;\n"
    "    float mouse_screen_rotate_bottom = -8.0;\n"
    "    float turret_speed_left = 0.1;\n"
    "    float turret_speed_right = 0.1;\n"
    "    float turret_speed_top = 0.1;\n"
    "    float turret_speed_bottom = 0.1;\n"
    "    float turret_limit_left = 0.0;\n"
    "    float turret_limit_right = 0.0;\n"
    "    float turret_limit_top = 60.0;\n"
    "    float turret_limit_bottom = -10.0;\n"
    "    float limit_zoom = 0.5;\n"
    "    float zoom_speed = 0.03;\n"
    "    float zoom_return_speed = 0.01;\n"
    "}\n";

void PlayerTest::SetUp()
{
    GameStateTest<ArmsTest>::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this check the
    // player would start in a half-built world.
    if (HasFatalFailure()) return;
    WriteFile("resource/data/player.dat", k_playerSettings);
    // Fresh input, so that no key or mouse movement is carried into this player's start.
    PlayerInput() = cPlayerInput();
    Game()->m_pPlayer = &m_player;
    m_player.Startup();
    m_player.ReStart();
}

void PlayerTest::TearDown()
{
    cGame* game = Game();
    // The player is a member of the fixture and dies with it, so the game must not keep its
    // address.
    game->m_pPlayer = nullptr;
    game->m_cheatMode = game->m_hellMode = false;
    game->m_LevelWon = game->m_LevelLost = false;
    game->m_lossReason = 0;
    game->m_friendSupply = 0.0f;
    game->m_bloodMode = false;
    for (cGunPos& gunPos : game->m_gunPos) {
        gunPos.m_pos = gunPos.m_angles = gunPos.m_offset = cVector3(0.0f);
        gunPos.m_turnLimitLeft = gunPos.m_turnLimitRight = 0.0f;
        gunPos.m_pitchLimitLow = gunPos.m_pitchLimitEdge = gunPos.m_pitchLimitCentre = 0.0f;
        gunPos.m_maxHealth = gunPos.m_health = 0.0f;
        gunPos.m_alive = gunPos.m_lensFlare = false;
    }
    PlayerInput() = cPlayerInput();
    GameStateTest<ArmsTest>::TearDown();
}

int PlayerTest::Mount(int kind, const cVector3& position, int emplacement, bool mirrored, float health)
{
    return m_player.AddWeapon(kind, position, cVector3(0.0f), health, mirrored, emplacement);
}

void PlayerTest::Step(int n)
{
    for (int i = 0; i < n; ++i) {
        EntityManager()->Update();
        EntityManager()->CollideAll();
        m_player.Update();
    }
}

void PlayerTest::Send(int type, int key)
{
    cInputEvent event = {};
    event.m_type = type;
    event.m_key = key;
    cPlayer::OnInput(&event);
}

void PlayerTest::MoveMouse(int dx, int dy, int wheel)
{
    cInputEvent event = {};
    event.m_type = INPUT_MOUSE_MOVED;
    event.m_deltaX = dx;
    event.m_deltaY = dy;
    event.m_deltaZ = wheel;
    cPlayer::OnInput(&event);
}

int PlayerTest::Occurrences(const std::string& text) const
{
    const std::string log = Log();
    int n = 0;
    // The search goes on one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}
