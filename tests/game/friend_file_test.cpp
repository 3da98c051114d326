// The friend file: its keys read into the descriptions, and hostile input
// (unknown and repeated keys, numbers that are not finite, values of the
// wrong type, huge names, no friend at all) read safely with log lines.
#include "friend_world.h"

#include <gtest/gtest.h>

namespace {

// Each test writes its own description text and reads it back through the friend manager, then
// checks the stored fields and the log. A rejected value has to show up in both places: the field
// holds a harmless value and the log has a line about it.
class FriendFileTest : public FriendWorldTest {
protected:
    void Load(const std::string& text)
    {
        // Emptying the manager first means a later lookup can only find what this text defined.
        // Pointers from an earlier GetFriendDesc should not be kept across a Load.
        m_friends.DeleteAllFriends();
        m_friends.LoadFriends(WriteData("hostile.dat", text).c_str());
    }
};

TEST_F(FriendFileTest, EveryKeyIsReadIntoItsField)
{
    Load("struct friend = {\n    string name = \"full\";\n    string type = \"ENT_TYPE_FRIEND_SHIP\";\n"
         "    string model = \"m\";\n    string sound = \"s\";\n    string weapon_primary = \"w1\";\n"
         "    string weapon_secondary = \"w2\";\n    string impact_entity = \"ie\";\n    string impact_water = \"iw\";\n"
         "    string impact_land = \"il\";\n    string vo_destroyed = \"vo\";\n    float speed = 1.5;\n"
         "    float damage = 2.5;\n    float life = 300.0;\n    float bsphere = 12.0;\n    int collide = 2;\n"
         "    vec3 minBB1 = (-1.0, -2.0, -3.0);\n    vec3 maxBB1 = (1.0, 2.0, 3.0);\n"
         "    vec3 minBB2 = (-4.0, -5.0, -6.0);\n    vec3 maxBB2 = (4.0, 5.0, 6.0);\n}\n");
    const cFriendDesc* d = m_friends.GetFriendDesc("full");
    // Stops the test here with the log as its message, since the checks below read through the
    // pointer.
    ASSERT_NE(d, nullptr) << Log();
    EXPECT_EQ(d->type, "ENT_TYPE_FRIEND_SHIP");
    // Joining the four words checks them in one comparison: a lost or swapped key changes the
    // result, as "msw2w1" would for swapped weapons.
    EXPECT_EQ(d->model + d->sound + d->weaponPrimary + d->weaponSecondary, "msw1w2");
    EXPECT_EQ(d->impactEntity + d->impactWater + d->impactLand + d->voDestroyed, "ieiwilvo");
    EXPECT_FLOAT_EQ(d->speed, 1.5f);
    EXPECT_FLOAT_EQ(d->damage, 2.5f);
    EXPECT_FLOAT_EQ(d->life, 300.0f);
    EXPECT_FLOAT_EQ(d->bsphere, 12.0f);
    EXPECT_EQ(d->collide, 2);
    // The file numbers the boxes from 1 and the arrays from 0, so minBB1 lands in minBB[0] and
    // maxBB2 in maxBB[1].
    EXPECT_FLOAT_EQ(d->minBB[0].z, -3.0f);
    EXPECT_FLOAT_EQ(d->maxBB[0].y, 2.0f);
    EXPECT_FLOAT_EQ(d->minBB[1].x, -4.0f);
    EXPECT_FLOAT_EQ(d->maxBB[1].z, 6.0f);
}

TEST_F(FriendFileTest, HostileInputIsReadSafelyAndLogged)
{
    const std::string huge(5000, 'x');
    // The last record breaks off before its value, so the reader also meets the end of the text in
    // the middle of a field.
    Load("struct friend = {\n    string name = \"odd\";\n    float life = nan;\n    float bsphere = inf;\n"
         "    int collide = \"yes\";\n    string colour = \"red\";\n    vec3 minBB1 = (nan, 1.0, 2.0);\n"
         "    float damage = 1.0;\n    float damage = 7.0;\n}\n"
         "struct enemy = {\n    string name = \"not_a_friend\";\n}\n"
         "struct friend = {\n    string name = \"" + huge + "\";\n    string type = \"" + huge + "\";\n}\n"
         "struct friend = {\n    float life = 5.0;\n}\n"
         "struct friend = {\n    string name = \"cut\";\n    float life = ");
    const cFriendDesc* odd = m_friends.GetFriendDesc("odd");
    ASSERT_NE(odd, nullptr) << Log();
    EXPECT_FLOAT_EQ(odd->life, 0.0f);
    EXPECT_FLOAT_EQ(odd->bsphere, 0.0f);
    // A bad number costs only its own component: (nan, 1.0, 2.0) gives x = 0 but keeps z = 2.
    EXPECT_FLOAT_EQ(odd->minBB[0].x, 0.0f);
    EXPECT_FLOAT_EQ(odd->minBB[0].z, 2.0f);
    EXPECT_FLOAT_EQ(odd->damage, 7.0f) << "a repeated key keeps its last value";
    EXPECT_GE(Occurrences("Description odd: "), 3) << Log();
    EXPECT_EQ(m_friends.GetFriendDesc("not_a_friend"), nullptr);
    // The lookup on the line above writes this line itself, so a second lookup of the name before
    // this check would make the count 2.
    EXPECT_EQ(Occurrences("Couldn't find friend description not_a_friend.\n"), 1);
    EXPECT_NE(m_friends.GetFriendDesc(""), nullptr) << "reading goes on after the record of huge words";

    // A friend whose life was read as 0 is made; the first hit ends it
    // (-10 / 0 is minus infinity) cleanly.
    cFriend* f = new cFriend;
    f->Init(odd, m_moves.GetMoveDesc("ahead"));
    ASSERT_TRUE(m_entities.AddEntity(f));
    EXPECT_EQ(f->GetType(), ENT_TYPE_FRIEND) << "an unknown type word makes a plain friend";
    Shot shot(ENT_TYPE_ENEMY_AMMO, 10.0f);
    f->Hit(&shot);
    EXPECT_EQ(f->GetState(), ENT_STATE_DEAD);
    // The hit only marks the friend dead; the step takes it out of the table, so the check after
    // it goes by name and not through f.
    Steps(1);
    EXPECT_TRUE(Named("odd").empty());
}

TEST_F(FriendFileTest, AFileWithoutFriendsOrWithoutAFileIsLogged)
{
    Load("struct enemy = {\n    string name = \"e\";\n}\n");
    EXPECT_EQ(Occurrences("cFriendManager::LoadFriends() - No friend in <data\\hostile.dat>"), 1) << Log();
    // Called directly, as Load would create the file. A missing file gets the same message as one
    // without friends, and the path in it keeps the two counts apart.
    m_friends.LoadFriends("data\\missing.dat");
    EXPECT_EQ(Occurrences("No friend in <data\\missing.dat>"), 1) << Log();
    EXPECT_EQ(m_friends.GetFriendDesc("e"), nullptr);
}

} // namespace
