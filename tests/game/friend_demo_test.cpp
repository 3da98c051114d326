// The demo's friends over the real world: the renderer on SDL's headless
// driver, the sound player on OpenAL's wave driver and the demo content's
// description files. Every friend of the demo file is made, drawn, damaged
// and destroyed from descriptions the content has; a landing craft that
// lands silences only its own engine.
#include "arms_fixture.h"

#include "g_friend.h"
#include "g_move_desc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const char* const k_demoFriends[] = {"water",    "a_battleship", "a_cruiser",    "a_destroyer", "a_escort",
                                     "a_repair", "a_ptboat",     "a_lcs",        "resupply",    "a_fighter",
                                     "a_bunker_big", "a_bunker_small", "a_sandbag", "P_oiltnk"};

class FriendDemoTest : public ArmsTest {
protected:
    void SetUp() override
    {
        ArmsTest::SetUp();
        if (HasFatalFailure()) return;
        m_moves   = std::make_unique<cMoveManager>();
        m_friends = std::make_unique<cFriendManager>();
        m_moves->Startup();
        m_friends->Startup();
        // The entity manager's start-up reads the demo's moves and friends.
        RestartOnDemoContent();
        // Two moves of the test's own: afloat at sea and on the land cell.
        WriteFile("resource/data/friend_moves.dat",
                  "struct move = { string name = \"at_sea\"; string type = \"float\"; vec3 pos = (0.0, 0.0, 300.0); "
                  "vec3 ang = (0.0, 0.0, 0.0); }\n"
                  "struct move = { string name = \"on_land\"; string type = \"float\"; vec3 pos = (500.0, 0.0, 500.0); "
                  "vec3 ang = (0.0, 0.0, 0.0); }\n");
        m_moves->LoadMoves("data\\friend_moves.dat");
    }
    void TearDown() override
    {
        ArmsTest::TearDown();
        m_friends.reset();
        m_moves.reset();
    }

    cFriend* Spawn(const std::string& name, const std::string& move)
    {
        auto* made = new cFriend;
        made->Init(m_friends->GetFriendDesc(name), m_moves->GetMoveDesc(move));
        EXPECT_TRUE(EntityManager()->AddEntity(made));
        return made;
    }

    std::unique_ptr<cMoveManager>   m_moves;
    std::unique_ptr<cFriendManager> m_friends;
};

TEST_F(FriendDemoTest, EveryDemoFriendIsMadeDrawnAndDestroyedFromTheContentsDescriptions)
{
    ClearLog();
    for (const char* name : k_demoFriends) {
        cFriend* f = Spawn(name, "at_sea");
        ASSERT_EQ(f->GetState(), ENT_STATE_ACTIVE) << name;
    }
    Steps(2);
    LookFrom(cVector3(0.0f, 60.0f, 150.0f), cVector3(0.0f, 0.0f, 300.0f));
    const EffectFrame whole = Draw(0xFF94B3E0, [&] { EntityManager()->Render(Renderer()); });
    EXPECT_GT(whole.covered, 800 * 600 / 2) << "the sea and the ships fill the view";

    for (int slot = 0; slot < EntityManager()->GetCapacity(); ++slot) {
        auto* f = dynamic_cast<cFriend*>(EntityManager()->GetEntityAt(slot));
        if (!f) continue;
        f->SetLife(f->GetMaxLife() * 0.2f);
        f->CheckLife();
        f->SetLife(0.0f);
        f->CheckLife();
    }
    Steps(2);
    Draw(0xFF000000, [&] { EntityManager()->Render(Renderer()); });
    const std::string log = Log();
    EXPECT_EQ(log.find("Couldn't find"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
}

TEST_F(FriendDemoTest, ALandingCraftThatLandsSilencesOnlyItsOwnEngine)
{
    cFriend* landing = Spawn("a_lcs", "on_land");
    cFriend* afloat  = Spawn("a_lcs", "at_sea");
    const int handle = landing->GetDesc().soundHandle;
    ASSERT_NE(handle, 0) << Log();
    ASSERT_EQ(afloat->GetDesc().soundHandle, handle) << "one sound, one duplicate each";
    const int own = landing->GetDesc().soundBuffer, other = afloat->GetDesc().soundBuffer;
    ASSERT_NE(own, other);
    EXPECT_TRUE(IsDuplicatePlaying(handle, own));
    EXPECT_TRUE(IsDuplicatePlaying(handle, other));

    Steps(1);
    ASSERT_EQ(landing->GetMoveType(), MOVE_TYPE_BEACHED);
    EXPECT_FALSE(IsDuplicatePlaying(handle, own));
    EXPECT_TRUE(IsDuplicatePlaying(handle, other));
    EXPECT_EQ(DuplicatePosition(handle, own), 0u) << "rewound for the next friend that takes it";
}

} // namespace
