#include "battle_level.h"

#include "g_enemy.h"
#include "g_entity_mngr.h"
#include "g_friend.h"
#include "g_game.h"
#include "g_move_desc.h"
#include "g_player.h"

#include "in_mapdx.h"
#include "tmr_win.h"

#include <math.h>
#include <stdio.h>

#include <string>

namespace {

const float k_sea   = -10.0f;
const float k_shore = -40.0f;   // land from here towards the gun line, at height 0

// The sea everywhere but a strip of shore under the guns.
void ShapeGround(cGame* game)
{
    for (auto& row : game->m_heightGrid)
        for (int& cell : row) cell = (int)k_sea;
    for (float x = -4950.0f; x < 5000.0f; x += 50.0f)
        for (float z = -4950.0f; z < k_shore; z += 50.0f) game->SetHeight(cVector3(x, 0.0f, z));
}

struct GunMount {
    int      kind;
    int      emplacement;
    bool     mirrored;
    cVector3 offset;
};

// Eight guns along the shore, every kind and several emplacements, a flipped
// mount among them.
const GunMount k_shoreGuns[] = {
    {3, 1, false, cVector3(0.0f, 0.0f, 0.0f)},    {2, 2, false, cVector3(-30.0f, 0.0f, 0.0f)},
    {1, 4, false, cVector3(30.0f, 0.0f, 0.0f)},   {0, 3, true, cVector3(-60.0f, 0.0f, 0.0f)},
    {4, 6, false, cVector3(60.0f, 0.0f, 0.0f)},   {5, 5, false, cVector3(-90.0f, 0.0f, 0.0f)},
    {6, 8, false, cVector3(90.0f, 0.0f, 0.0f)},   {3, 7, false, cVector3(-120.0f, 0.0f, 0.0f)},
};

void MountShoreGuns(cGame* game)
{
    for (const GunMount& gun : k_shoreGuns) {
        const int slot = game->AddWeapon(gun.kind, "gun_shore", gun.offset, BATTLE_GUN_HEALTH, gun.mirrored,
                                         gun.emplacement);
        if (slot >= 0) game->AddAmmo(slot, BATTLE_ROUNDS, false);
    }
    game->m_gunPos[0].m_angles.x = BATTLE_AIM_PITCH;
}

// A move that holds its entity at a point: position and angles (degrees),
// kept for the whole run since movement controllers share the arrays.
const cMoveDesc* PointMove(const char* name, const cVector3& position, const cVector3& angles)
{
    static cVector3  points[BATTLE_PLANES + 1][2];
    static cMoveDesc moves[BATTLE_PLANES + 1];
    static int       used = 0;
    if (used == BATTLE_PLANES + 1) return nullptr;
    points[used][0] = position;
    points[used][1] = angles;
    cMoveDesc& move = moves[used];
    move.m_name   = name;
    move.m_type   = MOVE_TYPE_POINT;
    move.m_count  = 2;
    move.m_points = points[used++];
    return &move;
}

// Planes holding still along the first gun's line of fire, each where its
// shells pass (they fall 0.01 a step, a step at 10 units), facing away so
// that they do not fire back: the player's targets, "zero" and "zero2" in
// turn for both break-up sets.
void AddTargetPlanes(cGame* game)
{
    const cGunPos& gun = game->m_gunPos[0];
    const cVector3 aim = VectorFromAngles(0.0f, BATTLE_AIM_PITCH * 3.14159265f / 180.0f);
    for (int i = 0; i < BATTLE_PLANES; ++i) {
        const float t     = 250.0f + 70.0f * (float)i;
        const float steps = t / 10.0f;
        const cVector3 at = gun.m_pos + aim * t - cVector3(0.0f, 0.005f * steps * (steps + 1.0f), 0.0f);
        const char* name  = i % 2 ? "zero2" : "zero";
        auto* plane = new cEnemy;
        cMoveDesc move = *PointMove(name, at, cVector3(0.0f));
        plane->Init(EnemyManager()->GetEnemyDesc(name), &move);
        // Its start on the level's paths gives way to the point.
        plane->GetMove().Place(at, cVector3(0.0f));
        if (!EntityManager()->AddEntity(plane)) delete plane;
    }
}

cFriend* AddFriend(const char* name, const cMoveDesc* move)
{
    auto* entity = new cFriend;
    entity->Init(FriendManager()->GetFriendDesc(name), move);
    if (EntityManager()->AddEntity(entity)) return entity;
    delete entity;
    return nullptr;
}

// The sea, and two warships at anchor either side of the line of fire, facing
// away from it, each carrying one of the last two gun positions.
void AddFriends(cGame* game)
{
    AddFriend("water", PointMove("sea", cVector3(0.0f), cVector3(0.0f)));
    const struct {
        const char* name;
        const char* move;
        int         kind;
    } carriers[] = {{"a_battleship", "ship_anchor_west", 5}, {"a_cruiser", "ship_anchor_east", 2}};
    for (const auto& c : carriers) {
        const int slot = game->AddWeapon(c.kind, c.move, cVector3(0.0f, 9.0f, -12.0f), BATTLE_GUN_HEALTH, false, 5);
        cFriend* carrier = AddFriend(c.name, MoveManager()->GetMoveDesc(c.move));
        if (slot < 0 || !carrier) continue;
        carrier->SetGunPosIndex(slot);
        game->AddAmmo(slot, BATTLE_ROUNDS, false);
    }
}

const char* TypeName(int type)
{
    switch (type) {
    case ENT_TYPE_WORLD: return "world";
    case ENT_TYPE_ENEMY_PLANE: return "enemy_planes";
    case ENT_TYPE_ENEMY_SHIP: return "enemy_ships";
    case ENT_TYPE_PARTS: return "parts";
    case ENT_TYPE_FRIEND_SHIP: return "friend_ships";
    case ENT_TYPE_FRIEND_PLANE: return "friend_planes";
    case ENT_TYPE_PLAYER_AMMO: return "player_shells";
    case ENT_TYPE_FRIEND_AMMO: return "friend_shells";
    case ENT_TYPE_ENEMY_AMMO: return "enemy_shells";
    default: return nullptr;
    }
}

} // namespace

void StartBattle()
{
    cGame* game = Game();
    game->InitGame();
    game->StartGame();
    ShapeGround(game);
    game->SetSun(0.9f, 0.9f, 0.8f, VectorNormalize(cVector3(-0.3f, -1.0f, 0.6f)));
    game->SetAmbient(0.4f, 0.4f, 0.4f);
    game->SetClearColor(148.0f, 179.0f, 224.0f);   // the level's, which blood mode returns to
    MountShoreGuns(game);
    AddFriends(game);
    AddTargetPlanes(game);
    game->SetGunPos(0);
    InputMap()->SetCallback(cPlayer::OnInput);
    game->m_phase  = GAME_PHASE_PLAY;
    game->m_paused = false;
}

void WriteBattleState(const char* fileName)
{
    cGame*         game   = Game();
    const cPlayer* player = game->m_pPlayer;
    const int      gun    = game->GetCurrentGunPos();
    if (!player || gun < 0 || gun >= GAME_GUN_POSITIONS) return;
    const cGunPos& pos = game->m_gunPos[gun];
    const std::string side = std::string(fileName) + ".new";
    FILE* out = fopen(side.c_str(), "w");
    if (!out) return;
    fprintf(out, "step %d\ngun %d\nyaw %.3f\npitch %.3f\nview_yaw %.3f\nview_pitch %.3f\nzoom %.4f\n",
            Timer()->GetStepCount(), gun, player->GetAimYaw(), player->GetAimPitch(), player->GetViewYaw(),
            player->GetViewPitch(), player->GetZoom());
    fprintf(out, "turn_left %.3f\nturn_right %.3f\npitch_low %.3f\npitch_edge %.3f\npitch_centre %.3f\n",
            pos.m_turnLimitLeft, pos.m_turnLimitRight, pos.m_pitchLimitLow, pos.m_pitchLimitEdge,
            pos.m_pitchLimitCentre);
    fprintf(out, "rounds %d\nhealth %.1f\nshots %d\nhits %d\nscore %d\nplanes_destroyed %d\n", game->GetAmmo(gun),
            pos.m_health, player->GetShots(), player->GetHits(), game->GetScore(), game->m_enemyDestroyed[2]);
    int counts[ENT_TYPE_AMMO + 1] = {};
    for (int i = 0; i < EntityManager()->GetCapacity(); ++i)
        if (const cEntity* e = EntityManager()->GetEntityAt(i); e && e->GetType() <= ENT_TYPE_AMMO &&
                                                                e->GetState() != ENT_STATE_DEAD)
            ++counts[e->GetType()];
    for (int type = 0; type <= ENT_TYPE_AMMO; ++type)
        if (const char* name = TypeName(type)) fprintf(out, "%s %d\n", name, counts[type]);
    fclose(out);
    rename(side.c_str(), fileName);
}
