// The front end's persisted files through the real interface object and real
// files in a fresh working folder: the save slots, a slot's campaign, the
// campaign's start map, the options and the high-score table.
#include "logged_folder_test.h"
#include "named_case.h"

#include "g_game.h"
#include "g_interface.h"

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

// These are paths for the test's own file calls, with forward slashes; the slot files named inside
// games.dat are written with backslashes.
const char k_games[]    = "resource/data/games.dat";
const char k_map[]      = "resource/data/map.dat";
const char k_config[]   = "config.dat";
const char k_hiscores[] = "highscores.dat";

// A games.dat as shipped: slot i's file "resource\data\save<i>.dat".
std::string GamesText(const std::function<std::string(int)>& slot = {})
{
    std::string text;
    for (int i = 0; i < INTERFACE_SLOTS; ++i) {
        const std::string n = std::to_string(i);
        // A given function returns the whole block, including the empty line that ends it; without
        // one, each slot gets the empty block.
        text += slot ? slot(i)
                     : "[game] " + n + "\nname: empty slot\nsaved: FALSE\nscore: 0\nfile: resource\\data\\save" + n +
                           ".dat\n\n";
    }
    return text;
}

// A location block as the game writes it, with routes and flags.
std::string LocationText(int index, const std::string& name, const std::string& routes = "numroutes: 0\n",
                         const std::string& flags = "friend: FALSE\nplayable: FALSE\nwon: FALSE\nactive: FALSE\n")
{
    // Numbers carry six decimals because the round-trip test compares the written file byte for
    // byte. Location 3, for example, gets "mapX: 103.000000".
    const std::string n = std::to_string(index);
    return "[loc] " + n + "\nname: " + name + "\nconfig: data\\area_" + n + ".dat\npath: data\\area_" + n +
           ".pth\nheight: data\\area_" + n + ".map\nmapX: " + std::to_string(100 + index) +
           ".000000\nmapY: 250.000000\n" + routes + flags + "\n";
}

// Each test gets a new interface object with its defaults set and an empty data folder, and writes
// the files it wants read. Checks go both to the object's fields and to the bytes of the files it
// writes.
class InterfaceDataTest : public LoggedFolderTest {
protected:
    void SetUp() override
    {
        LoggedFolderTest::SetUp();
        // Taking a member's address links the unit that holds the game object.
        volatile auto linkGame = &cGame::PreInit;
        (void)linkGame;
        // mkdir makes one level at a time, so the parent has to come first. It also fails on a
        // folder that exists, which would show that the working folder was not fresh.
        ASSERT_EQ(mkdir("resource", 0755), 0);
        ASSERT_EQ(mkdir("resource/data", 0755), 0);
        ui.reset(new cInterface());
        ui->SetDefaults();
    }

    // A fresh object that has read the slot list and slot's campaign.
    std::unique_ptr<cInterface> Loaded(int slot)
    {
        std::unique_ptr<cInterface> other(new cInterface());
        // The list is read first because it gives the slot the name of its campaign file. These
        // are EXPECTs since a fatal assertion can stand only in a function returning void; the
        // caller gets the object even after a failed load.
        EXPECT_TRUE(other->LoadGameList());
        EXPECT_TRUE(other->LoadGame(slot)) << Log();
        return other;
    }

    std::unique_ptr<cInterface> ui;
};

// ---- round trips: a golden file read and written back byte for byte

TEST_F(InterfaceDataTest, SlotListAndCampaignWriteBackAsRead)
{
    const std::string games = GamesText([](int i) {
        const std::string n = std::to_string(i);
        return i == 4 ? "[game] 4\nname: 12/19/26 15:02:11\nsaved: TRUE\nscore: 48210\nfile: resource\\data\\save4.dat\n\n"
                      : "[game] " + n + "\nname: empty slot\nsaved: FALSE\nscore: 0\nfile: resource\\data\\save" + n +
                            ".dat\n\n";
    });
    // Only medals 0 and 7 have a line. The byte comparison below therefore also checks that the
    // other medals gain none when the campaign is written.
    std::string campaign = "[mdl0] 2\n[mdl7] 1\n[skil] 41\n[tlos] 3\n";
    for (int i = 0; i < LOCATION_COUNT; ++i) {
        // One location carries routes and set flags and the rest are plain, so both forms of a
        // block pass through the same round trip. Its last route leads to 34, the highest location
        // index.
        if (i == 3)
            campaign += LocationText(3, "Tarn Narrows", "numroutes: 3\n2 0.500\n4 0.250\n34 1.000\n",
                                     "friend: TRUE\nplayable: TRUE\nwon: FALSE\nactive: TRUE\n");
        else
            campaign += LocationText(i, "Place " + std::to_string(i));
    }
    WriteFile(k_games, games);
    WriteFile("resource/data/save4.dat", campaign);

    std::unique_ptr<cInterface> game = Loaded(4);
    EXPECT_EQ(game->m_medalCount[7], 1);
    EXPECT_EQ(game->location[3].route[2], 34);
    // Both files are removed before the save, so the comparisons below can only see what SaveGame
    // has written.
    ASSERT_EQ(remove("resource/data/save4.dat"), 0);
    ASSERT_EQ(remove(k_games), 0);
    ASSERT_TRUE(game->SaveGame(4)) << Log();
    EXPECT_EQ(ReadFile(k_games), games);
    EXPECT_EQ(ReadFile("resource/data/save4.dat"), campaign);
    EXPECT_FALSE(FileExists("resource/data/save4.dat.tmp"));
}

TEST_F(InterfaceDataTest, OptionsWriteBackAsRead)
{
    // The file holds percentages and the object fractions, so 50 is read as 0.5 and has to be
    // written as 50 again.
    const std::string config = "sfx_level: 50\nvo_level: 29\nmusic_level: 100\nlod: high\n"
                               "check_box1: true\ncheck_box2: false\ncheck_box3: true\n";
    WriteFile(k_config, config);
    // This is the opposite of check_box1 in the file, so the true expected below must come from
    // loading.
    Game()->m_subtitles = false;
    ASSERT_TRUE(ui->LoadConfig());
    EXPECT_FLOAT_EQ(ui->m_sfxLevel, 0.5f);
    EXPECT_EQ(ui->m_lod, INTERFACE_LOD_HIGH);
    EXPECT_TRUE(Game()->m_subtitles) << "check box 1 is the subtitle switch";
    ASSERT_TRUE(ui->SaveConfig());
    EXPECT_EQ(ReadFile(k_config), config);
}

TEST_F(InterfaceDataTest, EveryVolumeStepSurvivesSaveAndLoad)
{
    // Fractions such as 0.29 have no exact binary form, so a level cut instead of rounded could
    // come back one lower. Trying all 101 values leaves no such step out.
    for (int percent = 0; percent <= 100; ++percent) {
        const std::string line = "sfx_level: " + std::to_string(percent) + "\n";
        WriteFile(k_config, line);
        ASSERT_TRUE(ui->LoadConfig());
        ASSERT_TRUE(ui->SaveConfig());
        // The saved file goes on with the other options, so only its beginning is compared with
        // the one line that was loaded.
        EXPECT_EQ(ReadFile(k_config).substr(0, line.size()), line);
    }
}

TEST_F(InterfaceDataTest, HighScoresWriteBackAsRead)
{
    // A score above the range of a signed 32-bit value.
    const std::string table = "KIRA 0147 <:;? 4000000000\nJON : : 120\nAB 3 ; 7\n";
    WriteFile(k_hiscores, table);
    ASSERT_TRUE(ui->LoadHiscores());
    // The value needs the full unsigned 32-bit range; read as a signed number it would not survive
    // the way back to the file.
    EXPECT_EQ(ui->m_hiscoreScore[0], 4000000000u);
    EXPECT_STREQ(ui->m_hiscoreMedals[0], "0147");
    EXPECT_EQ(ui->m_hiscoreName[3][0], '\0') << "rows without a line keep their defaults";
    ASSERT_TRUE(ui->SaveHiscores());
    EXPECT_EQ(ReadFile(k_hiscores), table);
}

// ---- reading rules

TEST_F(InterfaceDataTest, SlotKeysMatchByLeadingPart)
{
    WriteFile(k_games, "name: before any block\n[game] 1\nn Tarn\nsaved: TRUE\n[game] 2\nname: kept\nname:\n"
                       "[game] 3\nname: \ns 12\nscore: 7abc\n");
    // The four bytes include the terminator. The old caption makes a "name: " line that is read as
    // empty text differ from one that is ignored, which would leave "old" in place.
    memcpy(ui->m_slotName[3], "old", 4);
    ASSERT_TRUE(ui->LoadGameList());
    EXPECT_EQ(ui->m_slotName[0][0], '\0') << "keys before the first block are ignored";
    EXPECT_STREQ(ui->m_slotName[1], "Tarn") << "\"n\" is a leading part of \"name:\"";
    EXPECT_TRUE(ui->m_slotSaved[1]);
    EXPECT_STREQ(ui->m_slotName[2], "kept") << "\"name:\" without a blank is ignored";
    EXPECT_STREQ(ui->m_slotName[3], "") << "\"name: \" is an empty text";
    EXPECT_FALSE(ui->m_slotSaved[3]) << "\"s\" matches \"saved:\" before \"score:\"";
}

TEST_F(InterfaceDataTest, LocationFieldsAndRoutes)
{
    // One value must survive because its block does not mention mapY, and the other must be
    // cleared because its block gives a route count of 0.
    ui->location[1].mapY    = 77.0f;
    ui->location[2].route[4] = 9;
    WriteFile(k_map, "[loc] 1\nmapX: 412.750000\nnumroutes: 2\n5 0.125\n6 0.875\nwon: TRUE\n"
                     "[loc] 2\nnumroutes: 0\n"
                     "[loc] 3\nnumroutes: 4\n7 0.5\n");
    ASSERT_TRUE(ui->LoadStartConditions());
    EXPECT_TRUE(ui->m_mapDirty);
    const cLocation& one = ui->location[1];
    // The fraction is dropped on reading: 412.750000 becomes 412, not 413.
    EXPECT_EQ(one.mapX, 412.0f);
    EXPECT_EQ(one.mapY, 77.0f) << "fields the file does not mention keep their values";
    EXPECT_EQ(one.route[0], 5);
    EXPECT_FLOAT_EQ(one.routeWeight[1], 0.875f);
    EXPECT_EQ(one.route[2], -1);
    EXPECT_TRUE(one.won);
    for (int32_t route : ui->location[2].route) EXPECT_EQ(route, -1) << "a count of 0 empties every route";
    EXPECT_EQ(ui->location[3].route[0], 7);
    EXPECT_EQ(ui->location[3].route[1], -1) << "the file ended before the count's lines";
}

TEST_F(InterfaceDataTest, OptionLevelsAndDetail)
{
    struct Case {
        const char* line;
        int         lod;
    } const cases[] = {{"lod: medium\n", INTERFACE_LOD_MEDIUM}, {"lod: ultra\n", INTERFACE_LOD_LOW},
                       {"lod: low\n", INTERFACE_LOD_LOW}, {"lod: high\n", INTERFACE_LOD_HIGH}};
    for (const Case& c : cases) {
        // Every case starts from low, so medium and high can only come from the line just written.
        ui->m_lod = INTERFACE_LOD_LOW;
        WriteFile(k_config, c.line);
        ASSERT_TRUE(ui->LoadConfig());
        EXPECT_EQ(ui->m_lod, c.lod) << c.line;
    }
    ui->m_lod = 7;
    ASSERT_TRUE(ui->SaveConfig());
    EXPECT_EQ(ReadFile(k_config).find("lod:"), std::string::npos) << "no line for an unknown level";
}

TEST_F(InterfaceDataTest, MissingFilesKeepTheDefaults)
{
    // Set by hand, so that a failed load which still wrote to the level would show.
    ui->m_sfxLevel = 0.25f;
    EXPECT_FALSE(ui->LoadConfig());
    EXPECT_FALSE(ui->LoadHiscores());
    EXPECT_FALSE(ui->LoadStartConditions());
    EXPECT_FALSE(ui->LoadGameList());
    EXPECT_FALSE(ui->LoadGame(0));
    EXPECT_EQ(ui->m_sfxLevel, 0.25f);
    EXPECT_EQ(ui->m_lod, INTERFACE_LOD_MEDIUM);
    // The line is logged for the attempt and not for its success, so it is expected even though
    // none of the files exists.
    for (const char* line : {"[GameData] loading ConfigFile.\n", "[GameData] loading Hiscores.\n",
                             "[GameData] Load Start conditions.\n", "[GameData] Load SavedGame list.\n",
                             "[GameData] Load Game 0.\n"})
        EXPECT_NE(Log().find(line), std::string::npos) << line;
}

// ---- high-score insertion

TEST_F(InterfaceDataTest, InsertedScoresRankAboveTies)
{
    // The table runs from the highest score down, with a tie in rows 1 and 2. The names P0 to P4
    // tell later which old row has moved where.
    const uint32_t scores[INTERFACE_HISCORES] = {900, 700, 700, 300, 100};
    for (int r = 0; r < INTERFACE_HISCORES; ++r) {
        ui->m_hiscoreScore[r] = scores[r];
        snprintf(ui->m_hiscoreName[r], INTERFACE_HISCORE_FIELD, "P%d", r);
    }
    EXPECT_FALSE(ui->InsertHiscore(99));
    EXPECT_STREQ(ui->m_hiscoreName[4], "P4") << "a score below all five changes nothing";

    // A medal is listed by its index and its count by one character, from ':' for 1 to '?' for 6.
    // Medals 2 and 9 with counts 1 and 8 therefore give "29" and ":?", the 8 being held at 6.
    ui->m_medalCount[2] = 1;
    ui->m_medalCount[9] = 8;
    // The new 700 goes in front of the first equal score: 900 stays in row 0, P1, P2 and P3 move
    // down to rows 2, 3 and 4, and P4 with its 100 is lost.
    ASSERT_TRUE(ui->InsertHiscore(700));
    EXPECT_EQ(ui->m_hiscoreRow, 1) << "a tie ranks above the existing score";
    EXPECT_STREQ(ui->m_hiscoreName[1], "");
    EXPECT_STREQ(ui->m_hiscoreMedals[1], "29");
    EXPECT_STREQ(ui->m_hiscoreCounts[1], ":?") << "counts are capped at six";
    EXPECT_STREQ(ui->m_hiscoreName[2], "P1");
    EXPECT_STREQ(ui->m_hiscoreName[4], "P3") << "the last row drops out";

    memset(ui->m_medalCount, 0, sizeof(ui->m_medalCount));
    // As a signed 32-bit number this score would be negative and rank below the whole table, so
    // row 0 shows that the comparison is unsigned.
    ASSERT_TRUE(ui->InsertHiscore(4000000000u));
    EXPECT_EQ(ui->m_hiscoreRow, 0);
    EXPECT_STREQ(ui->m_hiscoreMedals[0], ":") << "no medal";
}

// ---- hostile files: nothing out of bounds (the sanitizer suite runs these)

struct HostileCase : NamedCase {
    // The path and the content to write there, and the check made on the object once all four
    // loaders have run.
    const char* file;
    std::string text;
    std::function<void(const cInterface&)> check;
};

class HostileFileTest : public InterfaceDataTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFileTest, IsReadSafely)
{
    const HostileCase& c = GetParam();
    WriteFile(c.file, c.text);
    // All four loaders run in every case, and those without a file just fail and change nothing.
    // Their results are not looked at, because a damaged file may count as loaded or not; the
    // check judges the fields alone.
    ui->LoadConfig();
    ui->LoadHiscores();
    ui->LoadStartConditions();
    ui->LoadGameList();
    c.check(*ui);
}

// 200 characters overrun the 63 kept of a config path or a slot's caption. The 60 of the next text
// overrun the 31 kept of a location's name and the 11 of a high-score name.
const std::string k_long(200, 'x');
const std::string k_60(60, 'N');

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFileTest,
    ::testing::Values(
        HostileCase{{"BlockIndicesOutOfRange"}, k_map,
                    "[loc] 35\nname: far\n[loc] -1\nname: before\n[loc] 34\nname: last\n[loc] 99999999999\nname: huge\n",
                    [](const cInterface& ui) {
                        // Locations run from 0 to 34. Lines after a refused index belong to no
                        // block: "huge" must not replace "last" in the block before it, and
                        // "before" must not land in location 0.
                        EXPECT_STREQ(ui.location[34].name, "last");
                        EXPECT_STREQ(ui.location[0].name, "");
                    }},
        HostileCase{{"SlotIndicesOutOfRange"}, k_games, "[game] 10\nname: eleventh\n[game] -3\nscore: 5\n",
                    [](const cInterface& ui) {
                        // Slots run from 0 to 9, so index 10 is the first one outside, and its
                        // name must reach none of them.
                        for (int i = 0; i < INTERFACE_SLOTS; ++i) EXPECT_EQ(ui.m_slotName[i][0], '\0');
                    }},
        HostileCase{{"HugeRouteCount"}, k_map,
                    "[loc] 0\nnumroutes: 2000000000\n1 0.1\n2 0.1\n3 0.1\n4 0.1\n5 0.1\n6 0.1\n7 0.1\n8 0.1\n",
                    [](const cInterface& ui) {
                        // The count promises far more lines than the file has, so the skipping
                        // also has to end with the file.
                        EXPECT_EQ(ui.location[0].route[5], 6) << "six routes read, the rest of the count skipped";
                    }},
        HostileCase{{"CountBeyondSixSkipsOnlyItsLines"}, k_map,
                    "[loc] 0\nnumroutes: 8\n1 0.1\n2 0.1\n3 0.1\n4 0.1\n5 0.1\n6 0.1\n7 0.1\n8 0.1\nwon: TRUE\n",
                    [](const cInterface& ui) {
                        // Six routes are kept and exactly two lines skipped. Skipping fewer would
                        // leave route lines to be read as keys, and skipping more would swallow
                        // the "won" line.
                        EXPECT_EQ(ui.location[0].route[5], 6);
                        EXPECT_TRUE(ui.location[0].won);
                    }},
        HostileCase{{"NegativeRouteCount"}, k_map, "[loc] 0\nnumroutes: -4\nwon: TRUE\n",
                    [](const cInterface& ui) {
                        EXPECT_EQ(ui.location[0].route[0], -1);
                        EXPECT_TRUE(ui.location[0].won) << "a negative count takes no line";
                    }},
        HostileCase{{"RoutesToNoLocationDropped"}, k_map, "[loc] 0\nnumroutes: 4\n35 0.1\n2 0.2\n-7 0.3\n34 0.4\n",
                    [](const cInterface& ui) {
                        // Targets 35 and -7 are outside 0 to 34 and are dropped, and the later
                        // routes move up: 2 and 34 take places 0 and 1 with their own weights, and
                        // -1 follows them.
                        EXPECT_EQ(ui.location[0].route[0], 2);
                        EXPECT_FLOAT_EQ(ui.location[0].routeWeight[0], 0.2f);
                        EXPECT_EQ(ui.location[0].route[1], 34);
                        EXPECT_EQ(ui.location[0].route[2], -1);
                    }},
        HostileCase{{"LongNamesCutToTheirFields"}, k_map, "[loc] 0\nname: " + k_60 + "\nconfig: " + k_long + "\n",
                    [](const cInterface& ui) {
                        EXPECT_EQ(std::string(ui.location[0].name), k_60.substr(0, 31));
                        EXPECT_EQ(std::string(ui.location[0].config), k_long.substr(0, 63));
                    }},
        HostileCase{{"LongLineTailIsNoLine"}, k_map,
                    // at character 63 the line goes on with what reads as a key
                    "[loc] 0\nconfig: " + std::string(55, 'c') + "mapX: 999 [loc] 1\nname: zero\n",
                    [](const cInterface& ui) {
                        // "config: " has 8 characters and 55 more follow, so "mapX: 999" begins at
                        // character 63. A reader taking the rest of the line as a new one would
                        // set mapX to 999. The "[loc] 1" in the tail opens no block either, so
                        // "zero" still names location 0.
                        EXPECT_EQ(ui.location[0].mapX, 0.0f);
                        EXPECT_STREQ(ui.location[0].name, "zero");
                    }},
        HostileCase{{"LongSlotCaption"}, k_games, "[game] 0\nname: " + k_long + "\nfile: resource\\data\\" + k_60 + "\n",
                    [](const cInterface& ui) {
                        // The caption is only shown and may be cut, but the file name, 14 + 60 =
                        // 74 characters long, is dropped as a whole.
                        EXPECT_EQ(std::string(ui.m_slotName[0]), k_long.substr(0, 63));
                        EXPECT_STREQ(ui.m_slotFile[0], "") << "a file name cut to its field names another file";
                    }},
        HostileCase{{"LongHighScoreWords"}, k_hiscores, k_60 + " " + k_long + " " + k_60 + " 99999999999\n  \n",
                    [](const cInterface& ui) {
                        // The words are cut to their fields. The score is held at the top of the
                        // unsigned 32-bit range instead of wrapping round, and the line of blanks
                        // fills no row.
                        EXPECT_EQ(std::string(ui.m_hiscoreName[0]), k_60.substr(0, 11));
                        EXPECT_EQ(ui.m_hiscoreScore[0], 4294967295u);
                        EXPECT_STREQ(ui.m_hiscoreName[1], "");
                    }},
        HostileCase{{"NonFiniteLevels"}, k_config, "sfx_level: nan\nvo_level: 1e300\nmusic_level: -inf\n",
                    [](const cInterface& ui) {
                        // 1e300 lies beyond the range of a float, so it falls under the same rule
                        // as nan and -inf: the level becomes 0.
                        EXPECT_EQ(ui.m_sfxLevel, 0.0f);
                        EXPECT_EQ(ui.m_voLevel, 0.0f);
                        EXPECT_EQ(ui.m_musicLevel, 0.0f);
                    }}),
    CaseName());

// ---- the slots' files

TEST_F(InterfaceDataTest, SlotFilesOnlyUnderTheDataFolder)
{
    // Only names 0 and 9 are a plain file directly in the data folder; an extension is not needed.
    // The others are a folder itself, lie below or outside the data folder, or end without a name.
    // Both kinds of slash count as separators.
    const char* const names[INTERFACE_SLOTS] = {
        "resource\\data\\save0.dat", "resource\\data\\..",       "resource\\data\\sub\\save2.dat",
        "resource\\data\\a/b.dat",   "..\\..\\save4.dat",        "save5.dat",
        "resource\\data\\",          "/tmp/save7.dat",           "resource\\data\\.",
        "resource\\data\\save9"};
    WriteFile(k_games, GamesText([&](int i) {
                  return "[game] " + std::to_string(i) + "\nname: x\nsaved: TRUE\nscore: 1\nfile: " + names[i] + "\n\n";
              }));
    ASSERT_TRUE(ui->LoadGameList());
    for (int i = 0; i < INTERFACE_SLOTS; ++i) {
        const bool plain = i == 0 || i == 9;
        EXPECT_STREQ(ui->m_slotFile[i], plain ? names[i] : "") << names[i];
        if (!plain) {
            EXPECT_NE(Log().find(names[i]), std::string::npos) << "refused with a log line";
        }
    }
    const std::string before = ReadFile(k_games);
    EXPECT_FALSE(ui->SaveGame(2));
    EXPECT_FALSE(ui->LoadGame(2));
    EXPECT_EQ(ReadFile(k_games), before) << "a slot without a file writes nothing";
    EXPECT_FALSE(FileExists("resource/data/sub"));
}

TEST_F(InterfaceDataTest, FailedSaveLeavesBothFiles)
{
    WriteFile(k_games, GamesText());
    WriteFile("resource/data/save3.dat", "[skil] 5\n");
    ASSERT_TRUE(ui->LoadGameList());
    // The slot's file cannot be written: its temporary name is a folder.
    ASSERT_EQ(mkdir("resource/data/save3.dat.tmp", 0755), 0);
    // The flag is set in memory before the save, so a games.dat written in spite of the failure
    // would show TRUE for slot 3 and differ from the text expected below.
    ui->m_slotSaved[3] = 1;
    EXPECT_FALSE(ui->SaveGame(3));
    EXPECT_TRUE(ui->m_slotSaved[3]) << "the slot stays as the caller set it";
    EXPECT_EQ(ReadFile(k_games), GamesText()) << "games.dat marks no save that was not written";
    EXPECT_EQ(ReadFile("resource/data/save3.dat"), "[skil] 5\n");
}

// A save killed while it waits on one of its two files: a FIFO in place of
// that file's temporary name holds the child's open until it is killed.
struct KilledSaveCase : NamedCase {
    // The path that becomes the FIFO. slotFileWritten tells whether the child has already replaced
    // the slot's campaign file when it stops there.
    const char* blockedTemporary;
    bool        slotFileWritten;
};

class KilledSaveTest : public InterfaceDataTest, public ::testing::WithParamInterface<KilledSaveCase> {};

// SaveGame replaces the campaign file first and games.dat second. A kill between the two leaves
// the new campaign under the old caption, and the slot must still load.
TEST_P(KilledSaveTest, LeavesThePreviousSlotLoadable)
{
    const KilledSaveCase& c = GetParam();
    const std::string     oldGames = GamesText([](int i) {
        const std::string n = std::to_string(i);
        return "[game] " + n + "\nname: " + (i == 2 ? "first save" : "empty slot") + "\nsaved: " +
               (i == 2 ? "TRUE" : "FALSE") + "\nscore: 0\nfile: resource\\data\\save" + n + ".dat\n\n";
    });
    WriteFile(k_games, oldGames);
    WriteFile("resource/data/save2.dat", "[skil] 1\n");
    ASSERT_TRUE(ui->LoadGameList());
    // The old campaign file says 1 and the new one 2, so the number read back at the end tells
    // which of them is in place.
    ui->m_shipsSunk = 2;
    snprintf(ui->m_slotName[2], INTERFACE_TEXT_FIELD, "second save");
    // Opening a FIFO for writing waits for a reader, and nothing here opens this one to read.
    ASSERT_EQ(mkfifo(c.blockedTemporary, 0644), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ui->SaveGame(2);
        // Reached only if the save did not block. _exit ends the child without running the test
        // program's exit handlers a second time, and the WIFSIGNALED check below then reports the
        // case.
        _exit(0);
    }
    // Wait till the child holds at the FIFO; killing it sooner loses no more.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // With slotFileWritten false the loop ends at once. Otherwise it waits until the campaign file
    // has changed, for five seconds at most, so a save that stops too early makes the checks fail
    // instead of hanging the test.
    while (c.slotFileWritten && ReadFile("resource/data/save2.dat") == "[skil] 1\n" &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The child gives no sign when it reaches the blocked open, so it is given a little time to
    // get there.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the save did not wait on its FIFO";
    ASSERT_EQ(remove(c.blockedTemporary), 0);

    EXPECT_EQ(ReadFile(k_games), oldGames);
    // A new object has to read the files, because the parent's ui still holds the caption "second
    // save" in memory.
    std::unique_ptr<cInterface> loaded = Loaded(2);
    EXPECT_STREQ(loaded->m_slotName[2], "first save");
    EXPECT_EQ(loaded->m_shipsSunk, c.slotFileWritten ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest,
                         ::testing::Values(KilledSaveCase{{"DuringTheSlotFile"}, "resource/data/save2.dat.tmp", false},
                                           KilledSaveCase{{"BetweenTheTwoFiles"}, "resource/data/games.dat.tmp", true}),
                         CaseName());

} // namespace
