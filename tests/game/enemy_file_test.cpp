// The enemy file: every key read into a cleared record, the lookups, and
// hostile files, which give a log line and a safe result.
#include "render_fixture.h"

#include "g_enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Feeds small enemy files to the enemy manager and checks what lookups by name and the log give
// back. Each test gets a manager started after the base fixture's set-up and shut down before its
// tear-down. Read() puts a text on disk, empties the log and the manager, and loads the file, so
// lookups and log lines afterwards belong to that text alone. The last test goes through a table
// of broken inputs and does the same steps by hand for the file that is absent.
class EnemyFileTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        DataFilesTest::SetUp();
        m_enemies.Startup();
    }
    void TearDown() override
    {
        m_enemies.Shutdown();
        DataFilesTest::TearDown();
    }
    void Read(const std::string& text)
    {
        // The file is written under resource/ but loaded as data\enemy.dat, and the log messages
        // quote that second spelling.
        WriteFile("resource/data/enemy.dat", text);
        ClearLog();
        m_enemies.DeleteAllEnemies();
        // True is expected even for broken text, so a bad file shows only in the log and in the
        // lookups.
        EXPECT_TRUE(m_enemies.LoadEnemies("data\\enemy.dat"));
    }

    cEnemyManager m_enemies;
};

TEST_F(EnemyFileTest, EveryKeyIsReadTheLastOfARepeatedOneWinsAndAMissingOneIsEmpty)
{
    // Inside zero, life is given as 40 and then 45, and once more as 1 in the nested struct. The
    // expected 45 shows both that the later key wins and that a nested struct's keys stay out of
    // the enemy. The unknown key wingspan must not stop the keys around it from being read.
    Read("** a comment\n"
         "struct enemy = {\n"
         "    string name = \"zero\";\n"
         "    string type = \"ENT_TYPE_ENEMY_PLANE\";\n"
         "    string model = \"m\";\n"
         "    string sound = \"audio\\e_plane.wav\";\n"
         "    string weapon_primary = \"p\";\n"
         "    string weapon_secondary = \"s\";\n"
         "    string impact_entity = \"ie\";\n"
         "    string impact_water = \"iw\";\n"
         "    string impact_land = \"il\";\n"
         "    float speed = 2.5;\n"
         "    float damage = 20.0;\n"
         "    float life = 40.0;\n"
         "    float life = 45.0;\n"
         "    float bsphere = 10.0;\n"
         "    int collide = 2;\n"
         "    vec3 minBB1 = (-1.0, -2.0, -3.0);\n"
         "    vec3 maxBB1 = (1.0, 2.0, 3.0);\n"
         "    vec3 minBB2 = (-4.0, -5.0, -6.0);\n"
         "    vec3 maxBB2 = (4.0, 5.0, 6.0);\n"
         "    int weapon_class = 3;\n"
         "    string wingspan = \"wide\";\n"
         "    struct extra = { float life = 1.0; }\n"
         "}\n"
         "struct weapon = { string name = \"zero2\"; }\n"
         "struct enemy = { string name = \"bare\"; }\n");
    const cEnemyDesc* zero = m_enemies.GetEnemyDesc("zero");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->type, "ENT_TYPE_ENEMY_PLANE");
    EXPECT_EQ(zero->model, "m");
    EXPECT_EQ(zero->sound, "audio\\e_plane.wav");
    EXPECT_EQ(zero->weaponPrimary, "p");
    EXPECT_EQ(zero->weaponSecondary, "s");
    EXPECT_EQ(zero->impactEntity, "ie");
    EXPECT_EQ(zero->impactWater, "iw");
    EXPECT_EQ(zero->impactLand, "il");
    EXPECT_FLOAT_EQ(zero->speed, 2.5f);
    EXPECT_FLOAT_EQ(zero->damage, 20.0f);
    EXPECT_FLOAT_EQ(zero->life, 45.0f);
    EXPECT_FLOAT_EQ(zero->bsphere, 10.0f);
    EXPECT_EQ(zero->collide, 2);
    // The keys count boxes from 1 and the arrays from 0, so minBB1 lands in minBB[0].
    EXPECT_EQ(zero->minBB[0], cVector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(zero->maxBB[0], cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(zero->minBB[1], cVector3(-4.0f, -5.0f, -6.0f));
    EXPECT_EQ(zero->maxBB[1], cVector3(4.0f, 5.0f, 6.0f));
    EXPECT_EQ(zero->weaponClass, 3);
    EXPECT_EQ(zero->soundHandle, 0);

    // bare follows the filled zero in the file, so a value carried over from one record to the
    // next, such as life 45, would show here.
    const cEnemyDesc* bare = m_enemies.GetEnemyDesc("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type, "");
    EXPECT_EQ(bare->life, 0.0f);
    EXPECT_EQ(bare->weaponClass, 0);
    EXPECT_EQ(bare->maxBB[1], cVector3(0.0f));
    EXPECT_FALSE(m_enemies.GetEnemyDesc("zero2")) << "a weapon struct is not an enemy";
}

TEST_F(EnemyFileTest, LookupsAreExactAndAMissIsLogged)
{
    Read("struct enemy = { string name = \"zero\"; float life = 1.0; }\n"
         "struct enemy = { string name = \"zero\"; float life = 2.0; }\n");
    ASSERT_TRUE(m_enemies.GetEnemyDesc("zero"));
    // Of two enemies with the same name the lookup gives the first, life 1 and not 2, the reverse
    // of a key repeated within one struct.
    EXPECT_FLOAT_EQ(m_enemies.GetEnemyDesc("zero")->life, 1.0f);
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(m_enemies.GetEnemyDesc("Zero"));
    // The whole log is compared, so the successful lookups and the duplicate name must have added
    // nothing to it.
    EXPECT_EQ(Log(), "\n<<Couldn't find Enemy description [Zero].>>\n");

    // After Shutdown a lookup still gives null but logs nothing, unlike a miss in a started
    // manager.
    m_enemies.Shutdown();
    ClearLog();
    EXPECT_FALSE(m_enemies.GetEnemyDesc("zero")) << "nothing before the start";
    EXPECT_EQ(Log(), "");
    // Started again so that the Shutdown in TearDown meets a running manager.
    m_enemies.Startup();
}

TEST_F(EnemyFileTest, HostileFilesGiveALogLineAndASafeResult)
{
    const char k_notClosed[] = "Struct <enemy> of <data\\enemy.dat> is not closed at the end of the file";
    const struct {
        const char* what;
        std::string text;
        // Whether zero can still be looked up after the load. A complete block before a cut-off
        // one is kept, so that case expects true.
        bool        zeroRead;
        // Text that must occur somewhere in the log, not the whole of it.
        const char* logged;
    } cases[] = {
        {"missing file", "", false, "Error opening file <data\\enemy.dat>"},
        {"no enemy at all", "struct ammo = { string name = \"zero\"; }\n", false,
         "cEnemyManager::LoadEnemies() - No enemy in <data\\enemy.dat>"},
        {"not a number", "struct enemy = { string name = \"zero\"; float life = nan; vec3 maxBB1 = (inf, 1.0, 2.0); }\n",
         true,
         "Description zero: life is not a finite number; 0 is used.\n"
         "Description zero: maxBB1 is not a finite number; 0 is used.\n"},
        {"cut off after a good block", "struct enemy = { string name = \"zero\"; }\nstruct enemy = { string name = ",
         true, k_notClosed},
        {"long line", "struct enemy = { string name = \"zero\"; string model = \"" + std::string(5000, 'm') + "\"; }\n",
         true, ""},
        {"binary", std::string("\x00\xff\x13struct enemy = {\x01", 19), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.text.empty()) {
            // remove() just returns false if the file is already gone, so this works whatever ran
            // before.
            std::filesystem::remove("resource/data/enemy.dat");
            ClearLog();
            m_enemies.DeleteAllEnemies();
            EXPECT_TRUE(m_enemies.LoadEnemies("data\\enemy.dat"));
        } else {
            Read(c.text);
        }
        // Checked before the lookup, because a miss writes its own line to the log.
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        const cEnemyDesc* zero = m_enemies.GetEnemyDesc("zero");
        EXPECT_EQ(zero != nullptr, c.zeroRead) << Log();
        if (zero) {
            // In the "not a number" case life is nan and the first part of maxBB1 is inf; both
            // must have been replaced by 0.
            EXPECT_TRUE(std::isfinite(zero->life));
            EXPECT_TRUE(std::isfinite(zero->maxBB[0].x));
        }
    }
}

} // namespace
