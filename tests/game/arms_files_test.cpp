// The ammunition and weapon files: every key read into a cleared record, the
// lookups, the weapon's two places for barrels and bases, hostile files, and
// the demo content's guns, each of which fires what it names.
#include "arms_fixture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// Each test writes one text file below resource/data, has a manager load it by its "data\\" path,
// then checks the records and the log. The managers are members of the fixture and are called
// directly, not through AmmoManager() or WeaponManager().
class ArmsFilesTest : public DataFilesTest {
protected:
    void SetUp() override
    {
        // The base's set-up comes first and its teardown last, so both managers live wholly inside
        // it. They are shut down in the reverse of their starting order.
        DataFilesTest::SetUp();
        m_ammo.Startup();
        m_weapons.Startup();
    }
    void TearDown() override
    {
        m_weapons.Shutdown();
        m_ammo.Shutdown();
        DataFilesTest::TearDown();
    }
    // Replaces the file and everything loaded before. The old records have to go first: the first
    // record of a name wins, so an earlier "shell" would hide the new one. The log is emptied
    // before the load, so afterwards Log() holds no line older than this call. LoadAmmo is
    // expected to return true even for damaged text, so failures have to be looked for in the log
    // and the records.
    void ReadAmmo(const std::string& text)
    {
        WriteFile("resource/data/ammo.dat", text);
        ClearLog();
        m_ammo.DeleteAllAmmo();
        EXPECT_TRUE(m_ammo.LoadAmmo("data\\ammo.dat"));
    }
    // Works as ReadAmmo does, on the weapon manager. As it also clears the log, a test that reads
    // both files and checks the log sees nothing from the ammunition load.
    void ReadWeapons(const std::string& text)
    {
        WriteFile("resource/data/weapon.dat", text);
        ClearLog();
        m_weapons.DeleteAllWeapons();
        EXPECT_TRUE(m_weapons.LoadWeapons("data\\weapon.dat"));
    }

    cAmmoManager   m_ammo;
    cWeaponManager m_weapons;
};

// The strings and floats of the main block all differ, so a key stored in the wrong field shows up
// as a wrong value.
TEST_F(ArmsFilesTest, EveryAmmoKeyIsReadAndAMissingOneIsEmpty)
{
    // The blocks around the main one are traps. "other" also names itself "shell" and comes first,
    // so if it were taken as ammunition the lookup would return a nearly empty record. The nested
    // struct follows the outer speed, so a leak would turn 1.5 into 99. The last block repeats the
    // name with speed 7, which must not replace the first.
    ReadAmmo("struct other = { string name = \"shell\"; }\n"
             "struct ammo = {\n"
             "    string name = \"shell\";\n"
             "    string type = \"ENT_TYPE_ENEMY_AMMO\";\n"
             "    string impact_entity = \"a\";\n"
             "    string impact_water = \"b\";\n"
             "    string impact_land = \"c\";\n"
             "    string impact_air = \"d\";\n"
             "    string particle01 = \"e\";\n"
             "    string particle02 = \"f\";\n"
             "    string model = \"g\";\n"
             "    string sound = \"audio\\h.wav\";\n"
             "    float speed = 1.5;\n"
             "    float damage = 2.5;\n"
             "    float life = 3.5;\n"
             "    float lifeTimer = 4.5;\n"
             "    float bsphere = 5.5;\n"
             "    int collide = 2;\n"
             "    int lifeImpact = 1;\n"
             "    int soundHandle = 9;\n"
             "    struct nested = { string name = \"inner\"; float speed = 99.0; }\n"
             "}\n"
             "struct ammo = { string name = \"bare\"; }\n"
             "struct ammo = { string name = \"shell\"; float speed = 7.0; }\n");
    const cAmmoDesc* desc = m_ammo.GetAmmoDesc("shell");
    ASSERT_TRUE(desc) << Log();
    const std::string strings[] = {desc->type, desc->impactEntity, desc->impactWater, desc->impactLand, desc->impactAir,
                                   desc->particle01, desc->particle02, desc->model, desc->sound};
    // Both arrays follow the same field order, and the loop's 9 is the length of each; a new
    // string field has to be added in all three places.
    const char* expected[] = {"ENT_TYPE_ENEMY_AMMO", "a", "b", "c", "d", "e", "f", "g", "audio\\h.wav"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(strings[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(desc->speed, 1.5f) << "the first of a name, nested members skipped";
    EXPECT_FLOAT_EQ(desc->damage, 2.5f);
    EXPECT_FLOAT_EQ(desc->life, 3.5f);
    EXPECT_FLOAT_EQ(desc->lifeTimer, 4.5f);
    EXPECT_FLOAT_EQ(desc->bsphere, 5.5f);
    EXPECT_EQ(desc->collide, 2);
    EXPECT_EQ(desc->lifeImpact, 1);
    EXPECT_EQ(desc->soundHandle, 0) << "filled at launch, never from the file";

    // This block is read straight after the full one, so a record that was not cleared in between
    // would show the shell's type, model or speed here.
    const cAmmoDesc* bare = m_ammo.GetAmmoDesc("bare");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type, "");
    EXPECT_EQ(bare->model, "");
    EXPECT_FLOAT_EQ(bare->speed, 0.0f);
    EXPECT_EQ(bare->lifeImpact, 0);
}

// A failed lookup returns null and logs one line with the name asked for; a successful one logs
// nothing. The log is compared whole, so an extra line fails the test too.
TEST_F(ArmsFilesTest, LookupsOfAmmunitionAndWeapons)
{
    ReadAmmo("struct ammo = { string name = \"shell\"; }\n");
    ReadWeapons("struct weapon = { string name = \"gun\"; }\n");
    EXPECT_EQ(m_ammo.GetAmmoDesc("Shell"), nullptr) << "names match exactly";
    EXPECT_EQ(m_weapons.GetWeaponDesc("cannon"), nullptr);
    EXPECT_EQ(Log(), "Couldn't find ammo description Shell.\nCouldn't find weapon description cannon.\n");

    // A description stays where it is while more are read.
    const cAmmoDesc* shell = m_ammo.GetAmmoDesc("shell");
    // Loading without DeleteAllAmmo adds to what is there. Getting the same pointer back after 50
    // loads shows both that the first record of the name still wins and that growing the store
    // does not move it, which matters to code that keeps a description pointer.
    for (int i = 0; i < 50; ++i) m_ammo.LoadAmmo("data\\ammo.dat");
    EXPECT_EQ(m_ammo.GetAmmoDesc("shell"), shell);

    // Stopped, the ammunition manager holds nothing and answers quietly.
    m_ammo.Shutdown();
    // Cleared after Shutdown, so that only the lookup can write to the log checked below. TearDown
    // shuts this manager down again, so Shutdown has to cope with a manager that is already
    // stopped.
    ClearLog();
    EXPECT_EQ(m_ammo.GetAmmoDesc("shell"), nullptr);
    EXPECT_EQ(Log(), "");
}

// The text holds no key for the kind: 40mm comes from the name alone. The barrel also carries a
// member called unknown, which must not disturb the values around it.
TEST_F(ArmsFilesTest, EveryWeaponKeyIsReadAndTheNameGivesTheKind)
{
    ReadWeapons("struct weapon = {\n"
                "    string name = \"40mm\";\n"
                "    string type = \"ENT_TYPE_PLAYER_WEAPON\";\n"
                "    string ammo = \"40mm\";\n"
                "    string sound = \"audio\\g_40.wav\";\n"
                "    int ammo_num = 400;\n"
                "    int ammo_unlimited = 1;\n"
                "    int ai_enable = 1;\n"
                "    float ai_fire_percent = 0.25;\n"
                "    float ai_fire_timer = 3.0;\n"
                "    float ai_fire_burst_timer = 1.5;\n"
                "    float ai_fire_dist_min = 10.0;\n"
                "    float ai_fire_dist_max = 900.0;\n"
                "    float ai_fire_ang = 45.0;\n"
                "    float fire_rate = 0.3;\n"
                "    struct barrel = {\n"
                "        string model = \"weapon_barrel\";\n"
                "        vec3 pos = (1.0, 2.0, 3.0);\n"
                "        vec3 ammo_pos = (0.0, 0.0, 6.5);\n"
                "        vec3 recoil = (0.0, 0.0, -1.0);\n"
                "        float recoil_rate = 0.7;\n"
                "        int unknown = 5;\n"
                "    }\n"
                "    struct base = { string model = \"weapon_base\"; vec3 pos = (0.0, -1.0, 0.0); }\n"
                "}\n");
    const cWeaponDesc* desc = m_weapons.GetWeaponDesc("40mm");
    ASSERT_TRUE(desc) << Log();
    EXPECT_EQ(desc->kind, WEAPON_KIND_40MM);
    EXPECT_EQ(desc->type, "ENT_TYPE_PLAYER_WEAPON");
    EXPECT_EQ(desc->ammo, "40mm");
    EXPECT_EQ(desc->sound, "audio\\g_40.wav");
    EXPECT_EQ(desc->ammoNum, 400);
    EXPECT_TRUE(desc->ammoUnlimited);
    EXPECT_EQ(desc->aiEnable, 1);
    EXPECT_FLOAT_EQ(desc->aiFirePercent, 0.25f);
    EXPECT_FLOAT_EQ(desc->aiFireTimer, 3.0f);
    // The two countdowns have no keys of their own. They start at the full length of their timers,
    // here 3.0 for the pause and 1.5 for the burst.
    EXPECT_FLOAT_EQ(desc->pauseLeft, 3.0f);
    EXPECT_FLOAT_EQ(desc->aiFireBurstTimer, 1.5f);
    EXPECT_FLOAT_EQ(desc->burstLeft, 1.5f);
    EXPECT_FLOAT_EQ(desc->aiFireDistMin, 10.0f);
    EXPECT_FLOAT_EQ(desc->aiFireDistMax, 900.0f);
    EXPECT_FLOAT_EQ(desc->aiFireAng, 45.0f);
    EXPECT_FLOAT_EQ(desc->fireRate, 0.3f);
    // An assertion and not an expectation, because the lines below index the array.
    ASSERT_EQ(desc->barrelCount, 1u);
    EXPECT_EQ(desc->barrels[0].modelName, "weapon_barrel");
    EXPECT_EQ(desc->barrels[0].pos, cVector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(desc->barrels[0].ammoPos, cVector3(0.0f, 0.0f, 6.5f));
    EXPECT_EQ(desc->barrels[0].recoil, cVector3(0.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(desc->barrels[0].recoilRate, 0.7f);
    ASSERT_EQ(desc->baseCount, 1u);
    EXPECT_EQ(desc->bases[0].modelName, "weapon_base");
    EXPECT_EQ(desc->bases[0].pos, cVector3(0.0f, -1.0f, 0.0f));

    // The whole name has to match, case included: "3in" gives 5 but "3inch" gives 11, and "8IN"
    // gives 0, the result for a name that is not known. Several names can share a kind, as the
    // enemy guns with and without "_b" do with 17.
    const struct {
        const char* name;
        uint16_t    kind;
    } kinds[] = {{"30ca", 1},        {"50ca", 2},          {"20mm", 3},         {"40mm", 4},
                 {"3in", 5},         {"155mm", 6},         {"8in", 7},          {"4aa", 10},
                 {"3inch", 11},      {"gatling", 12},      {"rocket", 13},      {"friend_ship_machine_gun", 14},
                 {"friend_plane_machine_gun", 14},         {"enemy_machine_gun", 14},
                 {"enemy_bomb", 15}, {"enemy_torpedo", 16}, {"enemy_50ca", 17}, {"enemy_50ca_b", 17},
                 {"enemy_20mm", 17}, {"enemy_20mm_b", 17}, {"enemy_40mm", 17}, {"enemy_40mm_b", 17},
                 {"8IN", 0},         {"", 0},               {"cannon", 0}};
    for (const auto& k : kinds) EXPECT_EQ(WeaponKindFromName(k.name), k.kind) << k.name;
}

TEST_F(ArmsFilesTest, AThirdBarrelOrBaseIsSkippedWithALogLineAndReadingGoesOn)
{
    // Barrels and bases alternate, numbered by position: barrel n has x = n and base n has y = n.
    // With room for two of each, the values 1 and 2 must stay and 3 must be dropped, which shows
    // that the surplus block is skipped and does not overwrite an earlier one.
    std::string parts;
    for (float x : {1.0f, 2.0f, 3.0f})
        parts += "    struct barrel = { vec3 pos = (" + std::to_string(x) + ", 0.0, 0.0); float recoil_rate = 0.5; }\n"
                 "    struct base = { vec3 pos = (0.0, " + std::to_string(x) + ", 0.0); }\n";
    // The string member called barrel has the name of a block but not its form. It gets its own
    // log line and does not count as a barrel. The fire_rate after it and the second weapon show
    // that reading picks up at the right place.
    ReadWeapons("struct weapon = {\n    string name = \"gun\";\n" + parts +
                "    string barrel = \"not a block\";\n"
                "    float fire_rate = 0.25;\n}\n"
                "struct weapon = { string name = \"next\"; float fire_rate = 2.0; }\n");
    const cWeaponDesc* gun = m_weapons.GetWeaponDesc("gun");
    ASSERT_TRUE(gun) << Log();
    ASSERT_EQ(gun->barrelCount, 2u);
    EXPECT_FLOAT_EQ(gun->barrels[0].pos.x, 1.0f);
    EXPECT_FLOAT_EQ(gun->barrels[1].pos.x, 2.0f);
    ASSERT_EQ(gun->baseCount, 2u);
    EXPECT_FLOAT_EQ(gun->bases[1].pos.y, 2.0f);
    EXPECT_FLOAT_EQ(gun->fireRate, 0.25f) << "members after the skipped blocks are still read";
    ASSERT_TRUE(m_weapons.GetWeaponDesc("next"));
    EXPECT_FLOAT_EQ(m_weapons.GetWeaponDesc("next")->fireRate, 2.0f);
    // The lines come in file order: the third barrel stands before the third base, and the string
    // member after both.
    EXPECT_EQ(Log(), "Weapon gun has more than 2 barrels; the rest are skipped.\n"
                     "Weapon gun has more than 2 bases; the rest are skipped.\n"
                     "Weapon gun: member barrel is not a struct, skipped.\n");
}

// Damaged files: a line says what is wrong where the reader or the record
// sees it, nothing crashes, no number is left that never compares, and what
// was read before the damage stays.
TEST_F(ArmsFilesTest, HostileFilesGiveALogLineAndASafeResult)
{
    // Only the start of the message, as the log is searched for it and not compared with it.
    const char k_notClosed[] = "Struct <ammo> of <data\\ammo.dat> is not closed at the end of the file";
    // A row with empty text stands for a file that does not exist. shellRead says whether a
    // "shell" must be found afterwards: a block cut off after its name and speed still counts,
    // while one whose name never ends does not. The binary row gives its length because its text
    // begins with a zero byte; built as a plain C string it would be empty and run as a missing
    // file.
    const struct {
        const char* what;
        std::string text;
        bool        shellRead;
        const char* logged;   // a part of the log
    } cases[] = {
        {"missing file", "", false, "Error opening file <data\\ammo.dat>"},
        {"not a number", "struct ammo = { string name = \"shell\"; float speed = nan; float lifeTimer = inf; }\n", true,
         "Description shell: speed is not a finite number; 0 is used.\n"
         "Description shell: lifeTimer is not a finite number; 0 is used.\n"},
        {"no closing quote", "struct ammo = { string name = \"shell; }\n", false, k_notClosed},
        {"after a good block", "struct ammo = { string name = \"shell\"; }\nstruct ammo = { string name = ", true,
         k_notClosed},
        {"cut off in a block", "struct ammo = { string name = \"shell\"; float speed = 1.0;", true, k_notClosed},
        // What the reader takes without a word: a word as a number, stray bytes.
        {"a word for a number", "struct ammo = { string name = \"shell\"; float speed = fast; }\n", true, ""},
        {"binary", std::string("\x00\xff\x13struct ammo = {\x01", 18), false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ReadAmmo would create the file, so its other steps are repeated here after removing it.
        // The load still returns true, and only the log tells of the missing file.
        if (c.text.empty()) {
            std::filesystem::remove("resource/data/ammo.dat");
            ClearLog();
            m_ammo.DeleteAllAmmo();
            EXPECT_TRUE(m_ammo.LoadAmmo("data\\ammo.dat"));
        } else {
            ReadAmmo(c.text);
        }
        // Checked before the lookup, because a lookup that fails writes a line of its own.
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
        const cAmmoDesc* shell = m_ammo.GetAmmoDesc("shell");
        EXPECT_EQ(shell != nullptr, c.shellRead) << Log();
        if (shell) {
            // A speed or timer that is not a number would make every ordering comparison false, so
            // a limit tested against it would never be reached.
            EXPECT_TRUE(std::isfinite(shell->speed) && std::isfinite(shell->lifeTimer));
        }
    }
    // Only the bad component of a vector is replaced: (1.0, inf, 0.0) becomes (1, 0, 0). The log
    // line names the member, pos, and not the component.
    ReadWeapons("struct weapon = { string name = \"gun\"; float fire_rate = nan;\n"
                "    struct barrel = { vec3 pos = (1.0, inf, 0.0); float recoil_rate = -nan; } }\n");
    const cWeaponDesc* gun = m_weapons.GetWeaponDesc("gun");
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->fireRate, 0.0f);
    EXPECT_EQ(gun->barrels[0].pos, cVector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(gun->barrels[0].recoilRate, 0.0f);
    EXPECT_EQ(Log(), "Description gun: fire_rate is not a finite number; 0 is used.\n"
                     "Description gun: pos is not a finite number; 0 is used.\n"
                     "Description gun: recoil_rate is not a finite number; 0 is used.\n");
}

// Adds nothing to ArmsTest but a suite name of its own. Unlike the tests above, these go through
// the global managers that the fixture starts.
class DemoArmsTest : public ArmsTest {};

// Each gun of the demo content mounts and fires what it names: its
// ammunition, models and muzzle flash all exist.
TEST_F(DemoArmsTest, EveryDemoGunFiresItsOwnAmmunition)
{
    RestartOnDemoContent();
    // The order of the first seven matters: they stand in the order of kinds 1 to 7, and the loop
    // after the firing test indexes them by kind - 1. Add further guns after those.
    const char* guns[] = {"30ca", "50ca", "20mm", "40mm", "3in", "155mm", "8in", "4aa", "3inch", "gatling", "rocket",
                          "friend_ship_machine_gun", "friend_plane_machine_gun", "enemy_machine_gun", "enemy_50ca",
                          "enemy_50ca_b", "enemy_20mm", "enemy_20mm_b", "enemy_40mm", "enemy_40mm_b", "enemy_bomb",
                          "enemy_torpedo"};
    for (const char* name : guns) {
        SCOPED_TRACE(name);
        // Emptied for each gun, so that a complaint about a missing model or effect is reported
        // under the gun that caused it.
        ClearLog();
        cWeapon gun;
        gun.Init(WeaponManager()->GetWeaponDesc(name));
        ASSERT_EQ(gun.GetState(), ENT_STATE_ACTIVE);
        gun.UpdateWeapon(cMatrix(), cVector3(0.0f, 0.5f, 1.0f));
        ASSERT_TRUE(gun.Fire(cVector3(0.0f, 0.5f, 1.0f)));
        // A fired shell carries the name of its ammunition, so counting the entities of that name
        // shows that one call fired exactly one round of the right sort.
        EXPECT_EQ(Named(gun.GetDesc().ammo).size(), 1u);
        EXPECT_EQ(Log(), "") << "everything it names exists";
        // Several guns may name the same ammunition; a shell left over from the last one would
        // spoil the count of one.
        EntityManager()->DeleteAllEntities();
    }
    // For example, kind 5 looks up guns[4], "3in", and its record must hold kind 5.
    for (uint16_t kind = WEAPON_KIND_30CA; kind <= WEAPON_KIND_8IN; ++kind)
        EXPECT_EQ(WeaponManager()->GetWeaponDesc(guns[kind - 1])->kind, kind);

    // What the shells name themselves: impacts, emitters, the air torpedo's
    // water torpedo and the big guns' smoke.
    ClearLog();
    for (const char* ammo : {"enemy_air_torpedo", "8inch", "155mm"}) {
        // Nothing here deletes the shell once it has been handed to the entity manager.
        cAmmo* shell = new cAmmo;
        shell->Init(AmmoManager()->GetAmmoDesc(ammo), cVector3(0.0f, 20.0f, 0.0f), cVector3(0.0f, -1.0f, 0.0f));
        EntityManager()->AddEntity(shell);
    }
    // The shells start 20 units up and head straight down. Effects are looked up by name along the
    // way, so a name with nothing behind it would leave a line in the log.
    Steps(120);
    EXPECT_EQ(Log(), "");
}

} // namespace
