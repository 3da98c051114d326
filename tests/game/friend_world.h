// Friends over the real world's managers, without a device: the effect
// managers of EffectsWorldTest, the move, ammunition, weapon and friend
// descriptions of this fixture read by the entity manager's start-up, and a
// player that holds the gun positions and the score. The sea lies at -10, a
// land cell at (500, 500) rises to 20. Every impact leaves one free emitter
// named "e_" and its own name, so a test counts explosions by that name.
#pragma once

#include "effects_world.h"

#include "g_ammo.h"
#include "g_friend.h"
#include "g_move_desc.h"
#include "g_player.h"
#include "g_weapon.h"

#include <string>
#include <vector>

#define FRIEND_SEA_HEIGHT  -10
#define FRIEND_LAND_HEIGHT 20

// A shot of a given type and damage, for Hit.
class Shot : public cEntity {
public:
    Shot(uint16_t type, float damage)
    {
        m_type   = type;
        m_damage = damage;
    }
};

class FriendWorldTest : public EffectsWorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A friend of the fixture's descriptions on the named move, in the table.
    cFriend* Spawn(const std::string& name, const std::string& move);
    // A gun at the first free gun position, as the event runner mounts one.
    int      MountGun(float health);
    void     Steps(int n);
    // The table's entities of a name, or of a type.
    std::vector<cEntity*> Named(const std::string& name) const;
    std::vector<cEntity*> OfType(uint16_t type) const;

    cMoveManager   m_moves;
    cAmmoManager   m_ammo;
    cWeaponManager m_weapons;
    cFriendManager m_friends;
    cPlayer        m_player;
};
